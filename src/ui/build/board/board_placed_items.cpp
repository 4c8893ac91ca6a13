#include "ui/build/board/board_placed_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvarelo::board {
namespace {

// A cell is a little more than half the view at 100 %, so that the view meets a few of them
// and a card one or two; a board too large for this many cells across or down gets larger
// cells.
constexpr double kCellSize = 512;
constexpr int32_t kMostCellsAcross = 256;
// An item over more cells than this (a long link across the board) is listed apart and looked
// at every time.
constexpr double kMostCellsOfAnItem = 64;
// Items moved since the cells were made, looked at every time, before the cells are made again.
constexpr size_t kFewestLoose = 256;

int32_t cellAt(double v, double origin, double size, int32_t count) {
    if (std::isnan(v)) return 0;
    const double cell = std::floor((v - origin) / size);
    return int32_t(std::clamp(cell, 0.0, double(count - 1)));
}

}  // namespace

PlacedItems::CellRange PlacedItems::cellsOf(double left, double top, double right,
                                            double bottom) const {
    return {cellAt(left, originX_, cellSize_, columns_), cellAt(top, originY_, cellSize_, rows_),
            cellAt(right, originX_, cellSize_, columns_),
            cellAt(bottom, originY_, cellSize_, rows_)};
}

void PlacedItems::clear() {
    places_.clear();
    extras_.clear();
    shown_.clear();
    loose_.clear();
    cellsStale_ = true;
}

void PlacedItems::reserve(size_t count) {
    places_.reserve(count);
    extras_.reserve(count);
}

void PlacedItems::put(size_t slot, QGraphicsItem* item, const QRectF& rect, bool shown) {
    if (slot >= places_.size()) {
        places_.resize(slot + 1);
        extras_.resize(slot + 1);
        cellsStale_ = true;
    }
    Placed& p = places_[slot];
    const bool moved = p.left != rect.left() || p.top != rect.top() ||
                       p.right != rect.right() || p.bottom != rect.bottom();
    // Another item in the slot (blocks added or taken away before it): the cells are made
    // again. The same item elsewhere is one moved.
    if (p.item != item) cellsStale_ = true;
    p.item = item;
    p.left = rect.left(), p.top = rect.top(), p.right = rect.right(), p.bottom = rect.bottom();
    if (moved) loosen(slot);
    setShown(slot, shown);
}

void PlacedItems::truncate(size_t count) {
    if (count >= places_.size()) return;
    for (size_t slot = count; slot < places_.size(); ++slot) setShown(slot, false);
    places_.resize(count);
    extras_.resize(count);
    cellsStale_ = true;
}

void PlacedItems::move(size_t slot, const QRectF& rect) {
    Placed& p = places_[slot];
    p.left = rect.left(), p.top = rect.top(), p.right = rect.right(), p.bottom = rect.bottom();
    loosen(slot);
}

void PlacedItems::loosen(size_t slot) {
    if (cellsStale_) return;
    Extra& e = extras_[slot];
    if (!e.loose) {
        e.loose = true;
        loose_.push_back(uint32_t(slot));
    }
    if (loose_.size() > std::max(kFewestLoose, places_.size() / 16)) cellsStale_ = true;
}

void PlacedItems::setShown(size_t slot, bool shown) {
    Placed& p = places_[slot];
    if (p.shown == shown) return;
    p.shown = shown;
    Extra& e = extras_[slot];
    if (shown) {
        e.shownAt = uint32_t(shown_.size());
        shown_.push_back(uint32_t(slot));
        return;
    }
    const uint32_t last = shown_.back();
    shown_[e.shownAt] = last;
    extras_[last].shownAt = e.shownAt;
    shown_.pop_back();
}

void PlacedItems::makeCells() const {
    cellsStale_ = false;
    for (const uint32_t slot : loose_)
        if (slot < extras_.size()) extras_[slot].loose = false;
    loose_.clear();
    wide_.clear();

    // The grid covers every item with bounds; one without is in the edge cells.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const Placed& p : places_) {
        if (!std::isfinite(p.left) || !std::isfinite(p.top) || !std::isfinite(p.right) ||
            !std::isfinite(p.bottom))
            continue;
        minX = std::min(minX, p.left), minY = std::min(minY, p.top);
        maxX = std::max(maxX, p.right), maxY = std::max(maxY, p.bottom);
    }
    if (!(minX <= maxX && minY <= maxY)) minX = minY = 0, maxX = maxY = 1;
    // Cards at both ends of what a number holds lie further apart than a number holds.
    const double widest = std::numeric_limits<double>::max();
    const double width = std::clamp(maxX - minX, 1.0, widest);
    const double height = std::clamp(maxY - minY, 1.0, widest);
    cellSize_ = std::max(kCellSize, std::max(width, height) / kMostCellsAcross);
    originX_ = minX, originY_ = minY;
    columns_ = std::clamp(int32_t(std::ceil(width / cellSize_)), 1, kMostCellsAcross);
    rows_ = std::clamp(int32_t(std::ceil(height / cellSize_)), 1, kMostCellsAcross);

    // Counted cell by cell, then listed: two passes over the items and no room asked for
    // cell by cell.
    const size_t cells = size_t(columns_) * size_t(rows_);
    cellStart_.assign(cells + 1, 0);
    const auto eachCell = [&](const Placed& p, auto&& f) {
        const CellRange r = cellsOf(p.left, p.top, p.right, p.bottom);
        for (int32_t y = r.y0; y <= r.y1; ++y)
            for (int32_t x = r.x0; x <= r.x1; ++x) f(size_t(y) * size_t(columns_) + size_t(x));
    };
    const auto isWide = [&](const Placed& p) {
        const CellRange r = cellsOf(p.left, p.top, p.right, p.bottom);
        return (double(r.x1) - r.x0 + 1) * (double(r.y1) - r.y0 + 1) > kMostCellsOfAnItem;
    };
    for (size_t slot = 0; slot < places_.size(); ++slot) {
        const Placed& p = places_[slot];
        if (isWide(p)) {
            wide_.push_back(uint32_t(slot));
            continue;
        }
        eachCell(p, [&](size_t cell) { ++cellStart_[cell + 1]; });
    }
    for (size_t cell = 0; cell < cells; ++cell) cellStart_[cell + 1] += cellStart_[cell];
    cellSlots_.resize(cellStart_[cells]);
    std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t slot = 0, w = 0; slot < places_.size(); ++slot) {
        if (w < wide_.size() && wide_[w] == slot) {
            ++w;
            continue;
        }
        eachCell(places_[slot], [&](size_t cell) { cellSlots_[next[cell]++] = uint32_t(slot); });
    }
}

}  // namespace kvarelo::board
