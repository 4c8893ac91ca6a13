// Where each card, or each link, of the board paints, whether it is on the scene, and the
// board cut into cells, each listing the items that paint in it: the items within a part of the
// board are found from the cells it covers, not by looking at every item. A moving board asks
// at every frame what has come into view and what has left it, so that a frame costs what is in
// view, not what the document holds.
//
// The cells are made again, all at once, the first time they are asked after the items changed
// places; an item moved since (a card dragged and its links) is looked at every time instead,
// until so many have moved that the cells are made again.
#pragma once

#include <QRectF>
#include <cstdint>
#include <vector>

class QGraphicsItem;

namespace kvarelo::board {

struct Placed {
    double left = 0, top = 0, right = 0, bottom = 0;
    QGraphicsItem* item = nullptr;
    bool shown = false;  // on the scene

    // Edges that only touch count as apart, as for QRectF::intersects.
    bool meets(double l, double t, double r, double b) const {
        return left < r && right > l && top < b && bottom > t;
    }
};

class PlacedItems {
public:
    size_t size() const { return places_.size(); }
    const Placed& operator[](size_t slot) const { return places_[slot]; }
    auto begin() const { return places_.cbegin(); }
    auto end() const { return places_.cend(); }

    // Forgets every item.
    void clear();
    void reserve(size_t count);
    // Puts an item in this slot (the list grows to hold it), painting within this rectangle,
    // on the scene or not.
    void put(size_t slot, QGraphicsItem* item, const QRectF& rect, bool shown);
    // Forgets the slots from this one on.
    void truncate(size_t count);
    // The item in this slot now paints within this rectangle.
    void move(size_t slot, const QRectF& rect);
    // Notes whether the item in this slot is on the scene.
    void setShown(size_t slot, bool shown);

    // The slots of the items on the scene, in no order.
    const std::vector<uint32_t>& shownSlots() const { return shown_; }
    // Every slot whose item may paint within the area: each item that does is among them,
    // some that do not too, and a slot may come more than once. visit may show and hide
    // items, but not put or move them.
    template <class Visit>
    void forEachNear(const QRectF& area, Visit visit) const;

private:
    struct Extra {
        uint32_t shownAt = 0;  // its place in shown_, when shown
        bool loose = false;    // moved since the cells were made: in loose_, not in the cells
    };
    struct CellRange {
        int32_t x0, y0, x1, y1;
    };
    CellRange cellsOf(double left, double top, double right, double bottom) const;
    void makeCells() const;
    void loosen(size_t slot);

    std::vector<Placed> places_;
    mutable std::vector<Extra> extras_;
    std::vector<uint32_t> shown_;

    // The cells, as of their making: a grid of columns × rows cells of cellSize_ board pixels
    // from (originX_, originY_), the items beyond it in its edge cells; the slots of cell i are
    // cellSlots_[cellStart_[i] .. cellStart_[i + 1]).
    mutable bool cellsStale_ = true;
    mutable double originX_ = 0, originY_ = 0, cellSize_ = 1;
    mutable int32_t columns_ = 1, rows_ = 1;
    mutable std::vector<uint32_t> cellStart_;
    mutable std::vector<uint32_t> cellSlots_;
    mutable std::vector<uint32_t> wide_;  // items over too many cells, looked at every time
    mutable std::vector<uint32_t> loose_;
};

template <class Visit>
void PlacedItems::forEachNear(const QRectF& area, Visit visit) const {
    if (cellsStale_) makeCells();
    const CellRange range = cellsOf(area.left(), area.top(), area.right(), area.bottom());
    for (int32_t y = range.y0; y <= range.y1; ++y)
        for (int32_t x = range.x0; x <= range.x1; ++x) {
            const size_t cell = size_t(y) * size_t(columns_) + size_t(x);
            for (uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const uint32_t slot = cellSlots_[i];
                if (!extras_[slot].loose) visit(slot);
            }
        }
    for (const uint32_t slot : wide_)
        if (!extras_[slot].loose) visit(slot);
    for (const uint32_t slot : loose_) visit(slot);
}

}  // namespace kvarelo::board
