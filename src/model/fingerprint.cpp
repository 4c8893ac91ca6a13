/*
 * Folds texts and block lists into one running 64-bit print, so their order counts.
 */
#include "model/fingerprint.h"

#include <functional>

namespace kvarelo {

void fold(uint64_t& print, std::string_view text) {
    fold(print, std::hash<std::string_view>{}(text));
    fold(print, text.size());
}

uint64_t blocksFingerprint(const std::vector<Node>& nodes) {
    uint64_t print = 0;
    fold(print, nodes.size());
    for (const Node& n : nodes) {
        fold(print, n.id);
        fold(print, n.type);
        // The added 1 keeps an id that hashes to 0 apart from no question.
        fold(print, n.parentQuestionId ? 1 + std::hash<std::string>{}(*n.parentQuestionId) : 0);
    }
    return print;
}

}  // namespace kvarelo
