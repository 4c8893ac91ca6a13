// The toolkit's list of the system's fonts, and the families it turns to where the program's
// font lacks a character, worked out on a thread of its own while the window is begun. The
// toolkit keeps both for the whole program, for every thread; the window's first text would
// otherwise wait for them.
#pragma once

#include <QFont>

#include "host/thread_ahead.h"

namespace kvarelo::host {

// Begins, for texts in this font, once the application object exists; wait() returns once the
// list and the families are known.
class FontListReading : public ThreadAhead {
public:
    explicit FontListReading(const QFont& font);
};

}  // namespace kvarelo::host
