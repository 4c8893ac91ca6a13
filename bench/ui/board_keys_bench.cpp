// The board from the keyboard and for assistive tools, in the whole window: one arrow key with
// its redraw (the selection, the block editor, the paint) on questionnaires laid out in columns
// (200, 2,000 and 10,000 blocks) and on the generated document of 10,000 blocks and 15,000
// links; and the board's accessible list at 10,000 blocks: what opening it costs (the items made
// only for what is asked), and reading every card and link of it.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <functional>
#include <string>

#include "model/document_file.h"
#include "model/document_generator.h"
#include "model/json_writer.h"
#include "model/layered_document.h"
#include "ui/build/board/board_accessible.h"
#include "ui/build/board/board_view.h"
#include "ui/shell/main_window.h"

namespace kvarelo {
namespace {

struct Document {
    const char* name;
    std::function<EditorState()> make;
};

const Document kLayered200{"layered200", [] { return bench::generateLayeredDocument(200); }};
const Document kLayered2000{"layered2000", [] { return bench::generateLayeredDocument(2000); }};
const Document kLayered10000{"layered10000",
                             [] { return bench::generateLayeredDocument(10000); }};
const Document kGenerated10000{"generated10000", [] { return bench::generateDocument({}); }};

// One window for all; the document is imported anew when another one is asked for, with the
// first block selected, at 100 %.
MainWindow& keysWindow(const Document& doc) {
    static MainWindow* window = [] {
        auto* w = new MainWindow;
        w->show();
        w->startUp();
        return w;
    }();
    static const char* shown = nullptr;
    if (shown != doc.name) {
        importJsonText(window->state(), *window, documentToJson(doc.make(), 1765000000000));
        QApplication::processEvents();
        window->state().selectedNodeId = window->state().nodes.front().id;
        window->render();
        window->board().setZoom(1, false);
        QApplication::processEvents();
        shown = doc.name;
    }
    return *window;
}

void press(QWidget* target, int code, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, code, mods);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, code, mods);
    QApplication::sendEvent(target, &up);
}

// One key and the frame it leads to. Kept apart from the setting up, so that a profiler can count
// this alone (valgrind --toggle-collect='*keyFrame*').
[[gnu::noinline]] void keyFrame(QWidget* target, int code) {
    press(target, code);
    // The redraw is painted here.
    QApplication::processEvents();
}

// Right and Left in turns between two neighbouring cards, each with the selection's redraw and
// the paint of the frame.
void arrowMove(benchmark::State& st, const Document& doc) {
    MainWindow& window = keysWindow(doc);
    BoardView& board = window.board();
    board.setFocus(Qt::TabFocusReason);
    press(&board, Qt::Key_Home);
    // The board scrolls to the first card smoothly; the moves are measured once it is there.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 600) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // A few moves first, as a user's first moves show each kind of block once.
    for (const int code : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left}) {
        press(&board, code);
        QApplication::processEvents();
    }
    bool right = true;
    for (auto _ : st) {
        keyFrame(&board, right ? Qt::Key_Right : Qt::Key_Left);
        right = !right;
    }
}
BENCHMARK_CAPTURE(arrowMove, layered200, kLayered200)
    ->Name("BM_ScaleArrowMove/layered200")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrowMove, layered2000, kLayered2000)
    ->Name("BM_ScaleArrowMove/layered2000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrowMove, layered10000, kLayered10000)
    ->Name("BM_ScaleArrowMove/layered10000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(arrowMove, generated10000, kGenerated10000)
    ->Name("BM_ScaleArrowMove/generated10000")
    ->Unit(benchmark::kMillisecond);

// A screen reader opening the board: the list, its size, the focused card and the first card's
// name and description, after a redraw. Counts the item objects that exist afterwards.
void BM_ScaleAccessibleBoardOpened(benchmark::State& st) {
    MainWindow& window = keysWindow(kGenerated10000);
    BoardView& board = window.board();
    board.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (auto _ : st) {
        st.PauseTiming();
        window.render();
        QApplication::processEvents();
        st.ResumeTiming();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&board);
        benchmark::DoNotOptimize(list->childCount());
        QAccessibleInterface* focus = list->focusChild();
        QAccessibleInterface* first = list->child(0);
        benchmark::DoNotOptimize(focus->text(QAccessible::Name));
        benchmark::DoNotOptimize(first->text(QAccessible::Name));
        benchmark::DoNotOptimize(first->text(QAccessible::Description));
    }
    st.counters["cards"] = double(window.state().nodes.size());
    st.counters["items"] = double(board.accessibility()->builtItems());
}
// A fixed count: the redraw between the rounds is left out of the time, and a count set by the
// time measured would run for minutes.
BENCHMARK(BM_ScaleAccessibleBoardOpened)->Unit(benchmark::kMillisecond)->Iterations(20);

// Reading the whole list: every card's name, description and state, and every link under it.
void BM_ScaleAccessibleBoardRead(benchmark::State& st) {
    MainWindow& window = keysWindow(kGenerated10000);
    BoardView& board = window.board();
    for (auto _ : st) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&board);
        const int cards = int(window.state().nodes.size());
        for (int i = 0; i < cards; ++i) {
            QAccessibleInterface* card = list->child(i);
            benchmark::DoNotOptimize(card->text(QAccessible::Name));
            benchmark::DoNotOptimize(card->text(QAccessible::Description));
            benchmark::DoNotOptimize(card->state());
            for (int l = 0; l < card->childCount(); ++l)
                benchmark::DoNotOptimize(card->child(l)->text(QAccessible::Name));
        }
    }
    st.counters["items"] = double(board.accessibility()->builtItems());
}
BENCHMARK(BM_ScaleAccessibleBoardRead)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kvarelo
