/*
 * Builds ids from a prefix, the clock and random digits. uid passes the current time to uidAt,
 * which draws its random tail from the same engine as randomUnit, so a draw by either moves the
 * shared sequence on.
 */
#include "model/uid.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace kvarelo {
namespace {

constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

std::mt19937_64& randomSource() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

}  // namespace

std::string toBase36(std::int64_t value) {
    if (value <= 0) return "0";
    std::string out;
    while (value > 0) {
        // Digits come out lowest first, hence the reversal below: 71 gives "z", then "1", and ends
        // as "1z".
        out.push_back(kDigits[value % 36]);
        value /= 36;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double randomUnit() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(randomSource());
}

std::string uidAt(const std::string& prefix, std::int64_t millisSinceEpoch) {
    std::uniform_int_distribution<int> pick(0, 35);
    std::string id = prefix;
    id += '_';
    id += toBase36(millisSinceEpoch);
    id += '_';
    for (int i = 0; i < 5; ++i) id += kDigits[pick(randomSource())];
    return id;
}

std::string uid(const std::string& prefix) { return uidAt(prefix, nowMillis()); }

}  // namespace kvarelo
