/*
 * Opens a block's screen in DESIGN, refusing before any state change, and works out board scroll
 * offsets.
 */
#include "model/design_navigation.h"

#include <algorithm>

#include "model/design_draft.h"
#include "model/queries.h"
#include "model/screen_design.h"

namespace kvarelo {
namespace {

constexpr double kMarginAroundBlock = 120;

}  // namespace

bool prepareDesignForNode(EditorState& s, EditorHooks& ui, const std::string& id) {
    const Node* block = findNode(s, id);
    if (!block) return false;
    if (isOfferedAnswer(*block)) {
        ui.showStatus("Ponuđeni odgovor nema zaseban ekran. Dizajnira se u okviru pitanja.");
        return false;
    }
    const std::string screenId = block->id;
    // Comes before the load, which drops the draft when the block has no saved design.
    ensureScreenDesign(s);
    s.selectedDesignNodeId = screenId;
    s.selectedNodeId = screenId;
    loadDesignDraft(s, screenId);
    return true;
}

BoardOffsets boardOffsetsForBlock(const Node& block, double zoom) {
    // At zoom 0.5, x 300 gives 90; x 100 gives -10, raised to 0.
    return {std::max(0.0, (block.x - kMarginAroundBlock) * zoom),
            std::max(0.0, (block.y - kMarginAroundBlock) * zoom)};
}

}  // namespace kvarelo
