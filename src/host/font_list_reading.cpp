#include "host/font_list_reading.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace kvarelo::host {

FontListReading::FontListReading(const QFont& font)
    : thread_([font] {
          QFontDatabase::families();
          // Measuring a text in the font has the toolkit look up the faces it would turn to;
          // the face it opens for this thread is this thread's own and goes with it.
          QFontMetricsF(font).horizontalAdvance(QStringLiteral("Kvarelo"));
      }) {}

FontListReading::~FontListReading() { wait(); }

void FontListReading::wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace kvarelo::host
