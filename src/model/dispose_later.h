// Large containers that a redraw lets go of, emptied a slice at a time over the next turns of
// the event loop: freeing a hundred thousand entries of a replaced document at once takes longer
// than a frame, and the window should show the new document first.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <utility>

namespace kvarelo {

namespace dispose {

// Smaller containers are freed at once, where they are let go of.
inline constexpr size_t kLaterFrom = 4096;
// How long one turn of the event loop spends freeing.
inline constexpr qint64 kSliceNanos = 3'000'000;

template <class Container>
void eraseOne(Container& c) {
    if constexpr (requires { c.pop_back(); })
        c.pop_back();
    else
        c.erase(c.begin());
}

template <class Container>
void freeSlice(QObject* context, std::shared_ptr<Container> held) {
    QElapsedTimer spent;
    spent.start();
    for (size_t done = 1; !held->empty(); ++done) {
        eraseOne(*held);
        if (done % 64 == 0 && !held->empty() && spent.nsecsElapsed() > kSliceNanos) {
            QTimer::singleShot(0, context, [context, held] { freeSlice(context, held); });
            return;
        }
    }
}

}  // namespace dispose

// Takes the container's entries, leaving it empty, and frees them over the next turns while
// `context` lives (what is left goes with it).
template <class Container>
void disposeLater(QObject* context, Container& c) {
    if (c.size() < dispose::kLaterFrom) {
        c = Container{};
        return;
    }
    auto held = std::make_shared<Container>(std::move(c));
    c = Container{};
    QTimer::singleShot(0, context, [context, held] { dispose::freeSlice(context, held); });
}

}  // namespace kvarelo
