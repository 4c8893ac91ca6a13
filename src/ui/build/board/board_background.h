// The dotted background of the board view: a 1 px dot every 22 px across and down, fixed to the
// view, so that it neither scrolls nor scales with the board.
#pragma once

#include <QBrush>

namespace kvarelo::board {

// A brush that tiles the dots from the view's top-left corner, for this device pixel ratio.
QBrush dotBrush(qreal devicePixelRatio);

}  // namespace kvarelo::board
