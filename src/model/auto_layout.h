// "Automatski rasporedi": every block moves into a column, so that each block stands to the right
// of the blocks that lead to it. Flow links and conclusion rules give the order.
#pragma once

#include "model/records.h"

namespace kvarelo {

// Where the columns and rows of the arrangement lie, in board pixels.
inline constexpr double kLayoutXStart = 90;
inline constexpr double kLayoutXGap = 335;
inline constexpr double kLayoutYStart = 70;
inline constexpr double kLayoutYGap = 135;

// Gives every block a new `x` and `y` and changes nothing else. Returns false, changing nothing,
// when the document has no blocks. Draws nothing: the board redraws and fits afterwards.
bool autoArrangeBlocks(EditorState& s);

}  // namespace kvarelo
