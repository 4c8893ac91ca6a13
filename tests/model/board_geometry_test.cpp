/*
 * Checks the arithmetic behind the board: zoom and scrolling, fitting, link curves, arrowheads,
 * dragging and dropping, and the texts on the cards. The functions are called with plain numbers
 * and blocks, so no window is needed. Coordinates are board units, and a scroll offset is a board
 * coordinate multiplied by the zoom. Results are compared exactly where rounding or a limit fixes
 * them, and with EXPECT_DOUBLE_EQ where they come out of a multiplication.
 */
#include "model/board_geometry.h"

#include <gtest/gtest.h>

#include "model/board_cards.h"
#include "model/editing_fixture.h"

namespace kvarelo {
namespace {

using namespace testing;

// Rounding comes with limits of 0.25 and 1.8: 1.9 falls to 1.8, and 0.125 is lifted to 0.25.
// Halves go up, so 0.455 gives 0.46. The comparison is exact, so the result has to be the same
// double as the written literal.
TEST(BoardGeometry, RoundsZoomToTwoDecimalsWithinItsLimits) {
    const struct {
        double requested;
        double expected;
    } cases[] = {
        {0.456, 0.46},    {0.454, 0.45}, {0.455, 0.46},      {1.0, 1.0},
        {1.8 + 0.1, 1.8}, {1.85, 1.8},   {0.25 - 0.1, 0.25}, {0.2, 0.25},
        {-3, 0.25},       {0.125, 0.25}, {1.234999, 1.23},   {1.235001, 1.24},
    };
    for (const auto& c : cases) EXPECT_EQ(roundZoom(c.requested), c.expected) << c.requested;
}

// Adding 0.1 three times to 1 in floating point gives slightly more than 1.3; rounding after every
// step removes the excess. Thirty steps down run into the lower limit, and the way up then starts
// from 0.25, giving 0.35, 0.45 and 0.55 instead of the earlier tenths.
TEST(BoardGeometry, RepeatedZoomStepsDoNotDrift) {
    double z = 1;
    for (int i = 0; i < 3; ++i) z = roundZoom(z + kZoomStep);
    EXPECT_EQ(z, 1.3);
    for (int i = 0; i < 30; ++i) z = roundZoom(z - kZoomStep);
    EXPECT_EQ(z, 0.25);
    for (int i = 0; i < 3; ++i) z = roundZoom(z + kZoomStep);
    EXPECT_EQ(z, 0.55);
}

TEST(BoardGeometry, KeepsTheCentreWhenZooming) {
    // Viewport 800 × 600 scrolled to (400, 300): the centre shows board point (800, 600).
    const ScrollOffsets after = centredScroll({400, 300}, 1, 1.5, 800, 600);
    // The board point is scaled by the new zoom and half the viewport is taken off: 1200 - 400 =
    // 800 across and 900 - 300 = 600 down.
    EXPECT_DOUBLE_EQ(after.left, 800 * 1.5 - 400);
    EXPECT_DOUBLE_EQ(after.top, 600 * 1.5 - 300);
    // Zooming out near the corner would need negative offsets: it stops at the start.
    const ScrollOffsets corner = centredScroll({0, 10}, 1, 0.5, 800, 600);
    // The centre was board point (400, 310). At 0.5 that asks for 200 - 400 = -200 and 155 - 300 =
    // -145, and both are held at 0.
    EXPECT_EQ(corner.left, 0);
    EXPECT_EQ(corner.top, 0);
}

TEST(BoardGeometry, FitsBlocks) {
    // With no blocks there is nothing to measure, so the answer is zoom 1 without scrolling.
    EXPECT_EQ(fitToBlocks({}, 860, 836).zoom, 1);
    EXPECT_EQ(fitToBlocks({}, 860, 836).scroll.left, 0);

    // A card counts as 235 × 120 with a padding of 80 on every side, so this needs 395 × 280. The
    // viewport would allow a zoom above 2, but fitting stops at 1.25. The scroll is (100 - 80) ×
    // 1.25 = 25.
    const Fit one = fitToBlocks({makeConclusion("c", 100, 100)}, 860, 836);
    EXPECT_EQ(one.zoom, 1.25);
    EXPECT_EQ(one.scroll.left, 25);
    EXPECT_EQ(one.scroll.top, 25);

    // Two blocks 1000 apart: the fit keeps its unrounded value for the offsets.
    const Fit two =
        fitToBlocks({makeConclusion("a", 300, 200), makeConclusion("b", 1300, 400)}, 900, 700);
    // The blocks span 1000 + 235 across and 200 + 120 down, plus twice the padding. The width is
    // the tighter side, giving about 0.645; rounding that to two decimals would shift the offsets.
    const double f = std::min(900 / (1235.0 + 160), 700 / (320.0 + 160));
    EXPECT_DOUBLE_EQ(two.zoom, f);
    EXPECT_DOUBLE_EQ(two.scroll.left, 220 * f);
    EXPECT_DOUBLE_EQ(two.scroll.top, 120 * f);

    // Too large for 0.25: fitted at 0.25 from its top-left corner less the padding.
    const Fit huge =
        fitToBlocks({makeConclusion("a", 500, 400), makeConclusion("b", 20000, 9000)}, 900, 700);
    EXPECT_EQ(huge.zoom, 0.25);
    EXPECT_DOUBLE_EQ(huge.scroll.left, 420 * 0.25);
    EXPECT_DOUBLE_EQ(huge.scroll.top, 320 * 0.25);
}

// The first control point lies to the right of the start and the second to the left of the end,
// whichever way the link runs. That is why a link going left loops around instead of cutting
// through its cards.
TEST(BoardGeometry, BendsLinksByTheirHorizontalDistance) {
    // Straight below: the least bend of 70 on both sides.
    const Curve below = linkCurve({335, 100}, {335, 400});
    EXPECT_EQ(below.control1, (BoardPoint{405, 100}));
    EXPECT_EQ(below.control2, (BoardPoint{265, 400}));
    // 400 to the left: 0.45 × 400 = 180, looping around.
    const Curve back = linkCurve({600, 100}, {200, 300});
    EXPECT_EQ(back.control1, (BoardPoint{780, 100}));
    EXPECT_EQ(back.control2, (BoardPoint{20, 300}));
    // The label sits at the midpoint, (400, 200), raised by 7 so that the text stands above the
    // line.
    EXPECT_EQ(linkLabelBaseline({600, 100}, {200, 300}), (BoardPoint{400, 193}));
    // The link being drawn bends by 55 at least, else 0.42 of the distance.
    EXPECT_EQ(tempLinkCurve({0, 0}, {100, 0}).control1.x, 55);
    EXPECT_DOUBLE_EQ(tempLinkCurve({0, 0}, {1000, 0}).control1.x, 420);
}

// Length and height are both 7 times the line width: 14 for a width of 2, and 22.4 for 3.2. The
// tip reaches a little past the end point, here by 1.4, and the other two corners lie evenly above
// and below the line.
TEST(BoardGeometry, SizesTheArrowheadByTheLineWidth) {
    const auto head = arrowhead({100, 50}, 2);
    EXPECT_DOUBLE_EQ(head[0].x, 101.4);
    EXPECT_EQ(head[0].y, 50);
    EXPECT_DOUBLE_EQ(head[1].x, 87.4);
    EXPECT_EQ(head[1].y, 43);
    EXPECT_EQ(head[2].y, 57);
    const auto selected = arrowhead({100, 50}, 3.2);
    EXPECT_DOUBLE_EQ(selected[0].x - selected[1].x, 7 * 3.2);
    EXPECT_DOUBLE_EQ(selected[2].y - selected[1].y, 7 * 3.2);
}

// The second argument is where the card was grabbed, and it is subtracted from the pointer before
// the limits apply. The corner stays within 10 to 2100 across and 10 to 1320 down: a pointer at
// (-50, 5) would give (-70, -5) and ends at (10, 10). The last case lands exactly on the upper
// limits.
TEST(BoardGeometry, KeepsDraggedCardsWithinTheLimits) {
    const struct {
        BoardPoint pointer;
        BoardPoint expected;
    } cases[] = {
        {{500.5, 300.25}, {480.5, 290.25}},  // fractions kept
        {{9000, 9000}, {2100, 1320}},
        {{-50, 5}, {10, 10}},
        {{2120, 1330}, {2100, 1320}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(draggedCardCorner(c.pointer, {20, 10}), c.expected)
            << c.pointer.x << "," << c.pointer.y;
}

TEST(BoardGeometry, FindsTheEarliestCardUnderADrop) {
    const std::vector<Node> nodes = {makeQuestion("src", "k", 0, 0), makeConclusion("a", 100, 100),
                                     makeConclusion("b", 150, 150), makeConclusion("gone", 0, 0)};
    // Stands in for the drawn cards. Giving no rectangle means the block is not on screen and
    // cannot be hit, even though it has a position.
    const auto cardOf = [&](size_t i) -> std::optional<BoardRect> {
        if (nodes[i].id == "gone") return std::nullopt;  // not drawn
        return BoardRect{nodes[i].x, nodes[i].y, kCardWidth, 100};
    };
    const auto dropAt = [&](BoardPoint p) {
        const auto i = findDropTarget(nodes, p, "src", cardOf);
        return i ? nodes[*i].id : std::string("none");
    };
    // Card a covers 100 to 335 across and 100 to 200 down, and b the same moved by 50 both ways.
    // List order settles the overlap. The source never counts, so a drop on its own card finds
    // nothing.
    EXPECT_EQ(dropAt({200, 190}), "a");   // where a and b overlap: the earlier one
    EXPECT_EQ(dropAt({300, 240}), "b");   // b alone
    EXPECT_EQ(dropAt({100, 100}), "a");   // on the corner: edges count
    EXPECT_EQ(dropAt({335, 200}), "a");   // on the right and bottom edges
    EXPECT_EQ(dropAt({50, 50}), "none");  // only the source lies there
    EXPECT_EQ(dropAt({90, 300}), "none");
}

// A question shows its input type, key, number of answers and, if set, the required mark. An
// answer shows only whether a manual link leaves it, and a conclusion shows its key. The link from
// a3 back to q is automatic, so a3 still reads as having no next link.
TEST(BoardCards, WritesTheMetaLineOfEachKind) {
    EditorState s;
    Node q = makeQuestion("q", "field_1", 0, 0);
    q.required = true;
    s.nodes = {q, makeAnswer("a1", "q", "Da"), makeAnswer("a2", "q", "Ne"),
               makeAnswer("a3", "q", "Možda"), makeConclusion("c")};
    s.nodes[4].key = "rezultat";
    s.rules = {makeLink("r1", "q", "a1", true, "Da"), makeLink("r2", "a2", "c", false),
               makeLink("r3", "a3", "q", true, "Možda")};
    const CardTextSource texts(s);

    const CardTexts question = texts.textsOf(s.nodes[0]);
    EXPECT_EQ(question.kind, CardKind::Question);
    EXPECT_EQ(question.meta, "single · field_1 · 3 odgovora · obavezno");
    EXPECT_TRUE(question.screenHint);
    // A manual link leads on; an automatic one leaving an answer does not.
    EXPECT_EQ(texts.textsOf(s.nodes[1]).meta, "nema sledeću vezu");
    EXPECT_EQ(texts.textsOf(s.nodes[2]).meta, "vodi dalje");
    EXPECT_EQ(texts.textsOf(s.nodes[3]).meta, "nema sledeću vezu");
    EXPECT_FALSE(texts.textsOf(s.nodes[1]).screenHint);
    const CardTexts conclusion = texts.textsOf(s.nodes[4]);
    EXPECT_EQ(conclusion.meta, "zaključak · rezultat");
    EXPECT_TRUE(conclusion.screenHint);
    EXPECT_STREQ(cardHeaderLabel(conclusion.kind), "ZAKLJUČAK / REZULTAT");

    s.nodes[0].required = false;
    s.nodes[0].inputType = "number";
    // A new source is built after the edit, so the test does not depend on an older one following
    // later changes. Without the required flag the last part and its separator disappear together.
    EXPECT_EQ(CardTextSource(s).textsOf(s.nodes[0]).meta, "number · field_1 · 3 odgovora");
}

// Runs of blanks also shrink to one space, and the trailing line break leaves nothing behind.
TEST(BoardCards, ShowsLineBreaksAsSpaces) {
    Node n = makeConclusion("c");
    n.text = "Prvi red\nDrugi  red\r\n";
    EditorState s;
    s.nodes = {n};
    EXPECT_EQ(CardTextSource(s).textsOf(n).text, "Prvi red Drugi red");
}

}  // namespace
}  // namespace kvarelo
