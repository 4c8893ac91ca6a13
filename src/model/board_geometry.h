// The numbers of the BUILD board, apart from any drawing: its extent, the zoom steps, fitting the
// board to the blocks, the curves of the links, where a dragged card may go and which card a
// dropped link lands on. All lengths are board pixels unless they say otherwise.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace kvarelo {

inline constexpr double kBoardWidth = 2400;
inline constexpr double kBoardHeight = 1500;
inline constexpr double kCardWidth = 235;
// A card's height where it must be known before the card is drawn.
inline constexpr double kEstimatedCardHeight = 120;
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 1.8;
// A fit never zooms in further than this, although the buttons do.
inline constexpr double kMaxFitZoom = 1.25;
inline constexpr double kFitPadding = 80;
// The step of the zoom buttons and of Ctrl with the wheel.
inline constexpr double kZoomStep = 0.1;
// How far a dragged card's top-left corner may go.
inline constexpr double kDragMinX = 10;
inline constexpr double kDragMaxX = 2100;
inline constexpr double kDragMinY = 10;
inline constexpr double kDragMaxY = 1320;

struct BoardPoint {
    double x = 0;
    double y = 0;
    bool operator==(const BoardPoint&) const = default;
};

// A card's rectangle; a point on its edge lies inside.
struct BoardRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool contains(BoardPoint p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// The zoom a request ends in: rounded to two decimals (halves upwards), then limited to
// 0.25..1.8, so that repeated steps never drift.
double roundZoom(double value);

// Scroll offsets, in screen pixels.
struct ScrollOffsets {
    double left = 0;
    double top = 0;
};

// Where to scroll after a zoom change so that the board point at the viewport's centre stays
// there; never before the start of the scroll range (0, unless cards lie left of or above the
// board).
ScrollOffsets centredScroll(ScrollOffsets before, double oldZoom, double newZoom,
                            double viewportWidth, double viewportHeight,
                            ScrollOffsets rangeStart = {});

// Fitting the board to all blocks: the zoom before it is rounded, and the offsets that bring
// the blocks' top-left corner, less the padding, to the viewport's top-left corner.
struct Fit {
    double zoom = 1;
    ScrollOffsets scroll;
};
Fit fitToBlocks(const std::vector<Node>& nodes, double viewportWidth, double viewportHeight,
                ScrollOffsets rangeStart = {});

// A link's cubic curve: it leaves its start to the right and enters its end from the left.
struct Curve {
    BoardPoint start;
    BoardPoint control1;
    BoardPoint control2;
    BoardPoint end;
};
// A flow link: the bend is the larger of 70 and 0.45 of the horizontal distance.
Curve linkCurve(BoardPoint start, BoardPoint end);
// The link being drawn from a handle: the larger of 55 and 0.42 of the horizontal distance.
Curve tempLinkCurve(BoardPoint start, BoardPoint end);
// The point above which a link's label is centred, its text's baseline.
BoardPoint linkLabelBaseline(BoardPoint start, BoardPoint end);

// The arrowhead at a link's end, for a line of this width: tip, then the two base corners. It
// points to the right, its tip 0.7 widths beyond the end and its base 6.3 widths before it,
// 7 widths across.
std::array<BoardPoint, 3> arrowhead(BoardPoint end, double lineWidth);

// A dragged card's top-left corner for the pointer at p, gripped at this offset from the
// corner; kept within the drag limits.
BoardPoint draggedCardCorner(BoardPoint pointer, BoardPoint grip);

// The card a link dropped at p lands on: the first block in node-list order, other than the
// source, whose card (as given by cardOf, nothing for a block without a card) contains p.
// Gives its index in the node list, or nothing.
std::optional<size_t> findDropTarget(const std::vector<Node>& nodes, BoardPoint p,
                                     std::string_view sourceId,
                                     const std::function<std::optional<BoardRect>(size_t)>& cardOf);

}  // namespace kvarelo
