// The board from the keyboard, in the real window: Tab to the board, the arrow keys from card to
// card, Enter into DESIGN, the link walk and the window-wide keys on the walked link, and the
// focus marks a keyboard user sees and a pointer user does not.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <ostream>
#include <set>

#include "model/editing.h"
#include "ui/build/board/board_keys_fixture.h"
#include "ui/build/board/board_link.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/shell/build_toolbar.h"

namespace kvarelo::testing {
namespace {

using Strings = std::vector<std::string>;

class BoardKeys : public KeyboardWindow {};

// Whether accent pixels show in a column just left of a card, where the focus mark stands off
// its edge (the selection's outline lies against the edge, closer in).
bool focusMarkShows(BoardView& board, const BoardCard& card) {
    const QImage shot = board.viewport()->grab().toImage();
    const QPoint left = board.mapFromScene(card.pos());
    const int x = left.x() - 7;
    for (int y = left.y() + 20; y < left.y() + 60; ++y) {
        const QColor c = shot.pixelColor(x, y);
        if (c.blue() > 200 && c.red() < 140) return true;
    }
    return false;
}

TEST_F(BoardKeys, TabReachesTheBoardWithItsGlowAndTheMarkOnTheSelectedCard) {
    showCycleDocument();
    const std::string first = state().selectedNodeId;
    tabToBoard();
    EXPECT_EQ(board().keyboard().cursorId(), first);
    EXPECT_TRUE(board().keyboard().markShown());
    BoardCard* card = board().items().card(first);
    EXPECT_TRUE(focusMarkShows(board(), *card));
    auto* glow = board().findChild<QWidget*>(QStringLiteral("focusGlow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isVisible());
    // Reaching the board selects nothing by itself.
    EXPECT_EQ(state().selectedNodeId, first);

    // Tab goes on past the board; its marks go with the focus.
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &board());
    EXPECT_FALSE(board().keyboard().markShown());
    EXPECT_FALSE(glow->isVisible());
    EXPECT_FALSE(focusMarkShows(board(), *card));
}

TEST_F(BoardKeys, APointerUserSeesNoFocusMark) {
    showCycleDocument();
    const std::string first = state().selectedNodeId;
    BoardCard* card = board().items().card(first);
    const QPoint body = board().mapFromScene(card->pos() + QPointF(100, 70));
    QTest::mouseClick(board().viewport(), Qt::LeftButton, {}, body);
    settle();
    EXPECT_FALSE(board().keyboard().markShown());
    EXPECT_FALSE(focusMarkShows(board(), *card));

    // Reached by Tab, then clicked: the marks step aside for the pointer.
    key(Qt::Key_Tab);
    tabToBoard();
    ASSERT_TRUE(board().keyboard().markShown());
    QTest::mouseClick(board().viewport(), Qt::LeftButton, {}, body);
    settle();
    EXPECT_FALSE(board().keyboard().markShown());
    EXPECT_FALSE(focusMarkShows(board(), *card));
}

struct Move {
    Qt::Key key;
    const char* selected;  // the block selected (and under the cursor) after the key
    friend void PrintTo(const Move& m, std::ostream* os) { *os << m.selected; }
};

TEST_F(BoardKeys, ArrowsMoveCardToCardSelectingAsAClickDoes) {
    showCycleDocument();
    tabToBoard();
    ASSERT_EQ(board().keyboard().cursorId(), "q1");
    const Move moves[] = {
        {Qt::Key_Up, "q1"},  // nothing above: the cursor stays
        {Qt::Key_Right, "a1"}, {Qt::Key_Right, "c1"}, {Qt::Key_Right, "c1"}, {Qt::Key_Left, "a1"},
        {Qt::Key_Down, "a2"},  {Qt::Key_Up, "a1"},    {Qt::Key_Home, "q1"},  {Qt::Key_Down, "q2"},
        {Qt::Key_Right, "a2"}, {Qt::Key_End, "c1"},   {Qt::Key_Left, "a1"},  {Qt::Key_Left, "q1"},
    };
    for (const Move& m : moves) {
        key(m.key);
        SCOPED_TRACE(m.selected);
        EXPECT_EQ(state().selectedNodeId, m.selected);
        EXPECT_EQ(board().keyboard().cursorId(), m.selected);
        EXPECT_EQ(markedCards(), Strings{m.selected});
        EXPECT_EQ(editorText().toStdString(), findNode(state(), m.selected)->text);
        EXPECT_TRUE(board().keyboard().markShown());
    }
    // Moving selects blocks and nothing else.
    EXPECT_EQ(state().rules.size(), 7u);
    EXPECT_EQ(state().selectedRuleId, "");
}

TEST_F(BoardKeys, TheCursorStartsFromABlockSelectedByOtherMeans) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Right);
    ASSERT_EQ(state().selectedNodeId, "a1");
    // A click on another card (the focus stays on the board) moves the cursor's start there.
    BoardCard* q2 = board().items().card("q2");
    QTest::mouseClick(board().viewport(), Qt::LeftButton, {},
                      board().mapFromScene(q2->pos() + QPointF(100, 70)));
    settle();
    ASSERT_EQ(state().selectedNodeId, "q2");
    key(Qt::Key_Up);
    EXPECT_EQ(state().selectedNodeId, "q1");
}

// The keys mark only the cards of the block they select, whatever marked the cards before: a
// click's full redraw, or a read file's repeated id, whose cards are all marked and unmarked.
TEST_F(BoardKeys, OnlyTheSelectedBlocksCardsCarryTheMarkAfterAClickAndWithARepeatedId) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Right);
    BoardCard* q2 = board().items().card("q2");
    QTest::mouseClick(board().viewport(), Qt::LeftButton, {},
                      board().mapFromScene(q2->pos() + QPointF(100, 70)));
    settle();
    ASSERT_EQ(markedCards(), Strings{"q2"});
    key(Qt::Key_Up);
    EXPECT_EQ(markedCards(), Strings{"q1"});

    Node twin = *findNode(state(), "c1");
    twin.y = 330;
    state().nodes.push_back(twin);
    window->render();
    settle();
    const auto marks = [this](const char* id) {
        std::vector<bool> marked;
        for (const BoardCard* c : board().items().cardsOf(id)) marked.push_back(c->selected());
        return marked;
    };
    ASSERT_EQ(marks("c1"), (std::vector<bool>{false, false}));
    key(Qt::Key_End);
    EXPECT_EQ(state().selectedNodeId, "c1");
    EXPECT_EQ(marks("c1"), (std::vector<bool>{true, true}));
    // The cursor stands on the first card of the id, as before the end key.
    key(Qt::Key_Left);
    EXPECT_EQ(state().selectedNodeId, "a1");
    EXPECT_EQ(marks("c1"), (std::vector<bool>{false, false}));
    EXPECT_EQ(marks("a1"), std::vector<bool>{true});
}

// A card dragged elsewhere is looked for where it stands now: c1, dragged to the right of q2,
// is what Right reaches from q2 (a2 before the drag).
TEST_F(BoardKeys, TheArrowsFindADraggedCardWhereItNowStands) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    ASSERT_EQ(state().selectedNodeId, "a2");

    QWidget* vp = board().viewport();
    const QPoint grip = board().mapFromScene(board().items().card("c1")->pos() + QPointF(60, 12));
    QTest::mousePress(vp, Qt::LeftButton, {}, grip);
    QTest::mouseMove(vp, grip + QPoint(-100, 200));
    QTest::mouseMove(vp, grip + QPoint(-330, 460));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, grip + QPoint(-330, 460));
    settle();
    ASSERT_EQ(findNode(state(), "c1")->x, 430);
    ASSERT_EQ(findNode(state(), "c1")->y, 560);

    board().setFocus(Qt::TabFocusReason);
    key(Qt::Key_Home);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(state().selectedNodeId, "c1");
}

TEST_F(BoardKeys, AMoveBringsTheCardIntoViewWithTheSmoothScroll) {
    showCycleDocument();
    Node& far = *findNode(state(), "c1");
    far.x = 2200;
    far.y = 1300;
    window->render();
    board().setZoom(1, false);
    board().horizontalScrollBar()->setValue(0);
    board().verticalScrollBar()->setValue(0);
    settle();
    tabToBoard();
    key(Qt::Key_End);
    ASSERT_EQ(state().selectedNodeId, "c1");
    // Smoothly: not there at once, there once the scroll has run.
    EXPECT_LT(board().horizontalScrollBar()->value(), 1000);
    QTest::qWait(500);
    const QRect card =
        board()
            .mapFromScene(QRectF(far.x, far.y, kCardWidth, board().items().card("c1")->height()))
            .boundingRect();
    EXPECT_TRUE(board().viewport()->rect().contains(card))
        << card.x() << "," << card.y() << " in " << board().viewport()->width() << "x"
        << board().viewport()->height();
}

TEST_F(BoardKeys, EnterOpensAScreenInDesignAndDoesNothingOnAnOfferedAnswer) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Right);
    ASSERT_EQ(state().selectedNodeId, "a1");
    const std::string openScreen = state().selectedDesignNodeId;
    key(Qt::Key_Return);
    EXPECT_EQ(state().mode, Mode::Build);
    EXPECT_EQ(state().selectedDesignNodeId, openScreen);
    EXPECT_EQ(state().selectedNodeId, "a1");

    key(Qt::Key_Home);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(state().mode, Mode::Design);
    EXPECT_EQ(state().selectedDesignNodeId, "q1");
    EXPECT_EQ(state().selectedNodeId, "q1");
}

// Back from DESIGN by the keyboard, the keys go on from the card Enter was pressed on; a pointer
// user's way back gives the board the focus too, without the keyboard's marks.
TEST_F(BoardKeys, BackFromDesignTheKeysGoOnFromTheSameCard) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Down);
    ASSERT_EQ(state().selectedNodeId, "q2");
    key(Qt::Key_Return);
    ASSERT_EQ(state().mode, Mode::Design);
    // DESIGN's way back, now on screen.
    QPushButton* back = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8("← Nazad na dijagram")) back = b;
    ASSERT_NE(back, nullptr);
    for (int i = 0; i < 120 && QApplication::focusWidget() != back; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), back);
    key(Qt::Key_Space);
    EXPECT_EQ(state().mode, Mode::Build);
    EXPECT_EQ(QApplication::focusWidget(), &board());
    EXPECT_EQ(board().keyboard().cursorId(), "q2");
    EXPECT_TRUE(board().keyboard().markShown());
    key(Qt::Key_Right);
    EXPECT_EQ(state().selectedNodeId, "a2");

    // The pointer: a double-click on q1's card, then a click on the button.
    const QPoint onQ1 = board().mapFromScene(board().items().card("q1")->pos() + QPointF(100, 70));
    QTest::mouseClick(board().viewport(), Qt::LeftButton, {}, onQ1);
    QTest::mouseDClick(board().viewport(), Qt::LeftButton, {}, onQ1);
    QTest::mouseRelease(board().viewport(), Qt::LeftButton, {}, onQ1);
    settle();
    ASSERT_EQ(state().mode, Mode::Design);
    QTest::mouseClick(back, Qt::LeftButton);
    settle();
    EXPECT_EQ(state().mode, Mode::Build);
    EXPECT_EQ(QApplication::focusWidget(), &board());
    EXPECT_EQ(board().keyboard().cursorId(), "q1");
    EXPECT_FALSE(board().keyboard().markShown());
}

struct Walk {
    Qt::Key key;
    const char* selectedLink;
    friend void PrintTo(const Walk& w, std::ostream* os) { *os << w.selectedLink; }
};

TEST_F(BoardKeys, CtrlUpAndDownWalkTheDrawnLinksLeavingThenEnteringTheCard) {
    showCycleDocument();
    tabToBoard();
    // q1: r1 and r2 leave it, r4 (the cycle back) enters it.
    const Walk walk[] = {{Qt::Key_Down, "r1"}, {Qt::Key_Down, "r2"}, {Qt::Key_Down, "r4"},
                         {Qt::Key_Down, "r4"}, {Qt::Key_Up, "r2"},   {Qt::Key_Up, "r1"},
                         {Qt::Key_Up, "r1"}};
    for (const Walk& w : walk) {
        key(w.key, Qt::ControlModifier);
        SCOPED_TRACE(w.selectedLink);
        EXPECT_EQ(state().selectedRuleId, w.selectedLink);
        EXPECT_TRUE(board().items().link(w.selectedLink)->isSelected());
        EXPECT_TRUE(window->toolbar().deleteLink()->isVisible());
        // The block stays selected, as after a click on a link.
        EXPECT_EQ(state().selectedNodeId, "q1");
    }

    // a2: the dangling r5 is not drawn and not walked; only r2 enters it. Ctrl+Up starts at the
    // end of the walk.
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    ASSERT_EQ(state().selectedNodeId, "a2");
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(state().selectedRuleId, "r2");
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(state().selectedRuleId, "r2");
}

TEST_F(BoardKeys, TheWindowWideKeysActOnTheWalkedLink) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Right);  // a1: r3 and r7 leave it, r1 enters it
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(state().selectedRuleId, "r7");
    key(Qt::Key_Escape);
    EXPECT_EQ(state().selectedRuleId, "");
    EXPECT_FALSE(window->toolbar().deleteLink()->isVisible());

    key(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(state().selectedRuleId, "r3");
    key(Qt::Key_Delete);
    EXPECT_EQ(testing::ruleIds(state()), (Strings{"r1", "r2", "r4", "r5", "r6", "r7"}));
    EXPECT_EQ(state().selectedRuleId, "");
    EXPECT_EQ(state().selectedNodeId, "a1");
    // The walk goes on over what is left; Backspace deletes as Delete does.
    key(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(state().selectedRuleId, "r7");
    key(Qt::Key_Backspace);
    EXPECT_EQ(testing::ruleIds(state()), (Strings{"r1", "r2", "r4", "r5", "r6"}));
    EXPECT_EQ(QApplication::focusWidget(), &board());
}

TEST_F(BoardKeys, KeysInATextFieldStayThere) {
    showCycleDocument();
    tabToBoard();
    key(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(state().selectedRuleId, "r1");
    QPlainTextEdit* text = window->findChildren<BlockEditorPanel*>().front()->textArea();
    text->setFocus(Qt::MouseFocusReason);
    settle();
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Home, Qt::Key_Escape}) key(k);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(state().selectedNodeId, "q1");
    EXPECT_EQ(state().selectedRuleId, "r1");
    EXPECT_EQ(findNode(state(), "q1")->text, "Prvo pitanje");
    EXPECT_FALSE(board().keyboard().markShown());
}

TEST_F(BoardKeys, TheExampleCanBeWalkedToEveryBlock) {
    // From the first question, the arrows reach every block of the example.
    tabToBoard();
    std::set<std::string> seen{state().selectedNodeId};
    std::vector<std::string> frontier{state().selectedNodeId};
    while (!frontier.empty()) {
        const std::string from = frontier.back();
        frontier.pop_back();
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            selectNode(state(), *window, from);
            key(k);
            if (seen.insert(state().selectedNodeId).second)
                frontier.push_back(state().selectedNodeId);
        }
    }
    EXPECT_EQ(seen.size(), state().nodes.size());
}

// The order of the arrows apart from the window: cards on the same spot are reached in list
// order, cards not drawn are skipped, and ties go to the earlier card.
TEST(CardInDirection, PicksTheNearestCardThatWay) {
    const std::vector<std::optional<BoardRect>> cards = {
        BoardRect{0, 0, 100, 100},     // 0
        BoardRect{300, 0, 100, 100},   // 1: right of 0
        BoardRect{300, 40, 100, 100},  // 2: right of 0, a little lower
        BoardRect{0, 300, 100, 100},   // 3: below 0
        BoardRect{0, 300, 100, 100},   // 4: on 3's spot
        std::nullopt,                  // 5: not drawn
        BoardRect{150, 0, 100, 100},   // 6: right of 0, not drawn in the cases that skip it
    };
    const auto of = [&](std::vector<size_t> hidden) {
        return [&cards, hidden](size_t i) -> std::optional<BoardRect> {
            for (size_t h : hidden)
                if (h == i) return std::nullopt;
            return cards[i];
        };
    };
    using D = BoardDirection;
    EXPECT_EQ(cardInDirection(7, 0, D::Right, of({6})), 1u);
    EXPECT_EQ(cardInDirection(7, 0, D::Right, of({})), 6u);
    EXPECT_EQ(cardInDirection(7, 0, D::Down, of({6})), 3u);
    EXPECT_EQ(cardInDirection(7, 3, D::Down, of({6})), 4u);
    EXPECT_EQ(cardInDirection(7, 4, D::Up, of({6})), 3u);
    EXPECT_EQ(cardInDirection(7, 4, D::Down, of({6})), std::nullopt);
    EXPECT_EQ(cardInDirection(7, 0, D::Left, of({6})), std::nullopt);
    EXPECT_EQ(cardInDirection(7, 5, D::Left, of({6})), std::nullopt);
    EXPECT_EQ(cardInDirection(7, 2, D::Up, of({6})), 1u);
    // 3 and 4 lie farther left of 2 than below it: not below it.
    EXPECT_EQ(cardInDirection(7, 2, D::Down, of({6})), std::nullopt);
    EXPECT_EQ(cardInDirection(7, 0, D::Up, of({6})), std::nullopt);
}

}  // namespace
}  // namespace kvarelo::testing
