#include "model/json_reader.h"

#include <cmath>
#include <span>

namespace kvarelo {
namespace {

// Returns false when the JSON text nests arrays and objects deeper than the limit. Only brackets
// outside strings count; the text need not be valid, the parser judges that afterwards.
bool withinDepth(std::string_view text) {
    int depth = 0;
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
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > kMaxJsonDepth) return false;
                break;
            case ']':
            case '}': --depth; break;
            default: break;
        }
    }
    return true;
}

struct Refused {};

// Reads the members of one record: each known member is taken out once, and what is left over
// becomes the record's unknown members.
class Members {
public:
    Members(Json& record, std::span<const std::string_view> known)
        : record_(record), known_(known) {
        if (!record_.is_object()) throw Refused{};
    }

    std::string text(const char* name) {
        Json* v = find(name);
        if (!v || !v->is_string()) throw Refused{};
        return take(*v);
    }
    // Missing and null read as the fallback.
    std::string optionalText(const char* name, const char* fallback) {
        Json* v = find(name);
        if (!v || v->is_null()) return fallback;
        if (!v->is_string()) throw Refused{};
        return take(*v);
    }
    std::optional<std::string> nullableText(const char* name) {
        Json* v = find(name);
        if (!v || v->is_null()) return std::nullopt;
        if (!v->is_string()) throw Refused{};
        return take(*v);
    }
    double number(const char* name) {
        Json* v = find(name);
        if (!v) throw Refused{};
        return toNumber(*v);
    }
    double optionalNumber(const char* name, double fallback) {
        Json* v = find(name);
        if (!v || v->is_null()) return fallback;
        return toNumber(*v);
    }
    bool optionalFlag(const char* name) {
        Json* v = find(name);
        if (!v || v->is_null()) return false;
        if (!v->is_boolean()) throw Refused{};
        return v->get<bool>();
    }
    // The array under this name, or null when it is missing or null.
    Json* optionalArray(const char* name) {
        Json* v = find(name);
        if (!v || v->is_null()) return nullptr;
        if (!v->is_array()) throw Refused{};
        return v;
    }

    // Every member not asked for above, or null when there are none.
    Json rest() {
        if (taken_ == record_.size()) return Json();
        Json extra = Json::object();
        for (auto& [name, value] : record_.items())
            if (!isKnown(name)) extra[name] = std::move(value);
        return extra;
    }

private:
    Json* find(const char* name) {
        auto it = record_.find(name);
        if (it == record_.end()) return nullptr;
        ++taken_;
        return &*it;
    }
    bool isKnown(const std::string& name) const {
        for (std::string_view k : known_)
            if (name == k) return true;
        return false;
    }
    static std::string take(Json& v) { return std::move(v.get_ref<std::string&>()); }
    static double toNumber(const Json& v) {
        if (!v.is_number()) throw Refused{};
        const double d = v.get<double>();
        if (!std::isfinite(d)) throw Refused{};
        return d;
    }

    Json& record_;
    size_t taken_ = 0;
    std::span<const std::string_view> known_;
};

Node readNode(Json& record) {
    constexpr std::string_view kKnown[] = {"id",       "type",     "text",
                                           "key",      "inputType", "required",
                                           "parentQuestionId", "x", "y"};
    Members m(record, kKnown);
    Node n;
    n.id = m.text("id");
    n.type = m.text("type");
    n.text = m.text("text");
    n.key = m.text("key");
    n.inputType = m.text("inputType");
    n.required = m.optionalFlag("required");
    n.parentQuestionId = m.nullableText("parentQuestionId");
    n.x = m.number("x");
    n.y = m.number("y");
    n.extra = m.rest();
    return n;
}

FlowRule readFlowRule(Json& record) {
    constexpr std::string_view kKnown[] = {"id", "from", "to", "condition", "label", "auto"};
    Members m(record, kKnown);
    FlowRule r;
    r.id = m.text("id");
    r.from = m.text("from");
    r.to = m.text("to");
    r.condition = m.optionalText("condition", "");
    r.label = m.optionalText("label", "");
    r.autoLink = m.optionalFlag("auto");
    r.extra = m.rest();
    return r;
}

DecisionCondition readCondition(Json& record) {
    constexpr std::string_view kKnown[] = {"questionId", "operator", "value"};
    Members m(record, kKnown);
    DecisionCondition c;
    c.questionId = m.text("questionId");
    c.op = m.text("operator");
    c.value = m.text("value");
    c.extra = m.rest();
    return c;
}

DecisionRule readDecisionRule(Json& record) {
    constexpr std::string_view kKnown[] = {"id", "name", "mode", "conditions", "resultNodeId"};
    Members m(record, kKnown);
    DecisionRule r;
    r.id = m.text("id");
    r.name = m.text("name");
    r.mode = m.optionalText("mode", "all");
    if (Json* conditions = m.optionalArray("conditions")) {
        r.conditions.reserve(conditions->size());
        for (Json& c : *conditions) r.conditions.push_back(readCondition(c));
    }
    r.resultNodeId = m.text("resultNodeId");
    r.extra = m.rest();
    return r;
}

// A stored design: what it holds over the defaults. An entry that is not an object gets the
// defaults, as a screen without an entry does.
ScreenDesign readDesign(Json& record) {
    ScreenDesign d;
    if (!record.is_object()) return d;
    constexpr std::string_view kKnown[] = {
        "pageBg",   "cardBg",   "textColor", "accent",       "answerLayout",
        "buttonStyle", "questionSize", "radius", "title",   "subtitle",
        "imageData", "imagePosition", "resultBg", "resultBorder", "resultTextColor"};
    Members m(record, kKnown);
    auto text = [&](const char* name, std::string& field) {
        if (auto v = m.nullableText(name)) field = std::move(*v);
    };
    text("pageBg", d.pageBg);
    text("cardBg", d.cardBg);
    text("textColor", d.textColor);
    text("accent", d.accent);
    text("answerLayout", d.answerLayout);
    text("buttonStyle", d.buttonStyle);
    d.questionSize = m.optionalNumber("questionSize", d.questionSize);
    d.radius = m.optionalNumber("radius", d.radius);
    text("title", d.title);
    text("subtitle", d.subtitle);
    text("imageData", d.imageData);
    text("imagePosition", d.imagePosition);
    text("resultBg", d.resultBg);
    text("resultBorder", d.resultBorder);
    text("resultTextColor", d.resultTextColor);
    d.extra = m.rest();
    return d;
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (!withinDepth(bytes)) return std::nullopt;
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false,
                             /*ignore_comments=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::optional<LoadedDocument> documentFromJson(Json&& data) {
    if (!data.is_object()) return std::nullopt;
    auto nodes = data.find("nodes");
    auto rules = data.find("rules");
    if (nodes == data.end() || !nodes->is_array() || rules == data.end() || !rules->is_array())
        return std::nullopt;

    LoadedDocument doc;
    try {
        doc.nodes.reserve(nodes->size());
        for (Json& n : *nodes) doc.nodes.push_back(readNode(n));
        doc.rules.reserve(rules->size());
        for (Json& r : *rules) doc.rules.push_back(readFlowRule(r));

        auto decisions = data.find("decisionRules");
        if (decisions != data.end() && decisions->is_array()) {
            doc.decisionRules.reserve(decisions->size());
            for (Json& r : *decisions) doc.decisionRules.push_back(readDecisionRule(r));
        }

        auto designs = data.find("screenDesign");
        if (designs != data.end() && designs->is_object()) {
            doc.screenDesign.reserve(designs->size());
            for (auto& [id, design] : designs->items())
                doc.screenDesign.insert_or_assign(id, readDesign(design));
        }
    } catch (const Refused&) {
        return std::nullopt;
    }
    return doc;
}

}  // namespace kvarelo
