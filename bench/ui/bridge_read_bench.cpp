// Reading a large arranged document through the whole window, as "Uvezi JSON" does, then the
// mode switches and "Učitaj primer" after it: wall and CPU time (of the whole process, so the
// accessibility bridge's own thread counts), and the resident memory at its peak during the
// read, after the read and after the example was loaded again, next to the window fresh from
// start-up.
//
// The accessibility bridge needs the X platform, a session bus and the accessibility bus; with
// the bridge on, run it so (without QT_LINUX_ACCESSIBILITY_ALWAYS_ON for the bridge off):
//
//   dbus-run-session -- sh -c '/usr/libexec/at-spi-bus-launcher --launch-immediately &
//     sleep 1; QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 xvfb-run -a
//     build-tests/bench/kvarelo_bench_ui --benchmark_filter=BridgeRead'
//
// The counter "bridge" says whether the bridge was on; design_ms, run_ms and build_ms are the three
// mode switches, each the slowest over the iterations, as is example_ms. The files are written once into the
// temporary folder as kvarelo-layered-{blocks}.json, and serve as well for trying the program
// itself.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/document_file.h"
#include "model/json_writer.h"
#include "model/layered_document.h"
#include "model/open_dialogs.h"
#include "model/process_memory.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_view.h"
#include "ui/shell/build_sidebar.h"
#include "ui/shell/build_toolbar.h"
#include "ui/shell/main_window.h"

namespace kvarelo {
namespace {

namespace fs = std::filesystem;
using bench::OpenDialogs;
using bench::peakMb;
using bench::residentMb;
using bench::resetPeak;

std::string layeredFile(size_t blocks) {
    const fs::path path =
        fs::temp_directory_path() / ("kvarelo-layered-" + std::to_string(blocks) + ".json");
    if (!fs::exists(path))
        std::ofstream(path, std::ios::binary)
            << documentToJson(bench::generateLayeredDocument(blocks), 1765000000000);
    return path.string();
}

// Everything the event loop has waiting: the links of the next frame, layouts, the paint.
void settle() {
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
}

struct Started {
    MainWindow* window;
    OpenDialogs* dialogs;
    double freshMb;
};

// One window, started as the program starts, reused by every read.
Started& started() {
    static Started s = [] {
        auto* w = new MainWindow;
        auto* d = new OpenDialogs;
        w->setDialogs(d);
        w->show();
        w->startUp();
        settle();
        return Started{w, d, residentMb()};
    }();
    return s;
}

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

void BM_BridgeRead(benchmark::State& st) {
    const auto blocks = static_cast<size_t>(st.range(0));
    const std::string path = layeredFile(blocks);
    Started& s = started();
    MainWindow& w = *s.window;
    s.dialogs->path = path;
    double modes[3] = {};
    double peak = 0, after = 0, example = 0, afterExample = 0, freed = 0,
           longestTurn = 0;
    for (auto _ : st) {
        st.PauseTiming();
        resetPeak();
        st.ResumeTiming();
        w.buildSidebar().importFile()->click();
        settle();
        st.PauseTiming();
        peak = peakMb();
        after = residentMb();
        QElapsedTimer t;
        for (int i = 0; Mode m : {Mode::Design, Mode::Run, Mode::Build}) {
            t.restart();
            w.setMode(m);
            settle();
            // The slowest over the iterations: the first switch after a read works out what
            // later ones may keep.
            modes[i] = std::max(modes[i], msSince(t));
            ++i;
        }
        t.restart();
        w.toolbar().loadExample()->click();
        settle();
        example = std::max(example, msSince(t));
        // The replaced document's cards and links go over the following turns of the event
        // loop; the longest turn says how long the window may keep a user waiting meanwhile.
        longestTurn = 0;
        while (w.board().items().purging()) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents();
            longestTurn = std::max(longestTurn, msSince(turn));
        }
        freed = msSince(t);
        // Memory given back to the system goes beside the window's thread: measured once that
        // has had time to end.
        while (msSince(t) < 2000) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
        afterExample = residentMb();
        st.ResumeTiming();
    }
    st.counters["bridge"] = QAccessible::isActive() ? 1 : 0;
    st.counters["fresh_MB"] = s.freshMb;
    st.counters["peak_MB"] = peak;
    st.counters["after_MB"] = after;
    st.counters["design_ms"] = modes[0];
    st.counters["run_ms"] = modes[1];
    st.counters["build_ms"] = modes[2];
    st.counters["example_ms"] = example;
    st.counters["example_MB"] = afterExample;
    st.counters["freed_ms"] = freed;
    st.counters["turn_max_ms"] = longestTurn;
}
BENCHMARK(BM_BridgeRead)
    ->ArgName("blocks")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
