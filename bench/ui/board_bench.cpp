// The board's costs on a large document (2,000 blocks, 3,000 links), offscreen: the full
// redraw (cards, then links), one pointer move of a card drag, the fit, and painting.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "model/document_generator.h"
#include "ui/board_only_hooks.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_interaction.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_view.h"
#include "ui/looks/shell.h"

namespace kvarelo {
namespace {

using Hooks = BoardOnlyHooks;

EditorState largeDocument(const char* prefix = "n") {
    EditorState s = bench::generateDocument({2000, 3000, 0, 0, 0});
    if (std::string(prefix) != "n") {
        // The same network under other ids: nothing of a board drawn for the first is reused.
        for (Node& n : s.nodes) {
            n.id = prefix + n.id;
            if (n.parentQuestionId) *n.parentQuestionId = prefix + *n.parentQuestionId;
        }
        for (FlowRule& r : s.rules) {
            r.id = prefix + r.id;
            r.from = prefix + r.from;
            r.to = prefix + r.to;
        }
    }
    return s;
}

struct Board {
    EditorState state = largeDocument();
    Hooks hooks;
    NoShell shell;
    BoardView view{state, hooks, shell};
    Board() {
        hooks.board = &view;
        view.resize(1100, 800);
        view.show();
        hooks.render();
        QApplication::processEvents();
    }
};

Board& board() {
    static Board* b = new Board;
    return *b;
}

void BM_BoardFullRedrawUnchanged(benchmark::State& st) {
    Board& b = board();
    for (auto _ : st) {
        b.view.renderNodes();
        b.view.renderEdges();
    }
}
BENCHMARK(BM_BoardFullRedrawUnchanged)->Unit(benchmark::kMillisecond);

// A changed text (a card measured anew) and a changed selection, as after a typical edit.
void BM_BoardFullRedrawAfterAnEdit(benchmark::State& st) {
    Board& b = board();
    int round = 0;
    for (auto _ : st) {
        ++round;
        b.state.nodes[round % 2000].text += " i još";
        b.state.selectedNodeId = b.state.nodes[(round * 7) % 2000].id;
        b.view.renderNodes();
        b.view.renderEdges();
    }
}
BENCHMARK(BM_BoardFullRedrawAfterAnEdit)->Unit(benchmark::kMillisecond);

// Every card and link made anew: the first drawing of a document.
void BM_BoardFirstDraw(benchmark::State& st) {
    const EditorState doc = largeDocument();
    for (auto _ : st) {
        st.PauseTiming();
        EditorState state = doc;
        Hooks hooks;
        NoShell shell;
        auto* view = new BoardView(state, hooks, shell);
        hooks.board = view;
        st.ResumeTiming();
        view->renderNodes();
        view->renderEdges();
        st.PauseTiming();
        delete view;
        st.ResumeTiming();
    }
}
BENCHMARK(BM_BoardFirstDraw)->Unit(benchmark::kMillisecond);

// Another document of the same size in place of the drawn one: every item goes, every item
// comes.
void BM_BoardReplaceDocument(benchmark::State& st) {
    const EditorState docs[] = {largeDocument("a"), largeDocument("b")};
    Board& b = board();
    int round = 0;
    for (auto _ : st) {
        st.PauseTiming();
        b.state = docs[round++ % 2];
        st.ResumeTiming();
        b.view.renderNodes();
        b.view.renderEdges();
        st.PauseTiming();
        QApplication::processEvents();  // the gone items are deleted after the event
        st.ResumeTiming();
    }
    b.state = largeDocument();
    b.hooks.render();
}
BENCHMARK(BM_BoardReplaceDocument)->Unit(benchmark::kMillisecond);

// One pointer move of a card drag: the card moves and the links are redrawn.
void BM_BoardCardDragMove(benchmark::State& st) {
    Board& b = board();
    BoardCard* card = b.view.items().card(b.state.nodes[500].id);
    const QPointF grip = card->pos() + QPointF(40, 15);
    b.view.interaction().headerPressed(*card, grip);
    int round = 0;
    for (auto _ : st) {
        ++round;
        b.view.interaction().headerDragged(grip + QPointF(round % 300, (round * 3) % 200));
    }
    b.view.interaction().headerCancelled(b.state.nodes[500].id);
    QApplication::processEvents();
}
BENCHMARK(BM_BoardCardDragMove)->Unit(benchmark::kMicrosecond);

void BM_BoardFitAll(benchmark::State& st) {
    Board& b = board();
    for (auto _ : st) b.view.fitAll();
}
BENCHMARK(BM_BoardFitAll)->Unit(benchmark::kMicrosecond);

// Painting the viewport, fitted (every card in view) and at 100 %.
void BM_BoardPaintFitted(benchmark::State& st) {
    Board& b = board();
    b.view.fitAll();
    for (auto _ : st) {
        QPixmap frame = b.view.viewport()->grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_BoardPaintFitted)->Unit(benchmark::kMillisecond);

void BM_BoardPaintAtFullSize(benchmark::State& st) {
    Board& b = board();
    b.view.setZoom(1, false);
    for (auto _ : st) {
        QPixmap frame = b.view.viewport()->grab();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_BoardPaintAtFullSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvarelo
