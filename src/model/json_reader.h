// Reading a document: from bytes to a JSON value, and from a JSON value to the records.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace kvarelo {

// Nesting deeper than this is refused before parsing.
constexpr int kMaxJsonDepth = 256;

// Parses UTF-8 JSON text, skipping a byte-order mark. Nothing when the text is not valid JSON,
// is not UTF-8, or nests deeper than kMaxJsonDepth.
std::optional<Json> parseJsonText(std::string_view bytes);

// The document part of a file, converted to records.
struct LoadedDocument {
    std::vector<Node> nodes;
    std::vector<FlowRule> rules;
    std::vector<DecisionRule> decisionRules;
    std::unordered_map<std::string, ScreenDesign> screenDesign;
};

// Converts a parsed file to records, or nothing when its shape is refused: not an object, `nodes`
// or `rules` not arrays, a record that is not an object, a known member of another JSON type, a
// required member missing, or a number that is not finite. The value is consumed.
std::optional<LoadedDocument> documentFromJson(Json&& data);

}  // namespace kvarelo
