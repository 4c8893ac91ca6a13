/*
 * Checks the levels of screens, counted in steps from the start questions, and the saving of one
 * design for a whole level or the whole tree. Doc builds the documents and numbers their links.
 * The first tests cover the successors of a screen, the table of levels, the level of the open
 * screen and the fingerprint of what levels depend on. The fixture SaveBeyondTheScreen then saves
 * a draft beyond its own screen and looks at the stored designs, the status texts and the calls
 * made to the view.
 */
#include "model/screen_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editing_fixture.h"
#include "fake_design_hooks.h"
#include "model/demo.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "state_fingerprint.h"

namespace kvarelo::testing {
namespace {

// Builds documents link by link: a question's offered answer leading on by a manual link.
struct Doc {
    EditorState s;
    // Numbers the links r1, r2 and so on, so that their ids stay distinct within a document. A
    // copy of a Doc goes on counting from the same number.
    int links = 0;

    // One number serves as both coordinates, so a smaller one puts a question earlier among the
    // start questions.
    Doc& question(const std::string& id, double xy = 100) {
        s.nodes.push_back(makeQuestion(id, "k_" + id, xy, xy));
        return *this;
    }
    Doc& conclusion(const std::string& id) {
        s.nodes.push_back(makeConclusion(id, 900, 900));
        return *this;
    }
    // from --(its offered answer `answer`)--> to
    Doc& via(const std::string& from, const std::string& answer, const std::string& to) {
        // The answer and its automatic link are made on first use. Naming the same answer again
        // just adds another manual link from it, which is how one answer comes to lead to two
        // screens.
        if (!findNode(s, answer)) {
            s.nodes.push_back(makeAnswer(answer, from, answer));
            link(from, answer, true);
        }
        return link(answer, to, false);
    }
    Doc& link(const std::string& from, const std::string& to, bool isAuto = false) {
        s.rules.push_back(makeLink("r" + std::to_string(++links), from, to, isAuto));
        return *this;
    }
    Doc& rule(const std::string& id, std::vector<std::string> questions, const std::string& to) {
        s.decisionRules.push_back(makeDecision(id, std::move(questions), to));
        return *this;
    }
};

// q0 → q1 → q2 → q3 through offered answers: levels 0 to 3.
Doc chainOfFour() {
    Doc d;
    // Nodes 0 to 3 are the questions and nodes 4 to 6 the answers a0 to a2, as via adds those
    // afterwards. The links alternate: rules[0] is the automatic one from q0 to a0, rules[1] the
    // manual one from a0 to q1, and so on. The fingerprint test relies on these places.
    d.question("q0", 10).question("q1", 200).question("q2", 300).question("q3", 400);
    d.via("q0", "a0", "q1").via("q1", "a1", "q2").via("q2", "a2", "q3");
    return d;
}

TEST(ScreenSuccessorIds, FollowsManualLinksOfTheAnswersThenOfTheQuestion) {
    Doc d;
    d.question("q0").question("q1").question("q2").question("q3").conclusion("c1");
    d.via("q0", "yes", "q1").via("q0", "no", "q1");  // both answers lead to q1: one successor
    d.link("q0", "c1");                               // a direct link counts like an answer's
    d.via("q0", "no", "q2");                          // after q1, in answer then link order
    d.link("yes", "no");                              // to an offered answer: nothing
    d.link("c1", "q3");                               // from a conclusion: nothing
    d.link("q0", "q3", true);                         // automatic: never followed

    // c1 comes last although its link was added before the one to q2: the links of the answers are
    // followed first, then the question's own.
    EXPECT_EQ(screenSuccessorIds(d.s, "q0"), (std::vector<std::string>{"q1", "q2", "c1"}));
    EXPECT_TRUE(screenSuccessorIds(d.s, "c1").empty());
    // An offered answer is no screen, so it has no successors of its own even though manual links
    // start from it.
    EXPECT_TRUE(screenSuccessorIds(d.s, "yes").empty());
    EXPECT_TRUE(screenSuccessorIds(d.s, "missing").empty());
}

TEST(CalculateScreenLevels, ALoopDoesNotDeepenItsQuestions) {
    Doc d = chainOfFour();
    // Both new links lead back to q1, which is already on level 1. Taking the longest way round
    // would push it deeper on each turn and never settle.
    d.via("q3", "back", "q1").via("q2", "skip", "q1");
    const ScreenLevels levels = calculateScreenLevels(d.s);
    EXPECT_EQ(levels, (ScreenLevels{{"q0", 0}, {"q1", 1}, {"q2", 2}, {"q3", 3}}));
}

TEST(CalculateScreenLevels, ARulePlacesItsConclusionAfterItsDeepestQuestion) {
    Doc d = chainOfFour();
    d.conclusion("late").conclusion("early").conclusion("ruleOnly");
    d.via("q1", "a1", "late").via("q1", "a1", "early");   // both reached at level 2
    d.rule("deep", {"q0", "q3"}, "late");                // deepest question at 3: moves to 4
    d.rule("shallow", {"q1"}, "early");                  // deepest at 1: stays at 2, never lower
    d.rule("only", {"q0", "q2", "gone", ""}, "ruleOnly");  // unknown conditions are skipped
    d.rule("empty", {}, "q3");                            // skipped
    d.rule("toQuestion", {"q3"}, "q0");                   // a question is no rule's result

    const ScreenLevels levels = calculateScreenLevels(d.s);
    // The link from q1 gives 1 + 1 = 2, the rule gives 3 + 1 = 4, and the larger one wins.
    EXPECT_EQ(levels.at("late"), 4);
    EXPECT_EQ(levels.at("early"), 2);
    // No link leads here, so the level comes from the rule alone: the deepest condition that
    // exists is q2 on level 2, which gives 3.
    EXPECT_EQ(levels.at("ruleOnly"), 3);
    EXPECT_EQ(levels.at("q0"), 0);
    // The table holds four questions and three conclusions. Offered answers have no entry.
    EXPECT_EQ(levels.size(), 7u);
}

TEST(CalculateScreenLevels, UnreachedScreensGetLevelsOfTheirOwnInNodeOrder) {
    Doc d = chainOfFour();
    d.conclusion("lost1").question("reachedFromConclusion", 50).conclusion("lost2");
    // Its only incoming link comes from a conclusion, so it is no start question and no root
    // leads to it.
    d.link("lost1", "reachedFromConclusion");

    const ScreenLevels levels = calculateScreenLevels(d.s);
    EXPECT_EQ(levels.at("q3"), 3);
    // The deepest level reached from the start question is 3, so the screens left over begin at 4
    // and each takes the next number, in the order of the node list.
    EXPECT_EQ(levels.at("lost1"), 4);
    EXPECT_EQ(levels.at("reachedFromConclusion"), 5);
    EXPECT_EQ(levels.at("lost2"), 6);
}

TEST(CalculateScreenLevels, TheStartQuestionsAreTheRootsOfTheExample) {
    EditorState s;
    FakeHooks ui;
    loadDemo(s, ui);
    // Questions reached by a manual link stay off level 0, whatever their position.
    s.rules.push_back(makeLink("extra", "q_edu", "q_lang", false));
    const ScreenLevels levels = calculateScreenLevels(s);
    std::vector<std::string> atZero, roots;
    for (const Node* n : designableNodes(s))
        if (levels.at(n->id) == 0) atZero.push_back(n->id);
    for (const Node* q : rootQuestions(s)) roots.push_back(q->id);
    // One list is in the order of the screens and the other in the order of the start questions,
    // so both are sorted to compare just their members.
    std::sort(atZero.begin(), atZero.end());
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(atZero, roots);
    EXPECT_EQ(levels.size(), designableNodes(s).size());
}

TEST(CalculateScreenLevels, WithoutQuestionsEveryConclusionIsARoot) {
    Doc d;
    d.conclusion("c1").conclusion("c2").conclusion("c3");
    // The three conclusions share level 0 here. They do not get a level each, as unreached screens
    // do in a document that has a start question.
    EXPECT_EQ(calculateScreenLevels(d.s), (ScreenLevels{{"c1", 0}, {"c2", 0}, {"c3", 0}}));
    EXPECT_TRUE(calculateScreenLevels(EditorState{}).empty());
}

// The open screen's level is the one the table of all levels gives it, for every block of
// documents with repeated ids, offered answers sharing a screen's id and screens nothing reaches.
TEST(CurrentDesignLevel, IsWhatTheTableOfAllLevelsSays) {
    EditorState example;
    FakeHooks ui;
    loadDemo(example, ui);
    Doc odd = chainOfFour();
    // The ids q1 and q2 now each belong to two blocks, the second q2 being a conclusion, while the
    // answer added next shares q3 with a question.
    odd.conclusion("lost").question("q1", 999).conclusion("q2");
    odd.s.nodes.push_back(makeAnswer("q3", "q0", "shares the id of a question"));
    odd.rule("d", {"q2", "q3"}, "lost");
    Doc none;
    none.conclusion("c1").conclusion("c1");
    for (EditorState* s : {&example, &odd.s, &none.s}) {
        const ScreenLevels levels = calculateScreenLevels(*s);
        // Neither id is taken from a block, so these two also try a selection that leads nowhere.
        std::vector<std::string> ids = {"", "absent"};
        for (const Node& n : s->nodes) ids.push_back(n.id);
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            // The selection is set directly, without ensureScreenDesign, which would move it away
            // from offered answers and absent ids before the level could be asked for.
            s->selectedDesignNodeId = id;
            const auto it = levels.find(id);
            EXPECT_EQ(currentDesignLevel(*s),
                      it == levels.end() ? std::nullopt : std::optional<int>(it->second));
        }
    }
}

// The fingerprint changes with whatever a level depends on, and with nothing else.
TEST(ScreenLevelsFingerprint, ChangesWithTheLinksAndKindsOnly) {
    // The edits below find their targets by position: nodes[3] is q3, nodes[4] the answer a0,
    // rules[1] the link from a0 to q1, and the last link leads from a2 to q3.
    Doc base = chainOfFour();
    base.conclusion("c").rule("d", {"q1"}, "c");
    const uint64_t before = screenLevelsFingerprint(base.s);
    struct Edit {
        const char* name;
        std::function<void(EditorState&)> apply;
        // True where the edit touches something a level is worked out from, so the fingerprint
        // must differ; false where it must stay the same.
        bool changes;
    };
    const std::vector<Edit> edits = {
        {"a block's id", [](EditorState& s) { s.nodes[0].id = "q0x"; }, true},
        {"a block's kind", [](EditorState& s) { s.nodes[3].type = "answer"; }, true},
        {"an answer let go", [](EditorState& s) { s.nodes[4].parentQuestionId.reset(); }, true},
        {"a link's end", [](EditorState& s) { s.rules[1].to = "q3"; }, true},
        {"a link made automatic", [](EditorState& s) { s.rules[1].autoLink = true; }, true},
        {"a link gone", [](EditorState& s) { s.rules.pop_back(); }, true},
        {"a rule's question",
         [](EditorState& s) { s.decisionRules[0].conditions[0].questionId = "q2"; }, true},
        {"a rule's conclusion", [](EditorState& s) { s.decisionRules[0].resultNodeId = ""; },
         true},
        {"a block's text and place",
         [](EditorState& s) {
             s.nodes[0].text = "Novo";
             s.nodes[0].x += 400;
         },
         false},
        {"a link's label and condition",
         [](EditorState& s) {
             s.rules[0].label = "Novo";
             s.rules[0].condition = "x";
         },
         false},
        {"a design", [](EditorState& s) { s.screenDesign["q0"].title = "Novo"; }, false},
        {"a rule's value", [](EditorState& s) { s.decisionRules[0].conditions[0].value = "7"; },
         false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        // Each edit works on a fresh copy, so one that should change nothing is not judged
        // together with the edits before it.
        Doc d = base;
        e.apply(d.s);
        EXPECT_EQ(screenLevelsFingerprint(d.s) != before, e.changes);
    }
}

// A document with three screens on level 1 (q1, q2 and c1), each with a look and content of its
// own, and q1 open in DESIGN with an unsaved draft.
class SaveBeyondTheScreen : public ::testing::Test {
protected:
    // Puts q0 on level 0, q1, q2 and c1 on level 1, and the unreached "lost" on level 2. The
    // titles, subtitles, images and notes carry the id of their screen, so content copied to the
    // wrong screen can be recognised.
    void SetUp() override {
        d.question("q0", 10).question("q1", 200).question("q2", 300).conclusion("c1");
        d.conclusion("lost");
        d.via("q0", "a", "q1").via("q0", "b", "q2").via("q0", "c", "c1");
        // Selected before the pass, because ensureScreenDesign keeps an open screen that exists
        // and would otherwise choose one itself.
        s().selectedDesignNodeId = "q1";
        ensureScreenDesign(s());
        for (const char* id : {"q0", "q1", "q2", "c1", "lost"}) {
            ScreenDesign& saved = s().screenDesign[id];
            saved.title = std::string("Naslov ") + id;
            saved.subtitle = std::string("Opis ") + id;
            saved.imageData = std::string("data:image/png;base64,") + id;
            saved.extra = Json{{"note", id}};
        }
        // One screen without an image shows that an empty content field stays empty and is not
        // filled from the draft.
        s().screenDesign["q2"].imageData.clear();

        ScreenDesign& draft = *currentScreenDesign(s());
        // The title is content and belongs to q1 alone. The fields set after it are look, which
        // saving for a level or the tree hands on to other screens.
        draft.title = "Novi naslov";
        draft.accent = "#aa0000";
        draft.buttonStyle = "soft";
        draft.questionSize = 30;
        draft.imagePosition = "below";
        // An empty colour is a value like any other and has to overwrite the stored one, not be
        // passed over as missing.
        draft.resultBg = "";
        // The draft was written to directly, so the flag for unsaved changes is set by hand.
        s().designDirty = true;
    }

    EditorState& s() { return d.s; }
    const ScreenDesign& saved(const std::string& id) { return s().screenDesign.at(id); }

    // The screen kept its own content and took the draft's look.
    void expectRestyled(const std::string& id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(saved(id).title, "Naslov " + id);
        EXPECT_EQ(saved(id).subtitle, "Opis " + id);
        EXPECT_EQ(saved(id).imageData, id == "q2" ? "" : "data:image/png;base64," + id);
        EXPECT_EQ(saved(id).extra, (Json{{"note", id}}));
        EXPECT_EQ(saved(id).accent, "#aa0000");
        EXPECT_EQ(saved(id).buttonStyle, "soft");
        EXPECT_EQ(saved(id).questionSize, 30);
        EXPECT_EQ(saved(id).imagePosition, "below");
        EXPECT_EQ(saved(id).resultBg, "");
    }
    // The accent is still the default one, since SetUp changed nothing but content in the saved
    // designs.
    void expectUntouched(const std::string& id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(saved(id).accent, "#4263eb");
        EXPECT_EQ(saved(id).title, "Naslov " + id);
    }

    Doc d;
    FakeHooks ui;
    // Built from d.s, so d has to stay declared above it: members are initialised in the order of
    // their declaration.
    FakeDesignHooks view{d.s};
};

TEST_F(SaveBeyondTheScreen, ForTheLevelStylesEveryScreenOfIt) {
    ASSERT_EQ(currentDesignLevel(s()), 1);
    // Despite its name the call reaches just the screens on the level of the open one, as the
    // checks on q0 and "lost" show.
    copyCurrentDesignToAll(s(), ui, view);

    EXPECT_EQ(saved("q1"), *s().designDraft);  // the open screen takes the whole draft
    EXPECT_EQ(saved("q1").title, "Novi naslov");
    expectRestyled("q2");
    // A conclusion is restyled like a question; sharing the level is what counts.
    expectRestyled("c1");
    expectUntouched("q0");
    expectUntouched("lost");
    EXPECT_FALSE(s().designDirty);
    // Levels count from 0 in the code and from 1 in the texts, so level 1 is shown as "nivo 2".
    EXPECT_EQ(view.box, (DesignSaveState{SaveStateLook::Saved, "Dizajn je sačuvan za nivo 2."}));
    // The three screens are q2, c1 and the open q1 itself.
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Dizajn je sačuvan za 3 ekrana nivoa 2."}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"saveState:Dizajn je sačuvan za nivo 2."}));
}

TEST_F(SaveBeyondTheScreen, ForALevelOfOneScreenSpeaksOfOneEkran) {
    s().selectedDesignNodeId = "lost";
    // The draft was made for q1. Dropping it lets the save start from the design of "lost" and not
    // from another screen's changes.
    s().designDraft.reset();
    ASSERT_EQ(currentDesignLevel(s()), 2);
    copyCurrentDesignToAll(s(), ui, view);
    // A single screen takes the form "ekran" here, and level 2 is shown as 3.
    EXPECT_EQ(ui.lastStatus(), "Dizajn je sačuvan za 1 ekran nivoa 3.");
    expectUntouched("q1");
}

TEST_F(SaveBeyondTheScreen, ForTheWholeTreeStylesEveryScreen) {
    saveDesignForWholeTree(s(), ui, view);

    EXPECT_EQ(saved("q1"), *s().designDraft);
    // Being unreached does not exclude a screen: "lost" is restyled with the others.
    for (const char* id : {"q0", "q2", "c1", "lost"}) expectRestyled(id);
    EXPECT_EQ(s().screenDesign.count("a"), 0u);  // offered answers have no screen
    EXPECT_FALSE(s().designDirty);
    EXPECT_EQ(view.box, (DesignSaveState{SaveStateLook::Saved, "Dizajn je sačuvan za celo stablo."}));
    // The number in brackets counts the open screen too, so four restyled ones and q1 make 5.
    EXPECT_EQ(ui.lastStatus(), "Dizajn je sačuvan za celo stablo (5 ekrana).");
}

TEST(SaveForTheWholeTree, OneScreenStillSaysEkrana) {
    Doc d;
    d.conclusion("c1");
    FakeHooks ui;
    FakeDesignHooks view{d.s};
    // No design was stored beforehand, as ensureScreenDesign has not been called here, and the
    // save still reports its one screen. Unlike the text for a level, this one keeps "ekrana" for
    // a count of 1.
    saveDesignForWholeTree(d.s, ui, view);
    EXPECT_EQ(ui.lastStatus(), "Dizajn je sačuvan za celo stablo (1 ekrana).");
}

TEST(SaveBeyondTheScreenWithoutScreens, DoesNothing) {
    EditorState s;
    FakeHooks ui;
    FakeDesignHooks view{s};
    // Taken before both calls, so that one comparison at the end covers the two of them.
    const std::string before = stateFingerprint(s);
    copyCurrentDesignToAll(s, ui, view);
    saveDesignForWholeTree(s, ui, view);
    EXPECT_EQ(currentDesignLevel(s), std::nullopt);
    EXPECT_EQ(stateFingerprint(s), before);
    // With no screen to save, neither a success nor an error is reported, and the view is not
    // asked to show a save state.
    EXPECT_TRUE(ui.statuses.empty());
    EXPECT_TRUE(view.calls.empty());
}

}  // namespace
}  // namespace kvarelo::testing
