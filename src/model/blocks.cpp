// Adding and removing blocks: new questions and conclusions, offered answers with their
// automatic links, and removal with everything that hangs on the removed block.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <unordered_set>

#include "model/editing.h"
#include "model/queries.h"
#include "model/text_rules.h"
#include "model/uid.h"

namespace kvarelo {
namespace {

// A whole number from `base` to `base + spread`, drawn uniformly.
double randomCoordinate(double base, double spread) {
    return base + std::round(spread * randomUnit());
}

// The block with exactly this id, the empty id included: for removal the empty text is an id
// like any other, while as a selection it names nothing (findNode).
const Node* nodeWithId(const EditorState& s, std::string_view id) {
    const auto it = std::find_if(s.nodes.begin(), s.nodes.end(),
                                 [&](const Node& n) { return n.id == id; });
    return it == s.nodes.end() ? nullptr : &*it;
}

const Node* findQuestion(const EditorState& s, const std::string& id) {
    const Node* n = findNode(s, id);
    return n && isQuestion(*n) ? n : nullptr;
}

// Removes the blocks whose ids are in `ids` and every link that touches one of them, each in
// one pass. Clears the link and block selections they took with them.
void removeBlocksAndTheirLinks(EditorState& s, const std::unordered_set<std::string_view>& ids) {
    bool selectedRuleGone = false;
    std::erase_if(s.rules, [&](const FlowRule& r) {
        const bool touches = ids.count(r.from) || ids.count(r.to);
        if (touches && r.id == s.selectedRuleId) selectedRuleGone = true;
        return touches;
    });
    const bool selectedNodeGone = ids.count(s.selectedNodeId) > 0;
    std::erase_if(s.nodes, [&](const Node& n) { return ids.count(n.id) > 0; });
    if (selectedRuleGone) s.selectedRuleId.clear();
    if (selectedNodeGone) s.selectedNodeId.clear();
}

}  // namespace

void addNode(EditorState& s, EditorHooks& ui, const std::string& type) {
    const bool question = type == "question";
    Node n;
    // Only the two kinds the sidebar offers exist; anything else is made a conclusion.
    n.type = question ? "question" : "answer";
    n.id = uid(n.type);
    n.text = question ? "Novo pitanje" : "Novi odgovor / rezultat";
    n.key = "field_" + std::to_string(s.counter++);
    n.inputType = question ? "single" : "result";
    n.required = false;
    n.x = randomCoordinate(420, 180);
    n.y = randomCoordinate(180, 220);
    s.selectedNodeId = n.id;
    s.nodes.push_back(std::move(n));
    ui.render();
}

void addAnswerToQuestion(EditorState& s, EditorHooks& ui, const std::string& questionIdArg,
                         const std::string& answerText) {
    // Copied: the caller's id may live in the very list this appends to, or be the selection.
    const std::string questionId = questionIdArg;
    const Node* question = findQuestion(s, questionId);
    const std::string text = trimText(answerText);
    if (!question || text.empty()) return;

    const size_t count = offeredAnswers(s, questionId).size();
    Node answer;
    answer.id = uid("answer");
    answer.type = "answer";
    answer.text = text;
    answer.key = question->key + "_answer_" + std::to_string(count + 1);
    answer.inputType = "option";
    answer.required = false;
    answer.parentQuestionId = questionId;
    answer.x = question->x + 340;
    answer.y = question->y + static_cast<double>(count) * 125;

    FlowRule link;
    link.id = uid("rule");
    link.from = questionId;
    link.to = answer.id;
    link.condition = text;
    link.label = text;
    link.autoLink = true;

    s.nodes.push_back(std::move(answer));  // `question` may dangle from here on
    s.rules.push_back(std::move(link));
    s.selectedNodeId = questionId;
    ui.render();
    ui.showStatus("Odgovor je dodat i automatski povezan.");
}

void addYesNo(EditorState& s, EditorHooks& ui, const std::string& questionIdArg) {
    const std::string questionId = questionIdArg;  // it must outlive the additions
    if (!findQuestion(s, questionId)) return;
    // Lower-cased but not trimmed: "Da " is not "da", so it gets another "Da".
    bool hasYes = false;
    bool hasNo = false;
    for (const Node* a : offeredAnswers(s, questionId)) {
        const std::string lower = lowerText(a->text);
        hasYes = hasYes || lower == "da";
        hasNo = hasNo || lower == "ne";
    }
    if (!hasYes) addAnswerToQuestion(s, ui, questionId, "Da");
    if (!hasNo) addAnswerToQuestion(s, ui, questionId, "Ne");
    s.selectedNodeId = questionId;
    ui.render();
}

void addOneTwoThree(EditorState& s, EditorHooks& ui, const std::string& questionIdArg) {
    const std::string questionId = questionIdArg;  // it must outlive the additions
    if (!findQuestion(s, questionId)) return;
    for (const char* text : {"1", "2", "3"}) {
        const auto answers = offeredAnswers(s, questionId);
        const bool present = std::any_of(answers.begin(), answers.end(),
                                         [&](const Node* a) { return a->text == text; });
        if (!present) addAnswerToQuestion(s, ui, questionId, text);
    }
    s.selectedNodeId = questionId;
    ui.render();
}

void selectNode(EditorState& s, EditorHooks& ui, const std::string& id) {
    const Node* n = findNode(s, id);
    if (!n) return;
    s.selectedNodeId = n->id;
    ui.renderSelection();
}

void removeNode(EditorState& s, EditorHooks& ui, const std::string& idArg) {
    // Copied: the caller may pass the selection or a block's own id, both of which go.
    const std::string id = idArg;
    // Ids are compared as texts, the empty one too (a file may hold a block with it); but an
    // empty id that names no block must not strip the blank conditions of the rules.
    const Node* block = nodeWithId(s, id);
    if (id.empty() && !block) return;
    // The ids are copied so that the set does not view into the nodes being moved.
    std::vector<std::string> removed{id};
    if (block && isQuestion(*block)) {
        for (const Node& n : s.nodes)
            if (hasParent(n) && *n.parentQuestionId == id) removed.push_back(n.id);
    }
    const std::unordered_set<std::string_view> ids(removed.begin(), removed.end());
    removeBlocksAndTheirLinks(s, ids);

    // Only the given id is looked for in the conclusion rules; a rule that loses its conclusion
    // or its last condition goes.
    for (DecisionRule& rule : s.decisionRules)
        std::erase_if(rule.conditions,
                      [&](const DecisionCondition& c) { return c.questionId == id; });
    std::erase_if(s.decisionRules, [&](const DecisionRule& rule) {
        return rule.resultNodeId == id || rule.conditions.empty();
    });
    ui.render();
}

void removeOfferedAnswer(EditorState& s, EditorHooks& ui, const std::string& answerId) {
    const Node* answer = nodeWithId(s, answerId);
    // Only an offered answer is listed with this "×"; a question removed this way would leave
    // its own answers behind without their question.
    if (!answer || !isOfferedAnswer(*answer)) return;
    const std::string id = answerId;  // the caller's id may be the block's own
    removeBlocksAndTheirLinks(s, {std::string_view(id)});
    ui.render();
}

}  // namespace kvarelo
