/*
 * Trims, lower-cases and reads UTF-8 texts by rules that ignore the user's locale. Trimming moves
 * inward from both ends one code point at a time, reading forward with decodeAt and stepping back
 * with previousStart. A number is tried as empty text, infinity, prefixed integer and then
 * decimal, whose syntax isDecimal checks before readDecimal converts it. The number functions
 * don't trim, so a blank at either end makes the text unreadable as a number.
 */
#include "model/text_rules.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <vector>

namespace kvarelo {
namespace {

bool isTrimmed(char32_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0xA0: case 0x1680: case 0x202F: case 0x205F: case 0x3000:
        case 0x2028: case 0x2029: case 0xFEFF:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

// The code point that starts at `i`, and its length in bytes; a broken sequence reads as one
// byte that is never trimmed.
char32_t decodeAt(std::string_view s, size_t i, size_t& length) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The bounds check makes a sequence cut off by the end of the text fall through to the
    // one-byte case. bits has no such check and may be used only after cont has confirmed the same
    // byte.
    auto cont = [&](size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto bits = [&](size_t k) { return static_cast<char32_t>(s[i + k] & 0x3F); };
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0 && cont(1)) {
        length = 2;
        return (static_cast<char32_t>(b0 & 0x1F) << 6) | bits(1);
    }
    if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        length = 3;
        // For example, E2 80 A8 gives 0x2000, 0 and 0x28, together U+2028.
        return (static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2);
    }
    if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        length = 4;
        return (static_cast<char32_t>(b0 & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) |
               bits(3);
    }
    length = 1;
    return 0xFFFD;
}

// The start of the code point that ends just before `end`.
size_t previousStart(std::string_view s, size_t end) {
    // Needs end > 0. Steps back over at most three continuation bytes, since a character has at
    // most four; in broken text the result may not begin a character ending at end, so the caller
    // checks that.
    size_t i = end - 1;
    size_t steps = 0;
    while (i > 0 && steps < 3 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        --i;
        ++steps;
    }
    return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: [+-] (digits [. digits?] | . digits) [(e|E) [+-] digits].
bool isDecimal(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++intDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++fracDigits;
    }
    // "5." and ".5" pass, but a point or a sign alone has no digit and fails.
    if (intDigits == 0 && fracDigits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

// The double nearest to a decimal number already known to be well formed, read in the "C"
// locale whatever the user's locale says about the decimal point.
double readDecimal(std::string_view t) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // A string_view need not end in a null character, which strtod_l relies on to stop.
    const std::string copy(t);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Above every base in use, so the v >= base test rejects the character.
    return 99;
}

// An unsigned integer in base 2, 8 or 16, rounded to the nearest double.
std::optional<double> readPowerOfTwoBase(std::string_view digits, int bitsPerDigit) {
    if (digits.empty()) return std::nullopt;
    const int base = 1 << bitsPerDigit;
    std::vector<bool> bits;
    bits.reserve(digits.size() * static_cast<size_t>(bitsPerDigit));
    for (char c : digits) {
        const int v = digitValue(c);
        if (v >= base) return std::nullopt;
        // Highest bit first, so the digit a in base 16 adds 1, 0, 1, 0.
        for (int b = bitsPerDigit - 1; b >= 0; --b) bits.push_back((v >> b) & 1);
    }
    // Leading zeros are dropped so that the 64 bits taken below begin with a 1 and none is wasted.
    size_t first = 0;
    while (first < bits.size() && !bits[first]) ++first;
    const size_t length = bits.size() - first;
    if (length == 0) return 0.0;
    // The top 64 bits exactly, the rest folded into the lowest bit so that rounding to 53 bits
    // still sees whether anything lay below.
    std::uint64_t top = 0;
    const size_t taken = std::min<size_t>(length, 64);
    for (size_t k = 0; k < taken; ++k) top = (top << 1) | bits[first + k];
    bool sticky = false;
    for (size_t k = first + taken; k < bits.size(); ++k) sticky = sticky || bits[k];
    if (sticky) top |= 1;
    // For a 1 followed by 16 zeros in base 16, length is 65 and top is 2^63; scaling by the one
    // remaining bit gives 2^64. The cap of 4096 keeps the exponent within int and still lies far
    // beyond a double's range, so huge inputs become infinite.
    return std::ldexp(static_cast<double>(top), static_cast<int>(std::min<size_t>(length - taken, 4096)));
}

}  // namespace

std::string_view trimView(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t length = 1;
        if (!isTrimmed(decodeAt(text, begin, length))) break;
        begin += length;
    }
    size_t end = text.size();
    while (end > begin) {
        const size_t start = previousStart(text, end);
        size_t length = 1;
        const char32_t c = decodeAt(text, start, length);
        // The length test stops at stray bytes: in E3 80 80 80 the step back lands on E3, whose
        // character is only three bytes long, so the last byte isn't a blank's and stays.
        if (start + length != end || !isTrimmed(c)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::string trimText(std::string_view text) { return std::string(trimView(text)); }

std::string lowerText(std::string_view text) {
    // Pure ASCII text is lowered byte by byte, which gives the same result without converting to
    // UTF-16 and back.
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The root locale turns "I" into "i" even where Turkish rules would give a dotless letter.
    u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::optional<double> textToNumber(std::string_view t) {
    if (t.empty()) return 0.0;
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    // The prefix must come first, so "-0x10" goes on to the decimal check and is refused; "0x"
    // alone leaves no digits and is refused as well.
    if (t.size() >= 2 && t[0] == '0') {
        switch (t[1]) {
            case 'x': case 'X': return readPowerOfTwoBase(t.substr(2), 4);
            case 'b': case 'B': return readPowerOfTwoBase(t.substr(2), 1);
            case 'o': case 'O': return readPowerOfTwoBase(t.substr(2), 3);
            default: break;
        }
    }
    // strtod_l would also take "nan" or "inf" and would stop quietly at trailing characters, so
    // the whole text has to pass this check first.
    if (!isDecimal(t)) return std::nullopt;
    return readDecimal(t);
}

}  // namespace kvarelo
