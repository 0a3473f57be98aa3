// Stored integers at the ends of their range, as a damaged or hostile file may hold them: patterns
// of values by property id, and the writer that puts them into every integer property of a tree.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "objectstore/Property.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

namespace zeth::test {

struct TIntegerPattern {
    const char* Name;
    std::function<int32_t(int32_t Id)> Value;
};

// The lowest and the highest integer everywhere, both alternating by id (so that differences and
// sums of neighbouring values overflow as well), and -1.
inline std::vector<TIntegerPattern> ExtremeIntegerPatterns() {
    constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
    return {{"all lowest", [](int32_t) { return Min; }},
            {"all highest", [](int32_t) { return Max; }},
            {"lowest and highest alternating", [](int32_t Id) { return Id % 2 ? Min : Max; }},
            {"highest and lowest alternating", [](int32_t Id) { return Id % 2 ? Max : Min; }},
            {"all minus one", [](int32_t) { return -1; }}};
}

// Writes Value(Id) into every integer property of Node and of the nodes below it.
inline void FillIntegers(TUniversalObject& Node, const std::function<int32_t(int32_t Id)>& Value) {
    if (TPropertyList_Short* List = Node.ShortPropertyList())
        for (int32_t i = 0; i < List->Count(); ++i)
            if (const TPropertyObject_Short* P = List->GetItem(i); P && P->Kind() == TPropertyKind::pkLongInt)
                Node.SetShortLongInt(Value(P->Id()), P->Id());
    if (TUniversalList* Children = Node.ChildList())
        for (int32_t i = 0; i < Children->Count(); ++i)
            if (TUniversalObject* Child = Children->GetItem(i)) FillIntegers(*Child, Value);
}

inline void FillIntegers(const TUniversalList& List, const std::function<int32_t(int32_t Id)>& Value) {
    for (int32_t i = 0; i < List.Count(); ++i)
        if (TUniversalObject* Node = List.GetItem(i)) FillIntegers(*Node, Value);
}

}  // namespace zeth::test
