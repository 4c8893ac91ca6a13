// Making and deleting flow links, and the link selection.
#include <ostream>
#include <gtest/gtest.h>

#include "model/editing.h"
#include "model/editing_fixture.h"
#include "model/fake_hooks.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using testing::FakeHooks;
using testing::linkBetween;
using testing::makeAnswer;
using testing::makeConclusion;
using testing::makeLink;
using testing::makeQuestion;
using testing::stateFingerprint;
using Strings = std::vector<std::string>;

// Question "q" ("Pitanje q") with "da" (linked automatically) and "loose" (an offered answer
// without an automatic link, as a file may hold); question "q2" with "ne"; conclusion "c".
class Links : public ::testing::Test {
protected:
    // The selected block is one that most link operations here do not involve, so finding it still
    // selected shows that they leave the block selection alone.
    void SetUp() override {
        s.nodes = {makeQuestion("q", "q", 0, 0),      makeAnswer("da", "q", "Da"),
                   makeAnswer("loose", "q", "Možda"), makeQuestion("q2", "q2", 0, 0),
                   makeAnswer("ne", "q2", "Ne"),      makeConclusion("c")};
        s.rules = {makeLink("auto", "q", "da", true, "Da"), makeLink("on", "da", "c", false),
                   makeLink("auto2", "q2", "ne", true, "Ne")};
        s.selectedNodeId = "q2";
    }
    EditorState s;
    FakeHooks ui;
};

// The form lists source, target, condition and label in that order; the status is the one message
// expected for the refusal.
struct RefusedFormCase {
    const char* name;
    FlowLinkForm form;
    std::string status;    // Test listings name the case, not its bytes.
    friend void PrintTo(const RefusedFormCase& c, std::ostream* os) { *os << c.name; }
};

// Links already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class AddRuleRefused : public Links, public ::testing::WithParamInterface<RefusedFormCase> {};

TEST_P(AddRuleRefused, ChangesNothingAndSaysWhy) {
    const RefusedFormCase& c = GetParam();
    const std::string before = stateFingerprint(s);
    EXPECT_FALSE(addRule(s, ui, c.form));
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(ui.statuses, Strings{c.status});
}

// In "neither" the two ends are equal as well as empty, yet the message asks for a choice. The
// check for missing ends therefore comes before the check for a link onto itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddRuleRefused,
    ::testing::Values(
        RefusedFormCase{"noSource", {"", "c", "x", "y"}, "Izaberi izvorni i ciljni blok."},
        RefusedFormCase{"noTarget", {"q", "", "x", "y"}, "Izaberi izvorni i ciljni blok."},
        RefusedFormCase{"neither", {"", "", "", ""}, "Izaberi izvorni i ciljni blok."},
        // A choice left over from a block that has been removed counts as no choice.
        RefusedFormCase{"goneTarget", {"q", "removed", "", ""}, "Izaberi izvorni i ciljni blok."},
        RefusedFormCase{"self", {"c", "c", "x", "y"}, "Blok ne može voditi sam u sebe."}),
    [](const auto& info) { return std::string(info.param.name); });

// The form does not look for an existing link between the pair: "auto" already joins q to da, and
// two more are added. Dragging refuses the same pair. Condition and label are trimmed separately.
TEST_F(Links, TheFormMakesManualLinksEvenWhereOneExists) {
    const FlowLinkForm form{"q", "da", "  oznaka\n", "\tnaziv  "};
    EXPECT_TRUE(addRule(s, ui, form));
    EXPECT_TRUE(addRule(s, ui, form));
    ASSERT_EQ(s.rules.size(), 5u);
    // The fixture holds three links and new ones are appended, so the two made here are at
    // positions 3 and 4.
    for (size_t i : {3u, 4u}) {
        const FlowRule& r = s.rules[i];
        EXPECT_EQ(r.id.rfind("rule_", 0), 0u);
        EXPECT_EQ(r.from, "q");
        EXPECT_EQ(r.to, "da");
        EXPECT_EQ(r.condition, "oznaka");
        EXPECT_EQ(r.label, "naziv");
        EXPECT_FALSE(r.autoLink);  // even from a question to its own answer
    }
    // Links made one right after the other with equal content still need ids of their own, since
    // selection and deletion go by id.
    EXPECT_NE(s.rules[3].id, s.rules[4].id);
    EXPECT_EQ(s.selectedNodeId, "q2");
    EXPECT_EQ(ui.calls, (Strings{"render", "render"}));
    EXPECT_EQ(ui.statuses, (Strings{"Pravilo je dodato.", "Pravilo je dodato."}));
}

// Duplicates are judged by source and target in that order, whether the existing link is manual or
// automatic. Of the four drags, the first and the last make a link, so there are two redraws but
// four messages.
TEST_F(Links, DraggingTheSamePairTwiceIsRefusedButTheOppositeDirectionIsNot) {
    createConnectionByDrag(s, ui, "c", "q2");
    const std::string before = stateFingerprint(s);
    createConnectionByDrag(s, ui, "c", "q2");
    EXPECT_EQ(stateFingerprint(s), before);
    createConnectionByDrag(s, ui, "q", "da");  // beside its automatic link
    EXPECT_EQ(stateFingerprint(s), before);
    createConnectionByDrag(s, ui, "q2", "c");
    EXPECT_NE(linkBetween(s, "q2", "c"), nullptr);
    EXPECT_EQ(ui.statuses,
              (Strings{"Povezano: Zaključak c → Pitanje q2", "Ova dva bloka su već povezana.",
                       "Ova dva bloka su već povezana.", "Povezano: Pitanje q2 → Zaključak c"}));
    EXPECT_EQ(ui.calls, (Strings{"render", "render"}));
}

// Holds the two ends of the drag and the flag, condition and label expected on the new link.
struct DragCase {
    const char* name;
    std::string from;
    std::string to;
    bool isAuto;
    std::string condition;
    std::string label;    // Test listings name the case, not its bytes.
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class DragMakes : public Links, public ::testing::WithParamInterface<DragCase> {};

// A link is automatic when its source is the parent question of the target answer; condition and
// label then take the answer's text. Other pairs get an empty condition and the label "Nastavi".
TEST_P(DragMakes, AnAutomaticLinkOnlyOntoTheQuestionsOwnAnswer) {
    const DragCase& c = GetParam();
    createConnectionByDrag(s, ui, c.from, c.to);
    const FlowRule* r = linkBetween(s, c.from, c.to);
    ASSERT_NE(r, nullptr);
    // linkBetween gives the first match, so its being the last element shows that the link was
    // appended and that the pair had no earlier one.
    EXPECT_EQ(&s.rules.back(), r);
    EXPECT_EQ(r->id.rfind("rule_", 0), 0u);
    EXPECT_EQ(r->autoLink, c.isAuto);
    EXPECT_EQ(r->condition, c.condition);
    EXPECT_EQ(r->label, c.label);
    EXPECT_EQ(s.selectedNodeId, "q2");
    EXPECT_EQ(ui.calls, Strings{"render"});
    EXPECT_EQ(ui.statuses,
              Strings{"Povezano: " + findNode(s, c.from)->text + " → " + findNode(s, c.to)->text});
}

// "loose" appears twice: dragged from its own question it gets an automatic link, while from a
// conclusion it gets a manual one. The answer "ne" belongs to q2, so a drag from q does not count
// as its parent either.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragMakes,
    ::testing::Values(DragCase{"ownAnswer", "q", "loose", true, "Možda", "Možda"},
                      DragCase{"otherQuestionsAnswer", "q", "ne", false, "", "Nastavi"},
                      DragCase{"answerToQuestion", "da", "q2", false, "", "Nastavi"},
                      DragCase{"conclusionToAnswer", "c", "loose", false, "", "Nastavi"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three refused drags give one message: a block dragged onto itself is explained, while an end
// that names no block is passed over in silence.
TEST_F(Links, DraggingOntoItselfOrAMissingBlock) {
    const std::string before = stateFingerprint(s);
    createConnectionByDrag(s, ui, "q", "q");
    createConnectionByDrag(s, ui, "q", "removed");
    createConnectionByDrag(s, ui, "removed", "q");
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(ui.statuses, Strings{"Blok ne može voditi sam u sebe."});
}

// The automatic link stands for the tie between question and answer, so deleting it also clears
// the parent and turns the input type from "option" to "result". The block itself stays with its
// text, key and place, and its onward link "on" stays too.
TEST_F(Links, DeletingTheAutomaticLinkDetachesTheAnswerIntoAConclusion) {
    s.selectedRuleId = "auto";
    // A copy, because the deletion changes this very block in the state.
    const Node before = *findNode(s, "da");
    deleteRuleConnection(s, ui, "auto");

    const Node& da = *findNode(s, "da");
    EXPECT_FALSE(hasParent(da));
    EXPECT_TRUE(isConclusion(da));
    EXPECT_EQ(da.inputType, "result");
    EXPECT_EQ(da.text, before.text);
    EXPECT_EQ(da.key, before.key);
    EXPECT_EQ(da.x, before.x);
    EXPECT_EQ(da.y, before.y);
    EXPECT_EQ(testing::ruleIds(s), (Strings{"on", "auto2"}));
    EXPECT_EQ(s.selectedRuleId, "");
    EXPECT_EQ(ui.calls, Strings{"render"});
    EXPECT_EQ(ui.statuses, Strings{"Veza je obrisana."});

    ensureScreenDesign(s);  // as the redraw does
    // As a conclusion the block now has a screen design entry under its own id, filled with the
    // defaults.
    EXPECT_EQ(s.screenDesign.count("da"), 1u);
    EXPECT_EQ(s.screenDesign.at("da"), defaultScreenDesign());
}

// "manualOwn" joins a question to its own answer just as an automatic link would, but without the
// flag its deletion leaves the answer attached. The selected link "auto2" is not deleted, yet the
// selection is cleared all the same.
TEST_F(Links, DeletingAManualLinkChangesNoBlockAndClearsAnyLinkSelection) {
    s.selectedRuleId = "auto2";
    s.rules.push_back(makeLink("manualOwn", "q", "loose", false));
    const auto nodesBefore = testing::nodeIds(s);
    deleteRuleConnection(s, ui, "manualOwn");
    deleteRuleConnection(s, ui, "on");
    EXPECT_EQ(testing::ruleIds(s), (Strings{"auto", "auto2"}));
    EXPECT_EQ(testing::nodeIds(s), nodesBefore);
    EXPECT_TRUE(isOfferedAnswer(*findNode(s, "loose")));
    EXPECT_EQ(findNode(s, "da")->inputType, "option");
    EXPECT_EQ(s.selectedRuleId, "");
}

// The flag alone is not enough to detach: the source must also be the answer's parent. This link
// is flagged but comes from q2, while da belongs to q.
TEST_F(Links, AnAutomaticLinkFromAnotherQuestionDetachesNothing) {
    s.rules.push_back(makeLink("stray", "q2", "da", true, "Da"));
    deleteRuleConnection(s, ui, "stray");
    EXPECT_TRUE(isOfferedAnswer(*findNode(s, "da")));
    EXPECT_EQ(findNode(s, "da")->inputType, "option");
}

// A file may give a link the empty id; its "Obriši vezu" deletes it like any other.
TEST_F(Links, ALinkWithTheEmptyIdCanBeDeleted) {
    // Here a link does carry the empty id, so the call finds it and reports the deletion. The next
    // test passes the same id with no such link present and expects silence.
    s.rules.push_back(makeLink("", "q2", "c", false));
    deleteRuleConnection(s, ui, "");
    EXPECT_EQ(testing::ruleIds(s), (Strings{"auto", "on", "auto2"}));
    EXPECT_EQ(ui.statuses, Strings{"Veza je obrisana."});
}

// The selected link stays selected, because the clearing belongs to a deletion that found its
// link.
TEST_F(Links, DeletingAMissingLinkDoesNothing) {
    s.selectedRuleId = "on";
    const std::string before = stateFingerprint(s);
    deleteRuleConnection(s, ui, "missing");
    deleteRuleConnection(s, ui, "");
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_TRUE(ui.statuses.empty());
}

// Selecting an unknown link clears the selection and still redraws. The four redraws come from
// three selections and one clearing, and the block selection is left out of it.
TEST_F(Links, SelectingAndClearingALinkRedrawsOnlyTheLinks) {
    selectEdge(s, ui, "on");
    EXPECT_EQ(s.selectedRuleId, "on");
    selectEdge(s, ui, "missing");
    EXPECT_EQ(s.selectedRuleId, "");
    selectEdge(s, ui, "auto");
    clearSelectedEdge(s, ui);
    EXPECT_EQ(s.selectedRuleId, "");
    EXPECT_EQ(s.selectedNodeId, "q2");
    EXPECT_EQ(ui.calls, Strings(4, "renderEdges"));
    EXPECT_TRUE(ui.statuses.empty());
}

// Without a selected link there is a hint and no redraw. With one, the effect is that of
// deleteRuleConnection on the selected id, including turning da into a conclusion.
TEST_F(Links, DeletingTheSelectedLink) {
    const std::string before = stateFingerprint(s);
    deleteSelectedEdge(s, ui);
    EXPECT_EQ(stateFingerprint(s), before);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(ui.statuses, Strings{"Prvo klikni na vezu."});

    ui.reset();
    selectEdge(s, ui, "auto");
    deleteSelectedEdge(s, ui);
    EXPECT_EQ(findRule(s, "auto"), nullptr);
    EXPECT_TRUE(isConclusion(*findNode(s, "da")));
    EXPECT_EQ(s.selectedRuleId, "");
    // The first entry comes from selecting the link, the second from deleting it: a deletion can
    // change blocks, so it needs the full redraw.
    EXPECT_EQ(ui.calls, (Strings{"renderEdges", "render"}));
    EXPECT_EQ(ui.statuses, Strings{"Veza je obrisana."});
}

}  // namespace
}  // namespace kvarelo
