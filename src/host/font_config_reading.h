// The system's font configuration, read on a thread of its own while the toolkit connects to the
// display. The first text the window measures needs it, and reading it (the configuration files
// and the font caches they name) takes longer than anything else the window does first.
#pragma once

#include "host/thread_ahead.h"

namespace kvarelo::host {

// Begins reading; wait() returns once the configuration is read (or could not be; the toolkit
// then tries again itself and reports what it finds).
class FontConfigReading : public ThreadAhead {
public:
    FontConfigReading();
};

}  // namespace kvarelo::host
