// What a user feels on the board: one gesture as a whole frame, the event sent to the board's
// viewport and then the viewport painted, on questionnaires laid out in columns (200, 2,000 and
// 10,000 blocks) and on the generated 2,000-block document with its long crossing links. Each
// gesture at the zooms of 25 %, 50 %, 100 % and 180 %, and on the fitted board.
//
// BM_ZoomRun: the wheel turned notch after notch through the zooms and back (see zoomRun).
//
// BM_Rest: after a zoom step, what the window spends from the moment the gesture rests until the
// exact frame is on screen: every turn of the event loop it takes (the board painted into its
// picture a slice at a time where that is worth it, then the frame). Its time is their sum; the
// counter longest_ms is the longest single turn of a rest, the longest the window is held, on
// average over the rests measured, and worst_ms the longest of them all. With
// KVARELO_BENCH_REST_DIRECT=1 the board paints at once, as it did before it painted in slices.
// With KVARELO_BENCH_UNSHARED=1 nothing on the moving board is drawn from shared pictures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "model/board_geometry.h"
#include "model/document_generator.h"
#include "model/layered_document.h"
#include "ui/board_only_hooks.h"
#include "ui/build/board/board_card.h"
#include "ui/build/board/board_items.h"
#include "ui/build/board/board_shared_pictures.h"
#include "ui/build/board/board_text.h"
#include "ui/build/board/board_view.h"
#include "ui/looks/shell.h"

namespace kvarelo {
namespace {

// The board's part of the window at its starting size.
constexpr int kViewWidth = 860;
constexpr int kViewHeight = 836;

using Hooks = BoardOnlyHooks;

struct Document {
    const char* name;
    std::function<EditorState()> make;
};

const Document kDocuments[] = {
    {"layered200", [] { return bench::generateLayeredDocument(200); }},
    {"layered2000", [] { return bench::generateLayeredDocument(2000); }},
    {"layered10000", [] { return bench::generateLayeredDocument(10000); }},
    {"generated2000", [] { return bench::generateDocument({2000, 3000, 0, 0, 0}); }},
};

// One board at a time, drawn and shown; made again when another document is asked for.
struct Board {
    EditorState state;
    Hooks hooks;
    NoShell shell;
    BoardView view{state, hooks, shell};
    QImage frame;

    explicit Board(EditorState doc) : state(std::move(doc)) {
        hooks.board = &view;
        view.resize(kViewWidth, kViewHeight);
        view.show();
        // KVARELO_BENCH_SHOW_ALL=1: every item kept shown and every text shaped anew, as the
        // board painted before it hid what is out of view (the figures to compare with).
        if (qEnvironmentVariableIntValue("KVARELO_BENCH_SHOW_ALL")) {
            view.setHidingOutOfView(false);
            board::setShapedTextKept(false);
        }
        // KVARELO_BENCH_EXACT=1: every frame painted exactly, as the board paints at rest (and
        // painted every frame before it drew the links in their quick form while moving).
        if (qEnvironmentVariableIntValue("KVARELO_BENCH_EXACT")) view.setQuickInMotion(false);
        if (qEnvironmentVariableIntValue("KVARELO_BENCH_REST_DIRECT"))
            view.setRestPainting(BoardView::RestPainting::Direct);
        // KVARELO_BENCH_UNSHARED=1: while moving, every card drawn small keeps its own picture and
        // every label is drawn as text, as before they were laid down from shared pictures.
        if (qEnvironmentVariableIntValue("KVARELO_BENCH_UNSHARED")) board::setSharing(false);
        hooks.render();
        QApplication::processEvents();
    }

    // The zoom in hundredths, 0 for the fitted board; the view centred on the document's middle
    // block otherwise.
    void place(int zoom) {
        if (zoom == 0) {
            view.fitAll();
        } else {
            view.setZoom(zoom / 100.0, false);
            const Node& middle = state.nodes[state.nodes.size() / 2];
            view.centerOn(middle.x + 117, middle.y + 60);
        }
        QApplication::processEvents();
    }

    // The viewport painted whole, as after a change that touches all of it.
    void paint() {
        QWidget* vp = view.viewport();
        const qreal ratio = vp->devicePixelRatioF();
        const QSize size = vp->size() * ratio;
        if (frame.size() != size) {
            frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(ratio);
        }
        vp->render(&frame);
    }

    void wheel(int delta, Qt::KeyboardModifiers modifiers) {
        QWidget* vp = view.viewport();
        const QPointF at(vp->width() / 2.0, vp->height() / 2.0);
        QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QWidget* vp = view.viewport();
        QMouseEvent e(type, QPointF(at), vp->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }

    // The header of the card nearest the viewport's centre, in viewport pixels.
    QPoint headerInView() const {
        const QPointF centre =
            view.mapToScene(view.viewport()->rect().center());
        const Node* best = nullptr;
        double bestDistance = 0;
        for (const Node& n : state.nodes) {
            const double dx = n.x + 117 - centre.x(), dy = n.y + 20 - centre.y();
            const double d = dx * dx + dy * dy;
            if (!best || d < bestDistance) best = &n, bestDistance = d;
        }
        return view.mapFromScene(QPointF(best->x + 60, best->y + 12));
    }
};

std::unique_ptr<Board>& current() {
    // Never destroyed: the last board's widgets would go after the application, at exit.
    static auto* board = new std::unique_ptr<Board>();
    return *board;
}

Board& boardFor(const Document& doc) {
    // Benchmarks get copies of their document's entry; its name tells them apart.
    static const char* shown = nullptr;
    if (shown != doc.name) {
        current().reset();
        QApplication::processEvents();
        current() = std::make_unique<Board>(doc.make());
        shown = doc.name;
    }
    return *current();
}

// The frames of a gesture: its event, then the repaint. Kept apart from the setting up, so that
// a profiler can count this alone (valgrind --toggle-collect='*frames*').
template <class Gesture>
[[gnu::noinline]] void frames(benchmark::State& st, Board& b, Gesture gesture) {
    for (auto _ : st) {
        gesture();
        b.paint();
    }
}

void zoomStep(benchmark::State& st, const Document& doc, int zoom) {
    Board& b = boardFor(doc);
    b.place(zoom);
    // In and out in turns, so that the zoom stays where it was placed; from the top of the range
    // the first step goes down.
    int direction = b.state.zoom >= 1.8 ? -120 : 120;
    frames(st, b, [&] {
        b.wheel(direction, Qt::ControlModifier);
        direction = -direction;
    });
}

void scrollStep(benchmark::State& st, const Document& doc, int zoom) {
    Board& b = boardFor(doc);
    b.place(zoom);
    int direction = b.view.verticalScrollBar()->value() > 0 ? 120 : -120;
    frames(st, b, [&] {
        b.wheel(direction, Qt::NoModifier);
        direction = -direction;
    });
}

void dragMove(benchmark::State& st, const Document& doc, int zoom) {
    Board& b = boardFor(doc);
    b.place(zoom);
    const QPoint grip = b.headerInView();
    b.mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    int round = 0;
    frames(st, b, [&] {
        ++round;
        b.mouse(QEvent::MouseMove, grip + QPoint(round % 2 ? 7 : -7, round % 3), Qt::LeftButton);
    });
    b.mouse(QEvent::MouseButtonRelease, grip, Qt::NoButton);
    QApplication::processEvents();
}

// Longer than the board waits after a gesture's last step before it paints exactly.
constexpr unsigned long kRestWaitMillis = 170;

void restAfterZoom(benchmark::State& st, const Document& doc, int zoom) {
    Board& b = boardFor(doc);
    b.place(zoom);
    int direction = b.state.zoom >= 1.8 ? -120 : 120;
    double longest = 0, worst = 0, turns = 0;
    for (auto _ : st) {
        b.wheel(direction, Qt::ControlModifier);
        direction = -direction;
        b.paint();
        // The gesture's own frame on screen, then the rest timer's wait, untimed.
        QApplication::processEvents();
        QThread::msleep(kRestWaitMillis);
        double busy = 0, held = 0;
        for (bool painted = false; !painted;) {
            painted = !b.view.inMotion();
            QElapsedTimer clock;
            clock.start();
            QApplication::processEvents();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            busy += ms;
            held = std::max(held, ms);
            ++turns;
        }
        longest += held;
        worst = std::max(worst, held);
        st.SetIterationTime(busy / 1000);
    }
    st.counters["longest_ms"] = benchmark::Counter(longest, benchmark::Counter::kAvgIterations);
    st.counters["worst_ms"] = worst;
    st.counters["turns"] = benchmark::Counter(turns, benchmark::Counter::kAvgIterations);
}

// Lets the board come to rest, paint its exact frame and draw the pictures for the next gesture,
// as between two gestures of a user. Returns the time the pictures took, in milliseconds.
double settle(Board& b) {
    QApplication::processEvents();
    QThread::msleep(kRestWaitMillis);
    for (bool painted = false; !painted;) {
        painted = !b.view.inMotion();
        QApplication::processEvents();
    }
    QElapsedTimer clock;
    clock.start();
    while (b.view.preparingPictures()) QApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

// One notch of a zoom run and its frame, apart so that a profiler can count the notches alone
// (valgrind --toggle-collect='*notch*').
[[gnu::noinline]] void notch(Board& b, int direction) {
    b.wheel(direction, Qt::ControlModifier);
    b.paint();
}

// BM_ZoomRun: a wheel turned on and on, one notch a frame, from 100 % down to 25 % and back up
// to 100 % without a pause, from a board at rest. Its time is the mean frame; longest_ms is a
// run's longest frame on average over the runs, and worst_ms the longest frame of them all.
// Between runs the board rests and draws the cards in view into the pictures the next run's
// notches stretch; ahead_ms is what that took after a run, in slices between events.
void zoomRun(benchmark::State& st, const Document& doc, int zoom) {
    Board& b = boardFor(doc);
    b.place(zoom);
    settle(b);
    double worst = 0, longest = 0, frames = 0, ahead = 0;
    // KVARELO_BENCH_NOTCHES=1: every notch's zoom and time printed, a line each.
    static const bool printNotches = qEnvironmentVariableIntValue("KVARELO_BENCH_NOTCHES");
    for (auto _ : st) {
        double busy = 0, held = 0;
        int notches = 0;
        for (const int direction : {-120, 120}) {
            const double end = direction < 0 ? kMinZoom : zoom / 100.0;
            // At most as many notches as the whole range takes, whatever the zoom does.
            for (int n = 0;
                 n < 40 && (direction < 0 ? b.state.zoom > end + 1e-9 : b.state.zoom < end - 1e-9);
                 ++n) {
                QElapsedTimer clock;
                clock.start();
                notch(b, direction);
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                busy += ms;
                held = std::max(held, ms);
                ++notches;
                if (printNotches) std::fprintf(stderr, "notch %3.0f %% %6.2f ms\n", b.state.zoom * 100, ms);
            }
        }
        frames += notches;
        longest += held;
        worst = std::max(worst, held);
        st.SetIterationTime(busy / 1000 / std::max(notches, 1));
        b.place(zoom);
        ahead += settle(b);
    }
    st.counters["longest_ms"] = benchmark::Counter(longest, benchmark::Counter::kAvgIterations);
    st.counters["worst_ms"] = worst;
    st.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    st.counters["ahead_ms"] = benchmark::Counter(ahead, benchmark::Counter::kAvgIterations);
}

const int kZooms[] = {100, 25, 50, 180, 0};

const bool registered = [] {
    using Gesture = void (*)(benchmark::State&, const Document&, int);
    const std::pair<const char*, Gesture> gestures[] = {
        {"ZoomStep", zoomStep}, {"ScrollStep", scrollStep}, {"DragMove", dragMove}};
    for (const Document& doc : kDocuments)
        for (const auto& [gesture, run] : gestures)
            for (const int zoom : kZooms) {
                const std::string name = std::string("BM_Frame/") + doc.name + "/" + gesture +
                                         (zoom ? "/zoom:" + std::to_string(zoom) : "/fitted");
                benchmark::RegisterBenchmark(name.c_str(), run, doc, zoom)
                    ->Unit(benchmark::kMillisecond);
            }
    for (const Document& doc : kDocuments)
        benchmark::RegisterBenchmark((std::string("BM_ZoomRun/") + doc.name).c_str(), zoomRun, doc,
                                     100)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    for (const Document& doc : kDocuments)
        for (const int zoom : kZooms) {
            const std::string name = std::string("BM_Rest/") + doc.name +
                                     (zoom ? "/zoom:" + std::to_string(zoom) : "/fitted");
            benchmark::RegisterBenchmark(name.c_str(), restAfterZoom, doc, zoom)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        }
    return true;
}();

}  // namespace
}  // namespace kvarelo
