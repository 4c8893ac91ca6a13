// Typed answers, passing through blocks that have no screen, missing blocks, and a walk over the
// built-in example.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inference/consultation.h"
#include "model/demo.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "model/text_rules.h"
#include "run_fixture.h"

namespace kvarelo {
namespace {

using testing::DocumentBuilder;
using testing::FakeRunView;
using Log = std::vector<std::string>;

// Tests share one pattern: build a document in s through doc, start, act, then compare what
// view.take() returns.
class Routes : public ::testing::Test {
protected:
    void startAt(const std::string& questionId) {
        view.start = questionId;
        startRun(s, view);
        // take() empties the log as it returns it, so later checks see only what the tested step
        // drew.
        view.take();
    }

    // Declared before doc, which is built on it: members are constructed in this order.
    EditorState s;
    DocumentBuilder doc{s};
    FakeRunView view;
};

// One document and one typed text; the i-th condition goes on the link to question t1, t2 and so
// on.
struct TypedCase {
    const char* name;
    std::vector<std::string> conditions;  // one manual link from the question for each
    const char* typed;
    const char* shown;  // what the consultation draws next
};

// Both sides are trimmed and lower-cased before comparing: "  ne " and " NE " both become "ne", so
// the second link is taken and t2 is drawn. With a single manual link the text does not matter.
// With several links and no equal one the branch ends in a message that quotes the trimmed answer.
TEST_F(Routes, TypedAnswerFollowsTheLinkWithItsTextElseTheOnlyLink) {
    const TypedCase cases[] = {
        {"only link, whatever its condition", {"nešto drugo"}, "bilo šta", "question t1"},
        {"condition equal apart from case and blanks", {"Da", " NE "}, "  ne ", "question t2"},
        {"first equal condition wins", {"x", "X", "x"}, "x", "question t1"},
        {"several links, none equal",
         {"Da", "Ne"},
         "možda",
         "message Grana nije završena | Za odgovor „možda“ nije definisan sledeći blok."},
        {"no link",
         {},
         "  abc\t",
         "message Grana nije završena | Za odgovor „abc“ nije definisan sledeći blok."},
        {"blank answer matches the empty condition", {"x", ""}, "  ", "question t2"},
        {"not lower-cased beyond the mapping", {"cao", "Ćao"}, "ĆAO", "question t2"},
    };
    for (const auto& c : cases) {
        // Assigning a fresh state clears the previous case's document and run; doc goes on writing
        // into the same s.
        s = EditorState{};
        doc.question("q").question("t1").question("t2").question("t3");
        for (size_t i = 0; i < c.conditions.size(); ++i)
            doc.link("q", "t" + std::to_string(i + 1), c.conditions[i]);
        // Its condition is exactly the typed text, so t3 would be drawn if automatic links were
        // compared. In the first case it also shows that they are not counted: the manual link
        // still passes as the only one.
        doc.link("q", "t3", c.typed, true);  // automatic links are never candidates
        startAt("q");
        submitFreeAnswer(s, view, "q", c.typed);
        const Log log = view.take();
        // back() on an empty log is undefined, so stop here first.
        ASSERT_FALSE(log.empty()) << c.name;
        // Only the last entry is compared, because a question's screen is preceded by a design
        // entry.
        EXPECT_EQ(log.back(), c.shown) << c.name;
        ASSERT_EQ(s.run.answers.size(), 1u) << c.name;
        // The record is trimmed but keeps its case: "ĆAO" is stored as typed although it matched
        // "Ćao".
        EXPECT_EQ(s.run.answers[0].answer, trimView(c.typed)) << c.name;
        EXPECT_FALSE(s.run.answers[0].answerId.has_value()) << c.name;
        EXPECT_EQ(s.run.history, std::vector<std::string>{"q"}) << c.name;
        // Expected texts starting with 'm' are the messages; there the run stands at no block, yet
        // the history still holds q.
        if (c.shown[0] == 'm') {
            EXPECT_FALSE(s.run.currentNodeId.has_value()) << c.name;
        }
    }
}

// The third argument makes "req" required; "opt" leaves it at the default.
TEST_F(Routes, BlankTypedAnswerIsIgnoredOnlyWhenRequired) {
    doc.question("req", "Godine", true).question("opt").question("next").link("req", "next");
    doc.link("opt", "next");
    startAt("req");
    // A no-break space counts as blank too, so nothing is left after trimming and the required
    // question refuses the answer without drawing or recording.
    submitFreeAnswer(s, view, "req", " \u00A0\n");
    EXPECT_TRUE(view.take().empty());
    EXPECT_TRUE(s.run.answers.empty());
    EXPECT_EQ(s.run.currentNodeId, "req");

    // The refusal left the run at "req", so the same question can still be answered.
    submitFreeAnswer(s, view, "req", " 17 ");
    EXPECT_EQ(view.take(), (Log{"design next", "question next"}));

    startAt("opt");
    submitFreeAnswer(s, view, "opt", "   ");
    EXPECT_EQ(view.take(), (Log{"design next", "question next"}));
    ASSERT_EQ(s.run.answers.size(), 1u);
    // An optional question records the blank as an empty text, and its only link is followed.
    EXPECT_EQ(s.run.answers[0].answer, "");
}

// "17,5" reads as 17.5, which is below 18, so the rule wins over the question's only link. 18 is
// not below 18, so the second time that link decides.
TEST_F(Routes, TypedAnswerIsMatchedAgainstRulesFirst) {
    doc.question("age")
        .question("next")
        .conclusion("young")
        .link("age", "next")
        .rule("maloletan", "all", {{"age", "lt", "18"}}, "young");
    startAt("age");
    submitFreeAnswer(s, view, "age", "17,5");
    EXPECT_EQ(view.take(), (Log{"design young", "conclusion young rule=maloletan"}));
    runBack(s, view);
    view.take();
    submitFreeAnswer(s, view, "age", "18");
    EXPECT_EQ(view.take(), (Log{"design next", "question next"}));
}

// The route is a1, b1, c. b1 is an offered answer of q2 and has no screen, so resolving goes on
// over its first link, to c, and the later link to q2 is left alone.
TEST_F(Routes, OfferedAnswerReachedByALinkIsPassedThroughAndBackReturnsToTheQuestion) {
    doc.question("q1")
        .answer("a1", "q1", "Da")
        .question("q2")
        .answer("b1", "q2", "Možda")
        .conclusion("c")
        .link("a1", "b1")
        .link("b1", "c")
        .link("b1", "q2");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    // Only the block where resolving stops gets its design applied and drawn.
    EXPECT_EQ(view.take(), (Log{"design c", "conclusion c rule=-"}));
    EXPECT_EQ(s.run.currentNodeId, "c");
    EXPECT_EQ(s.run.answers.size(), 1u);  // passing through records nothing
    // One entry for the one answered question, so a single step back skips b1 and lands on q1.
    EXPECT_EQ(s.run.history, std::vector<std::string>{"q1"});

    runBack(s, view);
    EXPECT_EQ(view.take(), (Log{"design q1", "question q1"}));
}

// b1 has no link onwards, so the run stops at it and its own text becomes the body of the message.
TEST_F(Routes, PassedThroughBlockWithNoWayOnEndsTheBranchThere) {
    doc.question("q1")
        .answer("a1", "q1", "Da")
        .question("q2")
        .answer("b1", "q2", "Kraj ove grane")
        .link("a1", "b1");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design b1", "message Kraj grane | Kraj ove grane"}));
    EXPECT_EQ(s.run.currentNodeId, "b1");

    runBack(s, view);
    EXPECT_EQ(view.take(), (Log{"design q1", "question q1"}));
}

// A type that is neither question nor conclusion has no screen either, so the run follows its link
// as it does for an offered answer.
TEST_F(Routes, BlockOfAnotherTypeIsPassedThroughToo) {
    doc.question("q1").answer("a1", "q1", "Da").conclusion("c");
    // Links name blocks by id, so they can be added before the block itself.
    doc.link("a1", "note").link("note", "c");
    Node note;
    note.id = "note";
    note.type = "note";
    s.nodes.push_back(note);
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design c", "conclusion c rule=-"}));
}

struct CycleCase {
    const char* name;
    int length;  // offered answers b1 … bN, each leading to the next, the last to `back`
    // Number of the block that the last one leads to, which is where the cycle closes.
    int back;
    const char* endsAt;
};

// With length 4 and back 3 the walk is b1, b2, b3, b4, b3. b3 is the first block met twice, so the
// run ends there and shows its text. b1 and b2 lie before the cycle and are not reported.
TEST_F(Routes, ChainOfPassThroughsThatClosesOnItselfEndsWhereItFirstRepeats) {
    const CycleCase cases[] = {
        {"a block leading to itself", 1, 1, "b1"},
        {"two blocks", 2, 1, "b1"},
        {"a cycle entered half-way", 4, 3, "b3"},
        {"a long cycle, past the plain searches", 40, 1, "b1"},
        {"a long cycle entered late", 40, 30, "b30"},
    };
    for (const auto& c : cases) {
        s = EditorState{};
        doc.question("q1").answer("a1", "q1", "Da").question("q2");
        // Each text carries its block's number, so the message proves which block the walk ended
        // at.
        for (int i = 1; i <= c.length; ++i)
            doc.answer("b" + std::to_string(i), "q2", "tekst b" + std::to_string(i));
        doc.link("a1", "b1");
        // Adds nothing when the length is 1; the link below then leads b1 to itself.
        for (int i = 1; i < c.length; ++i)
            doc.link("b" + std::to_string(i), "b" + std::to_string(i + 1));
        doc.link("b" + std::to_string(c.length), "b" + std::to_string(c.back));
        startAt("q1");
        chooseAnswer(s, view, "q1", "a1");
        const std::string end = c.endsAt;
        EXPECT_EQ(view.take(), (Log{"design " + end, "message Kraj grane | tekst " + end}))
            << c.name;
        EXPECT_EQ(s.run.currentNodeId, end) << c.name;
    }
}

// Fifty blocks without a repeat must not be taken for a cycle: length alone does not end the walk.
TEST_F(Routes, LongChainOfPassThroughsReachesItsScreen) {
    doc.question("q1").answer("a1", "q1", "Da").question("q2").conclusion("c");
    for (int i = 1; i <= 50; ++i) doc.answer("b" + std::to_string(i), "q2", "b");
    doc.link("a1", "b1");
    for (int i = 1; i < 50; ++i) doc.link("b" + std::to_string(i), "b" + std::to_string(i + 1));
    // The first link decides, so the way back to q1 is not taken.
    doc.link("b50", "c").link("b50", "q1");
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), (Log{"design c", "conclusion c rule=-"}));
    EXPECT_EQ(s.run.currentNodeId, "c");
}

// Three ways into a block that does not exist: straight from an answer's link, from a rule's
// result, and through a passed block.
TEST_F(Routes, MissingBlockEndsWithKrajAndBackWorksFromThere) {
    doc.question("q1")
        .answer("a1", "q1", "Da")
        .answer("a2", "q1", "Ne")
        .answer("a3", "q1", "Možda")
        .question("q2")
        .answer("b1", "q2", "x")
        .link("a1", "ghost")
        .link("a3", "b1")
        .link("b1", "ghost2")
        .rule("r", "all", {{"q1", "eq", "Ne"}}, "removed");
    // No design entry comes before it, since there is no block whose design could be applied.
    const Log kraj{"message Kraj | Sledeći blok ne postoji."};
    startAt("q1");
    chooseAnswer(s, view, "q1", "a1");
    EXPECT_EQ(view.take(), kraj);
    // The run keeps the missing block's id as its current one, and q1 is in the history, so going
    // back works.
    EXPECT_EQ(s.run.currentNodeId, "ghost");
    runBack(s, view);
    EXPECT_EQ(view.take(), (Log{"design q1", "question q1"}));

    chooseAnswer(s, view, "q1", "a2");  // a rule leading to a block that is gone
    EXPECT_EQ(view.take(), kraj);
    EXPECT_EQ(s.run.currentNodeId, "removed");
    // The rule counts as fired even though its result block does not exist.
    EXPECT_EQ(s.run.matchedDecisionRuleId, "r");
    runBack(s, view);
    view.take();

    chooseAnswer(s, view, "q1", "a3");  // passed through into a block that is gone
    // The passed block's design is applied on the way, so "Kraj" stands in it.
    EXPECT_EQ(view.take(), (Log{"design b1", kraj[0]}));
    EXPECT_EQ(s.run.currentNodeId, "ghost2");

    view.start = "gone";  // a start question removed after the list was drawn
    startRun(s, view);
    EXPECT_EQ(view.take(), kraj);
    // The answer given to q1 above is gone: a start clears the run even when its question is
    // missing.
    EXPECT_TRUE(s.run.answers.empty());
}

// Follows the built-in example from its first root question. Its ids and texts are written out
// here, so a change to the example must be made here as well.
TEST(ConsultationOfTheExample, ReachesTheRulesConclusionAndBackClearsIt) {
    EditorState s;
    testing::FakeHooks hooks;
    loadDemo(s, hooks);
    FakeRunView view;
    const auto roots = rootQuestions(s);
    // front() below needs at least one root question.
    ASSERT_FALSE(roots.empty());
    view.start = roots.front()->id;
    ASSERT_EQ(view.start, "q_edu");

    startRun(s, view);
    EXPECT_EQ(view.take(), (Log{"design q_edu", "question q_edu"}));
    chooseAnswer(s, view, "q_edu", "edu_vss");
    EXPECT_EQ(view.take(), (Log{"design q_lang", "question q_lang"}));
    chooseAnswer(s, view, "q_lang", "lang_yes");
    EXPECT_EQ(view.take(),
              (Log{"design res_vss_lang", "conclusion res_vss_lang rule=VSS + zna strani jezik"}));
    // The rule needs both answers, so it fires at the second one and not at "VSS" alone.
    EXPECT_EQ(s.run.matchedDecisionRuleId, "decision_vss_lang");
    ASSERT_EQ(s.run.answers.size(), 2u);
    EXPECT_EQ(s.run.answers[0].question, "Stepen obrazovanja");
    EXPECT_EQ(s.run.answers[0].answer, "VSS");
    EXPECT_EQ(s.run.answers[1].answer, "Da");
    EXPECT_EQ(s.run.history, (std::vector<std::string>{"q_edu", "q_lang"}));

    runBack(s, view);
    EXPECT_EQ(view.take(), (Log{"design q_lang", "question q_lang"}));
    // Going back also drops the fired rule, so the next conclusion is logged with "rule=-".
    EXPECT_FALSE(s.run.matchedDecisionRuleId.has_value());
    chooseAnswer(s, view, "q_lang", "lang_no");  // "DR + ne zna" needs DR: the link decides
    EXPECT_EQ(view.take(), (Log{"design res_dr_no_lang", "conclusion res_dr_no_lang rule=-"}));
}

}  // namespace
}  // namespace kvarelo
