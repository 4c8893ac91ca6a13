// The window's own costs, headless: opening it with the example and painting the first frame,
// the full redraw, and a round trip through the modes.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include "window_input.h"
#include "ui/build/panels/block_editor_panel.h"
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

// A notch of the wheel over the left panel, down and up in turn, and the panel painted again
// with its scroll bar: the whole frame, in real time (the painter may hand fills to threads).
void BM_SidePanelWheelStep(benchmark::State& st) {
    MainWindow& window = startedWindow();
    QWidget* w = &bench::child<BlockEditorPanel>(window);
    while (w && !qobject_cast<QAbstractScrollArea*>(w)) w = w->parentWidget();
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    if (!area) std::abort();
    // The panel must scroll, or the step would paint nothing new.
    if (!area->verticalScrollBar() || area->verticalScrollBar()->maximum() == 0) std::abort();
    QWidget* viewport = area->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    int notch = -120;
    for (auto _ : st) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        notch = -notch;
        QPixmap frame = area->grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_SidePanelWheelStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace kvarelo
