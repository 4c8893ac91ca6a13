// Screen levels: each screen's depth, counted in screens from the start questions, and the two
// saves that carry the open screen's look to other screens (its level, or the whole tree).
//
// Levels are computed afresh whenever they are asked for and exist in DESIGN only.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <cstdint>
#include <vector>

#include "model/design_draft.h"
#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

using ScreenLevels = std::unordered_map<std::string, int>;

// The screens that can follow a question in a consultation: the targets of the manual links
// leaving its offered answers (answers in node-list order, links in list order), then of those
// leaving the question itself; each once, in order of first finding. Automatic links and links
// to offered answers add nothing; a conclusion, or an id naming no question, has none.
std::vector<std::string> screenSuccessorIds(const EditorState& s, const std::string& id);

// The level of every screen: the fewest steps from a start question (every screen is a start
// when there is no question); a conclusion named by a conclusion rule comes one level after the
// deepest question the rule tests, never earlier than it was already; a screen still without a
// level gets one of its own after all others.
ScreenLevels calculateScreenLevels(const EditorState& s);

// The level of the screen open in DESIGN, or none.
std::optional<int> currentDesignLevel(const EditorState& s);

// A fingerprint of everything the levels depend on: the blocks' ids, kinds and questions, the
// links' ends and kinds, and the conclusion rules' questions and conclusions. Texts, positions and
// designs leave it as it was, so that a level worked out once can be shown again while it holds.
uint64_t screenLevelsFingerprint(const EditorState& s);

// "Sačuvaj dizajn za ekrane ovog nivoa": the whole draft for the open screen, its look for every
// other screen of its level.
void copyCurrentDesignToAll(EditorState& s, EditorHooks& ui, DesignHooks& view);

// "Sačuvaj dizajn za celo stablo odlučivanja": the whole draft for the open screen, its look for
// every other screen.
void saveDesignForWholeTree(EditorState& s, EditorHooks& ui, DesignHooks& view);

}  // namespace kvarelo
