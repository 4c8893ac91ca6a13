// The board paints and hit-tests only what is in view: cards and links out of view are hidden,
// and what a user sees at rest is the very frame the board drew with every item shown and every
// text shaped anew.
#include <QImage>
#include <QScrollBar>

#include "model/demo.h"
#include "ui/build/board/board_fixture.h"
#include "ui/build/board/board_text.h"

namespace kvarelo::testing {
namespace {

// The example, and a copy of it further right and down, so that most of the board lies out of
// view at every zoom.
void addFarCopy(EditorState& state, BoardHooks& hooks) {
    loadDemo(state, hooks);
    const size_t nodes = state.nodes.size(), rules = state.rules.size();
    for (size_t i = 0; i < nodes; ++i) {
        Node copy = state.nodes[i];
        copy.id += "_far";
        if (copy.parentQuestionId) *copy.parentQuestionId += "_far";
        copy.x += 1700;
        copy.y += 1100;
        state.nodes.push_back(copy);
    }
    for (size_t i = 0; i < rules; ++i) {
        FlowRule copy = state.rules[i];
        copy.id += "_far";
        copy.from += "_far";
        copy.to += "_far";
        state.rules.push_back(copy);
    }
}

class BoardInView : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        addFarCopy(state, hooks);
        redraw();
    }
    QImage frame() { return viewport()->grab().toImage(); }
    // The viewport painted as the board painted it before it hid what is out of view and kept
    // its shaped texts, then as it paints now.
    std::pair<QImage, QImage> bothFrames() {
        board->setHidingOutOfView(false);
        board::setShapedTextKept(false);
        const QImage before = frame();
        board::setShapedTextKept(true);
        board->setHidingOutOfView(true);
        return {before, frame()};
    }
};

TEST_F(BoardInView, RestingFramesAreTheFramesWithEveryItemShown) {
    const struct {
        double zoom;
        int left, top;
    } cases[] = {{0.5, 120, 90}, {1, 700, 430}, {1.8, 1900, 1300}};
    for (const auto& c : cases) {
        board->setZoom(c.zoom, false);
        board->horizontalScrollBar()->setValue(c.left);
        board->verticalScrollBar()->setValue(c.top);
        settle();
        const size_t total = board->items().cardCount() + board->items().linkCount();
        EXPECT_LT(board->items().shownCount(), total) << c.zoom;
        EXPECT_GT(board->items().shownCount(), 0u) << c.zoom;
        const auto [before, now] = bothFrames();
        EXPECT_TRUE(before == now) << "zoom " << c.zoom;
    }
}

TEST_F(BoardInView, ShowsWhatAScrollOrAZoomBringsIntoViewBeforeItIsPainted) {
    board->setZoom(1, false);
    BoardCard* far = card(state.nodes[state.nodes.size() - 1].id);
    ASSERT_FALSE(far->isVisible());
    // Scrolled to it and clicked at once, with no frame painted between.
    board->horizontalScrollBar()->setValue(int(far->pos().x()) - 100);
    board->verticalScrollBar()->setValue(int(far->pos().y()) - 100);
    EXPECT_TRUE(far->isVisible());
    click(at(far->pos().x() + 100, far->pos().y() + 60));
    EXPECT_EQ(state.selectedNodeId, far->nodeId());

    board->setZoom(0.25, false);
    EXPECT_EQ(board->items().shownCount(),
              board->items().cardCount() + board->items().linkCount());
}

TEST_F(BoardInView, ACardDraggedOutOfViewKeepsThePointer) {
    board->setZoom(1, false);
    const std::string id = state.nodes.front().id;
    const double x = node(id).x, y = node(id).y;
    BoardCard* held = card(id);
    const QPoint grip = at(x + 60, y + 12);
    press(grip);
    // Far past the viewport's right and bottom edges: the card follows, still held.
    moveTo(grip + QPoint(1500, 1200));
    EXPECT_TRUE(held->isVisible());
    EXPECT_EQ(board->scene()->mouseGrabberItem(), held);
    moveTo(grip + QPoint(40, 30));
    release(grip + QPoint(40, 30));
    EXPECT_NEAR(node(id).x, x + 40, 1e-9);
    EXPECT_NEAR(node(id).y, y + 30, 1e-9);
}

}  // namespace
}  // namespace kvarelo::testing
