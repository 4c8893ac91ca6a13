// Entering DESIGN for a block and going back from it to the block on the board.
//
// Any view that holds the state, the window's hooks and the shell can call these, e.g. the
// board on a double-click on a card:  openDesignForNode(state_, ui_, shell_, nodeId);
#pragma once

#include <string>

#include "model/design_draft.h"
#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

class Shell;

// Opens DESIGN on the block's screen with a clean draft of its saved design (unsaved changes of
// the previous draft are dropped without a question). An offered answer has no screen of its
// own: a status message says so and nothing else happens. An unknown id does nothing. Entering
// DESIGN draws the design view; `view`, when given, is then drawn once more, so that anything the
// mode switch left to later is in place too.
void openDesignForNode(EditorState& s, EditorHooks& ui, Shell& shell, const std::string& id,
                       DesignHooks* view = nullptr);

// Back to BUILD with the block selected, everything redrawn, and, once the board is laid out,
// the board scrolled smoothly so that the block shows near its top-left corner. The draft and the
// screen open in DESIGN stay as they are. An unknown id does nothing.
void focusNodeOnBuild(EditorState& s, EditorHooks& ui, Shell& shell, const std::string& id);

}  // namespace kvarelo
