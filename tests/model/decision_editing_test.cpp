// Composing, saving and deleting conclusion rules.
#include <ostream>
#include "model/decision_editing.h"

#include <gtest/gtest.h>

#include "model/editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using testing::FakeHooks;
using testing::makeAnswer;
using testing::makeConclusion;
using testing::makeDecision;
using testing::makeQuestion;
using testing::stateFingerprint;

DecisionCondition cond(const std::string& q, const std::string& op, const std::string& v) {
    return DecisionCondition{q, op, v, Json()};
}

// The draft's rows as "question op value" lines, for comparing whole drafts at once.
std::vector<std::string> rows(const EditorState& s) {
    std::vector<std::string> out;
    // The separating spaces are written even when a part is empty, so a blank row reads " eq ".
    for (const DecisionCondition& c : s.decisionDraft.conditions)
        out.push_back(c.questionId + " " + c.op + " " + c.value);
    return out;
}

// Questions "q1" (offering "Da") and "q2", conclusion "c".
class DecisionEditing : public ::testing::Test {
protected:
    void SetUp() override {
        s.nodes = {makeQuestion("q1", "q1", 0, 0), makeAnswer("da", "q1", "Da"),
                   makeQuestion("q2", "q2", 0, 0), makeConclusion("c")};
    }
    EditorState s;
    FakeHooks ui;
};

// The second call finds a row already there and must not add another, so it can be repeated on
// every redraw.
TEST_F(DecisionEditing, DraftAlwaysKeepsAtLeastOneRow) {
    ensureDecisionDraft(s);
    EXPECT_EQ(rows(s), (std::vector<std::string>{" eq "}));
    ensureDecisionDraft(s);
    EXPECT_EQ(s.decisionDraft.conditions.size(), 1u);

    // A draft that was never shown gets its first row and the added one.
    EditorState fresh;
    addDecisionCondition(fresh);
    EXPECT_EQ(fresh.decisionDraft.conditions.size(), 2u);

    // "×" removes a row, but blanks the only one left instead of removing it.
    s.decisionDraft.conditions = {cond("q1", "gt", "5"), cond("q2", "eq", "x")};
    removeDecisionCondition(s, 0);
    EXPECT_EQ(rows(s), (std::vector<std::string>{"q2 eq x"}));
    // Position 3 is past the end of a one-row draft, and the call is ignored.
    removeDecisionCondition(s, 3);
    EXPECT_EQ(rows(s), (std::vector<std::string>{"q2 eq x"}));
    // Blanking also puts the operator back to "eq", so the row looks like that of a new draft.
    removeDecisionCondition(s, 0);
    EXPECT_EQ(rows(s), (std::vector<std::string>{" eq "}));
}

// A value belongs to the question and operator it was chosen for, so changing either clears it;
// changing the question keeps the operator, here "neq". Typed text is stored as it is, spaces
// included, because trimming waits until the rule is saved.
TEST_F(DecisionEditing, ChoosingQuestionOrOperatorEmptiesTheValueTypingDoesNot) {
    s.decisionDraft.conditions = {cond("q1", "eq", "Da")};
    setDecisionConditionOperator(s, 0, "neq");
    EXPECT_EQ(rows(s)[0], "q1 neq ");
    setDecisionConditionValue(s, 0, " Ne ");
    EXPECT_EQ(rows(s)[0], "q1 neq  Ne ");
    setDecisionConditionQuestion(s, 0, "q2");
    EXPECT_EQ(rows(s)[0], "q2 neq ");
    setDecisionConditionValue(s, 5, "x");  // no such row
    EXPECT_EQ(s.decisionDraft.conditions.size(), 1u);
}

struct RefusalCase {
    const char* name;
    std::vector<DecisionCondition> draft;
    std::string result;
    std::string message;    // Test listings name the case, not its bytes.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the blocks and hooks of DecisionEditing with one refusal case per run, so each case starts
// from a fresh state.
class DecisionSaveRefusal : public DecisionEditing,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DecisionSaveRefusal, ChangesNothingAndSaysWhy) {
    s.decisionDraft.conditions = GetParam().draft;
    // With one rule already present, the fingerprint comparison would also show a refused save
    // that replaced or dropped existing rules.
    s.decisionRules = {makeDecision("old", {"q1"}, "c")};
    const std::string before = stateFingerprint(s);
    const auto draftBefore = rows(s);
    bool formReset = false;
    // The last argument runs only when a save succeeds. A refusal must leave the form alone so
    // that the user can complete what was typed.
    EXPECT_FALSE(saveDecisionRule(s, ui, {"Ime", "any", GetParam().result},
                                  [&] { formReset = true; }));
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{GetParam().message}));
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_FALSE(formReset);
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_EQ(rows(s), draftBefore);
}

// Both are set from literals, so they are ready before the cases below are built from them.
const char* kNoCondition = "Dodaj bar jedan kompletan uslov.";
const char* kNoResult = "Izaberi zaključak / rezultat.";

// A row is complete only with both a question and a value, and text made of spaces or line feeds
// counts as empty. The first case lacks a conclusion too, yet gets the message about conditions,
// which fixes the order of the checks. The closing lambda turns each case's name into part of the
// test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DecisionSaveRefusal,
    ::testing::Values(
        // The conditions are judged before the conclusion.
        RefusalCase{"NothingAtAll", {cond("", "eq", "")}, "", kNoCondition},
        RefusalCase{"IncompleteRowsWithConclusion",
                    {cond("q1", "eq", ""), cond("", "eq", "Da"), cond("q2", "eq", " \n ")},
                    "c",
                    kNoCondition},
        RefusalCase{"BlankQuestionId", {cond("  ", "eq", "Da")}, "c", kNoCondition},
        RefusalCase{"NoConclusion", {cond("q1", "eq", "Da")}, "", kNoResult}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecisionEditing, SaveKeepsCompleteRowsTrimmedAndResetsTheDraft) {
    // Of these four rows the second has no value and the third no question, so only the first and
    // last reach the saved rule.
    s.decisionDraft.conditions = {cond("q1", "eq", " Da "), cond("q2", "gt", ""),
                                  cond("", "eq", "x"), cond(" gone ", "contains", "abc")};
    std::vector<std::string> order;
    // Hook calls and the form callback write to one shared list. Separate lists could show that
    // each happened, but not which came first.
    struct Recording : FakeHooks {
        std::vector<std::string>* order;
        void render() override { order->push_back("render"); }
        void showStatus(const std::string& t) override { order->push_back(t); }
    } hooks;
    // The pointer has no initial value, so it must be set before the hooks are used.
    hooks.order = &order;

    ASSERT_TRUE(saveDecisionRule(s, hooks, {"  VSS + jezik  ", "any", "c"},
                                 [&] { order.push_back("reset form"); }));
    ASSERT_EQ(s.decisionRules.size(), 1u);
    const DecisionRule& r = s.decisionRules[0];
    EXPECT_EQ(r.id.rfind("decision_", 0), 0u) << r.id;
    EXPECT_EQ(r.name, "VSS + jezik");
    EXPECT_EQ(r.mode, "any");
    EXPECT_EQ(r.resultNodeId, "c");
    // A row naming a question that no longer exists is complete, and is kept.
    ASSERT_EQ(r.conditions.size(), 2u);
    EXPECT_EQ(r.conditions[0].questionId, "q1");
    EXPECT_EQ(r.conditions[0].value, "Da");
    EXPECT_EQ(r.conditions[1].questionId, "gone");
    EXPECT_EQ(r.conditions[1].op, "contains");

    EXPECT_EQ(rows(s), (std::vector<std::string>{" eq "}));
    // The form is cleared before the redraw, and the message comes last, once the new rule is on
    // screen.
    EXPECT_EQ(order, (std::vector<std::string>{"reset form", "render",
                                               "Zaključno pravilo je sačuvano."}));
}

// A name of spaces counts as empty and becomes "Pravilo" with the number of rules including the
// new one. An empty mode is stored as "all".
TEST_F(DecisionEditing, EmptyNameIsNumberedByTheRulesPresent) {
    // Returns a copy of the saved rule, so the result stays valid when the list changes later.
    const auto saveUnnamed = [&](const std::string& mode) {
        s.decisionDraft.conditions = {cond("q1", "eq", "Da")};
        EXPECT_TRUE(saveDecisionRule(s, ui, {"   ", mode, "c"}));
        return s.decisionRules.back();
    };
    EXPECT_EQ(saveUnnamed("").name, "Pravilo 1");
    EXPECT_EQ(s.decisionRules.back().mode, "all");
    EXPECT_EQ(saveUnnamed("all").name, "Pravilo 2");

    // After a deletion the count repeats a name already in use.
    deleteDecisionRule(s, ui, s.decisionRules[0].id);
    // One rule is left after the deletion, so the new one is the second and is called "Pravilo 2"
    // again. Names are therefore not unique; rules are told apart by id.
    EXPECT_EQ(saveUnnamed("all").name, "Pravilo 2");
    EXPECT_EQ(s.decisionRules[0].name, s.decisionRules[1].name);
}

// The remaining rules keep their order. Deleting the same id a second time finds nothing and must
// not cause a redraw.
TEST_F(DecisionEditing, DeleteRemovesOnlyThatRuleAndRedraws) {
    s.decisionRules = {makeDecision("a", {"q1"}, "c"), makeDecision("b", {"q2"}, "c"),
                       makeDecision("c", {"q1"}, "c")};
    deleteDecisionRule(s, ui, "b");
    ASSERT_EQ(s.decisionRules.size(), 2u);
    EXPECT_EQ(s.decisionRules[0].id, "a");
    EXPECT_EQ(s.decisionRules[1].id, "c");
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"render"}));
    EXPECT_TRUE(ui.statuses.empty());

    // Clears the first deletion's "render", so the empty call list below speaks for the second
    // deletion alone.
    ui.reset();
    deleteDecisionRule(s, ui, "b");
    EXPECT_EQ(s.decisionRules.size(), 2u);
    EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
}  // namespace kvarelo
