#include "inference/decision_rules.h"

#include <cmath>
#include <unordered_map>

#include "model/text_rules.h"

namespace kvarelo {
namespace {

enum class Op { Eq, Neq, Contains, Gt, Gte, Lt, Lte, Other };

Op parseOp(std::string_view op) {
    if (op == "eq") return Op::Eq;
    if (op == "neq") return Op::Neq;
    if (op == "contains") return Op::Contains;
    if (op == "gt") return Op::Gt;
    if (op == "gte") return Op::Gte;
    if (op == "lt") return Op::Lt;
    if (op == "lte") return Op::Lte;
    return Op::Other;
}

// A trimmed text read as a finite number, its first comma taken for a decimal point; nothing
// when it is not a number or is infinite.
std::optional<double> finiteNumber(std::string_view trimmed) {
    std::optional<double> value;
    const size_t comma = trimmed.find(',');
    if (comma == std::string_view::npos) {
        value = textToNumber(trimmed);
    } else {
        std::string withPoint(trimmed);
        withPoint[comma] = '.';
        value = textToNumber(withPoint);
    }
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// One side of a comparison, trimmed once. Its lower-cased form and its number are worked out
// the first time a condition needs them, so an answer that many conditions test is lower-cased
// and read as a number at most once per evaluation.
class ComparedText {
public:
    explicit ComparedText(std::string_view raw) : trimmed_(trimView(raw)) {}

    std::string_view trimmed() const { return trimmed_; }

    const std::string& lowered() {
        if (!lowered_) lowered_ = lowerText(trimmed_);
        return *lowered_;
    }

    const std::optional<double>& number() {
        if (!numberRead_) {
            number_ = finiteNumber(trimmed_);
            numberRead_ = true;
        }
        return number_;
    }

private:
    std::string_view trimmed_;
    std::optional<std::string> lowered_;
    std::optional<double> number_;
    bool numberRead_ = false;
};

DecisionComparison compare(ComparedText* actual, Op op, ComparedText& expected) {
    if (!actual) return {};
    const auto equalText = [&] {
        // Texts equal byte for byte are equal lower-cased; only differing ones need the mapping.
        if (actual->trimmed() == expected.trimmed()) return true;
        // Lower-casing changes a text's UTF-8 length by less than a factor of three either way
        // (at most 2 bytes become 3, at least 3 become 1): texts whose lengths differ more than
        // that are never equal, and a long answer is not mapped for nothing.
        const size_t a = actual->trimmed().size();
        const size_t e = expected.trimmed().size();
        if (a > 8 * e || e > 8 * a) return false;
        return actual->lowered() == expected.lowered();
    };
    switch (op) {
        case Op::Eq:
            return {true, equalText()};
        case Op::Neq:
            return {true, !equalText()};
        case Op::Contains:
            return {true, actual->lowered().find(expected.lowered()) != std::string::npos};
        case Op::Gt:
        case Op::Gte:
        case Op::Lt:
        case Op::Lte: {
            const auto& a = actual->number();
            if (!a) return {true, false};
            const auto& e = expected.number();
            if (!e) return {true, false};
            switch (op) {
                case Op::Gt:
                    return {true, *a > *e};
                case Op::Gte:
                    return {true, *a >= *e};
                case Op::Lt:
                    return {true, *a < *e};
                default:
                    return {true, *a <= *e};
            }
        }
        case Op::Other:
            break;
    }
    return {true, false};
}

}  // namespace

std::string operatorLabel(std::string_view op) {
    switch (parseOp(op)) {
        case Op::Eq:
            return "=";
        case Op::Neq:
            return "≠";
        case Op::Contains:
            return "sadrži";
        case Op::Gt:
            return ">";
        case Op::Gte:
            return "≥";
        case Op::Lt:
            return "<";
        case Op::Lte:
            return "≤";
        case Op::Other:
            break;
    }
    return std::string(op);
}

std::optional<std::string_view> latestAnswerForQuestion(const std::vector<RunAnswer>& answers,
                                                        std::string_view questionId) {
    for (auto it = answers.rbegin(); it != answers.rend(); ++it)
        if (it->questionId == questionId) return std::string_view(it->answer);
    return std::nullopt;
}

std::optional<std::string_view> latestAnswerForQuestion(const EditorState& s,
                                                        std::string_view questionId) {
    return latestAnswerForQuestion(s.run.answers, questionId);
}

DecisionComparison compareDecisionValue(std::optional<std::string_view> actual, std::string_view op,
                                        std::string_view expected) {
    if (!actual) return {};
    ComparedText a(*actual);
    ComparedText e(expected);
    return compare(&a, parseOp(op), e);
}

const DecisionRule* evaluateDecisionRules(const std::vector<DecisionRule>& rules,
                                          const std::vector<RunAnswer>& answers) {
    if (rules.empty()) return nullptr;

    // Each question's latest answer, found once for all conditions.
    std::vector<ComparedText> texts;
    texts.reserve(answers.size());
    std::unordered_map<std::string_view, size_t> latest;
    latest.reserve(answers.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        texts.emplace_back(answers[i].answer);
        latest.insert_or_assign(answers[i].questionId, i);
    }

    for (const DecisionRule& rule : rules) {
        if (rule.conditions.empty()) continue;
        const bool any = rule.mode == "any";
        bool holds = !any;
        for (const DecisionCondition& c : rule.conditions) {
            const auto found = latest.find(c.questionId);
            ComparedText* actual = found == latest.end() ? nullptr : &texts[found->second];
            ComparedText expected(c.value);
            const DecisionComparison r = compare(actual, parseOp(c.op), expected);
            const bool ok = r.known && r.match;
            if (any && ok) {
                holds = true;
                break;
            }
            if (!any && !ok) {
                holds = false;
                break;
            }
        }
        if (holds) return &rule;
    }
    return nullptr;
}

const DecisionRule* evaluateDecisionRules(const EditorState& s) {
    return evaluateDecisionRules(s.decisionRules, s.run.answers);
}

}  // namespace kvarelo
