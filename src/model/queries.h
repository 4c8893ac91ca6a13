// Questions the rest of the program asks of the document: block kinds, lookups by id,
// the screens and the start questions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace kvarelo {

inline bool hasParent(const Node& n) {
    return n.parentQuestionId.has_value() && !n.parentQuestionId->empty();
}
inline bool isQuestion(const Node& n) { return n.type == "question"; }
inline bool isOfferedAnswer(const Node& n) { return n.type == "answer" && hasParent(n); }
inline bool isConclusion(const Node& n) { return n.type == "answer" && !hasParent(n); }
// A screen has a screen of its own in RUN and DESIGN: every question and every conclusion.
inline bool isScreen(const Node& n) { return isQuestion(n) || isConclusion(n); }
inline const std::string& parentOf(const Node& n) {
    static const std::string none;
    return hasParent(n) ? *n.parentQuestionId : none;
}

// The first block with this id, or null. An empty id names nothing.
const Node* findNode(const EditorState& s, std::string_view id);
Node* findNode(EditorState& s, std::string_view id);
const FlowRule* findRule(const EditorState& s, std::string_view id);
const DecisionRule* findDecisionRule(const EditorState& s, std::string_view id);

// The offered answers of a question, in node-list order.
std::vector<const Node*> offeredAnswers(const EditorState& s, std::string_view questionId);

// The screens: questions and conclusions, in node-list order.
std::vector<const Node*> designableNodes(const EditorState& s);

// The start questions: questions no manual link leads into (else every question),
// stably sorted by x + y.
std::vector<const Node*> rootQuestions(const EditorState& s);

}  // namespace kvarelo
