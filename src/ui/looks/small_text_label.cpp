#include "ui/looks/small_text_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace kvarelo::looks {
namespace {

// Whether rich text shows the text as it is: white space is collapsed and trimmed there.
bool keepsItsSpaces(const QString& text) {
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t' || c == u'\r' || c == QChar::LineSeparator) return false;
        if ((c == u' ' || c == u'\n') && i + 1 < text.size() && text[i + 1].isSpace()) return false;
    }
    return true;
}

// The square root, rounded down.
unsigned intSqrt(unsigned n) {
    unsigned r = unsigned(std::sqrt(double(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

}  // namespace

SmallTextLabel::SmallTextLabel(const QList<TextRun>& runs, const QString& html, int lineHeight,
                               QWidget* parent)
    : TextLabel(parent), html_(html), lineHeight_(lineHeight) {
    for (const TextRun& r : runs) {
        if (r.bold && !r.text.isEmpty()) {
            QTextLayout::FormatRange range;
            range.start = int(plain_.size());
            range.length = int(r.text.size());
            range.format.setFontWeight(QFont::Bold);
            bold_.append(range);
        }
        plain_ += r.text;
    }
    simple_ = keepsItsSpaces(plain_);
    // A line break of the text is a line break of the paragraph.
    plain_.replace(u'\n', QChar::LineSeparator);
    setTextFormat(Qt::RichText);
    setText(html_);
}

// Its lines are set from the left, as a left-to-right paragraph aligned left is: a paragraph
// set from its right or centred, or running right to left, is drawn as a label draws it.
bool SmallTextLabel::drawsItself() const {
    return simple_ && textFormat() == Qt::RichText && text() == html_ &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           !(alignment() & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) &&
           !plain_.isRightToLeft();
}

// Lines are broken as the document breaks them (at the width, or only at the text's own line
// breaks where the label does not wrap) and set as it sets a paragraph of a least line height:
// each line's box is the line height or the line's own height in whole pixels if that is
// taller, with the line at the bottom of its box.
SmallTextLabel::Extent SmallTextLabel::layOut(qreal width) const {
    if (!lines_ || font_ != font() || wraps_ != wordWrap()) {
        font_ = font();
        wraps_ = wordWrap();
        extents_.clear();
        lines_ = std::make_unique<QTextLayout>(plain_, font_);
        lines_->setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(wraps_ ? QTextOption::WordWrap : QTextOption::ManualWrap);
        option.setTextDirection(plain_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        lines_->setTextOption(option);
        lines_->setFormats(bold_);
    }
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = firstLine(*lines_); line.isValid(); line = lines_->createLine()) {
        line.setLineWidth(width);
        const qreal own = std::ceil(line.ascent() + line.descent() + line.leading());
        const qreal box = std::max(own, qreal(lineHeight_));
        line.setPosition(QPointF(0, y + box - line.height()));
        y += box;
        widest = std::max(widest, line.naturalTextWidth());
    }
    lines_->endLayout();
    laidOutAt_ = width;
    const Extent extent{QSizeF(std::max(width, widest), y), widest};
    // A layout asks for a few widths at a time; the label's preferred size takes four.
    if (extents_.size() >= 16) extents_.erase(extents_.begin());
    extents_.push_back({width, extent});
    return extent;
}

SmallTextLabel::Extent SmallTextLabel::extentAt(qreal width) const {
    if (lines_ && font_ == font() && wraps_ == wordWrap())
        for (const auto& [w, extent] : extents_)
            if (w == width) return extent;
    return layOut(width);
}

// The size the document takes when it fits itself to its text: as wide as 80 letters x, then
// narrower until it is about five to three, then as wide as its widest line.
QSizeF SmallTextLabel::preferredSize() const {
    const int most = fontMetrics().horizontalAdvance(u'x') * 80;
    int w = most;
    Extent e = extentAt(w);
    if (e.size.width() != 0) {
        w = int(intSqrt(unsigned(5 * e.size.height() * e.size.width() / 3)));
        e = extentAt(std::min(w, most));
        if (w * 3 < 5 * e.size.height()) {
            w = int(intSqrt(unsigned(2 * e.size.height() * e.size.width())));
            e = extentAt(std::min(w, most));
        }
    }
    return extentAt(e.widest).size;
}

std::optional<QSize> SmallTextLabel::sizeForWidth(int w) const {
    if (!drawsItself()) return TextLabel::sizeForWidth(w);
    if (minimumWidth() > 0) w = std::max(w, minimumWidth());
    const QSize room =
        roomAroundText(*this, int(QStyle::visualAlignment(Qt::LeftToRight, alignment())));
    QSizeF size;
    if (!wordWrap()) {
        // Unwrapped, the document is as wide as its widest line at any width asked.
        const Extent e = extentAt(0);
        size = QSizeF(e.widest, e.size.height());
    } else {
        size = w >= 0 ? extentAt(std::max(w - room.width(), 0)).size : preferredSize();
    }
    const QSize text(int(std::ceil(size.width())), int(std::ceil(size.height())));
    return (text + room).expandedTo(minimumSize());
}

void SmallTextLabel::paintEvent(QPaintEvent* e) {
    if (!drawsItself()) {
        TextLabel::paintEvent(e);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRectF area = textRect(*this, int(QStyle::visualAlignment(Qt::LeftToRight, alignment())));
    const qreal height =
        lines_ && font_ == font() && wraps_ == wordWrap() && laidOutAt_ == area.width()
            ? extentAt(area.width()).size.height()
            : layOut(area.width()).size.height();
    // The paragraph stands where the label's alignment puts it when the label is taller.
    qreal top = 0;
    if (alignment() & Qt::AlignVCenter)
        top = std::max((area.height() - height) / 2, qreal(0));
    else if (alignment() & Qt::AlignBottom)
        top = std::max(area.height() - height, qreal(0));
    const QRect box = QRectF(area.x(), area.y() + top, area.width(), area.height()).toAlignedRect();
    const QPalette colours = palette();
    const QPalette::ColorRole role =
        foregroundRole() != QPalette::Text && isEnabled() ? foregroundRole() : QPalette::Text;
    painter.translate(box.topLeft());
    painter.setClipRect(box.translated(-box.x(), -box.y()));
    painter.setPen(colours.color(role));
    lines_->draw(&painter, QPointF(0, 0));
}

}  // namespace kvarelo::looks
