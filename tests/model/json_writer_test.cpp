/*
 * Pins the exact text the writer produces, first for whole documents and then for numbers, strings
 * and timestamps one by one. Member order, indentation and escapes are compared byte for byte, so
 * any change of the written form shows up here. The export time is passed in as milliseconds,
 * which keeps the expected text the same on every run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/json_writer.h"

namespace kvarelo {
namespace {

TEST(JsonWriter, WritesTheWholeFormByteForByte) {
    EditorState s;
    Node q;
    q.id = "q1";
    q.type = "question";
    // Quotes, the backslash and control characters must come out escaped, while the letters beyond
    // ASCII and the slash stay as they are.
    q.text = "Linija\n\"navodnik\" \\ \x01 č → /";
    q.key = "field_1";
    q.inputType = "single";
    q.required = true;
    q.x = 425;
    q.y = 70.25;
    Node c;
    c.id = "c1";
    c.type = "answer";
    c.text = "Tab\there\r\b\f";
    c.key = "";
    c.inputType = "result";
    // A parent that is set but empty is written as null, just like the one never set on the first
    // node.
    c.parentQuestionId = "";
    c.x = -3;
    c.y = 0.1;
    // Unknown members follow the known ones, and the names inside them come out sorted, whatever
    // their order here.
    c.extra = Json::parse(R"({"note": {"empty": [], "map": {}, "n": 1.5, "big": 12345678901234567890}})");
    // No double can hold this value, so only its spelling can be kept, including the trailing zero
    // and the capital E.
    c.extra["note"]["asWritten"] = numberAsWritten("1.50E+400");
    s.nodes = {q, c};
    DecisionRule r;
    r.id = "d1";
    r.name = "Pravilo 1";
    r.mode = "any";
    r.resultNodeId = "c1";
    s.decisionRules = {r};
    ScreenDesign design;
    design.questionSize = 20.5;
    s.screenDesign["q1"] = design;

    const std::string expected = R"({
  "version": 9,
  "exportedAt": "2026-08-21T18:42:01.068Z",
  "nodes": [
    {
      "id": "q1",
      "type": "question",
      "text": "Linija\n\"navodnik\" \\ \u0001 č → /",
      "key": "field_1",
      "inputType": "single",
      "required": true,
      "parentQuestionId": null,
      "x": 425,
      "y": 70.25
    },
    {
      "id": "c1",
      "type": "answer",
      "text": "Tab\there\r\b\f",
      "key": "",
      "inputType": "result",
      "required": false,
      "parentQuestionId": null,
      "x": -3,
      "y": 0.1,
      "note": {
        "asWritten": 1.50E+400,
        "big": 12345678901234567890,
        "empty": [],
        "map": {},
        "n": 1.5
      }
    }
  ],
  "rules": [],
  "decisionRules": [
    {
      "id": "d1",
      "name": "Pravilo 1",
      "mode": "any",
      "conditions": [],
      "resultNodeId": "c1"
    }
  ],
  "screenDesign": {
    "q1": {
      "pageBg": "#f5f7fb",
      "cardBg": "#ffffff",
      "textColor": "#172033",
      "accent": "#4263eb",
      "answerLayout": "stack",
      "buttonStyle": "outline",
      "questionSize": 20.5,
      "radius": 16,
      "title": "",
      "subtitle": "",
      "imageData": "",
      "imagePosition": "above",
      "resultBg": "#eef2ff",
      "resultBorder": "#c7d2fe",
      "resultTextColor": "#172033"
    }
  }
})";
    EXPECT_EQ(documentToJson(s, 1787337721068), expected);
}

TEST(JsonWriter, EmptyDocumentUsesEmptyBrackets) {
    EXPECT_EQ(documentToJson(EditorState{}, 0), R"({
  "version": 9,
  "exportedAt": "1970-01-01T00:00:00.000Z",
  "nodes": [],
  "rules": [],
  "decisionRules": [],
  "screenDesign": {}
})");
}

// Whole numbers are written without an exponent, even 1e21 with its 22 digits. Small fractions
// change form between 1e-4, written as 0.0001, and 2.5e-5. JSON has no infinity, so that becomes
// null.
TEST(JsonWriter, NumbersAreWholeOrShortestRoundTrip) {
    const struct {
        double value;
        const char* written;
    } cases[] = {
        {425.0, "425"},  {-0.0, "0"},       {0.1, "0.1"},     {1.0 / 3, "0.3333333333333333"},
        {1e21, "1000000000000000000000"}, {-2.5, "-2.5"}, {1e-7, "1e-7"},
        {2.5e-5, "2.5e-5"}, {1e-4, "0.0001"}, {-1.2e-4, "-0.00012"}, {1.5e-300, "1.5e-300"},
        {5e-324, "5e-324"}, {123456.789, "123456.789"}, {4503599627370495.5, "4503599627370495.5"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        std::string out;
        appendJsonNumber(out, c.value);
        EXPECT_EQ(out, c.written) << c.value;
        // Leaves out infinity, whose "null" is no number to read back. Negative zero passes
        // although its sign is lost, because 0 and -0.0 compare equal.
        if (std::isfinite(c.value)) {
            // Read back as the reader reads it (std::stod refuses a subnormal value).
            EXPECT_EQ(jsonNumberValue(out), c.value);
        }
    }
}

TEST(JsonWriter, ControlCharactersUseLowerCaseHexEscapes) {
    std::string out;
    // The length is given because the last byte is zero and would otherwise end the string early.
    // The byte 0x7f is expected back unescaped.
    appendJsonString(out, std::string("\x1f\x7f\0", 3));
    EXPECT_EQ(out, "\"\\u001f\x7f\\u0000\"");
}

TEST(JsonWriter, TimestampsAreTwentyFourCharactersInUtc) {
    EXPECT_EQ(formatUtcMillis(1787337721068), "2026-08-21T18:42:01.068Z");
    // The last millisecond of a year: rounding it up would change every field.
    EXPECT_EQ(formatUtcMillis(946684799999), "1999-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace kvarelo
