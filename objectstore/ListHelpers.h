// Routines shared by the store's lists of nodes, properties and numbers: growing with the store's
// failure report, emptying, and removing or moving an item after the index check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "objectstore/StoreMessages.h"

namespace zeth {

// Room for Count more items in one of the store's lists: false for Count <= 0, or when growing
// failed (reported with the failure's own text, raised as E in exception mode).
template <class E, class V>
bool ReserveItems(V& Items, int32_t Count) {
    if (Count <= 0) return false;
    try {
        Items.reserve(Items.size() + static_cast<size_t>(Count));
    } catch (const std::exception& e) {
        ReportStoreFailure<E>(e.what());
        return false;
    }
    return true;
}

// Empties one of the store's lists and cuts its room to at most four items.
template <class V>
void ClearItems(V& Items) {
    Items.clear();
    if (Items.capacity() > 4) Items.shrink_to_fit();
}

// Removes the item at Index after the index test; false for an invalid index.
template <class V>
bool DeleteItem(V& Items, int32_t Index) {
    if (!CheckListIndex(Index, static_cast<int32_t>(Items.size()) - 1)) return false;
    Items.erase(Items.begin() + Index);
    return true;
}

// Moves the item at From to To after the index tests of both.
template <class V>
void MoveItem(V& Items, int32_t From, int32_t To) {
    const int32_t last = static_cast<int32_t>(Items.size()) - 1;
    if (!CheckListIndex(From, last) || !CheckListIndex(To, last) || From == To) return;
    auto item = std::move(Items[static_cast<size_t>(From)]);
    Items.erase(Items.begin() + From);
    Items.insert(Items.begin() + To, std::move(item));
}

}  // namespace zeth
