// A card as it is drawn while the board moves, kept as a picture in screen pixels: a scroll or a
// drag copies it where the card now stands instead of filling its shapes and shaping its texts
// again, and a zoom stretches it until the zoom has gone too far from the picture's scale.
// Pictures of all cards together stay within a memory budget; beyond it cards are drawn as they
// are.
#pragma once

#include <QSizeF>
#include <functional>

#include "ui/build/board/board_picture.h"

class QGraphicsItem;
class QPainter;

namespace kvarelo::board {

class CardPicture {
public:
    explicit CardPicture(const QGraphicsItem& card) : card_(card) {}
    CardPicture(const CardPicture&) = delete;
    CardPicture& operator=(const CardPicture&) = delete;
    ~CardPicture() { drop(); }

    // Draws the card of this size (in card pixels) from the picture, made first with paint when
    // there is none of the painter's scale. With stretch (a zoom under way) a picture of another
    // scale is stretched while the zoom stays between half of it and a quarter more, and made
    // anew beyond.
    // A frame spends some time only making pictures, so that it is not held up by them: beyond,
    // a picture there is stretched whatever its scale, and a card without one is left to be
    // drawn some other way (Later) until a later frame makes it.
    // No when the card must be drawn as it is: the painter's transform is more than a scale and
    // a move, or the memory budget is spent.
    enum class Drawn { Yes, Later, No };
    Drawn draw(QPainter* p, QSizeF size, bool stretch, const std::function<void(QPainter*)>& paint);
    // Makes the picture of this scale (device pixels to a card pixel) now, unless it is there,
    // so that the board's next movement finds it. False when the budget is spent.
    bool prepare(double scale, QSizeF size, const std::function<void(QPainter*)>& paint);
    // Forgets the picture: what the card shows changed, or it left the board.
    void drop();
    bool held() const { return !picture_.image.isNull(); }
    // For tests: the scale the picture was made at (0 for none) and its image.
    double scale() const { return scale_; }
    const QImage& image() const { return picture_.image; }

    // Bytes held by the pictures of every card, and the most they may hold.
    static qint64 heldBytes();
    static qint64 budgetBytes();
    // Forgets the pictures held for the cards this picks, looking at those cards alone.
    static void dropWhere(const std::function<bool(const QGraphicsItem& card)>& pick);
    // Has every picture made anew when next drawn, the shared ones too (for tests: a picture
    // kept must look like a picture made now).
    static void forgetAll();
    // A new frame of the moving board begins, with its allowance of time to make pictures in.
    static void newFrame();
    // For tests: the nanoseconds a frame spends making pictures, beyond its first picture (by
    // default one and a half milliseconds); negative for the default.
    static void setFrameAllowance(qint64 nanos);

private:
    bool make(double scale, QSizeF size, const std::function<void(QPainter*)>& paint);

    const QGraphicsItem& card_;
    Picture picture_;
    double scale_ = 0;
    quint64 generation_ = 0;
};

}  // namespace kvarelo::board
