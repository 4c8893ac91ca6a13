#include "ui/build/board/board_rest_layer.h"

#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace kvarelo::board {

void RestLayer::start(const Key& key, QImage::Format format, QPainter::RenderHints hints,
                      const std::function<void(QPainter&)>& ground) {
    key_ = key;
    hints_ = hints;
    next_ = 0;
    done_ = false;
    started_ = true;
    // The memory is kept from picture to picture: asking for a few megabytes anew costs more
    // than painting the ground.
    const QSize pixels(int(std::ceil(key.size.width() * key.ratio)),
                       int(std::ceil(key.size.height() * key.ratio)));
    if (image_.size() != pixels || image_.format() != format) image_ = QImage(pixels, format);
    image_.setDevicePixelRatio(key.ratio);
    QPainter p(&image_);
    p.setRenderHints(hints_);
    ground(p);
}

bool RestLayer::paintSome(const std::vector<QGraphicsItem*>& items, const QRectF& area,
                          qint64 budgetNanos) {
    if (done_ || !started_) return done_;
    QElapsedTimer clock;
    clock.start();
    QPainter p(&image_);
    p.setRenderHints(hints_);
    QStyleOptionGraphicsItem option;
    // Each item from the same painter state, through its own transform to the viewport, told
    // what part of it is painted; no widget, so that it paints exactly, as at rest.
    while (next_ < items.size()) {
        QGraphicsItem* item = items[next_++];
        option.rect = item->boundingRect().toRect();
        option.exposedRect = item->mapRectFromScene(area) & item->boundingRect();
        p.save();
        p.setWorldTransform(item->deviceTransform(key_.transform));
        item->paint(&p, &option, nullptr);
        p.restore();
        if (clock.nsecsElapsed() >= budgetNanos) break;
    }
    done_ = next_ >= items.size();
    return done_;
}

void RestLayer::layDown(QPainter& p) const {
    if (!done_) return;
    p.save();
    p.resetTransform();
    p.setOpacity(1);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPointF(0, 0), image_);
    p.restore();
}

void RestLayer::drop() {
    started_ = false;
    next_ = 0;
    done_ = false;
}

}  // namespace kvarelo::board
