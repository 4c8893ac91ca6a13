// Copying a question with everything that follows from it.
#pragma once

#include <string>
#include <unordered_set>

#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

// The start block, every block a flow link leads to from the branch, and every offered answer
// of a question in the branch.
std::unordered_set<std::string> collectBranchNodeIds(const EditorState& s,
                                                     const std::string& startId);

enum class BranchDirection { Down };

// "⧉ Kopiraj celu granu ↓": copies the branch below itself, selects the copy of the start block
// and scrolls the board to it.
void duplicateBranch(EditorState& s, EditorHooks& ui, const std::string& startId,
                     BranchDirection direction = BranchDirection::Down);

}  // namespace kvarelo
