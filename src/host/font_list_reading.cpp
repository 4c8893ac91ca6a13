#include "host/font_list_reading.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <system_error>

namespace kvarelo::host {

FontListReading::FontListReading(const QFont& font) {
    try {
        thread_ = std::thread([font] {
            QFontDatabase::families();
            // Measuring a text in the font has the toolkit look up the families it would turn
            // to; the face it opens to measure with belongs to this thread and goes with it.
            QFontMetricsF(font).horizontalAdvance(QStringLiteral("Kvarelo"));
        });
    } catch (const std::system_error&) {
    }
}

FontListReading::~FontListReading() { wait(); }

void FontListReading::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace kvarelo::host
