/*
 * Turns a block into the words its card shows. A CardTextSource tallies parents and link sources
 * in one pass over the state, and textsOf then answers from those tallies by id, so drawing many
 * cards does not rescan the lists for each one.
 */
#include "model/board_cards.h"

#include "model/queries.h"
#include "model/screen_texts.h"
#include "model/shown_text.h"

namespace kvarelo {

CardKind cardKind(const Node& n) {
    if (isQuestion(n)) return CardKind::Question;
    if (isOfferedAnswer(n)) return CardKind::OfferedAnswer;
    return CardKind::Conclusion;
}

const char* cardHeaderLabel(CardKind kind) {
    switch (kind) {
        case CardKind::Question:
            return "PITANJE";
        case CardKind::OfferedAnswer:
            return "PONUĐENI ODGOVOR";
        case CardKind::Conclusion:
            return "ZAKLJUČAK / REZULTAT";
    }
    return "";
}

CardTextSource::CardTextSource(const EditorState& s) {
    for (const Node& n : s.nodes)
        if (hasParent(n)) ++answerCount_[*n.parentQuestionId];
    // Automatic links are skipped, so an offered answer that only they leave still reads "nema
    // sledeću vezu".
    for (const FlowRule& r : s.rules)
        if (!r.autoLink) manualSources_.insert(r.from);
}

CardTexts CardTextSource::textsOf(const Node& n) const {
    CardTexts t;
    t.kind = cardKind(n);
    t.text = shownLine(n.text);
    switch (t.kind) {
        case CardKind::Question: {
            // Every block naming the question as its parent counts, as the meta line says how
            // many blocks hang under it.
            const auto it = answerCount_.find(n.id);
            // A question that no block names as its parent has no entry and counts as 0; find is
            // used because operator[] would insert and cannot be called on a const map.
            const int count = it == answerCount_.end() ? 0 : it->second;
            t.meta = singleLine(n.inputType) + " · " + shownLine(n.key) + " · " +
                     std::to_string(count) + " odgovora";
            if (n.required) t.meta += " · obavezno";
            t.screenHint = true;
            break;
        }
        case CardKind::OfferedAnswer:
            t.meta = manualSources_.count(n.id) ? "vodi dalje" : "nema sledeću vezu";
            break;
        case CardKind::Conclusion:
            t.meta = "zaključak · " + shownLine(n.key);
            t.screenHint = true;
            break;
    }
    return t;
}

}  // namespace kvarelo
