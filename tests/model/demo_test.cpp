/*
 * Loads the built-in example into an editor state and checks the result against fixed counts, ids
 * and texts. Recording hooks show that loading redraws, fits the view and reports the totals. A
 * second load after edits shows that the state works on its own copy of the example.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/demo.h"
#include "model/document_file.h"
#include "model/fake_hooks.h"
#include "model/queries.h"

namespace kvarelo {
namespace {

using testing::FakeHooks;

TEST(Demo, LoadsTheExampleAsTabled) {
    EditorState s;
    s.zoom = 1.4;
    FakeHooks ui;
    loadDemo(s, ui);

    EXPECT_EQ(s.nodes.size(), 25u);
    EXPECT_EQ(s.rules.size(), 24u);
    EXPECT_EQ(s.decisionRules.size(), 2u);
    EXPECT_EQ(s.counter, 26);
    EXPECT_EQ(s.selectedNodeId, "q_edu");
    EXPECT_EQ(s.selectedDesignNodeId, "q_edu");
    const auto roots = rootQuestions(s);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->id, "q_edu");
    EXPECT_EQ(s.screenDesign.size(), 13u);  // 5 questions and 8 conclusions

    // Some example texts end in a line feed, and loading must keep it; trimming them would change
    // what is shown and written.
    const auto endsWithLineFeed = std::count_if(s.nodes.begin(), s.nodes.end(), [](const Node& n) {
        return !n.text.empty() && n.text.back() == '\n';
    });
    EXPECT_EQ(endsWithLineFeed, 7);
    EXPECT_EQ(s.nodes[24].text, "prekvalifikovan");
    EXPECT_EQ(s.nodes[19].text, "nije pogodan kandidat\n");
    EXPECT_EQ(s.decisionRules[0].conditions[1].value, "Da");
    EXPECT_EQ(s.rules[6].label, "Nastavi");
    EXPECT_FALSE(s.rules[6].autoLink);

    EXPECT_EQ(ui.calls, (std::vector<std::string>{"render", "fitAll"}));
    EXPECT_EQ(ui.statuses, std::vector<std::string>{
                               "Primer učitan: 25 blokova · 24 veza · 2 zaključnih pravila."});
}

TEST(Demo, EditingNeverChangesTheBuiltInExample) {
    EditorState s;
    FakeHooks ui;
    loadDemo(s, ui);
    // Changes one text and removes a block, so both contents and length would differ if the
    // example were shared.
    s.nodes[0].text = "changed";
    s.nodes.pop_back();
    loadDemo(s, ui);
    EXPECT_EQ(s.nodes[0].text, "Stepen obrazovanja");
    EXPECT_EQ(s.nodes.size(), 25u);
}

}  // namespace
}  // namespace kvarelo
