// Moving between the board and DESIGN: what opening a block's screen in DESIGN does to the state,
// and where the board scrolls when DESIGN goes back to a block.
#pragma once

#include <string>

#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

// Makes the block's screen the one open in DESIGN and the selected block, with a clean draft of
// its saved design (unsaved changes of the previous draft are dropped). Gives false, changing
// nothing, for an id that names no block, and for an offered answer, which is designed within its
// question's screen and gets a status message saying so.
bool prepareDesignForNode(EditorState& s, EditorHooks& ui, const std::string& id);

// The board's scroll offsets, in view pixels, that bring the board point 120 board pixels left of
// and above the block to the viewport's top-left corner; never below 0.
struct BoardOffsets {
    double left = 0;
    double top = 0;
};
BoardOffsets boardOffsetsForBlock(const Node& block, double zoom);

}  // namespace kvarelo
