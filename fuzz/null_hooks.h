// Hooks that draw nothing, for the fuzz targets.
#pragma once

#include "inference/run_view.h"
#include "model/editor_hooks.h"

namespace kvarelo::fuzz {

class NullHooks : public EditorHooks {
public:
    void render() override {}
    void renderNodes() override {}
    void renderAfterTextEdit() override {}
    void renderEdges() override {}
    void showStatus(const std::string& text) override { lastStatus = text; }
    void fitAll() override {}
    void scrollBoardSmoothlyTo(double, double) override {}
    std::string lastStatus;
};

// A consultation screen that draws nothing but checks what it is handed.
class NullRunView : public RunView {
public:
    std::string startId;
    std::string chosenStartQuestionId() override { return startId; }
    void applyScreenDesign(const Node&) override {}
    void renderRunQuestion(const Node&) override {}
    void renderRunConclusion(const Node&, const DecisionRule*) override {}
    void renderRunDeadEnd(const Node&, const Node&) override {}
    void renderRunMessage(const std::string&, const std::string&) override {}
    void renderRunStartMessage() override {}
};

}  // namespace kvarelo::fuzz
