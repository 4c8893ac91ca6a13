// Adding and removing blocks and offered answers.
#include <ostream>
#include <gtest/gtest.h>

#include <cmath>

#include "model/editing.h"
#include "model/editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using testing::FakeHooks;
using testing::makeAnswer;
using testing::makeConclusion;
using testing::makeDecision;
using testing::makeLink;
using testing::makeQuestion;
using testing::stateFingerprint;
using Strings = std::vector<std::string>;

// A question "q" (key "q", at 100, 50) with the offered answers "Prvi" and "Drugi" and their
// automatic links.
class TwoAnswers : public ::testing::Test {
protected:
    // The answers stand 340 to the right of the question and 125 apart, the spacing that added
    // answers continue: the next one belongs at 50 + 2 * 125 = 300.
    void SetUp() override {
        s.nodes = {makeQuestion("q", "q", 100, 50), makeAnswer("a1", "q", "Prvi", 440, 50),
                   makeAnswer("a2", "q", "Drugi", 440, 175)};
        s.rules = {makeLink("r1", "q", "a1", true, "Prvi"),
                   makeLink("r2", "q", "a2", true, "Drugi")};
    }
    const Node& last() const { return s.nodes.back(); }

    EditorState s;
    FakeHooks ui;
};

// The type is both the argument given to addNode and the start of the new id; the text and input
// type are the defaults expected for it.
struct NewBlockCase {
    std::string type;
    std::string text;
    std::string inputType;    // Test listings name the case, not its bytes.
    friend void PrintTo(const NewBlockCase& c, std::ostream* os) { *os << c.type; }
};

class AddNode : public ::testing::TestWithParam<NewBlockCase> {};

// Forty rounds are run because the position is random and a single draw could fall inside the
// range by luck. The counter supplies the number in the key and grows by one per block, so
// starting at 7 the keys run from field_7 to field_46.
TEST_P(AddNode, MakesTheBlockWithTheNextKeyAtARandomWholePosition) {
    const NewBlockCase& c = GetParam();
    EditorState s;
    s.counter = 7;
    s.nodes = {makeQuestion("old", "old", 0, 0)};
    s.selectedRuleId = "r";
    FakeHooks ui;
    for (int i = 0; i < 40; ++i) {
        addNode(s, ui, c.type);
        const Node& n = s.nodes.back();
        EXPECT_EQ(n.id.rfind(c.type + "_", 0), 0u) << n.id;
        EXPECT_EQ(n.type, c.type);
        EXPECT_EQ(n.text, c.text);
        EXPECT_EQ(n.key, "field_" + std::to_string(7 + i));
        EXPECT_EQ(n.inputType, c.inputType);
        EXPECT_FALSE(n.required);
        EXPECT_FALSE(n.parentQuestionId.has_value());
        // Both ends of the range are allowed, and comparing with the rounded value rejects a
        // fraction such as 420.5.
        EXPECT_TRUE(n.x >= 420 && n.x <= 600 && n.x == std::round(n.x)) << n.x;
        EXPECT_TRUE(n.y >= 180 && n.y <= 400 && n.y == std::round(n.y)) << n.y;
        EXPECT_EQ(s.selectedNodeId, n.id);
    }
    // 7 + 40 additions; the block that was there before makes the node count 41.
    EXPECT_EQ(s.counter, 47);
    EXPECT_EQ(s.nodes.size(), 41u);
    // Adding a block moves the block selection but leaves the link selection as it was, even when
    // that id names no link.
    EXPECT_EQ(s.selectedRuleId, "r");
    EXPECT_EQ(ui.calls, Strings(40, "render"));
    EXPECT_TRUE(ui.statuses.empty());
}

// A block added as "answer" gets the input type "result" and no parent question, which makes it a
// conclusion. Offered answers come from addAnswerToQuestion instead.
INSTANTIATE_TEST_SUITE_P(Kinds, AddNode,
                         ::testing::Values(NewBlockCase{"question", "Novo pitanje", "single"},
                                           NewBlockCase{"answer", "Novi odgovor / rezultat",
                                                        "result"}));

// The number in the key and the place both follow from how many answers the question already has.
// With two present the new one is number 3 and stands at y = 50 + 2 * 125 = 300, in the same
// column as its siblings.
TEST_F(TwoAnswers, AddsATrimmedThirdAnswerWithItsAutomaticLink) {
    // Starts on another block, so that ending on the question shows the call moved the selection
    // there.
    s.selectedNodeId = "a2";
    addAnswerToQuestion(s, ui, "q", " \t Treći\n");

    ASSERT_EQ(s.nodes.size(), 4u);
    EXPECT_EQ(last().id.rfind("answer_", 0), 0u);
    EXPECT_EQ(last().type, "answer");
    EXPECT_EQ(last().text, "Treći");
    EXPECT_EQ(last().key, "q_answer_3");
    EXPECT_EQ(last().inputType, "option");
    EXPECT_EQ(last().parentQuestionId, "q");
    EXPECT_EQ(last().x, 440);
    EXPECT_EQ(last().y, 300);
    ASSERT_EQ(s.rules.size(), 3u);
    const FlowRule& link = s.rules.back();
    EXPECT_EQ(link.id.rfind("rule_", 0), 0u);
    EXPECT_EQ(link.from, "q");
    EXPECT_EQ(link.to, last().id);
    // The trimmed text serves as condition and as label; the tab, blanks and line break around the
    // input must not reach either of them.
    EXPECT_EQ(link.condition, "Treći");
    EXPECT_EQ(link.label, "Treći");
    EXPECT_TRUE(link.autoLink);
    EXPECT_EQ(s.selectedNodeId, "q");
    EXPECT_EQ(ui.calls, Strings{"render"});
    EXPECT_EQ(ui.statuses, Strings{"Odgovor je dodat i automatski povezan."});
}

// Two kinds of refusal are covered: a text that is blank after trimming, and a target that is not
// a question. A conclusion is added because it shares the type "answer" with offered answers but
// has no parent.
TEST_F(TwoAnswers, RefusedAnswersChangeNothingAndSayNothing) {
    s.nodes.push_back(makeConclusion("c"));
    const std::string before = stateFingerprint(s);
    // The second text mixes ASCII blanks with a no-break space and a line separator, so trimming
    // has to know Unicode blanks too; with ASCII trimming alone an answer that looks empty would
    // be added.
    for (const char* blank : {"", " \t\r\n\u00a0\u2028"}) addAnswerToQuestion(s, ui, "q", blank);
    for (const char* notAQuestion : {"a1", "c", "missing", ""}) {
        addAnswerToQuestion(s, ui, notAQuestion, "Da");
        addYesNo(s, ui, notAQuestion);
        addOneTwoThree(s, ui, notAQuestion);
    }
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_TRUE(ui.statuses.empty());
}

// The two expected lists are complete and both start from the same present answers. The tests for
// Da / Ne and for 1 / 2 / 3 each build a new state, so neither sees the other's additions.
struct QuickAnswersCase {
    const char* name;
    Strings present;
    Strings afterYesNo;
    Strings afterOneTwoThree;    // Test listings name the case, not its bytes.
    friend void PrintTo(const QuickAnswersCase& c, std::ostream* os) { *os << c.name; }
};

class QuickAnswers : public ::testing::TestWithParam<QuickAnswersCase> {
protected:
    // Builds the question with the given answers in order, with ids a0, a1 and so on. The
    // selection names some other id, so that finding "q" selected afterwards shows the call did
    // it.
    EditorState withAnswers(const Strings& texts) {
        EditorState s;
        s.nodes = {makeQuestion("q", "q", 0, 0)};
        for (size_t i = 0; i < texts.size(); ++i)
            s.nodes.push_back(makeAnswer("a" + std::to_string(i), "q", texts[i]));
        s.selectedNodeId = "other";
        return s;
    }
    // One full redraw for each addition and one at the end; the message of the last addition.
    void expectRedraws(const FakeHooks& ui, size_t added) {
        // For two additions this means three redraws and two messages; for none it means one
        // redraw and no message.
        EXPECT_EQ(ui.calls, Strings(added + 1, "render"));
        EXPECT_EQ(ui.statuses, Strings(added, "Odgovor je dodat i automatski povezan."));
    }
};

TEST_P(QuickAnswers, YesNoAddsWhatIsMissingDaFirst) {
    const QuickAnswersCase& c = GetParam();
    EditorState s = withAnswers(c.present);
    FakeHooks ui;
    addYesNo(s, ui, "q");
    EXPECT_EQ(testing::answerTexts(s, "q"), c.afterYesNo);
    EXPECT_EQ(s.selectedNodeId, "q");
    // The quick additions append and never remove, so the difference in length is the number added
    // and cannot wrap below zero.
    expectRedraws(ui, c.afterYesNo.size() - c.present.size());
}

TEST_P(QuickAnswers, OneTwoThreeAddsWhatIsMissingInOrder) {
    const QuickAnswersCase& c = GetParam();
    EditorState s = withAnswers(c.present);
    FakeHooks ui;
    addOneTwoThree(s, ui, "q");
    EXPECT_EQ(testing::answerTexts(s, "q"), c.afterOneTwoThree);
    EXPECT_EQ(s.selectedNodeId, "q");
    expectRedraws(ui, c.afterOneTwoThree.size() - c.present.size());
}

// Traced for "trailingBlank" with Da / Ne: "Da " is not equal to "Da" because of its blank, so
// "Da" is appended; "ne" matches "Ne" without regard to case, so nothing more is added. That is
// one addition, hence two redraws. In "paddedOne" the text " 1" does not count as "1", so "1" and
// "2" are appended after the "3" that is already there.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickAnswers,
    ::testing::Values(
        QuickAnswersCase{"none", {}, {"Da", "Ne"}, {"1", "2", "3"}},
        QuickAnswersCase{"upperCaseDa", {"DA"}, {"DA", "Ne"}, {"DA", "1", "2", "3"}},
        // Case is ignored but blanks are not, for Da / Ne; 1 / 2 / 3 compares exactly.
        QuickAnswersCase{
            "trailingBlank", {"Da ", "ne"}, {"Da ", "ne", "Da"}, {"Da ", "ne", "1", "2", "3"}},
        QuickAnswersCase{"two", {"2"}, {"2", "Da", "Ne"}, {"2", "1", "3"}},
        QuickAnswersCase{"paddedOne", {" 1", "3"}, {" 1", "3", "Da", "Ne"}, {" 1", "3", "1", "2"}},
        QuickAnswersCase{"all",
                         {"nE", "dA", "1", "2", "3"},
                         {"nE", "dA", "1", "2", "3"},
                         {"nE", "dA", "1", "2", "3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuickAnswersEnd, NothingToAddStillSelectsTheQuestionAndRedraws) {
    EditorState s;
    s.nodes = {makeQuestion("q", "q", 0, 0), makeAnswer("y", "q", "Da"),
               makeAnswer("n", "q", "Ne")};
    FakeHooks ui;
    addYesNo(s, ui, "q");
    EXPECT_EQ(s.nodes.size(), 3u);
    EXPECT_EQ(s.selectedNodeId, "q");
    EXPECT_EQ(ui.calls, Strings{"render"});
    EXPECT_TRUE(ui.statuses.empty());
}

// Numbering goes by the count of siblings, not by the highest number in use. After a1 is removed
// two answers remain, so the next one is again number 3 at y = 50 + 2 * 125 = 300, where "Treći"
// still stands. Keys of offered answers are therefore not unique within a question.
TEST_F(TwoAnswers, AnAnswerAddedAfterARemovalRepeatsTheLastSiblingsKeyAndPlace) {
    addAnswerToQuestion(s, ui, "q", "Treći");
    // A copy rather than a reference: the calls below remove from and add to the node list, which
    // can move or shift its elements.
    const Node third = last();
    removeOfferedAnswer(s, ui, "a1");
    addAnswerToQuestion(s, ui, "q", "Četvrti");
    EXPECT_EQ(last().key, third.key);
    EXPECT_EQ(last().key, "q_answer_3");
    EXPECT_EQ(last().x, third.x);
    EXPECT_EQ(last().y, third.y);
}

// A question "q" with answers "a1" and "a2"; "a1" leads on to conclusion "c1", "a2" to question
// "q2"; "x" leads into "q"; "u" is linked to "c1" and stays out of it all.
class RemoveQuestion : public ::testing::Test {
protected:
    // The link "keep" ends at c1, which an answer of "q" also leads to, but it touches no block
    // that goes away with "q". It tells links touching the removed part from links that merely
    // share a target with it.
    void SetUp() override {
        s.nodes = {makeQuestion("x", "x", 0, 0), makeQuestion("q", "q", 0, 0),
                   makeAnswer("a1", "q", "Da"),  makeAnswer("a2", "q", "Ne"),
                   makeConclusion("c1"),         makeQuestion("q2", "q2", 0, 0),
                   makeConclusion("u")};
        s.rules = {
            makeLink("into", "x", "q", false),        makeLink("auto1", "q", "a1", true, "Da"),
            makeLink("auto2", "q", "a2", true, "Ne"), makeLink("on1", "a1", "c1", false),
            makeLink("on2", "a2", "q2", false),       makeLink("keep", "u", "c1", false)};
    }
    EditorState s;
    FakeHooks ui;
};

// Removing a question also removes its offered answers, and then the links that start or end at
// any of the three blocks: "into", "auto1", "auto2", "on1" and "on2". The blocks those links led
// to stay.
TEST_F(RemoveQuestion, TakesItsAnswersAndEveryLinkTouchingThemButNotTheTargets) {
    s.selectedNodeId = "q";
    // This link hangs on an answer and not on the question itself, so the selection has to be
    // checked against the whole removed set.
    s.selectedRuleId = "on1";
    s.run.currentNodeId = "q";
    removeNode(s, ui, "q");
    EXPECT_EQ(testing::nodeIds(s), (Strings{"x", "c1", "q2", "u"}));
    EXPECT_EQ(testing::ruleIds(s), Strings{"keep"});
    EXPECT_EQ(s.selectedNodeId, "");
    EXPECT_EQ(s.selectedRuleId, "");
    // The running consultation can therefore hold the id of a block that is no longer in the
    // document.
    EXPECT_EQ(s.run.currentNodeId, "q");  // a consultation is not touched
    EXPECT_EQ(ui.calls, Strings{"render"});
    EXPECT_TRUE(ui.statuses.empty());
}

TEST_F(RemoveQuestion, SelectionsOutsideTheRemovedPartStay) {
    s.selectedNodeId = "c1";
    s.selectedRuleId = "keep";
    removeNode(s, ui, "q");
    EXPECT_EQ(s.selectedNodeId, "c1");
    EXPECT_EQ(s.selectedRuleId, "keep");
}

TEST_F(RemoveQuestion, ASelectedAnswerOfTheRemovedQuestionIsNoLongerSelected) {
    // The selected id is not the one passed to removeNode; it is cleared because the answer goes
    // along with its question.
    s.selectedNodeId = "a2";
    removeNode(s, ui, "q");
    EXPECT_EQ(s.selectedNodeId, "");
}

// Nothing cascades from an answer up to its question or on to its target. Removing a1 takes
// "auto1" and "on1"; removing c1 then takes "keep", the one link still ending there.
TEST_F(RemoveQuestion, RemovingAnAnswerOrConclusionTakesOnlyItAndItsLinks) {
    removeNode(s, ui, "a1");
    EXPECT_EQ(testing::nodeIds(s), (Strings{"x", "q", "a2", "c1", "q2", "u"}));
    EXPECT_EQ(testing::ruleIds(s), (Strings{"into", "auto2", "on2", "keep"}));
    removeNode(s, ui, "c1");
    EXPECT_EQ(testing::ruleIds(s), (Strings{"into", "auto2", "on2"}));
    EXPECT_EQ(ui.calls, (Strings{"render", "render"}));
}

// One block to remove, with the rules expected to survive it. In the case "conclusion" the rule
// "both" is gone, so its list of conditions is not compared.
struct RuleCascadeCase {
    const char* name;
    std::string removed;
    Strings rulesLeft;         // by id, in order
    Strings conditionsOfBoth;  // the questions rule "both" still tests, if it is left    // Test listings name the case, not its bytes.
    friend void PrintTo(const RuleCascadeCase& c, std::ostream* os) { *os << c.name; }
};

class RemoveNodeRules : public ::testing::TestWithParam<RuleCascadeCase> {};

// A rule goes when its result is the removed id or when it has no conditions left; otherwise it
// loses just the conditions that test the removed id. Traced for q1: "both" shrinks to q2,
// "onlyQ1" becomes empty and goes, and "empty" goes as well. "onAnswer" stays although its block
// q1a is removed together with q1, so a rule may be left naming a block that no longer exists.
TEST_P(RemoveNodeRules, ConditionsAndRulesFollowTheRemovedBlock) {
    const RuleCascadeCase& c = GetParam();
    EditorState s;
    s.nodes = {makeQuestion("q1", "", 0, 0), makeAnswer("q1a", "q1", "Da"),
               makeQuestion("q2", "", 0, 0), makeConclusion("c1"), makeConclusion("c2")};
    s.decisionRules = {makeDecision("both", {"q1", "q2"}, "c1"),
                       makeDecision("onlyQ1", {"q1"}, "c2"),
                       makeDecision("onAnswer", {"q1a"}, "q1a"),  // names an offered answer
                       makeDecision("empty", {}, "c2")};
    FakeHooks ui;
    removeNode(s, ui, c.removed);

    Strings left;
    for (const DecisionRule& r : s.decisionRules) left.push_back(r.id);
    EXPECT_EQ(left, c.rulesLeft);
    // A wrongly missing "both" is already caught by the list comparison above, so its absence can
    // be passed over here.
    if (const DecisionRule* both = findDecisionRule(s, "both")) {
        Strings tested;
        for (const DecisionCondition& cond : both->conditions) tested.push_back(cond.questionId);
        EXPECT_EQ(tested, c.conditionsOfBoth);
    }
}

// The case "unknownId" shows that rules without conditions are swept out even when no block
// matches: "empty" is missing from its expected list while the other three keep all their
// conditions.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveNodeRules,
    ::testing::Values(
        // The rule leading to the removed conclusion goes; a rule without conditions goes too.
        RuleCascadeCase{"conclusion", "c1", {"onlyQ1", "onAnswer"}, {}},
        // One of two conditions goes and the rule stays; a rule left with none goes. Only the
        // given id is looked for: the rule on the question's offered answer stays.
        RuleCascadeCase{"question", "q1", {"both", "onAnswer"}, {"q2"}},
        RuleCascadeCase{"otherQuestion", "q2", {"both", "onlyQ1", "onAnswer"}, {"q1"}},
        RuleCascadeCase{"unknownId", "nothing", {"both", "onlyQ1", "onAnswer"}, {"q1", "q2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The argument is the very field that the removal clears. If the id turned empty halfway through,
// the blank condition would be dropped in place of the one on "q". The rule has to end with the
// conditions "c" and blank, in that order.
TEST(RemoveNode, TheIdMayBeTheSelectionThatGoesWithTheBlock) {
    EditorState s;
    s.nodes = {makeQuestion("q", "q", 0, 0), makeConclusion("c")};
    // The result names a block that is not in the document; that alone does not make removeNode
    // drop the rule.
    DecisionRule rule = makeDecision("r", {"q", "c"}, "c2");
    rule.conditions.push_back(blankCondition());
    s.decisionRules = {rule};
    s.selectedNodeId = "q";
    FakeHooks ui;
    removeNode(s, ui, s.selectedNodeId);
    EXPECT_EQ(testing::nodeIds(s), Strings{"c"});
    ASSERT_EQ(s.decisionRules.size(), 1u);
    ASSERT_EQ(s.decisionRules[0].conditions.size(), 2u);
    EXPECT_EQ(s.decisionRules[0].conditions[0].questionId, "c");
    EXPECT_EQ(s.decisionRules[0].conditions[1].questionId, "");
}

// A file may give a block or a link the empty id: for removal it is an id like any other.
TEST(RemoveNode, TheEmptyIdIsAnIdLikeAnyOther) {
    EditorState s;
    s.nodes = {makeQuestion("q", "q", 0, 0), makeConclusion(""), makeConclusion("c")};
    s.rules = {makeLink("in", "q", "", false), makeLink("out", "", "c", false),
               makeLink("keep", "q", "c", false)};
    DecisionRule onEmpty = makeDecision("onEmpty", {"q"}, "");
    DecisionRule blank = makeDecision("blank", {"q"}, "c");
    // A blank condition has an empty question id, so it matches the removed block and goes, while
    // the condition on "q" keeps the rule alive.
    blank.conditions.push_back(blankCondition());
    s.decisionRules = {onEmpty, blank};
    FakeHooks ui;
    removeNode(s, ui, "");
    EXPECT_EQ(testing::nodeIds(s), (Strings{"q", "c"}));
    EXPECT_EQ(testing::ruleIds(s), Strings{"keep"});
    ASSERT_EQ(s.decisionRules.size(), 1u);
    EXPECT_EQ(s.decisionRules[0].id, "blank");
    EXPECT_EQ(s.decisionRules[0].conditions.size(), 1u);
    EXPECT_EQ(ui.calls, Strings{"render"});

    // With no block of the empty id there is nothing to remove, and blank conditions stay.
    s.decisionRules[0].conditions.push_back(blankCondition());
    // Taken after the blank condition is put back, so an unchanged fingerprint shows that the
    // condition survived the second call.
    const std::string withBlank = stateFingerprint(s);
    removeNode(s, ui, "");
    EXPECT_EQ(stateFingerprint(s), withBlank);
}

TEST(RemoveOfferedAnswer, TheEmptyIdIsAnIdLikeAnyOther) {
    EditorState s;
    s.nodes = {makeQuestion("q", "q", 0, 0), makeAnswer("", "q", "Da"), makeConclusion("c")};
    // The automatic link ends at the empty id and must go with the answer; the other link has two
    // named ends and stays.
    s.rules = {makeLink("auto", "q", "", true, "Da"), makeLink("keep", "q", "c", false)};
    FakeHooks ui;
    removeOfferedAnswer(s, ui, "");
    EXPECT_EQ(testing::nodeIds(s), (Strings{"q", "c"}));
    EXPECT_EQ(testing::ruleIds(s), Strings{"keep"});
}

// Unlike removeNode, this operation does not touch the conclusion rules. "onA" keeps both its
// condition and its result although they name the removed answer, and "empty" is not swept out.
// Flow links do follow the answer: "auto" and "on" go, and the selected link is cleared because it
// was one of them.
TEST(RemoveOfferedAnswer, LeavesTheConclusionRulesAlone) {
    EditorState s;
    s.nodes = {makeQuestion("q", "q", 0, 0), makeAnswer("a", "q", "Da"), makeConclusion("c")};
    s.rules = {makeLink("auto", "q", "a", true, "Da"), makeLink("on", "a", "c", false),
               makeLink("other", "q", "c", false)};
    s.decisionRules = {makeDecision("onA", {"a"}, "a"), makeDecision("empty", {}, "c")};
    s.selectedNodeId = "q";
    s.selectedRuleId = "on";
    FakeHooks ui;
    removeOfferedAnswer(s, ui, "a");
    EXPECT_EQ(testing::nodeIds(s), (Strings{"q", "c"}));
    EXPECT_EQ(testing::ruleIds(s), Strings{"other"});
    EXPECT_EQ(s.decisionRules.size(), 2u);
    EXPECT_EQ(s.decisionRules[0].conditions.size(), 1u);
    EXPECT_EQ(s.selectedNodeId, "q");
    EXPECT_EQ(s.selectedRuleId, "");
    EXPECT_EQ(ui.calls, Strings{"render"});
    EXPECT_TRUE(ui.statuses.empty());
}

// The block must be an offered answer, so a conclusion is refused even though its type is also
// "answer". The empty id is refused here just because no block carries it.
TEST(RemoveOfferedAnswer, RefusesBlocksThatAreNotOfferedAnswers) {
    EditorState s;
    s.nodes = {makeQuestion("q", "q", 0, 0), makeAnswer("a", "q", "Da"), makeConclusion("c")};
    s.rules = {makeLink("auto", "q", "a", true, "Da")};
    const std::string before = stateFingerprint(s);
    FakeHooks ui;
    for (const char* id : {"q", "c", "missing", ""}) removeOfferedAnswer(s, ui, id);
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
}

// Block and link selection are independent: choosing a block leaves the selected link in place. An
// unknown id keeps the previous selection instead of clearing it, which differs from how
// selectEdge behaves.
TEST_F(TwoAnswers, SelectNodeSelectsAnExistingBlockWithTheSelectionRedrawOnly) {
    s.selectedRuleId = "r1";
    selectNode(s, ui, "a2");
    EXPECT_EQ(s.selectedNodeId, "a2");
    EXPECT_EQ(s.selectedRuleId, "r1");
    EXPECT_EQ(ui.calls, Strings{"renderSelection"});

    // An id that names no block changes nothing and redraws nothing.
    ui.reset();
    const std::string before = stateFingerprint(s);
    for (const char* id : {"missing", ""}) selectNode(s, ui, id);
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
}  // namespace kvarelo
