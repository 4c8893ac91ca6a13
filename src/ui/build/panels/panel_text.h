// Showing document texts in the side panels: on one line where a list shows them, and as
// paragraphs that mix bold and regular pieces without ever reading a text as markup.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <string_view>

#include "ui/looks/looks.h"

class QPainter;
class QTextLayout;

namespace kvarelo::panels {

// A document text as one line: every line break (CR LF, CR, LF, U+2028, U+2029) becomes a space.
// Of a text longer than a view shows (kShownBytes), only its beginning, followed by "…".
QString oneLine(std::string_view text);
QString oneLine(const QString& text);

// A paragraph of plain pieces, some bold, wrapped at word boundaries (anywhere when a word is
// longer than the line). Each line is lineHeight pixels tall (its natural height when 0), the
// text centred in it as a browser does with line-height.
class RunsText {
public:
    RunsText();
    RunsText(QList<looks::TextRun> runs, QFont font, qreal lineHeight = 0);

    // The paragraph's height at this width, in whole pixels.
    int heightForWidth(int width) const;
    // The width of the paragraph set on one line.
    int naturalWidth() const;
    // The paragraph's last line at this width: the top of its line box, its height and the
    // width of its text; and the paragraph's height.
    struct LastLine {
        qreal top = 0;
        qreal lineHeight = 0;
        qreal width = 0;
        int height = 0;
    };
    LastLine lastLine(int width) const;
    // Paints the paragraph with its top-left corner at topLeft; returns its height.
    int paint(QPainter& p, QPointF topLeft, int width, const QColor& color) const;
    QString plainText() const { return text_; }

private:
    // The paragraph shaped once, its lines broken again for each width; copies share it, made
    // or not.
    struct Shaped {
        std::unique_ptr<QTextLayout> layout;
        ~Shaped();
    };
    QTextLayout& layout() const;

    std::shared_ptr<Shaped> shaped_;
    QString text_;
    QList<looks::TextRun> runs_;
    QFont font_;
    qreal lineHeight_ = 0;
};

// The width QFontMetrics gives a text in a font, kept for the few texts measured over and over
// (each measure shapes the text anew). For the window's thread, and fonts sized in pixels: a
// font's size in points is not part of what the kept widths are told apart by.
int advanceOf(const QFont& font, const QString& text);

// The heights of a text at the last few widths asked for: a layout asks at the natural width,
// and a scroll area at its width with and without its scroll bar.
class HeightCache {
public:
    template <typename F>
    int at(int width, F&& measure) {
        for (const Entry& e : entries_)
            if (e.width == width) return e.height;
        Entry& slot = entries_[next_];
        next_ = (next_ + 1) % int(entries_.size());
        slot = {width, measure(width)};
        return slot.height;
    }
    void clear() { entries_ = {}; }

private:
    struct Entry {
        int width = -1;
        int height = 0;
    };
    std::array<Entry, 4> entries_{};
    int next_ = 0;
};

// A widget showing a RunsText, its height following its width. Screen readers read its text.
class RunsLabel : public QWidget {
public:
    explicit RunsLabel(QWidget* parent = nullptr);

    void setRuns(QList<looks::TextRun> runs, int pixelSize, qreal lineHeight = 0);
    void setColor(const QColor& c);
    // The text as shown, without formatting.
    QString text() const { return paragraph_.plainText(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void rebuild();

    QList<looks::TextRun> runs_;
    int pixelSize_ = 12;
    qreal lineHeight_ = 0;
    QColor color_;
    RunsText paragraph_;
    // Layouts ask for the height at the natural width (for the size hint) and at the width
    // given, in turns, and a long list asks it of hundreds of labels at every relayout: both
    // answers are kept until the text or the font changes.
    mutable int naturalWidth_ = -1;
    mutable HeightCache heights_;
};

}  // namespace kvarelo::panels
