/*
 * Lays items out in order, starts a new line when the next one would not fit, and sets each line
 * against the right edge. arrange() does the work for both measuring and placing, so the height
 * reported for a width matches the lines later drawn at that width. Items that report themselves
 * empty, such as hidden widgets, take neither space nor gap.
 */
#include "ui/looks/flow_layout.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace kvarelo {

RightFlowLayout::RightFlowLayout(QWidget* parent, int hGap, int vGap)
    : QLayout(parent), hGap_(hGap), vGap_(vGap) {
    setContentsMargins(0, 0, 0, 0);
}

RightFlowLayout::~RightFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void RightFlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

// Ownership passes to the caller. The null for an index out of range is what ends the destructor's
// loop.
QLayoutItem* RightFlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

int RightFlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize RightFlowLayout::sizeHint() const {
    // Everything on one line.
    int w = 0;
    int h = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        w += s.width();
        h = std::max(h, s.height());
        ++shown;
    }
    // Gaps stand only between shown items: widths 80, 60 and 100 with a gap of 8 give 240 + 16 =
    // 256.
    if (shown > 1) w += (shown - 1) * hGap_;
    const QMargins m = contentsMargins();
    return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

QSize RightFlowLayout::minimumSize() const {
    // The widest single item: below that nothing can wrap any further.
    QSize size;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void RightFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int RightFlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Line {
        std::vector<QLayoutItem*> items;
        int width = 0;
        int height = 0;
    };
    // One empty line from the start keeps lines.back() valid; if nothing is shown it stays empty
    // and is skipped below.
    std::vector<Line> lines(1);
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        Line* line = &lines.back();
        const int needed = line->items.empty() ? s.width() : line->width + hGap_ + s.width();
        // An item wider than the area still goes on an empty line, so no blank line precedes it.
        // In a width of 200 with a gap of 8, items of 80 and 60 make 148; a third of 100 would
        // need 256 and wraps.
        if (!line->items.empty() && needed > area.width()) {
            lines.emplace_back();
            line = &lines.back();
        }
        line->width = line->items.empty() ? s.width() : line->width + hGap_ + s.width();
        line->height = std::max(line->height, s.height());
        line->items.push_back(item);
    }

    int total = 0;
    for (const Line& line : lines)
        if (!line.items.empty()) total += (total > 0 ? vGap_ : 0) + line.height;
    // Lines that leave room to spare stand centred in it.
    int y = area.top() + std::max(0, (area.height() - total) / 2);
    const int top = y;
    for (const Line& line : lines) {
        if (line.items.empty()) continue;
        if (apply) {
            // QRect::right() is the last pixel inside, hence the 1. A line of 148 in an area from
            // 0 to 200 starts at 52.
            int x = area.right() + 1 - line.width;
            for (QLayoutItem* item : line.items) {
                const QSize s = item->sizeHint();
                item->setGeometry(QRect(QPoint(x, y + (line.height - s.height()) / 2), s));
                x += s.width() + hGap_;
            }
        }
        y += line.height + vGap_;
    }
    // The loop adds a gap after each line, so the last one comes off: two lines of 30 with a gap
    // of 6 advance y by 72 and use 66.
    const int used = y - top - (y > top ? vGap_ : 0);
    const QMargins m = contentsMargins();
    return used + m.top() + m.bottom();
}

}  // namespace kvarelo
