#include "host/font_config_reading.h"

#include <fontconfig/fontconfig.h>

namespace kvarelo::host {

// The toolkit's own first use of the configuration finds it loaded and goes on at once.
FontConfigReading::FontConfigReading() : ThreadAhead([] { FcInit(); }) {}

}  // namespace kvarelo::host
