// Lists of entries grouped by their owner, packed into one list: the values of owner o are
// values[start[o] .. start[o + 1]), in the entries' order.
#pragma once

#include <cstddef>
#include <vector>

namespace kvarelo {

// Groups entries 0 .. owner.size() - 1 by owner[k] (below `owners`, or negative to leave the
// entry out), each given as value(k).
template <class T, class Value>
void packByOwner(size_t owners, const std::vector<int>& owner, Value value, std::vector<T>& start,
                 std::vector<T>& values) {
    start.assign(owners + 1, 0);
    for (int o : owner)
        if (o >= 0) ++start[size_t(o) + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    values.resize(size_t(start.back()));
    std::vector<T> next(start.begin(), start.end() - 1);
    for (size_t k = 0; k < owner.size(); ++k)
        if (owner[k] >= 0) values[size_t(next[size_t(owner[k])]++)] = value(int(k));
}

}  // namespace kvarelo
