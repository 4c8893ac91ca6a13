/*
 * Runs the given work on a thread that is joined at destruction at the latest.
 */
#include "host/thread_ahead.h"

#include <system_error>
#include <utility>

namespace kvarelo::host {

ThreadAhead::ThreadAhead(std::function<void()> work) {
    try {
        thread_ = std::thread(std::move(work));
    } catch (const std::system_error&) {
    }
}

ThreadAhead::~ThreadAhead() { wait(); }

void ThreadAhead::wait() {
    // False after an earlier join or a failed start, when join() would throw.
    if (thread_.joinable()) thread_.join();
}

}  // namespace kvarelo::host
