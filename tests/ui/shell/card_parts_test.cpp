// The parts of a board card that answer the pointer, in the real window with the example: the
// header's grab hand, the "×" and the connector handle. What the pointer shows over each (its
// shape, the tooltip, the "×" turning red and the handle growing) and what a press on each does,
// as real mouse events on the board's viewport; and the card as a screen reader finds it.
#include <QAccessible>
#include <QGraphicsItem>
#include <QImage>

#include "model/queries.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_view.h"
#include "window_fixture.h"

namespace kvarelo::testing {
namespace {

class CardParts : public StartedWindow {
protected:
    void SetUp() override {
        StartedWindow::SetUp();
        settle();
    }
    BoardView& board() const { return window->board(); }
    QWidget* viewport() const { return board().viewport(); }
    BoardCard* card(const std::string& id) const { return board().items().card(id); }

    // The viewport pixel of a point given in a card's own pixels.
    QPoint on(const std::string& id, QPointF inCard) const {
        return board().mapFromScene(card(id)->mapToScene(inCard));
    }
    QPoint onHeader(const std::string& id) const { return on(id, {60, 18}); }
    QPoint onBody(const std::string& id) const { return on(id, {100, card(id)->height() - 15}); }
    QPoint onCross(const std::string& id) const {
        return on(id, BoardCard::deleteRect().center());
    }
    QPoint onHandle(const std::string& id) const {
        return on(id, card(id)->handleCentre() - QPointF(4, 0));
    }

    void moveTo(QPoint p) const { QTest::mouseMove(viewport(), p); }
    Qt::CursorShape cursor() const { return viewport()->cursor().shape(); }
    // The tooltip the board would show now: the scene shows that of the topmost item under the
    // pointer that has one.
    QString toolTipAt(QPoint p) const {
        for (QGraphicsItem* item : board().QGraphicsView::items(p))
            if (!item->toolTip().isEmpty()) return item->toolTip();
        return {};
    }

    // How many pixels of the viewport in this area have this colour's look: strongly red, or
    // close to the accent blue.
    int countIn(QRect area, bool (*looks)(QColor)) const {
        const QImage image = viewport()->grab().toImage();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += looks(image.pixelColor(x, y));
        return count;
    }
    static bool red(QColor c) { return c.red() > 170 && c.green() < 120 && c.blue() < 140; }
    static bool accent(QColor c) {
        return std::abs(c.red() - 0x42) < 24 && std::abs(c.green() - 0x63) < 24 &&
               std::abs(c.blue() - 0xeb) < 24;
    }
};

TEST_F(CardParts, ThePointerShowsEachPartsHandAndTipAtEveryZoom) {
    struct Case {
        const char* where;
        QPointF inCard;  // a negative y counts from the card's bottom
        Qt::CursorShape cursor;
        const char* tip;
    };
    const Case cases[] = {
        {"header", {60, 18}, Qt::OpenHandCursor, ""},
        {"header's rounded-off corner", {1.5, 1.5}, Qt::OpenHandCursor, ""},
        {"cross", BoardCard::deleteRect().center(), Qt::PointingHandCursor, "Obriši blok"},
        {"body", {100, -15}, Qt::ArrowCursor, ""},
    };
    for (const double zoom : {1.0, 0.5, 1.8}) {
        board().setZoom(zoom, false);
        settle();
        BoardCard* c = card("q_edu");
        // The handle lies on the card's right edge, half of it in view.
        const QPoint handle = on("q_edu", c->handleCentre() - QPointF(3, 0));
        moveTo(handle);
        EXPECT_EQ(cursor(), Qt::CrossCursor) << zoom;
        EXPECT_EQ(toolTipAt(handle), QStringLiteral("Prevuci na drugi blok da napraviš vezu"))
            << zoom;
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.where) + " at " + std::to_string(zoom));
            const QPointF inCard(k.inCard.x(),
                                 k.inCard.y() < 0 ? c->height() + k.inCard.y() : k.inCard.y());
            const QPoint at = on("q_edu", inCard);
            moveTo(at);
            EXPECT_EQ(cursor(), k.cursor);
            EXPECT_EQ(toolTipAt(at), QString::fromUtf8(k.tip));
        }
        // Off the card the board's own arrow and no tip.
        moveTo(on("q_edu", {kCardWidth + 40, -30}));
        EXPECT_EQ(c->hoveredPart(), CardPart::None);
    }
}

TEST_F(CardParts, TheCrossTurnsRedAndTheHandleGrowsUnderThePointerOnly) {
    // Not selected, so that no accent border lies beside the handle.
    state().selectedNodeId.clear();
    window->render();
    board().setZoom(1.8, false);
    settle();
    const QPoint crossAt = onCross("q_edu");
    const QRect cross(crossAt - QPoint(14, 14), QSize(29, 29));
    // The handle's inner half, left of the card's edge (the links leave it on the right).
    const QPoint handleAt = on("q_edu", card("q_edu")->handleCentre());
    const QRect handle(handleAt - QPoint(22, 22), QSize(20, 45));
    moveTo(onBody("q_edu"));
    const int blueAtRest = countIn(handle, accent);
    EXPECT_EQ(countIn(cross, red), 0);
    EXPECT_GT(blueAtRest, 20);  // the handle's half disc shows

    moveTo(crossAt);
    EXPECT_GT(countIn(cross, red), 20);
    EXPECT_EQ(countIn(handle, accent), blueAtRest);

    moveTo(onHandle("q_edu"));
    EXPECT_EQ(countIn(cross, red), 0);
    // 1.18 times the size: about 1.39 times the area.
    EXPECT_GT(countIn(handle, accent), blueAtRest * 5 / 4);

    moveTo(onBody("q_edu"));
    EXPECT_EQ(countIn(handle, accent), blueAtRest);
}

TEST_F(CardParts, TheGripDragsTheCrossRemovesAndTheHandleLinks) {
    const Node before = *findNode(state(), "q_edu");

    // The grip: pressed on the header, the card follows the pointer; the release selects it.
    const QPoint grip = onHeader("q_edu");
    QTest::mousePress(viewport(), Qt::LeftButton, {}, grip);
    moveTo(grip + QPoint(40, 30));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, grip + QPoint(40, 30));
    settle();
    const Node& moved = *findNode(state(), "q_edu");
    EXPECT_NE(moved.x, before.x);
    EXPECT_NE(moved.y, before.y);
    EXPECT_EQ(card("q_edu")->pos(), QPointF(moved.x, moved.y));
    EXPECT_EQ(state().selectedNodeId, "q_edu");

    // The handle: a link from the question to a card it does not lead to yet.
    const Node* target = nullptr;
    for (const Node& n : state().nodes) {
        const bool linked = std::any_of(state().rules.begin(), state().rules.end(),
                                        [&](const FlowRule& r) {
                                            return r.from == "q_edu" && r.to == n.id;
                                        });
        if (n.id != "q_edu" && !linked && card(n.id) && card(n.id)->scene()) {
            target = &n;
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    const std::string targetId = target->id;
    const size_t links = state().rules.size();
    QTest::mousePress(viewport(), Qt::LeftButton, {}, onHandle("q_edu"));
    EXPECT_EQ(card("q_edu")->mark(), ConnectionMark::Source);
    moveTo(onBody(targetId));
    EXPECT_EQ(card(targetId)->mark(), ConnectionMark::Target);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, onBody(targetId));
    settle();
    ASSERT_EQ(state().rules.size(), links + 1);
    EXPECT_EQ(state().rules.back().from, "q_edu");
    EXPECT_EQ(state().rules.back().to, targetId);
    EXPECT_EQ(card("q_edu")->mark(), ConnectionMark::None);

    // The "×": a press released off it does nothing; a press and a move start no drag, and
    // the release on it removes the block alone, selecting nothing.
    state().selectedNodeId.clear();
    const QPoint cross = onCross(targetId);
    const size_t blocks = state().nodes.size();
    QTest::mousePress(viewport(), Qt::LeftButton, {}, cross);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, onBody(targetId));
    settle();
    EXPECT_EQ(state().nodes.size(), blocks);
    EXPECT_TRUE(state().selectedNodeId.empty());
    const Node kept = *findNode(state(), targetId);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, cross);
    moveTo(cross + QPoint(30, 30));
    EXPECT_EQ(findNode(state(), targetId)->x, kept.x);
    moveTo(cross);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, cross);
    settle();
    EXPECT_EQ(findNode(state(), targetId), nullptr);
    EXPECT_EQ(card(targetId), nullptr);
    EXPECT_TRUE(state().selectedNodeId.empty());
    EXPECT_NE(findNode(state(), "q_edu"), nullptr);
}

TEST_F(CardParts, AScreenReaderFindsTheCardWhole) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&board());
    ASSERT_NE(list, nullptr);
    const auto& nodes = state().nodes;
    const size_t index = size_t(std::find_if(nodes.begin(), nodes.end(),
                                             [](const Node& n) { return n.id == "q_edu"; }) -
                                nodes.begin());
    moveTo(onCross("q_edu"));  // the pointer on a part changes nothing a reader is told
    QAccessibleInterface* item = list->child(int(index));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("PITANJE: Stepen obrazovanja"));
    EXPECT_EQ(item->childCount(), int(std::count_if(
                                      state().rules.begin(), state().rules.end(),
                                      [](const FlowRule& r) { return r.from == "q_edu"; })));
    // Its rectangle on screen is the card's, the handle and the "×" within it.
    const QRect onScreen = item->rect();
    const QPoint topLeft = viewport()->mapToGlobal(on("q_edu", {0, 0}));
    EXPECT_LE(std::abs(onScreen.left() - topLeft.x()), 1);
    EXPECT_LE(std::abs(onScreen.top() - topLeft.y()), 1);
    EXPECT_TRUE(onScreen.adjusted(-1, -1, 1, 1).contains(viewport()->mapToGlobal(onCross("q_edu"))));
}

}  // namespace
}  // namespace kvarelo::testing
