// A label of text that keeps its sizes and its laid-out text. A label lays its text out afresh
// for every size it is asked for (a rich text label twice, and many times over for its
// preferred size) and every time it is painted, and a panel's layout asks many times, for a few
// widths, whenever anything in it moves. Here the sizes are kept for as long as everything they
// are measured from stays as it is (a style or a polish that leaves the font and the margins as
// they were keeps them), and a plain text is shaped once, broken into lines again only for a
// new width, and painted from the lines laid out.
#pragma once

#include <QLabel>
#include <optional>
#include <utility>
#include <vector>

#include "ui/looks/label_measure.h"

namespace kvarelo::looks {

class TextLabel : public QLabel {
public:
    using QLabel::QLabel;

    // Every line of the text is as tall as every other (a fixed line height): the height then
    // only grows as the width shrinks, so that a width between two widths of the same height
    // has that height too. A plain text has even lines when its own font has every character
    // of it (a character from another font may make its line taller).
    void setEvenLines(bool even) { fixedLineHeight_ = even; }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    // The label's size at this width (-1: at the width it prefers) as a QLabel measures it, when
    // it is measured here; nothing when QLabel's own measure is to be asked.
    virtual std::optional<QSize> sizeForWidth(int width) const;

private:
    // Everything the sizes are measured from.
    struct Settings {
        QString text;
        QFont font;
        QMargins margins;
        int frameWidth = 0;
        int margin = 0;
        int indent = 0;
        QSize minimumSize;
        QSize maximumSize;
        QSizePolicy policy;
        bool wrap = false;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Settings&) const = default;
    };
    void refresh() const;
    bool allInFont() const;

    bool fixedLineHeight_ = false;
    mutable bool evenLines_ = false;
    mutable Settings settings_;
    mutable std::vector<std::pair<int, int>> heights_;
    mutable std::optional<QSize> sizeHint_;
    mutable std::optional<QSize> minimumSizeHint_;
    LabelMeasure measure_;
};

}  // namespace kvarelo::looks
