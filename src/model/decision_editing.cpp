/*
 * Builds a conclusion rule row by row in the state's decisionDraft and turns it into a stored rule
 * on saving. Row edits find their row by index through one bounds-checked helper and do not
 * redraw. Saving filters the draft into trimmed, complete conditions, appends the rule and then
 * blanks the draft for the next one; saving and deleting redraw through the hooks.
 */
#include "model/decision_editing.h"

#include <algorithm>

#include "model/text_rules.h"
#include "model/uid.h"

namespace kvarelo {
namespace {

// The pointer holds only until rows are next added or erased, so callers use it at once and drop
// it. The null return is what turns an edit with an index past the end into a no-op.
DecisionCondition* row(EditorState& s, size_t index) {
    auto& rows = s.decisionDraft.conditions;
    return index < rows.size() ? &rows[index] : nullptr;
}

}  // namespace

void ensureDecisionDraft(EditorState& s) {
    if (s.decisionDraft.conditions.empty()) s.decisionDraft.conditions.push_back(blankCondition());
}

void addDecisionCondition(EditorState& s) {
    ensureDecisionDraft(s);
    s.decisionDraft.conditions.push_back(blankCondition());
}

void removeDecisionCondition(EditorState& s, size_t index) {
    auto& rows = s.decisionDraft.conditions;
    if (index >= rows.size()) return;
    if (rows.size() == 1)
        rows[0] = blankCondition();
    else
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
}

void setDecisionConditionQuestion(EditorState& s, size_t index, const std::string& questionId) {
    if (DecisionCondition* c = row(s, index)) {
        c->questionId = questionId;
        c->value.clear();
    }
}

void setDecisionConditionOperator(EditorState& s, size_t index, const std::string& op) {
    if (DecisionCondition* c = row(s, index)) {
        c->op = op;
        c->value.clear();
    }
}

void setDecisionConditionValue(EditorState& s, size_t index, const std::string& value) {
    if (DecisionCondition* c = row(s, index)) c->value = value;
}

std::vector<DecisionCondition> completeDecisionConditions(const EditorState& s) {
    std::vector<DecisionCondition> out;
    for (const DecisionCondition& c : s.decisionDraft.conditions) {
        // Works on a copy, so the draft keeps its text as typed; a row with question "q1" and a
        // value of two spaces is left out here yet stays in the draft.
        DecisionCondition kept = c;
        kept.questionId = trimText(c.questionId);
        kept.value = trimText(c.value);
        if (!kept.questionId.empty() && !kept.value.empty()) out.push_back(std::move(kept));
    }
    return out;
}

bool saveDecisionRule(EditorState& s, EditorHooks& ui, const DecisionRuleForm& form,
                      const std::function<void()>& resetForm) {
    ensureDecisionDraft(s);
    std::vector<DecisionCondition> conditions = completeDecisionConditions(s);
    // The conditions are judged first: a draft without one complete row is refused as such
    // even when no conclusion is chosen either.
    if (conditions.empty()) {
        ui.showStatus("Dodaj bar jedan kompletan uslov.");
        return false;
    }
    if (form.resultNodeId.empty()) {
        ui.showStatus("Izaberi zaključak / rezultat.");
        return false;
    }

    DecisionRule rule;
    rule.id = uid("decision");
    // A name of spaces only trims to empty and gets the numbered name: with two rules stored,
    // "Pravilo 3".
    rule.name = trimText(form.name);
    // Numbered by the rules present, so a name can repeat after a rule was deleted.
    if (rule.name.empty()) rule.name = "Pravilo " + std::to_string(s.decisionRules.size() + 1);
    rule.mode = form.mode.empty() ? "all" : form.mode;
    rule.conditions = std::move(conditions);
    rule.resultNodeId = form.resultNodeId;
    s.decisionRules.push_back(std::move(rule));

    // Reset only after the rule is stored; the refusals above return earlier and leave the typed
    // rows in place.
    s.decisionDraft.conditions = {blankCondition()};
    // The callback is optional, and calling an empty std::function would throw.
    if (resetForm) resetForm();
    ui.render();
    ui.showStatus("Zaključno pravilo je sačuvano.");
    return true;
}

void deleteDecisionRule(EditorState& s, EditorHooks& ui, const std::string& ruleId) {
    auto& rules = s.decisionRules;
    const auto found =
        std::find_if(rules.begin(), rules.end(), [&](const DecisionRule& r) { return r.id == ruleId; });
    if (found == rules.end()) return;
    rules.erase(found);
    ui.render();
}

}  // namespace kvarelo
