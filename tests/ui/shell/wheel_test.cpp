// The mouse wheel over the side panels scrolls them: a drop-down, slider or number field that
// passes under the pointer changes nothing unless it has the keyboard focus.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

#include "model/editing.h"
#include "model/state_fingerprint.h"
#include "ui/design/design_sidebar.h"
#include "ui/shell/wheel_policy.h"
#include "window_fixture.h"
#include "window_input.h"

namespace kvarelo::testing {
namespace {

class Wheel : public StartedWindow {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        // Small enough that every side panel has something to scroll.
        window->resize(1100, 720);
        settle();
    }

    // The controls the wheel could step, as the user sees them now.
    std::vector<QWidget*> wheelControls() const {
        std::vector<QWidget*> found;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (stepsWithWheel(w) && w->isVisible()) found.push_back(w);
        return found;
    }

    // The document, the selections and the value of every control, and where the focus is.
    std::string everything() const {
        std::string out = stateFingerprint(window->state());
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (auto* c = qobject_cast<QComboBox*>(w))
                out += " combo=" + std::to_string(c->currentIndex());
            else if (auto* s = qobject_cast<QAbstractSlider*>(w); s && stepsWithWheel(s))
                out += " slider=" + std::to_string(s->value());
            else if (auto* n = qobject_cast<QAbstractSpinBox*>(w))
                out += " number=" + n->text().toStdString();
        }
        const QWidget* focus = QApplication::focusWidget();
        out += " focus=" + (focus ? focus->objectName().toStdString() + "@" +
                                        std::to_string(reinterpret_cast<quintptr>(focus))
                                  : std::string("none"));
        return out;
    }

    // Turns the wheel once over each control that shows now; each time the panel around the
    // control scrolls, when it can, and nothing else changes. Returns how many were tried.
    int wheelOverEveryControl(const std::string& where) {
        int tried = 0;
        for (QWidget* control : wheelControls()) {
            SCOPED_TRACE(where + ": " + control->metaObject()->className() + " " +
                         control->accessibleName().toStdString());
            if (control->hasFocus()) control->clearFocus();
            QScrollArea* panel = nullptr;
            for (QWidget* p = control->parentWidget(); p && !panel; p = p->parentWidget())
                panel = qobject_cast<QScrollArea*>(p);
            if (!panel) {
                ADD_FAILURE() << "not in a scrolling panel";
                continue;
            }
            panel->ensureWidgetVisible(control);
            QScrollBar* bar = panel->verticalScrollBar();
            const int scrolledBefore = bar->value();
            const bool down = scrolledBefore < bar->maximum();
            const std::string before = everything();

            turnWheelOver(control, down ? -120 : 120);
            settle();

            EXPECT_EQ(everything(), before);
            if (bar->maximum() > 0) {
                if (down)
                    EXPECT_GT(bar->value(), scrolledBefore);
                else
                    EXPECT_LT(bar->value(), scrolledBefore);
            }
            ++tried;
        }
        return tried;
    }
};

TEST_F(Wheel, ScrollsEveryPanelPastItsControlsInEveryModeAndState) {
    // BUILD, the example's question with its offered answers and the flow link form.
    EXPECT_EQ(wheelOverEveryControl("BUILD, example"), 3);  // "Tip odgovora", both block lists

    // A new question without answers: one step of "Tip odgovora" to "Da / Ne" would add them.
    click(QString::fromUtf8("＋ Novo pitanje"));
    settle();
    EXPECT_EQ(wheelOverEveryControl("BUILD, new question"), 3);
    EXPECT_EQ(state().nodes.size(), 26u);

    // The conclusion rule editor, with a row whose question offers answers.
    state().decisionDraft.conditions = {{"q_edu", "eq", "VSS", {}}, {"", "eq", "", {}}};
    click(QString::fromUtf8("Zaključna pravila"));
    settle();
    // Combination, 2 × (question, operator), the one value list, the conclusion; and the form's.
    EXPECT_EQ(wheelOverEveryControl("BUILD, conclusion rules"), 1 + 4 + 1 + 1 + 1);

    // DESIGN on a conclusion: three drop-downs, two sliders and the title size field.
    state().selectedDesignNodeId = "res_vss_lang";
    click(QStringLiteral("DESIGN"));
    settle();
    EXPECT_EQ(wheelOverEveryControl("DESIGN"), 6);

    click(QStringLiteral("RUN"));
    settle();
    wheelOverEveryControl("RUN");
}

TEST_F(Wheel, AControlWithTheKeyboardFocusTakesTheWheel) {
    click(QStringLiteral("DESIGN"));
    settle();
    auto* sidebar = window->findChild<DesignSidebar*>();
    QComboBox* layout = sidebar->layoutChoice();
    layout->setFocus(Qt::TabFocusReason);
    turnWheelOver(layout, -120);
    EXPECT_EQ(layout->currentIndex(), 1);
    EXPECT_EQ(state().designDraft->answerLayout, "grid");
    EXPECT_TRUE(state().designDirty);
}

TEST_F(Wheel, TheWheelNeverGivesAControlTheFocus) {
    for (QWidget* control : wheelControls())
        EXPECT_NE(control->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus)
            << control->metaObject()->className();
}

}  // namespace
}  // namespace kvarelo::testing
