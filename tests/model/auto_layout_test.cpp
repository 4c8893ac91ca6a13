/*
 * Checks autoArrangeBlocks, which rewrites the positions of the blocks in an EditorState in place
 * and reports whether it did anything. Small hand-built documents pin single rules with exact
 * coordinates, where columns start at x 90 and stand 335 apart, and rows start at y 70 and stand
 * 135 apart. The old positions matter as input, because they decide the order within a column, so
 * expectations are taken before arranging. The last test feeds random networks both to the program
 * and to a slow, literal restatement of the rules, and asks for identical positions.
 */
#include "model/auto_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "model/demo.h"
#include "model/editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using namespace testing;

using Position = std::pair<double, double>;

// A missing id gives (-1, -1), which no arranged block can have since columns start at 90 and rows
// at 70, so a mistyped id fails the comparison instead of crashing.
Position at(const EditorState& s, const std::string& id) {
    const Node* n = findNode(s, id);
    return n ? Position{n->x, n->y} : Position{-1, -1};
}

std::vector<Position> positions(const EditorState& s) {
    std::vector<Position> out;
    for (const Node& n : s.nodes) out.emplace_back(n.x, n.y);
    return out;
}

// Takes the state by value, so the caller's positions survive the zeroing. Equal results before
// and after arranging show that nothing else covered by the fingerprint has changed.
std::string withoutPositions(EditorState s) {
    for (Node& n : s.nodes) n.x = n.y = 0;
    return stateFingerprint(s);
}

// The example is already laid out the way the arranger would do it, so arranging it must be a
// no-op. A change to the spacing or to the ordering rules has to be matched in the example's
// coordinates, or this test fails.
TEST(AutoLayout, LeavesTheBuiltInExampleWhereItIs) {
    EditorState s;
    FakeHooks ui;
    loadDemo(s, ui);
    const auto before = positions(s);
    const std::string rest = withoutPositions(s);

    ASSERT_TRUE(autoArrangeBlocks(s));

    EXPECT_EQ(positions(s), before);
    EXPECT_EQ(withoutPositions(s), rest);
    // Five columns, each 90 + 335 × k for k from 0 to 4. This fails if the example itself is
    // moved, even if arranging still leaves it alone.
    std::set<double> columns;
    for (const Node& n : s.nodes) columns.insert(n.x);
    EXPECT_EQ(columns, (std::set<double>{90, 425, 760, 1095, 1430}));
}

TEST(AutoLayout, RefusesAnEmptyDocument) {
    EditorState s;
    EXPECT_FALSE(autoArrangeBlocks(s));
    EXPECT_TRUE(s.nodes.empty());
}

TEST(AutoLayout, PutsALoneBlockAtTheStart) {
    EditorState s;
    s.nodes = {makeConclusion("c", 1234.5, -40)};
    ASSERT_TRUE(autoArrangeBlocks(s));
    EXPECT_EQ(at(s, "c"), Position(90, 70));
}

// The old y decides the order within a column, not the order of the list or of the links: a2
// (100), a3 (200) and a1 (300) get rows 70, 205 and 340. The conclusion hangs on a1 but is alone
// in its column, so it starts at the top row and is not lined up with a1.
TEST(AutoLayout, OrdersAnswersByTheirPreviousHeight) {
    EditorState s;
    s.nodes = {makeQuestion("q", "k", 500, 500), makeAnswer("a1", "q", "A", 0, 300),
               makeAnswer("a2", "q", "B", 0, 100), makeAnswer("a3", "q", "C", 0, 200),
               makeConclusion("c", 10, 10)};
    s.rules = {makeLink("r1", "q", "a1", true, "A"), makeLink("r2", "q", "a2", true, "B"),
               makeLink("r3", "q", "a3", true, "C"), makeLink("r4", "a1", "c", false)};
    const std::string rest = withoutPositions(s);

    ASSERT_TRUE(autoArrangeBlocks(s));

    EXPECT_EQ(at(s, "q"), Position(90, 70));
    EXPECT_EQ(at(s, "a2"), Position(425, 70));
    EXPECT_EQ(at(s, "a3"), Position(425, 205));
    EXPECT_EQ(at(s, "a1"), Position(425, 340));
    EXPECT_EQ(at(s, "c"), Position(760, 70));
    EXPECT_EQ(withoutPositions(s), rest);
}

// Without links every block is a root, so all five share the first column. Kind goes before
// height: the questions come first (300, then 400), then the answer although its y is only 10,
// then the conclusions (20, then 50). The answer's parent id names no block, and that alone
// neither moves it nor makes a link.
TEST(AutoLayout, StacksUnlinkedBlocksByKindThenHeight) {
    EditorState s;
    s.nodes = {makeConclusion("c1", 0, 50), makeAnswer("a", "gone", "A", 0, 10),
               makeQuestion("q1", "k1", 0, 400), makeConclusion("c2", 0, 20),
               makeQuestion("q2", "k2", 0, 300)};
    ASSERT_TRUE(autoArrangeBlocks(s));
    const std::vector<std::string> order = {"q2", "q1", "a", "c2", "c1"};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(at(s, order[i]), Position(90, 70 + 135.0 * i)) << order[i];
}

// Each condition of a conclusion rule counts as a link from its question to the result. The
// columns are q1 0, a1 1 and q2 2, so c could stand at 1 or at 3; the longest way wins, which
// gives 90 + 3 × 335 = 1095.
TEST(AutoLayout, PlacesARuleConclusionRightOfItsDeepestQuestion) {
    EditorState s;
    s.nodes = {makeQuestion("q1", "k1", 0, 0), makeAnswer("a1", "q1", "Da"),
               makeQuestion("q2", "k2", 0, 0), makeConclusion("c")};
    s.rules = {makeLink("r1", "q1", "a1", true, "Da"), makeLink("r2", "a1", "q2", false)};
    s.decisionRules = {makeDecision("d", {"q1", "q2"}, "c")};
    ASSERT_TRUE(autoArrangeBlocks(s));
    EXPECT_EQ(at(s, "q2").first, 760);
    EXPECT_EQ(at(s, "c"), Position(1095, 70));
}

TEST(AutoLayout, IgnoresRepeatedLinksAndConditionsOnRemovedQuestions) {
    EditorState plain;
    plain.nodes = {makeQuestion("q", "k", 0, 0), makeAnswer("a", "q", "Da"),
                   makeQuestion("q2", "k2", 0, 0), makeConclusion("c")};
    plain.rules = {makeLink("r1", "q", "a", true, "Da"), makeLink("r2", "a", "q2", false),
                   makeLink("r3", "q2", "c", false)};
    // Copied before either document is arranged, so both start from the same old heights and
    // differ only in the added links.
    EditorState noisy = plain;
    // Four additions that must not count: a second link between the same blocks, a link from a
    // block to itself, a link to an id that does not exist, and a rule condition on a question
    // that is gone. Were the last one counted as an incoming link, c would still be reached from
    // q2, so the positions are what is compared.
    noisy.rules.push_back(makeLink("r4", "a", "q2", false));
    noisy.rules.push_back(makeLink("r5", "q", "q", false));
    noisy.rules.push_back(makeLink("r6", "q", "nowhere", false));
    noisy.decisionRules = {makeDecision("d", {"removed"}, "c")};

    ASSERT_TRUE(autoArrangeBlocks(plain));
    ASSERT_TRUE(autoArrangeBlocks(noisy));
    EXPECT_EQ(positions(noisy), positions(plain));
}

// One network with a cycle. Only the blocks named in expected are checked, so a case has to list
// each block it cares about.
struct CycleCase {
    const char* name;
    std::vector<Node> nodes;
    std::vector<FlowRule> rules;
    std::map<std::string, Position> expected;
};

// In a cycle the result depends on the order of the blocks in the document. Take the ring in
// order: with no root, all three questions start at level 0; the first pass raises q2 to 1, q3 to
// 2 and q1 to 3, and the limit of three levels stops it there. Level 0 is now empty and closes up,
// so q2 stands first. Listing q3 first shifts the same ring by one. In the last case q is a root,
// so x and y are never reached and are appended by their old x.
TEST(AutoLayout, FollowsTheWalkOrderThroughCycles) {
    const std::vector<FlowRule> ring = {makeLink("r1", "q1", "q2", false),
                                        makeLink("r2", "q2", "q3", false),
                                        makeLink("r3", "q3", "q1", false)};
    const CycleCase cases[] = {
        {"answer leading back to its question",
         {makeQuestion("q", "k", 0, 0), makeAnswer("a", "q", "Da", 0, 0)},
         {makeLink("r1", "q", "a", true, "Da"), makeLink("r2", "a", "q", false)},
         {{"a", {90, 70}}, {"q", {425, 70}}}},
        {"ring of questions in order",
         {makeQuestion("q1", "k1", 0, 0), makeQuestion("q2", "k2", 0, 0),
          makeQuestion("q3", "k3", 0, 0)},
         ring,
         {{"q2", {90, 70}}, {"q3", {425, 70}}, {"q1", {760, 70}}}},
        {"ring of questions listed from the last",
         {makeQuestion("q3", "k3", 0, 0), makeQuestion("q1", "k1", 0, 0),
          makeQuestion("q2", "k2", 0, 0)},
         ring,
         {{"q1", {90, 70}}, {"q2", {425, 70}}, {"q3", {760, 70}}}},
        {"two conclusions in a cycle no root reaches",
         {makeQuestion("q", "k", 0, 0), makeConclusion("x", 900, 0), makeConclusion("y", 100, 0)},
         {makeLink("r1", "x", "y", false), makeLink("r2", "y", "x", false)},
         {{"q", {90, 70}}, {"y", {425, 70}}, {"x", {760, 70}}}},
    };
    for (const CycleCase& c : cases) {
        EditorState s;
        s.nodes = c.nodes;
        s.rules = c.rules;
        ASSERT_TRUE(autoArrangeBlocks(s)) << c.name;
        for (const auto& [id, where] : c.expected)
            EXPECT_EQ(at(s, id), where) << c.name << " " << id;
    }
}

// Neither direction wraps or is clamped. The eighth question of the chain stands at 90 + 7 × 335 =
// 2435. The eleven unlinked conclusions are roots like q0 and share its column below it, so c10 is
// in row 11, at 70 + 11 × 135 = 1555.
TEST(AutoLayout, ReachesBeyondTheBoardWithManyColumnsAndRows) {
    EditorState s;
    for (int i = 0; i < 8; ++i) s.nodes.push_back(makeQuestion("q" + std::to_string(i), "", 0, 0));
    for (int i = 0; i + 1 < 8; ++i)
        s.rules.push_back(makeLink("r" + std::to_string(i), "q" + std::to_string(i),
                                   "q" + std::to_string(i + 1), false));
    for (int i = 0; i < 11; ++i) s.nodes.push_back(makeConclusion("c" + std::to_string(i), 0, i));
    ASSERT_TRUE(autoArrangeBlocks(s));
    EXPECT_EQ(at(s, "q7"), Position(2435, 70));
    EXPECT_EQ(at(s, "c10"), Position(90, 1555));  // the twelfth of the first column
}

// The arrangement as its rules read, step by step, walking every block in every pass. The
// program takes shortcuts (a topological walk without cycles, only the raised blocks in each
// pass with them); this is what they must agree with.
std::vector<Position> literalArrangement(const EditorState& s) {
    const size_t n = s.nodes.size();
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < n; ++i) index.emplace(s.nodes[i].id, i);
    std::vector<std::vector<size_t>> targets(n);
    std::vector<int> inDegree(n, 0);
    const auto add = [&](const std::string& a, const std::string& b) {
        // Unknown ids and self-links are dropped before the in-degree is counted, and repeats just
        // below. Counting them would take a block off the list of roots and change the whole
        // arrangement.
        if (!index.count(a) || !index.count(b) || a == b) return;
        auto& t = targets[index[a]];
        if (std::find(t.begin(), t.end(), index[b]) != t.end()) return;
        t.push_back(index[b]);
        ++inDegree[index[b]];
    };
    for (const FlowRule& r : s.rules) add(r.from, r.to);
    for (const DecisionRule& d : s.decisionRules)
        for (const DecisionCondition& c : d.conditions) add(c.questionId, d.resultNodeId);

    std::vector<int> level(n, -1);
    bool anyRoot = false;
    for (size_t i = 0; i < n; ++i)
        if (inDegree[i] == 0) level[i] = 0, anyRoot = true;
    // Without a root, all questions start at level 0; if there are no questions either, only the
    // first block of the document does.
    if (!anyRoot)
        for (size_t i = 0; i < n; ++i)
            if (isQuestion(s.nodes[i])) level[i] = 0, anyRoot = true;
    if (!anyRoot) level[0] = 0;

    const int N = static_cast<int>(n);
    // Levels change in place, so a block later in the document already sees a raise made earlier
    // in the same pass. That is what makes document order matter in cycles. The cap at N ends the
    // climb there; without a cycle the longest path has N - 1 links, so the cap is never felt.
    for (int pass = 0; pass < N; ++pass) {
        bool changed = false;
        for (size_t a = 0; a < n; ++a) {
            if (level[a] < 0) continue;
            const int base = level[a];
            for (size_t b : targets[a])
                if ((level[b] < 0 || base + 1 > level[b]) && base + 1 <= N) {
                    level[b] = base + 1;
                    changed = true;
                }
        }
        if (!changed) break;
    }
    std::vector<size_t> missing;
    int m = 0;
    for (size_t i = 0; i < n; ++i)
        if (level[i] < 0)
            missing.push_back(i);
        else
            m = std::max(m, level[i]);
    // Blocks no pass has reached go after the deepest level, each in a column of its own, from
    // left to right by old x and then old y. The stable sort leaves full ties in document order.
    std::stable_sort(missing.begin(), missing.end(), [&](size_t a, size_t b) {
        if (s.nodes[a].x != s.nodes[b].x) return s.nodes[a].x < s.nodes[b].x;
        return s.nodes[a].y < s.nodes[b].y;
    });
    for (size_t i : missing) level[i] = ++m;

    // Levels nobody holds are skipped, so columns have no gaps: levels 1, 2 and 3 become columns
    // 0, 1 and 2.
    std::set<int> used(level.begin(), level.end());
    std::vector<Position> out(n);
    int column = 0;
    for (int l : used) {
        std::vector<size_t> blocks;
        for (size_t i = 0; i < n; ++i)
            if (level[i] == l) blocks.push_back(i);
        const auto rank = [&](size_t i) {
            return isQuestion(s.nodes[i]) ? 0 : isOfferedAnswer(s.nodes[i]) ? 1 : 2;
        };
        // Blocks were gathered in document order and the sort is stable, so equal kind and height
        // keep that order. The random networks hit this often.
        std::stable_sort(blocks.begin(), blocks.end(), [&](size_t a, size_t b) {
            if (rank(a) != rank(b)) return rank(a) < rank(b);
            return s.nodes[a].y < s.nodes[b].y;
        });
        for (size_t row = 0; row < blocks.size(); ++row)
            out[blocks[row]] = {90 + 335.0 * column, 70 + 135.0 * row};
        ++column;
    }
    return out;
}

TEST(AutoLayout, AgreesWithTheStepByStepArrangementOnRandomNetworks) {
    // The seed is fixed, so the round number in a failure message leads back to the same network
    // when the test is run again.
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        EditorState s;
        // Now and then a larger one, where cycles take many passes and the waiting entries span
        // several 64-entry words.
        const int blocks = round % 25 == 0 ? 150 : 1 + int(random() % 24);
        const int kinds = round % 4 == 0 ? 1 : 3;  // some networks of conclusions only
        for (int i = 0; i < blocks; ++i) {
            const std::string id = "b" + std::to_string(i);
            // Only five values for each coordinate, so many blocks tie and the tie-breaking rules
            // get exercised.
            const double x = double(random() % 5) * 100;
            const double y = double(random() % 5) * 100;
            switch (random() % kinds) {
                case 0:
                    s.nodes.push_back(makeConclusion(id, x, y));
                    break;
                case 1:
                    s.nodes.push_back(makeQuestion(id, id, x, y));
                    break;
                default:
                    s.nodes.push_back(
                        makeAnswer(id, "b" + std::to_string(random() % blocks), id, x, y));
            }
        }
        // Up to two links per block on average. The source may be one past the last block, an id
        // that does not exist; self-links and repeats also turn up by chance.
        const int links = int(random() % (2 * blocks + 1));
        for (int i = 0; i < links; ++i)
            s.rules.push_back(makeLink("r" + std::to_string(i),
                                       "b" + std::to_string(random() % (blocks + 1)),
                                       "b" + std::to_string(random() % blocks), random() % 2));
        if (random() % 3 == 0)
            s.decisionRules.push_back(makeDecision(
                "d",
                {"b" + std::to_string(random() % blocks), "b" + std::to_string(random() % blocks)},
                "b" + std::to_string(random() % blocks)));

        // Must come before arranging, which overwrites the old positions that the sorting reads.
        const std::vector<Position> expected = literalArrangement(s);
        ASSERT_TRUE(autoArrangeBlocks(s));
        ASSERT_EQ(positions(s), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace kvarelo
