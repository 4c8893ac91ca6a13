/*
 * Checks how a rule is found for the answers given so far. For each condition the latest answer to
 * its question is looked up and compared, which gives two facts: whether the answer is known, and
 * whether it matches. A rule in mode "any" needs one condition that is known and matches;
 * otherwise all of them must be. The first rule in the list that holds is the result. The tests go
 * from the single comparison and lookup up to whole rules.
 */
#include "inference/decision_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace kvarelo {
namespace {

using testing::DocumentBuilder;

// One row of the operator table: an answer, an operator code and the condition's value, with the
// two results expected.
struct CompareCase {
    // No value means the question was not answered, which is different from an empty text.
    std::optional<std::string> actual;
    const char* op;
    const char* expected;
    bool known;
    bool match;
};

// For numbers the first comma becomes a point, so "1,5" is 1.5, while "1,2,3" becomes "1.2,3",
// which is no number, and the condition fails. "0x10" reads as 16, so "16" is gte it but not eq,
// because eq compares texts. "1e-400" is too small to hold and reads as 0, so lte 0 is true.
TEST(CompareDecisionValue, FollowsTheOperatorTable) {
    const CompareCase cases[] = {
        // Unanswered: never known, whatever the operator.
        {std::nullopt, "neq", "Ne", false, false},
        {std::nullopt, "eq", "", false, false},
        {std::nullopt, "lt", "18", false, false},
        {std::nullopt, "between", "x", false, false},
        // Text: trimmed and lower-cased, nothing more.
        {" da ", "eq", "DA", true, true},
        {"Da", "eq", " da\n", true, true},
        {"Ćao", "eq", "ćao", true, true},
        {"cao", "eq", "ćao", true, false},
        {"ΟΔΟΣ", "eq", "οδος", true, true},
        {"İ", "eq", "i\u0307", true, true},
        {"SS", "eq", "ß", true, false},
        // The mappings that change a text's length most: 3 bytes to 1, and 2 to 3.
        {"\u212A\u212A\u212A", "eq", "kkk", true, true},  // KELVIN SIGN
        {"kkk", "neq", "\u212A\u212A\u212A", true, false},
        {"\u0130\u0130", "eq", "i\u0307i\u0307", true, true},
        {"\u010D", "eq", "c\u030C", true, false},  // precomposed č is not c + caron
        {"\u200Bda", "eq", "da", true, false},     // U+200B is not trimmed
        {"Da", "neq", "da", true, false},
        {"Da", "neq", "Ne", true, true},
        {"Strani jezik", "contains", "strani", true, true},
        {"Strani jezik", "contains", " JEZIK ", true, true},
        {"Strani jezik", "contains", "stranij", true, false},
        {"ΟΔΟΣ", "contains", "ος", true, true},
        {"abc", "contains", "", true, true},
        // A blank typed answer is an answer: the empty text, which reads as 0.
        {"", "lt", "18", true, true},
        {"", "neq", "x", true, true},
        {"", "eq", "", true, true},
        {"", "contains", "", true, true},
        {"", "contains", "a", true, false},
        // Numbers, the first comma of each side read as a point.
        {"1,5", "gt", "1", true, true},
        {"2", "lt", "2,5", true, true},
        {"1,2,3", "gt", "1", true, false},
        {"1.234,5", "gt", "1", true, false},
        {"16", "gte", "0x10", true, true},
        {"16", "eq", "0x10", true, false},  // eq compares text
        {"10", "gt", "9", true, true},      // as numbers, not as text
        {" 7 ", "gt", " 6 ", true, true},
        {"5", "gte", "5", true, true},
        {"5", "lte", "5.0", true, true},
        {"5", "lt", "5", true, false},
        {"5", "gt", "5", true, false},
        {"1e-400", "lte", "0", true, true},
        {"-.5e-1", "lt", "0", true, true},
        {"abc", "gt", "1", true, false},
        {"5", "lt", "abc", true, false},
        // An infinity is not finite, so a numeric condition with it never holds.
        {"5", "lt", "Infinity", true, false},
        {"1e309", "gt", "1", true, false},
        {"-Infinity", "lt", "0", true, false},
        {"1", "gt", "-1e309", true, false},
        // Codes outside the seven: known, never holding.
        {"5", "between", "5", true, false},
        {"5", "EQ", "5", true, false},
        {"", "", "", true, false},
    };
    for (const auto& c : cases) {
        // The view points into the row's own string, which lives as long as the table, so it stays
        // valid during the call.
        const auto actual = c.actual ? std::optional<std::string_view>(*c.actual) : std::nullopt;
        EXPECT_EQ(compareDecisionValue(actual, c.op, c.expected),
                  (DecisionComparison{c.known, c.match}))
            << "[" << c.actual.value_or("<none>") << "] " << c.op << " [" << c.expected << "]";
    }
}

// Codes are matched exactly: "Eq" is not "eq" and comes back unchanged, like any other unknown
// code.
TEST(OperatorLabel, GivesTheLabelsAndLeavesUnknownCodesAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"eq", "="}, {"neq", "≠"}, {"contains", "sadrži"}, {"gt", ">"},  {"gte", "≥"},
        {"lt", "<"}, {"lte", "≤"}, {"between", "between"}, {"Eq", "Eq"}, {"", ""},
    };
    for (const auto& [code, label] : cases) EXPECT_EQ(operatorLabel(code), label) << code;
    // Also fixes the order of the operator list, not just its contents.
    const std::vector<std::string_view> order(kDecisionOperators.begin(), kDecisionOperators.end());
    EXPECT_EQ(order,
              (std::vector<std::string_view>{"eq", "neq", "contains", "gt", "gte", "lt", "lte"}));
}

// Two answers to q1 with one to q2 between them: the later "drugi" is returned, so the search must
// neither stop at the first match nor look only at the last entry.
TEST(LatestAnswerForQuestion, TakesTheLastAnswerToThatQuestion) {
    EditorState s;
    s.run.answers = {
        {"q1", "Q1", "a", "prvi"}, {"q2", "Q2", std::nullopt, ""}, {"q1", "Q1", "b", "drugi"}};
    EXPECT_EQ(latestAnswerForQuestion(s, "q1"), "drugi");
    EXPECT_EQ(latestAnswerForQuestion(s, "q2"), "");  // a blank answer is still an answer
    EXPECT_EQ(latestAnswerForQuestion(s, "q3"), std::nullopt);
    EXPECT_EQ(latestAnswerForQuestion(s, ""), std::nullopt);
}

// Rules over the answers; `answer` records one more answer.
class EvaluateDecisionRules : public ::testing::Test {
protected:
    // Records it as a typed answer, without an answer id; the question's id also serves as its
    // text.
    void answer(const std::string& questionId, const std::string& text) {
        s.run.answers.push_back({questionId, questionId, std::nullopt, text});
    }
    // Gives "-" when no rule holds, so that one string comparison covers both outcomes.
    std::string firing() {
        const DecisionRule* r = evaluateDecisionRules(s);
        return r ? r->id : "-";
    }

    EditorState s;
    DocumentBuilder doc{s};
};

// With "Da" the first rule fails on "ne". The second holds, and so would the third, since "da"
// contains "d", but it comes later in the list.
TEST_F(EvaluateDecisionRules, FirstHoldingRuleInListOrderWins) {
    doc.rule("fails", "all", {{"q1", "eq", "ne"}}, "c0")
        .rule("first", "all", {{"q1", "eq", "da"}}, "c1")
        .rule("second", "any", {{"q1", "contains", "d"}}, "c2");
    answer("q1", "Da");
    const DecisionRule* r = evaluateDecisionRules(s);
    ASSERT_NE(r, nullptr);
    // The result points into the state's own list and is not a copy, so it must not be used after
    // that list changes.
    EXPECT_EQ(r, &s.decisionRules[1]);
    EXPECT_EQ(r->resultNodeId, "c1");
    EXPECT_EQ(firing(), "first");
}

// By plain logic "all" over no conditions would be true, and such a rule would fire at once and
// block those after it. It must count as not holding.
TEST_F(EvaluateDecisionRules, RuleWithoutConditionsNeverHolds) {
    doc.rule("emptyAll", "all", {}, "c0").rule("emptyAny", "any", {}, "c0");
    EXPECT_EQ(firing(), "-");
    answer("q1", "x");
    EXPECT_EQ(firing(), "-");
    doc.rule("real", "all", {{"q1", "eq", "x"}}, "c1");
    EXPECT_EQ(firing(), "real");
}

// An unanswered "neq" is not taken as true: q2 has to be answered before "≠ Ne" can count.
TEST_F(EvaluateDecisionRules, AllWaitsForEveryQuestionItNames) {
    doc.rule("r", "all", {{"q1", "eq", "VSS"}, {"q2", "neq", "Ne"}}, "c");
    answer("q1", "VSS");
    EXPECT_EQ(firing(), "-");  // q2's "≠ Ne" is not known yet
    answer("q2", "Da");
    EXPECT_EQ(firing(), "r");
}

TEST_F(EvaluateDecisionRules, AnyNeedsOneKnownMatchingCondition) {
    doc.rule("r", "any", {{"q1", "eq", "x"}, {"q2", "neq", "Ne"}}, "c");
    answer("q1", "y");
    EXPECT_EQ(firing(), "-");  // the unanswered "≠ Ne" does not count
    answer("q2", "Da");
    EXPECT_EQ(firing(), "r");
    // Replaces both answers with a single one; "X" equals "x" after lower-casing, and q2 is
    // unanswered again.
    s.run.answers = {{"q1", "q1", std::nullopt, "X"}};
    EXPECT_EQ(firing(), "r");  // fires at the very first answer
}

// Only the exact text "any" selects that mode, so "ANY" behaves as "all". With q1 = a alone an
// "any" rule would already hold, which is why nothing may fire until q2 = b.
TEST_F(EvaluateDecisionRules, AnyOtherModeIsEvaluatedAsAll) {
    for (const char* mode : {"some", "ANY", "", "or"}) {
        s.decisionRules.clear();
        doc.rule("r", mode, {{"q1", "eq", "a"}, {"q2", "eq", "b"}}, "c");
        s.run.answers.clear();
        answer("q1", "a");
        EXPECT_EQ(firing(), "-") << mode;
        // Now both questions are answered, but one does not match; this tells a failed condition
        // from an unknown one.
        answer("q2", "not b");
        EXPECT_EQ(firing(), "-") << mode;
        answer("q2", "b");
        EXPECT_EQ(firing(), "r") << mode;
    }
}

// "between" is not an operator code, so its condition is false even for an equal value. It sinks
// the "all" rule, while the "any" rule can still hold through q2.
TEST_F(EvaluateDecisionRules, UnknownOperatorIsFalseOnceAnswered) {
    doc.rule("all", "all", {{"q1", "between", "a"}}, "c1")
        .rule("any", "any", {{"q1", "between", "a"}, {"q2", "eq", "b"}}, "c2");
    answer("q1", "a");
    EXPECT_EQ(firing(), "-");
    answer("q2", "b");
    EXPECT_EQ(firing(), "any");
}

// After the second answer to q1 the rule for "a" no longer holds, although "a" is still in the
// list of answers.
TEST_F(EvaluateDecisionRules, OnlyTheLatestAnswerCounts) {
    doc.rule("old", "all", {{"q1", "eq", "a"}}, "c1").rule("new", "all", {{"q1", "eq", "b"}}, "c2");
    answer("q1", "a");
    EXPECT_EQ(firing(), "old");
    // An answer to another question in between, so the latest one for q1 is found by its id.
    answer("q2", "x");
    answer("q1", "b");
    EXPECT_EQ(firing(), "new");
}

// The only answer belongs to q1. Neither the unanswered "ghost" nor the empty question id finds
// it, so even "neq" and "eq" with an empty value stay unknown.
TEST_F(EvaluateDecisionRules, QuestionWithoutAnswersIsNeverKnown) {
    doc.rule("r", "any", {{"ghost", "neq", "x"}, {"", "eq", ""}}, "c");
    answer("q1", "");
    EXPECT_EQ(firing(), "-");
}

// One answer tested by many conditions with different operators in several rules: what is
// worked out once for it must serve every operator alike.
TEST_F(EvaluateDecisionRules, OneAnswerServesEveryOperator) {
    // The answer is the text "1,5" and also the number 1.5. The first rule passes 1.5 > 1 and then
    // fails on the text "X". The second needs the comma kept for contains, eq and neq "1.5", yet
    // read as a point for 1.5 < 2 and 1.5 ≥ 1.5.
    doc.rule("numberFirst", "all", {{"q1", "gt", "1"}, {"q1", "eq", "X"}}, "c1")
        .rule("textFirst", "all",
              {{"q1", "contains", ","},
               {"q1", "lt", "2"},
               {"q1", "eq", " 1,5 "},
               {"q1", "neq", "1.5"},
               {"q1", "gte", "1,5"}},
              "c2");
    answer("q1", " 1,5\t");
    EXPECT_EQ(firing(), "textFirst");
}

}  // namespace
}  // namespace kvarelo
