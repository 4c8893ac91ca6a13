// Memory around "Uvezi JSON" of large files: the peak during the read and what the process
// keeps after it, both over the resident size before the read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/document_file.h"
#include "model/document_generator.h"
#include "model/json_writer.h"
#include "model/null_hooks.h"
#include "model/open_dialogs.h"
#include "model/process_memory.h"

namespace kvarelo {
namespace {

namespace fs = std::filesystem;
using bench::OpenDialogs;
using bench::peakMb;
using bench::residentMb;
using bench::resetPeak;

enum class Kind { NulBytes, NotADocument, Document };

// The file for a case, made once: 200 MB of NUL bytes; a valid JSON object of 200 MB that is
// not a document (read and parsed whole, then refused); a generated document of 20,000 blocks.
std::string fileFor(Kind kind) {
    const fs::path path = fs::temp_directory_path() /
                          ("kvarelo-bench-" + std::to_string(int(kind)) + ".json");
    if (fs::exists(path)) return path.string();
    constexpr size_t kSize = size_t(200) << 20;
    if (kind == Kind::NulBytes) {
        std::ofstream(path, std::ios::binary).flush();
        fs::resize_file(path, kSize);
    } else if (kind == Kind::NotADocument) {
        std::ofstream out(path, std::ios::binary);
        out << R"({"nodes": 1, "rules": [], "pad": ")" << std::string(kSize, 'x') << "\"}";
    } else {
        bench::DocumentSize size;
        size.blocks = 20000;
        size.links = 30000;
        size.decisionRules = 1000;
        std::ofstream(path, std::ios::binary) << documentToJson(bench::generateDocument(size), 0);
    }
    return path.string();
}

void BM_ReadFileMemory(benchmark::State& state) {
    const Kind kind = static_cast<Kind>(state.range(0));
    const std::string path = fileFor(kind);
    OpenDialogs dialogs(path);
    bench::NullHooks ui;
    double peak = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditorState s;
        const double before = residentMb();
        resetPeak();
        state.ResumeTiming();
        importJsonFile(s, ui, dialogs);
        state.PauseTiming();
        peak = peakMb() - before;
        // What stays beyond the document itself is measured with the document gone again.
        s = EditorState{};
        kept = residentMb() - before;
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["kept_MB"] = kept;
}
BENCHMARK(BM_ReadFileMemory)
    ->ArgName("kind")
    ->Arg(int(Kind::NulBytes))
    ->Arg(int(Kind::NotADocument))
    ->Arg(int(Kind::Document))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
