/*
 * Checks how edits to a screen's design are held in a draft and reach the saved designs only on an
 * explicit save. Changes go to s.designDraft and set s.designDirty; saving copies the draft to the
 * entry of the open screen, named by s.selectedDesignNodeId, and clears the flag. Loading a draft
 * goes the other way and discards unsaved changes. One set of fake hooks records the design view's
 * calls and another the general messages. The last tests cover the limits for title size and
 * corner radius.
 */
#include "model/design_draft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editing_fixture.h"
#include "fake_design_hooks.h"
#include "model/fake_hooks.h"
#include "model/json_writer.h"
#include "model/screen_design.h"
#include "model/visual_style.h"
#include "state_fingerprint.h"

namespace kvarelo::testing {
namespace {

// Two screens with saved designs of their own, q1 open in DESIGN.
class DesignDraft : public ::testing::Test {
protected:
    // ensureScreenDesign comes first so that the saved entries exist before they are changed. Each
    // screen gets its own title, which shows which design a draft was loaded from. a1 is an
    // offered answer and has no screen.
    void SetUp() override {
        s.nodes = {makeQuestion("q1", "k1", 0, 0), makeAnswer("a1", "q1", "Da"),
                   makeConclusion("c1")};
        s.rules = {makeLink("r1", "q1", "a1", true, "Da"), makeLink("r2", "a1", "c1", false)};
        ensureScreenDesign(s);
        s.screenDesign["q1"].title = "Sačuvan naslov";
        s.screenDesign["q1"].subtitle = "Sačuvan opis";
        s.screenDesign["q1"].imageData = "data:image/png;base64,AAAA";
        s.screenDesign["q1"].accent = "#112233";
        s.screenDesign["c1"].title = "Zaključak";
        s.selectedDesignNodeId = "q1";
    }

    // at() throws for an unknown id, whereas [] would quietly add an entry and hide a missing
    // design.
    const ScreenDesign& saved(const std::string& id) { return s.screenDesign.at(id); }

    EditorState s;
    FakeHooks ui;
    // Takes s, so it must stay declared after it: members are initialised in the order of
    // declaration.
    FakeDesignHooks view{s};
};

TEST(DesignSaveState, UnsavedChangesWinOverASavedMessage) {
    EXPECT_EQ(designSaveState(true, "Dizajn je sačuvan samo za ovaj blok."),
              (DesignSaveState{SaveStateLook::Unsaved, "Ima nesačuvanih izmena u ovom dizajnu."}));
    EXPECT_EQ(designSaveState(false, "Dizajn je sačuvan za celo stablo."),
              (DesignSaveState{SaveStateLook::Saved, "Dizajn je sačuvan za celo stablo."}));
    EXPECT_EQ(designSaveState(false),
              (DesignSaveState{SaveStateLook::Neutral, "Nema nesačuvanih izmena."}));
}

TEST_F(DesignDraft, ChangesReachOnlyTheDraftUntilSaved) {
    // No draft is loaded yet, so this first change has to load q1's saved design before setting
    // the title. Otherwise the other fields would be lost on saving.
    updateCurrentDesign(s, view, DesignTextField::Title, "Nacrt");
    updateCurrentDesign(s, view, DesignNumberField::Radius, 4);

    ASSERT_TRUE(s.designDraft);
    EXPECT_EQ(s.designDraft->title, "Nacrt");
    EXPECT_EQ(s.designDraft->radius, 4);
    EXPECT_EQ(s.designDraft->subtitle, "Sačuvan opis");  // loaded from the saved design
    EXPECT_TRUE(s.designDirty);
    EXPECT_EQ(saved("q1").title, "Sačuvan naslov");
    EXPECT_EQ(saved("q1").radius, 16);
    // Each change marks the box unsaved, then redraws the preview; never the whole sidebar.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"saveState:", "renderDesignPreview",
                                                     "saveState:", "renderDesignPreview"}));
    EXPECT_EQ(view.box.look, SaveStateLook::Unsaved);

    // RUN and the written file see the saved design only.
    EXPECT_EQ(runScreenDesign(s, s.nodes[0]).title, "Sačuvan naslov");
    const std::string file = documentToJson(s, 0);
    EXPECT_NE(file.find("Sačuvan naslov"), std::string::npos);
    // The search above finds the saved title in the same text, so the designs are in the file and
    // only the draft is left out.
    EXPECT_EQ(file.find("Nacrt"), std::string::npos);
}

TEST_F(DesignDraft, SavingForTheBlockStoresACopyAndTheNextChangeIsUnsavedAgain) {
    updateCurrentDesign(s, view, DesignTextField::Accent, "#abcdef");
    // Drops the calls made by the edit, so the list checked below holds the save alone.
    view.calls.clear();
    saveDesignForCurrentBlock(s, ui, view);

    EXPECT_EQ(saved("q1").accent, "#abcdef");
    // The whole draft is stored, not just the changed colour; the title survives because the draft
    // began as a copy of the saved design.
    EXPECT_EQ(saved("q1").title, "Sačuvan naslov");
    EXPECT_FALSE(s.designDirty);
    EXPECT_TRUE(s.designDraft);  // stays loaded
    EXPECT_EQ(view.box,
              (DesignSaveState{SaveStateLook::Saved, "Dizajn je sačuvan samo za ovaj blok."}));
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Dizajn je sačuvan samo za ovaj blok."}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"saveState:Dizajn je sačuvan samo za ovaj blok."}));
    EXPECT_TRUE(ui.calls.empty());  // no full redraw
    EXPECT_EQ(saved("c1").title, "Zaključak");

    updateCurrentDesign(s, view, DesignTextField::Accent, "#000000");
    EXPECT_EQ(saved("q1").accent, "#abcdef");  // the stored copy is the draft's own
    EXPECT_EQ(view.box.look, SaveStateLook::Unsaved);
    EXPECT_EQ(view.box.text, "Ima nesačuvanih izmena u ovom dizajnu.");
}

TEST_F(DesignDraft, ResetThenSaveClearsTitleTextAndImageToo) {
    resetCurrentDesign(s, ui, view);
    EXPECT_EQ(*s.designDraft, defaultScreenDesign());
    EXPECT_TRUE(s.designDirty);
    EXPECT_EQ(saved("q1").title, "Sačuvan naslov");  // not saved yet
    // The reset changes every field, so the design view is redrawn as a whole, unlike the
    // preview-only redraw after a single change. The save state follows and shows the draft as
    // unsaved.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"renderDesign", "saveState:"}));
    EXPECT_EQ(view.box.look, SaveStateLook::Unsaved);
    EXPECT_EQ(ui.lastStatus(),
              "Podrazumevani izgled je učitan u nacrt. Sačuvaj ga željenim dugmetom.");

    saveDesignForCurrentBlock(s, ui, view);
    // Saving replaces the entire entry rather than merging it, so the title, subtitle and image
    // set up for q1 are gone as well.
    EXPECT_EQ(saved("q1"), defaultScreenDesign());
}

TEST_F(DesignDraft, LoadingAnotherScreenDropsUnsavedChanges) {
    resetCurrentDesign(s, ui, view);
    // The selection must change before loading, since loadDesignDraft takes the screen from it.
    s.selectedDesignNodeId = "c1";
    ASSERT_NE(loadDesignDraft(s), nullptr);

    EXPECT_EQ(s.designDraft->title, "Zaključak");
    EXPECT_FALSE(s.designDirty);
    // The discarded reset must not have touched q1: its title and image are still the saved ones.
    EXPECT_EQ(saved("q1").title, "Sačuvan naslov");
    EXPECT_EQ(saved("q1").imageData, "data:image/png;base64,AAAA");
}

TEST_F(DesignDraft, AnOpenScreenThatIsGoneMovesOnAndTakesItsDraftAlong) {
    s.selectedDesignNodeId = "c1";
    updateCurrentDesign(s, view, DesignTextField::Title, "Nacrt za c1");
    // c1 is the last block in the list, so this removes the open screen while its draft still has
    // unsaved changes.
    s.nodes.pop_back();  // c1 removed

    // Asking for the current draft repairs the selection first: it moves to q1 and loads q1's
    // design. Keeping the old draft would let a later save write c1's title into q1.
    ScreenDesign* draft = currentScreenDesign(s);
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(s.selectedDesignNodeId, "q1");
    EXPECT_EQ(draft->title, "Sačuvan naslov");
    EXPECT_FALSE(s.designDirty);
}

TEST_F(DesignDraft, SavingStoresUnderTheScreenTheDraftBelongsTo) {
    // A selection naming an offered answer is moved to a screen before anything is stored.
    s.selectedDesignNodeId = "a1";
    saveDesignForCurrentBlock(s, ui, view);
    EXPECT_EQ(s.screenDesign.count("a1"), 0u);
    EXPECT_EQ(s.selectedDesignNodeId, "q1");
    EXPECT_EQ(saved("q1").title, "Sačuvan naslov");
}

// With no blocks there is no screen to move to, so the draft is null and every call has to stop
// before using it, without messages or redraws.
TEST(DesignDraftWithoutScreens, EveryOperationDoesNothing) {
    EditorState s;
    FakeHooks ui;
    FakeDesignHooks view{s};
    const std::string before = stateFingerprint(s);

    EXPECT_EQ(currentScreenDesign(s), nullptr);
    updateCurrentDesign(s, view, DesignTextField::Title, "x");
    updateCurrentDesign(s, view, DesignNumberField::QuestionSize, 30);
    saveDesignForCurrentBlock(s, ui, view);
    resetCurrentDesign(s, ui, view);

    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(ui.statuses.empty());
}

TEST(TitleSizeRule, ReadsTheNumberFieldsText) {
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, empty text and text that is not wholly a number give the default 22; other numbers are
    // held between 16 and 36. So "10" becomes 16 and "-3" does too, but "0" gives 22. "12px" is
    // not read as 12, which would have given 16.
    struct Case {
        const char* typed;
        double stored;
    } cases[] = {{"0", 22},   {"", 22},   {"abc", 22},  {"10", 16},    {"50", 36},
                 {"20.5", 20.5}, {" 25 ", 25}, {"-3", 16}, {"Infinity", 36}, {"12px", 22}};
    for (const Case& c : cases) EXPECT_EQ(titleSizeFromText(c.typed), c.stored) << c.typed;
    // The numeric form follows the same rule: not-a-number gives the default, while an infinite
    // value is held at the nearer limit.
    EXPECT_EQ(titleSizeFromNumber(std::nan("")), 22);
    EXPECT_EQ(titleSizeFromNumber(-inf), 16);
}

// Values are held between 0 and 32, so -4 gives 0 and 40 gives 32. Not-a-number gives 0 here, not
// a separate default.
TEST(CornerRadiusRule, KeepsTheSlidersRange) {
    EXPECT_EQ(cornerRadiusFromNumber(12), 12);
    EXPECT_EQ(cornerRadiusFromNumber(-4), 0);
    EXPECT_EQ(cornerRadiusFromNumber(40), 32);
    EXPECT_EQ(cornerRadiusFromNumber(std::nan("")), 0);
}

}  // namespace
}  // namespace kvarelo::testing
