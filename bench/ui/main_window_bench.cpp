// The window's own costs, headless: opening it with the example and painting the first frame,
// the full redraw, and a round trip through the modes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "ui/shell/main_window.h"

namespace kvarelo {
namespace {

void BM_OpenWithExampleAndPaint(benchmark::State& st) {
    for (auto _ : st) {
        MainWindow window;
        window.show();
        window.startUp();
        QApplication::processEvents();
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_OpenWithExampleAndPaint)->Unit(benchmark::kMillisecond);

// A started window, reused by the steps below.
MainWindow& startedWindow() {
    static MainWindow* window = [] {
        auto* w = new MainWindow;
        w->show();
        w->startUp();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

void BM_FullRender(benchmark::State& st) {
    MainWindow& window = startedWindow();
    for (auto _ : st) {
        window.render();
        QApplication::processEvents();  // the links on the next frame
    }
}
BENCHMARK(BM_FullRender)->Unit(benchmark::kMicrosecond);

void BM_ModeRoundTrip(benchmark::State& st) {
    MainWindow& window = startedWindow();
    for (auto _ : st) {
        window.setMode(Mode::Run);
        window.setMode(Mode::Design);
        window.setMode(Mode::Build);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ModeRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_PaintFrame(benchmark::State& st) {
    MainWindow& window = startedWindow();
    for (auto _ : st) {
        QPixmap frame = window.grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
