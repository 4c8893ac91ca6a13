// Showing document texts in the side panels: on one line where a list shows them, and as
// paragraphs that mix bold and regular pieces without ever reading a text as markup.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>
#include <string_view>

#include "ui/shell/looks.h"

class QPainter;

namespace kvarelo::panels {

// A document text as one line: every line break (CR LF, CR, LF, U+2028, U+2029) becomes a space.
QString oneLine(std::string_view text);
QString oneLine(const QString& text);

// A paragraph of plain pieces, some bold, wrapped at word boundaries (anywhere when a word is
// longer than the line). Each line is lineHeight pixels tall (its natural height when 0), the
// text centred in it as a browser does with line-height.
class RunsText {
public:
    RunsText() = default;
    RunsText(QList<looks::TextRun> runs, QFont font, qreal lineHeight = 0);

    // The paragraph's height at this width, in whole pixels.
    int heightForWidth(int width) const;
    // The width of the paragraph set on one line.
    int naturalWidth() const;
    // Paints the paragraph with its top-left corner at topLeft; returns its height.
    int paint(QPainter& p, QPointF topLeft, int width, const QColor& color) const;
    QString plainText() const { return text_; }

private:
    QString text_;
    QList<looks::TextRun> runs_;
    QFont font_;
    qreal lineHeight_ = 0;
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
    mutable int cachedWidth_ = -1;
    mutable int cachedHeight_ = 0;
};

}  // namespace kvarelo::panels
