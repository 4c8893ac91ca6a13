#include "ui/build/board/board_card.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

#include "ui/build/board/board_card_parts.h"
#include "ui/build/board/board_input.h"
#include "ui/build/board/board_look.h"
#include "ui/build/board/board_shadow.h"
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

}  // namespace

BoardCard::BoardCard(BoardInput& input, std::string nodeId)
    : input_(input), nodeId_(std::move(nodeId)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    // Its own cursor, so that a link beneath the card never lends it the link's.
    setCursor(Qt::ArrowCursor);
    grip_ = new CardGrip(this);
    delete_ = new CardDeleteButton(input, this);
    handle_ = new CardHandle(input, this);
    grip_->setHeight(style().headerBottom);
    delete_->place(style().headerBottom);
}

BoardCard::~BoardCard() = default;

double BoardCard::headerHeight() { return style().headerBottom; }

void BoardCard::setTexts(const CardTexts& texts) {
    if (laidOut_ && texts == texts_) return;
    texts_ = texts;
    laidOut_ = true;
    relayout();
}

void BoardCard::relayout() {
    const CardStyle& s = style();
    label_ = QString::fromUtf8(cardHeaderLabel(texts_.kind));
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
    height_ = height;
    outline_ = QPainterPath();
    outline_.addRoundedRect(QRectF(0, 0, kCardWidth, height_), kCardRadius, kCardRadius);
    const double reach = kOutline + 1;
    bounds_ = shadowBounds(height_).united(
        QRectF(-reach, -reach, kCardWidth + 2 * reach, height_ + 2 * reach));
    handle_->setPos(kCardWidth, height_ / 2);
    update();
}

void BoardCard::setMarks(bool selected, ConnectionMark mark) {
    if (selected == selected_ && mark == mark_) return;
    selected_ = selected;
    mark_ = mark;
    update();
}

BoardRect BoardCard::boardRect() const { return {pos().x(), pos().y(), kCardWidth, height_}; }

BoardPoint BoardCard::centreRight() const {
    return {pos().x() + kCardWidth, pos().y() + height_ / 2};
}

void BoardCard::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) {
    const CardStyle& s = style();
    const CardColours& colours = cardColours(texts_.kind);
    p->setRenderHint(QPainter::Antialiasing);
    // While the board moves the faint shadow is left out; drawn small, the texts too, a few
    // pixels high: the shapes and their borders remain.
    const bool quick = BoardView::quickPaintFor(widget);
    const bool small = quick && board::screenScale(*p) < kSmallOnScreen;
    if (!quick) paintShadow(p, height_);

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

    if (small) return;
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
}

void BoardCard::mousePressEvent(QGraphicsSceneMouseEvent* e) {
    pressed_ = true;
    if (e->pos().y() < headerHeight()) {
        dragging_ = true;
        input_.headerPressed(*this, e->scenePos());
    }
}

void BoardCard::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
    if (dragging_) input_.headerDragged(e->scenePos());
}

void BoardCard::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
    if (!pressed_) return;
    // Copies: what is called below redraws the board.
    BoardInput& input = input_;
    const std::string id = nodeId_;
    const bool wasDragging = dragging_;
    const bool doubleClick = doubleClick_;
    const bool over = outline_.contains(e->pos());
    pressed_ = dragging_ = doubleClick_ = false;
    if (wasDragging)
        input.headerReleased(id);
    else if (over)
        input.cardClicked(id);
    if (doubleClick && over) input.cardDoubleClicked(id);
}

void BoardCard::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) {
    // The second press of a double-click acts as a press; the double-click follows its release,
    // after the click, as clicks come first.
    mousePressEvent(e);
    doubleClick_ = true;
}

bool BoardCard::sceneEvent(QEvent* e) {
    // After a release the press is already over; otherwise the platform took the pointer.
    if (e->type() == QEvent::UngrabMouse && pressed_) {
        const bool wasDragging = dragging_;
        pressed_ = dragging_ = doubleClick_ = false;
        if (wasDragging) input_.headerCancelled(nodeId_);
    }
    return QGraphicsItem::sceneEvent(e);
}

}  // namespace kvarelo
