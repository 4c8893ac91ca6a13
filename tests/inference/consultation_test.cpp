/*
 * Drives a consultation through start, restart, offered and typed answers and going back, over
 * small documents built in the tests. A step reads the document and the run from one EditorState,
 * writes the new position, answers, history and fired rule into its run part, and draws on the
 * view. The view logs what it is told to draw, and take() returns that log and empties it. The log
 * therefore has to be taken before a step whose drawing is to be checked alone, or earlier entries
 * are mixed in.
 */
#include "inference/consultation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/editing.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "run_fixture.h"

namespace kvarelo {
namespace {

using testing::DocumentBuilder;
using testing::FakeRunView;
using Log = std::vector<std::string>;

// GoogleTest makes a new fixture for each test, so no document, run or log is carried from one to
// the next. The state comes first because the builder is constructed on it.
class Consultation : public ::testing::Test {
protected:
    // Starts at the question and forgets what the start drew.
    void startAt(const std::string& questionId) {
        view.start = questionId;
        startRun(s, view);
        view.take();
    }

    EditorState s;
    DocumentBuilder doc{s};
    FakeRunView view;
};

// The run is filled by hand with a position, a history, an answer and a fired rule, so that a
// reset made before checking the start question would show.
TEST_F(Consultation, StartWithoutStartQuestionShowsTheStartMessageAndKeepsTheRun) {
    doc.question("q1").answer("a1", "q1", "Da").conclusion("c");
    s.run.currentNodeId = "c";
    s.run.history = {"q1"};
    // In order: question id, question text, answer id, answer text.
    s.run.answers = {{"q1", "q1", "a1", "Da"}};
    s.run.matchedDecisionRuleId = "r";
    view.start = "";
    startRun(s, view);
    EXPECT_EQ(view.take(), Log{"startMessage"});
    EXPECT_EQ(s.run.currentNodeId, "c");
    EXPECT_EQ(s.run.history.size(), 1u);
    EXPECT_EQ(s.run.answers.size(), 1u);
    EXPECT_EQ(s.run.matchedDecisionRuleId, "r");
}

// The same filled run as above, but with a start question chosen: now all four parts are replaced
// or cleared before the question is drawn.
TEST_F(Consultation, StartBeginsAfreshAtTheChosenQuestion) {
    doc.question("q1").answer("a1", "q1", "Da").conclusion("c");
    s.run.currentNodeId = "c";
    s.run.history = {"q1"};
    s.run.answers = {{"q1", "q1", "a1", "Da"}};
    s.run.matchedDecisionRuleId = "r";
    view.start = "q1";
    startRun(s, view);
    EXPECT_EQ(view.take(), (Log{"design q1", "question q1"}));
    EXPECT_EQ(s.run.currentNodeId, "q1");
    EXPECT_TRUE(s.run.history.empty());
    EXPECT_TRUE(s.run.answers.empty());
    EXPECT_FALSE(s.run.matchedDecisionRuleId.has_value());
}

// The start question is asked from the view at each restart and not remembered from the first
// start, so changing it in the middle of a run is enough.
TEST_F(Consultation, RestartUsesTheStartQuestionChosenNow) {
    doc.question("q1").answer("a1", "q1", "Da").question("q2").link("a1", "q2");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    view.take();
    view.start = "q2";
    restartRun(s, view);
    EXPECT_EQ(view.take(), (Log{"design q2", "question q2"}));
    EXPECT_EQ(s.run.currentNodeId, "q2");
    EXPECT_TRUE(s.run.answers.empty());
}

// a1 has two manual links and the earlier one in the list decides, so q2 is drawn and q3 is not.
TEST_F(Consultation, ChosenAnswerIsRecordedAndFollowsItsFirstManualLink) {
    doc.question("q1", "Da li znaš jezik?")
        .answer("a1", "q1", " Da ")
        .question("q2")
        .question("q3")
        .link("a1", "q2")
        .link("a1", "q3");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design q2", "question q2"}));
    EXPECT_EQ(s.run.currentNodeId, "q2");
    EXPECT_EQ(s.run.history, std::vector<std::string>{"q1"});
    ASSERT_EQ(s.run.answers.size(), 1u);
    const RunAnswer& a = s.run.answers[0];
    EXPECT_EQ(a.questionId, "q1");
    EXPECT_EQ(a.question, "Da li znaš jezik?");
    EXPECT_EQ(a.answerId, "a1");
    EXPECT_EQ(a.answer, " Da ");  // an offered answer's text is recorded as it stands

    // The texts are copies: later edits do not reach them.
    s.nodes[0].text = "Izmenjeno";
    // Blocks stand in the order they were built: 0 is q1, 1 is its answer a1.
    s.nodes[1].text = "Izmenjeno";
    EXPECT_EQ(s.run.answers[0].question, "Da li znaš jezik?");
    EXPECT_EQ(s.run.answers[0].answer, " Da ");
}

// An id that no longer names a block makes the step return before it records, moves or draws
// anything. This covers a missing answer, and a missing question for both kinds of answer.
TEST_F(Consultation, VanishedAnswerOrQuestionDoesNothing) {
    doc.question("q1").answer("a1", "q1", "Da").conclusion("c").link("a1", "c");
    startAt("q1");
    chooseAnswer(s, view, "q1", "gone");
    chooseAnswer(s, view, "gone", "a1");
    submitFreeAnswer(s, view, "gone", "x");
    EXPECT_TRUE(view.take().empty());
    EXPECT_EQ(s.run.currentNodeId, "q1");
    EXPECT_TRUE(s.run.answers.empty());
    EXPECT_TRUE(s.run.history.empty());
}

// Rules are tried before links, and "Da" equals the rule's "da" once lower-cased, so the link to
// q2 is not reached.
TEST_F(Consultation, RuleThatHoldsBeatsTheAnswersLink) {
    doc.question("q1")
        .answer("a1", "q1", "Da")
        .question("q2")
        .conclusion("c")
        .link("a1", "q2")
        .rule("r", "all", {{"q1", "eq", "da"}}, "c");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design c", "conclusion c rule=r"}));
    EXPECT_EQ(s.run.currentNodeId, "c");
    EXPECT_EQ(s.run.matchedDecisionRuleId, "r");
}

// "any" holds as soon as one condition does: q1 = Ne concludes with q2 never asked. "all" stays
// open after q1 = Da and holds only when q2 = Da completes it.
TEST_F(Consultation, AnyRuleFiresAtTheFirstAnswerAndAllRuleAtTheCompletingOne) {
    doc.question("q1")
        .answer("q1da", "q1", "Da")
        .answer("q1ne", "q1", "Ne")
        .question("q2")
        .answer("q2da", "q2", "Da")
        .conclusion("cAny")
        .conclusion("cAll")
        .link("q1da", "q2")
        .link("q1ne", "q2")
        .rule("any", "any", {{"q1", "eq", "Ne"}, {"q2", "eq", "Ne"}}, "cAny")
        .rule("all", "all", {{"q1", "eq", "Da"}, {"q2", "eq", "Da"}}, "cAll");
    startAt("q1");
    chooseAnswer(s, view, "q1", "q1ne");
    EXPECT_EQ(view.take(), (Log{"design cAny", "conclusion cAny rule=any"}));

    // Starting again clears the first run's answers, so the second part begins with neither rule
    // holding.
    startAt("q1");
    chooseAnswer(s, view, "q1", "q1da");
    EXPECT_EQ(view.take(), (Log{"design q2", "question q2"}));  // half of "all" holds
    chooseAnswer(s, view, "q2", "q2da");
    EXPECT_EQ(view.take(), (Log{"design cAll", "conclusion cAll rule=all"}));
}

// Rules compare texts while links use ids. Renaming the answer therefore breaks the rule's
// condition but leaves the answer's own link working.
TEST_F(Consultation, RuleNamingAnAnswersOldTextNoLongerFires) {
    doc.question("q1")
        .answer("a1", "q1", "Da")
        .conclusion("viaRule")
        .conclusion("viaLink")
        .link("a1", "viaLink")
        .rule("r", "all", {{"q1", "eq", "Da"}}, "viaRule");
    s.nodes[1].text = "Da, svakako";
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design viaLink", "conclusion viaLink rule=-"}));
}

// " DA\n" becomes "da". Of the question's links, "ne" differs, "  da " is equal after trimming and
// is taken, and the later "Da" is equal too but comes too late.
TEST_F(Consultation, AnswerWithoutItsOwnLinkFollowsTheQuestionsLinkWithItsText) {
    doc.question("q1")
        .answer("a1", "q1", " DA\n")
        .answer("a2", "q1", "Ne")
        .question("qNo")
        .question("qYes")
        .question("qLater")
        .link("q1", "qNo", "ne")
        .link("q1", "qYes", "  da ")
        .link("q1", "qLater", "Da");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design qYes", "question qYes"}));
    // Block 2 is a2 with the text "Ne", which matches the question's first link.
    EXPECT_EQ(getNextFromAnswer(s, s.nodes[2], s.nodes[0]), "qNo");

    // An automatic link is never followed, even one whose condition is the answer's text.
    s.rules.clear();
    doc.link("q1", "qYes", "Da", true);
    // Only the automatic link is left now, so there is no next block at all.
    EXPECT_EQ(getNextFromAnswer(s, s.nodes[1], s.nodes[0]), std::nullopt);
}

// The question's only link asks for "Ne". A typed answer would follow an only link whatever its
// condition, but an offered answer must match it, so "Da" leads nowhere.
TEST_F(Consultation, AnswerLeadingNowhereStopsAtTheDeadEndAndBackReturns) {
    doc.question("q1").answer("a1", "q1", "Da").question("q2").link("q1", "q2", "Ne");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), Log{"deadEnd q1 a1"});
    // No current block at a dead end, but q1 is already in the history, which is what lets the
    // step back return to it.
    EXPECT_FALSE(s.run.currentNodeId.has_value());
    EXPECT_EQ(s.run.answers.size(), 1u);

    runBack(s, view);
    EXPECT_EQ(view.take(), (Log{"design q1", "question q1"}));
    EXPECT_EQ(s.run.currentNodeId, "q1");
    EXPECT_TRUE(s.run.answers.empty());
    EXPECT_TRUE(s.run.history.empty());
}

// The history is empty at the first question, so there is nothing to return to and nothing is
// drawn again.
TEST_F(Consultation, BackAtTheStartDoesNothing) {
    doc.question("q1");
    startAt("q1");
    runBack(s, view);
    EXPECT_TRUE(view.take().empty());
    EXPECT_EQ(s.run.currentNodeId, "q1");
}

// Both answers reach the same conclusion, a1 by the rule and a2 by its link. Without clearing the
// rule on the way back, the second visit would still name r.
TEST_F(Consultation, BackFromARulesConclusionClearsTheRuleSoALinkCanConcludeWithoutIt) {
    doc.question("q1")
        .answer("a1", "q1", "Da")
        .answer("a2", "q1", "Ne")
        .conclusion("c")
        .link("a2", "c")
        .rule("r", "all", {{"q1", "eq", "Da"}}, "c");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design c", "conclusion c rule=r"}));

    runBack(s, view);
    EXPECT_EQ(view.take(), (Log{"design q1", "question q1"}));
    EXPECT_FALSE(s.run.matchedDecisionRuleId.has_value());

    chooseAnswer(s, view, "q1", "a2");
    EXPECT_EQ(view.take(), (Log{"design c", "conclusion c rule=-"}));
}

// The fired rule stays on record through later steps in which no rule holds.
TEST_F(Consultation, StepWithoutAHoldingRuleKeepsTheLastFiredRule) {
    // The rule leads back to q1 itself, so the question is asked twice and the same run can give
    // it a second answer.
    doc.question("q1")
        .answer("a1", "q1", "a")
        .answer("b1", "q1", "b")
        .conclusion("c")
        .link("b1", "c")
        .rule("again", "all", {{"q1", "eq", "a"}}, "q1");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design q1", "question q1"}));
    chooseAnswer(s, view, "q1", "b1");  // the latest answer of q1 is now "b"
    EXPECT_EQ(view.take(), (Log{"design c", "conclusion c rule=again"}));
    // Each answered step adds its question, even when it is the same one as before.
    EXPECT_EQ(s.run.history, (std::vector<std::string>{"q1", "q1"}));
}

// History holds ids, not copies of blocks, so going back looks q1 up again and reports it missing.
TEST_F(Consultation, BackReturnsToTheQuestionDrawnFromTheDocumentAsItIsNow) {
    doc.question("q1").answer("a1", "q1", "Da").question("q2").link("a1", "q2");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    view.take();
    s.nodes.erase(s.nodes.begin());  // q1 removed while the consultation goes on
    runBack(s, view);
    EXPECT_EQ(view.take(), Log{"message Kraj | Sledeći blok ne postoji."});
    // The id is restored as the current one although no block has it.
    EXPECT_EQ(s.run.currentNodeId, "q1");
    EXPECT_TRUE(s.run.history.empty());
}

// The answer field of a question that BUILD removed while its screen was up still answers it:
// the answer is recorded and routed over the links there are now (none lead on from it).
TEST_F(Consultation, ATypedAnswerToARemovedQuestionIsRecordedAndRouted) {
    doc.question("q0")
        .answer("a0", "q0", "Da")
        .question("q1", "Koliko?")
        .conclusion("c")
        .link("a0", "q1")
        .link("q1", "c");
    startAt("q0");
    chooseAnswer(s, view, "q0", "a0");
    view.take();
    // A copy, because removeNode below takes the block out of the document and a pointer to it
    // would no longer be valid.
    const Node asked = *findNode(s, "q1");
    testing::FakeHooks hooks;
    removeNode(s, hooks, "q1");

    // Passing the block itself skips the lookup by id, which would have found nothing and ignored
    // the answer.
    submitFreeAnswer(s, view, asked, " 7 ");
    EXPECT_EQ(view.take(),
              Log{"message Grana nije završena | Za odgovor „7“ nije definisan sledeći blok."});
    EXPECT_FALSE(s.run.currentNodeId);
    ASSERT_EQ(s.run.answers.size(), 2u);
    EXPECT_EQ(s.run.answers[1].questionId, "q1");
    // The question's text comes from the copy, since the document no longer has it.
    EXPECT_EQ(s.run.answers[1].question, "Koliko?");
    EXPECT_EQ(s.run.answers[1].answer, "7");
    EXPECT_EQ(s.run.history, (std::vector<std::string>{"q0", "q1"}));
}

}  // namespace
}  // namespace kvarelo
