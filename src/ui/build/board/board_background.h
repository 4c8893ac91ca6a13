// The dotted background of the board view: a 1 px dot every 22 px across and down, fixed to the
// view, so that it neither scrolls nor scales with the board.
#pragma once

#include <QBrush>

class QPainter;
class QRect;

namespace kvarelo::board {

// A brush that tiles the dots from the view's top-left corner, for this device pixel ratio.
QBrush dotBrush(qreal devicePixelRatio);

// Fills the area (in the painter's coordinates) with the dots, in bands of rows that the painter
// keeps on the window's thread (ui/looks/painter_rows.h). The pixels are those of one fill.
void fillGround(QPainter& p, const QRect& area, const QBrush& dots);

}  // namespace kvarelo::board
