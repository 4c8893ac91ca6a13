#pragma once

#include <cstdint>
#include <string>

namespace kvarelo {

// A new id: the prefix, "_", the current time in milliseconds since the Unix epoch in base 36,
// "_", five random characters from 0-9 and a-z. Nothing checks it against existing ids.
std::string uid(const std::string& prefix);

// The same, for a given moment; the random part still comes from the shared source.
std::string uidAt(const std::string& prefix, std::int64_t millisSinceEpoch);

// Milliseconds since the Unix epoch, UTC.
std::int64_t nowMillis();

// A uniform random number in [0, 1), from the program's one random source.
double randomUnit();

// Writes a non-negative number in base 36 with lower-case digits, without leading zeros.
std::string toBase36(std::int64_t value);

}  // namespace kvarelo
