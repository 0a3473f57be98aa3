// Lookups the drawing's tables share: the smallest free number and the index of a name compared
// upper-cased.
#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "cad/KitText.h"

namespace zeth::cad {

// The smallest number >= 0 no item uses, counting up and rescanning after every clash.
template <class TItems, class TNumberOf>
int32_t SmallestFreeNumber(const TItems& Items, const TNumberOf& NumberOf) {
    int32_t n = 0;
    for (bool Clash = true; Clash;) {
        Clash = false;
        for (const auto& Item : Items)
            if (NumberOf(*Item) == n) {
                ++n;
                Clash = true;
                break;
            }
    }
    return n;
}

// The first index whose name equals Name without regard to case; -1 when none.
template <class TItems, class TNameOf>
int32_t IndexByName(const TItems& Items, const std::string& Name, const TNameOf& NameOf) {
    const std::string Key = UpperCase(Name);
    for (size_t i = 0; i < Items.size(); ++i)
        if (UpperCase(NameOf(*Items[i])) == Key) return static_cast<int32_t>(i);
    return -1;
}

// Says "Not enought memory" (the table's message, as users know it).
void ReportTableOutOfMemory();

// Appends the item Make builds and answers its index; when memory runs out the table stays as it
// was, the message is shown and the answer is -1.
template <class TItems, class TMake>
int32_t AppendTableItem(TItems& Items, const TMake& Make) {
    try {
        Items.push_back(Make());
    } catch (const std::bad_alloc&) {
        ReportTableOutOfMemory();
        return -1;
    }
    return static_cast<int32_t>(Items.size()) - 1;
}

}  // namespace zeth::cad
