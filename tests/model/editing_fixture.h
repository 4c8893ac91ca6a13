// Small documents for the tests of the editing operations, written the way a reader of the test
// thinks of them: questions, their offered answers, conclusions and links by id.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "model/records.h"

namespace kvarelo::testing {

// The text is derived from the id, so makeQuestion("q", ...) reads "Pitanje q" in status messages.
// The key is passed separately and may be empty.
inline Node makeQuestion(const std::string& id, const std::string& key, double x, double y) {
    Node n;
    n.id = id;
    n.type = "question";
    n.text = "Pitanje " + id;
    n.key = key;
    n.inputType = "single";
    n.x = x;
    n.y = y;
    return n;
}

// An offered answer is marked by its parent question and the input type "option". Its key joins
// parent and id, giving "q_a1" for a1 under q, a different form from the "q_answer_3" that the
// editing code makes.
inline Node makeAnswer(const std::string& id, const std::string& parent, const std::string& text,
                       double x = 0, double y = 0) {
    Node n;
    n.id = id;
    n.type = "answer";
    n.text = text;
    n.key = parent + "_" + id;
    n.inputType = "option";
    n.parentQuestionId = parent;
    n.x = x;
    n.y = y;
    return n;
}

// Shares the type "answer" with offered answers; what sets it apart is the unset parent and the
// input type "result".
inline Node makeConclusion(const std::string& id, double x = 0, double y = 0) {
    Node n;
    n.id = id;
    n.type = "answer";
    n.text = "Zaključak " + id;
    n.key = "key_" + id;
    n.inputType = "result";
    n.x = x;
    n.y = y;
    return n;
}

// An automatic link labelled with the answer's text, or a manual "Nastavi".
inline FlowRule makeLink(const std::string& id, const std::string& from, const std::string& to,
                         bool isAuto, const std::string& text = "") {
    FlowRule r;
    r.id = id;
    r.from = from;
    r.to = to;
    r.autoLink = isAuto;
    r.condition = text;
    r.label = isAuto ? text : "Nastavi";
    return r;
}

// Each listed question becomes a condition that its answer equals "Da", in the given order. An
// empty list gives a rule without conditions, and ids need not name existing blocks.
inline DecisionRule makeDecision(const std::string& id, std::vector<std::string> questions,
                                 const std::string& result) {
    DecisionRule r;
    r.id = id;
    r.name = id;
    for (const std::string& q : questions) r.conditions.push_back({q, "eq", "Da", Json()});
    r.resultNodeId = result;
    return r;
}

// Ids come in document order, so comparing the result checks order as well as content.
inline std::vector<std::string> nodeIds(const EditorState& s) {
    std::vector<std::string> out;
    for (const Node& n : s.nodes) out.push_back(n.id);
    return out;
}

inline std::vector<std::string> ruleIds(const EditorState& s) {
    std::vector<std::string> out;
    for (const FlowRule& r : s.rules) out.push_back(r.id);
    return out;
}

// Blocks without a parent count as having an empty one; the extra check on the question id keeps
// an empty argument from matching all of them.
inline std::vector<std::string> answerTexts(const EditorState& s, const std::string& question) {
    std::vector<std::string> out;
    for (const Node& n : s.nodes)
        if (n.parentQuestionId.value_or("") == question && !question.empty()) out.push_back(n.text);
    return out;
}

// Returns the first link in this direction, or null when there is none. The pointer leads into the
// state's own list, so it must not be used after links are added or deleted.
inline const FlowRule* linkBetween(const EditorState& s, const std::string& from,
                                   const std::string& to) {
    const auto found = std::find_if(s.rules.begin(), s.rules.end(), [&](const FlowRule& r) {
        return r.from == from && r.to == to;
    });
    return found == s.rules.end() ? nullptr : &*found;
}

}  // namespace kvarelo::testing
