// The program's main paths in the whole window with a document of 10,000 blocks (15,000 links,
// 500 conclusion rules, a design for every screen, 50 screens with a 200 KB image): reading it,
// the full redraw, the automatic layout, one pointer move of a card drag, one keystroke in the
// block editor, entering DESIGN and RUN, and writing it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <cstdlib>

#include "model/document_file.h"
#include "model/document_generator.h"
#include "model/json_writer.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_interaction.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_view.h"
#include "ui/build/panels/block_editor_panel.h"
#include "ui/shell/main_window.h"
#include "ui/window_input.h"

namespace kvarelo {
namespace {

constexpr std::int64_t kExportedAt = 1765000000000;

const std::string& largeText() {
    static const std::string text = documentToJson(bench::generateDocument({}), kExportedAt);
    return text;
}

// One window holding the large document, read through the reading path, every redraw done.
MainWindow& largeWindow() {
    static MainWindow* window = [] {
        auto* w = new MainWindow;
        w->show();
        w->startUp();
        importJsonText(w->state(), *w, largeText());
        QApplication::processEvents();
        w->state().selectedNodeId = w->state().nodes.front().id;
        w->render();
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

// Reading the file's text into the window: parsing, checking, replacing the document, the full
// redraw with the fit, and the links of the next frame.
void BM_ScaleRead(benchmark::State& st) {
    MainWindow& window = largeWindow();
    for (auto _ : st) {
        importJsonText(window.state(), window, largeText());
        QApplication::processEvents();
    }
    st.counters["bytes"] = static_cast<double>(largeText().size());
}
BENCHMARK(BM_ScaleRead)->Unit(benchmark::kMillisecond);

void BM_ScaleFullRender(benchmark::State& st) {
    MainWindow& window = largeWindow();
    for (auto _ : st) {
        window.render();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScaleFullRender)->Unit(benchmark::kMillisecond);

// "Automatski rasporedi": the layout, the redraw, and the fit of the next frame.
void BM_ScaleAutoArrange(benchmark::State& st) {
    MainWindow& window = largeWindow();
    for (auto _ : st) {
        window.board().autoArrange();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScaleAutoArrange)->Unit(benchmark::kMillisecond);

void BM_ScaleDragMove(benchmark::State& st) {
    MainWindow& window = largeWindow();
    BoardView& board = window.board();
    const std::string id = window.state().nodes[5000].id;
    BoardCard* card = board.items().card(id);
    const QPointF grip = card->pos() + QPointF(40, 15);
    board.interaction().headerPressed(*card, grip);
    int round = 0;
    for (auto _ : st) {
        ++round;
        board.interaction().headerDragged(grip + QPointF(round % 300, (round * 3) % 200));
    }
    board.interaction().headerCancelled(id);
    QApplication::processEvents();
}
BENCHMARK(BM_ScaleDragMove)->Unit(benchmark::kMicrosecond);

// A letter typed and taken back in turns, each with its whole redraw and the next frame.
void BM_ScaleKeystroke(benchmark::State& st) {
    MainWindow& window = largeWindow();
    window.state().selectedNodeId = window.state().nodes.front().id;
    window.render();
    QPlainTextEdit* area = bench::child<BlockEditorPanel>(window).textArea();
    area->setFocus();
    area->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    bool typed = false;
    for (auto _ : st) {
        bench::key(area, typed ? Qt::Key_Backspace : Qt::Key_X,
                   typed ? QString() : QStringLiteral("x"));
        typed = !typed;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScaleKeystroke)->Unit(benchmark::kMillisecond);

// Switching from BUILD to the given mode with the first question selected, painted.
void enterMode(benchmark::State& st, Mode mode) {
    MainWindow& window = largeWindow();
    for (auto _ : st) {
        st.PauseTiming();
        window.setMode(Mode::Build);
        window.state().selectedNodeId = window.state().nodes.front().id;
        QApplication::processEvents();
        st.ResumeTiming();
        window.setMode(mode);
        QApplication::processEvents();
    }
    window.setMode(Mode::Build);
    QApplication::processEvents();
}
void BM_ScaleEnterDesign(benchmark::State& st) { enterMode(st, Mode::Design); }
void BM_ScaleEnterRun(benchmark::State& st) { enterMode(st, Mode::Run); }
BENCHMARK(BM_ScaleEnterDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleEnterRun)->Unit(benchmark::kMillisecond);

// The written form of the whole document, as "Izvezi JSON" writes it.
void BM_ScaleWrite(benchmark::State& st) {
    MainWindow& window = largeWindow();
    for (auto _ : st) benchmark::DoNotOptimize(documentToJson(window.state(), kExportedAt));
}
BENCHMARK(BM_ScaleWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
