// Screen levels on a large document: 10,000 screens (25,000 blocks in groups of a question, three
// offered answers and a conclusion), 40,000 links and 500 conclusion rules. The levels are
// recomputed on every redraw of the DESIGN sidebar and on every save for a level.
#include <benchmark/benchmark.h>

#include "model/design_draft.h"
#include "model/document_generator.h"
#include "model/null_hooks.h"
#include "model/queries.h"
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
