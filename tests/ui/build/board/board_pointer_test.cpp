// The pointer on the board, as real mouse events on its viewport: clicks, card drags,
// connection drags, link selection and double-clicks.
#include <QGraphicsScene>
#include <QSignalSpy>

#include "ui/build/board/board_fixture.h"

namespace kvarelo::testing {
namespace {

// Drives the board with mouse events at viewport points and checks what each gesture leaves in the
// shared editor state, in the recorded hooks and on the drawn cards and links. The helpers turn a
// part of a card or link into a viewport point at the current zoom and scroll, so a point taken
// before a card moves no longer fits it afterwards. Tests show a document, then press, move and
// release in that order. Some checks sit between those steps, because part of the work happens at
// once and part on release, and some follow settle(), which lets deferred work run.
class BoardPointerTest : public BoardTest {
protected:
    bool rendered() const {
        return std::count(hooks.calls.begin(), hooks.calls.end(), "render") > 0;
    }
    // The viewport points of a card's parts.
    QPoint onHeader(const std::string& id, double dx = 50) {
        // Holds the card 20 below its top edge and, by default, 50 in from its left. The result
        // follows the card, so calling it again after a move gives the grip's new place.
        return board->mapFromScene(card(id)->mapToScene(QPointF(dx, 20)));
    }
    QPoint onBody(const std::string& id) {
        return board->mapFromScene(card(id)->mapToScene(QPointF(100, card(id)->height() - 20)));
    }
    QPoint onDelete(const std::string& id) {
        return board->mapFromScene(card(id)->mapToScene(BoardCard::deleteRect().center()));
    }
    QPoint onHandle(const std::string& id) {
        // Aims 4 left of the handle's centre rather than at the centre itself.
        return board->mapFromScene(card(id)->mapToScene(card(id)->handleCentre() - QPointF(4, 0)));
    }
    QPoint onLink(const std::string& id, double above = 0) {
        // Takes the midpoint between the link's two ends. The offset is subtracted from y, so a
        // negative value such as -5 lands 5 below the line.
        const BoardPoint s = link(id)->start(), e = link(id)->end();
        return at((s.x + e.x) / 2, (s.y + e.y) / 2 - above);
    }
};

TEST_F(BoardPointerTest, DragsACardByItsHeaderHoldingTheGripInBoardPixels) {
    show({makeQuestion("q", "k", 400, 300), makeConclusion("c", 900, 300)},
         {makeLink("r", "q", "c", false)});
    // At half zoom one viewport pixel covers two board pixels, so a drag that forgot to divide by
    // the zoom would miss the positions below.
    board->setZoom(0.5, false);
    // Another card starts out selected, so the press on q has to change the selection.
    state.selectedNodeId = "c";

    press(at(450, 320));  // gripped 50 right of and 20 below the corner
    EXPECT_EQ(state.selectedNodeId, "q");
    EXPECT_FALSE(rendered());  // selected at once, redrawn on release

    moveTo(at(450, 320) + QPoint(100, 50));  // 200 and 100 board pixels at 0.5
    EXPECT_EQ(node("q").x, 600);
    EXPECT_EQ(node("q").y, 400);
    EXPECT_EQ(card("q")->pos(), QPointF(600, 400));
    // The link follows during the move, without a render: it starts at the card's right edge, 600
    // + 235 = 835, halfway down its height.
    EXPECT_EQ(link("r")->start(), (BoardPoint{835, 400 + card("q")->height() / 2}));
    EXPECT_FALSE(rendered());

    // Far outside the board on either side the card stops at the limits, 2100 by 1320 and 10 by
    // 10, instead of following the pointer.
    moveTo(QPoint(5000, 5000));
    EXPECT_EQ(node("q").x, 2100);
    EXPECT_EQ(node("q").y, 1320);
    moveTo(QPoint(-300, -300));
    EXPECT_EQ(node("q").x, 10);
    EXPECT_EQ(node("q").y, 10);

    // With the card stopped at (10, 10), its grip of 50 and 20 lies at (60, 30), so the release
    // itself does not move it.
    release(at(60, 30));
    EXPECT_TRUE(rendered());
    EXPECT_EQ(state.selectedNodeId, "q");
    EXPECT_TRUE(card("q")->selected());
    EXPECT_FALSE(card("c")->selected());
}

// A drag move redraws only the links of the moved card; they must end where a redraw of every
// link would put them, and a link list changed during the drag must not leave a stale link.
TEST_F(BoardPointerTest, DragMovesTheLinksOfTheCardAsARedrawOfAllLinksWould) {
    show({makeQuestion("p", "p", 100, 100), makeQuestion("q", "q", 400, 300),
          makeConclusion("c", 900, 300)},
         {makeLink("in", "p", "q", false), makeLink("out", "q", "c", false),
          makeLink("other", "p", "c", false)});
    // Gathers both ends of the three links in a fixed order, so that two snapshots can be compared
    // as a whole.
    const auto ends = [this] {
        std::vector<BoardPoint> all;
        for (const char* id : {"in", "out", "other"})
            all.insert(all.end(), {link(id)->start(), link(id)->end()});
        return all;
    };

    press(onHeader("q"));
    moveTo(onHeader("q") + QPoint(120, 90));
    // The snapshot must come before renderEdges(), which redraws every link and would hide an end
    // the drag had left behind.
    const std::vector<BoardPoint> moved = ends();
    // Without this check the comparison would also pass if the card had never moved.
    EXPECT_NE(node("q").x, 400);
    board->renderEdges();
    EXPECT_EQ(moved, ends());

    // The rule is taken straight out of the state with no render, so the next drag move is what
    // has to notice that the link is gone.
    state.rules.erase(state.rules.begin());  // "in" goes while the card is held
    moveTo(onHeader("q") + QPoint(30, 30));
    EXPECT_EQ(link("in"), nullptr);
    EXPECT_EQ(link("out")->start(),
              (BoardPoint{node("q").x + kCardWidth, node("q").y + card("q")->height() / 2}));
    release(onHeader("q"));
}

TEST_F(BoardPointerTest, BringsACardFromBeyondTheLimitsAtTheFirstMove) {
    show({makeConclusion("far", 2500, 1600)});
    board->centerOn(2600, 1650);  // scrolled to, as a user must to reach it
    // The grip is kept from before the press: the card jumps to the limits at the first move, and
    // asking again would give another point.
    const QPoint grip = onHeader("far");
    press(grip);
    // One pixel is enough: the limits apply to the whole position, so the card goes from (2500,
    // 1600) to (2100, 1320) and not just one step along.
    moveTo(grip + QPoint(1, 1));
    EXPECT_EQ(node("far").x, 2100);
    EXPECT_EQ(node("far").y, 1320);
    release(grip + QPoint(1, 1));
}

TEST_F(BoardPointerTest, RemovesABlockByItsCrossWithoutSelectingOrDragging) {
    show({makeQuestion("q", "k", 100, 100), makeConclusion("c", 500, 100)},
         {makeLink("r", "q", "c", false)});
    state.selectedNodeId = "q";
    // Taken while the card still exists, since the release that removes the block needs the point
    // too.
    const QPoint cross = onDelete("c");
    press(cross);
    moveTo(cross + QPoint(60, 40));
    EXPECT_EQ(node("c").x, 500);  // no drag started
    release(cross);
    // The block has left the state right after the release, but its card and the link that ended
    // on it are looked for only after settle().
    EXPECT_EQ(findNode(state, "c"), nullptr);
    EXPECT_EQ(state.selectedNodeId, "q");
    settle();
    EXPECT_EQ(card("c"), nullptr);
    EXPECT_EQ(link("r"), nullptr);
}

TEST_F(BoardPointerTest, SelectsLinksAndCardsIndependently) {
    show({makeQuestion("q", "k", 100, 100), makeConclusion("c", 700, 100),
          makeConclusion("d", 700, 600)},
         {makeLink("r1", "q", "c", false), makeLink("r2", "q", "d", false)});
    state.selectedNodeId = "q";

    click(onLink("r1"));  // on the line
    EXPECT_EQ(state.selectedRuleId, "r1");
    EXPECT_EQ(state.selectedNodeId, "q");
    EXPECT_TRUE(link("r1")->isSelected());
    click(onLink("r1", -5));  // on the hit band beside the line
    EXPECT_EQ(state.selectedRuleId, "r1");
    click(board->mapFromScene(link("r2")->labelRect().center()));  // on the label
    EXPECT_EQ(state.selectedRuleId, "r2");
    EXPECT_FALSE(link("r1")->isSelected());

    click(onBody("c"));
    EXPECT_EQ(state.selectedNodeId, "c");
    EXPECT_EQ(state.selectedRuleId, "r2");

    // A click on empty board clears the selected link but leaves the selected card.
    click(at(400, 1000));  // empty board
    EXPECT_EQ(state.selectedRuleId, "");
    EXPECT_EQ(state.selectedNodeId, "c");
}

TEST_F(BoardPointerTest, AHandShowsOverEveryLinkAlsoOneScrolledIntoView) {
    show({makeQuestion("q", "k", 100, 100), makeConclusion("c", 700, 100),
          makeQuestion("e", "k", 3000, 3000), makeConclusion("f", 3600, 3000)},
         {makeLink("r1", "q", "c", false), makeLink("r2", "e", "f", false)});
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(0);
    board->verticalScrollBar()->setValue(0);
    // With the scroll bars at 0 the second pair lies far outside the view, and its link is not on
    // the scene at all. The cursor must therefore work for a link that joins the scene later.
    ASSERT_EQ(link("r2")->scene(), nullptr);

    moveTo(onLink("r1"));
    EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor);
    moveTo(at(400, 600));  // empty board
    EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);

    // The link's middle is at about x = (3235 + 3600) / 2 = 3417, which these offsets bring into
    // the 900 pixel wide view.
    board->horizontalScrollBar()->setValue(2900);
    board->verticalScrollBar()->setValue(2800);
    moveTo(onLink("r2"));
    EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(BoardPointerTest, OpensScreensInDesignByADoubleClick) {
    show({makeQuestion("q", "k", 100, 100), makeAnswer("a", "q", "Da", 500, 100),
          makeConclusion("c", 900, 100)});
    QSignalSpy opened(board.get(), &BoardView::openDesignRequested);
    doubleClick(onBody("q"));
    doubleClick(onHeader("c"));
    doubleClick(onBody("a"));
    // Three double-clicks give two requests, as the answer sends none. The count is asserted
    // because the lines below index into the list.
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened[0][0].toString(), QStringLiteral("q"));
    EXPECT_EQ(opened[1][0].toString(), QStringLiteral("c"));
    EXPECT_EQ(state.selectedNodeId, "a");  // the answer's clicks select it
}

// Starts each test with a source card and two overlapping targets. Card a spans x 500 to 735 and b
// spans 560 to 795, so (620, 170) lies on both and (780, 240) on b alone.
class ConnectionDragTest : public BoardPointerTest {
protected:
    void SetUp() override {
        BoardPointerTest::SetUp();
        // a and b overlap; a comes first in the node list and is drawn beneath b.
        show({makeQuestion("src", "k", 100, 100), makeConclusion("a", 500, 100),
              makeConclusion("b", 560, 150)});
    }
    size_t linksFromSource() const {
        return std::count_if(state.rules.begin(), state.rules.end(),
                             [](const FlowRule& r) { return r.from == "src"; });
    }
};

TEST_F(ConnectionDragTest, ConnectsToTheEarlierOfOverlappingCards) {
    press(onHandle("src"));
    EXPECT_EQ(card("src")->mark(), ConnectionMark::Source);
    ASSERT_TRUE(state.connectionDrag);
    // The drag starts from the card's right edge, 100 + 235, not from the pressed point 4 to the
    // left of the handle's centre.
    EXPECT_EQ(state.connectionDrag->startX, 335);

    moveTo(at(620, 170));  // where a and b overlap
    EXPECT_TRUE(board->items().tempLink().isVisible());
    // The earlier card in the node list wins, although b is drawn over it.
    EXPECT_EQ(state.connectionDrag->targetId, "a");
    EXPECT_EQ(card("a")->mark(), ConnectionMark::Target);
    EXPECT_EQ(card("b")->mark(), ConnectionMark::None);
    moveTo(at(780, 240));  // b alone
    EXPECT_EQ(card("a")->mark(), ConnectionMark::None);
    EXPECT_EQ(card("b")->mark(), ConnectionMark::Target);
    moveTo(at(620, 170));

    release(at(620, 170));
    EXPECT_FALSE(state.connectionDrag);
    EXPECT_FALSE(board->items().tempLink().isVisible());
    for (const char* id : {"src", "a", "b"}) EXPECT_EQ(card(id)->mark(), ConnectionMark::None);
    ASSERT_EQ(state.rules.size(), 1u);
    EXPECT_EQ(state.rules[0].to, "a");
    EXPECT_EQ(hooks.lastStatus(), "Povezano: Pitanje src → Zaključak a");
}

TEST_F(ConnectionDragTest, KeepsTheLastTargetWhenReleasedOverEmptyBoard) {
    press(onHandle("src"));
    moveTo(at(780, 240));
    // No move is sent to the empty spot first, so b, found by the last move, is still the target
    // when the button goes up.
    release(at(1500, 1000));
    ASSERT_EQ(state.rules.size(), 1u);
    EXPECT_EQ(state.rules[0].to, "b");
}

TEST_F(ConnectionDragTest, MakesNothingWhenDroppedOnItsSourceOrNowhere) {
    const QPoint onSource = at(200, 140);
    const QPoint nowhere = at(1500, 1000);
    // The drags run one after the other on the same board, so the second also shows that the first
    // left nothing behind.
    for (const QPoint drop : {onSource, nowhere}) {
        press(onHandle("src"));
        moveTo(drop);
        release(drop);
    }
    EXPECT_EQ(linksFromSource(), 0u);
    EXPECT_TRUE(hooks.statuses.empty());
    EXPECT_FALSE(rendered());
    EXPECT_EQ(state.selectedNodeId, "");  // a connection drag selects nothing
}

TEST_F(ConnectionDragTest, EndsWithoutALinkWhenThePointerIsTakenAway) {
    press(onHandle("src"));
    moveTo(at(620, 170));
    ASSERT_NE(board->scene()->mouseGrabberItem(), nullptr);
    // Qt tells an item when it loses the mouse grab, and the drag has to end there, since no
    // ordinary release would follow.
    board->scene()->mouseGrabberItem()->ungrabMouse();
    EXPECT_FALSE(state.connectionDrag);
    EXPECT_FALSE(board->items().tempLink().isVisible());
    EXPECT_EQ(card("a")->mark(), ConnectionMark::None);
    EXPECT_EQ(card("src")->mark(), ConnectionMark::None);
    // A release that still arrives must not connect to a, the target before the grab was lost.
    release(at(620, 170));
    EXPECT_EQ(linksFromSource(), 0u);
}

TEST_F(BoardPointerTest, EndsACardDragWhenThePointerIsTakenAway) {
    show({makeQuestion("q", "k", 100, 100)});
    press(onHeader("q"));
    moveTo(onHeader("q") + QPoint(30, 30));
    board->scene()->mouseGrabberItem()->ungrabMouse();
    settle();
    EXPECT_TRUE(rendered());
    EXPECT_FALSE(board->interaction().cardDragUnderway());
    // Read after the drag has ended, so that the later move can be shown to leave the card where
    // it is.
    const double x = node("q").x;
    moveTo(onHeader("q") + QPoint(80, 80));
    EXPECT_EQ(node("q").x, x);
}

TEST_F(BoardTest, ArrangesBlocksThenFitsAndReports) {
    show({});
    board->autoArrange();
    EXPECT_EQ(hooks.lastStatus(), "Nema blokova za raspoređivanje.");

    show({makeConclusion("c", 700, 900), makeQuestion("q", "k", 300, 300)},
         {makeLink("r", "q", "c", false)});
    board->setZoom(1.8, false);
    board->autoArrange();
    // The arrangement follows the link, not the list order: q goes first at 90, and c stands 100
    // beyond its right edge, 90 + 235 + 100 = 425.
    EXPECT_EQ(node("q").x, 90);
    EXPECT_EQ(node("c").x, 425);
    EXPECT_TRUE(hooks.statuses.empty());  // the fit and the message wait for the next frame
    settle();
    EXPECT_EQ(hooks.lastStatus(), "Blokovi su automatski raspoređeni.");
    EXPECT_EQ(card("c")->pos(), QPointF(425, 70));
    EXPECT_EQ(link("r")->end().x, 425);
    EXPECT_EQ(state.zoom, 1.23);  // 900 / (425 + 235 − 90 + 2 × 80)
}

}  // namespace
}  // namespace kvarelo::testing
