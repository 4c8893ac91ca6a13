// The toolkit's list of the system's fonts, and the faces it turns to where the program's font
// lacks a character, worked out on a thread of its own while the window is begun. Both are kept
// for the whole program and shared by every thread; the window's first text would otherwise
// wait for them.
#pragma once

#include <QFont>
#include <thread>

namespace kvarelo::host {

class FontListReading {
public:
    // Begins, for texts in this font; the application object exists.
    explicit FontListReading(const QFont& font);
    // Waits for the reading, if it has not been waited for.
    ~FontListReading();
    FontListReading(const FontListReading&) = delete;
    FontListReading& operator=(const FontListReading&) = delete;

    // Returns once the list and the faces are known.
    void wait();

private:
    std::thread thread_;
};

}  // namespace kvarelo::host
