#pragma once

#include "model/editor_hooks.h"
#include <string_view>

#include "model/records.h"

namespace kvarelo {

// The built-in example as the JSON text of a file.
std::string_view demoDocumentText();

// Replaces the document with the built-in example, selects its first question, redraws, fits
// the board to the blocks and shows the example's counts.
void loadDemo(EditorState& s, EditorHooks& ui);

}  // namespace kvarelo
