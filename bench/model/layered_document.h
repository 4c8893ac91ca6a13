// A questionnaire laid out the way an arranged board looks: blocks in columns, each link
// reaching only the next column, no card over another.
#pragma once

#include <cstddef>

#include "model/records.h"

namespace kvarelo::bench {

// A document of about this many blocks (rounded up to whole groups of five): each question
// with three offered answers in the column to its right and a conclusion beneath them; the
// first offered answer leads to the next question along, the second to the next question one
// row down, the third to the conclusion. Six links for every five blocks, all short; the groups
// stand in a square of rows and columns. Every screen has a design.
EditorState generateLayeredDocument(size_t blocks);

}  // namespace kvarelo::bench
