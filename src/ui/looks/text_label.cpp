#include "ui/looks/text_label.h"

#include <QPainter>
#include <QRawFont>

namespace kvarelo::looks {

int TextLabel::heightForWidth(int width) const {
    refresh();
    const std::pair<int, int>* below = nullptr;
    const std::pair<int, int>* above = nullptr;
    for (const auto& entry : heights_) {
        const auto& [w, h] = entry;
        if (w == width) return h;
        if (w < width && (!below || w > below->first)) below = &entry;
        if (w > width && (!above || w < above->first)) above = &entry;
    }
    if (evenLines_ && below && above && below->second == above->second) return below->second;
    const std::optional<QSize> own = sizeForWidth(width);
    const int h = own ? own->height() : QLabel::heightForWidth(width);
    // A few widths are in use at a time: the panel's with and without its scroll bar, the
    // widths a scroll area tries on its way to room for its bar, and the columns' shares while
    // a layout settles.
    if (heights_.size() >= 32) heights_.erase(heights_.begin());
    heights_.push_back({width, h});
    return h;
}

QSize TextLabel::sizeHint() const {
    // The label's own answer polishes it first, which may bring it its font.
    ensurePolished();
    refresh();
    if (!sizeHint_) {
        const std::optional<QSize> own = sizeForWidth(-1);
        sizeHint_ = own ? *own : QLabel::sizeHint();
    }
    return *sizeHint_;
}

QSize TextLabel::minimumSizeHint() const {
    ensurePolished();
    refresh();
    if (minimumSizeHint_) return *minimumSizeHint_;
    const std::optional<QSize> preferred = sizeForWidth(-1);
    if (!preferred) return *(minimumSizeHint_ = QLabel::minimumSizeHint());
    // One line high, and as wide as the widest word.
    QSize least(sizeForWidth(0)->width(), sizeForWidth(QWIDGETSIZE_MAX)->height());
    if (preferred->height() < least.height()) least.setHeight(preferred->height());
    return *(minimumSizeHint_ = least);
}

void TextLabel::paintEvent(QPaintEvent* e) {
    if (!LabelMeasure::canPaint(*this)) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    measure_.paint(*this, painter);
}

std::optional<QSize> TextLabel::sizeForWidth(int width) const {
    if (!LabelMeasure::canMeasure(*this)) return std::nullopt;
    return measure_.sizeForWidth(*this, width);
}

void TextLabel::refresh() const {
    Settings now{text(),      font(),        contentsMargins(), frameWidth(), margin(),
                 indent(),    minimumSize(), maximumSize(),     sizePolicy(), wordWrap(),
                 alignment(), textFormat(),  layoutDirection()};
    if (now == settings_) return;
    heights_.clear();
    sizeHint_.reset();
    minimumSizeHint_.reset();
    settings_ = std::move(now);
    evenLines_ = fixedLineHeight_ || (settings_.format == Qt::PlainText && allInFont());
}

bool TextLabel::allInFont() const {
    // The font itself, not the fonts that stand in for it where it lacks a character.
    const QRawFont own = QRawFont::fromFont(settings_.font);
    if (!own.isValid()) return false;
    const QString& text = settings_.text;
    for (int i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        if (!own.supportsCharacter(c)) return false;
    }
    return true;
}

}  // namespace kvarelo::looks
