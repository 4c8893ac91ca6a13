#include "model/json_reader.h"

#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "model/json_number_texts.h"
#include "model/json_writer.h"

namespace kvarelo {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

struct Refused {};

std::string_view withoutByteOrderMark(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

// How many numbers a value holds; the parser's depth limit bounds the recursion.
size_t countNumbers(element value) {
    switch (value.type()) {
        case element_type::OBJECT: {
            // Copied out of the result: a range over the result's own member would dangle.
            const simdjson::dom::object object = value.get_object().value_unsafe();
            size_t n = 0;
            for (auto field : object) n += countNumbers(field.value);
            return n;
        }
        case element_type::ARRAY: {
            const simdjson::dom::array array = value.get_array().value_unsafe();
            size_t n = 0;
            for (element item : array) n += countNumbers(item);
            return n;
        }
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: return 1;
        default: return 0;
    }
}

// A number as the reader goes through the document: the parsed value and its place among the
// document's numbers.
struct NumberAt {
    element value;
    size_t ordinal;
};

// The reading of one document: its numbers and where the walk through it stands.
class Reading {
public:
    explicit Reading(NumberTexts& numbers) : numbers_(numbers) {}

    // A number the program reads as a number; refused when beyond the range of a double.
    double number(NumberAt n) {
        if (!numbers_.fromText()) {
            const double d = n.value.get_double().value_unsafe();
            if (!std::isfinite(d)) throw Refused{};
            return d;
        }
        const std::optional<double> d = jsonNumberValue(written(n.ordinal));
        if (!d || !std::isfinite(*d)) throw Refused{};
        return *d;
    }

    // A number kept as the file wrote it.
    Json keptNumber(NumberAt n) {
        if (!numbers_.fromText()) {
            // Whole numbers within 64 bits are written back digit for digit from their value;
            // only a zero may have been written "-0".
            if (n.value.type() == element_type::INT64) {
                const std::int64_t v = n.value.get_int64().value_unsafe();
                if (v != 0) return Json(v);
            } else if (n.value.type() == element_type::UINT64) {
                return Json(n.value.get_uint64().value_unsafe());
            }
        }
        return numberAsWritten(written(n.ordinal));
    }

    // A value the program does not know, kept as it stands; `ordinal` is the place of its first
    // number and moves past its last one. The parser's depth limit bounds the recursion.
    Json keep(element value, size_t& ordinal) {
        switch (value.type()) {
            case element_type::OBJECT: {
                Json out = Json::object();
                const simdjson::dom::object object = value.get_object().value_unsafe();
                for (auto field : object)
                    out[std::string(field.key)] = keep(field.value, ordinal);  // the last wins
                return out;
            }
            case element_type::ARRAY: {
                Json out = Json::array();
                const simdjson::dom::array array = value.get_array().value_unsafe();
                for (element item : array)
                    out.push_back(keep(item, ordinal));
                return out;
            }
            case element_type::STRING: return Json(std::string(value.get_string().value_unsafe()));
            case element_type::INT64:
            case element_type::UINT64:
            case element_type::DOUBLE: return keptNumber({value, ordinal++});
            case element_type::BOOL: return Json(value.get_bool().value_unsafe());
            case element_type::NULL_VALUE: return Json();
        }
        return Json();
    }

private:
    std::string_view written(size_t ordinal) {
        const std::optional<std::string_view> token = numbers_.at(ordinal);
        if (!token) throw Refused{};
        return *token;
    }

    NumberTexts& numbers_;
};

// The members of one record. The names the record knows are looked up by their index in
// `known`; every other member goes to the record's unknown members (kept sorted by name). Of a
// name given more than once, the last occurrence counts.
template <size_t N>
class Members {
public:
    // `ordinal` is the place of the record's first number and moves past its last one.
    Members(element record, const std::array<std::string_view, N>& known, Reading& reading,
            size_t& ordinal)
        : reading_(reading) {
        simdjson::dom::object object;
        if (record.get_object().get(object) != simdjson::SUCCESS) throw Refused{};
        for (auto field : object) {
            size_t i = 0;
            while (i < N && known[i] != field.key) ++i;
            if (i < N) {
                values_[i] = field.value;
                present_[i] = true;
                ordinals_[i] = ordinal;
                ordinal += countNumbers(field.value);
            } else {
                if (!extra_.is_object()) extra_ = Json::object();
                extra_[std::string(field.key)] = reading.keep(field.value, ordinal);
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
        return reading_.number({values_[i], ordinals_[i]});
    }
    double optionalNumber(size_t i, double fallback) { return isAbsent(i) ? fallback : number(i); }
    bool optionalFlag(size_t i) {
        if (isAbsent(i)) return false;
        if (!values_[i].is_bool()) throw Refused{};
        return values_[i].get_bool().value_unsafe();
    }
    // A member that is a text, or a number, truth value or null kept as it was read (a Json
    // that is discarded when the member is missing). Arrays and objects are refused.
    std::variant<std::string, Json> textOrScalar(size_t i) {
        if (!present_[i]) return Json(Json::value_t::discarded);
        const element v = values_[i];
        if (v.is_string()) return std::string(v.get_string().value_unsafe());
        if (v.is_array() || v.is_object()) throw Refused{};
        size_t ordinal = ordinals_[i];
        return reading_.keep(v, ordinal);
    }
    // The array's elements with the place of the first number they hold, or none when the
    // member is missing or null.
    std::optional<std::pair<simdjson::dom::array, size_t>> optionalArray(size_t i) {
        if (isAbsent(i)) return std::nullopt;
        simdjson::dom::array array;
        if (values_[i].get_array().get(array) != simdjson::SUCCESS) throw Refused{};
        return std::pair{array, ordinals_[i]};
    }
    Json takeExtra() { return std::move(extra_); }

private:
    bool isAbsent(size_t i) const { return !present_[i] || values_[i].is_null(); }

    Reading& reading_;
    std::array<element, N> values_{};
    std::array<bool, N> present_{};
    std::array<size_t, N> ordinals_{};
    Json extra_;
};

constexpr std::array<std::string_view, 9> kNodeMembers = {
    "id", "type", "text", "key", "inputType", "required", "parentQuestionId", "x", "y"};

Node readNode(element record, Reading& reading, size_t& ordinal) {
    Members m(record, kNodeMembers, reading, ordinal);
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

FlowRule readFlowRule(element record, Reading& reading, size_t& ordinal) {
    Members m(record, kFlowRuleMembers, reading, ordinal);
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

DecisionCondition readCondition(element record, Reading& reading, size_t& ordinal) {
    Members m(record, kConditionMembers, reading, ordinal);
    DecisionCondition c;
    c.questionId = m.text(0);
    c.op = m.text(1);
    // A value given as a number, a truth value or null, or left out, is compared as the text it
    // stands for and written back as it was read.
    auto value = m.textOrScalar(2);
    if (auto* text = std::get_if<std::string>(&value)) {
        c.value = std::move(*text);
    } else {
        Json& read = std::get<Json>(value);
        c.value = readValueText(read);
        c.valueAsRead = std::move(read);
    }
    c.extra = m.takeExtra();
    return c;
}

constexpr std::array<std::string_view, 5> kDecisionRuleMembers = {"id", "name", "mode",
                                                                  "conditions", "resultNodeId"};

DecisionRule readDecisionRule(element record, Reading& reading, size_t& ordinal) {
    Members m(record, kDecisionRuleMembers, reading, ordinal);
    DecisionRule r;
    r.id = m.text(0);
    r.name = m.text(1);
    r.mode = m.optionalText(2, "all");
    if (auto conditions = m.optionalArray(3)) {
        size_t at = conditions->second;
        for (element c : conditions->first)
            r.conditions.push_back(readCondition(c, reading, at));
    }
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
ScreenDesign readDesign(element record, Reading& reading, size_t& ordinal) {
    ScreenDesign d;
    if (!record.is_object()) {
        ordinal += countNumbers(record);
        return d;
    }
    Members m(record, kDesignMembers, reading, ordinal);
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

// The four members of the top level that make the document, with the place of the first number
// each holds. Of a name given more than once the last occurrence counts, as everywhere.
struct TopLevel {
    std::optional<NumberAt> nodes, rules, decisionRules, screenDesign;
};

TopLevel topLevel(element root) {
    simdjson::dom::object top;
    if (root.get_object().get(top) != simdjson::SUCCESS) throw Refused{};
    TopLevel out;
    size_t ordinal = 0;
    for (auto field : top) {
        const NumberAt at{field.value, ordinal};
        if (field.key == "nodes")
            out.nodes = at;
        else if (field.key == "rules")
            out.rules = at;
        else if (field.key == "decisionRules")
            out.decisionRules = at;
        else if (field.key == "screenDesign")
            out.screenDesign = at;
        ordinal += countNumbers(field.value);
    }
    return out;
}

// The elements of an array member with the place of their first number; none when the member is
// missing or not an array.
std::optional<std::pair<simdjson::dom::array, size_t>> arrayAt(
    const std::optional<NumberAt>& member) {
    simdjson::dom::array array;
    if (!member || member->value.get_array().get(array) != simdjson::SUCCESS) return std::nullopt;
    return std::pair{array, member->ordinal};
}

template <typename Record, typename ReadOne>
std::vector<Record> readList(const std::pair<simdjson::dom::array, size_t>& list,
                             Reading& reading, ReadOne readOne) {
    std::vector<Record> out;
    out.reserve(list.first.size());
    size_t ordinal = list.second;
    for (element item : list.first) out.push_back(readOne(item, reading, ordinal));
    return out;
}

LoadedDocument toDocument(element root, NumberTexts& numbers) {
    const TopLevel top = topLevel(root);
    const auto nodes = arrayAt(top.nodes);
    const auto rules = arrayAt(top.rules);
    if (!nodes || !rules) throw Refused{};

    Reading reading(numbers);
    LoadedDocument doc;
    doc.nodes = readList<Node>(*nodes, reading, readNode);
    doc.rules = readList<FlowRule>(*rules, reading, readFlowRule);
    if (const auto decisions = arrayAt(top.decisionRules))
        doc.decisionRules = readList<DecisionRule>(*decisions, reading, readDecisionRule);

    simdjson::dom::object designs;
    if (top.screenDesign &&
        top.screenDesign->value.get_object().get(designs) == simdjson::SUCCESS) {
        size_t ordinal = top.screenDesign->ordinal;
        for (auto field : designs)
            doc.screenDesign.insert_or_assign(std::string(field.key),
                                              readDesign(field.value, reading, ordinal));
    }
    return doc;
}

static_assert(kJsonReadPadding >= simdjson::SIMDJSON_PADDING);

// Above this the parser's buffers are not kept for the next read but given back at once, so a
// large file does not hold its memory for the rest of the session.
constexpr size_t kKeptParserCapacity = size_t(16) << 20;

// The parser's buffers for a large text are several times its size and written once from start
// to end; in pages of 2 MiB rather than 4 KiB, filling them costs a few hundred faults of the
// kernel instead of a hundred thousand.
void adviseLargePages([[maybe_unused]] simdjson::dom::parser& parser) {
#if defined(__linux__)
    const size_t capacity = parser.capacity();
    if (capacity < kKeptParserCapacity) return;
    const auto advise = [](const void* start, size_t bytes) {
        constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
        const uintptr_t first = (uintptr_t(start) + kLargePage - 1) & ~(kLargePage - 1);
        const uintptr_t end = (uintptr_t(start) + bytes) & ~(kLargePage - 1);
        if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    };
    // The least each buffer holds for this capacity.
    advise(parser.doc.tape.get(), capacity * sizeof(uint64_t));
    advise(parser.doc.string_buf.get(), 5 * capacity / 3);
    if (parser.implementation && parser.implementation->structural_indexes)
        advise(parser.implementation->structural_indexes.get(), capacity * sizeof(uint32_t));
#endif
}

// Parses into the parser's own storage; false when the text is not valid JSON. A text whose
// numbers the parser refuses (see NumberTexts) is parsed again with them as stand-ins.
bool parse(std::string_view text, bool padded, simdjson::dom::parser& parser, element& root,
           NumberTexts& numbers) {
    if (text.empty()) return false;
    const auto parseText = [&](std::string_view t, bool textPadded) {
        if (t.size() > parser.capacity() || parser.max_depth() != size_t(kMaxJsonDepth)) {
            // The document's buffers too, which the parser would make only once it parses.
            if (parser.allocate(t.size(), kMaxJsonDepth) != simdjson::SUCCESS ||
                parser.doc.allocate(t.size()) != simdjson::SUCCESS)
                return simdjson::MEMALLOC;
            adviseLargePages(parser);
        }
        return parser.parse(t.data(), t.size(), /*realloc_if_needed=*/!textPadded).get(root);
    };
    const simdjson::error_code error = parseText(text, padded);
    if (error == simdjson::SUCCESS) return true;
    if (error != simdjson::NUMBER_ERROR && error != simdjson::NUMBER_OUT_OF_RANGE) return false;
    const std::optional<std::string> standIns = numbers.withNumbersAsZero();
    return standIns && parseText(*standIns, false) == simdjson::SUCCESS;
}

// One parser for the program's life: its buffers grow to the largest file read and are reused
// up to kKeptParserCapacity, so reading a document again does not pay for fresh memory.
simdjson::dom::parser& sharedParser() {
    static simdjson::dom::parser parser;
    return parser;
}

void releaseLargeParserBuffers() {
    simdjson::dom::parser& parser = sharedParser();
    if (parser.capacity() > kKeptParserCapacity) parser = simdjson::dom::parser();
}

ReadResult read(std::string_view bytes, bool padded) {
    simdjson::dom::parser& parser = sharedParser();
    const std::string_view text = withoutByteOrderMark(bytes);
    NumberTexts numbers(text);
    element root;
    ReadResult result;
    if (!parse(text, padded, parser, root, numbers)) {
        result.error = ReadError::NotJson;
    } else {
        try {
            result.document = toDocument(root, numbers);
        } catch (const Refused&) {
            result.error = ReadError::BadShape;
        }
    }
    releaseLargeParserBuffers();
    return result;
}

}  // namespace

ReadResult readDocumentText(std::string_view bytes) { return read(bytes, false); }

ReadResult readPaddedDocumentText(std::string_view bytes) { return read(bytes, true); }

bool isValidJsonText(std::string_view bytes) {
    const std::string_view text = withoutByteOrderMark(bytes);
    NumberTexts numbers(text);
    element root;
    const bool valid = parse(text, false, sharedParser(), root, numbers);
    releaseLargeParserBuffers();
    return valid;
}

}  // namespace kvarelo
