// The written form of a document: two-space indentation, members in a fixed order, whole numbers
// without a decimal point, other numbers in their shortest round-trip form, UTF-8 as it stands
// apart from the JSON escapes, no line break after the final brace.
#pragma once

#include <cstdint>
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

}  // namespace kvarelo
