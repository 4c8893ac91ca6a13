// The blocks or the links of a document by the keys the screen reader knows them by: an item's
// key is its id, and for the second and later items of a repeated id (possible in a read file) the
// id with its repeat count. An id names the first item that has it. Built once per redraw from
// flat tables, so that a document of a hundred thousand items is indexed in a few milliseconds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/id_index.h"

namespace kvarelo {

template <class Record>
class ItemKeys {
public:
    // Indexes the list, which must outlive this and keep its items where they are.
    void build(const std::vector<Record>& list) {
        keys_.clear();
        keys_.reserve(list.size());
        byId_.emplace(list);
        repeated_.clear();
        std::vector<int> repeats(list.size(), 0);
        for (int i = 0; i < int(list.size()); ++i) {
            const std::string& id = list[size_t(i)].id;
            const int first = byId_->add(i);
            if (first == i) {
                keys_.push_back(id);
            } else {
                keys_.push_back(id + '\x1f' + std::to_string(++repeats[size_t(first)]));
                repeated_.emplace(keys_.back(), size_t(i));
            }
        }
    }

    // The keys, in list order.
    const std::vector<std::string>& keys() const { return keys_; }
    std::vector<std::string>& keys() { return keys_; }

    // The position of the first item with this id.
    std::optional<size_t> first(std::string_view id) const {
        if (!byId_) return std::nullopt;
        const int at = byId_->findEvenEmpty(id);
        if (at == BasicIdIndex<Record>::kNone) return std::nullopt;
        return size_t(at);
    }

    // The position of the first item with this key.
    std::optional<size_t> byKey(std::string_view key) const {
        std::optional<size_t> found = first(key);  // an item that is the first of its id
        if (!repeated_.empty()) {
            const auto it = repeated_.find(std::string(key));
            if (it != repeated_.end() && (!found || it->second < *found)) found = it->second;
        }
        return found;
    }

private:
    std::vector<std::string> keys_;
    std::optional<BasicIdIndex<Record>> byId_;
    std::unordered_map<std::string, size_t> repeated_;  // keys of repeats; the first one wins
};

}  // namespace kvarelo
