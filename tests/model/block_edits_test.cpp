// The block editor's edits and clearing the whole document.
#include <gtest/gtest.h>

#include "model/demo.h"
#include "model/editing.h"
#include "model/editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using testing::FakeDialogs;
using testing::FakeHooks;
using testing::makeAnswer;
using testing::makeConclusion;
using testing::makeLink;
using testing::makeQuestion;
using Strings = std::vector<std::string>;

// A question "q" with the offered answer "a" ("Da") linked to it automatically and onward to the
// conclusion "c"; a second question "q2" without answers.
class BlockEdits : public ::testing::Test {
protected:
    // The links auto and free join the same two blocks and differ in being automatic or manual,
    // which lets a test tell which of them an edit touches. The selection is set so that a change
    // to it would show.
    void SetUp() override {
        s.nodes = {makeQuestion("q", "q", 0, 0), makeAnswer("a", "q", "Da"), makeConclusion("c"),
                   makeQuestion("q2", "q2", 0, 0)};
        s.rules = {makeLink("auto", "q", "a", true, "Da"), makeLink("on", "a", "c", false),
                   makeLink("free", "q", "a", false)};
        s.selectedNodeId = "q";
        s.selectedRuleId = "on";
    }
    EditorState s;
    FakeHooks ui;
};

// Two calls stand for two keystrokes. Spaces and line breaks must survive unchanged, since
// trimming here would eat a space while the user is still typing. Each call redraws once, sets no
// status and leaves the selected link alone.
TEST_F(BlockEdits, AnAnswersTextIsKeptAsTypedAndItsAutomaticLinkFollows) {
    setNodeText(s, ui, "a", "  Da, \nsvakako ");
    setNodeText(s, ui, "a", "  Da, \nsvakako  ");
    EXPECT_EQ(findNode(s, "a")->text, "  Da, \nsvakako  ");
    EXPECT_EQ(s.rules[0].condition, "  Da, \nsvakako  ");
    EXPECT_EQ(s.rules[0].label, "  Da, \nsvakako  ");
    // A manual link between the same blocks keeps its own texts.
    EXPECT_EQ(s.rules[2].condition, "");
    EXPECT_EQ(s.rules[2].label, "Nastavi");
    EXPECT_EQ(ui.calls, (Strings{"renderAfterTextEdit", "renderAfterTextEdit"}));
    EXPECT_TRUE(ui.statuses.empty());
    EXPECT_EQ(s.selectedRuleId, "on");
}

// An empty answer text is copied to the automatic link as it is, with no default label put in its
// place.
TEST_F(BlockEdits, AnEmptiedTextIsEmptyOnTheLinkToo) {
    setNodeText(s, ui, "a", "");
    EXPECT_EQ(findNode(s, "a")->text, "");
    EXPECT_EQ(s.rules[0].label, "");
}

// The question has an automatic link leaving it and the conclusion a manual one arriving. Neither
// takes over the new text, because only the text of an offered answer is mirrored on a link.
TEST_F(BlockEdits, OtherBlocksTextsChangeNoLink) {
    const std::vector<FlowRule> before = s.rules;
    setNodeText(s, ui, "q", "Novo");
    setNodeText(s, ui, "c", "Kraj");
    EXPECT_EQ(findNode(s, "q")->text, "Novo");
    EXPECT_EQ(findNode(s, "c")->text, "Kraj");
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(s.rules[i].label, before[i].label);
}

// Renaming reaches the condition of the automatic link but not the value stored in a conclusion
// rule: the link now reads VSS (master) while the rule still compares with VSS.
TEST(BlockEditsDemo, RenamingAnAnswerLeavesTheConclusionRuleValue) {
    EditorState s;
    FakeHooks ui;
    loadDemo(s, ui);
    setNodeText(s, ui, "edu_vss", "VSS (master)");
    EXPECT_EQ(findRule(s, "ar_edu1")->condition, "VSS (master)");
    EXPECT_EQ(s.decisionRules[0].conditions[0].value, "VSS");
}

// Four successful edits, one renderNodes each and no full render. An empty key is accepted as
// well.
TEST_F(BlockEdits, KeyAndRequiredRedrawOnlyTheCards) {
    setNodeKey(s, ui, "c", "");
    EXPECT_EQ(findNode(s, "c")->key, "");
    setNodeKey(s, ui, "a", " q ");  // as typed, and nothing checks that another block has it
    EXPECT_EQ(findNode(s, "a")->key, " q ");
    setNodeRequired(s, ui, "q", true);
    EXPECT_TRUE(findNode(s, "q")->required);
    setNodeRequired(s, ui, "q", false);
    EXPECT_FALSE(findNode(s, "q")->required);
    EXPECT_EQ(ui.calls, Strings(4, "renderNodes"));
    EXPECT_TRUE(ui.statuses.empty());
}

// Da and Ne are added as real answers, so the selection moves from q to q2 and the whole screen is
// redrawn, with the status that adding an answer gives.
TEST_F(BlockEdits, YesNoTypeOnAQuestionWithoutAnswersAddsDaAndNe) {
    setNodeInputType(s, ui, "q2", "boolean");
    EXPECT_EQ(findNode(s, "q2")->inputType, "boolean");
    EXPECT_EQ(testing::answerTexts(s, "q2"), (Strings{"Da", "Ne"}));
    EXPECT_EQ(s.selectedNodeId, "q2");
    EXPECT_EQ(ui.calls, (Strings{"render", "render", "render"}));
    EXPECT_EQ(ui.lastStatus(), "Odgovor je dodat i automatski povezan.");

    // Another type afterwards keeps them.
    ui.reset();
    // The calls were reset just before, so the single renderNodes belongs to this change alone.
    // Going back to another type does not take the added answers away.
    setNodeInputType(s, ui, "q2", "single");
    EXPECT_EQ(testing::answerTexts(s, "q2"), (Strings{"Da", "Ne"}));
    EXPECT_EQ(ui.calls, Strings{"renderNodes"});
}

// One existing answer is enough to stop the filling in: q has only Da, and no Ne is added to
// complete the pair. With nothing added, redrawing the cards suffices.
TEST_F(BlockEdits, YesNoTypeOnAQuestionWithAnswersAddsNothing) {
    setNodeInputType(s, ui, "q", "boolean");
    EXPECT_EQ(findNode(s, "q")->inputType, "boolean");
    EXPECT_EQ(testing::answerTexts(s, "q"), Strings{"Da"});
    EXPECT_EQ(ui.calls, Strings{"renderNodes"});
    EXPECT_TRUE(ui.statuses.empty());
}

// Covers an unknown id, an empty id, and the input type and required flag on blocks that are not
// questions. Each must return before it changes the state or asks for a redraw.
TEST_F(BlockEdits, EditsOfMissingBlocksAndQuestionOnlyFieldsOnOthersDoNothing) {
    const std::string before = testing::stateFingerprint(s);
    setNodeText(s, ui, "missing", "x");
    setNodeKey(s, ui, "", "x");
    setNodeInputType(s, ui, "a", "boolean");
    setNodeInputType(s, ui, "c", "number");
    setNodeRequired(s, ui, "c", true);
    EXPECT_EQ(testing::stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
}

// Gives a non-default value to the parts that clearing must empty and also to those it must keep,
// so that either mistake is visible. The demo supplies the blocks, links and rules.
class ClearDocument : public ::testing::Test {
protected:
    void SetUp() override {
        loadDemo(s, ui);
        s.zoom = 0.6;
        s.selectedRuleId = "flow_vss";
        s.rulesTab = RulesTab::Decision;
        s.decisionDraft.conditions = {{"q_edu", "eq", "VSS", Json()}};
        s.designDraft = ScreenDesign{};
        s.designDirty = true;
        s.run.currentNodeId = "q_lang";
        s.run.history = {"q_edu"};
        s.run.answers = {{"q_edu", "Stepen obrazovanja", "edu_vss", "VSS"}};
        s.run.matchedDecisionRuleId = "decision_vss_lang";
        // Drops whatever loading the demo recorded, so the tests see only the calls made by
        // clearing.
        ui.reset();
    }
    EditorState s;
    FakeHooks ui;
    FakeDialogs dialogs;
};

// The question is put exactly once, and a refusal leaves the fingerprint as it was without any
// redraw.
TEST_F(ClearDocument, OnNoNothingChanges) {
    const std::string before = testing::stateFingerprint(s);
    dialogs.answerYes = false;
    clearDocument(s, ui, dialogs);
    EXPECT_EQ(dialogs.questions, Strings{"Obrisati sve blokove i pravila?"});
    EXPECT_EQ(testing::stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
}

// Everything that refers to blocks goes with them: selections, the design draft and its dirty
// flag, and the consultation's current question, history, answers and matched rule. The draft of a
// conclusion rule stays, although its condition names a question that no longer exists.
TEST_F(ClearDocument, OnYesEmptiesTheDocumentAndKeepsTheCounterZoomTabAndDraft) {
    dialogs.answerYes = true;
    clearDocument(s, ui, dialogs);
    EXPECT_EQ(dialogs.questions, Strings{"Obrisati sve blokove i pravila?"});
    EXPECT_TRUE(s.nodes.empty());
    EXPECT_TRUE(s.rules.empty());
    EXPECT_TRUE(s.decisionRules.empty());
    EXPECT_TRUE(s.screenDesign.empty());
    EXPECT_EQ(s.selectedNodeId, "");
    EXPECT_EQ(s.selectedRuleId, "");
    EXPECT_EQ(s.selectedDesignNodeId, "");
    EXPECT_FALSE(s.designDraft.has_value());
    EXPECT_FALSE(s.designDirty);
    EXPECT_FALSE(s.run.currentNodeId.has_value());
    EXPECT_TRUE(s.run.history.empty());
    EXPECT_TRUE(s.run.answers.empty());
    EXPECT_FALSE(s.run.matchedDecisionRuleId.has_value());

    EXPECT_EQ(s.counter, 26);
    EXPECT_EQ(s.zoom, 0.6);
    EXPECT_EQ(s.rulesTab, RulesTab::Decision);
    EXPECT_EQ(s.decisionDraft.conditions.size(), 1u);
    EXPECT_EQ(ui.calls, Strings{"render"});
    EXPECT_TRUE(ui.statuses.empty());

    // Shows what keeping the counter means: the first block added to the empty document gets
    // field_26, so numbering continues instead of starting again.
    addNode(s, ui, "question");
    EXPECT_EQ(s.nodes.back().key, "field_26");
}

}  // namespace
}  // namespace kvarelo
