#include "ui/build/board/board_link.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

#include "ui/build/board/board_changes.h"
#include "ui/build/board/board_input.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_shared_pictures.h"
#include "ui/build/board/board_text.h"
#include "ui/build/board/board_view.h"

namespace kvarelo {
namespace {

using namespace board;

QPointF toPoint(BoardPoint p) { return {p.x, p.y}; }

// The straight pieces a link's curve is kept as.
constexpr int kPieces = 16;

QPainterPath curvePath(const Curve& c) {
    QPainterPath path(toPoint(c.start));
    path.cubicTo(toPoint(c.control1), toPoint(c.control2), toPoint(c.end));
    return path;
}

QPolygonF arrowPolygon(BoardPoint end, double width) {
    const auto corners = arrowhead(end, width);
    return QPolygonF({toPoint(corners[0]), toPoint(corners[1]), toPoint(corners[2])});
}

struct LabelStyle {
    QFont font;
    QFontMetricsF metrics;
    explicit LabelStyle(bool bold) : font(labelFont(bold)), metrics(font) {}
};

const LabelStyle& labelStyle(bool bold) {
    static const LabelStyle normal(false);
    static const LabelStyle strong(true);
    return bold ? strong : normal;
}

// The width of a label. Most links of a document share a few labels ("Nastavi", "Da", "Ne"),
// so each is measured once; the memory is dropped when it grows large.
double labelWidth(const QString& label, bool bold) {
    static QHash<QString, double> widths[2];
    QHash<QString, double>& known = widths[bold ? 1 : 0];
    if (const auto found = known.constFind(label); found != known.cend()) return *found;
    if (known.size() > 4096) known.clear();
    const double w = labelStyle(bold).metrics.horizontalAdvance(label);
    known.insert(label, w);
    return w;
}

}  // namespace

BoardLink::BoardLink(BoardInput& input, std::string ruleId)
    : input_(input), ruleId_(std::move(ruleId)) {
    // The part of the board being painted comes with each paint (see mayPaintIn).
    setFlag(ItemUsesExtendedStyleOption);
    setAcceptedMouseButtons(Qt::LeftButton);
}

BoardLink::~BoardLink() { board::countChange(); }

QVariant BoardLink::itemChange(GraphicsItemChange change, const QVariant& value) {
    board::countChange(change);
    // The hand over a link is given when the link first goes on the scene: most links of a
    // large document never do, and each cursor is kept apart from its item. It is given just
    // before, while the link is on no scene yet: given on a scene, under the pointer, it would
    // have the view look for the item under the pointer at once.
    if (change == ItemSceneChange && value.value<QGraphicsScene*>() && !hasCursor())
        setCursor(Qt::PointingHandCursor);
    return QGraphicsItem::itemChange(change, value);
}

double BoardLink::lineWidth() const {
    return selected_ ? kSelectedWidth : auto_ ? kAutoWidth : kManualWidth;
}

void BoardLink::setEnds(BoardPoint start, BoardPoint end) {
    if (built_ && start == start_ && end == end_) return;
    start_ = start;
    end_ = end;
    rebuild();
}

void BoardLink::setLook(bool autoLink, bool selected) {
    if (built_ && autoLink == auto_ && selected == selected_) return;
    auto_ = autoLink;
    selected_ = selected;
    rebuild();
}

void BoardLink::setLabel(const QString& label) {
    if (built_ && label == label_) return;
    label_ = label;
    rebuild();
}

void BoardLink::rebuild() {
    prepareGeometryChange();
    board::countChange();
    built_ = true;
    shape_.reset();
    // The curve's path and pieces wait until something paints or hits the link: most links of
    // a large document lie out of view.
    traced_ = false;
    const Curve curve = linkCurve(start_, end_);
    const double width = lineWidth();
    const QPointF c[4] = {toPoint(curve.start), toPoint(curve.control1), toPoint(curve.control2),
                          toPoint(curve.end)};
    // A piece strays from the curve by at most 3/4 of the larger second difference of the
    // control points times the step squared.
    const auto length = [](QPointF v) { return std::hypot(v.x(), v.y()); };
    piecesSlack_ = 0.75 *
                   std::max(length(c[0] - 2 * c[1] + c[2]), length(c[1] - 2 * c[2] + c[3])) /
                   (kPieces * kPieces);
    QRectF bounds = QPolygonF({c[0], c[1], c[2], c[3]})
                        .boundingRect()
                        .united(arrowPolygon(end_, width).boundingRect());
    const double reach = std::max(kHitBand, width) / 2 + 1;
    bounds.adjust(-reach, -reach, reach, reach);
    labelRect_ = QRectF();
    if (!label_.isEmpty()) {
        const LabelStyle& style = labelStyle(auto_);
        const BoardPoint baseline = linkLabelBaseline(start_, end_);
        const double w = labelWidth(label_, auto_);
        labelRect_ = QRectF(baseline.x - w / 2, baseline.y - style.metrics.ascent(), w,
                            style.metrics.ascent() + style.metrics.descent());
        bounds = bounds.united(labelRect_.adjusted(-1, -1, 1, 1));
    }
    bounds_ = bounds;
    update();
}

void BoardLink::trace() const {
    if (traced_) return;
    traced_ = true;
    const Curve curve = linkCurve(start_, end_);
    line_ = curvePath(curve);
    // The curve in straight pieces at even steps of its parameter.
    const QPointF c[4] = {toPoint(curve.start), toPoint(curve.control1), toPoint(curve.control2),
                          toPoint(curve.end)};
    pieces_.clear();
    pieces_.reserve(kPieces + 1);
    for (int i = 0; i <= kPieces; ++i) {
        const double t = double(i) / kPieces, u = 1 - t;
        pieces_.push_back(u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] +
                          t * t * t * c[3]);
    }
    length_ = 0;
    for (size_t i = 1; i < pieces_.size(); ++i)
        length_ +=
            std::hypot(pieces_[i].x() - pieces_[i - 1].x(), pieces_[i].y() - pieces_[i - 1].y());
}

double BoardLink::curveLength() const {
    trace();
    return length_;
}

QPainterPath BoardLink::shape() const {
    if (!shape_) {
        trace();
        QPainterPathStroker band;
        band.setWidth(kHitBand);
        band.setCapStyle(Qt::FlatCap);
        QPainterPath hit = band.createStroke(line_);
        hit.addPolygon(arrowPolygon(end_, lineWidth()));
        if (!labelRect_.isEmpty()) hit.addRect(labelRect_);
        hit.setFillRule(Qt::WindingFill);
        shape_ = hit;
    }
    return *shape_;
}

bool BoardLink::mayPaintIn(const QRectF& area, bool line) const {
    if (labelRect_.intersects(area)) return true;
    trace();
    const double width = lineWidth();
    if (arrowPolygon(end_, width).boundingRect().intersects(area)) return true;
    if (!line) return false;
    // Each piece's box, grown by the line's half width, the curve's slack and a pixel of
    // smoothing.
    const double reach = width / 2 + piecesSlack_ + 1;
    for (size_t i = 1; i < pieces_.size(); ++i) {
        const QRectF box = QRectF(pieces_[i - 1], pieces_[i]).normalized().adjusted(
            -reach, -reach, reach, reach);
        if (box.intersects(area)) return true;
    }
    return false;
}

QColor BoardLink::lineColour() const {
    return selected_ ? kSelectedLine : auto_ ? kAutoLine : kManualLine;
}

void BoardLink::quickPieces(double scale, const QRectF& area, std::vector<QLineF>& pieces) const {
    trace();
    // Where the board is drawn small, every second, fourth or eighth point is enough: the
    // straight pieces between them stray from the curve by less than half a screen pixel.
    scale = std::max(scale, 1e-6);
    size_t step = 1;
    while (step < kPieces / 2 && piecesSlack_ * double(4 * step * step) * scale < 0.5) step *= 2;
    const double reach = lineWidth() / 2 + piecesSlack_ * double(step * step) + 1;
    const double left = area.left() - reach, right = area.right() + reach;
    const double top = area.top() - reach, bottom = area.bottom() + reach;
    for (size_t i = step; i < pieces_.size(); i += step) {
        const QPointF a = pieces_[i - step], b = pieces_[i];
        if (std::max(a.x(), b.x()) < left || std::min(a.x(), b.x()) > right ||
            std::max(a.y(), b.y()) < top || std::min(a.y(), b.y()) > bottom)
            continue;
        pieces.emplace_back(a, b);
    }
}

void BoardLink::paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    trace();
    // While the board moves the view draws every link's line at once, in its quick form (see
    // quickPieces); the link adds its arrowhead and label.
    const bool quick = BoardView::quickPaintFor(widget);
    // A long link's box covers much of the board; where only a little of the board is painted
    // again (a card's marks), most links pass far from it.
    if (option && !option->exposedRect.isEmpty() && !mayPaintIn(option->exposedRect, !quick))
        return;
    p->setRenderHint(QPainter::Antialiasing);
    const double width = lineWidth();
    if (!quick) {
        p->setPen(QPen(lineColour(), width, Qt::SolidLine, Qt::FlatCap));
        p->setBrush(Qt::NoBrush);
        p->drawPath(line_);
    }
    // Drawn small while the board moves, the labels, a few pixels high, are left out, and the
    // arrowheads go without smoothing.
    const bool small = quick && board::screenScale(*p) < kSmallOnScreen;
    if (quick) p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(Qt::NoPen);
    p->setBrush(kArrowhead);
    p->drawPolygon(arrowPolygon(end_, width));
    if (!label_.isEmpty() && !small) {
        const LabelStyle& style = labelStyle(auto_);
        const QColor colour = selected_ ? kSelectedLine : auto_ ? kAutoLine : kManualLabel;
        const QPointF baseline(labelRect_.left(), labelRect_.top() + style.metrics.ascent());
        const auto paintAt = [&](QPainter* q, QPointF at) {
            q->setPen(colour);
            drawLine(q, at, label_, style.font);
        };
        // While the board moves a label is laid down from the picture of its words in its
        // colour, shared with every label alike, its baseline on a whole pixel as the text's
        // would be; a pixel around its box holds what reaches past it.
        if (!quick || !board::drawShared(p, baseline,
                                         {label_, quint64(colour.rgba()) << 1 | quint64(auto_),
                                          labelRect_.translated(-baseline).adjusted(-1, -1, 1, 1)},
                                         BoardView::zoomingIn(widget),
                                         [&](QPainter* q) { paintAt(q, QPointF(0, 0)); }))
            paintAt(p, baseline);
    }
}

void BoardLink::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    pressed_ = true;
    e->accept();
}

void BoardLink::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    const bool clicked = pressed_ && shape().contains(e->pos());
    pressed_ = false;
    if (clicked) input_.linkClicked(std::string(ruleId_));
}

TempLink::TempLink() {
    setAcceptedMouseButtons(Qt::NoButton);
    hide();
}

TempLink::~TempLink() { board::countChange(); }

QVariant TempLink::itemChange(GraphicsItemChange change, const QVariant& value) {
    board::countChange(change);
    return QGraphicsItem::itemChange(change, value);
}

void TempLink::setEnds(BoardPoint start, BoardPoint end) {
    prepareGeometryChange();
    board::countChange();
    line_ = curvePath(tempLinkCurve(start, end));
    end_ = end;
    const double reach = kTempWidth / 2 + 1;
    bounds_ = line_.controlPointRect()
                  .united(arrowPolygon(end_, kTempWidth).boundingRect())
                  .adjusted(-reach, -reach, reach, reach);
    update();
}

void TempLink::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    QPen pen(kAccent, kTempWidth, Qt::CustomDashLine, Qt::FlatCap);
    // 7 drawn and 5 left out, in board pixels (the pattern counts in line widths).
    pen.setDashPattern({7 / kTempWidth, 5 / kTempWidth});
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawPath(line_);
    p->setPen(Qt::NoPen);
    p->setBrush(kArrowhead);
    p->drawPolygon(arrowPolygon(end_, kTempWidth));
}

}  // namespace kvarelo
