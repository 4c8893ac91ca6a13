// Screen levels on a large document: 10,000 screens (25,000 blocks in groups of a question, three
// offered answers and a conclusion), 40,000 links and 500 conclusion rules. The levels are
// recomputed on every redraw of the DESIGN sidebar and on every save for a level.
#include <benchmark/benchmark.h>

#include <map>

#include "model/design_draft.h"
#include "model/document_generator.h"
#include "model/layered_document.h"
#include "model/null_hooks.h"
#include "model/queries.h"
#include "model/screen_design.h"
#include "model/screen_levels.h"

namespace kvarelo {
namespace {

const EditorState& tenThousandScreens() {
    static const EditorState s = [] {
        bench::DocumentSize size;
        size.blocks = 25000;
        size.links = 40000;
        size.decisionRules = 500;
        size.designsWithImage = 0;
        EditorState doc = bench::generateDocument(size);
        doc.selectedDesignNodeId = doc.nodes[doc.nodes.size() / 2 / 5 * 5].id;
        return doc;
    }();
    return s;
}

void BM_CalculateScreenLevels(benchmark::State& st) {
    const EditorState& s = tenThousandScreens();
    size_t screens = designableNodes(s).size();
    for (auto _ : st) {
        ScreenLevels levels = calculateScreenLevels(s);
        benchmark::DoNotOptimize(levels);
    }
    st.counters["screens"] = double(screens);
}
BENCHMARK(BM_CalculateScreenLevels)->Unit(benchmark::kMillisecond);

// What DESIGN works out for the open screen when it is shown, on an arranged document of
// 10,000 or 100,000 blocks: its designs brought in line with the blocks (nothing to change), the
// open screen's level, and the fingerprint that says whether a level shown before still holds.
EditorState& layered(size_t blocks) {
    static std::map<size_t, EditorState> docs;
    auto [it, added] = docs.try_emplace(blocks);
    if (added) {
        it->second = bench::generateLayeredDocument(blocks);
        ensureScreenDesign(it->second);
        it->second.selectedDesignNodeId = it->second.nodes[blocks / 2].id;
    }
    return it->second;
}

// unchanged:0 is the whole pass, as after the blocks changed; unchanged:1 the pass with the blocks
// as they were at the last one, as at each redraw of DESIGN while only designs are edited.
void BM_EnsureScreenDesign(benchmark::State& st) {
    EditorState& s = layered(size_t(st.range(0)));
    const bool unchanged = st.range(1) != 0;
    for (auto _ : st) {
        if (!unchanged) s.designsInLine.reset();
        ensureScreenDesign(s);
    }
}
BENCHMARK(BM_EnsureScreenDesign)
    ->ArgNames({"blocks", "unchanged"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_CurrentDesignLevel(benchmark::State& st) {
    const EditorState& s = layered(size_t(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(currentDesignLevel(s));
}
BENCHMARK(BM_CurrentDesignLevel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ScreenLevelsFingerprint(benchmark::State& st) {
    const EditorState& s = layered(size_t(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(screenLevelsFingerprint(s));
}
BENCHMARK(BM_ScreenLevelsFingerprint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveDesignForLevel(benchmark::State& st) {
    EditorState s = tenThousandScreens();
    bench::NullHooks hooks;
    for (auto _ : st) {
        updateCurrentDesign(s, hooks, DesignTextField::Accent, "#aa0000");
        copyCurrentDesignToAll(s, hooks, hooks);
    }
}
BENCHMARK(BM_SaveDesignForLevel)->Unit(benchmark::kMillisecond);

void BM_SaveDesignForWholeTree(benchmark::State& st) {
    EditorState s = tenThousandScreens();
    bench::NullHooks hooks;
    for (auto _ : st) {
        updateCurrentDesign(s, hooks, DesignTextField::Accent, "#aa0000");
        saveDesignForWholeTree(s, hooks, hooks);
    }
}
BENCHMARK(BM_SaveDesignForWholeTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
