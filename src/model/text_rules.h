// How texts are compared everywhere in the program: trimming, lower-casing and reading a text as
// a number. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvarelo {

// Removes, at both ends, the Unicode space separators, tab, line feed, vertical tab, form feed,
// carriage return, U+2028, U+2029 and U+FEFF. U+0085, U+180E and U+200B stay.
std::string_view trimView(std::string_view text);
std::string trimText(std::string_view text);

// The Unicode default lower-case mapping, the full one and independent of the user's locale:
// "İ" becomes "i" and a combining dot, a capital sigma at the end of a word becomes "ς".
std::string lowerText(std::string_view text);

// Reads a whole text as a number: the empty text is 0; decimal numbers with an optional sign,
// point and exponent; unsigned 0x / 0b / 0o integers; "Infinity" with an optional sign. Nothing
// when the text has any other form. Values beyond the range of a double are infinite, values
// too small to represent are 0. The caller trims first.
std::optional<double> textToNumber(std::string_view text);

}  // namespace kvarelo
