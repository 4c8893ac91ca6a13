#include "ui/build/board/board_card_parts.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "ui/build/board/board_card.h"
#include "ui/build/board/board_input.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_text.h"

namespace kvarelo {
namespace {

const QString& cross() {
    static const QString text = QStringLiteral("×");
    return text;
}

// The handle's rings, as radii before any growth: a 1 px halo, the white ring, the accent fill.
constexpr double kHaloRadius = board::kHandleDiameter / 2 + 1;
constexpr double kRingRadius = board::kHandleDiameter / 2;
constexpr double kFillRadius = board::kHandleDiameter / 2 - 2;
const QColor kHalo{66, 99, 235, 115};  // 0.45

// The left half of a disc centred on the origin.
QPainterPath leftHalfDisc(double radius) {
    QPainterPath p;
    p.moveTo(0, -radius);
    p.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), 90, 180);
    p.closeSubpath();
    return p;
}

}  // namespace

CardGrip::CardGrip(BoardCard* card) : QGraphicsItem(card) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    setCursor(Qt::OpenHandCursor);
}

void CardGrip::setHeight(double height) {
    const QRectF rect(0, 0, kCardWidth, height);
    if (rect == rect_) return;
    prepareGeometryChange();
    rect_ = rect;
}

CardDeleteButton::CardDeleteButton(BoardInput& input, BoardCard* card)
    : QGraphicsItem(card), input_(input), card_(card) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Obriši blok"));
}

void CardDeleteButton::place(double headerHeight) {
    // A little room around the glyph, so that it is easy to hit; its right end lies on the
    // header's padding.
    // Measured once: every card has the same button.
    static const QSizeF glyph = [] {
        const QFontMetricsF fm(board::deleteFont());
        return QSizeF(fm.horizontalAdvance(cross()), fm.height());
    }();
    const double width = glyph.width() + 10;
    const double height = glyph.height();
    const QRectF rect(kCardWidth - 1 - board::kHeaderPadH - width,
                      1 + (headerHeight - 1 - height) / 2, width, height);
    if (rect == rect_) return;
    prepareGeometryChange();
    rect_ = rect;
}

void CardDeleteButton::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    static const QFont font = board::deleteFont();
    p->setPen(hovered_ ? board::kDanger : board::kMuted);
    board::drawLineIn(p, rect_, Qt::AlignHCenter, cross(), font);
}

void CardDeleteButton::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = true;
    update();
}

void CardDeleteButton::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = false;
    update();
}

void CardDeleteButton::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    pressed_ = true;
    e->accept();
}

void CardDeleteButton::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) { mousePressEvent(e); }

void CardDeleteButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    const bool clicked = pressed_ && rect_.contains(e->pos());
    pressed_ = false;
    // The removal redraws the board, which takes this card away: nothing here is touched after.
    if (clicked) input_.deleteClicked(std::string(card_->nodeId()));
}

CardHandle::CardHandle(BoardInput& input, BoardCard* card)
    : QGraphicsItem(card), input_(input), card_(card) {
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::CrossCursor);
    setToolTip(QStringLiteral("Prevuci na drugi blok da napraviš vezu"));
}

double CardHandle::scale() const { return hovered_ ? board::kHandleHoverScale : 1; }

QRectF CardHandle::boundingRect() const {
    const double r = kHaloRadius * board::kHandleHoverScale + 1;
    return QRectF(-r, -r, r, 2 * r);
}

QPainterPath CardHandle::shape() const { return leftHalfDisc(kRingRadius * scale()); }

void CardHandle::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    // Every handle has the same rings, at rest or grown under the pointer: made once.
    struct Rings {
        QPainterPath halo, ring, fill;
        explicit Rings(double s)
            : halo(leftHalfDisc(kHaloRadius * s)),
              ring(leftHalfDisc(kRingRadius * s)),
              fill(leftHalfDisc(kFillRadius * s)) {}
    };
    static const Rings resting(1), grown(board::kHandleHoverScale);
    const Rings& rings = hovered_ ? grown : resting;
    p->setPen(Qt::NoPen);
    p->fillPath(rings.halo, kHalo);
    p->fillPath(rings.ring, Qt::white);
    p->fillPath(rings.fill, board::kAccent);
}

// The bounds already hold the grown handle; only the painting and the shape change.
void CardHandle::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = true;
    update();
}

void CardHandle::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    hovered_ = false;
    update();
}

void CardHandle::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    e->accept();
    dragging_ = true;
    input_.handlePressed(*card_);
}

// A double-click on the handle starts a connection drag like a press.
void CardHandle::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) { mousePressEvent(e); }

void CardHandle::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
    if (dragging_) input_.handleDragged(e->scenePos());
}

void CardHandle::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    if (!dragging_) return;
    dragging_ = false;
    input_.handleReleased(e->scenePos());
}

bool CardHandle::sceneEvent(QEvent* e) {
    // After a release the drag is already over; otherwise the platform took the pointer.
    if (e->type() == QEvent::UngrabMouse && dragging_) {
        dragging_ = false;
        input_.handleCancelled();
    }
    return QGraphicsItem::sceneEvent(e);
}

}  // namespace kvarelo
