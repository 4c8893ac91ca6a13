/*
 * Answers by scanning the document's lists afresh on each call, with no index kept between calls.
 * Results are pointers into those lists, so adding or removing entries can leave them dangling.
 * Only rootQuestions combines two lists, blocks and flow links.
 */
#include "model/queries.h"

#include <algorithm>
#include <unordered_set>

namespace kvarelo {

const Node* findNode(const EditorState& s, std::string_view id) {
    if (id.empty()) return nullptr;
    for (const Node& n : s.nodes)
        if (n.id == id) return &n;
    return nullptr;
}

Node* findNode(EditorState& s, std::string_view id) {
    // The cast to const picks the overload above; without it this would call itself endlessly.
    // Dropping const again is sound because `s` came in mutable.
    return const_cast<Node*>(findNode(static_cast<const EditorState&>(s), id));
}

const FlowRule* findRule(const EditorState& s, std::string_view id) {
    if (id.empty()) return nullptr;
    for (const FlowRule& r : s.rules)
        if (r.id == id) return &r;
    return nullptr;
}

const DecisionRule* findDecisionRule(const EditorState& s, std::string_view id) {
    if (id.empty()) return nullptr;
    for (const DecisionRule& r : s.decisionRules)
        if (r.id == id) return &r;
    return nullptr;
}

std::vector<const Node*> offeredAnswers(const EditorState& s, std::string_view questionId) {
    std::vector<const Node*> out;
    if (questionId.empty()) return out;
    for (const Node& n : s.nodes)
        if (n.type == "answer" && hasParent(n) && *n.parentQuestionId == questionId)
            out.push_back(&n);
    return out;
}

std::vector<const Node*> designableNodes(const EditorState& s) {
    std::vector<const Node*> out;
    for (const Node& n : s.nodes)
        if (isScreen(n)) out.push_back(&n);
    return out;
}

std::vector<const Node*> rootQuestions(const EditorState& s) {
    // Views into the links' own strings, valid while `s.rules` stays unchanged.
    std::unordered_set<std::string_view> reachedByManualLink;
    reachedByManualLink.reserve(s.rules.size());
    for (const FlowRule& r : s.rules)
        if (!r.autoLink) reachedByManualLink.insert(r.to);

    std::vector<const Node*> all;
    std::vector<const Node*> roots;
    for (const Node& n : s.nodes) {
        if (!isQuestion(n)) continue;
        all.push_back(&n);
        if (!reachedByManualLink.count(n.id)) roots.push_back(&n);
    }
    // Two questions linked manually to each other leave no root, so both are returned.
    if (roots.empty()) roots = std::move(all);
    // Ties keep node-list order: (0, 30) and (30, 0) both give 30.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Node* a, const Node* b) { return a->x + a->y < b->x + b->y; });
    return roots;
}

}  // namespace kvarelo
