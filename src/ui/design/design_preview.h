// The contents of the design preview's card: a question's or a conclusion's screen as the
// draft would draw it, or the empty state when there is no screen to design. Each builder gives
// a new widget that the design view puts into the card in place of the last one.
#pragma once

#include <QWidget>

#include "model/records.h"

namespace kvarelo {

// The screen image's greatest height in the preview.
inline constexpr int kPreviewImageMaxHeight = 230;

// Step line, image above, title, additional text, image below, the answer buttons (or a
// disabled answer field) and the note that BUILD decides the flow.
QWidget* questionPreview(const EditorState& s, const Node& question, const ScreenDesign& d);

// Step line, image above, additional text, the result box with the title, image below and the
// note on when the screen shows.
QWidget* conclusionPreview(const Node& conclusion, const ScreenDesign& d);

// Only the empty-state box "Dodaj pitanje ili zaključak u BUILD režimu.".
QWidget* emptyPreview();

}  // namespace kvarelo
