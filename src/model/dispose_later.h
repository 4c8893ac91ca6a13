// Large containers that a redraw lets go of, emptied a slice at a time over the next turns of
// the event loop: freeing a hundred thousand entries of a replaced document at once takes longer
// than a frame, and the window should show the new document first. Every container waits in one
// queue, and each turn spends at most a few milliseconds on all of them together.
#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace kvarelo {

namespace dispose {

// Smaller containers are freed at once, where they are let go of.
inline constexpr size_t kLaterFrom = 4096;

// Queues a step that frees part of something and says whether all of it is gone, to be run over
// the next turns while owner lives; when owner goes, what is left goes at once.
void enqueue(QObject* owner, std::function<bool()> step);

// Once everything queued is freed, runs `release` beside the window's thread (freeing the few
// large blocks left, which makes the allocator gather the many small ones first) and then hands
// the freed memory back to the system: after a large document, both take longer than a frame.
void releaseWhenDone(std::function<void()> release);

template <class Container>
void eraseOne(Container& c) {
    if constexpr (requires { c.pop_back(); })
        c.pop_back();
    else
        c.erase(c.begin());
}

}  // namespace dispose

// Takes the container's entries, leaving it empty, and frees them over the next turns while
// `owner` lives.
template <class Container>
void disposeLater(QObject* owner, Container& c) {
    if (c.size() < dispose::kLaterFrom) {
        c = Container{};
        return;
    }
    auto held = std::make_shared<Container>(std::move(c));
    c = Container{};
    dispose::enqueue(owner, [held] {
        for (int i = 0; i < 64 && !held->empty(); ++i) dispose::eraseOne(*held);
        return held->empty();
    });
}

}  // namespace kvarelo
