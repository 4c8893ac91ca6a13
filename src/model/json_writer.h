// The written form of a document: two-space indentation, members in a fixed order, whole numbers
// without a decimal point, other numbers in their shortest round-trip form, UTF-8 as it stands
// apart from the JSON escapes, no line break after the final brace.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/records.h"

namespace kvarelo {

// The moment in the 24-character UTC form, such as "2026-08-21T18:42:01.068Z".
std::string formatUtcMillis(std::int64_t millisSinceEpoch);

// The whole document with `version` 9 and `exportedAt` the given moment. The designs are written
// as they stand, one entry for each screen in node-list order (call ensureScreenDesign first).
std::string documentToJson(const EditorState& s, std::int64_t exportedAtMillis);

// Pieces of the written form, for the writer and its tests.
void appendJsonString(std::string& out, std::string_view text);
void appendJsonNumber(std::string& out, double value);
void appendJsonValue(std::string& out, const Json& value, int depth);

// The double a JSON number stands for: an infinity beyond the range of a double, 0 below it;
// none when the text is not a number.
std::optional<double> jsonNumberValue(std::string_view token);

// Numbers of members the program keeps without knowing them are written back digit for digit.
// One that a double or a 64-bit whole number holds exactly in its written form is kept as that
// value; any other (more digits, another spelling, beyond the range of a double) as its text,
// in a binary value with this subtype.
inline constexpr std::uint64_t kNumberTextSubtype = 0x4b;
Json numberAsWritten(std::string_view token);
// The text of a number kept by numberAsWritten as text; none for any other value.
std::optional<std::string_view> keptNumberText(const Json& value);

// The text a condition value read as a number, a truth value or null stands for: a number in
// the written form of numbers (a whole number with every digit, one beyond the range of a double
// as written), "true" / "false", and the empty text for null and for a value left out.
std::string readValueText(const Json& value);

}  // namespace kvarelo
