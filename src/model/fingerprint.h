// Fingerprints of what a derived table depends on, so that a table worked out once can be kept
// while its fingerprint holds. Two different inputs share a fingerprint by a one-in-2^64 chance.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace kvarelo {

// Folds a value into a running fingerprint (a 64-bit multiply and shift mix).
inline void fold(uint64_t& print, uint64_t value) {
    print ^= value + 0x9e3779b97f4a7c15ULL + (print << 6) + (print >> 2);
    print *= 0xff51afd7ed558ccdULL;
    print ^= print >> 33;
}

void fold(uint64_t& print, std::string_view text);

// The blocks' number, ids, kinds and questions, in list order: what says which blocks are
// screens, questions or offered answers, and which id names which. Texts and positions leave it
// as it was.
uint64_t blocksFingerprint(const std::vector<Node>& nodes);

}  // namespace kvarelo
