#include "ui/build/board/board_card.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <unordered_map>

#include "ui/build/board/board_changes.h"
#include "ui/build/board/board_input.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_shadow.h"
#include "ui/build/board/board_shared_pictures.h"
#include "ui/build/board/board_text.h"
#include "ui/build/board/board_text_lines.h"
#include "ui/build/board/board_view.h"

namespace kvarelo {
namespace {

using namespace board;

// The body's content box: inside the 1 px border and the 12 px padding.
constexpr double kContentLeft = 1 + kBodyPad;
constexpr double kContentWidth = kCardWidth - 2 - 2 * kBodyPad;

// What every card shares: the fonts, their line heights and the header's shape.
struct CardStyle {
    QFont header = headerFont();
    QFont text = textFont();
    QFont meta = metaFont();
    QFont hint = hintFont();
    double headerContent = 0;  // the taller of the label and the "×"
    double headerBottom = 0;   // border and padding included
    double metaLine = 0;
    double hintLine = 0;
    double hintAscent = 0;
    QPainterPath headerShape;  // the card's top, rounded like it

    CardStyle() {
        headerContent =
            std::max(QFontMetricsF(header).height(), QFontMetricsF(deleteFont()).height());
        headerBottom = 1 + 2 * kHeaderPadV + headerContent;
        metaLine = QFontMetricsF(meta).lineSpacing();
        hintLine = QFontMetricsF(hint).lineSpacing();
        hintAscent = QFontMetricsF(hint).ascent();
        QPainterPath card;
        card.addRoundedRect(QRectF(0, 0, kCardWidth, 4 * headerBottom), kCardRadius, kCardRadius);
        QPainterPath top;
        top.addRect(QRectF(0, 0, kCardWidth, headerBottom));
        headerShape = card.intersected(top);
    }
};

const CardStyle& style() {
    static const CardStyle s;
    return s;
}

// Lays out text in lines of the content width, each lineHeight tall with the glyphs centred in
// it, breaking inside a word that is longer than a line. Gives the height taken.
double layOut(QTextLayout& layout, const QString& text, const QFont& font, double lineHeight) {
    layout.clearLayout();
    layout.setText(text);
    if (text.isEmpty()) return 0;
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kContentWidth);
        const double glyphs = line.ascent() + line.descent();
        line.setPosition(QPointF(0, y + (lineHeight - glyphs) / 2));
        y += lineHeight;
    }
    layout.endLayout();
    return y;
}

// The height of text in lines of the content width. Where the lines can be counted from the
// widths of the words the text is not laid out (that waits for the card's first paint);
// otherwise it is laid out into layout, which painting then uses.
double measure(std::unique_ptr<QTextLayout>& layout, const QString& text, const QFont& font,
               double lineHeight) {
    layout.reset();
    const int lines = wrappedLineCount(text, font, kContentWidth);
    if (lines >= 0) return lines * lineHeight;
    layout = std::make_unique<QTextLayout>();
    return layOut(*layout, text, font, lineHeight);
}

// Draws text laid out at its first paint.
void draw(QPainter* p, std::unique_ptr<QTextLayout>& layout, const std::string& text,
          const QFont& font, double lineHeight, QPointF at) {
    if (text.empty()) return;
    if (!layout) {
        layout = std::make_unique<QTextLayout>();
        layOut(*layout, QString::fromStdString(text), font, lineHeight);
    }
    layout->draw(p, at);
}

// The screen pixel under the pointer of a mouse or hover event, on the board: the view finds
// the items under the pointer as those whose outline meets that pixel, and the card finds its
// parts alike. Without a view (an event sent to the scene itself), the point alone.
template <class Event>
BoardRect pointerPixel(const Event& e) {
    QWidget* viewport = e.widget();
    const auto* view = viewport ? qobject_cast<const QGraphicsView*>(viewport->parentWidget())
                                : nullptr;
    if (!view) return {e.scenePos().x(), e.scenePos().y(), 0, 0};
    const QRectF onScreen(QPointF(viewport->mapFromGlobal(e.screenPos())), QSizeF(1, 1));
    const QRectF r = view->viewportTransform().inverted().mapRect(onScreen);
    return {r.x(), r.y(), r.width(), r.height()};
}

// Whether a part of the item with these bounds and this outline (in the item's pixels) meets
// the pixel, tested step by step as the scene tests an item of its own, to the last bit.
bool meets(const QGraphicsItem& item, const BoardRect& pixel, const QRectF& bounds,
           const QPainterPath& outline) {
    const QRectF onBoard(pixel.x, pixel.y, pixel.width, pixel.height);
    if (onBoard.isEmpty()) return outline.contains(onBoard.topLeft() - item.pos());
    if (!bounds.translated(item.pos()).intersects(onBoard)) return false;
    QPainterPath path;
    path.addRect(onBoard.translated(-item.pos()));
    return bounds.intersects(path.controlPointRect()) && path.intersects(outline);
}

QRectF headerRect() { return QRectF(0, 0, kCardWidth, style().headerBottom); }

// What cards of the same kind or height share, made once and shared by all of them: a large
// board holds few different ones.
const QString& headerLabel(CardKind kind) {
    static std::unordered_map<int, QString> labels;
    auto [it, made] = labels.try_emplace(int(kind));
    if (made) it->second = QString::fromUtf8(cardHeaderLabel(kind));
    return it->second;
}

QPainterPath outlineOf(double height) {
    static std::unordered_map<double, QPainterPath> outlines;
    auto [it, made] = outlines.try_emplace(height);
    if (made) it->second.addRoundedRect(QRectF(0, 0, kCardWidth, height), kCardRadius, kCardRadius);
    return it->second;
}

QPainterPath rectPath(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

}  // namespace

BoardCard::BoardCard(BoardInput& input, std::string nodeId)
    : input_(input), nodeId_(std::move(nodeId)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // Under the pointer it shows its own cursor (never a link's beneath it), set as the
    // pointer enters it, before the view looks for one.
    setAcceptHoverEvents(true);
    // Its moves are counted among the board's changes.
    setFlag(ItemSendsGeometryChanges);
}

BoardCard::~BoardCard() { board::countChange(); }

double BoardCard::headerHeight() { return style().headerBottom; }

QRectF BoardCard::deleteRect() {
    static const QRectF rect = board::deleteRect(style().headerBottom);
    return rect;
}

void BoardCard::setTexts(const CardTexts& texts) {
    if (laidOut_ && texts == texts_) return;
    texts_ = texts;
    laidOut_ = true;
    relayout();
}

void BoardCard::relayout() {
    const CardStyle& s = style();
    label_ = headerLabel(texts_.kind);
    const double textTop = s.headerBottom + kBodyPad;
    const double textHeight =
        measure(text_, QString::fromStdString(texts_.text), s.text, kTextLineHeight);
    metaTop_ = textTop + textHeight + kMetaGap;
    const double metaHeight =
        measure(meta_, QString::fromStdString(texts_.meta), s.meta, s.metaLine);
    double bottom = metaTop_ + metaHeight;
    hintTop_ = bottom + kHintGap;
    if (texts_.screenHint) bottom = hintTop_ + 1 + kHintPadTop + s.hintLine;
    const double height = std::max(kCardMinHeight, bottom + kBodyPad + 1);

    prepareGeometryChange();
    board::countChange();
    picture_.drop();
    height_ = height;
    outline_ = outlineOf(height_);
    const double reach = kOutline + 1;
    bounds_ = shadowBounds(height_).united(
        QRectF(-reach, -reach, kCardWidth + 2 * reach, height_ + 2 * reach));
    update();
}

void BoardCard::setMarks(bool selected, ConnectionMark mark) {
    if (selected == selected_ && mark == mark_) return;
    selected_ = selected;
    mark_ = mark;
    board::countChange();
    picture_.drop();
    update();
}

BoardRect BoardCard::boardRect() const { return {pos().x(), pos().y(), kCardWidth, height_}; }

BoardPoint BoardCard::centreRight() const {
    return {pos().x() + kCardWidth, pos().y() + height_ / 2};
}

void BoardCard::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) {
    p->setRenderHint(QPainter::Antialiasing);
    if (!BoardView::quickPaintFor(widget)) {
        paintShadow(p, height_);
        paintCard(p, false);
        return;
    }
    // While the board moves the faint shadow is left out; drawn small, the texts too, a few
    // pixels high: the shapes and their borders remain. A card without marks around it is
    // copied from its picture.
    const bool small = board::screenScale(*p) < kSmallOnScreen;
    const bool marked = selected_ || mark_ != ConnectionMark::None;
    const QSizeF size(kCardWidth, height_);
    const auto paintAs = [&](QPainter* q) { paintPicture(q, small); };
    // Drawn small, a card looks as every card of its kind and height does.
    const auto drawnSmall = [&] {
        return board::drawShared(
            p, QPointF(0, 0),
            {QString(), quint64(texts_.kind) | quint64(hovered_) << 8, QRectF(QPointF(0, 0), size)},
            false, [&](QPainter* q) { paintPicture(q, true); });
    };
    if (!marked && small && drawnSmall()) return;
    if (!marked) {
        switch (picture_.draw(p, size, BoardView::zoomingIn(widget), paintAs)) {
            case board::CardPicture::Drawn::Yes:
                return;
            case board::CardPicture::Drawn::Later:
                // This frame has made its pictures: the card shows its shapes until a later one.
                if (drawnSmall()) return;
                break;
            case board::CardPicture::Drawn::No:
                break;
        }
    }
    paintCard(p, small);
}

bool BoardCard::preparePicture(double scale) {
    if (selected_ || mark_ != ConnectionMark::None || scale < kSmallOnScreen) return true;
    return picture_.prepare(scale, QSizeF(kCardWidth, height_),
                            [this](QPainter* q) { paintPicture(q, false); });
}

void BoardCard::paintPicture(QPainter* q, bool small) {
    q->setRenderHint(QPainter::Antialiasing);
    paintCard(q, small);
}

void BoardCard::paintCard(QPainter* p, bool small) {
    const CardStyle& s = style();
    const CardColours& colours = cardColours(texts_.kind);

    // The outline just outside the border: a connection drag's marks before the selection.
    QColor outline;
    if (mark_ == ConnectionMark::Source)
        outline = kSourceOutline;
    else if (mark_ == ConnectionMark::Target)
        outline = kTargetOutline;
    else if (selected_)
        outline = kSelectedOutline;
    if (outline.isValid()) {
        const double half = kOutline / 2;
        p->setPen(QPen(outline, kOutline));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(QRectF(-half, -half, kCardWidth + kOutline, height_ + kOutline),
                           kCardRadius + half, kCardRadius + half);
    }

    p->setPen(Qt::NoPen);
    p->setBrush(colours.body);
    p->drawPath(outline_);
    p->setBrush(colours.headerFill);
    p->drawPath(s.headerShape);

    QColor border = colours.border;
    if (selected_ && texts_.kind == CardKind::Conclusion)
        border = colours.selectedBorder;
    else if (mark_ != ConnectionMark::None || selected_)
        border = kAccent;
    p->setPen(QPen(border, 1));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(QRectF(0.5, 0.5, kCardWidth - 1, height_ - 1), kCardRadius - 0.5,
                       kCardRadius - 0.5);

    if (small) {
        paintParts(p);
        return;
    }
    p->setPen(kText);
    drawLineIn(p, QRectF(1 + kHeaderPadH, 1 + kHeaderPadV, kContentWidth, s.headerContent),
               Qt::AlignLeft, label_, s.header);

    draw(p, text_, texts_.text, s.text, kTextLineHeight,
         QPointF(kContentLeft, s.headerBottom + kBodyPad));
    p->setPen(colours.meta);
    draw(p, meta_, texts_.meta, s.meta, s.metaLine, QPointF(kContentLeft, metaTop_));

    if (texts_.screenHint) {
        QPen dashed(kLine, 1);
        dashed.setDashPattern({3, 3});
        p->setPen(dashed);
        p->drawLine(QPointF(kContentLeft, hintTop_ + 0.5),
                    QPointF(kContentLeft + kContentWidth, hintTop_ + 0.5));
        p->setPen(kAccent);
        static const QString hint = QString::fromUtf8(kScreenHint);
        drawLine(p, QPointF(kContentLeft, hintTop_ + 1 + kHintPadTop + s.hintAscent), hint,
                 s.hint);
    }
    paintParts(p);
}

void BoardCard::paintParts(QPainter* p) const {
    board::paintDelete(p, deleteRect(), hovered_ == CardPart::Delete);
    board::paintHandle(p, handleCentre(), hovered_ == CardPart::Handle);
}

// The pointer.

// The card the scene last found under the pointer by its grip alone, beyond its rounded-off
// corners: the scene asks just before it hands the card a press, which then passes through.
namespace {
const BoardCard* foundByGripOnly = nullptr;
}  // namespace

bool BoardCard::contains(const QPointF& point) const {
    const bool outline = outline_.contains(point);
    const bool grip = !outline && headerRect().contains(point);
    foundByGripOnly = grip ? this : foundByGripOnly == this ? nullptr : foundByGripOnly;
    return outline || grip;
}

bool BoardCard::collidesWithPath(const QPainterPath& path, Qt::ItemSelectionMode mode) const {
    const bool outline = QGraphicsItem::collidesWithPath(path, mode);
    const QRectF header = headerRect();
    const bool grip = !outline && mode == Qt::IntersectsItemShape &&
                      header.intersects(path.controlPointRect()) &&
                      path.intersects(rectPath(header));
    foundByGripOnly = grip ? this : foundByGripOnly == this ? nullptr : foundByGripOnly;
    return outline || grip;
}

bool BoardCard::outlineMeets(const BoardRect& pixel) const {
    return meets(*this, pixel, bounds_, outline_);
}

CardPart BoardCard::partMeeting(const BoardRect& pixel) const {
    // The topmost first: the handle lies over the header of a short card.
    const QPointF centre = handleCentre();
    if (meets(*this, pixel, board::handleBounds(centre),
              board::handleShape(centre, hovered_ == CardPart::Handle)))
        return CardPart::Handle;
    if (meets(*this, pixel, deleteRect(), rectPath(deleteRect()))) return CardPart::Delete;
    if (meets(*this, pixel, headerRect(), rectPath(headerRect()))) return CardPart::Header;
    return outlineMeets(pixel) ? CardPart::Body : CardPart::None;
}

void BoardCard::setHovered(CardPart part) {
    if (part == hovered_) return;
    // The "×" turns red under the pointer, the handle grows.
    for (const CardPart changed : {hovered_, part}) {
        if (changed == CardPart::Delete) update(deleteRect());
        if (changed == CardPart::Handle) update(board::handleBounds(handleCentre()));
    }
    hovered_ = part;
    board::countChange();
    picture_.drop();
    setCursor(board::partCursor(part));
    setToolTip(board::partToolTip(part));
}

void BoardCard::hoverEnterEvent(QGraphicsSceneHoverEvent* e) {
    setHovered(partMeeting(pointerPixel(*e)));
}

void BoardCard::hoverMoveEvent(QGraphicsSceneHoverEvent* e) {
    setHovered(partMeeting(pointerPixel(*e)));
}

void BoardCard::hoverLeaveEvent(QGraphicsSceneHoverEvent*) { setHovered(CardPart::None); }

QVariant BoardCard::itemChange(GraphicsItemChange change, const QVariant& value) {
    board::countChange(change);
    // Taken off the scene when the board scrolls away from it: the pointer is no longer over
    // any of its parts, though no hover event says so.
    if (change == ItemSceneHasChanged && !scene()) setHovered(CardPart::None);
    return QGraphicsItem::itemChange(change, value);
}

void BoardCard::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    press(e, partMeeting(pointerPixel(*e)));
}

void BoardCard::press(QGraphicsSceneMouseEvent* e, CardPart part) {
    if (part == CardPart::Handle) {
        pressed_ = lastPressed_ = part;
        input_.handlePressed(*this);
        return;
    }
    if (part == CardPart::Delete) {
        // Neither a drag nor a selection: the release on it removes the block.
        pressed_ = lastPressed_ = part;
        return;
    }
    // The grip's rounded-off corners take no press.
    if (foundByGripOnly == this) {
        e->ignore();
        return;
    }
    pressed_ = lastPressed_ = e->pos().y() < headerHeight() ? CardPart::Header : CardPart::Body;
    if (pressed_ == CardPart::Header) input_.headerPressed(*this, e->scenePos());
}

void BoardCard::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
    if (pressed_ == CardPart::Header) input_.headerDragged(e->scenePos());
    if (pressed_ == CardPart::Handle) input_.handleDragged(e->scenePos());
}

void BoardCard::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    const CardPart pressed = pressed_;
    const bool doubleClick = doubleClick_;
    pressed_ = CardPart::None;
    doubleClick_ = false;
    // Copies: what is called below redraws the board, which may take this card away.
    BoardInput& input = input_;
    const std::string id = nodeId_;
    switch (pressed) {
    case CardPart::None:
        return;
    case CardPart::Delete:
        if (deleteRect().contains(e->pos())) input.deleteClicked(id);
        return;
    case CardPart::Handle:
        input.handleReleased(e->scenePos());
        return;
    default:
        break;
    }
    const bool over = outline_.contains(e->pos());
    if (pressed == CardPart::Header)
        input.headerReleased(id);
    else if (over)
        input.cardClicked(id);
    if (doubleClick && over) input.cardDoubleClicked(id);
}

namespace {

// What took a press before the card painted its parts: the "×" and the handle were items of
// their own, the rest the card.
int pressTaker(CardPart part) {
    return part == CardPart::Delete || part == CardPart::Handle ? int(part) : 0;
}

}  // namespace

void BoardCard::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) {
    // The second press of a double-click acts as a press; the double-click follows its release,
    // after the click, as clicks come first. A double-click whose first click went to another
    // part that takes presses of its own (the "×", the handle, the rest) is a press only.
    const CardPart part = partMeeting(pointerPixel(*e));
    const bool samePart = pressTaker(part) == pressTaker(lastPressed_);
    press(e, part);
    if (samePart && (pressed_ == CardPart::Header || pressed_ == CardPart::Body))
        doubleClick_ = true;
}

bool BoardCard::sceneEvent(QEvent* e) {
    // After a release the press is already over; otherwise the platform took the pointer.
    if (e->type() == QEvent::UngrabMouse && pressed_ != CardPart::None) {
        const CardPart pressed = pressed_;
        pressed_ = CardPart::None;
        doubleClick_ = false;
        if (pressed == CardPart::Header) input_.headerCancelled(nodeId_);
        if (pressed == CardPart::Handle) input_.handleCancelled();
    }
    return QGraphicsItem::sceneEvent(e);
}

}  // namespace kvarelo
