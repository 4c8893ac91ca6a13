/*
 * Checks that each screen, meaning a question or a conclusion, has one design kept under its id,
 * and that the open screen and its unsaved draft follow the blocks. Most tests set up an
 * EditorState by hand, call ensureScreenDesign and look at the designs, the selected id and the
 * draft. One goes through readDocumentText and replaceDocument instead, and the last compares
 * repeated passes on one state with a pass that starts afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/document_file.h"
#include "model/json_reader.h"
#include "model/screen_design.h"

namespace kvarelo {
namespace {

// A type of "answer" with a parent makes an offered answer, which has no screen; without a parent
// it makes a conclusion, which has one.
Node block(const std::string& id, const std::string& type, std::optional<std::string> parent,
           double x = 0, double y = 0) {
    Node n;
    n.id = id;
    n.type = type;
    n.parentQuestionId = std::move(parent);
    n.x = x;
    n.y = y;
    return n;
}

TEST(DefaultScreenDesign, HoldsTheDefaults) {
    // The values are written out so that a changed default fails here by name. Other tests compare
    // with defaultScreenDesign() itself and would not notice.
    const ScreenDesign d = defaultScreenDesign();
    EXPECT_EQ(d.pageBg, "#f5f7fb");
    EXPECT_EQ(d.cardBg, "#ffffff");
    EXPECT_EQ(d.textColor, "#172033");
    EXPECT_EQ(d.accent, "#4263eb");
    EXPECT_EQ(d.answerLayout, "stack");
    EXPECT_EQ(d.buttonStyle, "outline");
    EXPECT_EQ(d.questionSize, 22);
    EXPECT_EQ(d.radius, 16);
    EXPECT_EQ(d.title, "");
    EXPECT_EQ(d.subtitle, "");
    EXPECT_EQ(d.imageData, "");
    EXPECT_EQ(d.imagePosition, "above");
    EXPECT_EQ(d.resultBg, "#eef2ff");
    EXPECT_EQ(d.resultBorder, "#c7d2fe");
    EXPECT_EQ(d.resultTextColor, "#172033");
}

// Designs as a file gives them: stored values win, missing ones default, unknown ones stay.
TEST(EnsureScreenDesign, CompletesStoredDesignsAndDropsOthers) {
    auto read = readDocumentText(R"({
      "nodes": [
        {"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 0, "y": 0},
        {"id": "a", "type": "answer", "text": "", "key": "", "inputType": "option",
         "parentQuestionId": "q", "x": 0, "y": 0},
        {"id": "c", "type": "answer", "text": "", "key": "", "inputType": "result", "x": 0, "y": 0},
        {"id": "d", "type": "answer", "text": "", "key": "", "inputType": "result", "x": 0, "y": 0}
      ],
      "rules": [],
      "screenDesign": {
        "q": {"resultBg": "", "accent": "#000000", "zeta": [1, 2]},
        "a": {"accent": "#111111"},
        "gone": {},
        "c": "not a design"
      }
    })");
    // The document is dereferenced next, so a failed read has to end the test here.
    ASSERT_TRUE(read.document);
    EditorState s;
    replaceDocument(s, std::move(*read.document));

    // The three are q, c and d. The entry for "a" belongs to an offered answer and "gone" to no
    // block, so both are dropped.
    ASSERT_EQ(s.screenDesign.size(), 3u);
    const ScreenDesign& q = s.screenDesign.at("q");
    // An empty string that is stored counts as a value and is not filled with the default, unlike
    // the missing radius below.
    EXPECT_EQ(q.resultBg, "");
    EXPECT_EQ(q.accent, "#000000");
    EXPECT_EQ(q.radius, 16);
    // Keys the program does not know are carried in extra, so they are not lost with the file they
    // came from.
    EXPECT_EQ(q.extra, Json::parse(R"({"zeta": [1, 2]})"));
    // An entry that is not an object is replaced by the defaults, just as "d", which had no entry,
    // receives them.
    EXPECT_EQ(s.screenDesign.at("c"), defaultScreenDesign());
    EXPECT_EQ(s.screenDesign.at("d"), defaultScreenDesign());
    EXPECT_FALSE(s.screenDesign.count("a"));
    EXPECT_FALSE(s.screenDesign.count("gone"));
    EXPECT_EQ(s.selectedDesignNodeId, "q");
}

TEST(EnsureScreenDesign, MovesTheOpenScreenAndDropsItsDraft) {
    EditorState s;
    // The conclusion stands first in the list and q2 comes before q1, but q1 has the smaller sum
    // of coordinates, 20 against 100. List order and start order thus give different answers.
    s.nodes = {block("c", "answer", std::nullopt), block("q2", "question", std::nullopt, 50, 50),
               block("q1", "question", std::nullopt, 10, 10)};
    // No block has this id, so the selection has to move, and the draft that belonged to it must
    // not be carried over to another screen.
    s.selectedDesignNodeId = "removed";
    s.designDraft = defaultScreenDesign();
    s.designDraft->title = "unsaved";
    s.designDirty = true;

    ensureScreenDesign(s);
    EXPECT_EQ(s.selectedDesignNodeId, "q1");  // the first start question, not the first screen
    EXPECT_FALSE(s.designDraft);
    EXPECT_FALSE(s.designDirty);
    EXPECT_EQ(s.screenDesign.size(), 3u);

    // A draft of the screen that stays open is kept.
    s.designDraft = defaultScreenDesign();
    // The selection is q1 by now and q1 still exists, so this pass has no reason to move it or to
    // drop the draft.
    s.designDirty = true;
    ensureScreenDesign(s);
    EXPECT_TRUE(s.designDraft);
    EXPECT_TRUE(s.designDirty);

    // With no question left, the first conclusion is opened.
    s.nodes = {block("c", "answer", std::nullopt)};
    s.selectedDesignNodeId = "q1";
    ensureScreenDesign(s);
    EXPECT_EQ(s.selectedDesignNodeId, "c");
    // The designs of the two removed questions went with them.
    EXPECT_EQ(s.screenDesign.size(), 1u);

    s.nodes.clear();
    ensureScreenDesign(s);
    // With no screen left the selection becomes the empty id instead of keeping the id of a
    // removed block.
    EXPECT_EQ(s.selectedDesignNodeId, "");
    EXPECT_TRUE(s.screenDesign.empty());
}

TEST(EnsureScreenDesign, DetachedAnswerGetsItsOwnDefaultDesign) {
    EditorState s;
    s.nodes = {block("q", "question", std::nullopt), block("a", "answer", "q")};
    ensureScreenDesign(s);
    EXPECT_EQ(s.screenDesign.size(), 1u);
    // Without its parent the answer is a conclusion, so the next pass has to give it a screen
    // design it did not have before.
    s.nodes[1].parentQuestionId.reset();
    ensureScreenDesign(s);
    EXPECT_EQ(s.screenDesign.at("a"), defaultScreenDesign());
}

// Designs are kept by id: repeated ids and the empty id get one design each, and an entry for
// anything else goes, even where there are as many entries as screens.
TEST(EnsureScreenDesign, KeepsOneDesignForEachScreenIdAndNoOther) {
    // A case holds the blocks, the ids that have a design beforehand, and the ids expected
    // afterwards. The kept ids must be listed in sorted order, because the result is sorted before
    // it is compared.
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        std::vector<std::string> stored;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"a question and a conclusion of one id",
         {block("a", "question", std::nullopt), block("a", "answer", std::nullopt)},
         {"a", "stale"},
         {"a"}},
        {"the empty id",
         {block("", "question", std::nullopt), block("q", "question", std::nullopt)},
         {"", "q", "stale"},
         {"", "q"}},
        {"an offered answer of a screen's id",
         {block("s", "question", std::nullopt), block("s", "answer", "s")},
         {},
         {"s"}},
        {"an offered answer's own entry",
         {block("q", "question", std::nullopt), block("a", "answer", "q")},
         {"a"},
         {"q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState s;
        s.nodes = c.nodes;
        // The title marks a stored design, so one that was kept can be told from one thrown away
        // and made again with defaults.
        for (const std::string& id : c.stored) s.screenDesign[id].title = "stored " + id;
        s.selectedDesignNodeId = "stale";
        ensureScreenDesign(s);
        std::vector<std::string> kept;
        for (const auto& [id, design] : s.screenDesign) kept.push_back(id);
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept);
        for (const std::string& id : c.stored) {
            if (s.screenDesign.count(id)) {
                EXPECT_EQ(s.screenDesign.at(id).title, "stored " + id);
            }
        }
        EXPECT_NE(s.selectedDesignNodeId, "stale");
        // Whatever screen was opened in place of "stale" must have a design, also where its id is
        // the empty one.
        EXPECT_TRUE(s.screenDesign.count(s.selectedDesignNodeId));
    }
}

// After a first pass, every later one brings the designs in line with the blocks as they are
// then, as a pass on a state never brought in line would: whatever changed in between.
TEST(EnsureScreenDesign, FollowsEveryChangeOfTheBlocksAfterTheFirstPass) {
    // Returns a state that has been through its first pass, with three screens, q, c and d, the
    // offered answer a, and c open. The cases address the blocks by their place in this list: 0 is
    // q, 1 is a, 2 is c and 3 is d.
    const auto twoScreens = [] {
        EditorState s;
        s.nodes = {block("q", "question", std::nullopt), block("a", "answer", "q"),
                   block("c", "answer", std::nullopt), block("d", "answer", std::nullopt)};
        s.selectedDesignNodeId = "c";
        ensureScreenDesign(s);
        return s;
    };
    const auto designed = [](const EditorState& s) {
        std::vector<std::string> ids;
        for (const auto& [id, design] : s.screenDesign) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    struct Case {
        const char* name;
        std::function<void(EditorState&)> edit;
    };
    const std::vector<Case> cases = {
        {"nothing", [](EditorState&) {}},
        {"a screen renamed", [](EditorState& s) { s.nodes[2].id = "c2"; }},
        {"a conclusion made an offered answer", [](EditorState& s) { s.nodes[3].parentQuestionId = "q"; }},
        {"an offered answer made a conclusion", [](EditorState& s) { s.nodes[1].parentQuestionId.reset(); }},
        {"the open screen made a question's answer, one design added for another",
         [](EditorState& s) {
             // c stops being a screen and e becomes one, so there are three screens before and
             // after. Comparing the number of designs with the number of screens would miss this
             // change.
             s.nodes[2].parentQuestionId = "q";
             s.nodes.push_back(block("e", "question", std::nullopt));
         }},
        {"a question's kind changed", [](EditorState& s) { s.nodes[0].type = "answer"; }},
        {"a block gone", [](EditorState& s) { s.nodes.erase(s.nodes.begin() + 3); }},
        {"a design gone", [](EditorState& s) { s.screenDesign.erase("d"); }},
        {"another document read, with as many designs of other ids",
         [](EditorState& s) {
             // The blocks stay as they are and the three screens meet three designs of foreign
             // ids, so again the counts agree while the ids do not.
             LoadedDocument doc;
             doc.nodes = s.nodes;
             doc.screenDesign["x"].title = "x";
             doc.screenDesign["y"].title = "y";
             doc.screenDesign["z"].title = "z";
             replaceDocument(s, std::move(doc));
         }},
        {"the open screen set to an offered answer", [](EditorState& s) { s.selectedDesignNodeId = "a"; }},
        {"the open screen set to another screen", [](EditorState& s) { s.selectedDesignNodeId = "d"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState s = twoScreens();
        c.edit(s);
        EditorState fresh = s;
        // Clears what the state remembers of its first pass, so that this copy gets a pass as if
        // it had never had one. Its result is the yardstick for the other state, which keeps that
        // memory.
        fresh.designsInLine.reset();
        ensureScreenDesign(fresh);
        ensureScreenDesign(s);
        // The designs' ids, the open screen and the presence of a draft are compared between the
        // two states, so the cases need no expected results of their own.
        EXPECT_EQ(designed(s), designed(fresh));
        EXPECT_EQ(s.selectedDesignNodeId, fresh.selectedDesignNodeId);
        EXPECT_EQ(s.designDraft.has_value(), fresh.designDraft.has_value());
    }
}

}  // namespace
}  // namespace kvarelo
