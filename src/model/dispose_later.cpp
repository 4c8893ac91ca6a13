#include "model/dispose_later.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kvarelo::dispose {
namespace {

// How long one turn of the event loop spends freeing, for all containers together.
constexpr qint64 kSliceNanos = 3'000'000;

struct Entry {
    QObject* owner;
    std::function<bool()> step;
    QMetaObject::Connection ownerGone;
};

struct Queue {
    std::deque<Entry> entries;
    // One slice a turn: a timer of no delay fires once each time the event loop comes round,
    // where a call posted from the slice would run again within the same turn. It belongs to
    // the application, and goes with it.
    QPointer<QTimer> turns;
    // What is released beside the window's thread once the entries are done.
    std::vector<std::function<void()>> releases;
};

Queue& queue() {
    static Queue q;
    return q;
}

// Whether memory is being handed back beside the window's thread.
std::atomic<bool> releasing{false};
// How long to wait before looking again whether that has ended.
constexpr int kReleaseRetryMillis = 50;

void releaseIfDone() {
    Queue& q = queue();
    if (q.releases.empty() || !q.entries.empty()) return;
    if (releasing.exchange(true)) {
        QTimer::singleShot(kReleaseRetryMillis, [] { releaseIfDone(); });
        return;
    }
    std::thread([releases = std::move(q.releases)]() mutable {
        for (auto& release : releases) release();
        releases.clear();
#if defined(__GLIBC__)
        // The replaced document was freed in many small blocks that glibc keeps for the
        // process; hand them back, so that a large document read once does not keep the
        // program large.
        ::malloc_trim(0);
#endif
        releasing = false;
    }).detach();
    q.releases.clear();
}

void runSlice();

void schedule() {
    Queue& q = queue();
    if (q.entries.empty()) return;
    if (!q.turns) {
        q.turns = new QTimer(QCoreApplication::instance());
        q.turns->setSingleShot(true);
        q.turns->setInterval(0);
        QObject::connect(q.turns, &QTimer::timeout, [] { runSlice(); });
    }
    if (!q.turns->isActive()) q.turns->start();
}

void runSlice() {
    Queue& q = queue();
    QElapsedTimer spent;
    spent.start();
    while (!q.entries.empty() && spent.nsecsElapsed() < kSliceNanos) {
        if (q.entries.front().step()) {
            QObject::disconnect(q.entries.front().ownerGone);
            q.entries.pop_front();
        }
    }
    schedule();
    releaseIfDone();
}

}  // namespace

void releaseWhenDone(std::function<void()> release) {
    queue().releases.push_back(std::move(release));
    releaseIfDone();
}

void enqueue(QObject* owner, std::function<bool()> step) {
    Queue& q = queue();
    q.entries.push_back({owner, std::move(step), {}});
    q.entries.back().ownerGone = QObject::connect(owner, &QObject::destroyed, [owner] {
        // What the owner let go of goes with it.
        std::erase_if(queue().entries, [owner](const Entry& e) { return e.owner == owner; });
    });
    schedule();
}

}  // namespace kvarelo::dispose
