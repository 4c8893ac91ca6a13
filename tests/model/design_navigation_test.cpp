/*
 * Checks the step that opens a block's screen for design, and the scroll offsets that bring a
 * block into view. Opening moves both selections to the block and loads its saved design as a
 * fresh draft; a refused request leaves the state as it was.
 */
#include "model/design_navigation.h"

#include <gtest/gtest.h>

#include "editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/screen_design.h"
#include "state_fingerprint.h"

namespace kvarelo::testing {
namespace {

class PrepareDesign : public ::testing::Test {
protected:
    void SetUp() override {
        s.nodes = {makeQuestion("q1", "k1", 0, 0), makeAnswer("a1", "q1", "Da"),
                   makeConclusion("c1")};
        s.rules = {makeLink("r1", "q1", "a1", true, "Da")};
        ensureScreenDesign(s);
        s.screenDesign["c1"].title = "Sačuvano";
        s.selectedNodeId = "a1";
    }
    EditorState s;
    FakeHooks ui;
};

TEST_F(PrepareDesign, OpensTheScreenWithACleanDraftDroppingUnsavedChanges) {
    s.designDraft = s.screenDesign["q1"];
    s.designDraft->title = "Nesačuvano";
    s.designDirty = true;

    ASSERT_TRUE(prepareDesignForNode(s, ui, "c1"));
    EXPECT_EQ(s.selectedDesignNodeId, "c1");
    EXPECT_EQ(s.selectedNodeId, "c1");
    ASSERT_TRUE(s.designDraft);
    EXPECT_EQ(s.designDraft->title, "Sačuvano");
    EXPECT_FALSE(s.designDirty);
    // The title typed into q1's draft was dropped, not saved on the way out.
    EXPECT_EQ(s.screenDesign["q1"].title, "");
    EXPECT_TRUE(ui.statuses.empty());
}

// An unknown id is refused silently, while an offered answer is refused with a message.
TEST_F(PrepareDesign, RefusesOfferedAnswersAndUnknownIds) {
    const std::string before = stateFingerprint(s);
    EXPECT_FALSE(prepareDesignForNode(s, ui, "missing"));
    EXPECT_TRUE(ui.statuses.empty());
    EXPECT_FALSE(prepareDesignForNode(s, ui, "a1"));
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{
                               "Ponuđeni odgovor nema zaseban ekran. Dizajnira se u okviru pitanja."}));
    EXPECT_EQ(stateFingerprint(s), before);
}

TEST(BoardOffsetsForBlock, ShowsTheBlockWithAMarginAndNeverScrollsBelowZero) {
    struct Case {
        // The offset is the block's position less 120, times the zoom, and at least 0. For
        // example, (500 - 120) * 0.5 = 190, while (90 - 120) * 1.8 is negative and becomes 0.
        double x, y, zoom, left, top;
    } cases[] = {{500, 300, 0.5, 190, 90}, {60, 40, 0.5, 0, 0}, {1000, 90, 1.8, 1584, 0}};
    for (const Case& c : cases) {
        Node n;
        n.x = c.x;
        n.y = c.y;
        const BoardOffsets o = boardOffsetsForBlock(n, c.zoom);
        EXPECT_DOUBLE_EQ(o.left, c.left) << c.x;
        EXPECT_DOUBLE_EQ(o.top, c.top) << c.y;
    }
}

}  // namespace
}  // namespace kvarelo::testing
