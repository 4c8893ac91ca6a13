#pragma once

#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

// The built-in example as a parsed file: a fresh value on every call.
Json demoDocument();

// Replaces the document with the built-in example, selects its first question, redraws, fits
// the board to the blocks and shows the example's counts.
void loadDemo(EditorState& s, EditorHooks& ui);

}  // namespace kvarelo
