// The board's list of where its items paint finds, from its cells, every item within a part of
// the board, whatever was put, moved, shown, hidden or forgotten before, and keeps the list of
// the items on the scene exactly as the items' own marks have it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "ui/build/board/board_placed_items.h"

namespace kvarelo::testing {
namespace {

using board::PlacedItems;

// Stands for an item: the list only keeps it.
QGraphicsItem* itemNo(size_t n) { return reinterpret_cast<QGraphicsItem*>(uintptr_t(n + 1) * 16); }

// A card-sized rectangle, a long link, a very long one across the board, or one far out.
QRectF someRect(std::mt19937& random) {
    std::uniform_real_distribution<double> at(-3000, 12000);
    switch (random() % 8) {
        case 0:
            return {at(random), at(random), 20000 * (random() % 3 + 1.0), 15000};
        case 1:
            return {at(random), at(random), 1800, 40};
        case 2:
            return {at(random) * 1e7, at(random) * 1e7, 300, 120};
        default:
            return {at(random), at(random), 240, 60 + double(random() % 200)};
    }
}

// Every item whose rectangle, as last put or moved, meets the area is found.
void expectFindsWhatMeets(const PlacedItems& placed, const std::vector<QRectF>& rects,
                          const QRectF& area) {
    ASSERT_EQ(placed.size(), rects.size());
    std::set<size_t> near;
    placed.forEachNear(area, [&](size_t slot) { near.insert(slot); });
    for (size_t slot = 0; slot < rects.size(); ++slot) {
        const QRectF& r = rects[slot];
        const auto same = [](double a, double b) { return a == b || (a != a && b != b); };
        EXPECT_TRUE(same(placed[slot].left, r.left()) && same(placed[slot].top, r.top()) &&
                    same(placed[slot].right, r.right()) && same(placed[slot].bottom, r.bottom()))
            << "slot " << slot << " keeps another rectangle than the one put";
        if (!placed[slot].meets(area.left(), area.top(), area.right(), area.bottom())) continue;
        EXPECT_TRUE(near.count(slot)) << "slot " << slot << " meets the area but was not found";
    }
}

void expectShownListAsMarked(const PlacedItems& placed) {
    const std::vector<uint32_t>& listed = placed.shownSlots();
    const std::set<uint32_t> once(listed.begin(), listed.end());
    EXPECT_EQ(once.size(), listed.size()) << "a slot listed twice";
    for (size_t slot = 0; slot < placed.size(); ++slot)
        EXPECT_EQ(placed[slot].shown, once.count(uint32_t(slot)) == 1) << "slot " << slot;
    for (const uint32_t slot : listed) EXPECT_LT(slot, placed.size());
}

TEST(BoardPlacedItems, FindsEveryItemInAnAreaThroughRedrawsMovesAndForgetting) {
    std::mt19937 random(20270104);
    PlacedItems placed;
    std::vector<QRectF> rects;
    size_t made = 0;
    // Redraws of up to 300 items, each keeping, replacing or moving what it finds.
    for (int redraw = 0; redraw < 40; ++redraw) {
        const size_t count = random() % 300;
        placed.reserve(count);
        for (size_t slot = 0; slot < count; ++slot) {
            const bool keep = slot < placed.size() && random() % 3 != 0;
            QGraphicsItem* item = keep ? placed[slot].item : itemNo(made++);
            const QRectF rect = keep && random() % 2
                                    ? QRectF(QPointF(placed[slot].left, placed[slot].top),
                                             QPointF(placed[slot].right, placed[slot].bottom))
                                    : someRect(random);
            placed.put(slot, item, rect, random() % 2 == 0);
            rects.resize(std::max(rects.size(), slot + 1));
            rects[slot] = rect;
        }
        placed.truncate(count);
        rects.resize(count);
        ASSERT_EQ(placed.size(), count);
        // Drags and shows between redraws, the board looked at now and then, as frames do.
        for (int step = 0; step < 400 && count > 0; ++step) {
            if (step % 25 == 0)
                expectFindsWhatMeets(placed, rects, QRectF(someRect(random).topLeft(),
                                                           QSizeF(860, 834)));
            const size_t slot = random() % count;
            if (random() % 2) {
                rects[slot] = someRect(random);
                placed.move(slot, rects[slot]);
            } else {
                placed.setShown(slot, random() % 2 == 0);
            }
        }
        expectShownListAsMarked(placed);
        for (int look = 0; look < 20; ++look) {
            const QRectF view = someRect(random);
            // The view at 100 %, at 25 % and zoomed far out.
            for (const double grow : {860.0, 3440.0, 1e6})
                expectFindsWhatMeets(placed, rects,
                                     QRectF(view.topLeft(), QSizeF(grow, grow * 0.97)));
        }
        if (redraw % 10 == 9) {
            placed.clear();
            rects.clear();
        }
    }
}

TEST(BoardPlacedItems, ItemsOfNoSizeOrWithoutBoundsAreFoundAndForgotten) {
    PlacedItems placed;
    std::vector<QRectF> put;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Among them two cards at both ends of what a number holds, further apart than it holds.
    const QRectF rects[] = {QRectF(100, 100, 0, 0),
                            QRectF(QPointF(-inf, -inf), QPointF(inf, inf)),
                            QRectF(nan, nan, 10, 10),
                            QRectF(-1e300, 5, 2e300, 10),
                            QRectF(-1.7e308, -1.7e308, 10, 10),
                            QRectF(1.7e308, 1.7e308, 10, 10),
                            QRectF(511.5, 511.5, 1, 1)};
    for (size_t slot = 0; slot < std::size(rects); ++slot) {
        placed.put(slot, itemNo(slot), rects[slot], true);
        put.push_back(rects[slot]);
    }
    for (const QRectF& view : {QRectF(0, 0, 860, 834), QRectF(-5e8, -5e8, 1e9, 1e9)})
        expectFindsWhatMeets(placed, put, view);
    placed.truncate(1);
    put.resize(1);
    expectShownListAsMarked(placed);
    put[0] = QRectF(2000, 2000, 240, 80);
    placed.move(0, put[0]);
    expectFindsWhatMeets(placed, put, QRectF(1900, 1900, 500, 500));
}

}  // namespace
}  // namespace kvarelo::testing
