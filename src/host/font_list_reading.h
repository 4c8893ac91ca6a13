// The toolkit's list of the system's fonts, and the families it turns to where the program's
// font lacks a character, worked out on a thread of its own while the window is begun. The
// toolkit keeps both for the whole program, for every thread; the window's first text would
// otherwise wait for them.
#pragma once

#include <QFont>
#include <thread>

namespace kvarelo::host {

class FontListReading {
public:
    // Begins, for texts in this font; the application object exists. Where no thread can be
    // started, the window's first text works them out, as it always did.
    explicit FontListReading(const QFont& font);
    // Waits for the reading, if it has not been waited for.
    ~FontListReading();
    FontListReading(const FontListReading&) = delete;
    FontListReading& operator=(const FontListReading&) = delete;

    // Returns once the list and the families are known.
    void wait();

private:
    std::thread thread_;
};

}  // namespace kvarelo::host
