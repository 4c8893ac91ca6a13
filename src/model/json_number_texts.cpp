#include "model/json_number_texts.h"

namespace kvarelo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a token is a number as JSON writes one.
bool isJsonNumber(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    if (i >= t.size()) return false;
    if (t[i] == '0') {
        ++i;
    } else {
        if (!isDigit(t[i])) return false;
        while (i < t.size() && isDigit(t[i])) ++i;
    }
    if (i < t.size() && t[i] == '.') {
        const size_t digits = ++i;
        while (i < t.size() && isDigit(t[i])) ++i;
        if (i == digits) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t digits = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        if (i == digits) return false;
    }
    return i == t.size();
}

// Calls `found` with every run of number characters that stands outside the strings of the
// text, in the order of the text. In valid JSON these are exactly its numbers, in the order in
// which the parsed document holds them.
template <typename Found>
void forEachNumberToken(std::string_view text, Found found) {
    const auto numberChar = [](char c) {
        return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && !isDigit(c)) continue;
        size_t end = i + 1;
        while (end < text.size() && numberChar(text[end])) ++end;
        found(i, end);
        i = end - 1;
    }
}

}  // namespace

std::optional<std::string> NumberTexts::withNumbersAsZero() {
    std::string out;
    out.reserve(text_.size());
    size_t copied = 0;
    tokens_.clear();
    forEachNumberToken(text_, [&](size_t begin, size_t end) {
        const std::string_view token = text_.substr(begin, end - begin);
        // A run that is not a number is left as it is, for the parser to refuse.
        if (!isJsonNumber(token)) return;
        tokens_.push_back(token);
        out.append(text_.substr(copied, begin - copied));
        out += '0';
        copied = end;
    });
    scanned_ = true;
    if (tokens_.empty()) return std::nullopt;
    out.append(text_.substr(copied));
    fromText_ = true;
    return out;
}

std::optional<std::string_view> NumberTexts::at(size_t ordinal) {
    if (!scanned_) {
        forEachNumberToken(text_, [&](size_t begin, size_t end) {
            tokens_.push_back(text_.substr(begin, end - begin));
        });
        scanned_ = true;
    }
    if (ordinal >= tokens_.size()) return std::nullopt;
    return tokens_[ordinal];
}

}  // namespace kvarelo
