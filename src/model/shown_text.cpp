/*
 * Cuts a long text at a character boundary for display: shownLength finds the cut, and the other
 * two functions add the ellipsis only when something was left out.
 */
#include "model/shown_text.h"

#include "model/screen_texts.h"

namespace kvarelo {
namespace {

constexpr std::string_view kMore = "…";

}  // namespace

size_t shownLength(std::string_view text) {
    if (text.size() <= kShownBytes) return text.size();
    size_t end = kShownBytes;
    // Continuation bytes (10xxxxxx) belong to the character begun before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

std::string shownText(std::string_view text) {
    if (text.size() <= kShownBytes) return std::string(text);
    std::string out(text.substr(0, shownLength(text)));
    out += kMore;
    return out;
}

std::string shownLine(std::string_view text) {
    if (text.size() <= kShownBytes) return singleLine(text);
    // The cut comes before the joining of lines, so the work stays bounded by kShownBytes.
    std::string out = singleLine(text.substr(0, shownLength(text)));
    out += kMore;
    return out;
}

}  // namespace kvarelo
