#include "ui/build/board/board_card_picture.h"

#include <QElapsedTimer>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "ui/build/board/board_picture.h"
#include "ui/build/board/board_shared_pictures.h"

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
// The ladder of scales pictures are made at while a zoom goes on, a rung a quarter above the
// one below.
constexpr double kRung = 1.25;

double rungAtOrAbove(double scale) {
    return std::pow(kRung, std::ceil(std::log(scale) / std::log(kRung) - 1e-9));
}

// The time a frame spends making pictures, beyond its first picture: a dozen cards at 100 %, more
// of them smaller. A picture's cost is more its shapes and texts than its pixels: at 64 % a card
// takes two thirds of what it takes at 100 %, in less than half the pixels.
constexpr qint64 kFrameAllowanceNanos = 1'500'000;
qint64 frameAllowance = kFrameAllowanceNanos;
bool madeThisFrame = false;
qint64 spentThisFrame = 0;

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

qint64 CardPicture::budgetBytes() { return kBudget; }

void CardPicture::forgetAll() {
    ++generation;
    forgetShared();
}

void CardPicture::newFrame() {
    madeThisFrame = false;
    spentThisFrame = 0;
}

void CardPicture::setFrameAllowance(qint64 nanos) {
    frameAllowance = nanos < 0 ? kFrameAllowanceNanos : nanos;
}

void CardPicture::dropWhere(const std::function<bool(const QGraphicsItem& card)>& pick) {
    std::vector<CardPicture*> picked;
    for (CardPicture* picture : heldPictures())
        if (pick(picture->card_)) picked.push_back(picture);
    for (CardPicture* picture : picked) picture->drop();
}

void CardPicture::drop() {
    if (held()) heldPictures().erase(this);
    heldTotal -= picture_.image.sizeInBytes();
    picture_ = Picture();
    scale_ = 0;
}

bool CardPicture::make(double scale, QSizeF size, const std::function<void(QPainter*)>& paint) {
    drop();
    const QRectF box(QPointF(0, 0), size);
    if (heldTotal + pictureBytes(box, scale) > kBudget) return false;
    picture_ = pictureOf(box, scale, paint);
    heldTotal += picture_.image.sizeInBytes();
    heldPictures().insert(this);
    scale_ = scale;
    generation_ = generation;
    return true;
}

bool CardPicture::prepare(double scale, QSizeF size, const std::function<void(QPainter*)>& paint) {
    if (held() && generation_ == generation && scale_ == scale) return true;
    return make(scale, size, paint);
}

CardPicture::Drawn CardPicture::draw(QPainter* p, QSizeF size, bool stretch,
                                     const std::function<void(QPainter*)>& paint) {
    const double scale = pictureScale(*p);
    if (scale == 0) return Drawn::No;
    const bool current = held() && generation_ == generation;
    double makeAt = scale;
    if (stretch) {
        // A zoom under way stretches the picture while it stays near its scale. Beyond, it is
        // made on a rung of a ladder of scales, at or above the zoom's: the glyphs of a few
        // scales stay at hand, and the steps that follow shrink the picture rather than make
        // it anew.
        const double ratio = current ? scale / scale_ : 0;
        makeAt = ratio >= kShrinkLimit && ratio <= kStretchLimit ? scale_ : rungAtOrAbove(scale);
    }
    if (!current || makeAt != scale_) {
        if (madeThisFrame && spentThisFrame >= frameAllowance) {
            if (!current) return Drawn::Later;
        } else {
            QElapsedTimer clock;
            clock.start();
            madeThisFrame = true;
            const bool made = make(makeAt, size, paint);
            spentThisFrame += clock.nsecsElapsed();
            if (!made) return Drawn::No;
        }
    }
    layPicture(p, QPointF(0, 0), picture_, scale_);
    return Drawn::Yes;
}

}  // namespace kvarelo::board
