// The sizes and the picture a label gives its plain text, from one laid-out copy of the text.
// A QLabel lays its text out afresh, shaping every word again, for each size it is asked for
// and for each time it is painted; here the shaped text is kept, broken into lines again only
// for a new width, and painted as laid out. Every size and every pixel is the label's own.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <memory>
#include <vector>

class QLabel;
class QPainter;
class QTextLayout;
class QTextLine;

namespace kvarelo::looks {

// The room a label leaves around its text when it measures it (aligned as align says): its
// margin on every side, its indent on the aligned sides, and its contents margins.
QSize roomAroundText(const QLabel& label, int align);
// The rectangle a label sets its text in: its contents less the margin, and less the indent on
// the aligned sides.
QRect textRect(const QLabel& label, int align);

// Starts breaking a layout's text into lines and gives its first line. A layout laid out before
// that keeps its glyphs (QTextLayout::setCacheEnabled) keeps its shaped text and only has its
// lines broken anew: beginLayout would shape the whole text again, which costs far more than
// breaking it. Lines are then made and the layout ended as usual.
QTextLine firstLine(QTextLayout& layout);

class LabelMeasure {
public:
    LabelMeasure();
    ~LabelMeasure();

    // Whether this label's sizes can be measured here: plain text with no shortcut and not
    // selectable (a label measures those another way).
    static bool canMeasure(const QLabel& label);
    // Whether it can be painted here too: set from the left, in an enabled label, in a font
    // without lines through or under it.
    static bool canPaint(const QLabel& label);

    // The size a QLabel gives its text at this width; -1: at the width it prefers.
    QSize sizeForWidth(const QLabel& label, int width) const;
    // Paints the label as a QLabel paints it.
    void paint(const QLabel& label, QPainter& painter) const;

private:
    // The lines laid out at this line width: their height as a label sets them, and the widest.
    struct Lines {
        double lineWidth = -1;
        double height = 0;
        double widest = 0;
    };
    const Lines& layOut(const QLabel& label, double lineWidth) const;
    QRect textBounds(const QLabel& label, int width, int flags) const;
    QTextLayout& lines(const QLabel& label) const;

    // The text laid out, for the label's text, font and wrapping as they were then.
    mutable std::unique_ptr<QTextLayout> lines_;
    mutable QString text_;
    mutable QFont font_;
    mutable bool wrap_ = false;
    mutable double leading_ = 0;
    mutable Lines laidOut_;
    // The bounds at the widths asked lately: each layout shapes the text anew.
    struct Bounds {
        int width = 0;
        int flags = 0;
        QRect rect;
    };
    mutable std::vector<Bounds> bounds_;
};

}  // namespace kvarelo::looks
