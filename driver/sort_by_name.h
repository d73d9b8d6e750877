#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace sort_by_name {

// The first eight bytes of a name as a number that orders as the bytes do (zeros after a shorter
// name, which orders first as it should).
inline uint64_t OrderKey(std::string_view name) {
    uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

}  // namespace sort_by_name

// Puts the items (names themselves, unless nameOf gives an item's name) in byte order of their
// names, as std::string's < orders them. A folder of thousands of files is sorted before a run
// starts converting, while the other processors wait: its names are told apart by their first
// eight bytes nearly always, compared as one number, and each item is moved once.
template <typename Item, typename NameOf = std::identity>
void SortByName(std::vector<Item>& items, NameOf nameOf = {}) {
    struct Place {
        uint64_t key;
        std::size_t index;
    };
    std::vector<Place> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = {sort_by_name::OrderKey(nameOf(items[i])), i};
    std::sort(order.begin(), order.end(), [&](const Place& a, const Place& b) {
        if (a.key != b.key) return a.key < b.key;
        return std::string_view(nameOf(items[a.index])) < std::string_view(nameOf(items[b.index]));
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const Place& place : order) sorted.push_back(std::move(items[place.index]));
    items = std::move(sorted);
}
