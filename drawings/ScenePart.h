// Reading the project's parts for the scenes without ever reading past a list's end: a missing
// part is null, has depth 0 and draws nothing.
#pragma once

#include <string>

#include "project/Fassadenteil.h"

namespace zeth {
class TDBUGMateriallist;
class TRuntimeparameter;
}

namespace zeth::drawings {

template <class TList>
auto PartAt(const TList& List, int32_t Index) -> decltype(List.GetItem(0)) {
    return Index >= 0 && Index < List.GetCount() ? List.GetItem(Index) : nullptr;
}

inline double PartDepth(const TFassadenteil* Part) { return Part ? Part->GetDepth() : 0.0; }

// An end support (the even profile types) ends the rails at the profile.
inline bool IsEndSupport(const TUnterkonstruktion* Profile) {
    if (!Profile) return false;
    const int32_t Type = static_cast<int32_t>(Profile->GetProfileType());
    return Type > 0 && Type <= 8 && Type % 2 == 0;
}

// The project's base material belongs to a concrete group of BaseMaterials; never without a table.
bool IsConcreteBase(const TRuntimeparameter& Doc, const TDBUGMateriallist* BaseMaterials);

}  // namespace zeth::drawings
