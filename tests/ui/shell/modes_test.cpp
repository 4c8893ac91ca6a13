/*
 * Takes a real window through BUILD, RUN and DESIGN and checks which views exist, what is visible,
 * how wide the columns are and what the switching leaves unchanged. Views made late must show the
 * state as it is at that moment, so the tests change the state first and enter the mode
 * afterwards. Most tests use the fixture's started window; the one about the first frame builds
 * its own, because it has to look before the event loop has run.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QScrollBar>
#include <functional>
#include <utility>
#include <vector>

#include <QTest>

#include "model/state_fingerprint.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/decision_rules_panel.h"
#include "ui/build/panels/panel_rule_cards.h"
#include "ui/design/design_sidebar.h"
#include "ui/design/design_sidebar_boxes.h"
#include "ui/design/design_view.h"
#include "ui/looks/segmented_switch.h"
#include "ui/run/run_view.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/frame.h"
#include "ui/shell/left_panel.h"
#include "ui/shell/rules_panel.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

using Modes = StartedWindow;

// The window's widgets of this class (some views are no Q_OBJECT, so no findChild).
template <typename T>
std::vector<T*> viewsOf(const MainWindow& window) {
    // Hidden widgets are included, so a view that exists but is not shown is still found.
    std::vector<T*> found;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (auto* v = dynamic_cast<T*>(w)) found.push_back(v);
    return found;
}

TEST_F(Modes, ViewsOffTheFirstScreenAreMadeOnFirstEntryWithTheDocumentAsItIsThen) {
    // DESIGN's views are there from the first frame on (see the next test), hidden.
    ASSERT_EQ(viewsOf<DesignView>(*window).size(), 1u);
    ASSERT_EQ(viewsOf<DesignSidebar>(*window).size(), 1u);
    // Kept to compare pointers later: entering DESIGN must show this very object, not a second
    // one.
    DesignSidebar* design = viewsOf<DesignSidebar>(*window)[0];
    EXPECT_FALSE(design->isVisible());
    EXPECT_TRUE(viewsOf<ConsultationView>(*window).empty());
    EXPECT_TRUE(viewsOf<DecisionRulesPanel>(*window).empty());

    // Changes made before a view exists, or while it is hidden, show in it once it is entered.
    click(QString::fromUtf8("＋ Novo pitanje"));
    const QString added = QString::fromStdString(state().nodes.back().id);
    state().decisionRules.pop_back();
    // The rule was removed directly in the state, so the window has to be told. The rules panel
    // does not exist yet and must count correctly once it is made.
    window->render();

    click(QStringLiteral("RUN"));
    ASSERT_EQ(viewsOf<ConsultationView>(*window).size(), 1u);
    ConsultationView* run = viewsOf<ConsultationView>(*window)[0];
    EXPECT_TRUE(run->isVisible());
    // findData gives -1 for a missing entry, so 0 or more means the new question is offered.
    EXPECT_GE(run->startQuestions()->findData(added), 0);

    click(QStringLiteral("BUILD"));
    click(QString::fromUtf8("Zaključna pravila"));
    ASSERT_EQ(viewsOf<DecisionRulesPanel>(*window).size(), 1u);
    DecisionRulesPanel* rules = viewsOf<DecisionRulesPanel>(*window)[0];
    EXPECT_TRUE(rules->isVisible());
    EXPECT_EQ(rules->ruleList()->cards().size(), state().decisionRules.size());

    click(QStringLiteral("DESIGN"));
    EXPECT_EQ(viewsOf<DesignSidebar>(*window), std::vector<DesignSidebar*>{design});
    EXPECT_TRUE(viewsOf<DesignView>(*window)[0]->isVisible());
    EXPECT_TRUE(design->isVisible());
    EXPECT_EQ(design->logicSummary()->countsText(),
              QStringLiteral("%1 blokova · %2 veza · %3 zaključnih pravila")
                  .arg(state().nodes.size())
                  .arg(state().rules.size())
                  .arg(state().decisionRules.size()));
    EXPECT_FALSE(run->isVisible());

    // Each is made once: going round the modes again keeps the same views.
    for (const char* mode : {"RUN", "BUILD", "DESIGN"}) click(QString::fromLatin1(mode));
    // Comparing whole vectors checks two things at once: there is one view, and it is the same
    // object as before.
    EXPECT_EQ(viewsOf<ConsultationView>(*window), std::vector<ConsultationView*>{run});
    EXPECT_EQ(viewsOf<DesignSidebar>(*window), std::vector<DesignSidebar*>{design});
    EXPECT_EQ(viewsOf<DecisionRulesPanel>(*window), std::vector<DecisionRulesPanel*>{rules});
}

// As the program starts: the window shown, then started, then the event loop. DESIGN's views are
// made once the first frame is painted, not before it, and change nothing of the document.
TEST(ModesAtStart, DesignsViewsAreMadeOnceTheFirstFrameIsPainted) {
    MainWindow window;
    window.show();
    window.startUp();
    // Taken after startUp(), so the comparison at the end covers what making the views does to the
    // state, not the loading of the example.
    const std::string before = stateFingerprint(window.state());
    EXPECT_TRUE(viewsOf<DesignView>(window).empty());

    bool paintedWithoutThem = false;
    // The first frame is painted with none; they follow within the next turns of the loop.
    struct FirstPaint : QObject {
        // Emptied when it runs, which limits it to the first paint.
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* e) override {
            // exchange clears seen before the old function is called, so a paint that comes during
            // the call cannot run it again. Returning false lets the event go on to the board.
            if (e->type() == QEvent::Paint && seen) std::exchange(seen, nullptr)();
            return false;
        }
    } firstPaint;
    firstPaint.seen = [&] { paintedWithoutThem = viewsOf<DesignView>(window).empty(); };
    // The board paints on its viewport, so the filter sits there. If no paint came,
    // paintedWithoutThem would stay false and the test would fail.
    window.board().viewport()->installEventFilter(&firstPaint);
    // Waits up to 500 turns of 10 ms, about 5 seconds, and stops as soon as the view exists.
    for (int turn = 0; turn < 500 && viewsOf<DesignView>(window).empty(); ++turn) QTest::qWait(10);
    ASSERT_EQ(viewsOf<DesignView>(window).size(), 1u);
    EXPECT_TRUE(paintedWithoutThem);
    EXPECT_EQ(viewsOf<DesignSidebar>(window).size(), 1u);
    EXPECT_FALSE(viewsOf<DesignView>(window)[0]->isVisible());
    EXPECT_EQ(window.state().mode, Mode::Build);
    EXPECT_EQ(stateFingerprint(window.state()), before);
}

TEST_F(Modes, BuildToRunToBuildKeepsZoomScrollAndSelection) {
    // Zooming comes before scrolling, because the zoom sets how far the board can scroll and a
    // scroll bar clamps values outside its range.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(window->toolbar().zoomIn(), Qt::LeftButton);
    BoardView& board = window->board();
    board.horizontalScrollBar()->setValue(140);
    board.verticalScrollBar()->setValue(90);
    state().selectedNodeId = "q_lang";
    const double zoom = state().zoom;
    const QString label = window->toolbar().zoomLabel();

    // Both other modes are tried in turn, and the second round starts from what the first one
    // restored.
    for (const QString& mode : {QStringLiteral("RUN"), QStringLiteral("DESIGN")}) {
        click(mode);
        EXPECT_FALSE(board.isVisible());
        click(QStringLiteral("BUILD"));
        EXPECT_TRUE(board.isVisible());
        EXPECT_DOUBLE_EQ(state().zoom, zoom);
        EXPECT_EQ(window->toolbar().zoomLabel(), label);
        EXPECT_EQ(board.horizontalScrollBar()->value(), 140);
        EXPECT_EQ(board.verticalScrollBar()->value(), 90);
        EXPECT_EQ(state().selectedNodeId, "q_lang");
    }
}

TEST_F(Modes, TheSwitchShowsEachModesSidebarAndWorkspace) {
    struct Expect {
        QString button;
        Mode mode;
        bool rules;
        int workspaceWidth;
    };
    // The left panel takes 310 px, and in BUILD the rules panel another 330: 1500 - 310 = 1190 and
    // 1500 - 640 = 860.
    for (const Expect& e : {Expect{QStringLiteral("DESIGN"), Mode::Design, false, 1500 - 310},
                            Expect{QStringLiteral("RUN"), Mode::Run, false, 1500 - 310},
                            Expect{QStringLiteral("BUILD"), Mode::Build, true, 1500 - 640}}) {
        click(e.button);
        EXPECT_EQ(state().mode, e.mode);
        EXPECT_EQ(window->leftPanel().modeSwitch()->current(), modeIndex(e.mode));
        EXPECT_EQ(window->rulesPanel().isVisible(), e.rules);
        EXPECT_EQ(window->toolbar().isVisible(), e.mode == Mode::Build);
        EXPECT_EQ(button(QStringLiteral("＋ Novo pitanje"))->isVisible(), e.mode == Mode::Build);
        // The workspace takes the rules panel's 330 px outside BUILD.
        EXPECT_EQ(window->status().parentWidget()->width(), e.workspaceWidth);
    }
}

TEST_F(Modes, ChoosingTheCurrentModeAgainKeepsIt) {
    click(QStringLiteral("BUILD"));
    EXPECT_EQ(state().mode, Mode::Build);
    // Button 0 is BUILD. A second press must not switch it off, as it would an ordinary checkable
    // button.
    EXPECT_TRUE(window->leftPanel().modeSwitch()->button(0)->isChecked());
    EXPECT_FALSE(window->leftPanel().modeSwitch()->button(1)->isChecked());
}

TEST_F(Modes, TheDecisionTabGetsADraftRow) {
    // Emptied first, so the single row found below must come from opening the tab.
    state().decisionDraft.conditions.clear();
    click(QString::fromUtf8("Zaključna pravila"));
    EXPECT_EQ(state().rulesTab, RulesTab::Decision);
    EXPECT_EQ(window->rulesPanel().tabs()->current(), 1);
    ASSERT_EQ(state().decisionDraft.conditions.size(), 1u);
    EXPECT_TRUE(state().decisionDraft.conditions[0].questionId.empty());
    EXPECT_EQ(state().decisionDraft.conditions[0].op, "eq");

    click(QStringLiteral("Veze toka"));
    EXPECT_EQ(state().rulesTab, RulesTab::Flow);
    EXPECT_EQ(window->rulesPanel().tabs()->current(), 0);
}

TEST_F(Modes, AtTheMinimumWidthTheRulesPanelLiesOverTheRightEdge) {
    // 1050 is the largest narrow width; further down, 1051 already gives the ordinary columns.
    window->resize(1050, 720);
    settle();
    ASSERT_EQ(window->frame().width(), 1050);
    EXPECT_TRUE(window->frame().narrow());
    // The panel starts at x = 730, below the 64 px toolbar, and is 656 px high. The workspace ends
    // at 310 + 410 = 720, so the panel covers none of it.
    EXPECT_EQ(window->rulesPanel().geometry(), QRect(1050 - 320, 64, 320, 720 - 64));
    // The three columns keep their widths; the third stays empty beneath the panel.
    EXPECT_EQ(window->status().parentWidget()->geometry(), QRect(310, 0, 1050 - 640, 720));

    click(QStringLiteral("RUN"));
    // Narrow depends on the mode as well as the width: the window is still 1050 px wide here.
    EXPECT_FALSE(window->frame().narrow());
    EXPECT_FALSE(window->rulesPanel().isVisible());
    EXPECT_EQ(window->status().parentWidget()->width(), 1050 - 310);

    click(QStringLiteral("BUILD"));
    window->resize(1051, 720);
    settle();
    EXPECT_FALSE(window->frame().narrow());
    // One pixel wider, the panel is a column again: x = 721, the full 720 px high and 330 wide.
    EXPECT_EQ(window->rulesPanel().geometry(), QRect(1051 - 330, 0, 330, 720));
}

TEST_F(Modes, ANarrowToolbarWrapsItsButtonsToTheRight) {
    window->resize(1050, 720);
    settle();
    BuildToolbar& bar = window->toolbar();
    // 64 px is the height with a single line of buttons, so more than that means they wrapped.
    EXPECT_GT(bar.height(), 64);
    // Every line ends at the same right edge.
    QWidget* actions = bar.loadExample()->parentWidget();
    const int right = actions->width();
    // QRect::right() is x + width - 1, hence the 1 added to get the true edge.
    EXPECT_EQ(bar.showAll()->geometry().right() + 1, right);
    // The zoom button sits inside a group, so the group's place in the row is what counts.
    EXPECT_EQ(bar.zoomIn()->parentWidget()->geometry().right() + 1, right);
    EXPECT_GT(bar.zoomIn()->parentWidget()->y(), bar.showAll()->y());

    window->resize(1500, 900);
    settle();
    EXPECT_EQ(bar.height(), 64);
    // Centres are compared, not tops, since a button and the zoom group may differ in height on
    // the same line.
    EXPECT_EQ(bar.loadExample()->geometry().center().y(),
              bar.zoomIn()->parentWidget()->geometry().center().y());
}

}  // namespace
}  // namespace kvarelo::testing
