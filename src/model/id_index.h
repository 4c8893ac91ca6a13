#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace kvarelo {

// Positions by id in a list of records that have an `id` (blocks, most often), in one flat table:
// no allocation for each record, as a map would need. It holds the records recorded with add, all
// or some; the first recorded record with an id is the one it names. The ids are copied side by
// side into the index, so that a lookup reads the table and those copies, not the records spread
// over the memory, and the list may change afterwards without the index reading it again; add
// reads the list, which must then still hold the record at that position.
template <class Record>
class BasicIdIndex {
public:
    static constexpr int kNone = -1;

    explicit BasicIdIndex(const std::vector<Record>& records)
        : records_(records), copies_(std::make_unique_for_overwrite<Copy[]>(records.size())) {
        size_t capacity = 16;
        while (capacity < records.size() * 2) capacity *= 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        ids_.reserve(records.size() * 12);  // room for ids of a typical length
    }

    // Records the record at `position` unless one recorded earlier has its id; gives the
    // position of the record the id names.
    int add(int position) {
        const std::string_view id = records_[size_t(position)].id;
        const size_t hash = std::hash<std::string_view>{}(id);
        const auto tag = uint32_t(hash >> 32);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.position == kNone) {
                slot = Slot{position, tag};
                copies_[size_t(position)] = Copy{ids_.size(), id.size()};
                ids_.append(id);
                return position;
            }
            if (slot.tag == tag && idOf(slot) == id) return slot.position;
        }
    }

    // The position of the record the id names, or kNone; the empty id names none.
    int find(std::string_view id) const { return id.empty() ? kNone : findEvenEmpty(id); }

    // As find, the empty id naming the first record recorded with it.
    int findEvenEmpty(std::string_view id) const {
        const size_t hash = std::hash<std::string_view>{}(id);
        const auto tag = uint32_t(hash >> 32);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.position == kNone) return kNone;
            if (slot.tag == tag && idOf(slot) == id) return slot.position;
        }
    }

private:
    struct Slot {
        int position = kNone;
        uint32_t tag = 0;  // the high half of the id's hash, which the table's place leaves out
    };
    // Where the copy of a recorded record's id lies; set for recorded positions only.
    struct Copy {
        size_t offset;
        size_t size;
    };
    std::string_view idOf(const Slot& slot) const {
        const Copy& copy = copies_[size_t(slot.position)];
        return {ids_.data() + copy.offset, copy.size};
    }

    const std::vector<Record>& records_;
    std::vector<Slot> slots_;
    std::unique_ptr<Copy[]> copies_;  // by position
    std::string ids_;                 // the recorded ids, one after another
    size_t mask_ = 0;
};

using IdIndex = BasicIdIndex<Node>;

}  // namespace kvarelo
