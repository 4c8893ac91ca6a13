// "Automatski rasporedi" on large networks: without cycles (one walk in topological order) and
// through one long cycle, where the arrangement follows the walk pass by pass.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "model/auto_layout.h"
#include "model/document_generator.h"

namespace kvarelo {
namespace {

// 10,000 blocks and about 15,000 links, every link leading to a later block: no cycle.
EditorState acyclicDocument() {
    EditorState s = bench::generateDocument({10000, 30000, 200, 0, 0});
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < s.nodes.size(); ++i) index[s.nodes[i].id] = i;
    std::erase_if(s.rules, [&](const FlowRule& r) { return index[r.from] >= index[r.to]; });
    s.decisionRules.clear();
    return s;
}

// 10,000 questions, each leading to the next and the last to the first. Listed in the cycle's
// order, one pass carries the levels all the way round; listed backwards, each pass moves them
// one step, so the relaxation runs its full number of passes.
EditorState cycleDocument(bool backwards) {
    EditorState s;
    constexpr int n = 10000;
    for (int i = 0; i < n; ++i) {
        Node q;
        q.id = "q" + std::to_string(i);
        q.type = "question";
        q.y = i;
        s.nodes.push_back(std::move(q));
    }
    for (int i = 0; i < n; ++i) {
        FlowRule r;
        r.id = "r" + std::to_string(i);
        r.from = "q" + std::to_string(i);
        r.to = "q" + std::to_string((i + 1) % n);
        s.rules.push_back(std::move(r));
    }
    if (backwards) std::reverse(s.nodes.begin(), s.nodes.end());
    return s;
}

void arrange(benchmark::State& st, const EditorState& original) {
    for (auto _ : st) {
        st.PauseTiming();
        EditorState s = original;
        st.ResumeTiming();
        benchmark::DoNotOptimize(autoArrangeBlocks(s));
    }
}

void BM_AutoArrange10000WithoutCycles(benchmark::State& st) {
    static const EditorState doc = acyclicDocument();
    st.counters["links"] = double(doc.rules.size());
    arrange(st, doc);
}
BENCHMARK(BM_AutoArrange10000WithoutCycles)->Unit(benchmark::kMillisecond);

void BM_AutoArrange10000GeneratedWithCycles(benchmark::State& st) {
    static const EditorState doc = bench::generateDocument({10000, 15000, 500, 0, 0});
    arrange(st, doc);
}
BENCHMARK(BM_AutoArrange10000GeneratedWithCycles)->Unit(benchmark::kMillisecond);

void BM_AutoArrange10000InOneCycleListedInOrder(benchmark::State& st) {
    static const EditorState doc = cycleDocument(false);
    arrange(st, doc);
}
BENCHMARK(BM_AutoArrange10000InOneCycleListedInOrder)->Unit(benchmark::kMillisecond);

void BM_AutoArrange10000InOneCycleListedBackwards(benchmark::State& st) {
    static const EditorState doc = cycleDocument(true);
    arrange(st, doc);
}
BENCHMARK(BM_AutoArrange10000InOneCycleListedBackwards)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace kvarelo
