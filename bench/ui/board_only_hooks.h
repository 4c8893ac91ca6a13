// Hooks for the board's benchmarks: redraws draw the board; everything else is left out.
#pragma once

#include <string>

#include "model/editor_hooks.h"
#include "ui/build/board/board_view.h"
#include "ui/looks/shell.h"

namespace kvarelo {

class BoardOnlyHooks : public EditorHooks {
public:
    void render() override {
        board->renderNodes();
        board->renderEdges();
    }
    void renderNodes() override { board->renderNodes(); }
    void renderAfterTextEdit() override { render(); }
    void renderEdges() override { board->renderEdges(); }
    void showStatus(const std::string&) override {}
    void fitAll() override { board->fitAll(); }
    void scrollBoardSmoothlyTo(double, double) override {}
    BoardView* board = nullptr;
};

class NoShell : public Shell {
public:
    void setMode(Mode) override {}
    void setRulesTab(RulesTab) override {}
};

}  // namespace kvarelo
