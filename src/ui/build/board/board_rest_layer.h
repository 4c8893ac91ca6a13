// The board as it looks at rest, its ground and every item in view painted exactly as the view
// paints them, kept as a picture in the viewport's own pixels. The picture is made a slice at a
// time between events, and then laid down whole at each frame until anything on the board or
// the view changes. On a board with many cards and long links in view (the painter strokes each
// curve whole, in view or not), painting the frame at once would hold the window for a long
// moment after every gesture.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <functional>
#include <vector>

class QGraphicsItem;

namespace kvarelo::board {

class RestLayer {
public:
    // What a picture shows: the board at this count of its changes, through this transform from
    // the board to the viewport, in a viewport of this size and this many device pixels to a
    // pixel.
    struct Key {
        QTransform transform;
        QSize size;
        qreal ratio = 0;
        quint64 changes = 0;
        bool operator==(const Key&) const = default;
    };

    // Starts a new picture in this pixel format, the painter given these hints, its ground
    // painted by `ground` in the viewport's pixels; no item in it yet.
    void start(const Key& key, QImage::Format format, QPainter::RenderHints hints,
               const std::function<void(QPainter&)>& ground);
    // Paints the next of `items`, bottom first, as the view paints them over this part of the
    // board, until `budgetNanos` have passed (one item at least); true once every item is in.
    // The same list at every call for one picture, and every item in it still there: the
    // board's count of changes tells.
    bool paintSome(const std::vector<QGraphicsItem*>& items, const QRectF& area,
                   qint64 budgetNanos);
    // Lays the finished picture down over the painter's device, pixel for pixel from the
    // viewport's top-left corner (the painter's transform is set aside), within its clip.
    void layDown(QPainter& p) const;
    // Forgets the picture; its memory is kept for the next.
    void drop();

    bool started() const { return started_; }
    bool done() const { return done_; }
    const Key& key() const { return key_; }
    // Whether the finished picture shows what the board shows through this key.
    bool readyFor(const Key& key) const { return done_ && key == key_; }

private:
    QImage image_;
    Key key_;
    QPainter::RenderHints hints_;
    size_t next_ = 0;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace kvarelo::board
