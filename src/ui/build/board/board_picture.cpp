#include "ui/build/board/board_picture.h"

#include <malloc.h>

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "ui/looks/painter_rows.h"

namespace kvarelo::board {
namespace {

// The picture's rectangle in device pixels, the origin at (0, 0).
QRect pixelsOf(const QRectF& box, double scale) {
    const QPoint topLeft(int(std::floor(box.left() * scale)), int(std::floor(box.top() * scale)));
    const QPoint beyond(int(std::ceil(box.right() * scale)) + 1,
                        int(std::ceil(box.bottom() * scale)) + 1);
    return QRect(topLeft, beyond - QPoint(1, 1));
}

// Pictures are made and dropped by the hundred while the board moves, a few hundred kilobytes
// each. Left to itself the allocator maps each anew from the system and hands it back when it
// goes, and every picture then first pays for fresh pages. Kept in the heap, and some tens of
// megabytes of it kept when freed, the next pictures reuse what the last ones left.
void keepPictureMemoryAtHand() {
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 16 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
}

}  // namespace

double pictureScale(const QPainter& p) {
    const QTransform device = p.deviceTransform();
    const double scale = device.m11();
    if (device.type() > QTransform::TxScale || scale <= 0 || device.m22() != scale) return 0;
    return scale;
}

qint64 pictureBytes(const QRectF& box, double scale) {
    const QRect pixels = pixelsOf(box, scale);
    return qint64(pixels.width()) * pixels.height() * 4;
}

Picture pictureOf(const QRectF& box, double scale, const std::function<void(QPainter*)>& paint) {
    keepPictureMemoryAtHand();
    const QRect pixels = pixelsOf(box, scale);
    Picture picture{QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied), -pixels.topLeft()};
    picture.image.fill(Qt::transparent);
    QPainter q(&picture.image);
    q.translate(picture.origin);
    q.scale(scale, scale);
    paint(&q);
    return picture;
}

void layPicture(QPainter* p, QPointF origin, const Picture& picture, double madeAt) {
    // Copied in device pixels, its origin on a whole pixel: what it shows may stand up to half a
    // pixel off while the board moves. Halves go the same way wherever on the device the frame
    // is painted (a part of it painted again lies elsewhere on its device).
    const QTransform device = p->deviceTransform();
    const QPointF exact = device.map(origin);
    const QPointF at(std::floor(exact.x() + 0.5), std::floor(exact.y() + 0.5));
    const QTransform world = p->worldTransform();
    p->setWorldTransform(device.inverted() * world);
    const double scale = device.m11();
    if (scale == madeAt) {
        // In bands of rows, each copied as the whole would be.
        const QImage& image = picture.image;
        const QPointF topLeft = at - picture.origin;
        for (int top = 0; top < image.height(); top += looks::kRowsOnPaintingThread)
            p->drawImage(topLeft + QPointF(0, top), image,
                         QRect(0, top, image.width(),
                               std::min(looks::kRowsOnPaintingThread, image.height() - top)));
    } else {
        // Stretched to the nearest pixel: a smooth stretch costs several times as much.
        const bool smooth = p->testRenderHint(QPainter::SmoothPixmapTransform);
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        const double k = scale / madeAt;
        p->drawImage(QRectF(at - QPointF(picture.origin) * k,
                            QSizeF(picture.image.width() * k, picture.image.height() * k)),
                     picture.image);
        p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    p->setWorldTransform(world);
}

}  // namespace kvarelo::board
