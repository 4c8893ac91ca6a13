// Matching conclusion rules after an answer: 1,000 rules of 5 conditions over 200 recorded
// answers, the size at which one consultation step must still feel instant (≤ 5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "inference/decision_rules.h"
#include "model/records.h"

namespace kvarelo {
namespace {

constexpr int kQuestions = 200;
constexpr int kRules = 1000;

std::string questionId(int i) { return "question_bench_" + std::to_string(i); }

// Even questions hold text with Serbian letters (so lower-casing takes the full Unicode path),
// odd ones a number with a decimal comma.
std::string answerText(int i) {
    return i % 2 == 0 ? "  Odgovor Čačak Šid " + std::to_string(i) + " " : std::to_string(i) + ",5";
}

DecisionCondition condition(int question, const char* op, std::string value) {
    DecisionCondition c;
    c.questionId = questionId(question);
    c.op = op;
    c.value = std::move(value);
    return c;
}

// Every rule is looked at in full and none holds: in an "all" rule the first four conditions
// hold and the fifth fails; in an "any" rule none of the five holds. No early exit helps.
EditorState worstCase() {
    EditorState s;
    for (int i = 0; i < kQuestions; ++i)
        s.run.answers.push_back({questionId(i), "Pitanje", std::nullopt, answerText(i)});
    for (int r = 0; r < kRules; ++r) {
        const int text = (r * 2) % kQuestions;        // an even question
        const int number = (r * 2 + 1) % kQuestions;  // an odd one
        DecisionRule rule;
        rule.id = "decision_" + std::to_string(r);
        rule.name = "Pravilo " + std::to_string(r + 1);
        rule.resultNodeId = "answer_result";
        if (r % 4 != 3) {
            rule.mode = "all";
            rule.conditions = {
                condition(text, "eq", "ODGOVOR ČAČAK ŠID " + std::to_string(text)),
                condition(text, "contains", "čačak šid"),
                condition(number, "gt", "0,5"),
                condition(text, "neq", "Ćao"),
                condition(number, "lte", "-1"),
            };
        } else {
            rule.mode = "any";
            rule.conditions = {
                condition(text, "eq", "Žabljak"),      condition(text, "contains", "đurđevak"),
                condition(number, "lt", "-1"),         condition(text, "gte", "1"),
                condition(kQuestions + 1, "neq", "x"),  // never answered
            };
        }
        s.decisionRules.push_back(std::move(rule));
    }
    return s;
}

void BM_EvaluateDecisionRules_NoneHolds(benchmark::State& state) {
    const EditorState s = worstCase();
    for (auto _ : state) benchmark::DoNotOptimize(evaluateDecisionRules(s));
    state.counters["conditions/s"] = benchmark::Counter(
        static_cast<double>(kRules) * 5, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EvaluateDecisionRules_NoneHolds)->Unit(benchmark::kMillisecond);

// The same rules in plain ASCII, the common case of documents that use Latin letters only.
void BM_EvaluateDecisionRules_AsciiNoneHolds(benchmark::State& state) {
    EditorState s = worstCase();
    auto ascii = [](std::string& t) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"Č", "C"},
                                       {"č", "c"},
                                       {"Š", "S"},
                                       {"š", "s"},
                                       {"Ž", "Z"},
                                       {"đ", "d"},
                                       {"Ć", "C"}}) {
            for (size_t at = t.find(from); at != std::string::npos; at = t.find(from, at))
                t.replace(at, from.size(), to);
        }
    };
    for (RunAnswer& a : s.run.answers) ascii(a.answer);
    for (DecisionRule& r : s.decisionRules)
        for (DecisionCondition& c : r.conditions) ascii(c.value);
    for (auto _ : state) benchmark::DoNotOptimize(evaluateDecisionRules(s));
}
BENCHMARK(BM_EvaluateDecisionRules_AsciiNoneHolds)->Unit(benchmark::kMillisecond);

// The last rule holds: the result is found after looking at every rule before it.
void BM_EvaluateDecisionRules_LastHolds(benchmark::State& state) {
    EditorState s = worstCase();
    s.decisionRules.back().mode = "any";
    s.decisionRules.back().conditions.back() = condition(0, "contains", "odgovor");
    for (auto _ : state) {
        const DecisionRule* r = evaluateDecisionRules(s);
        if (r != &s.decisionRules.back()) state.SkipWithError("the last rule should hold");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_EvaluateDecisionRules_LastHolds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
