#include "inference/consultation.h"

#include <unordered_map>
#include <unordered_set>

#include "inference/decision_rules.h"
#include "model/queries.h"
#include "model/text_rules.h"

namespace kvarelo {
namespace {

const FlowRule* firstManualLinkFrom(const EditorState& s, std::string_view from) {
    for (const FlowRule& r : s.rules)
        if (!r.autoLink && r.from == from) return &r;
    return nullptr;
}

// Lookups along a chain of pass-throughs. A chain is nearly always one or two blocks long, which
// plain searches serve best; a long one gets indexes, so that even a chain through every block
// of a large document stays linear in the document's size.
class PassThroughLookup {
public:
    explicit PassThroughLookup(const EditorState& s) : s_(s) {}

    const Node* node(std::string_view id) {
        if (!indexed()) return findNode(s_, id);
        const auto it = nodes_.find(id);
        return it == nodes_.end() ? nullptr : it->second;
    }

    const FlowRule* wayOn(std::string_view from) {
        if (!indexed()) return firstManualLinkFrom(s_, from);
        const auto it = ways_.find(from);
        return it == ways_.end() ? nullptr : it->second;
    }

private:
    static constexpr int kPlainSearches = 8;

    bool indexed() {
        if (built_) return true;
        if (++searches_ <= kPlainSearches) return false;
        // The first block with an id and the first manual link from a block win, as in the
        // plain searches.
        for (const Node& n : s_.nodes)
            if (!n.id.empty()) nodes_.try_emplace(n.id, &n);
        for (const FlowRule& r : s_.rules)
            if (!r.autoLink) ways_.try_emplace(r.from, &r);
        built_ = true;
        return true;
    }

    const EditorState& s_;
    int searches_ = 0;
    bool built_ = false;
    std::unordered_map<std::string_view, const Node*> nodes_;
    std::unordered_map<std::string_view, const FlowRule*> ways_;
};

// Draws the screen of a question or conclusion that resolving has settled on.
void drawScreen(const EditorState& s, RunView& view, const Node& block) {
    view.applyScreenDesign(block);
    if (isQuestion(block)) {
        view.renderRunQuestion(block);
    } else {
        const DecisionRule* rule = findDecisionRule(s, s.run.matchedDecisionRuleId.value_or(""));
        view.renderRunConclusion(block, rule);
    }
}

void drawBranchEnd(RunView& view, const Node& block) {
    view.applyScreenDesign(block);
    view.renderRunMessage("Kraj grane", block.text);
}

void drawMissingBlock(RunView& view) { view.renderRunMessage("Kraj", "Sledeći blok ne postoji."); }

// The first conclusion rule that holds after an answer was recorded takes the consultation to
// its conclusion. Returns whether one did.
bool followDecisionRule(EditorState& s, RunView& view) {
    const DecisionRule* rule = evaluateDecisionRules(s);
    if (!rule) return false;
    s.run.matchedDecisionRuleId = rule->id;
    s.run.currentNodeId = rule->resultNodeId;
    renderRunNode(s, view);
    return true;
}

// Records an answer given on the question's screen.
void record(EditorState& s, const Node& question, std::optional<std::string> answerId,
            std::string answer) {
    // The history names the question on whose screen the answer was given; that is the current
    // block whenever its screen is up.
    s.run.history.push_back(question.id);
    s.run.answers.push_back({question.id, question.text, std::move(answerId), std::move(answer)});
}

bool sameTextIgnoringCase(std::string_view condition, std::string_view loweredTrimmed) {
    return lowerText(trimView(condition)) == loweredTrimmed;
}

}  // namespace

void startRun(EditorState& s, RunView& view) {
    std::string start = view.chosenStartQuestionId();
    if (start.empty()) {
        view.renderRunStartMessage();
        return;
    }
    s.run = RunState{};
    s.run.currentNodeId = std::move(start);
    renderRunNode(s, view);
}

void restartRun(EditorState& s, RunView& view) { startRun(s, view); }

void chooseAnswer(EditorState& s, RunView& view, std::string_view questionId,
                  std::string_view answerId) {
    const Node* answer = findNode(s, answerId);
    const Node* question = findNode(s, questionId);
    if (!answer || !question) return;

    record(s, *question, answer->id, answer->text);
    if (followDecisionRule(s, view)) return;

    std::optional<std::string> next = getNextFromAnswer(s, *answer, *question);
    if (!next) {
        s.run.currentNodeId.reset();
        view.renderRunDeadEnd(*question, *answer);
        return;
    }
    s.run.currentNodeId = std::move(next);
    renderRunNode(s, view);
}

void submitFreeAnswer(EditorState& s, RunView& view, std::string_view questionId,
                      std::string_view value) {
    if (const Node* question = findNode(s, questionId)) submitFreeAnswer(s, view, *question, value);
}

void submitFreeAnswer(EditorState& s, RunView& view, const Node& questionArg,
                      std::string_view value) {
    // Copied: the question may be a block of the document or the view's record of a question
    // that was removed since its screen was drawn, and drawing the next screen replaces both.
    const Node questionCopy = questionArg;
    const Node* question = &questionCopy;
    std::string clean = trimText(value);
    if (question->required && clean.empty()) return;

    record(s, *question, std::nullopt, clean);
    if (followDecisionRule(s, view)) return;

    // Typed answers are routed by text alone: the first manual link whose condition is the
    // answer, else the question's only manual link.
    const std::string wanted = lowerText(clean);
    const FlowRule* only = nullptr;
    const FlowRule* target = nullptr;
    size_t candidates = 0;
    for (const FlowRule& r : s.rules) {
        if (r.autoLink || r.from != question->id) continue;
        ++candidates;
        if (!only) only = &r;
        if (sameTextIgnoringCase(r.condition, wanted)) {
            target = &r;
            break;
        }
    }
    if (!target && candidates == 1) target = only;
    if (!target) {
        s.run.currentNodeId.reset();
        view.renderRunMessage("Grana nije završena",
                              "Za odgovor „" + clean + "“ nije definisan sledeći blok.");
        return;
    }
    s.run.currentNodeId = target->to;
    renderRunNode(s, view);
}

std::optional<std::string> getNextFromAnswer(const EditorState& s, const Node& answer,
                                             const Node& question) {
    if (const FlowRule* own = firstManualLinkFrom(s, answer.id)) return own->to;
    const std::string wanted = lowerText(trimView(answer.text));
    for (const FlowRule& r : s.rules)
        if (!r.autoLink && r.from == question.id && sameTextIgnoringCase(r.condition, wanted))
            return r.to;
    return std::nullopt;
}

void runBack(EditorState& s, RunView& view) {
    if (s.run.history.empty()) return;
    std::string back = std::move(s.run.history.back());
    s.run.history.pop_back();
    if (!s.run.answers.empty()) s.run.answers.pop_back();
    s.run.matchedDecisionRuleId.reset();
    s.run.currentNodeId = std::move(back);
    renderRunNode(s, view);
}

void renderRunNode(EditorState& s, RunView& view) {
    const Node* block = findNode(s, s.run.currentNodeId.value_or(""));
    if (!block) return drawMissingBlock(view);
    if (isScreen(*block)) return drawScreen(s, view, *block);

    // Any other block is passed through along its first manual link, recording nothing. A chain
    // that comes back to a block it already passed ends there.
    PassThroughLookup lookup(s);
    std::unordered_set<std::string_view> passed;
    for (;;) {
        if (!passed.insert(block->id).second) return drawBranchEnd(view, *block);
        const FlowRule* way = lookup.wayOn(block->id);
        if (!way) return drawBranchEnd(view, *block);
        s.run.currentNodeId = way->to;
        const Node* next = lookup.node(way->to);
        if (!next) {
            // Every block passed has its design applied on the way; only the last one's shows,
            // so "Kraj" stands in the design of the block that led to the missing one.
            view.applyScreenDesign(*block);
            return drawMissingBlock(view);
        }
        block = next;
        if (isScreen(*block)) return drawScreen(s, view, *block);
    }
}

}  // namespace kvarelo
