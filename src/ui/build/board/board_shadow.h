// The soft shadow under every card (0 8 px 24 px), blurred once into a picture and stretched to
// each card's height, so that painting it costs three picture copies.
#pragma once

#include <QRectF>

class QPainter;

namespace kvarelo::board {

// Begins making the shadow's picture on a thread of its own, for the first card painted to take
// when it comes; without it, the first card makes it then. Called from the GUI thread.
void makeShadowAhead();
// Where the shadow of a card of this height paints, in the card's coordinates.
QRectF shadowBounds(double cardHeight);
void paintShadow(QPainter* p, double cardHeight);

}  // namespace kvarelo::board
