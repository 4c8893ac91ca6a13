// Hooks that ask for nothing: the benchmarks measure an operation, not the redraws it requests.
#pragma once

#include <string>

#include "model/design_draft.h"
#include "model/editor_hooks.h"

namespace kvarelo::bench {

class NullHooks : public EditorHooks, public DesignHooks {
public:
    void render() override {}
    void renderNodes() override {}
    void renderAfterTextEdit() override {}
    void renderEdges() override {}
    void showStatus(const std::string&) override {}
    void fitAll() override {}
    void scrollBoardSmoothlyTo(double, double) override {}
    void renderDesign() override {}
    void renderDesignPreview() override {}
    void renderDesignSaveState(const std::string&) override {}
};

}  // namespace kvarelo::bench
