#pragma once

#include "model/records.h"

namespace kvarelo {

// A new design holding every default.
ScreenDesign defaultScreenDesign();

// Brings the saved designs in line with the blocks: every screen gets a complete design, entries
// of other ids go, and the screen open in DESIGN moves to the first start question (else the
// first screen, else none) when it names no screen, taking the unsaved draft with it.
void ensureScreenDesign(EditorState& s);

}  // namespace kvarelo
