// How much one fill or one copy of a picture may hold and stay on the painting thread.
//
// The toolkit's painter hands every fill or copy of 96 runs of pixels or more (a run is a row's
// piece: mostly, 96 rows or more) to its thread pool, in pieces of 64 rows, and waits for them.
// For narrow or middling work (a scroll bar, the board's ground, a card's picture) the handing
// over costs more than the pixels; done in bands of at most this many runs, it stays here.
#pragma once

namespace kvarelo::looks {

inline constexpr int kRowsOnPaintingThread = 95;

}  // namespace kvarelo::looks
