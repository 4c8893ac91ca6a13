#include "model/screen_texts.h"

#include "model/text_rules.h"

namespace kvarelo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the line break or blank starting at i, or 0 when none starts there.
size_t blankAt(std::string_view t, size_t i) {
    switch (t[i]) {
        case ' ':
        case '\t':
        case '\n':
        case '\v':
        case '\f':
        case '\r':
            return 1;
        default:
            break;
    }
    // U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR, which would break the line.
    if (t.compare(i, 3, "\xE2\x80\xA8") == 0 || t.compare(i, 3, "\xE2\x80\xA9") == 0) return 3;
    return 0;
}

// Reads a decimal number from the start of t: an optional minus sign, digits with an optional
// point or comma and more digits, an optional exponent. `end` is where reading stopped and
// `complete` whether what was read is a whole number rather than the beginning of one.
struct NumberScan {
    size_t end = 0;
    bool complete = false;
};

NumberScan scanNumber(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    size_t mantissaDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++mantissaDigits;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return {i, false};
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++exponentDigits;
        return {i, exponentDigits > 0};
    }
    return {i, true};
}

}  // namespace

std::string screenTitle(const ScreenDesign& d, const Node& block) {
    std::string_view title = trimView(d.title);
    return title.empty() ? block.text : std::string(title);
}

std::string singleLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (size_t i = 0; i < text.size();) {
        if (size_t n = blankAt(text, i)) {
            pendingSpace = !out.empty();
            i += n;
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out += text[i++];
    }
    return out;
}

std::string numberFieldValue(std::string_view typed) {
    const NumberScan scan = scanNumber(typed);
    if (!scan.complete || scan.end != typed.size()) return {};
    std::string value(typed);
    for (char& c : value)
        if (c == ',') c = '.';
    return value;
}

bool numberFieldAccepts(std::string_view typed) {
    // Reading stops only at a character that no continuation could make part of a number.
    return scanNumber(typed).end == typed.size();
}

}  // namespace kvarelo
