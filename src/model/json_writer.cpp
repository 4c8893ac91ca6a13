/*
 * Turns the editor's state into indented JSON, appended piece by piece to one string.
 * documentToJson opens the outermost Block, and the record writers open nested ones a level
 * deeper; a Block writes its closing bracket when it is destroyed, so C++ scopes decide the
 * nesting and an inner Block must end before its parent writes again. Numbers whose spelling would
 * be lost as a double or 64-bit integer travel as binary Json values holding their text:
 * numberAsWritten makes them, and keptNumberText recognises them for readValueText and
 * appendJsonValue.
 */
#include "model/json_writer.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <locale.h>
#include <unordered_set>

#include "model/queries.h"

namespace kvarelo {
namespace {

void newline(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

// Writes an object or array member by member: handles the commas, the line breaks and the
// indentation, so the record writers below only list their members in order.
class Block {
public:
    // `depth` is the level of the line that holds the opening bracket; the members go one level
    // deeper and the closing bracket returns to it.
    Block(std::string& out, int depth, char open, char close)
        : out_(out), depth_(depth), close_(close) {
        out_ += open;
    }
    ~Block() {
        // A Block without members closes on the same line, as "{}" or "[]".
        if (!empty_) newline(out_, depth_);
        out_ += close_;
    }
    // A copy would write the closing bracket a second time when destroyed.
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // Starts the next member of an object; the caller then writes its value.
    void key(std::string_view name) {
        next();
        appendJsonString(out_, name);
        out_ += ": ";
    }
    // Starts the next element of an array.
    void next() {
        // The comma goes before each member but the first, so none trails after the last and
        // callers need not know which one is last.
        if (!empty_) out_ += ',';
        empty_ = false;
        newline(out_, depth_ + 1);
    }
    int inner() const { return depth_ + 1; }

    // The overloads choose the JSON type from the C++ type, so the argument's type matters: a
    // string literal as the value would convert to bool and be written as true, and an int would
    // be ambiguous between double and bool.
    void member(std::string_view name, std::string_view text) {
        key(name);
        appendJsonString(out_, text);
    }
    void member(std::string_view name, double number) {
        key(name);
        appendJsonNumber(out_, number);
    }
    void member(std::string_view name, bool flag) {
        key(name);
        out_ += flag ? "true" : "false";
    }
    // None, and the empty text that counts as none, are written as null.
    void memberOrNull(std::string_view name, const std::optional<std::string>& text) {
        key(name);
        if (text && !text->empty())
            appendJsonString(out_, *text);
        else
            out_ += "null";
    }
    // The members the program does not know, kept from the file.
    void extras(const Json& extra) {
        // A record read without unknown members keeps a null Json here, not an empty object.
        if (!extra.is_object()) return;
        for (const auto& [name, value] : extra.items()) {
            key(name);
            appendJsonValue(out_, value, inner());
        }
    }

private:
    std::string& out_;
    int depth_;
    char close_;
    bool empty_ = true;
};

// The names must match those the reader looks up in kNodeMembers. A member written here but not
// listed there would land in `extra` when read, and then be written twice.
void writeNode(std::string& out, const Node& n, int depth) {
    Block o(out, depth, '{', '}');
    o.member("id", n.id);
    o.member("type", n.type);
    o.member("text", n.text);
    o.member("key", n.key);
    o.member("inputType", n.inputType);
    o.member("required", n.required);
    o.memberOrNull("parentQuestionId", n.parentQuestionId);
    o.member("x", n.x);
    o.member("y", n.y);
    o.extras(n.extra);
}

void writeFlowRule(std::string& out, const FlowRule& r, int depth) {
    Block o(out, depth, '{', '}');
    o.member("id", r.id);
    o.member("from", r.from);
    o.member("to", r.to);
    o.member("condition", r.condition);
    o.member("label", r.label);
    o.member("auto", r.autoLink);
    o.extras(r.extra);
}

void writeCondition(std::string& out, const DecisionCondition& c, int depth) {
    Block o(out, depth, '{', '}');
    o.member("questionId", c.questionId);
    o.member("operator", c.op);
    // A value read as a number, truth value or null goes back as it came while it still stands
    // for the same text; one that was left out stays out.
    if (c.valueAsRead && readValueText(*c.valueAsRead) == c.value) {
        // A discarded value marks a member that was missing from the file, so not even its key is
        // written.
        if (!c.valueAsRead->is_discarded()) {
            o.key("value");
            appendJsonValue(out, *c.valueAsRead, o.inner());
        }
    } else {
        // Reached when the value was read as text or has changed since: a file's 5 edited to 6 is
        // written as the string "6".
        o.member("value", c.value);
    }
    o.extras(c.extra);
}

void writeDecisionRule(std::string& out, const DecisionRule& r, int depth) {
    Block o(out, depth, '{', '}');
    o.member("id", r.id);
    o.member("name", r.name);
    o.member("mode", r.mode);
    o.key("conditions");
    {
        // This scope closes the array before "resultNodeId" is written; without it that member
        // would land inside the brackets.
        Block list(out, o.inner(), '[', ']');
        for (const DecisionCondition& c : r.conditions) {
            list.next();
            writeCondition(out, c, list.inner());
        }
    }
    o.member("resultNodeId", r.resultNodeId);
    o.extras(r.extra);
}

// All known members are written, so a stored design that held only some of them comes back with
// the defaults filled in.
void writeDesign(std::string& out, const ScreenDesign& d, int depth) {
    Block o(out, depth, '{', '}');
    o.member("pageBg", d.pageBg);
    o.member("cardBg", d.cardBg);
    o.member("textColor", d.textColor);
    o.member("accent", d.accent);
    o.member("answerLayout", d.answerLayout);
    o.member("buttonStyle", d.buttonStyle);
    o.member("questionSize", d.questionSize);
    o.member("radius", d.radius);
    o.member("title", d.title);
    o.member("subtitle", d.subtitle);
    o.member("imageData", d.imageData);
    o.member("imagePosition", d.imagePosition);
    o.member("resultBg", d.resultBg);
    o.member("resultBorder", d.resultBorder);
    o.member("resultTextColor", d.resultTextColor);
    o.extras(d.extra);
}

template <typename T, typename WriteOne>
void writeList(Block& parent, std::string& out, std::string_view name, const std::vector<T>& items,
               WriteOne writeOne) {
    parent.key(name);
    Block list(out, parent.inner(), '[', ']');
    for (const T& item : items) {
        list.next();
        writeOne(out, item, list.inner());
    }
}

}  // namespace

// Copies stretches that need no escape in one piece and stops only at quotes, backslashes and
// control characters. Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole.
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t runStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and taken for control
        // characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
        }
    }
    out.append(text.data() + runStart, text.size() - runStart);
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        // JSON has no infinities; the reader never lets one in, so this is only a safeguard.
        out += "null";
        return;
    }
    if (value == 0) {
        out += '0';  // also for -0
        return;
    }
    // Enough for the longest result, a whole number of 309 digits with a minus sign, so the
    // to_chars calls are not checked for overflow.
    char buffer[400];
    // Whole values are written without a fraction or exponent: 120.0 gives "120" and 1e21 gives a
    // 1 with 21 zeros.
    if (value == std::trunc(value)) {
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        out.append(buffer, r.ptr);
        return;
    }
    // The shortest digits that read back to the same double, placed as the common JSON writers
    // place them: with an exponent below 1e-4 ("1e-7", "2.5e-5"), else as a plain decimal
    // ("0.0001"); the exponent without a plus sign or leading zeros.
    const auto sci =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(sci.ptr - buffer));
    const size_t e = text.find('e');
    int exponent = 0;
    // from_chars refuses a leading plus sign, so that is skipped along with the 'e'; a minus
    // stays. "2.5e-05" yields -5, which also drops the leading zero.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    if (exponent < -4) {
        out.append(text.substr(0, e));
        out += 'e';
        out += std::to_string(exponent);
        return;
    }
    // Overwrites the buffer that `text` views, so `text` must not be used from here on.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    out.append(buffer, r.ptr);
}

std::optional<double> jsonNumberValue(std::string_view token) {
    // strtod_l in the C locale: the window's locale may write decimals with a comma.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // strtod_l needs a terminating zero, which a view does not promise.
    const std::string text(token);
    char* end = nullptr;
    // A token beyond the range of a double, such as 1e400, gives an infinity and not nullopt, so
    // callers must test for a finite result.
    const double d = strtod_l(text.c_str(), &end, c);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    return d;
}

// Picks the first form that writes back exactly the same characters, else keeps the text. "42"
// becomes a signed integer, 18446744073709551615 an unsigned one and "0.5" a double;
// 18446744073709551616, "-0", "1.50" and "1e3" stay text, since they would come back changed or do
// not fit.
Json numberAsWritten(std::string_view token) {
    const bool whole = token.find_first_of(".eE") == std::string_view::npos;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (whole) {
        std::int64_t i = 0;
        auto r = std::from_chars(first, last, i);
        if (r.ec == std::errc() && r.ptr == last && std::to_string(i) == token) return Json(i);
        std::uint64_t u = 0;
        r = std::from_chars(first, last, u);
        if (r.ec == std::errc() && r.ptr == last && std::to_string(u) == token) return Json(u);
    } else if (const auto d = jsonNumberValue(token); d && std::isfinite(*d)) {
        std::string written;
        appendJsonNumber(written, *d);
        if (written == token) return Json(*d);
    }
    // The subtype is what lets keptNumberText tell this number from other binary values.
    return Json::binary(std::vector<std::uint8_t>(first, last), kNumberTextSubtype);
}

// The returned view points into `value` and holds only while that stays alive and unchanged.
std::optional<std::string_view> keptNumberText(const Json& value) {
    if (!value.is_binary() || !value.get_binary().has_subtype() ||
        value.get_binary().subtype() != kNumberTextSubtype)
        return std::nullopt;
    const auto& bytes = value.get_binary();
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Gives numbers one spelling for comparison, however the file wrote them: "1.50" reads as "1.5"
// and "1e3" as "1000". writeCondition relies on the same input giving the same text to notice an
// edit.
std::string readValueText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float: {
            std::string out;
            appendJsonNumber(out, value.get<double>());
            return out;
        }
        case Json::value_t::string: return value.get<std::string>();
        default: break;
    }
    const std::optional<std::string_view> token = keptNumberText(value);
    if (!token) return "";  // null, or left out
    if (token->find_first_of(".eE") == std::string_view::npos)
        return token->starts_with("-0") ? "0" : std::string(*token);  // every digit of it
    const std::optional<double> d = jsonNumberValue(*token);
    if (!d || !std::isfinite(*d)) return std::string(*token);  // beyond a double: as written
    std::string out;
    appendJsonNumber(out, *d);
    return out;
}

// `depth` is the level of the line on which the value starts; it only matters for objects and
// arrays, which pass their inner level down the recursion.
void appendJsonValue(std::string& out, const Json& value, int depth) {
    switch (value.type()) {
        case Json::value_t::object: {
            Block o(out, depth, '{', '}');
            for (const auto& [name, member] : value.items()) {
                o.key(name);
                appendJsonValue(out, member, o.inner());
            }
            break;
        }
        case Json::value_t::array: {
            Block a(out, depth, '[', ']');
            for (const Json& element : value) {
                a.next();
                appendJsonValue(out, element, a.inner());
            }
            break;
        }
        case Json::value_t::string:
            appendJsonString(out, value.get_ref<const std::string&>());
            break;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::number_integer:
            out += std::to_string(value.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            out += std::to_string(value.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            appendJsonNumber(out, value.get<double>());
            break;
        case Json::value_t::binary:
            if (const auto token = keptNumberText(value)) {
                // The kept text goes out unquoted and unescaped, so the number appears digit for
                // digit as it was read.
                out += *token;
                break;
            }
            out += "null";
            break;
        default:
            out += "null";
    }
}

std::string formatUtcMillis(std::int64_t millisSinceEpoch) {
    std::int64_t seconds = millisSinceEpoch / 1000;
    int millis = static_cast<int>(millisSinceEpoch % 1000);
    // Division rounds toward zero, so times before 1970 need a borrow: -1 gives 0 seconds and -1
    // ms, which becomes -1 seconds and 999 ms, or 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buffer;
}

std::string documentToJson(const EditorState& s, std::int64_t exportedAtMillis) {
    std::string out;
    // Only a guess to limit reallocations; the string still grows when it falls short. Image data
    // is counted by its real length because it can outweigh everything else.
    size_t estimate = 256 + s.nodes.size() * 320 + s.rules.size() * 200;
    for (const auto& [id, design] : s.screenDesign) estimate += 700 + design.imageData.size();
    out.reserve(estimate);
    {
        // The enclosing scope ends both Blocks before the return, so their closing brackets are in
        // `out` when it is handed back.
        Block doc(out, 0, '{', '}');
        // Must be a double for the overload to resolve; it is written as 9.
        doc.member("version", 9.0);
        doc.member("exportedAt", formatUtcMillis(exportedAtMillis));
        writeList(doc, out, "nodes", s.nodes, writeNode);
        writeList(doc, out, "rules", s.rules, writeFlowRule);
        writeList(doc, out, "decisionRules", s.decisionRules, writeDecisionRule);
        doc.key("screenDesign");
        Block designs(out, doc.inner(), '{', '}');
        // Holds views of the node ids, which stay valid because the state is not changed here.
        std::unordered_set<std::string_view> written;
        // Going through the nodes gives the designs the order of the nodes, and leaves out designs
        // whose node is gone or is not a screen.
        for (const Node& n : s.nodes) {
            auto it = s.screenDesign.find(n.id);
            // The insert comes last so that only ids about to be written are recorded; if two
            // nodes share an id, the design is written once and no key repeats.
            if (it == s.screenDesign.end() || !isScreen(n) || !written.insert(n.id).second)
                continue;
            designs.key(n.id);
            writeDesign(out, it->second, designs.inner());
        }
    }
    return out;
}

}  // namespace kvarelo
