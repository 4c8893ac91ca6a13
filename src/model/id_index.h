#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace kvarelo {

// Positions by id in a list of records that have an `id` (blocks, most often), in one flat table:
// no allocation for each record, as a map would need. It holds the records recorded with add, all
// or some; the first recorded record with an id is the one it names. The list must outlive it and
// keep its records where they are.
template <class Record>
class BasicIdIndex {
public:
    static constexpr int kNone = -1;

    explicit BasicIdIndex(const std::vector<Record>& nodes) : nodes_(nodes) {
        size_t capacity = 16;
        while (capacity < nodes.size() * 2) capacity *= 2;
        slots_.assign(capacity, kNone);
        mask_ = capacity - 1;
    }

    // Records the record at `position` unless one recorded earlier has its id; gives the
    // position of the record the id names.
    int add(int position) {
        const std::string_view id = nodes_[position].id;
        for (size_t i = std::hash<std::string_view>{}(id) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] == kNone) return slots_[i] = position;
            if (nodes_[slots_[i]].id == id) return slots_[i];
        }
    }

    // The position of the record the id names, or kNone; the empty id names none.
    int find(std::string_view id) const {
        if (id.empty()) return kNone;
        for (size_t i = std::hash<std::string_view>{}(id) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i] == kNone) return kNone;
            // A list shortened since it was indexed names nothing beyond its end.
            if (size_t(slots_[i]) < nodes_.size() && nodes_[size_t(slots_[i])].id == id)
                return slots_[i];
        }
    }

private:
    const std::vector<Record>& nodes_;
    std::vector<int> slots_;
    size_t mask_ = 0;
};

using IdIndex = BasicIdIndex<Node>;

}  // namespace kvarelo
