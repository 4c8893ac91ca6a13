#include "model/json_reader.h"

#include <simdjson.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace kvarelo {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

struct Refused {};

std::string_view withoutByteOrderMark(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

// A JSON value as the records keep it for members the program does not know. The parser's depth
// limit bounds the recursion.
Json toJson(element value) {
    switch (value.type()) {
        case element_type::OBJECT: {
            Json out = Json::object();
            const simdjson::dom::object object = value.get_object().value_unsafe();
            for (auto field : object) out[std::string(field.key)] = toJson(field.value);
            return out;
        }
        case element_type::ARRAY: {
            Json out = Json::array();
            const simdjson::dom::array array = value.get_array().value_unsafe();
            for (element item : array) out.push_back(toJson(item));
            return out;
        }
        case element_type::STRING: return Json(std::string(value.get_string().value_unsafe()));
        case element_type::INT64: return Json(value.get_int64().value_unsafe());
        case element_type::UINT64: return Json(value.get_uint64().value_unsafe());
        case element_type::DOUBLE: return Json(value.get_double().value_unsafe());
        case element_type::BOOL: return Json(value.get_bool().value_unsafe());
        case element_type::NULL_VALUE: return Json();
    }
    return Json();
}

// The members of one record. The names the record knows are looked up by their index in
// `known`; every other member goes to the record's unknown members (kept sorted by name).
template <size_t N>
class Members {
public:
    Members(element record, const std::array<std::string_view, N>& known) {
        simdjson::dom::object object;
        if (record.get_object().get(object) != simdjson::SUCCESS) throw Refused{};
        for (auto field : object) {
            size_t i = 0;
            while (i < N && known[i] != field.key) ++i;
            if (i < N) {
                values_[i] = field.value;
                present_[i] = true;
            } else {
                if (!extra_.is_object()) extra_ = Json::object();
                extra_[std::string(field.key)] = toJson(field.value);
            }
        }
    }

    std::string text(size_t i) {
        if (!present_[i] || !values_[i].is_string()) throw Refused{};
        return std::string(values_[i].get_string().value_unsafe());
    }
    // Missing and null read as none.
    std::optional<std::string> nullableText(size_t i) {
        if (isAbsent(i)) return std::nullopt;
        return text(i);
    }
    std::string optionalText(size_t i, const char* fallback) {
        return nullableText(i).value_or(fallback);
    }
    double number(size_t i) {
        if (!present_[i] || !values_[i].is_number()) throw Refused{};
        const double d = values_[i].get_double().value_unsafe();
        if (!std::isfinite(d)) throw Refused{};
        return d;
    }
    double optionalNumber(size_t i, double fallback) { return isAbsent(i) ? fallback : number(i); }
    bool optionalFlag(size_t i) {
        if (isAbsent(i)) return false;
        if (!values_[i].is_bool()) throw Refused{};
        return values_[i].get_bool().value_unsafe();
    }
    // The array's elements, or none when the member is missing or null.
    std::optional<simdjson::dom::array> optionalArray(size_t i) {
        if (isAbsent(i)) return std::nullopt;
        simdjson::dom::array array;
        if (values_[i].get_array().get(array) != simdjson::SUCCESS) throw Refused{};
        return array;
    }
    Json takeExtra() { return std::move(extra_); }

private:
    bool isAbsent(size_t i) const { return !present_[i] || values_[i].is_null(); }

    std::array<element, N> values_{};
    std::array<bool, N> present_{};
    Json extra_;
};

constexpr std::array<std::string_view, 9> kNodeMembers = {
    "id", "type", "text", "key", "inputType", "required", "parentQuestionId", "x", "y"};

Node readNode(element record) {
    Members m(record, kNodeMembers);
    Node n;
    n.id = m.text(0);
    n.type = m.text(1);
    n.text = m.text(2);
    n.key = m.text(3);
    n.inputType = m.text(4);
    n.required = m.optionalFlag(5);
    n.parentQuestionId = m.nullableText(6);
    n.x = m.number(7);
    n.y = m.number(8);
    n.extra = m.takeExtra();
    return n;
}

constexpr std::array<std::string_view, 6> kFlowRuleMembers = {"id",        "from",  "to",
                                                              "condition", "label", "auto"};

FlowRule readFlowRule(element record) {
    Members m(record, kFlowRuleMembers);
    FlowRule r;
    r.id = m.text(0);
    r.from = m.text(1);
    r.to = m.text(2);
    r.condition = m.optionalText(3, "");
    r.label = m.optionalText(4, "");
    r.autoLink = m.optionalFlag(5);
    r.extra = m.takeExtra();
    return r;
}

constexpr std::array<std::string_view, 3> kConditionMembers = {"questionId", "operator", "value"};

DecisionCondition readCondition(element record) {
    Members m(record, kConditionMembers);
    DecisionCondition c;
    c.questionId = m.text(0);
    c.op = m.text(1);
    c.value = m.text(2);
    c.extra = m.takeExtra();
    return c;
}

constexpr std::array<std::string_view, 5> kDecisionRuleMembers = {"id", "name", "mode",
                                                                  "conditions", "resultNodeId"};

DecisionRule readDecisionRule(element record) {
    Members m(record, kDecisionRuleMembers);
    DecisionRule r;
    r.id = m.text(0);
    r.name = m.text(1);
    r.mode = m.optionalText(2, "all");
    if (auto conditions = m.optionalArray(3))
        for (element c : *conditions) r.conditions.push_back(readCondition(c));
    r.resultNodeId = m.text(4);
    r.extra = m.takeExtra();
    return r;
}

constexpr std::array<std::string_view, 15> kDesignMembers = {
    "pageBg",       "cardBg",      "textColor", "accent",    "answerLayout",
    "buttonStyle",  "questionSize", "radius",   "title",     "subtitle",
    "imageData",    "imagePosition", "resultBg", "resultBorder", "resultTextColor"};

// What a stored design holds over the defaults. An entry that is not an object gets the
// defaults, as a screen without an entry does.
ScreenDesign readDesign(element record) {
    ScreenDesign d;
    if (!record.is_object()) return d;
    Members m(record, kDesignMembers);
    std::string* texts[] = {&d.pageBg, &d.cardBg,   &d.textColor,   &d.accent,
                            &d.answerLayout, &d.buttonStyle, nullptr, nullptr,
                            &d.title,  &d.subtitle, &d.imageData,   &d.imagePosition,
                            &d.resultBg, &d.resultBorder, &d.resultTextColor};
    for (size_t i = 0; i < kDesignMembers.size(); ++i)
        if (texts[i])
            if (auto v = m.nullableText(i)) *texts[i] = std::move(*v);
    d.questionSize = m.optionalNumber(6, d.questionSize);
    d.radius = m.optionalNumber(7, d.radius);
    d.extra = m.takeExtra();
    return d;
}

LoadedDocument toDocument(element root) {
    simdjson::dom::object top;
    if (root.get_object().get(top) != simdjson::SUCCESS) throw Refused{};
    simdjson::dom::array nodes, rules;
    if (top["nodes"].get_array().get(nodes) != simdjson::SUCCESS ||
        top["rules"].get_array().get(rules) != simdjson::SUCCESS)
        throw Refused{};

    LoadedDocument doc;
    doc.nodes.reserve(nodes.size());
    for (element n : nodes) doc.nodes.push_back(readNode(n));
    doc.rules.reserve(rules.size());
    for (element r : rules) doc.rules.push_back(readFlowRule(r));

    simdjson::dom::array decisions;
    if (top["decisionRules"].get_array().get(decisions) == simdjson::SUCCESS)
        for (element r : decisions) doc.decisionRules.push_back(readDecisionRule(r));

    simdjson::dom::object designs;
    if (top["screenDesign"].get_object().get(designs) == simdjson::SUCCESS)
        for (auto field : designs)
            doc.screenDesign.insert_or_assign(std::string(field.key), readDesign(field.value));
    return doc;
}

static_assert(kJsonReadPadding >= simdjson::SIMDJSON_PADDING);

// JSON puts no limit on whole numbers, and the writer writes every whole number without an
// exponent however large, but the parser reads whole numbers only up to 64 bits. The text again
// with ".0" after every whole number of 19 digits or more, which then reads as the nearest
// double, the value such a number stands for everywhere else; none when there is no such number.
std::optional<std::string> withLongIntegersAsDecimals(std::string_view bytes) {
    const auto startsValue = [&](size_t i) {
        if (i == 0) return true;
        const char before = bytes[i - 1];
        return before == '[' || before == '{' || before == ',' || before == ':' ||
               before == ' ' || before == '\t' || before == '\n' || before == '\r';
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    size_t copied = 0;
    bool inString = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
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
        if ((c != '-' && !isDigit(c)) || !startsValue(i)) continue;
        size_t end = i + (c == '-' ? 1 : 0);
        const size_t firstDigit = end;
        while (end < bytes.size() && isDigit(bytes[end])) ++end;
        const bool decimal =
            end < bytes.size() && (bytes[end] == '.' || bytes[end] == 'e' || bytes[end] == 'E');
        if (!decimal && end - firstDigit >= 19 && bytes[firstDigit] != '0') {
            out.append(bytes.substr(copied, end - copied));
            out += ".0";
            copied = end;
        }
        i = end - 1;
    }
    if (copied == 0) return std::nullopt;
    out.append(bytes.substr(copied));
    return out;
}

// Parses into the parser's own storage; false when the text is not valid JSON.
bool parse(std::string_view bytes, bool padded, simdjson::dom::parser& parser, element& root) {
    bytes = withoutByteOrderMark(bytes);
    if (bytes.empty()) return false;
    const auto parseText = [&](std::string_view text, bool textPadded) {
        if (text.size() > parser.capacity() || parser.max_depth() != size_t(kMaxJsonDepth)) {
            if (parser.allocate(text.size(), kMaxJsonDepth) != simdjson::SUCCESS)
                return simdjson::MEMALLOC;
        }
        return parser.parse(text.data(), text.size(), /*realloc_if_needed=*/!textPadded)
            .get(root);
    };
    const simdjson::error_code error = parseText(bytes, padded);
    if (error == simdjson::SUCCESS) return true;
    if (error != simdjson::NUMBER_ERROR) return false;
    const std::optional<std::string> widened = withLongIntegersAsDecimals(bytes);
    return widened && parseText(*widened, false) == simdjson::SUCCESS;
}

// One parser for the program's life: its buffers grow to the largest file read and are reused,
// so reading a large document again does not pay for fresh memory each time.
simdjson::dom::parser& sharedParser() {
    static simdjson::dom::parser parser;
    return parser;
}

ReadResult read(std::string_view bytes, bool padded) {
    simdjson::dom::parser& parser = sharedParser();
    element root;
    if (!parse(bytes, padded, parser, root)) return {std::nullopt, ReadError::NotJson};
    try {
        return {toDocument(root), ReadError::None};
    } catch (const Refused&) {
        return {std::nullopt, ReadError::BadShape};
    }
}

}  // namespace

ReadResult readDocumentText(std::string_view bytes) { return read(bytes, false); }

ReadResult readPaddedDocumentText(std::string_view bytes) { return read(bytes, true); }

bool isValidJsonText(std::string_view bytes) {
    element root;
    return parse(bytes, false, sharedParser(), root);
}

}  // namespace kvarelo
