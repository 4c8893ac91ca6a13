/*
 * Keeps the side panels' extra style rules as one sheet and brings them to widgets by two routes:
 * inside a window's sheet, or set on a single panel by an event filter at its first polish. The
 * second route looks for the sheet's text in the window's, so both have to take it from the same
 * function.
 */
#include "ui/build/panels/panel_looks.h"

#include <QEvent>
#include <QWidget>

#include "ui/looks/looks.h"

namespace kvarelo::panels {
namespace {

// Selectors match the object names and the "look" property set where widgets are built; a name
// changed on one side only loses its look without an error.
const char* kSheet = R"QSS(
QFrame#answerRow { background: #fafcfb; border: 1px solid #dfe4ec; border-radius: 9px; }
QLabel#answerText { font-size: 12px; color: #172033; }
QPushButton#removeAnswer {
    border: none; background: transparent; color: #d9485f; font-size: 15px; padding: 0px 2px;
}
QPushButton#removeAnswer:hover { color: #b8364b; }
QPushButton#addAnswer {
    background: #4263eb; color: #ffffff; border: 1px solid #4263eb; border-radius: 9px;
    padding: 8px 11px; font-size: 13px;
}
QPushButton#addAnswer:hover { background: #3b5bdb; }
QPushButton[look="quickButton"] {
    background: #ffffff; color: #172033; border: 1px solid #dfe4ec; border-radius: 9px;
    padding: 8px; font-size: 12px;
}
QPushButton[look="quickButton"]:hover { background: #f8f9fc; }
QCheckBox#requiredCheck { spacing: 5px; font-size: 12px; font-weight: 600; color: #172033; }

QLabel#builderTitle { font-size: 13px; font-weight: bold; color: #172033; }
QFrame#conditionRow { background: #fafbfe; border: 1px solid #dfe4ec; border-radius: 10px; }
QPushButton#removeCondition {
    background: #ffffff; color: #d9485f; border: 1px solid #dfe4ec; border-radius: 8px;
    padding: 0px; font-size: 15px;
}
QPushButton#removeCondition:hover { background: #fff5f6; }

QFrame#ruleCard { background: #f8f5ff; border: 1px solid #dfe4ec; border-radius: 11px; }
QLabel#ruleName { font-size: 12px; font-weight: bold; color: #172033; }
QLabel#joinPill {
    background: #eef2ff; color: #4263eb; font-size: 10px; font-weight: bold;
    border-radius: 8px; padding: 2px 6px;
}
QFrame#ruleResult { border: none; border-top: 1px dashed #dfe4ec; background: transparent; }
QLabel#ruleResultText { font-size: 12px; font-weight: bold; color: #172033; }
QPushButton#deleteRule {
    border: none; background: transparent; padding: 0px; color: #d9485f; font-size: 12px;
    text-align: left;
}
QPushButton#deleteRule:hover { text-decoration: underline; }

QListView#flowLinkList { background: transparent; border: none; }
)QSS";

}  // namespace

const QString& styleSheet() {
    static const QString sheet = QString::fromUtf8(kSheet);
    return sheet;
}

void applyWithPanelLooks(QWidget* window) { looks::applyTo(window, styleSheet()); }

namespace {

// Matches the whole sheet verbatim, so a window holding only some of the rules counts as holding
// none.
bool holdsPanelRules(const QWidget* window) { return window->styleSheet().contains(styleSheet()); }

// Gives the panel its sheet as the panel is first polished, and then goes.
class LooksAtPolish : public QObject {
public:
    explicit LooksAtPolish(QWidget* panel) : QObject(panel) { panel->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            auto* panel = static_cast<QWidget*>(watched);
            // Removed before the sheet is set, so that polishing caused by the new sheet does not
            // come back here.
            panel->removeEventFilter(this);
            // A panel that already has a sheet keeps it.
            if (panel->styleSheet().isEmpty() && !holdsPanelRules(panel->window()))
                panel->setStyleSheet(styleSheet());
            // Deferred, because this object's own method is still running.
            deleteLater();
        }
        return false;
    }
};

}  // namespace

// The panel owns the filter, which therefore goes with a panel that is never polished.
void takeLooksAtPolish(QWidget* panel) { new LooksAtPolish(panel); }

void discard(QWidget* w) {
    w->hide();
    // Leaving the parent also takes the widget out of the parent's layout, which setRules relies
    // on for dropped cards.
    w->setParent(nullptr);
    w->deleteLater();
}

}  // namespace kvarelo::panels
