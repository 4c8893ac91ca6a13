// Work the program does early on a thread of its own, beside the window's thread, so that what
// the window needs later is ready when it comes: only ever work the toolkit or the system would
// otherwise do on the window's thread when first asked. Where no thread can be started, the
// work is left to be done there, as it always was.
#pragma once

#include <functional>
#include <thread>

namespace kvarelo::host {

class ThreadAhead {
public:
    // Begins the work.
    explicit ThreadAhead(std::function<void()> work);
    // Waits for the work, if it has not been waited for.
    ~ThreadAhead();
    ThreadAhead(const ThreadAhead&) = delete;
    ThreadAhead& operator=(const ThreadAhead&) = delete;

    // Returns once the work is done (at once if it never began).
    void wait();

private:
    std::thread thread_;
};

}  // namespace kvarelo::host
