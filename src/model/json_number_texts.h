// The numbers of a JSON text as written, for the reader: the parser keeps only what a double or
// a 64-bit whole number holds, and refuses whole numbers of 2^64 and more and values beyond the
// range of a double, though JSON allows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarelo {

// The text of a document and the written form of its numbers. Members the program keeps
// unknown must keep every digit, and the numbers the program reads itself must refuse only
// where they are out of range, so numbers are also taken from the text as written: the n-th
// number of the parsed document is the n-th number token of the text.
class NumberTexts {
public:
    explicit NumberTexts(std::string_view text) : text_(text) {}

    // The text again with every number replaced by 0, which the parser always takes, so that a
    // document with numbers it refuses still parses to the same shape; none when the text holds
    // no number. From then on every number is read from its text.
    std::optional<std::string> withNumbersAsZero();

    // Whether the parsed numbers are stand-ins, so that every number must be read from its text.
    bool fromText() const { return fromText_; }

    // The written form of the document's n-th number; none past the last one (never in a text
    // the parser took).
    std::optional<std::string_view> at(size_t ordinal);

private:
    std::string_view text_;
    std::vector<std::string_view> tokens_;
    bool scanned_ = false;
    bool fromText_ = false;
};

}  // namespace kvarelo
