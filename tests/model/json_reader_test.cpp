/*
 * Checks how JSON text becomes an EditorState and how that state is written out again. The tests
 * pass bytes to importJsonText together with a FakeHooks, then look at the status message, the
 * drawing calls and the state. Refusals compare a fingerprint taken before the import with one
 * taken after it. Many accepted documents go through documentToJson and a second import, and the
 * second writing must equal the first. Both writings use time 0, so the export timestamp cannot
 * make them differ.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/document_file.h"
#include "model/json_reader.h"
#include "model/json_writer.h"
#include "model/fake_hooks.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using testing::FakeHooks;
using testing::stateFingerprint;

// A syntax error and a member of the wrong type give this same message, so the label of each case
// is what tells failures apart.
constexpr const char* kBadFormat = "JSON nije u ispravnom formatu.";

// A small valid document; the refusal cases below each break one thing of it.
constexpr const char* kValidNode =
    R"({"id": "q", "type": "question", "text": "T", "key": "k", "inputType": "single", "x": 1, "y": 2})";

// The node text is inserted as it is, so "1" gives a list holding a number. The rest lands after
// the rules list, still inside the outer object, and therefore has to begin with a comma unless it
// is empty.
std::string document(const std::string& node, const std::string& rest = "") {
    return R"({"nodes": [)" + node + R"(], "rules": [])" + rest + "}";
}

// The outer object counts as one level more than the brackets: nested(255) is 256 deep and still
// accepted, nested(256) is 257 deep and refused.
std::string nested(int depth) {
    return R"({"nodes": [], "rules": [], "deep": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}

// A loaded document with its working values moved away from what an import leaves. Importing this
// one node sets the counter to 2, for example, so 42 shows whether a later import touched it.
EditorState someState() {
    EditorState s;
    FakeHooks ui;
    importJsonText(s, ui, document(kValidNode));
    s.selectedNodeId = "q";
    s.zoom = 0.5;
    s.counter = 42;
    return s;
}

// Starts from a document already loaded, because a partial overwrite would be hard to notice on an
// empty state. The cases cover text that is not JSON, JSON of the wrong shape, and numbers no
// double can hold: the largest is about 1.8e308, so 1e400 and -2e308 are both out of range. A
// repeated member is judged by its last value, so a valid x followed by a string is refused.
TEST(ReadingPath, RefusedInputsLeaveEverythingAsItWas) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"not JSON", "{nodes: []}"},
        {"trailing garbage", document(kValidNode) + "x"},
        {"top-level array", "[]"},
        {"top-level number", "3"},
        {"top-level string", "\"x\""},
        {"top-level null", "null"},
        {"nodes missing", R"({"rules": []})"},
        {"rules missing", R"({"nodes": []})"},
        {"nodes an object", R"({"nodes": {}, "rules": []})"},
        {"node not an object", document("1")},
        {"node without id", document(R"({"type": "question", "text": "", "key": "", "inputType": "single", "x": 0, "y": 0})")},
        {"x a string", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": "1", "y": 0})")},
        {"text a number", document(R"({"id": "q", "type": "question", "text": 5, "key": "", "inputType": "single", "x": 0, "y": 0})")},
        {"required a string", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "required": "yes", "x": 0, "y": 0})")},
        {"infinite number", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 1e999, "y": 0})")},
        {"link without to", R"({"nodes": [], "rules": [{"id": "r", "from": "a"}]})"},
        {"link auto a number", R"({"nodes": [], "rules": [{"id": "r", "from": "a", "to": "b", "auto": 1}]})"},
        {"condition not an object", document(kValidNode, R"(, "decisionRules": [{"id": "d", "name": "", "conditions": [3], "resultNodeId": "q"}])")},
        {"condition value a list", document(kValidNode, R"(, "decisionRules": [{"id": "d", "name": "", "conditions": [{"questionId": "q", "operator": "eq", "value": [1]}], "resultNodeId": "q"}])")},
        {"x beyond a double", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 1e400, "y": 0})")},
        {"y beyond a double, with a long whole number elsewhere", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 0, "y": -1e400, "n": 123456789012345678901234})")},
        {"design size beyond a double", document(kValidNode, R"(, "screenDesign": {"q": {"questionSize": 1e400}})")},
        {"design radius beyond a double", document(kValidNode, R"(, "screenDesign": {"q": {"radius": -2e308}})")},
        {"the last of two x a string", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 0, "y": 0, "x": "1"})")},
        {"design size a string", document(kValidNode, R"(, "screenDesign": {"q": {"radius": "8"}})")},
        {"not UTF-8", document(R"({"id": "q", "type": "question", "text": "\xff", "key": "", "inputType": "single", "x": 0, "y": 0})")},
        {"nested 257 deep", nested(256)},
        {"nested very deep", nested(100000)},
    };
    for (const auto& c : cases) {
        // A new state for each case, so that one wrongly accepted input cannot spoil the cases
        // after it.
        EditorState s = someState();
        const std::string before = stateFingerprint(s);
        FakeHooks ui;
        importJsonText(s, ui, c.bytes);
        // Comparing the whole list also catches a second message, which a look at the latest one
        // would miss.
        EXPECT_EQ(ui.statuses, std::vector<std::string>{kBadFormat}) << c.what;
        EXPECT_TRUE(ui.calls.empty()) << c.what;
        EXPECT_EQ(stateFingerprint(s), before) << c.what;
    }
}

// Marks the lenient side of the reader. A decisionRules that is a number and a screenDesign that
// is a list are passed over, whereas nodes and rules of the wrong type refuse the file. A null is
// accepted for required, parentQuestionId, mode and conditions, and a byte-order mark before the
// text does no harm.
TEST(ReadingPath, AcceptsWhatTheFileFormatAllows) {
    const struct {
        const char* what;
        std::string bytes;
        size_t nodes;
    } cases[] = {
        {"only empty lists", R"({"nodes": [], "rules": []})", 0},
        {"byte-order mark", "\xEF\xBB\xBF" + document(kValidNode), 1},
        {"any version", document(kValidNode, R"(, "version": "whatever")"), 1},
        {"decisionRules not a list", document(kValidNode, R"(, "decisionRules": 7, "screenDesign": [])"), 1},
        {"nested 256 deep", nested(255), 0},
        {"nullable members", document(R"({"id": "q", "type": "answer", "text": "", "key": "", "inputType": "result", "required": null, "parentQuestionId": null, "x": 0, "y": 0})",
                                      R"(, "decisionRules": [{"id": "d", "name": "", "mode": null, "conditions": null, "resultNodeId": "q"}])"), 1},
    };
    for (const auto& c : cases) {
        EditorState s = someState();
        FakeHooks ui;
        importJsonText(s, ui, c.bytes);
        EXPECT_EQ(ui.statuses, std::vector<std::string>{"JSON je učitan."}) << c.what;
        // One full redraw and no partial ones.
        EXPECT_EQ(ui.calls, std::vector<std::string>{"render"}) << c.what;
        EXPECT_EQ(s.nodes.size(), c.nodes) << c.what;
        // The counter starts again from the number of nodes plus one, whatever it was before: 42
        // becomes 2 for a single node and 1 for an empty list. The cast keeps the comparison
        // between signed values.
        EXPECT_EQ(s.counter, static_cast<long long>(c.nodes) + 1) << c.what;
    }
}

// Whole numbers beyond 64 bits are valid JSON, and the writer writes every whole number without
// an exponent: such a number reads as the nearest double, and a document holding one reads back
// from its own written form (found by fuzzing: an unknown member of 1e96 was written as 97 digits
// that could not be read again).
TEST(ReadingPath, ReadsWholeNumbersBeyondSixtyFourBits) {
    const struct {
        const char* what;
        std::string bytes;
        // The double nearest to the written digits. The comparison below is exact, so a reader
        // that is off by the last bit fails: -99999999999999999999 has to become exactly -1e20.
        double x;
    } cases[] = {
        {"30 digits", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 123456789012345678901234567890, "y": 0})"), 1.2345678901234568e29},
        {"negative, 20 digits", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": -99999999999999999999, "y": 0})"), -1e20},
        {"after a long decimal and a long integer in a text", document(R"({"id": "q", "type": "question", "text": "12345678901234567890123", "key": "", "inputType": "single", "x": 1.1234567890123456789012, "y": 0, "n": [12345678901234567890123]})"), 1.1234567890123457},
    };
    for (const auto& c : cases) {
        EditorState s;
        FakeHooks ui;
        importJsonText(s, ui, c.bytes);
        ASSERT_EQ(ui.lastStatus(), "JSON je učitan.") << c.what;
        EXPECT_EQ(s.nodes.at(0).x, c.x) << c.what;
    }

    EditorState first;
    FakeHooks ui;
    // The smallest document with the troublesome number. The member with the empty name is unknown
    // to the program, so it ends up in the link's extra members, and the empty id, from and to are
    // accepted as texts.
    importJsonText(first, ui, R"({"nodes":[],"rules":[{"id":"","from":"","to":"","":1e96}]})");
    ASSERT_EQ(ui.lastStatus(), "JSON je učitan.");
    const std::string written = documentToJson(first, 0);
    EditorState again;
    importJsonText(again, ui, written);
    ASSERT_EQ(ui.lastStatus(), "JSON je učitan.");
    EXPECT_EQ(documentToJson(again, 0), written);
    // After two readings and one writing the number still has its four original characters instead
    // of 97 digits.
    EXPECT_EQ(keptNumberText(again.rules.at(0).extra.at("")), "1e96");

    // Still refused: a long number that is not valid JSON for other reasons.
    for (const std::string& bad : {document(kValidNode, R"(, "n": 01234567890123456789012)"),
                                  document(kValidNode, R"(, "n": 1234567890123456789012x)")}) {
        // JSON allows neither a leading zero nor a letter straight after the digits, however long
        // the number is.
        EditorState s = someState();
        const std::string before = stateFingerprint(s);
        importJsonText(s, ui, bad);
        // Only the latest message is compared, because ui is shared with the imports above and
        // still holds theirs.
        EXPECT_EQ(ui.lastStatus(), kBadFormat) << bad;
        EXPECT_EQ(stateFingerprint(s), before) << bad;
    }
}

// A condition's value given as a number, a truth value or null, or left out, is compared as
// the text it stands for and written back as it was read, until the value is changed.
TEST(ReadingPath, ConditionValuesOfOtherTypesReadAsTextAndWriteBackAsRead) {
    const struct {
        const char* value;  // the member as the file has it; empty: left out
        // What the condition's value must read as. Ordinary numbers take their shortest form, so
        // 2.50 becomes "2.5", 1E2 becomes "100", -0 becomes "0" and 0.000025 becomes "2.5e-5". The
        // 23-digit number and 1e400 keep their own spelling. Both null and a missing member read
        // as the empty text.
        const char* text;
    } cases[] = {
        {"1", "1"},
        {"2.50", "2.5"},
        {"-0", "0"},
        {"1E2", "100"},
        {"0.000025", "2.5e-5"},
        {"12345678901234567890123", "12345678901234567890123"},
        {"1e400", "1e400"},
        {"true", "true"},
        {"false", "false"},
        {"null", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // An empty value string adds no member at all. That keeps the left-out case apart from
        // null: the two read alike but are written back differently.
        const std::string member = *c.value ? std::string(R"(, "value": )") + c.value : "";
        const std::string condition = R"({"questionId": "q", "operator": "eq")" + member + "}";
        EditorState s;
        FakeHooks ui;
        importJsonText(s, ui, document(kValidNode, R"(, "decisionRules": [{"id": "d", "name": "", "conditions": [)" + condition + R"(], "resultNodeId": "q"}])"));
        ASSERT_EQ(ui.lastStatus(), "JSON je učitan.") << c.value;
        // A reference, not a copy: the assignment further down has to change the condition inside
        // s, since s is what gets written again.
        DecisionCondition& read = s.decisionRules.at(0).conditions.at(0);
        EXPECT_EQ(read.value, c.text) << c.value;

        const std::string written = documentToJson(s, 0);
        // The value is the condition's last member, so a line break follows it and no comma.
        // Including that break pins the whole number; without it, a search for 1 would also be
        // satisfied by 1E2.
        const std::string asRead = std::string("\"value\": ") + c.value + "\n";
        if (*c.value)
            EXPECT_NE(written.find(asRead), std::string::npos) << c.value << "\n" << written;
        else
            EXPECT_EQ(written.find("\"value\""), std::string::npos) << written;
        // Reading the written text again must find the same spelling, or the two writings would
        // differ.
        EditorState again;
        importJsonText(again, ui, written);
        EXPECT_EQ(documentToJson(again, 0), written) << c.value;

        // Once the value is another text, it is written as that text.
        read.value = "drugo";
        // The new text appears in quotes where a bare number, true or null stood. In the left-out
        // case it also makes a value member appear that was not written before.
        EXPECT_NE(documentToJson(s, 0).find("\"value\": \"drugo\"\n"), std::string::npos);
    }
}

// Numbers beyond the range of a double refuse a file only where the program reads them as
// numbers; elsewhere they are kept as written.
TEST(ReadingPath, NumbersBeyondADoubleAreKeptWhereTheProgramDoesNotReadThem) {
    const struct {
        const char* what;
        std::string bytes;
        // Null for the version, which is accepted but not written back as read: the writer puts
        // its own number there, so there is no spelling to look for.
        const char* kept;  // as written back
    } cases[] = {
        {"version", R"({"version":1e400,"nodes":[],"rules":[]})", nullptr},
        {"unknown member of a block", document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 1, "y": 2, "w": -1e400})"), "\"w\": -1e400"},
        {"unknown member of a design", document(kValidNode, R"(, "screenDesign": {"q": {"future": [2E+999]}})"), "2E+999"},
        {"unknown member of a link", R"({"nodes": [], "rules": [{"id": "r", "from": "a", "to": "b", "w": 1e-400}]})", "\"w\": 1e-400"},
    };
    for (const auto& c : cases) {
        EditorState s;
        FakeHooks ui;
        importJsonText(s, ui, c.bytes);
        ASSERT_EQ(ui.lastStatus(), "JSON je učitan.") << c.what;
        // The searches below run on this text, so they show that the odd spelling passed through
        // the state and not merely that the file was accepted.
        const std::string written = documentToJson(s, 0);
        if (c.kept) {
            EXPECT_NE(written.find(c.kept), std::string::npos) << c.what << "\n" << written;
        }
        EditorState again;
        importJsonText(again, ui, written);
        EXPECT_EQ(documentToJson(again, 0), written) << c.what;
    }
    // A number too small for a double reads as 0 where the program reads it.
    EditorState s;
    FakeHooks ui;
    // Too small and too large are treated differently. x is read as a number and 1e-400 rounds to
    // 0, which is accepted, while 1e400 passes only because w is a member the program does not
    // know.
    importJsonText(s, ui, document(R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 1e-400, "y": 2.5, "w": 1e400})"));
    ASSERT_EQ(ui.lastStatus(), "JSON je učitan.");
    EXPECT_EQ(s.nodes.at(0).x, 0);
    EXPECT_EQ(s.nodes.at(0).y, 2.5);
}

// The numbers of members the program does not know come back digit for digit, whatever else
// the file holds (a whole number of 2^64 or more elsewhere once turned every long whole number
// of the file into a nearby double).
TEST(ReadingPath, UnknownMembersKeepEveryDigit) {
    // Numbers that would change if they passed through a double or were tidied up: whole numbers
    // with more digits than a double holds, the limits of 64-bit integers, a negative zero,
    // trailing zeros, a capital E, and a magnitude out of range.
    const std::vector<std::string> numbers = {
        "1234567890123456789", "-9223372036854775808", "18446744073709551615", "0", "-0",
        "1.50", "1E2", "0.1", "2.5e-5", "0.000025", "123456789012345678901234567890",
        "-1e400", "3.14159265358979323846264338327950288"};
    std::string list;
    // Joins the spellings into the inside of a JSON list; the brackets are added where the node is
    // put together.
    for (const std::string& n : numbers) list += (list.empty() ? "" : ", ") + n;
    // Runs once without and once with a top-level number of 2^64, which is one more than the
    // 18446744073709551615 in the list and the first whole number that no unsigned 64-bit integer
    // can hold.
    for (const std::string elsewhere : {"", R"(, "big": 18446744073709551616)"}) {
        const std::string bytes = document(
            R"({"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 10.5, "y": -4, "n": [)" +
                list + "]}",
            elsewhere);
        EditorState s;
        FakeHooks ui;
        importJsonText(s, ui, bytes);
        ASSERT_EQ(ui.lastStatus(), "JSON je učitan.") << elsewhere;
        EXPECT_EQ(s.nodes.at(0).x, 10.5);
        EXPECT_EQ(s.nodes.at(0).y, -4);
        const std::string written = documentToJson(s, 0);
        // Each list element stands on its own line, indented by eight spaces because it sits four
        // levels deep. Matching from line break to line break pins the whole number, so "0" is not
        // found inside "0.1". The last element has no comma after it; it is recognised by its
        // value, which works as long as no number is listed twice.
        for (const std::string& n : numbers)
            EXPECT_NE(written.find("\n        " + n + (n == numbers.back() ? "\n" : ",\n")),
                      std::string::npos)
                << n << elsewhere << "\n" << written;
        EditorState again;
        importJsonText(again, ui, written);
        EXPECT_EQ(documentToJson(again, 0), written) << elsewhere;
    }
}

// Of a member given twice, the last occurrence counts, at the top level as in every record.
TEST(ReadingPath, TheLastOfRepeatedMembersCounts) {
    const std::string second =
        R"({"id": "q2", "type": "question", "text": "B", "key": "k", "inputType": "single", "x": 5, "y": 6})";
    // Earlier occurrences are not even checked for type: rules given first as 5 and then as a list
    // is accepted, just as a valid x followed by a string is refused above.
    const struct {
        const char* what;
        std::string bytes;
        // The ids expected after the import. They differ between the two node lists, so they show
        // which list was taken and that the lists were not merged.
        std::vector<std::string> ids;
        std::string text;
    } cases[] = {
        {"top-level nodes", R"({"nodes": [)" + std::string(kValidNode) + R"(], "rules": [], "nodes": [)" + second + "]}", {"q2"}, "B"},
        {"top-level rules, the first not a list", R"({"rules": 5, "nodes": [)" + second + R"(], "rules": []})", {"q2"}, "B"},
        {"a block's text", document(R"({"id": "q", "type": "question", "text": "A", "key": "k", "inputType": "single", "x": 1, "y": 2, "text": "C"})"), {"q"}, "C"},
    };
    for (const auto& c : cases) {
        EditorState s;
        FakeHooks ui;
        importJsonText(s, ui, c.bytes);
        ASSERT_EQ(ui.lastStatus(), "JSON je učitan.") << c.what;
        std::vector<std::string> ids;
        for (const Node& n : s.nodes) ids.push_back(n.id);
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(s.nodes.at(0).text, c.text) << c.what;
    }
    EditorState s;
    FakeHooks ui;
    // The same rule in three more places: the top-level decisionRules, whose first value is not
    // even a list, an unknown member inside a decision rule, and one screen given twice in
    // screenDesign.
    importJsonText(s, ui, document(kValidNode, R"(, "decisionRules": 1, "decisionRules": [{"id": "d", "name": "", "conditions": [], "resultNodeId": "q", "u": 1, "u": 2}], "screenDesign": {"q": {"radius": 1}, "q": {"radius": 2}})"));
    ASSERT_EQ(ui.lastStatus(), "JSON je učitan.");
    ASSERT_EQ(s.decisionRules.size(), 1u);
    // The extra members hold only what the program does not know, so u stands alone here, with its
    // second value.
    EXPECT_EQ(s.decisionRules[0].extra, Json::parse(R"({"u": 2})"));
    EXPECT_EQ(s.screenDesign.at("q").radius, 2);
}

// Separates what belongs to the document from what belongs to the view. Selections, the design
// draft, the run and the decision draft start afresh even when the new document is empty; zoom,
// mode and the open rules tab stay.
TEST(ReadingPath, ResetsTheWorkingStateButKeepsTheView) {
    EditorState s = someState();
    // These assignments give the working state something to lose, so that the checks for empty
    // values below cannot pass merely because nothing was ever set.
    s.selectedRuleId = "r";
    s.designDraft = ScreenDesign{};
    s.designDirty = true;
    s.run.currentNodeId = "q";
    s.run.answers.push_back({"q", "T", std::nullopt, "x"});
    s.run.history.push_back("q");
    s.mode = Mode::Run;
    s.rulesTab = RulesTab::Decision;
    FakeHooks ui;
    importJsonText(s, ui, R"({"nodes": [], "rules": []})");

    EXPECT_EQ(s.selectedNodeId, "");
    EXPECT_EQ(s.selectedRuleId, "");
    // With no nodes there is nothing to pick for designing; the next test shows the import picking
    // a node itself.
    EXPECT_EQ(s.selectedDesignNodeId, "");
    EXPECT_FALSE(s.designDraft);
    EXPECT_FALSE(s.designDirty);
    EXPECT_FALSE(s.run.currentNodeId);
    EXPECT_TRUE(s.run.answers.empty());
    EXPECT_TRUE(s.run.history.empty());
    // The fresh decision draft is not empty: it holds one condition, with "eq" already chosen as
    // its operator.
    ASSERT_EQ(s.decisionDraft.conditions.size(), 1u);
    EXPECT_EQ(s.decisionDraft.conditions[0].op, "eq");
    EXPECT_EQ(s.counter, 1);
    EXPECT_EQ(s.zoom, 0.5);
    EXPECT_EQ(s.mode, Mode::Run);
    EXPECT_EQ(s.rulesTab, RulesTab::Decision);
}

// Members left out get a fixed meaning instead of refusing the file: required and auto are false,
// condition and label are empty texts, a parent question is absent, mode is "all" and the
// conditions are an empty list.
TEST(ReadingPath, MissingMembersReadAsWhatTheyStandFor) {
    EditorState s;
    FakeHooks ui;
    importJsonText(s, ui, R"({"nodes": [
        {"id": "q", "type": "question", "text": "", "key": "", "inputType": "single", "x": 0, "y": 0}],
      "rules": [{"id": "r", "from": "q", "to": "q"}],
      "decisionRules": [{"id": "d", "name": "n", "resultNodeId": "q"}]})");
    // Has to stop the test when it fails, since the lines below index into the list.
    ASSERT_EQ(s.nodes.size(), 1u);
    EXPECT_FALSE(s.nodes[0].required);
    EXPECT_FALSE(s.nodes[0].parentQuestionId);
    EXPECT_FALSE(s.rules[0].autoLink);
    EXPECT_EQ(s.rules[0].condition, "");
    EXPECT_EQ(s.rules[0].label, "");
    EXPECT_EQ(s.decisionRules[0].mode, "all");
    EXPECT_TRUE(s.decisionRules[0].conditions.empty());
    // The import selects a node for the design view by itself, here the only one there is.
    EXPECT_EQ(s.selectedDesignNodeId, "q");
}

// A document written and read back is the same, member for member, unknown members included.
TEST(ReadingPath, WrittenDocumentReadsBackUnchanged) {
    // A raw string, so the \n in the first text is a JSON escape of two characters here and
    // becomes a line break only when read. Every kind of record carries a member the program does
    // not know, and numbers come in several spellings, such as 1e3 and -4.
    const std::string original = R"({
      "version": 3, "exportedAt": "x", "topLevelExtra": true,
      "nodes": [
        {"id": "q", "type": "question", "text": "Pitanje\n", "key": "k", "inputType": "number",
         "required": true, "parentQuestionId": null, "x": 10.5, "y": -4, "color": "red"},
        {"id": "a", "type": "answer", "text": "Da", "key": "k_answer_1", "inputType": "option",
         "required": false, "parentQuestionId": "q", "x": 350, "y": 1e3},
        {"id": "c", "type": "answer", "text": "Kraj → „dobro“", "key": "", "inputType": "result",
         "required": false, "parentQuestionId": null, "x": 0.1, "y": 0.2}
      ],
      "rules": [
        {"id": "r1", "from": "q", "to": "a", "condition": "Da", "label": "Da", "auto": true},
        {"id": "r2", "from": "a", "to": "c", "condition": "", "label": "Nastavi", "auto": false,
         "weight": [1, {"x": null}]}
      ],
      "decisionRules": [
        {"id": "d", "name": "R", "mode": "any", "conditions": [
          {"questionId": "q", "operator": "gte", "value": "0x10", "hint": "h"}],
         "resultNodeId": "c", "tag": 1}
      ],
      "screenDesign": {
        "q": {"pageBg": "#000000", "cardBg": "#111111", "textColor": "#222222",
              "accent": "#333333", "answerLayout": "grid", "buttonStyle": "soft",
              "questionSize": 30, "radius": 0, "title": "T", "subtitle": "S",
              "imageData": "data:image/png;base64,AAAA", "imagePosition": "below",
              "resultBg": "", "resultBorder": "#444444", "resultTextColor": "#555555",
              "future": {"a": 1}},
        "c": {"radius": 4.5}
      }
    })";
    EditorState first;
    FakeHooks ui;
    importJsonText(first, ui, original);
    ASSERT_EQ(ui.lastStatus(), "JSON je učitan.");
    const std::string written = documentToJson(first, 0);

    EditorState second;
    importJsonText(second, ui, written);
    ASSERT_EQ(ui.lastStatus(), "JSON je učitan.");
    // The two written texts are compared, not the original: the writer has its own layout and
    // member order, and it gives version and exportedAt its own values.
    EXPECT_EQ(documentToJson(second, 0), written);
    // Three nodes, so the counter continues at 4.
    EXPECT_EQ(second.counter, 4);
    // From here on each kind of record must have kept exactly its unknown member after two
    // readings; a known one showing up among the extras would fail as well.
    EXPECT_EQ(second.nodes[0].extra, Json::parse(R"({"color": "red"})"));
    EXPECT_EQ(second.rules[1].extra, Json::parse(R"({"weight": [1, {"x": null}]})"));
    EXPECT_EQ(second.decisionRules[0].conditions[0].extra, Json::parse(R"({"hint": "h"})"));
    EXPECT_EQ(second.decisionRules[0].extra, Json::parse(R"({"tag": 1})"));
    EXPECT_EQ(second.screenDesign.at("q").extra, Json::parse(R"({"future": {"a": 1}})"));
    // An empty colour that the file gives explicitly stays empty and is not replaced by the
    // default background.
    EXPECT_EQ(second.screenDesign.at("q").resultBg, "");
    EXPECT_EQ(second.screenDesign.at("c").radius, 4.5);
    EXPECT_EQ(second.nodes[0].text, "Pitanje\n");
    // Unknown members survive inside the records but not at the top level, where the writer puts
    // out only the members it knows.
    EXPECT_EQ(written.find("topLevelExtra"), std::string::npos);
    // The line break held in the state is written as an escape again, so the text stays on one
    // line of the file.
    EXPECT_NE(written.find("\"text\": \"Pitanje\\n\""), std::string::npos);
}

// Every file of the public JSON parsing suite: "n_" files are refused without a change, "y_"
// files parse, and nothing crashes or hangs.
TEST(ReadingPath, JsonParsingConformanceSuite) {
    const std::filesystem::path dir = std::filesystem::path(KVARELO_JSON_SUITE_DIR) / "test_parsing";
    // Without the suite the test is skipped rather than failed. The check has to come first,
    // because iterating over a missing directory throws.
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no suite at " << dir;
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Binary mode hands over the bytes unchanged, with no line endings converted; some inputs
        // depend on exact bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string bytes = buffer.str();

        EditorState s = someState();
        const std::string before = stateFingerprint(s);
        FakeHooks ui;
        importJsonText(s, ui, bytes);
        // Whatever the bytes are, the import must end with exactly one message, either the refusal
        // or the success.
        ASSERT_EQ(ui.statuses.size(), 1u) << name;
        if (name.starts_with("n_")) {
            EXPECT_EQ(ui.lastStatus(), kBadFormat) << name;
            EXPECT_EQ(stateFingerprint(s), before) << name;
        }
        // Valid JSON need not be a document of this program, as the refused "[]" above shows.
        // These files are therefore checked with isValidJsonText and not by whether the import
        // accepts them.
        if (name.starts_with("y_")) {
            EXPECT_TRUE(isValidJsonText(bytes)) << name;
        }
        // Covers the files without the "n_" prefix as well: whichever way the import decides about
        // them, a refusal must not leave a trace.
        if (ui.lastStatus() == kBadFormat) {
            EXPECT_EQ(stateFingerprint(s), before) << name;
        }
        ++seen;
    }
    // An empty directory would otherwise pass without a single file having been checked.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace kvarelo
