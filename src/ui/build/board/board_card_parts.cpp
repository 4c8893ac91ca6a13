#include "ui/build/board/board_card_parts.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/build/board/board_card.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_text.h"

namespace kvarelo::board {
namespace {

const QString& cross() {
    static const QString text = QStringLiteral("×");
    return text;
}

// The handle's rings, as radii before any growth: a 1 px halo, the white ring, the accent fill.
constexpr double kHaloRadius = kHandleDiameter / 2 + 1;
constexpr double kRingRadius = kHandleDiameter / 2;
constexpr double kFillRadius = kHandleDiameter / 2 - 2;
const QColor kHalo{66, 99, 235, 115};  // 0.45

// The left half of a disc centred on the origin.
QPainterPath leftHalfDisc(double radius) {
    QPainterPath p;
    p.moveTo(0, -radius);
    p.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), 90, 180);
    p.closeSubpath();
    return p;
}

double handleScale(bool hovered) { return hovered ? kHandleHoverScale : 1; }

}  // namespace

QRectF deleteRect(double headerHeight) {
    // Measured once: every card has the same button.
    static const QSizeF glyph = [] {
        const QFontMetricsF fm(deleteFont());
        return QSizeF(fm.horizontalAdvance(cross()), fm.height());
    }();
    const double width = glyph.width() + 10;
    const double height = glyph.height();
    // Its right end lies on the header's padding.
    return QRectF(kCardWidth - 1 - kHeaderPadH - width, 1 + (headerHeight - 1 - height) / 2,
                  width, height);
}

void paintDelete(QPainter* p, const QRectF& rect, bool hovered) {
    static const QFont font = deleteFont();
    p->setPen(hovered ? kDanger : kMuted);
    drawLineIn(p, rect, Qt::AlignHCenter, cross(), font);
}

QPainterPath handleShape(QPointF centre, bool hovered) {
    return leftHalfDisc(kRingRadius * handleScale(hovered)).translated(centre);
}

QRectF handleBounds(QPointF centre) {
    const double r = kHaloRadius * kHandleHoverScale + 1;
    return QRectF(centre.x() - r, centre.y() - r, r, 2 * r);
}

void paintHandle(QPainter* p, QPointF centre, bool hovered) {
    // Every handle has the same rings, at rest or grown under the pointer: made once.
    struct Rings {
        QPainterPath halo, ring, fill;
        explicit Rings(double s)
            : halo(leftHalfDisc(kHaloRadius * s)),
              ring(leftHalfDisc(kRingRadius * s)),
              fill(leftHalfDisc(kFillRadius * s)) {}
    };
    static const Rings resting(handleScale(false)), grown(handleScale(true));
    const Rings& rings = hovered ? grown : resting;
    const QTransform kept = p->worldTransform();
    p->translate(centre);
    p->setPen(Qt::NoPen);
    p->fillPath(rings.halo, kHalo);
    p->fillPath(rings.ring, Qt::white);
    p->fillPath(rings.fill, kAccent);
    p->setWorldTransform(kept);
}

Qt::CursorShape partCursor(CardPart part) {
    switch (part) {
    case CardPart::Header:
        return Qt::OpenHandCursor;
    case CardPart::Delete:
        return Qt::PointingHandCursor;
    case CardPart::Handle:
        return Qt::CrossCursor;
    default:
        // The card's own, so that a link beneath it never lends it the link's.
        return Qt::ArrowCursor;
    }
}

QString partToolTip(CardPart part) {
    switch (part) {
    case CardPart::Delete:
        return QStringLiteral("Obriši blok");
    case CardPart::Handle:
        return QStringLiteral("Prevuci na drugi blok da napraviš vezu");
    default:
        return {};
    }
}

}  // namespace kvarelo::board
