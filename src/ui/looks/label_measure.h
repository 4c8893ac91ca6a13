// The sizes a label gives a plain text that wraps, measured from one laid-out copy of the text.
// A QLabel lays its text out afresh, shaping every word again, for each size it is asked for;
// here the shaped text is kept and only broken into lines again for each width. Every size is
// the one the label itself would give.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <memory>
#include <vector>

class QLabel;
class QTextLayout;

namespace kvarelo::looks {

class LabelMeasure {
public:
    LabelMeasure();
    ~LabelMeasure();

    // Whether this label's sizes can be measured here: plain text that wraps, with no shortcut
    // and not selectable (a label measures those another way).
    static bool canMeasure(const QLabel& label);

    // The size a QLabel gives its text at this width; -1: at the width it prefers.
    QSize sizeForWidth(const QLabel& label, int width) const;

private:
    QRect textBounds(const QLabel& label, int width, int flags) const;
    QTextLayout& lines(const QLabel& label) const;

    // The text laid out, for the label's text and font as they were then.
    mutable std::unique_ptr<QTextLayout> lines_;
    mutable QString text_;
    mutable QFont font_;
    mutable double leading_ = 0;
    // The bounds at the widths asked lately: each layout shapes the text anew.
    struct Bounds {
        int width = 0;
        int flags = 0;
        QRect rect;
    };
    mutable std::vector<Bounds> bounds_;
};

}  // namespace kvarelo::looks
