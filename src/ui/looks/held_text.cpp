#include "ui/looks/held_text.h"

#include "model/shown_text.h"

namespace kvarelo::looks {

QString HeldText::hold(std::string_view text) {
    size_t end = text.size();
    if (end > kShownBytes) {
        end = kShownBytes;
        // Whole characters only (continuation bytes are 10xxxxxx), and never between the two
        // halves of a CR LF, which the area would read back as two line breaks.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        if (end > 0 && text[end - 1] == '\r') --end;
    }
    rest_.assign(text.substr(end));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

}  // namespace kvarelo::looks
