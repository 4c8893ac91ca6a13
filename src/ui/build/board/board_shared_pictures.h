// Pictures that many things on a moving board share. Drawn small, cards show their shapes alone,
// so every card of one kind and height, with the same part under the pointer, is one picture;
// most links' labels are a few words ("Da", "Ne", "Nastavi") in one of a few colours. One
// picture of each look is made at the scale of the frame and laid down wherever that look
// stands, instead of every card or label being pictured or drawn on its own.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace kvarelo::board {

// What tells one look from another: a text (a label's), a number for the rest of its look
// (kind, colour, weight, the part under the pointer), and where it reaches around its origin.
struct SharedLook {
    QString text;
    quint64 look = 0;
    QRectF box;
    friend bool operator==(const SharedLook&, const SharedLook&) = default;
};
size_t qHash(const SharedLook& look, size_t seed = 0);

// Draws a thing of this look, its origin at `origin` (in the painter's units), from the picture
// of the look at the painter's scale, made first with paint (drawing the thing around the
// painter's origin) where there is none. With stretch (a zoom under way) the look's newest
// picture is stretched instead while the zoom stays within a quarter of its scale. False when the
// painter's transform is more than a scale and a move, or nothing is shared: the thing is drawn its
// own way then.
bool drawShared(QPainter* p, QPointF origin, const SharedLook& look, bool stretch,
                const std::function<void(QPainter*)>& paint);
// Forgets every shared picture (for tests: the next frame makes them anew).
void forgetShared();
// For tests and benchmarks: with false, nothing is shared and each thing is drawn its own way.
void setSharing(bool share);

}  // namespace kvarelo::board
