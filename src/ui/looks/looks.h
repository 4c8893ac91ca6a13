// The program's palette and its common controls, defined once: every panel builds its section
// headings, small text, panel buttons, framed sections, field labels, text fields, drop-downs,
// text areas, empty-state boxes and badges through these functions, and the one style sheet
// (looks.cpp) gives them their look by the "look" and "variant" properties they carry.
#pragma once

#include <QString>
#include <initializer_list>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kvarelo::looks {

// The palette, by role.
inline constexpr const char* kBackground = "#f5f7fb";
inline constexpr const char* kPanel = "#ffffff";
inline constexpr const char* kBorder = "#dfe4ec";
inline constexpr const char* kText = "#172033";
inline constexpr const char* kMuted = "#687386";
inline constexpr const char* kAccent = "#4263eb";
inline constexpr const char* kSoftAccent = "#eef2ff";
inline constexpr const char* kQuestion = "#e8f1ff";
inline constexpr const char* kOfferedAnswer = "#eef9f1";
inline constexpr const char* kManualLinkCard = "#fff7e6";
inline constexpr const char* kConclusion = "#f3e8ff";
inline constexpr const char* kConclusionBorder = "#c7a7ee";
inline constexpr const char* kDanger = "#d9485f";
inline constexpr const char* kTray = "#f1f3f7";

// Applies the font and the style sheet to a top-level widget and everything inside it.
// viewRules, the rules of views made in the window, join the program's sheet, in the one call: a
// window's sheet set again is read anew only once the window itself is polished, and controls
// polished before then (the columns are shown in the window before it is) keep the first rules.
void applyTo(QWidget* window, const QString& viewRules = QString());
// The program's font family for everything the style sheet does not reach, at the platform's
// size: the documents of text fields made before they join the window, and the platform's
// dialogs. Set once, after the application is made.
void useProgramFont();
// The one style sheet of the program.
const QString& styleSheet();

// A piece of a small-text paragraph; bold pieces are set in bold.
struct TextRun {
    QString text;
    bool bold = false;
};

// Section heading: drawn in upper case with wide letter spacing; 22 px above, 10 px below.
QLabel* sectionHeading(const QString& text, QWidget* parent = nullptr);
// Small text: a muted 12 px paragraph that wraps. The text is shown literally.
QLabel* smallText(const QString& text, QWidget* parent = nullptr);
QLabel* smallText(std::initializer_list<TextRun> runs, QWidget* parent = nullptr);

enum class ButtonVariant { Plain, Primary, QuestionTint, AnswerTint, Danger };
// Panel button: the panel's full width, label centred; 8 px below.
QPushButton* panelButton(const QString& text, ButtonVariant variant = ButtonVariant::Plain,
                         QWidget* parent = nullptr);

// Framed section: a white bordered box with 12 px padding and a vertical layout
// (see `framedLayout`); 12 px below.
QFrame* framedSection(QWidget* parent = nullptr);
QVBoxLayout* framedLayout(QFrame* section);

// A side column of the frame ("left" or "right"): it scrolls up and down only, without a frame
// of its own, over white content with 18 px padding. The column's content goes into the layout
// returned, whose widget is already the area's.
QVBoxLayout* sidePanel(QScrollArea* area, const QString& side, const QString& accessibleName);

// Field label: 12 px semi-bold on its own line; 10 px above, 5 px below. Give it its field with
// `label`, so that the field is named by it.
QLabel* fieldLabel(const QString& text, QWidget* parent = nullptr);
// Makes the label name the field for keyboard and screen-reader users.
void label(QLabel* fieldLabel, QWidget* field);

// Text field, drop-down list and multi-line text area: full width, bordered, with an accent glow
// around the one that has the keyboard focus. A text area is at least 76 px tall and its lower
// edge can be dragged to make it taller or shorter.
QLineEdit* textField(QWidget* parent = nullptr);
QComboBox* dropDown(QWidget* parent = nullptr);
QPlainTextEdit* textArea(QWidget* parent = nullptr);

// Empty-state box: a dashed frame around centred muted text.
QLabel* emptyState(const QString& text, QWidget* parent = nullptr);
// Badge: a small accent pill.
QLabel* badge(const QString& text, QWidget* parent = nullptr);

// A label for text that comes from a document: never read as markup.
QLabel* plainLabel(const QString& text, QWidget* parent = nullptr);
// A plain text that wraps between words, its heights kept for the widths asked for.
QLabel* wrappedPlainLabel(const QString& text, QWidget* parent = nullptr);

// Marks a control that keeps Delete, Backspace and Escape for itself, as text fields do (for
// controls the window cannot recognise by their class, such as a colour picker button).
void markKeepsKeys(QWidget* control);
// Whether the keyboard focus on this widget keeps the window-wide keys from acting.
bool keepsKeys(const QWidget* focus);

// The space a control wants above and below itself in a column of controls.
void setSpacing(QWidget* w, int above, int below);
int spaceAbove(const QWidget* w);
int spaceBelow(const QWidget* w);

// Adds controls to a vertical layout one under the other. Where the space below one meets the
// space above the next, only the larger applies.
class Column {
public:
    // Without leadingSpace the first control's space above is left to whoever holds the
    // column, so that it can meet the space of the control before the column.
    explicit Column(QVBoxLayout* layout, bool leadingSpace = true)
        : layout_(layout), leadingSpace_(leadingSpace) {}
    void add(QWidget* w);
    // Ends the column with the last control's space below, then pushes everything up.
    void finish(bool stretch = true);

private:
    QVBoxLayout* layout_;
    bool leadingSpace_;
    int pendingBelow_ = -1;  // none before the first control
};

}  // namespace kvarelo::looks
