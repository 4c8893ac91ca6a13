#include "model/dispose_later.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <deque>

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
    bool scheduled = false;
};

Queue& queue() {
    static Queue q;
    return q;
}

void runSlice();

void schedule() {
    Queue& q = queue();
    if (q.scheduled || q.entries.empty()) return;
    q.scheduled = true;
    QTimer::singleShot(0, [] { runSlice(); });
}

void runSlice() {
    Queue& q = queue();
    q.scheduled = false;
    QElapsedTimer spent;
    spent.start();
    while (!q.entries.empty() && spent.nsecsElapsed() < kSliceNanos) {
        if (q.entries.front().step()) {
            QObject::disconnect(q.entries.front().ownerGone);
            q.entries.pop_front();
        }
    }
    schedule();
}

}  // namespace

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
