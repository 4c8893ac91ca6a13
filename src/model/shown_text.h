// How much of a document text the views lay out. A text of any length stays whole in the
// document and in the fields that edit it; a card, a list entry, a label or a screen shows only
// its beginning, so that drawing a 10 MB text costs no more than drawing a page of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvarelo {

// The most of a text, in UTF-8 bytes, that any one place shows: far more than a card, a list
// or a screen has room for, so that every text shorter than this shows exactly as it is.
inline constexpr size_t kShownBytes = 4096;

// How many of a text's bytes a view shows: all of a text of at most kShownBytes bytes; else as
// many as hold whole characters within kShownBytes.
size_t shownLength(std::string_view text);

// The beginning of a text as a view shows it: the whole text when it has at most kShownBytes
// bytes; else as many whole characters as fit in them, followed by "…".
std::string shownText(std::string_view text);

// shownText on one line, as singleLine makes it: the same as singleLine for every text of at
// most kShownBytes bytes.
std::string shownLine(std::string_view text);

}  // namespace kvarelo
