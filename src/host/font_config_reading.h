// The system's font configuration, read on a thread of its own while the toolkit connects to the
// display. The first text the window measures needs it, and reading it (the configuration files
// and the font caches they name) takes longer than anything else the window does first.
#pragma once

#include <thread>

namespace kvarelo::host {

class FontConfigReading {
public:
    // Begins reading.
    FontConfigReading();
    // Waits for the reading, if it has not been waited for.
    ~FontConfigReading();
    FontConfigReading(const FontConfigReading&) = delete;
    FontConfigReading& operator=(const FontConfigReading&) = delete;

    // Returns once the configuration is read (or could not be; the toolkit then tries again
    // itself and reports what it finds).
    void wait();

private:
    std::thread thread_;
};

}  // namespace kvarelo::host
