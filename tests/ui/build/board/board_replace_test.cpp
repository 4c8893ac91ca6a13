// A large document replaced by another: the board takes the old cards and links away in one
// step, and what it shows afterwards is exactly the new document, kept blocks included; the
// link a connection drag draws still works.
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "model/board_cards.h"
#include "model/demo.h"
#include "model/question_chain.h"
#include "ui/build/board/board_fixture.h"

namespace kvarelo::testing {
namespace {

using BoardReplace = BoardTest;

TEST_F(BoardReplace, ShowsExactlyTheDocumentThatReplacedALargeOne) {
    const struct {
        const char* name;
        size_t keptBlocks;  // of the large document, moved and kept beside the example
    } cases[] = {{"the example alone", 0}, {"the example and blocks kept", 12}};
    for (const auto& c : cases) {
        auto [nodes, rules] = questionChain(2500, 60);
        show(nodes, rules);
        ASSERT_EQ(board->items().cardCount(), 2500u) << c.name;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(board.get());
        ASSERT_NE(list, nullptr);
        // Besides the cards the list holds the board's scroll bars.
        const int others = list->childCount() - 2500;

        loadDemo(state, hooks);
        std::vector<Node> kept(nodes.begin(), nodes.begin() + long(c.keptBlocks));
        for (Node& n : kept) n.y += 2000;
        state.nodes.insert(state.nodes.end(), kept.begin(), kept.end());
        redraw();

        EXPECT_EQ(board->items().cardCount(), state.nodes.size()) << c.name;
        EXPECT_EQ(board->items().linkCount(), state.rules.size()) << c.name;
        const CardTextSource texts(state);
        for (const Node& n : state.nodes) {
            const BoardCard* shown = card(n.id);
            ASSERT_NE(shown, nullptr) << c.name << " " << n.id;
            EXPECT_TRUE(shown->texts() == texts.textsOf(n)) << c.name << " " << n.id;
            EXPECT_EQ(shown->pos(), QPointF(n.x, n.y)) << c.name;
        }
        for (const FlowRule& r : state.rules) EXPECT_NE(link(r.id), nullptr) << c.name << r.id;
        EXPECT_EQ(card("q" + std::to_string(c.keptBlocks + 5)), nullptr) << c.name;
        EXPECT_EQ(link("r1"), nullptr) << c.name;
        // Nothing else is left on the scene: the cards and links in view and the link of a
        // connection drag.
        size_t onScene = 0;
        for (QGraphicsItem* item : board->scene()->items()) {
            if (item->parentItem()) continue;
            ++onScene;
            const auto* isCard = dynamic_cast<const BoardCard*>(item);
            const auto* isLink = dynamic_cast<const BoardLink*>(item);
            if (isCard) {
                EXPECT_EQ(card(isCard->nodeId()), isCard) << c.name;
            }
            if (isLink) {
                EXPECT_EQ(link(isLink->ruleId()), isLink) << c.name;
            }
        }
        EXPECT_EQ(onScene, board->items().shownCount() + 1) << c.name;
        EXPECT_GT(board->items().shownCount(), 0u) << c.name;
        EXPECT_EQ(board->items().tempLink().scene(), board->scene()) << c.name;

        EXPECT_EQ(list->childCount() - others, int(state.nodes.size())) << c.name;
        EXPECT_TRUE(list->child(0)
                        ->text(QAccessible::Name)
                        .contains(QString::fromStdString(state.nodes[0].text.substr(0, 8))))
            << c.name;
    }
}

TEST_F(BoardReplace, TheKeyboardCursorOutlivesTheCardsItStoodOn) {
    // The cursor's mark stands on a card of the large document, in view and out of it, when
    // the example replaces that document.
    for (const bool scrolledAway : {false, true}) {
        auto [nodes, rules] = questionChain(2500, 60);
        show(nodes, rules);
        board->setZoom(1, false);
        board->setFocus(Qt::TabFocusReason);
        QTest::keyClick(board.get(), Qt::Key_Home);
        QTest::keyClick(board.get(), Qt::Key_Right);
        settle();
        const std::string onCard = state.selectedNodeId;
        ASSERT_FALSE(onCard.empty());
        if (scrolledAway) {
            board->verticalScrollBar()->setValue(board->verticalScrollBar()->maximum());
            board->horizontalScrollBar()->setValue(board->horizontalScrollBar()->maximum());
            settle();
            ASSERT_EQ(card(onCard)->scene(), nullptr);
        }

        loadDemo(state, hooks);
        redraw();
        settle();
        ASSERT_EQ(card(onCard), nullptr) << scrolledAway;
        // The keys go on from the new document's first block.
        QTest::keyClick(board.get(), Qt::Key_Home);
        settle();
        EXPECT_EQ(state.selectedNodeId, state.nodes.front().id) << scrolledAway;
        QTest::keyClick(board.get(), Qt::Key_Right);
        settle();
        EXPECT_NE(state.selectedNodeId, state.nodes.front().id) << scrolledAway;
        EXPECT_NE(card(state.selectedNodeId)->scene(), nullptr) << scrolledAway;
    }
}

// A large document under other ids, as a read file would bring it.
void showChain(EditorState& state, BoardHooks& hooks, const std::string& prefix) {
    auto [nodes, rules] = questionChain(2500, 60);
    for (Node& n : nodes) n.id = prefix + n.id;
    for (FlowRule& r : rules) {
        r.id = prefix + r.id;
        r.from = prefix + r.from;
        r.to = prefix + r.to;
    }
    state.nodes = std::move(nodes);
    state.rules = std::move(rules);
    hooks.render();
}

TEST_F(BoardReplace, ReplacedDocumentsGoAwayOverLaterTurnsWhateverComesMeanwhile) {
    // Documents replaced one after another with no turn of the event loop between, then the
    // board scrolled and clicked while the old items are still being deleted; at last the
    // board itself goes while some are left (the sanitizers' build watches for what is deleted
    // twice or never).
    for (const bool closedEarly : {false, true}) {
        for (const char* prefix : {"a", "b", "c"}) showChain(state, hooks, prefix);
        loadDemo(state, hooks);
        hooks.render();
        EXPECT_TRUE(board->items().purging()) << closedEarly;
        EXPECT_EQ(board->items().cardCount(), state.nodes.size()) << closedEarly;
        // The links follow on the next turn.
        settle();
        EXPECT_EQ(board->items().linkCount(), state.rules.size()) << closedEarly;
        if (closedEarly) {
            board->verticalScrollBar()->setValue(100);
            settle();
            board.reset();
            break;
        }
        board->setZoom(1, false);
        board->horizontalScrollBar()->setValue(0);
        board->verticalScrollBar()->setValue(0);
        const Node& first = state.nodes.front();
        click(at(first.x + 100, first.y + 60));
        EXPECT_EQ(state.selectedNodeId, first.id);
        for (int turn = 0; turn < 10000 && board->items().purging(); ++turn) settle();
        EXPECT_FALSE(board->items().purging());
        EXPECT_EQ(board->items().cardCount(), state.nodes.size());
    }
}

TEST_F(BoardReplace, AConnectionDragWorksAfterALargeDocumentWasReplaced) {
    auto [nodes, rules] = questionChain(2500, 60);
    show(nodes, rules);
    show({makeQuestion("q", "k", 100, 100), makeConclusion("c", 500, 100)});
    board->setZoom(1, false);
    settle();

    press(board->mapFromScene(card("q")->mapToScene(card("q")->handleCentre() - QPointF(4, 0))));
    moveTo(at(560, 150));
    EXPECT_TRUE(board->items().tempLink().isVisible());
    release(at(560, 150));
    settle();
    ASSERT_EQ(state.rules.size(), 1u);
    EXPECT_EQ(state.rules[0].from, "q");
    EXPECT_EQ(state.rules[0].to, "c");
}

TEST_F(BoardReplace, TheScreenShowsOnlyTheNewDocumentWhereTheOldCardsWere) {
    // At the same zoom and place, so that nothing but the replacement repaints the viewport.
    auto [nodes, rules] = questionChain(2500, 60);
    show(nodes, rules);
    // The help line lies over the viewport on screen, not in its own painting.
    board->helpLine()->hide();
    board->setZoom(1, false);
    board->horizontalScrollBar()->setValue(0);
    board->verticalScrollBar()->setValue(0);
    settle();
    show({makeQuestion("q", "k", 100, 100), makeConclusion("c", 500, 100)});
    settle();
    const QRect area(viewport()->mapTo(board.get(), QPoint(0, 0)), viewport()->size());
    const QImage onScreen =
        board->screen()
            ->grabWindow(board->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage painted(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    viewport()->render(&painted);
    EXPECT_TRUE(onScreen == painted);
}

}  // namespace
}  // namespace kvarelo::testing
