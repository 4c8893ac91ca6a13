// Large generated documents for the benchmarks.
#pragma once

#include <cstddef>

#include "model/records.h"

namespace kvarelo::bench {

struct DocumentSize {
    size_t blocks = 10000;
    size_t links = 15000;
    size_t decisionRules = 500;
    size_t designsWithImage = 50;
    size_t imageBytes = 200 * 1024;
};

// A document of the given size: questions with three offered answers each and conclusions,
// automatic links for the answers and manual links onward, rules over the questions, and a
// design for every screen (some holding an image data URL).
EditorState generateDocument(const DocumentSize& size);

}  // namespace kvarelo::bench
