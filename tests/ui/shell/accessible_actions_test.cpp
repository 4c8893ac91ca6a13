// Every accessible action of every control does what a click does. Two windows go through the
// same steps side by side: in one each control is worked through its accessible actions (as a
// screen reader does), in the other it is clicked; after each step both must show the same
// document, mode, tab, controls and dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include "model/fake_hooks.h"
#include "model/state_fingerprint.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/panel_link_list.h"
#include "ui/shell/left_panel.h"
#include "ui/shell/main_window.h"
#include "ui/shell/status_overlay.h"

namespace kvarelo::testing {
namespace {

struct Stage {
    const char* name;
    Mode mode;
    RulesTab tab;
    bool consulting;  // RUN with a consultation under way
};

bool isOverlay(const QWidget* c) {
    for (; c; c = c->parentWidget())
        if (c->testAttribute(Qt::WA_TransparentForMouseEvents)) return true;
    return false;
}

// What a user can see of a window: the document and the working state, the mode and tab, the
// status message, which widgets show, the value of every control, and the dialog or pop-up
// open over it.
std::string whatShows(MainWindow& w) {
    // New blocks and links get identifiers made of the time and chance, and a new block a place
    // by chance: the same in both windows but for those.
    static const QRegularExpression madeId(QStringLiteral("[a-z]+_[0-9a-z]{6,}_[0-9a-z]{5}"));
    static const QRegularExpression newPlace(
        QStringLiteral(R"re(("id": "<id>",[^}]*"x": )[-0-9.e]+(,\s*"y": )[-0-9.e]+)re"));
    std::string out = QString::fromStdString(stateFingerprint(w.state()))
                          .replace(madeId, QStringLiteral("<id>"))
                          .replace(newPlace, QStringLiteral("\\1?\\2?"))
                          .toStdString();
    out += " mode=" + std::to_string(modeIndex(w.state().mode)) +
           " tab=" + std::to_string(int(w.state().rulesTab)) +
           " status=" + w.status().message().toStdString() + "\n";
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Overlays that follow time or the keyboard focus, not the step: the status message
        // fading out, the glow around the focused control (a click focuses, an action not).
        if (isOverlay(c)) continue;
        // The link cards' buttons follow what is in sight and where the focus is (a click
        // focuses, an action not); what they do shows in the document.
        if (dynamic_cast<panels::LinkDeleteButton*>(c)) continue;
        out += c->isVisibleTo(&w) ? '+' : '-';
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable())
            out += b->isChecked() ? "x" : "o";
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            out += std::to_string(combo->currentIndex());
        else if (auto* line = qobject_cast<QLineEdit*>(c))
            out += "[" + line->text().toStdString() + "]";
        else if (auto* area = qobject_cast<QPlainTextEdit*>(c))
            out += "[" + area->toPlainText().toStdString() + "]";
        else if (auto* slider = qobject_cast<QAbstractSlider*>(c);
                 slider && !qobject_cast<QScrollBar*>(c))
            // Scroll bars left out: a panel scrolls to the control a click focuses.
            out += std::to_string(slider->value());
    }
    if (QWidget* popup = QApplication::activePopupWidget())
        out += std::string("\npopup ") + popup->metaObject()->className();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QDialog*>(top))
            out += std::string("\ndialog ") + top->metaObject()->className() + " " +
                   top->windowTitle().toStdString();
    return out;
}

// The first line where two descriptions differ, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
    const QStringList as = QString::fromStdString(a).split(QLatin1Char('\n'));
    const QStringList bs = QString::fromStdString(b).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(as.size(), bs.size()); ++i) {
        const QString x = as.value(i), y = bs.value(i);
        if (x == y) continue;
        qsizetype at = 0;
        while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
        const qsizetype from = std::max<qsizetype>(0, at - 60);
        return "line " + std::to_string(i) + ", from " + std::to_string(from) +
               ":\n  by action: " + x.mid(from, 160).toStdString() +
               "\n  by click:  " + y.mid(from, 160).toStdString();
    }
    return "";
}

// Closes what a step opened over the window: a drop-down's list, a dialog.
void closeWhatOpened() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) d->reject();
    QTest::qWait(0);
}

class AccessibleActions : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& [w, dialogs] : {std::pair{&byReader, &readerDialogs},
                                   std::pair{&byClick, &clickDialogs}}) {
            *w = std::make_unique<MainWindow>();
            (*w)->setDialogs(dialogs);
            (*w)->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w->get()));
            (*w)->startUp();
            // DESIGN's views, as the program has them once its first frame is on screen: made
            // now in both windows, not each at its own moment.
            (*w)->designView();
        }
        QTest::qWait(0);
        // Both boards in the same place, since a new block is put where the board shows.
        for (MainWindow* w : {byReader.get(), byClick.get()}) w->fitAll();
        QTest::qWait(0);
        ASSERT_EQ(byReader->board().horizontalScrollBar()->value(),
                  byClick->board().horizontalScrollBar()->value());
        ASSERT_EQ(byReader->board().verticalScrollBar()->value(),
                  byClick->board().verticalScrollBar()->value());
    }

    static void enter(MainWindow& w, const Stage& s) {
        if (w.state().mode != s.mode) w.setMode(s.mode);
        if (w.state().rulesTab != s.tab) w.setRulesTab(s.tab);
    }

    // The controls that show in this stage and have an accessible action.
    static std::vector<QPointer<QWidget>> controls(MainWindow& w) {
        std::vector<QPointer<QWidget>> found;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisible()) continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
            if (iface && iface->actionInterface() &&
                !iface->actionInterface()->actionNames().isEmpty())
                found.push_back(c);
        }
        return found;
    }

    static std::string nameOf(QWidget* c) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
        return std::string(c->metaObject()->className()) + " \"" +
               iface->text(QAccessible::Name).toStdString() + "\"";
    }

    FakeDialogs readerDialogs;
    FakeDialogs clickDialogs;
    std::unique_ptr<MainWindow> byReader;
    std::unique_ptr<MainWindow> byClick;
};

TEST_F(AccessibleActions, DoWhatAClickDoesForEveryControlInEveryMode) {
    const Stage stages[] = {{"BUILD, flow links", Mode::Build, RulesTab::Flow, false},
                            {"BUILD, conclusion rules", Mode::Build, RulesTab::Decision, false},
                            {"DESIGN", Mode::Design, RulesTab::Flow, false},
                            {"RUN", Mode::Run, RulesTab::Flow, false},
                            {"RUN, consulting", Mode::Run, RulesTab::Flow, true}};
    int performed = 0;
    for (const Stage& stage : stages) {
        for (MainWindow* w : {byReader.get(), byClick.get()}) {
            enter(*w, stage);
            if (stage.consulting)
                for (auto* b : w->findChildren<QAbstractButton*>())
                    if (b->text() == QStringLiteral("Pokreni") && b->isVisible()) b->click();
        }
        QTest::qWait(0);
        const std::vector<QPointer<QWidget>> readers = controls(*byReader);
        const std::vector<QPointer<QWidget>> clicked = controls(*byClick);
        ASSERT_EQ(readers.size(), clicked.size()) << stage.name;

        for (size_t i = 0; i < readers.size(); ++i) {
            QPointer<QWidget> reader = readers[i];
            QPointer<QWidget> clickee = clicked[i];
            // Earlier steps may have rebuilt or hidden a control; both windows alike.
            ASSERT_EQ(bool(reader), bool(clickee));
            if (!reader) continue;
            ASSERT_EQ(reader->isVisible(), clickee->isVisible());
            if (!reader->isVisible()) continue;
            ASSERT_EQ(nameOf(reader), nameOf(clickee));

            const QStringList actions =
                QAccessible::queryAccessibleInterface(reader)->actionInterface()->actionNames();
            for (const QString& action : actions) {
                if (!reader || !reader->isVisible()) break;
                SCOPED_TRACE(std::string(stage.name) + ": " + nameOf(reader) + ", " +
                             action.toStdString());
                QAccessibleActionInterface* act =
                    QAccessible::queryAccessibleInterface(reader)->actionInterface();
                if (action == QAccessibleActionInterface::setFocusAction()) {
                    // The one action that is not a click: it only moves the keyboard focus.
                    const std::string before = whatShows(*byReader);
                    act->doAction(action);
                    const QWidget* proxy = reader->focusProxy() ? reader->focusProxy() : reader.data();
                    EXPECT_EQ(reader->window()->focusWidget(), proxy);
                    EXPECT_EQ(whatShows(*byReader), before);
                    continue;
                }
                act->doAction(action);
                auto* button = qobject_cast<QAbstractButton*>(reader.data());
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return !reader || !button || !button->isDown(); }, 1000));
                QTest::qWait(0);
                const std::string afterAction = whatShows(*byReader);
                closeWhatOpened();

                QTest::mouseClick(clickee, Qt::LeftButton);
                QTest::qWait(0);
                const std::string afterClick = whatShows(*byClick);
                closeWhatOpened();

                EXPECT_TRUE(afterAction == afterClick) << firstDifference(afterAction, afterClick);
                ++performed;
                for (MainWindow* w : {byReader.get(), byClick.get()}) enter(*w, stage);
                QTest::qWait(0);
            }
        }
    }
    // Every mode's buttons, drop-downs, check box and link cards were worked.
    EXPECT_GT(performed, 60);
}

}  // namespace
}  // namespace kvarelo::testing
