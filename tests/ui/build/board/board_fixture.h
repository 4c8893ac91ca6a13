// A board on its own, shown offscreen, whose redraw hooks draw it as the window would: the cards
// at once and the links on the next frame. Also the pointer, as real mouse events on the
// board's viewport, aimed at board points.
#pragma once

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <memory>

#include "model/editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_interaction.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_link.h"
#include "ui/build/board/board_view.h"
#include "ui/looks/shell.h"

namespace kvarelo::testing {

class BoardHooks : public FakeHooks {
public:
    void render() override {
        FakeHooks::render();
        board->renderNodes();
        board->scheduleRenderEdges();
    }
    void renderNodes() override {
        FakeHooks::renderNodes();
        board->renderNodes();
    }
    void renderEdges() override {
        FakeHooks::renderEdges();
        board->renderEdges();
    }
    void renderSelection() override {
        FakeHooks::renderSelection();
        board->renderSelection();
    }
    void fitAll() override {
        FakeHooks::fitAll();
        board->fitAll();
    }
    BoardView* board = nullptr;
};

class NoShell : public Shell {
public:
    void setMode(Mode) override {}
    void setRulesTab(RulesTab) override {}
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        board = std::make_unique<BoardView>(state, hooks, shell);
        hooks.board = board.get();
        // Scroll bars always shown, so that the viewport's size does not change with the zoom.
        board->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        board->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setViewportSize(900, 700);
        board->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(board.get()));
    }
    void TearDown() override { board.reset(); }

    void setViewportSize(int width, int height) {
        const int bar = board->verticalScrollBar()->sizeHint().width();
        const int barHeight = board->horizontalScrollBar()->sizeHint().height();
        board->resize(width + bar, height + barHeight);
        QApplication::processEvents();
    }

    // The document as given, drawn the way the window's redraw draws it.
    void show(std::vector<Node> nodes, std::vector<FlowRule> rules = {}) {
        state.nodes = std::move(nodes);
        state.rules = std::move(rules);
        redraw();
    }
    void redraw() {
        hooks.render();
        settle();
        hooks.reset();
    }
    static void settle() { QTest::qWait(0); }

    BoardCard* card(const std::string& id) const { return board->items().card(id); }
    BoardLink* link(const std::string& id) const { return board->items().link(id); }
    Node& node(const std::string& id) { return *findNode(state, id); }

    // Where a board point lies in the viewport.
    QPoint at(double x, double y) const { return board->mapFromScene(QPointF(x, y)); }
    QWidget* viewport() const { return board->viewport(); }
    void press(QPoint p) { QTest::mousePress(viewport(), Qt::LeftButton, {}, p); }
    void moveTo(QPoint p) { QTest::mouseMove(viewport(), p); }
    void release(QPoint p) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, p); }
    void click(QPoint p) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, p); }
    void doubleClick(QPoint p) {
        click(p);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, p);
        release(p);
    }

    EditorState state;
    BoardHooks hooks;
    NoShell shell;
    std::unique_ptr<BoardView> board;
};

}  // namespace kvarelo::testing
