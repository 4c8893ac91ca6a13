#include "ui/looks/held_text.h"

#include "model/shown_text.h"

namespace kvarelo::looks {

QString HeldText::hold(std::string_view text) {
    size_t end = shownLength(text);
    // Never between the two halves of a CR LF, which the area would read back as two line breaks.
    if (end < text.size() && end > 0 && text[end - 1] == '\r') --end;
    rest_.assign(text.substr(end));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

}  // namespace kvarelo::looks
