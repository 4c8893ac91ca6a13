// The texts a questionnaire screen shows and the value its number field hands on.
#pragma once

#include <string>
#include <string_view>

#include "model/records.h"

namespace kvarelo {

// The screen's title: the design's title without blanks at either end, or the block's text when
// that leaves nothing.
std::string screenTitle(const ScreenDesign& d, const Node& block);

// A text as it shows on one line: every run of spaces, tabs and line breaks (including the
// Unicode line and paragraph separators) becomes one space, and none is left at either end.
std::string singleLine(std::string_view text);

// What the number field hands on: the text when it is a decimal number (an optional minus sign,
// digits with a point or a comma as decimal separator, an optional exponent), written with a
// point; otherwise the empty text.
std::string numberFieldValue(std::string_view typed);

// Whether a text could still become a decimal number by typing more: what the number field
// lets the user type.
bool numberFieldAccepts(std::string_view typed);

}  // namespace kvarelo
