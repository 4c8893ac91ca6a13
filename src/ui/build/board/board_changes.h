// A count of the changes to what the board's items paint, or to where and in what order they
// lie. Every kind of item on the board counts its own changes; a picture of the board made at
// one count shows the board for as long as the count stays.
#pragma once

#include <QGraphicsItem>

namespace kvarelo::board {

quint64 changeCount();
void countChange();
// Counts what an item hears of itself that moves it, shows or hides it, takes it onto or off
// the board, restacks it or gives it another parent.
void countChange(QGraphicsItem::GraphicsItemChange change);

}  // namespace kvarelo::board
