// The parts of a card that answer the pointer apart from the rest of it: the header's grip (its
// grab hand), the delete button "×" and the connector handle on the right edge. The card paints
// them and finds which one the pointer is on; here are their places, looks, pointers and tips.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <Qt>

class QPainter;

namespace kvarelo {

// A card's parts, the topmost last: the header (a press there drags the card), the body, the
// "×" (tooltip "Obriši blok") and the connector handle, of which the card shows the inner half.
enum class CardPart { None, Body, Header, Delete, Handle };

namespace board {

// The "×" at the right end of a header of this height, with a little room around the glyph so
// that it is easy to hit; in card pixels.
QRectF deleteRect(double headerHeight);
// Draws the "×", in the danger colour under the pointer.
void paintDelete(QPainter* p, const QRectF& rect, bool hovered);

// The handle's outline as the pointer finds it, the left half of its white ring around centre;
// it grows under the pointer.
QPainterPath handleShape(QPointF centre, bool hovered);
// Where the handle paints around centre, grown or not.
QRectF handleBounds(QPointF centre);
// Draws the handle's inner half: the faint halo, the white ring, the accent fill.
void paintHandle(QPainter* p, QPointF centre, bool hovered);

// The pointer's shape and the tooltip over each part.
Qt::CursorShape partCursor(CardPart part);
QString partToolTip(CardPart part);

}  // namespace board
}  // namespace kvarelo
