// The board from the keyboard and for assistive tools, in the whole window with a document of
// 10,000 blocks (15,000 links): one arrow key with its redraw (the selection, the block editor,
// the paint), and the board's accessible list: what opening it costs (the items made only for
// what is asked), and reading every card and link of it.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include "model/document_file.h"
#include "model/document_generator.h"
#include "model/json_writer.h"
#include "ui/build/board/board_accessible.h"
#include "ui/build/board/board_view.h"
#include "ui/shell/main_window.h"

namespace kvarelo {
namespace {

MainWindow& keysWindow() {
    static MainWindow* window = [] {
        auto* w = new MainWindow;
        w->show();
        w->startUp();
        importJsonText(w->state(), *w, documentToJson(bench::generateDocument({}), 1765000000000));
        QApplication::processEvents();
        w->state().selectedNodeId = w->state().nodes.front().id;
        w->render();
        w->board().setZoom(1, false);
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

void press(QWidget* target, int code, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, code, mods);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, code, mods);
    QApplication::sendEvent(target, &up);
}

// Right and Left in turns between two neighbouring cards, each with the selection's redraw and
// the paint of the frame.
void BM_ScaleArrowMove(benchmark::State& st) {
    MainWindow& window = keysWindow();
    BoardView& board = window.board();
    board.setFocus(Qt::TabFocusReason);
    press(&board, Qt::Key_Home);
    QApplication::processEvents();
    bool right = true;
    for (auto _ : st) {
        press(&board, right ? Qt::Key_Right : Qt::Key_Left);
        right = !right;
        // The selection's redraw is painted here.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScaleArrowMove)->Unit(benchmark::kMillisecond);

// A screen reader opening the board: the list, its size, the focused card and the first card's
// name and description, after a redraw. Counts the item objects that exist afterwards.
void BM_ScaleAccessibleBoardOpened(benchmark::State& st) {
    MainWindow& window = keysWindow();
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
BENCHMARK(BM_ScaleAccessibleBoardOpened)->Unit(benchmark::kMillisecond);

// Reading the whole list: every card's name, description and state, and every link under it.
void BM_ScaleAccessibleBoardRead(benchmark::State& st) {
    MainWindow& window = keysWindow();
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
BENCHMARK(BM_ScaleAccessibleBoardRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
