#include "model/shown_text.h"

#include "model/screen_texts.h"

namespace kvarelo {
namespace {

constexpr std::string_view kMore = "…";

// The first kShownBytes bytes of a longer text, without the start of a character cut in two.
std::string_view head(std::string_view text) {
    size_t end = kShownBytes;
    // Continuation bytes (10xxxxxx) belong to the character begun before them.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string shownText(std::string_view text) {
    if (text.size() <= kShownBytes) return std::string(text);
    std::string out(head(text));
    out += kMore;
    return out;
}

std::string shownLine(std::string_view text) {
    if (text.size() <= kShownBytes) return singleLine(text);
    std::string out = singleLine(head(text));
    out += kMore;
    return out;
}

}  // namespace kvarelo
