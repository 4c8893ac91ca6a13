// Reading (parse and importData) and writing (exportJson to text) of large documents.
#include <benchmark/benchmark.h>

#include "model/document_file.h"
#include "model/document_generator.h"
#include "model/json_writer.h"
#include "model/null_hooks.h"

namespace kvarelo {
namespace {

bench::DocumentSize sizeFor(int64_t blocks) {
    bench::DocumentSize size;
    size.blocks = static_cast<size_t>(blocks);
    size.links = size.blocks * 3 / 2;
    size.decisionRules = size.blocks / 20;
    return size;
}

void BM_ReadDocument(benchmark::State& state) {
    // Held with room for the parser's padding, as the file reader holds it.
    std::string text = documentToJson(bench::generateDocument(sizeFor(state.range(0))), 0);
    text.reserve(text.size() + kJsonReadPadding);
    bench::NullHooks ui;
    for (auto _ : state) {
        EditorState s;
        importReadResult(s, ui, readPaddedDocumentText(text));
        benchmark::DoNotOptimize(s.nodes.data());
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadDocument)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State& state) {
    const EditorState s = bench::generateDocument(sizeFor(state.range(0)));
    for (auto _ : state) {
        std::string text = documentToJson(s, 0);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteDocument)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
