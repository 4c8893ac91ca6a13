// Composing, saving and deleting conclusion rules: the operations behind the "Zaključna pravila"
// tab. The draft's rows live in the state (`decisionDraft`); the rule's name, AND / OR and
// conclusion live in the tab's controls and are handed in when the rule is saved.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/editor_hooks.h"
#include "model/records.h"

namespace kvarelo {

// Makes sure the draft has at least one row (a blank one when it has none).
void ensureDecisionDraft(EditorState& s);

// "＋ Dodaj uslov": appends a blank row.
void addDecisionCondition(EditorState& s);

// "×" on a row: removes it; the only row left is blanked instead, so the draft never runs empty.
// An index past the end does nothing.
void removeDecisionCondition(EditorState& s, size_t index);

// Choosing a question or an operator for a row empties the row's value, since a value chosen for
// one question or operator means nothing for another. Typing or choosing a value sets it as it
// stands. An index past the end does nothing.
void setDecisionConditionQuestion(EditorState& s, size_t index, const std::string& questionId);
void setDecisionConditionOperator(EditorState& s, size_t index, const std::string& op);
void setDecisionConditionValue(EditorState& s, size_t index, const std::string& value);

// What the tab's three controls hold when "Sačuvaj zaključno pravilo" is pressed.
struct DecisionRuleForm {
    std::string name;          // "Naziv pravila", as typed
    std::string mode;          // "all" or "any"; empty counts as "all"
    std::string resultNodeId;  // the chosen conclusion; empty when none is chosen
};

// The conditions a save would keep: every row with its question id and value trimmed, without
// the rows in which either is then empty.
std::vector<DecisionCondition> completeDecisionConditions(const EditorState& s);

// "Sačuvaj zaključno pravilo". Refuses, changing nothing, with "Dodaj bar jedan kompletan
// uslov." when no row is complete and then with "Izaberi zaključak / rezultat." when no
// conclusion is chosen. Otherwise appends the rule (an empty name becomes "Pravilo {n}"), resets
// the draft to one blank row, calls resetForm so the tab can empty its controls, redraws
// everything and reports "Zaključno pravilo je sačuvano.". Returns whether a rule was saved.
bool saveDecisionRule(EditorState& s, EditorHooks& ui, const DecisionRuleForm& form,
                      const std::function<void()>& resetForm = {});

// "Obriši pravilo": removes the rule with this id at once, without a question or a message, and
// redraws everything. An id that names no rule does nothing.
void deleteDecisionRule(EditorState& s, EditorHooks& ui, const std::string& ruleId);

}  // namespace kvarelo
