/*
 * Plain arithmetic for the board: zoom, scroll, link curves, dragging and drop hits. Nothing here
 * keeps state; the caller passes in viewport sizes, scroll ranges and card rectangles and applies
 * the results itself.
 */
#include "model/board_geometry.h"

#include <algorithm>
#include <cmath>

namespace kvarelo {
namespace {

constexpr double kLinkMinBend = 70;
constexpr double kLinkBendShare = 0.45;
constexpr double kTempMinBend = 55;
constexpr double kTempBendShare = 0.42;
// The label's baseline lies this far above the curve's midpoint.
constexpr double kLabelLift = 7;

// Both control points move only horizontally, which keeps the ends level. The minimum keeps a bend
// when the ends are nearly above each other: for a flow link 100 across, 45 is raised to 70, while
// 200 across gives 90.
Curve curve(BoardPoint start, BoardPoint end, double minBend, double share) {
    const double bend = std::max(minBend, share * std::abs(end.x - start.x));
    return {start, {start.x + bend, start.y}, {end.x - bend, end.y}, end};
}

}  // namespace

double roundZoom(double value) {
    // NaN fails the comparison and gives the minimum, as negative infinity does; clamp alone would
    // let NaN through.
    if (!std::isfinite(value)) return value > 0 ? kMaxZoom : kMinZoom;
    return std::clamp(std::floor(value * 100 + 0.5) / 100, kMinZoom, kMaxZoom);
}

ScrollOffsets centredScroll(ScrollOffsets before, double oldZoom, double newZoom,
                            double viewportWidth, double viewportHeight, ScrollOffsets rangeStart) {
    // Dividing by the old zoom turns the viewport's centre into a board point. With left 100,
    // width 800 and zoom 1 to 1.5, cx is 500 and the new left is 750 - 400 = 350.
    const double cx = (before.left + viewportWidth / 2) / oldZoom;
    const double cy = (before.top + viewportHeight / 2) / oldZoom;
    return {std::max(rangeStart.left, cx * newZoom - viewportWidth / 2),
            std::max(rangeStart.top, cy * newZoom - viewportHeight / 2)};
}

Fit fitToBlocks(const std::vector<Node>& nodes, double viewportWidth, double viewportHeight,
                ScrollOffsets rangeStart) {
    // Must come before the front() calls, which need at least one block.
    if (nodes.empty()) return {1, {0, 0}};
    double minX = nodes.front().x;
    double minY = nodes.front().y;
    double maxX = minX + kCardWidth;
    double maxY = minY + kEstimatedCardHeight;
    for (const Node& n : nodes) {
        minX = std::min(minX, n.x);
        minY = std::min(minY, n.y);
        maxX = std::max(maxX, n.x + kCardWidth);
        maxY = std::max(maxY, n.y + kEstimatedCardHeight);
    }
    const double contentW = maxX - minX + 2 * kFitPadding;
    const double contentH = maxY - minY + 2 * kFitPadding;
    // The tighter side decides. One block at (90, 70) in an 800 by 600 viewport gives about 2.03
    // and 2.14, cut to 1.25; the offsets are then 12.5 and, with the range starting at 0, 0
    // instead of -12.5.
    const double f = std::clamp(std::min(viewportWidth / contentW, viewportHeight / contentH),
                                kMinZoom, kMaxFitZoom);
    // The offsets use the fit as computed, before the board rounds it.
    return {f,
            {std::max(rangeStart.left, (minX - kFitPadding) * f),
             std::max(rangeStart.top, (minY - kFitPadding) * f)}};
}

Curve linkCurve(BoardPoint start, BoardPoint end) {
    return curve(start, end, kLinkMinBend, kLinkBendShare);
}

Curve tempLinkCurve(BoardPoint start, BoardPoint end) {
    return curve(start, end, kTempMinBend, kTempBendShare);
}

BoardPoint linkLabelBaseline(BoardPoint start, BoardPoint end) {
    return {(start.x + end.x) / 2, (start.y + end.y) / 2 - kLabelLift};
}

std::array<BoardPoint, 3> arrowhead(BoardPoint end, double lineWidth) {
    const double tipX = end.x + 0.7 * lineWidth;
    const double baseX = end.x - 6.3 * lineWidth;
    const double half = 3.5 * lineWidth;
    return {{{tipX, end.y}, {baseX, end.y - half}, {baseX, end.y + half}}};
}

BoardPoint draggedCardCorner(BoardPoint pointer, BoardPoint grip) {
    return {std::clamp(pointer.x - grip.x, kDragMinX, kDragMaxX),
            std::clamp(pointer.y - grip.y, kDragMinY, kDragMaxY)};
}

std::optional<size_t> findDropTarget(
    const std::vector<Node>& nodes, BoardPoint p, std::string_view sourceId,
    const std::function<std::optional<BoardRect>(size_t)>& cardOf) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Compared by id, not position, so every block sharing the source's id is passed over.
        if (nodes[i].id == sourceId) continue;
        const std::optional<BoardRect> card = cardOf(i);
        if (card && card->contains(p)) return i;
    }
    return std::nullopt;
}

}  // namespace kvarelo
