// Conclusion rules: which rule holds for the answers recorded so far in a consultation.
// Everything here only reads; nothing is kept between calls.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace kvarelo {

// The operator codes, in the order in which the rule editor offers them.
inline constexpr std::array<std::string_view, 7> kDecisionOperators = {
    "eq", "neq", "contains", "gt", "gte", "lt", "lte"};

// The label shown for an operator code; a code the program does not know comes back unchanged.
std::string operatorLabel(std::string_view op);

// The outcome of one condition: `known` once its question has an answer, `match` when the
// condition holds (never without `known`).
struct DecisionComparison {
    bool known = false;
    bool match = false;
    bool operator==(const DecisionComparison&) const = default;
};

// The text given last to the question in the consultation, or nothing when it has no answer.
// The view points into the answers and lives as long as they are unchanged.
std::optional<std::string_view> latestAnswerForQuestion(const std::vector<RunAnswer>& answers,
                                                        std::string_view questionId);
std::optional<std::string_view> latestAnswerForQuestion(const EditorState& s,
                                                        std::string_view questionId);

// Compares an answer (nothing when the question is unanswered) with a condition's value.
// Both are trimmed; eq / neq / contains compare lower-cased text, gt / gte / lt / lte compare
// finite numbers (the first comma of each side read as a decimal point); any other code is
// known but never holds.
DecisionComparison compareDecisionValue(std::optional<std::string_view> actual, std::string_view op,
                                        std::string_view expected);

// The first rule, in list order, that holds for the recorded answers, or null. A rule without
// conditions never holds; mode "any" needs one known matching condition, every other mode
// needs all of them. The rule's `resultNodeId` is where the consultation goes; whether that
// block exists is for the consultation to find out.
const DecisionRule* evaluateDecisionRules(const std::vector<DecisionRule>& rules,
                                          const std::vector<RunAnswer>& answers);
const DecisionRule* evaluateDecisionRules(const EditorState& s);

}  // namespace kvarelo
