// What each card of the BUILD board says: its kind's header label, its text on one line of
// words, the meta line and whether it carries the hint to open its screen in DESIGN.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "model/records.h"

namespace kvarelo {

enum class CardKind { Question, OfferedAnswer, Conclusion };

CardKind cardKind(const Node& n);
// "PITANJE", "PONUĐENI ODGOVOR", "ZAKLJUČAK / REZULTAT".
const char* cardHeaderLabel(CardKind kind);

// The hint on the cards of screens.
inline constexpr const char* kScreenHint = "Dvoklik → DESIGN ovog ekrana";

struct CardTexts {
    CardKind kind = CardKind::Question;
    std::string text;  // line breaks shown as spaces
    std::string meta;
    bool screenHint = false;
    bool operator==(const CardTexts&) const = default;
};

// Counts what the meta lines need once for a whole redraw: the offered answers of each question
// and the blocks a manual link leaves. Holds views into the state: use it before the blocks or
// links change.
class CardTextSource {
public:
    explicit CardTextSource(const EditorState& s);
    CardTexts textsOf(const Node& n) const;

private:
    std::unordered_map<std::string_view, int> answerCount_;
    std::unordered_set<std::string_view> manualSources_;
};

}  // namespace kvarelo
