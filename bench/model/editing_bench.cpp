// Editing a large document: removing a question, copying a large branch, gathering a branch and
// finding the start questions, on 10,000 blocks and 15,000 links.
#include <benchmark/benchmark.h>

#include "model/branch_copy.h"
#include "model/document_generator.h"
#include "model/editing.h"
#include "model/null_hooks.h"
#include "model/queries.h"

namespace kvarelo {
namespace {

// Images make each fresh copy of the state slow to set up and play no part in editing.
bench::DocumentSize editingSize() {
    bench::DocumentSize size;
    size.designsWithImage = 0;
    return size;
}

const EditorState& largeDocument() {
    static const EditorState s = bench::generateDocument(editingSize());
    return s;
}

// 10,000 blocks in groups of five (a question, three offered answers, a conclusion) and 15,000
// links, laid out so that the branch of the first question is the first half of the document:
// each group's first answer leads on to the next group's question, its second answer to its own
// conclusion. The other half is linked at random within itself and into the first half, which
// does not widen the branch.
const EditorState& halfBranchDocument() {
    static const EditorState s = [] {
        bench::DocumentSize size = editingSize();
        size.links = size.blocks / 5 * 3;  // the automatic links only
        EditorState doc = bench::generateDocument(size);
        const size_t groups = size.blocks / 5;
        auto addLink = [&](size_t from, size_t to) {
            FlowRule r;
            r.id = "manual_" + std::to_string(doc.rules.size());
            r.from = doc.nodes[from].id;
            r.to = doc.nodes[to].id;
            r.label = "Nastavi";
            doc.rules.push_back(std::move(r));
        };
        for (size_t g = 0; g < groups / 2; ++g) {
            if (g + 1 < groups / 2) addLink(g * 5 + 1, (g + 1) * 5);
            addLink(g * 5 + 2, g * 5 + 4);
        }
        size_t next = 7;
        while (doc.rules.size() < 15000) {
            next = (next * 1103515245 + 12345) % 2147483648;
            const size_t from = size.blocks / 2 + next % (size.blocks / 2);
            const size_t to = (next / 7) % size.blocks;
            if (from != to) addLink(from, to);
        }
        return doc;
    }();
    return s;
}

void BM_RemoveQuestion(benchmark::State& state) {
    bench::NullHooks ui;
    for (auto _ : state) {
        state.PauseTiming();
        EditorState s = largeDocument();
        state.ResumeTiming();
        removeNode(s, ui, "n5000");
        benchmark::DoNotOptimize(s.nodes.data());
        state.PauseTiming();
        s = EditorState();  // not the removal's cost
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveQuestion)->Unit(benchmark::kMillisecond);

void BM_DuplicateHalfTheDocument(benchmark::State& state) {
    bench::NullHooks ui;
    const size_t branch = collectBranchNodeIds(halfBranchDocument(), "n0").size();
    for (auto _ : state) {
        state.PauseTiming();
        EditorState s = halfBranchDocument();
        state.ResumeTiming();
        duplicateBranch(s, ui, "n0");
        benchmark::DoNotOptimize(s.nodes.data());
        state.PauseTiming();
        s = EditorState();
        state.ResumeTiming();
    }
    state.counters["branch"] = static_cast<double>(branch);
}
BENCHMARK(BM_DuplicateHalfTheDocument)->Unit(benchmark::kMillisecond);

void BM_CollectBranch(benchmark::State& state) {
    const EditorState& s = halfBranchDocument();
    for (auto _ : state) {
        auto ids = collectBranchNodeIds(s, "n0");
        benchmark::DoNotOptimize(ids.size());
    }
}
BENCHMARK(BM_CollectBranch)->Unit(benchmark::kMillisecond);

void BM_RootQuestions(benchmark::State& state) {
    const EditorState& s = largeDocument();
    for (auto _ : state) {
        auto roots = rootQuestions(s);
        benchmark::DoNotOptimize(roots.data());
    }
}
BENCHMARK(BM_RootQuestions)->Unit(benchmark::kMillisecond);

void BM_TypeIntoAnAnswer(benchmark::State& state) {
    EditorState s = largeDocument();
    bench::NullHooks ui;
    int keystroke = 0;
    for (auto _ : state) setNodeText(s, ui, "n9998", "Odgovor " + std::to_string(++keystroke));
}
BENCHMARK(BM_TypeIntoAnAnswer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
