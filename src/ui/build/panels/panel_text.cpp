/*
 * Turns document text into one-line strings and into wrapped paragraphs that are measured and
 * painted. A RunsLabel makes a new RunsText whenever its runs or font change, and the RunsText
 * builds its QTextLayout at the first measure or paint. Measuring and painting both go through
 * layOut, which leaves the shared layout broken at the last width asked for. Painting therefore
 * breaks the lines again at its own width before it draws.
 */
#include "ui/build/panels/panel_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "model/shown_text.h"
#include "ui/looks/label_measure.h"

namespace kvarelo::panels {
namespace {

// Lays the paragraph out at this width and hands each line, with the top of its line box, to f.
// A layout laid out before keeps its shaped text: only its lines are broken anew.
template <typename F>
int layOut(QTextLayout& layout, int width, qreal lineHeight, F&& f) {
    qreal y = 0;
    for (QTextLine line = looks::firstLine(layout); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        const qreal box = lineHeight > 0 ? lineHeight : line.height();
        // Half of the extra space goes above the text, as with line-height in a browser.
        line.setPosition(QPointF(0, y + (box - line.height()) / 2));
        f(line, y);
        y += box;
    }
    layout.endLayout();
    // Rounded up so that no fraction is cut off: three lines of 16.5 give 50.
    return static_cast<int>(std::ceil(y));
}

QString linesAsSpaces(const QString& text) {
    // Most texts are one line already: they are shared, not copied.
    const auto breaksLine = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
    };
    if (std::none_of(text.begin(), text.end(), breaksLine)) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // CR LF counts as one break, so "a\r\nb" becomes "a b" with a single space.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out += u' ';
        } else if (c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029)) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

QString oneLine(const QString& text) {
    // The limit counts UTF-16 units here but bytes in the other overload, so the two can cut the
    // same non-ASCII text at different places.
    if (text.size() <= qsizetype(kShownBytes)) return linesAsSpaces(text);
    // Never half of a surrogate pair.
    const qsizetype end = text[kShownBytes].isLowSurrogate() ? kShownBytes - 1 : kShownBytes;
    return linesAsSpaces(text.left(end)) + QString::fromUtf8("…");
}

QString oneLine(std::string_view text) {
    // Shortened while still bytes, so a huge text is never converted whole.
    if (text.size() > kShownBytes) return linesAsSpaces(QString::fromStdString(shownText(text)));
    return linesAsSpaces(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

RunsText::RunsText() : shaped_(std::make_shared<Shaped>()) {}

RunsText::RunsText(QList<looks::TextRun> runs, QFont font, qreal lineHeight)
    : shaped_(std::make_shared<Shaped>()),
      runs_(std::move(runs)),
      font_(std::move(font)),
      lineHeight_(lineHeight) {
    // Reads the member, since the parameter has been moved from. boldRanges counts its positions
    // in this joined text.
    for (const looks::TextRun& r : runs_) text_ += r.text;
}

namespace {

QList<QTextLayout::FormatRange> boldRanges(const QList<looks::TextRun>& runs) {
    QList<QTextLayout::FormatRange> ranges;
    // Position in UTF-16 units, moved on by regular runs too: "if " regular, then "yes" bold,
    // gives start 3 and length 3.
    int start = 0;
    for (const looks::TextRun& r : runs) {
        if (r.bold && !r.text.isEmpty()) {
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = static_cast<int>(r.text.size());
            range.format.setFontWeight(QFont::Bold);
            ranges.append(range);
        }
        start += static_cast<int>(r.text.size());
    }
    return ranges;
}

}  // namespace

// Defined here because the header only forward-declares QTextLayout, and unique_ptr needs the
// complete type to delete it.
RunsText::Shaped::~Shaped() = default;

QTextLayout& RunsText::layout() const {
    std::unique_ptr<QTextLayout>& layout = shaped_->layout;
    if (!layout) {
        layout = std::make_unique<QTextLayout>(text_, font_);
        layout->setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setFormats(boldRanges(runs_));
    }
    return *layout;
}

int RunsText::heightForWidth(int width) const {
    return layOut(layout(), width, lineHeight_, [](const QTextLine&, qreal) {});
}

int RunsText::naturalWidth() const {
    qreal widest = 0;
    // A width of about a million pixels keeps the text from wrapping. The widest line is taken
    // because a line separator in the text still starts a new one.
    layOut(layout(), 1 << 20, lineHeight_, [&](const QTextLine& line, qreal) {
        widest = std::max(widest, line.naturalTextWidth());
    });
    return static_cast<int>(std::ceil(widest));
}

RunsText::LastLine RunsText::lastLine(int width) const {
    LastLine last;
    // The callback runs for each line and overwrites the values, so those of the last line remain.
    last.height = layOut(layout(), width, lineHeight_, [&](const QTextLine& line, qreal top) {
        last.top = top;
        last.lineHeight = line.height();
        last.width = line.naturalTextWidth();
    });
    return last;
}

int RunsText::paint(QPainter& p, QPointF topLeft, int width, const QColor& color) const {
    QTextLayout& laid = layout();
    const int height = layOut(laid, width, lineHeight_, [](const QTextLine&, qreal) {});
    p.save();
    // The formats set only a weight, so the text takes its colour from the pen.
    p.setPen(color);
    laid.draw(&p, topLeft);
    p.restore();
    return height;
}

int advanceOf(const QFont& font, const QString& text) {
    struct Kept {
        QString text;
        QFont font;
        int width = 0;
    };
    static std::array<Kept, 8> kept;
    static size_t next = 0;
    // Unfilled slots hold a null text, which compares equal to an empty one; the isNull test keeps
    // them from matching.
    for (const Kept& k : kept)
        if (!k.text.isNull() && k.text == text && k.font == font) return k.width;
    Kept& slot = kept[next];
    // Slots are reused in turn, 7 being followed by 0; a hit does not make an entry stay longer.
    next = (next + 1) % kept.size();
    slot = {text, font, QFontMetrics(font).horizontalAdvance(text)};
    return slot.width;
}

RunsLabel::RunsLabel(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RunsLabel::setRuns(QList<looks::TextRun> runs, int pixelSize, qreal lineHeight) {
    runs_ = std::move(runs);
    pixelSize_ = pixelSize;
    lineHeight_ = lineHeight;
    rebuild();
}

void RunsLabel::setColor(const QColor& c) {
    color_ = c;
    // Colour affects neither shaping nor size, so a repaint is enough.
    update();
}

void RunsLabel::rebuild() {
    QFont f = font();
    f.setPixelSize(pixelSize_);
    paragraph_ = RunsText(runs_, f, lineHeight_);
    // Both kept measures must be dropped before updateGeometry makes the layouts ask again; -1
    // means not measured yet.
    naturalWidth_ = -1;
    heights_.clear();
    setAccessibleName(paragraph_.plainText());
    updateGeometry();
    update();
}

int RunsLabel::heightForWidth(int width) const {
    return heights_.at(width, [this](int w) { return paragraph_.heightForWidth(w); });
}

QSize RunsLabel::sizeHint() const {
    if (naturalWidth_ < 0) naturalWidth_ = paragraph_.naturalWidth();
    return {naturalWidth_, heightForWidth(std::max(1, naturalWidth_))};
}

// The width may shrink to nothing, but the height must fit the text at the present width.
QSize RunsLabel::minimumSizeHint() const { return {0, heightForWidth(std::max(1, width()))}; }

void RunsLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor c = color_.isValid() ? color_ : palette().color(QPalette::WindowText);
    paragraph_.paint(p, QPointF(0, 0), width(), c);
}

void RunsLabel::changeEvent(QEvent* e) {
    // The font comes from the style sheet, which arrives once the widget is polished.
    if (e->type() == QEvent::FontChange) rebuild();
    QWidget::changeEvent(e);
}

}  // namespace kvarelo::panels
