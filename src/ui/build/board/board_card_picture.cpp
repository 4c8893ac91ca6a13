#include "ui/build/board/board_card_picture.h"

#include <QPainter>
#include <QTransform>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace kvarelo::board {
namespace {

// At 100 % a card's picture takes some 130 KB; the budget holds every card a view can show at
// once, and some more from just before.
constexpr qint64 kBudget = qint64(96) << 20;
// How far a zoom may take a picture from its own scale before it is left for later: stretched to
// the nearest pixel, a picture shrunk to half still reads, one enlarged beyond a quarter looks
// coarse.
constexpr double kShrinkLimit = 0.5;
constexpr double kStretchLimit = 1.25;

qint64 heldTotal = 0;
// The pictures held, so that a gesture's end looks at these cards alone, not at every card.
std::unordered_set<CardPicture*>& heldPictures() {
    static std::unordered_set<CardPicture*> held;
    return held;
}
// Raised to have every picture made anew.
quint64 generation = 0;

}  // namespace

qint64 CardPicture::heldBytes() { return heldTotal; }

void CardPicture::forgetAll() { ++generation; }

void CardPicture::dropWhere(const std::function<bool(const QGraphicsItem& card)>& pick) {
    std::vector<CardPicture*> picked;
    for (CardPicture* picture : heldPictures())
        if (pick(picture->card_)) picked.push_back(picture);
    for (CardPicture* picture : picked) picture->drop();
}

void CardPicture::drop() {
    if (!image_.isNull()) heldPictures().erase(this);
    heldTotal -= image_.sizeInBytes();
    image_ = QImage();
    scale_ = 0;
}

bool CardPicture::draw(QPainter* p, QSizeF size, bool stretch,
                       const std::function<void(QPainter*)>& paint) {
    const QTransform device = p->deviceTransform();
    const double scale = device.m11();
    if (device.type() > QTransform::TxScale || scale <= 0 || device.m22() != scale) return false;
    const bool current = held() && generation_ == generation;
    if (current && scale != scale_ && stretch) {
        // A zoom under way: a picture too far from the zoom is kept for the steps that come
        // back near it, rather than made anew at every step; the card is drawn as it is.
        const double ratio = scale / scale_;
        if (ratio > kStretchLimit || ratio < kShrinkLimit) return false;
    } else if (!current || scale != scale_) {
        drop();
        const QSize pixels(int(std::ceil(size.width() * scale)) + 1,
                           int(std::ceil(size.height() * scale)) + 1);
        if (heldTotal + qint64(pixels.width()) * pixels.height() * 4 > kBudget) return false;
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter q(&image);
            q.scale(scale, scale);
            paint(&q);
        }
        image_ = std::move(image);
        heldTotal += image_.sizeInBytes();
        heldPictures().insert(this);
        scale_ = scale;
        generation_ = generation;
    }
    // Copied in device pixels, its corner on a whole pixel: the card may stand up to half a
    // pixel off while it moves. Halves go the same way wherever on the device the frame is
    // painted (a part of it painted again lies elsewhere on its device).
    const QPointF corner = device.map(QPointF(0, 0));
    const QPointF at(std::floor(corner.x() + 0.5), std::floor(corner.y() + 0.5));
    const QTransform world = p->worldTransform();
    p->setWorldTransform(device.inverted() * world);
    if (scale == scale_) {
        p->drawImage(at, image_);
    } else {
        // Stretched to the nearest pixel: a smooth stretch costs several times as much.
        const bool smooth = p->testRenderHint(QPainter::SmoothPixmapTransform);
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        const double k = scale / scale_;
        p->drawImage(QRectF(at, QSizeF(image_.width() * k, image_.height() * k)), image_);
        p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    p->setWorldTransform(world);
    return true;
}

}  // namespace kvarelo::board
