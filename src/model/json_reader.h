// Reading a document file: from bytes to the records, refusing anything whose shape is off.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace kvarelo {

// Nesting of arrays and objects deeper than this is refused.
constexpr int kMaxJsonDepth = 256;

// Bytes that may follow the text in memory and be read (never used) by the parser. A caller
// that can leave this many bytes readable after its text saves the parser a copy of it.
constexpr size_t kJsonReadPadding = 64;

// The document part of a file, converted to records.
struct LoadedDocument {
    std::vector<Node> nodes;
    std::vector<FlowRule> rules;
    std::vector<DecisionRule> decisionRules;
    std::unordered_map<std::string, ScreenDesign> screenDesign;
};

enum class ReadError {
    None,
    NotJson,   // not UTF-8 JSON, or nested deeper than kMaxJsonDepth
    BadShape,  // valid JSON that is not a document of this program
};

struct ReadResult {
    std::optional<LoadedDocument> document;
    ReadError error = ReadError::None;
};

// Reads UTF-8 JSON text, skipping a byte-order mark. A document is refused when its top level is
// not an object, `nodes` or `rules` is not an array, a record is not an object, a known member
// has another JSON type, a member that may not be missing is missing, or a number is out of
// range. `decisionRules` that is not an array reads as none, `screenDesign` that is not an object
// as no designs, and a design that is not an object as the defaults.
ReadResult readDocumentText(std::string_view bytes);
// The same, for text followed in memory by at least kJsonReadPadding readable bytes.
ReadResult readPaddedDocumentText(std::string_view bytes);

// Whether the bytes are valid JSON text (a byte-order mark allowed) within the depth limit.
bool isValidJsonText(std::string_view bytes);

}  // namespace kvarelo
