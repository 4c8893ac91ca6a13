#include "host/font_config_reading.h"

#include <fontconfig/fontconfig.h>

namespace kvarelo::host {

// The toolkit's own first use of the configuration finds it loaded and goes on at once.
FontConfigReading::FontConfigReading() : thread_([] { FcInit(); }) {}

FontConfigReading::~FontConfigReading() { wait(); }

void FontConfigReading::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace kvarelo::host
