// The one style sheet of the program: the look of every common control, chosen by the "look"
// and "variant" properties that the factories of looks.h give them.
#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "ui/looks/looks.h"

namespace kvarelo::looks {
namespace {

// Fonts are set here rather than on the window: a style sheet stops the window's own font from
// passing on to the controls inside it. Buttons and fields use 13 px, text 14 px unless a look
// says otherwise.
const char* kSheet = R"QSS(
QWidget { font-family: "Inter", "Segoe UI", "Arial", sans-serif; font-size: 14px; }
QWidget#frame { background: #f5f7fb; }
QScrollArea[look="sidePanel"] { background: #ffffff; border: none; }
QScrollArea[look="sidePanel"][side="left"] { border-right: 1px solid #dfe4ec; }
QScrollArea[look="sidePanel"][side="right"] { border-left: 1px solid #dfe4ec; }
QWidget[look="sidePanelContent"] { background: #ffffff; }

QLabel[look="heading"] { font-size: 18px; font-weight: bold; }
QLabel#runLogicTitle { font-size: 13px; font-weight: bold; }
QLabel[look="sectionHeading"] { font-size: 13px; color: #687386; }
QLabel[look="smallText"] { font-size: 12px; color: #687386; }
QLabel[look="fieldLabel"] { font-size: 12px; font-weight: 600; }
QLabel[look="emptyState"] {
    font-size: 12px; color: #687386; padding: 14px;
    border: 1px dashed #dfe4ec; border-radius: 10px;
}
QLabel[look="badge"] { font-size: 11px; font-weight: bold; color: #4263eb; padding: 3px 7px; }
QLabel#brandMark {
    background: #4263eb; color: #ffffff; border-radius: 10px;
    font-size: 19px; font-weight: bold;
}

QPushButton[look="panelButton"] {
    background: #ffffff; color: #172033; border: 1px solid #dfe4ec; border-radius: 10px;
    padding: 10px 12px; font-size: 13px;
}
QPushButton[look="panelButton"]:hover { background: #f8f9fc; }
QPushButton[look="panelButton"]:pressed { background: #f1f3f7; }
QPushButton[look="panelButton"][variant="primary"],
QPushButton[look="panelButton"][variant="primary"]:hover,
QPushButton[look="panelButton"][variant="primary"]:pressed {
    background: #4263eb; color: #ffffff; border-color: #4263eb;
}
QPushButton[look="panelButton"][variant="question"],
QPushButton[look="panelButton"][variant="question"]:hover,
QPushButton[look="panelButton"][variant="question"]:pressed { background: #e8f1ff; }
QPushButton[look="panelButton"][variant="answer"],
QPushButton[look="panelButton"][variant="answer"]:hover,
QPushButton[look="panelButton"][variant="answer"]:pressed { background: #eef9f1; }
QPushButton[look="panelButton"][variant="danger"] { color: #d9485f; }
QPushButton[look="panelButton"]:disabled { color: #a3abb9; background: #f5f6f9; }

QFrame[look="framedSection"] {
    background: #ffffff; border: 1px solid #dfe4ec; border-radius: 12px;
}

QLineEdit[look="textField"], QComboBox[look="dropDown"], QPlainTextEdit[look="textArea"] {
    background: #ffffff; color: #172033; border: 1px solid #dfe4ec; border-radius: 9px;
    padding: 9px 10px; font-size: 13px;
    selection-background-color: #4263eb; selection-color: #ffffff;
}
QPlainTextEdit[look="textArea"] { padding: 5px 6px; }
QLineEdit[look="textField"]:focus, QComboBox[look="dropDown"]:focus,
QPlainTextEdit[look="textArea"]:focus { border-color: #4263eb; }
QLineEdit[look="textField"]:disabled, QComboBox[look="dropDown"]:disabled,
QPlainTextEdit[look="textArea"]:disabled { background: #f5f6f9; color: #8a93a3; }
QComboBox[look="dropDown"] { padding-right: 30px; }
QComboBox[look="dropDown"]::drop-down {
    subcontrol-origin: padding; subcontrol-position: center right; width: 28px; border: none;
}
QComboBox[look="dropDown"]::down-arrow { image: none; width: 10px; height: 6px; }
QComboBox[look="dropDown"] QAbstractItemView {
    background: #ffffff; border: 1px solid #dfe4ec; outline: none; padding: 4px;
    selection-background-color: #eef2ff; selection-color: #172033;
}

QAbstractSpinBox[look="numberField"] {
    background: #ffffff; color: #172033; border: 1px solid #dfe4ec; border-radius: 9px;
    padding: 9px 22px 9px 10px; font-size: 13px;
    selection-background-color: #4263eb; selection-color: #ffffff;
}
QAbstractSpinBox[look="numberField"]:focus { border-color: #4263eb; }
QAbstractSpinBox[look="numberField"]:disabled { background: #f5f6f9; color: #8a93a3; }
QAbstractSpinBox[look="numberField"]::up-button,
QAbstractSpinBox[look="numberField"]::down-button {
    subcontrol-origin: padding; width: 20px; height: 13px; border: none; background: transparent;
}
QAbstractSpinBox[look="numberField"]::up-button { subcontrol-position: top right; }
QAbstractSpinBox[look="numberField"]::down-button { subcontrol-position: bottom right; }
QAbstractSpinBox[look="numberField"]::up-arrow,
QAbstractSpinBox[look="numberField"]::down-arrow { image: none; width: 0px; height: 0px; }

QFrame[look="tray"] { background: #f1f3f7; border-radius: 11px; }
QFrame[look="tray"][variant="tabs"] { border-radius: 10px; }
QPushButton[look="segment"] {
    background: transparent; border: none; border-radius: 8px; padding: 9px;
    font-size: 13px; font-weight: bold; color: #687386;
}
QPushButton[look="segment"][variant="tabs"] { padding: 8px 6px; font-size: 12px; }
QPushButton[look="segment"]:hover { color: #172033; }
QPushButton[look="segment"]:checked { background: #ffffff; color: #4263eb; }

QFrame#buildToolbar {
    background: rgba(255, 255, 255, 245); border: none; border-bottom: 1px solid #dfe4ec;
}
QLabel#toolbarTitle { font-weight: bold; }
QLabel#toolbarSummary { font-size: 12px; color: #687386; }
QPushButton[look="toolbarButton"] {
    background: #ffffff; color: #172033; border: 1px solid #dfe4ec; border-radius: 9px;
    padding: 8px 10px; font-size: 13px;
}
QPushButton[look="toolbarButton"]:hover { background: #f8f9fc; }
QPushButton[look="toolbarButton"]:pressed { background: #f1f3f7; }
QPushButton[look="toolbarButton"][variant="danger"] { color: #d9485f; border-color: #d9485f; }
QFrame#zoomGroup { border: none; border-left: 1px solid #dfe4ec; background: transparent; }
QLabel#zoomLabel { font-size: 12px; font-weight: bold; color: #687386; }

QLabel#statusMessage {
    background: #172033; color: #ffffff; font-size: 12px; padding: 8px 12px; border-radius: 9px;
}
)QSS";

}  // namespace

// Gives the common sheet as a QString decoded once, on the first call. Every later call returns a
// reference to the same object, which lasts until the program ends, so a caller may hold the
// reference. It is const, so view rules have to be joined to a copy, as applyTo does, and cannot
// leak from one window into another.
const QString& styleSheet() {
    // The literal is a plain char array, so it is read as UTF-8 up to its closing null.
    // Initialisation of a local static runs once even if two threads arrive together.
    static const QString sheet = QString::fromUtf8(kSheet);
    return sheet;
}

namespace {

// Takes the font by value and changes only its families and style hint, so the caller's font stays
// as it was, and the size and weight it came with are kept. That is why applyTo has to set the
// size itself.
QFont programFont(QFont font) {
    // Tried in this order, the first installed family winning. The same names in the same order
    // stand in the QWidget rule of kSheet; change both together, or text drawn from a plain QFont
    // will differ from text drawn under the sheet.
    font.setFamilies(
        {QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")});
    // Matters only when none of the families is installed: it then steers Qt to a sans-serif face,
    // the part that the closing sans-serif plays in the sheet's list.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

// Sets the families for the whole application, including widgets outside any window given to
// applyTo. The size stays the application's own, not the sheet's 14 px. Calling it again changes
// nothing more.
void useProgramFont() { QApplication::setFont(programFont(QApplication::font())); }

// Gives one window its font, palette and style sheet. The window must not be null. A second call
// replaces the sheet instead of adding to it, so the rules of an earlier view do not pile up.
void applyTo(QWidget* window, const QString& viewRules) {
    QFont font = programFont(QFont());
    // In pixels, to agree with the 14px of the sheet's QWidget rule; it overrides the point size
    // that the default font may carry.
    font.setPixelSize(14);
    window->setFont(font);

    // Starts from the palette the window has, so the roles not set below keep their colours.
    // Setting a role without naming a group sets it for active, inactive and disabled alike;
    // greyed text therefore comes from the sheet's :disabled rules, such as #a3abb9 for a panel
    // button.
    QPalette pal = window->palette();
    const QColor text(kText);
    pal.setColor(QPalette::Window, QColor(kBackground));
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Base, QColor(kPanel));
    // The selection colours for controls that no selection rule of the sheet covers.
    pal.setColor(QPalette::Highlight, QColor(kAccent));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    // The sheet has no rule for placeholder text, so its colour, #9aa3b2, comes from here; left
    // unset, Qt would derive it from the Text role.
    pal.setColor(QPalette::PlaceholderText, QColor(0x9a, 0xa3, 0xb2));
    window->setPalette(pal);
    // The view's rules come last because, of two rules equally specific, the later wins: a view
    // rule for QLabel[look="smallText"] with font-size 13px would beat the common 12px. An empty
    // viewRules leaves the common sheet alone.
    window->setStyleSheet(styleSheet() + viewRules);
}

}  // namespace kvarelo::looks
