#include "ui/looks/screen_layouts.h"

#include <QWidget>
#include <algorithm>

namespace kvarelo {
namespace {

// Where the space below one control meets the space above the next: the larger of the positive
// ones, less the more negative of the negative ones.
int collapse(int below, int above) {
    return std::max({below, above, 0}) + std::min({below, above, 0});
}

int heightAt(const QLayoutItem* item, int width) {
    // A wrapping control's minimum height is measured at its narrowest; at any other width its
    // height for that width is what it needs.
    if (item->hasHeightForWidth()) return item->heightForWidth(width);
    const int least = item->minimumSize().height();
    return std::clamp(item->sizeHint().height(), least,
                      std::max(least, item->maximumSize().height()));
}

}  // namespace

CentredColumn::CentredColumn(QWidget* parent, int maxWidth, int padding)
    : QLayout(parent), maxWidth_(maxWidth), padding_(padding) {
    setContentsMargins(0, 0, 0, 0);
}

CentredColumn::~CentredColumn() { delete item_; }

void CentredColumn::setItem(QLayoutItem* item) {
    delete item_;
    item_ = item;
    invalidate();
}

QLayoutItem* CentredColumn::takeAt(int index) {
    if (index != 0 || !item_) return nullptr;
    QLayoutItem* taken = item_;
    item_ = nullptr;
    return taken;
}

int CentredColumn::columnWidth(int width) const {
    return std::max(0, std::min(width - 2 * padding_, maxWidth_));
}

int CentredColumn::itemHeight(int width) const {
    if (!item_) return 0;
    return heightAt(item_, columnWidth(width));
}

QSize CentredColumn::sizeHint() const {
    const int w =
        item_ ? std::min(item_->sizeHint().width(), maxWidth_) + 2 * padding_ : 2 * padding_;
    return {w, heightForWidth(w)};
}

QSize CentredColumn::minimumSize() const {
    // The least height is the one at the full column width: a page that holds the column is as
    // tall as its content at the width it has (heightForWidth), never as tall as the content
    // would be at its narrowest.
    const int w = (item_ ? item_->minimumSize().width() : 0) + 2 * padding_;
    return {w, heightForWidth(std::max(w, maxWidth_ + 2 * padding_))};
}

int CentredColumn::heightForWidth(int width) const { return itemHeight(width) + 2 * padding_; }

void CentredColumn::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (!item_) return;
    const int w = columnWidth(rect.width());
    const int x = rect.left() + padding_ + (rect.width() - 2 * padding_ - w) / 2;
    item_->setGeometry(QRect(x, rect.top() + padding_, w, itemHeight(rect.width())));
}

MarginColumn::MarginColumn(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

MarginColumn::~MarginColumn() {
    for (Item& i : items_) delete i.item;
}

void MarginColumn::addWidget(QWidget* widget, int above, int below) {
    addChildWidget(widget);
    items_.push_back({new QWidgetItem(widget), above, below});
    invalidate();
}

void MarginColumn::addItem(QLayoutItem* item) {
    items_.push_back({item, 0, 0});
    invalidate();
}

QLayoutItem* MarginColumn::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)].item : nullptr;
}

QLayoutItem* MarginColumn::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* taken = items_[size_t(index)].item;
    items_.erase(items_.begin() + index);
    invalidate();
    return taken;
}

int MarginColumn::arrange(const QRect& rect, bool apply) const {
    const QMargins m = contentsMargins();
    const int width = std::max(0, rect.width() - m.left() - m.right());
    int y = rect.top() + m.top();
    int pendingBelow = 0;
    bool first = true;
    for (const Item& i : items_) {
        if (i.item->isEmpty()) continue;
        y += first ? std::max(0, i.above) : collapse(pendingBelow, i.above);
        first = false;
        const int w = std::min(width, i.item->maximumSize().width());
        const int h = heightAt(i.item, w);
        if (apply) i.item->setGeometry(QRect(rect.left() + m.left(), y, w, h));
        y += h;
        pendingBelow = i.below;
    }
    y += std::max(0, pendingBelow) + m.bottom();
    return y - rect.top();
}

QSize MarginColumn::sizeHint() const {
    int w = 0;
    for (const Item& i : items_)
        if (!i.item->isEmpty()) w = std::max(w, i.item->sizeHint().width());
    const QMargins m = contentsMargins();
    w += m.left() + m.right();
    return {w, heightForWidth(w)};
}

QSize MarginColumn::minimumSize() const {
    int w = 0;
    for (const Item& i : items_)
        if (!i.item->isEmpty()) w = std::max(w, i.item->minimumSize().width());
    const QMargins m = contentsMargins();
    w += m.left() + m.right();
    return {w, heightForWidth(w)};
}

int MarginColumn::heightForWidth(int width) const {
    if (width != cachedWidth_) {
        cachedHeight_ = arrange(QRect(0, 0, width, 0), false);
        cachedWidth_ = width;
    }
    return cachedHeight_;
}

void MarginColumn::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

void MarginColumn::invalidate() {
    cachedWidth_ = -1;
    QLayout::invalidate();
}

}  // namespace kvarelo
