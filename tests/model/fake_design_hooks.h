// A stand-in for the design view that records what the draft operations ask of it.
#pragma once

#include <string>
#include <vector>

#include "model/design_draft.h"

namespace kvarelo::testing {

class FakeDesignHooks : public DesignHooks {
public:
    explicit FakeDesignHooks(const EditorState& s) : state_(s) {}

    void renderDesign() override { calls.push_back("renderDesign"); }
    void renderDesignPreview() override { calls.push_back("renderDesignPreview"); }
    // Reads the flag from the state at the moment of the call, as the real box does.
    void renderDesignSaveState(const std::string& savedMessage) override {
        calls.push_back("saveState:" + savedMessage);
        box = designSaveState(state_.designDirty, savedMessage);
    }

    std::vector<std::string> calls;
    DesignSaveState box = designSaveState(false);

private:
    const EditorState& state_;
};

}  // namespace kvarelo::testing
