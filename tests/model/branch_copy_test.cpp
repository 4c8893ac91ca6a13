// Gathering a branch and copying it below itself.
#include "model/branch_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_map>

#include "model/demo.h"
#include "model/editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using testing::FakeHooks;
using testing::makeAnswer;
using testing::makeConclusion;
using testing::makeLink;
using testing::makeQuestion;
using Strings = std::vector<std::string>;
using IdSet = std::set<std::string>;

// Going through a set means the tests check which blocks belong to a branch, not the order in
// which they were found.
IdSet branchOf(const EditorState& s, const std::string& start) {
    const auto ids = collectBranchNodeIds(s, start);
    return {ids.begin(), ids.end()};
}

// The copies appended by the latest branch copy: the last `count` blocks, and the copy of each
// original found through the position of the originals among the blocks copied.
struct Copied {
    // These pointers lead into the state's own lists, so read them before anything more is added
    // to or removed from the state.
    std::vector<const Node*> nodes;
    std::vector<const FlowRule*> links;
};
// Call this after the copy, with the exact number of blocks and links it should have added. Asking
// for more than the lists hold would make the unsigned subtraction wrap round, which is why the
// sizes are asserted first where the test doesn't already depend on them.
Copied lastCopied(const EditorState& s, size_t nodes, size_t links) {
    Copied c;
    for (size_t i = s.nodes.size() - nodes; i < s.nodes.size(); ++i) c.nodes.push_back(&s.nodes[i]);
    for (size_t i = s.rules.size() - links; i < s.rules.size(); ++i) c.links.push_back(&s.rules[i]);
    return c;
}

TEST(CollectBranch, FollowsEveryLinkAndEveryOfferedAnswer) {
    EditorState s;
    s.nodes = {makeQuestion("top", "", 0, 0),
               makeQuestion("q", "", 0, 0),
               makeAnswer("unlinked", "q", "x"),
               makeAnswer("a", "q", "y"),
               makeConclusion("end"),
               makeQuestion("up", "", 0, 0),
               makeAnswer("upAnswer", "up", "z"),
               makeConclusion("elsewhere")};
    // The links form a ring: q leads to a, a to end, end to up, and up back to q. "top" and
    // "elsewhere" only lead into it, so neither may appear in a branch that starts inside.
    s.rules = {makeLink("in", "top", "q", false),  makeLink("auto", "q", "a", true, "y"),
               makeLink("on", "a", "end", false),  makeLink("back", "end", "up", false),
               makeLink("loop", "up", "q", false), makeLink("out", "elsewhere", "end", false)};
    // An answer without an automatic link still belongs; a link back up pulls in the question it
    // reaches with its answers; the walk ends despite the loop; nothing that leads in is followed.
    EXPECT_EQ(branchOf(s, "q"), (IdSet{"q", "unlinked", "a", "end", "up", "upAnswer"}));
    // Starting elsewhere on the ring gives the same six blocks, because the walk goes through up
    // to q and from there to q's answers.
    EXPECT_EQ(branchOf(s, "end"), (IdSet{"end", "up", "upAnswer", "q", "unlinked", "a"}));
    // These seven are "elsewhere" itself and the six blocks of the ring, reached through its link
    // to end.
    EXPECT_EQ(branchOf(s, "elsewhere").size(), 7u);
    // An answer does not pull in the question that offers it. This one has no outgoing link, so it
    // is a branch of one.
    EXPECT_EQ(branchOf(s, "upAnswer"), IdSet{"upAnswer"});
}

// A question at (100, 100) with two offered answers at (440, 100) and (440, 225).
class SmallBranch : public ::testing::Test {
protected:
    // The counter starts at 5, so the first copied key that needs a number ends in _copy_5.
    void SetUp() override {
        s.nodes = {makeQuestion("q", "pitanje", 100, 100), makeAnswer("a1", "q", "Da", 440, 100),
                   makeAnswer("a2", "q", "Ne", 440, 225)};
        s.rules = {makeLink("r1", "q", "a1", true, "Da"), makeLink("r2", "q", "a2", true, "Ne")};
        s.counter = 5;
    }
    EditorState s;
    FakeHooks ui;
};

TEST_F(SmallBranch, CopiesBelowWithNewIdsOwnAnswersAndAutomaticLinks) {
    duplicateBranch(s, ui, "q");
    ASSERT_EQ(s.nodes.size(), 6u);
    ASSERT_EQ(s.rules.size(), 4u);
    // Three blocks and two links were added, and the three originals still stand at the front of
    // the list. That is why s.nodes[i] below is the original of c.nodes[i].
    const Copied c = lastCopied(s, 3, 2);
    const Node& q = *c.nodes[0];
    EXPECT_EQ(q.id.rfind("question_", 0), 0u);
    EXPECT_EQ(c.nodes[1]->id.rfind("answer_", 0), 0u);
    EXPECT_NE(c.nodes[1]->id, c.nodes[2]->id);
    // All three blocks move down by the same 355 and keep their x, so 100 becomes 455 and 225
    // becomes 580. The spacing inside the branch is unchanged.
    const std::pair<double, double> places[] = {{100, 455}, {440, 455}, {440, 580}};
    // Each non-empty key takes the next counter value in list order: 5, 6 and 7, which leaves the
    // counter at 8.
    const Strings keys = {"pitanje_copy_5", "q_a1_copy_6", "q_a2_copy_7"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(c.nodes[i]->x, places[i].first);
        EXPECT_EQ(c.nodes[i]->y, places[i].second);
        EXPECT_EQ(c.nodes[i]->key, keys[i]);
        EXPECT_EQ(c.nodes[i]->text, s.nodes[i].text);
        EXPECT_EQ(c.nodes[i]->inputType, s.nodes[i].inputType);
    }
    // The copied answers must name the copied question as their parent. With the old parent they
    // would be offered by the original question instead.
    EXPECT_EQ(c.nodes[1]->parentQuestionId, q.id);
    EXPECT_EQ(c.nodes[2]->parentQuestionId, q.id);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(c.links[i]->id.rfind("rule_", 0), 0u);
        EXPECT_EQ(c.links[i]->from, q.id);
        // The question is copy 0, so the link at position i ends at copy i + 1.
        EXPECT_EQ(c.links[i]->to, c.nodes[i + 1]->id);
        EXPECT_TRUE(c.links[i]->autoLink);
        EXPECT_EQ(c.links[i]->label, s.rules[i].label);
    }
    EXPECT_EQ(s.counter, 8);
    EXPECT_EQ(s.selectedNodeId, q.id);
    EXPECT_EQ(ui.calls, (Strings{"render", "scroll"}));
    // The scroll target is the copied question's corner less 80 each way: 100 - 80 = 20 and 455 -
    // 80 = 375.
    EXPECT_EQ(ui.scrolledTo, (std::pair<double, double>{20, 375}));
    EXPECT_EQ(ui.statuses, Strings{"Kopirana je cela grana (3 blokova)."});
}

// The question takes number 5, the first answer has no key and takes none, so the second answer
// gets 6 and the counter stops at 7. The "_copy_20" already in the question's key is treated as
// plain text: the new suffix goes after it, and its number is neither reused nor raised.
TEST_F(SmallBranch, EmptyKeysStayEmptyAndUseNoNumberWhileCopiesOfCopiesGrowTheirKeys) {
    s.nodes[1].key = "";
    s.nodes[0].key = "strani_jezik_copy_20";
    duplicateBranch(s, ui, "q");
    const Copied c = lastCopied(s, 3, 2);
    EXPECT_EQ(c.nodes[0]->key, "strani_jezik_copy_20_copy_5");
    EXPECT_EQ(c.nodes[1]->key, "");
    EXPECT_EQ(c.nodes[2]->key, "q_a2_copy_6");
    EXPECT_EQ(s.counter, 7);
}

TEST_F(SmallBranch, TheScrollFollowsTheZoomAndStopsAtTheEdge) {
    s.zoom = 0.5;
    s.nodes[0].x = 30;
    duplicateBranch(s, ui, "q");
    // Across, (30 - 80) * 0.5 is -25, which is held at 0. Down, 375 * 0.5 gives 187.5.
    EXPECT_EQ(ui.scrolledTo, (std::pair<double, double>{0, (455 - 80) * 0.5}));
}

// An unknown id and an empty one are treated alike: no change, no redraw and no message.
TEST_F(SmallBranch, AMissingStartDoesNothing) {
    const std::string before = testing::stateFingerprint(s);
    duplicateBranch(s, ui, "missing");
    duplicateBranch(s, ui, "");
    EXPECT_EQ(testing::stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_TRUE(ui.statuses.empty());
}

// The branch of "start" is "start" and "shared"; "outside" only leads into it and is not copied.
// With no copied question to point to, the copied answer has to keep its old parent.
TEST(BranchCopy, AnAnswerReachedFromOutsideItsQuestionKeepsThatQuestion) {
    EditorState s;
    s.nodes = {makeQuestion("outside", "", 0, 0), makeAnswer("shared", "outside", "Da", 0, 300),
               makeQuestion("start", "", 0, 0)};
    s.rules = {makeLink("auto", "outside", "shared", true, "Da"),
               makeLink("jump", "start", "shared", false)};
    FakeHooks ui;
    duplicateBranch(s, ui, "start");
    ASSERT_EQ(s.nodes.size(), 5u);
    const Copied c = lastCopied(s, 2, 1);
    // Node-list order: the answer comes before the start question.
    EXPECT_EQ(c.nodes[0]->parentQuestionId, "outside");
    EXPECT_EQ(c.nodes[1]->id, s.selectedNodeId);
    EXPECT_EQ(c.links[0]->from, c.nodes[1]->id);
    EXPECT_EQ(c.links[0]->to, c.nodes[0]->id);
    EXPECT_FALSE(c.links[0]->autoLink);
    // The original and its copy both name "outside" as their parent, so that question now offers
    // two answers.
    EXPECT_EQ(offeredAnswers(s, "outside").size(), 2u);
    EXPECT_EQ(ui.lastStatus(), "Kopirana je cela grana (2 blokova).");
}

class DemoBranch : public ::testing::Test {
protected:
    // One design is given a colour of its own so that the last check of the copy test can tell an
    // inherited design from a default one. The reset drops the calls and messages recorded while
    // the example was loading.
    void SetUp() override {
        loadDemo(s, ui);
        ensureScreenDesign(s);
        s.screenDesign["q_lang"].pageBg = "#000000";
        ui.reset();
    }
    EditorState s;
    FakeHooks ui;
};

TEST_F(DemoBranch, CopyingStraniJezik) {
    ASSERT_EQ(s.counter, 26);
    s.zoom = 0.5;
    const size_t decisionRules = s.decisionRules.size();
    duplicateBranch(s, ui, "q_lang");

    ASSERT_EQ(s.nodes.size(), 30u);
    ASSERT_EQ(s.rules.size(), 28u);
    const Copied c = lastCopied(s, 5, 4);
    // This is the order of the blocks in the node list, which the copies follow. Listing them
    // otherwise would pair originals with the wrong copies below.
    const Strings originals = {"q_lang", "lang_yes", "lang_no", "res_vss_lang", "res_dr_no_lang"};
    // Maps each original id to its copy's id, so that the expected ends of the copied links can be
    // worked out from the original links.
    std::unordered_map<std::string, std::string> copyOf;
    for (size_t i = 0; i < originals.size(); ++i) {
        const Node& original = *findNode(s, originals[i]);
        copyOf[original.id] = c.nodes[i]->id;
        EXPECT_EQ(c.nodes[i]->key, original.key + "_copy_" + std::to_string(26 + i));
        EXPECT_EQ(c.nodes[i]->text, original.text);
        EXPECT_EQ(c.nodes[i]->x, original.x);
        EXPECT_EQ(c.nodes[i]->y, original.y + 365);
    }
    EXPECT_EQ(s.counter, 31);
    // Listed in the order of the originals in s.rules, since c.links is matched by position. The
    // first two join the question to its answers, the last two lead from an answer to a
    // conclusion.
    const std::pair<std::string, std::string> links[] = {{"q_lang", "lang_yes"},
                                                         {"q_lang", "lang_no"},
                                                         {"lang_yes", "res_vss_lang"},
                                                         {"lang_no", "res_dr_no_lang"}};
    for (size_t i = 0; i < 4; ++i) {
        const FlowRule& original = *testing::linkBetween(s, links[i].first, links[i].second);
        EXPECT_EQ(c.links[i]->from, copyOf[links[i].first]);
        EXPECT_EQ(c.links[i]->to, copyOf[links[i].second]);
        EXPECT_EQ(c.links[i]->autoLink, original.autoLink);
        EXPECT_EQ(c.links[i]->label, original.label);
        EXPECT_EQ(c.links[i]->condition, original.condition);
    }

    // No conclusion rule comes along, and the copy is a start question of its own.
    EXPECT_EQ(s.decisionRules.size(), decisionRules);
    // The existing rules must go on naming the originals. Among the copies only the first is a
    // question, so it is the only one a condition could name.
    for (const DecisionRule& r : s.decisionRules) {
        for (const Node* n : c.nodes) EXPECT_NE(r.resultNodeId, n->id);
        for (const DecisionCondition& cond : r.conditions)
            EXPECT_NE(cond.questionId, c.nodes[0]->id);
    }
    EXPECT_EQ(s.selectedNodeId, c.nodes[0]->id);
    // The link from edu_vss into q_lang starts outside the branch and is not copied. Nothing leads
    // to the copied question, so it counts as a root, while the original keeps its incoming link.
    const auto roots = rootQuestions(s);
    EXPECT_TRUE(std::any_of(roots.begin(), roots.end(),
                            [&](const Node* n) { return n->id == c.nodes[0]->id; }));
    EXPECT_NE(testing::linkBetween(s, "edu_vss", "q_lang"), nullptr);

    EXPECT_EQ(ui.calls, (Strings{"render", "scroll"}));
    EXPECT_EQ(ui.scrolledTo, (std::pair<double, double>{(760 - 80) * 0.5, (435 - 80) * 0.5}));
    EXPECT_EQ(ui.statuses, Strings{"Kopirana je cela grana (5 blokova)."});

    // Copied screens start from the default design, whatever the original's design is.
    ensureScreenDesign(s);
    // A new block gets its design entry from the call just above; at() would throw if there were
    // none.
    EXPECT_EQ(s.screenDesign.at(c.nodes[0]->id), defaultScreenDesign());
    EXPECT_EQ(s.screenDesign.at("q_lang").pageBg, "#000000");
}

// The whole example hangs from q_edu, so 25 blocks become 50 and 24 links become 48. Every block
// uses a number, taking the counter from 26 to 51, but the two conclusion rules are not doubled.
TEST_F(DemoBranch, CopyingTheFirstQuestionCopiesEverything) {
    duplicateBranch(s, ui, "q_edu");
    EXPECT_EQ(s.nodes.size(), 50u);
    EXPECT_EQ(s.rules.size(), 48u);
    EXPECT_EQ(s.decisionRules.size(), 2u);
    EXPECT_EQ(s.counter, 51);
    EXPECT_EQ(ui.lastStatus(), "Kopirana je cela grana (25 blokova).");
    // The copy's links join copies only.
    std::set<std::string> copies;
    // The copies are appended, so they fill positions 25 to 49 of the blocks and 24 to 47 of the
    // links.
    for (size_t i = 25; i < 50; ++i) copies.insert(s.nodes[i].id);
    for (size_t i = 24; i < 48; ++i) {
        EXPECT_TRUE(copies.count(s.rules[i].from));
        EXPECT_TRUE(copies.count(s.rules[i].to));
    }
}

}  // namespace
}  // namespace kvarelo
