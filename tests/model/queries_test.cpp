/*
 * Checks how blocks are told apart as questions, offered answers and conclusions, and how start
 * questions and screens are listed. The builders fill in just a few fields, each test puts their
 * blocks and links straight into an EditorState, and ids() turns the result into a list whose
 * order is compared too.
 */
#include <gtest/gtest.h>

#include "model/queries.h"

namespace kvarelo {
namespace {

Node question(const std::string& id, double x, double y) {
    Node n;
    n.id = id;
    n.type = "question";
    n.inputType = "single";
    n.x = x;
    n.y = y;
    return n;
}

Node answer(const std::string& id, std::optional<std::string> parent) {
    Node n;
    n.id = id;
    n.type = "answer";
    n.parentQuestionId = std::move(parent);
    return n;
}

FlowRule link(const std::string& from, const std::string& to, bool isAuto) {
    FlowRule r;
    r.id = from + "->" + to;
    r.from = from;
    r.to = to;
    r.autoLink = isAuto;
    return r;
}

std::vector<std::string> ids(const std::vector<const Node*>& nodes) {
    std::vector<std::string> out;
    for (const Node* n : nodes) out.push_back(n->id);
    return out;
}

TEST(BlockKinds, FollowFromTypeAndParent) {
    EXPECT_TRUE(isQuestion(question("q", 0, 0)));
    EXPECT_TRUE(isOfferedAnswer(answer("a", "q")));
    EXPECT_TRUE(isConclusion(answer("c", std::nullopt)));
    EXPECT_TRUE(isConclusion(answer("c", "")));  // an empty parent counts as none
    Node other = answer("o", std::nullopt);
    other.type = "note";
    EXPECT_FALSE(isScreen(other));
}

TEST(RootQuestions, SortedByPositionSumWithTiesInListOrder) {
    EditorState s;
    // The sums of x and y are 400, 400 and 10: "first" leads, and the tied "late" and "early" stay
    // in list order.
    s.nodes = {question("late", 300, 100), question("early", 100, 300), question("first", 0, 10)};
    EXPECT_EQ(ids(rootQuestions(s)), (std::vector<std::string>{"first", "late", "early"}));
}

TEST(RootQuestions, OnlyManualLinksCountAsIncoming) {
    EditorState s;
    s.nodes = {question("q1", 0, 0), question("q2", 10, 10), question("q3", 20, 20),
               answer("a", "q1")};
    // The manual link from the answer takes q2 off the start questions. The link to q3 is
    // automatic, so q3 remains one.
    s.rules = {link("a", "q2", false), link("q1", "q3", true)};
    EXPECT_EQ(ids(rootQuestions(s)), (std::vector<std::string>{"q1", "q3"}));
}

TEST(RootQuestions, WhenEveryQuestionIsReachedAllAreStartQuestions) {
    EditorState s;
    s.nodes = {question("b", 50, 50), question("a", 10, 10)};
    // Each question leads to the other, so none is without an incoming link. Both are returned,
    // sorted by their sums 20 and 100.
    s.rules = {link("a", "b", false), link("b", "a", false)};
    EXPECT_EQ(ids(rootQuestions(s)), (std::vector<std::string>{"a", "b"}));
}

TEST(Queries, EmptyDocumentHasNoScreensAndNoStartQuestions) {
    EditorState s;
    EXPECT_TRUE(designableNodes(s).empty());
    EXPECT_TRUE(rootQuestions(s).empty());
    EXPECT_EQ(findNode(s, ""), nullptr);
}

TEST(Queries, OfferedAnswersKeepNodeListOrderAndScreensSkipThem) {
    EditorState s;
    s.nodes = {answer("a2", "q"), question("q", 0, 0), answer("c", std::nullopt),
               answer("a1", "q"), answer("x", "other")};
    // "x" belongs to a question that is not in the document. It still counts as an offered answer,
    // so it is in neither list.
    EXPECT_EQ(ids(offeredAnswers(s, "q")), (std::vector<std::string>{"a2", "a1"}));
    EXPECT_EQ(ids(designableNodes(s)), (std::vector<std::string>{"q", "c"}));
}

}  // namespace
}  // namespace kvarelo
