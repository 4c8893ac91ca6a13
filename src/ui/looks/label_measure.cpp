#include "ui/looks/label_measure.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kvarelo::looks {
namespace {

// The height of the rectangle a label measures its text in.
constexpr int kMeasureHeight = 2000;

Qt::LayoutDirection directionOf(const QLabel& label) {
    return label.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// A text that wraps is broken at the rectangle's width; one that does not, nowhere.
double lineWidthIn(const QRectF& area, int flags) {
    return (flags & Qt::TextWordWrap) ? std::max<qreal>(0, area.width()) : qreal(0x01000000);
}

int alignmentOf(const QLabel& label) {
    int align = int(label.alignment());
    if (label.wordWrap()) align |= Qt::TextWordWrap;
    return int(QStyle::visualAlignment(directionOf(label), Qt::Alignment(align)));
}

}  // namespace

QSize roomAroundText(const QLabel& label, int align) {
    const QMargins margins = label.contentsMargins();
    int hextra = 2 * label.margin();
    int vextra = hextra;
    int indent = label.indent();
    if (indent < 0 && label.frameWidth())
        indent = QFontMetrics(label.font()).horizontalAdvance(u'x') - label.margin() * 2;
    if (indent > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight)) hextra += indent;
        if (align & (Qt::AlignTop | Qt::AlignBottom)) vextra += indent;
    }
    return QSize(hextra + margins.left() + margins.right(),
                 vextra + margins.top() + margins.bottom());
}

QRect textRect(const QLabel& label, int align) {
    QRect r = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                            -label.margin());
    // Painted, a frame's indent is half of what it is measured as: as a label does it.
    int indent = label.indent();
    if (indent < 0 && label.frameWidth())
        indent = QFontMetrics(label.font()).horizontalAdvance(u'x') / 2 - label.margin();
    if (indent > 0) {
        if (align & Qt::AlignLeft) r.setLeft(r.left() + indent);
        if (align & Qt::AlignRight) r.setRight(r.right() - indent);
        if (align & Qt::AlignTop) r.setTop(r.top() + indent);
        if (align & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
    }
    return r;
}

QTextLine firstLine(QTextLayout& layout) {
    // Once laid out, a layout that keeps its glyphs holds its shaped text until it is begun
    // again; dropping its lines alone keeps that. A layout that holds no lines or lets its
    // glyphs go when ended, or a Qt that will not make a line outside beginLayout (a debug build
    // checks), is begun anew.
    static bool linesAgain = true;
    if (linesAgain && layout.lineCount() > 0 && layout.cacheEnabled()) {
        layout.clearLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) return line;
        linesAgain = false;
    }
    layout.beginLayout();
    return layout.createLine();
}

LabelMeasure::LabelMeasure() = default;
LabelMeasure::~LabelMeasure() = default;

bool LabelMeasure::canMeasure(const QLabel& label) {
    const QString& text = label.text();
    const bool rich = label.textFormat() == Qt::RichText ||
                      label.textFormat() == Qt::MarkdownText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    const bool selectable =
        label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A tab is set at tab stops; a shortcut's '&' is hidden; 0x9c separates length variants.
    const bool special = text.contains(u'\t') || text.contains(QChar(0x9c)) ||
                         (label.buddy() && text.contains(u'&'));
    // A label without text measures a character's room. A text that does not wrap keeps the
    // spaces at its end, which the lines here leave out.
    return !text.isEmpty() && (label.wordWrap() || !text.back().isSpace()) && !rich &&
           !selectable && !special && label.pixmap().isNull() && !label.movie();
}

bool LabelMeasure::canPaint(const QLabel& label) {
    const QFont& font = label.font();
    const Qt::Alignment align = label.alignment();
    return canMeasure(label) && label.isEnabled() && !label.text().isRightToLeft() &&
           !(align & (Qt::AlignRight | Qt::AlignJustify)) && !font.underline() &&
           !font.overline() && !font.strikeOut();
}

QTextLayout& LabelMeasure::lines(const QLabel& label) const {
    if (lines_ && text_ == label.text() && font_ == label.font() && wrap_ == label.wordWrap())
        return *lines_;
    text_ = label.text();
    font_ = label.font();
    wrap_ = label.wordWrap();
    bounds_.clear();
    laidOut_ = {};
    QString text = text_;
    for (QChar& c : text) {
        if (c == u'\r')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    lines_ = std::make_unique<QTextLayout>(text, font_);
    lines_->setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    lines_->setTextOption(option);
    const QFontMetricsF metrics(font_);
    leading_ = metrics.leading();
    return *lines_;
}

const LabelMeasure::Lines& LabelMeasure::layOut(const QLabel& label, double lineWidth) const {
    QTextLayout& layout = lines(label);
    if (laidOut_.lineWidth == lineWidth) return laidOut_;
    qreal height = -leading_;
    qreal widest = 0;
    for (QTextLine line = firstLine(layout); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        height += leading_;
        // Lines start on whole pixels.
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        // The line's own height, not rounded up as a line reports it.
        height += line.ascent() + line.descent();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    laidOut_ = {lineWidth, height, widest};
    return laidOut_;
}

// The rectangle the text takes set in a rectangle this wide from the top-left corner, as the
// label's font metrics give it.
QRect LabelMeasure::textBounds(const QLabel& label, int width, int flags) const {
    lines(label);
    for (const Bounds& b : bounds_)
        if (b.width == width && b.flags == flags) return b.rect;
    const QRectF area(0, 0, width, kMeasureHeight);
    const Lines& laid = layOut(label, lineWidthIn(area, flags));
    const qreal height = laid.height;
    const qreal widest = laid.widest;
    qreal x = 0;
    qreal y = 0;
    if (flags & Qt::AlignBottom) y = area.height() - height;
    if (flags & Qt::AlignRight) x = area.width() - widest;
    const QRect rect = QRectF(x, y, widest, height).toAlignedRect();
    // A layout asks for a few widths at a time; the preferred size takes up to three.
    if (bounds_.size() >= 16) bounds_.erase(bounds_.begin());
    bounds_.push_back({width, flags, rect});
    return rect;
}

QSize LabelMeasure::sizeForWidth(const QLabel& label, int w) const {
    if (label.minimumWidth() > 0) w = std::max(w, label.minimumWidth());
    const QFontMetrics metrics(label.font());
    const int align = alignmentOf(label);
    const QSize room = roomAroundText(label, align);
    // Centring is left out, so that no half pixel rounds either way.
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    // Asked for the width it prefers, a label tries a width of 80 average characters, then
    // narrower ones for a short text.
    const bool tryWidth = w < 0 && (align & Qt::TextWordWrap);
    if (tryWidth)
        w = std::min(metrics.averageCharWidth() * 80, label.maximumWidth());
    else if (w < 0)
        w = 2000;
    w -= room.width();
    QRect bounds = textBounds(label, w, flags);
    if (tryWidth && bounds.height() < 4 * metrics.lineSpacing() && bounds.width() > w / 2)
        bounds = textBounds(label, w / 2, flags);
    if (tryWidth && bounds.height() < 2 * metrics.lineSpacing() && bounds.width() > w / 4)
        bounds = textBounds(label, w / 4, flags);
    return (bounds.size() + room).expandedTo(label.minimumSize());
}

void LabelMeasure::paint(const QLabel& label, QPainter& painter) const {
    const int align = alignmentOf(label);
    const QRectF r(textRect(label, align));
    layOut(label, lineWidthIn(r, align));
    // The lines that are painted: up to the first that goes past the rectangle's bottom.
    int shown = 0;
    qreal height = -leading_;
    qreal widest = 0;
    while (shown < lines_->lineCount()) {
        const QTextLine line = lines_->lineAt(shown++);
        // Where the line ends, as it was laid out.
        height = line.y() + line.ascent() + line.descent();
        widest = std::max(widest, line.naturalTextWidth());
        if (height > r.height()) break;
    }
    qreal y = 0;
    if (align & Qt::AlignBottom)
        y = r.height() - height;
    else if (align & Qt::AlignVCenter)
        y = (r.height() - height) / 2;
    const qreal x = (align & Qt::AlignHCenter) ? (r.width() - widest) / 2 : 0;
    const bool clipped = !r.contains(QRectF(r.x() + x, r.y() + y, widest, height));
    painter.save();
    painter.setPen(QPen(label.palette().brush(label.foregroundRole()), painter.pen().widthF()));
    if (clipped) painter.setClipRect(r, Qt::IntersectClip);
    for (int i = 0; i < shown; ++i) {
        const QTextLine line = lines_->lineAt(i);
        const qreal shift =
            (align & Qt::AlignHCenter) ? (r.width() - line.horizontalAdvance()) / 2 : 0;
        line.draw(&painter, QPointF(r.x() + shift, r.y() + y));
    }
    painter.restore();
}

}  // namespace kvarelo::looks
