// What the board keeps as a picture while it moves: drawn once into an image in screen pixels at
// the painter's scale, then laid down on each frame with its origin on a whole pixel.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <functional>

class QPainter;

namespace kvarelo::board {

struct Picture {
    QImage image;
    // The pixel of the image where the origin of what it shows lies.
    QPoint origin;
};

// The scale from the painter's units to device pixels, when its transform is a scale alike
// across and down and a move; 0 otherwise (a picture cannot stand in then).
double pictureScale(const QPainter& p);
// A picture of what lies within `box` (in the painter's units, around its origin) at this scale,
// drawn by paint, with the origin on a whole pixel of the image.
Picture pictureOf(const QRectF& box, double scale, const std::function<void(QPainter*)>& paint);
// The bytes such a picture takes.
qint64 pictureBytes(const QRectF& box, double scale);
// Lays a picture made at `madeAt` down with its origin at `origin` (in the painter's units),
// moved to the nearest whole pixel; made at another scale than the painter's, it is stretched
// to the nearest pixel.
void layPicture(QPainter* p, QPointF origin, const Picture& picture, double madeAt);

}  // namespace kvarelo::board
