// The records of a document and of the editor's working state.
//
// Every record keeps the members of a read file that the program does not know in `extra`
// (a JSON object, or null when there are none), so that they are written back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kvarelo {

using Json = nlohmann::json;

// A block: a question, an offered answer (an "answer" with a parent question) or a conclusion
// (an "answer" without one).
struct Node {
    std::string id;
    std::string type;  // "question" or "answer"
    std::string text;
    std::string key;
    std::string inputType;
    bool required = false;
    // Absent is written as null; an empty text is kept as it was read and also counts as none.
    std::optional<std::string> parentQuestionId;
    double x = 0;
    double y = 0;
    Json extra;
};

// A flow link.
struct FlowRule {
    std::string id;
    std::string from;
    std::string to;
    std::string condition;
    std::string label;
    bool autoLink = false;  // written as "auto"
    Json extra;
};

struct DecisionCondition {
    std::string questionId;
    std::string op = "eq";  // written as "operator"
    std::string value;
    Json extra;
    // A value that the file gave as a number, a truth value or null (a discarded Json when the
    // file left it out). `value` holds the text it stands for; while it still does, the writer
    // writes the value back as it was read.
    std::optional<Json> valueAsRead = std::nullopt;
};

// A conclusion rule: conditions joined by AND ("all") or OR ("any"), leading to a conclusion.
struct DecisionRule {
    std::string id;
    std::string name;
    std::string mode = "all";
    std::vector<DecisionCondition> conditions;
    std::string resultNodeId;
    Json extra;
};

// The visual design of one screen (a question or a conclusion).
struct ScreenDesign {
    std::string pageBg = "#f5f7fb";
    std::string cardBg = "#ffffff";
    std::string textColor = "#172033";
    std::string accent = "#4263eb";
    std::string answerLayout = "stack";
    std::string buttonStyle = "outline";
    double questionSize = 22;
    double radius = 16;
    std::string title;
    std::string subtitle;
    std::string imageData;
    std::string imagePosition = "above";
    std::string resultBg = "#eef2ff";
    std::string resultBorder = "#c7d2fe";
    std::string resultTextColor = "#172033";
    Json extra;  // unknown members, written after the fifteen

    bool operator==(const ScreenDesign&) const = default;
};

struct RunAnswer {
    std::string questionId;
    std::string question;
    std::optional<std::string> answerId;  // none for a typed answer
    std::string answer;
};

// A consultation under way.
struct RunState {
    std::optional<std::string> currentNodeId;
    std::vector<std::string> history;
    std::vector<RunAnswer> answers;
    std::optional<std::string> matchedDecisionRuleId;
};

// The link being drawn by dragging from a card's handle.
struct ConnectionDrag {
    std::string sourceId;
    double startX = 0;
    double startY = 0;
    std::string targetId;
};

// The conclusion rule under composition.
struct DecisionDraft {
    std::vector<DecisionCondition> conditions;
};

// What the saved designs were last brought in line with: the blocks' fingerprint then, and the
// number of designs kept. While both hold, every screen has its design and no other id has one.
struct DesignsInLine {
    uint64_t blocks = 0;
    size_t designs = 0;
};

enum class Mode { Build, Design, Run };
enum class RulesTab { Flow, Decision };

// The whole application state: one record, made at start-up and kept until the window closes.
// Selections and references name ids; an id that names nothing counts as no selection.
struct EditorState {
    std::vector<Node> nodes;
    std::vector<FlowRule> rules;
    std::string selectedNodeId;
    long long counter = 1;
    double zoom = 1;
    Mode mode = Mode::Build;
    RunState run;
    std::optional<ConnectionDrag> connectionDrag;
    std::vector<DecisionRule> decisionRules;
    DecisionDraft decisionDraft;
    RulesTab rulesTab = RulesTab::Flow;
    std::string selectedRuleId;
    std::unordered_map<std::string, ScreenDesign> screenDesign;
    std::string selectedDesignNodeId;
    std::optional<ScreenDesign> designDraft;
    bool designDirty = false;
    // Set by ensureScreenDesign; whatever replaces the designs or takes one away otherwise
    // forgets it.
    std::optional<DesignsInLine> designsInLine;
};

// A blank condition: no question, "=", no value.
DecisionCondition blankCondition();

}  // namespace kvarelo
