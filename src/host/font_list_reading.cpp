#include "host/font_list_reading.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace kvarelo::host {

FontListReading::FontListReading(const QFont& font)
    : ThreadAhead([font] {
          QFontDatabase::families();
          // Measuring a text in the font has the toolkit look up the families it would turn to;
          // the face it opens to measure with belongs to this thread and goes with it.
          QFontMetricsF(font).horizontalAdvance(QStringLiteral("Kvarelo"));
      }) {}

}  // namespace kvarelo::host
