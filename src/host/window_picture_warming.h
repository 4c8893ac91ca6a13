// A window's picture, the memory its frames are painted into (on X11 shared with the display
// server), is new memory until the first frame is painted into it: that paint stops at each of
// its pages (some 1,300 for the window at its starting size) for the system to provide one.
// Warming has a thread of its own ask for those pages while the window's thread loads the
// example, so that the first frame finds them there. The pages are only asked for, never
// written: whatever the window paints there stays as it is, whenever the thread comes.
#pragma once

#include <atomic>
#include <optional>

#include "host/thread_ahead.h"

class QWidget;

namespace kvarelo::host {

class WindowPictureWarming {
public:
    // Makes the picture of this shown window at the window's size, as its first paint would,
    // and begins on it. Does nothing but on X11 and the offscreen platform, where the picture
    // is an image in the program's memory from the moment it is made (elsewhere, as on Wayland,
    // it exists only while a frame is painted), nor where the window's pixels are not one to a
    // pixel of the picture (a scaled screen: the picture is then made at the first paint), nor
    // where the thread cannot be started. Should the window be given another size before its
    // first frame (a window manager enlarging it), the first paint makes a picture anew, and
    // this one is warmed in vain.
    explicit WindowPictureWarming(QWidget& window);
    // Stops (see stop()).
    ~WindowPictureWarming();
    WindowPictureWarming(const WindowPictureWarming&) = delete;
    WindowPictureWarming& operator=(const WindowPictureWarming&) = delete;

    // Returns once the thread has stopped: at once if it is done, else after the pages in hand.
    void stop();

private:
    std::atomic<bool> stopping_{false};
    std::optional<ThreadAhead> thread_;
};

}  // namespace kvarelo::host
