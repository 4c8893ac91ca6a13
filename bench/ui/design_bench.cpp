// The design view's costs, headless: one change of a design control with the preview built
// anew, laid out and painted; and the full redraw of DESIGN (sidebar and preview) on entering it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSlider>

#include "ui/design/design_sidebar.h"
#include "ui/design/design_view.h"
#include "ui/design/preview_stage.h"
#include "ui/shell/main_window.h"

namespace kvarelo {
namespace {

// A started window in DESIGN on the example's first question, reused by the steps below.
MainWindow& designWindow() {
    static MainWindow* window = [] {
        auto* w = new MainWindow;
        w->show();
        w->startUp();
        w->setMode(Mode::Design);
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

// The preview as the user sees it after the change: laid out and painted.
void paintPreview(DesignView& view) {
    QApplication::processEvents();
    QPixmap frame = view.stage().grab();
    benchmark::DoNotOptimize(frame);
}

void BM_DesignCornerSliderStep(benchmark::State& st) {
    MainWindow& window = designWindow();
    auto* sidebar = window.findChild<DesignSidebar*>();
    auto* view = window.findChild<DesignView*>();
    int value = 0;
    for (auto _ : st) {
        value = (value + 1) % 33;
        sidebar->radiusSlider()->setValue(value);
        paintPreview(*view);
    }
}
BENCHMARK(BM_DesignCornerSliderStep)->Unit(benchmark::kMillisecond);

void BM_DesignTitleKeystroke(benchmark::State& st) {
    MainWindow& window = designWindow();
    auto* sidebar = window.findChild<DesignSidebar*>();
    auto* view = window.findChild<DesignView*>();
    QPlainTextEdit* title = sidebar->titleArea();
    for (auto _ : st) {
        if (title->document()->characterCount() > 60) title->clear();
        title->insertPlainText(QStringLiteral("a"));
        paintPreview(*view);
    }
}
BENCHMARK(BM_DesignTitleKeystroke)->Unit(benchmark::kMillisecond);

void BM_RenderDesign(benchmark::State& st) {
    MainWindow& window = designWindow();
    auto* view = window.findChild<DesignView*>();
    for (auto _ : st) {
        view->renderDesign();
        paintPreview(*view);
    }
}
BENCHMARK(BM_RenderDesign)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo

