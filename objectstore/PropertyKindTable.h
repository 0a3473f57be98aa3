// One table keyed by kind code that creates the full and the short class of each property kind.
// The scalar kinds register themselves in ScalarKinds.cpp, the structured kinds in
// StructuredKinds.cpp; a kind without an entry cannot be created and fails to load cleanly.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "objectstore/Property.h"

namespace zeth {

// Creates the full class of Kind for Owner with Id and Name.
using TFullPropertyFactory = std::unique_ptr<TPropertyObject> (*)(TPropertyKind Kind, TUniversalObject* Owner,
                                                                  int32_t Id, const std::string& Name);
// Creates the short class of Kind for Owner, linked to Definition (may be null).
using TShortPropertyFactory = std::unique_ptr<TPropertyObject_Short> (*)(TPropertyKind Kind,
                                                                         TUniversalObject* Owner,
                                                                         TPropertyObject* Definition);

// The factories of a kind whose full class is made from (Owner, Id, Name) and whose short class
// from (Owner, Definition).
template <class TFull>
std::unique_ptr<TPropertyObject> MakeFullProperty(TPropertyKind, TUniversalObject* Owner, int32_t Id,
                                                  const std::string& Name) {
    return std::make_unique<TFull>(Owner, Id, Name);
}
template <class TShort>
std::unique_ptr<TPropertyObject_Short> MakeShortProperty(TPropertyKind, TUniversalObject* Owner,
                                                         TPropertyObject* Definition) {
    return std::make_unique<TShort>(Owner, Definition);
}

struct TPropertyKindEntry {
    TFullPropertyFactory Full = nullptr;
    TShortPropertyFactory Short = nullptr;
};

class TPropertyKindTable {
  public:
    void Register(TPropertyKind Kind, TFullPropertyFactory Full, TShortPropertyFactory Short);
    // The entry of a kind code; an empty entry for codes without classes and above 31.
    const TPropertyKindEntry& Entry(uint8_t Kind) const;

  private:
    std::array<TPropertyKindEntry, kPropertyKindCount> FEntries{};
};

// The table of all kinds, built on first use.
const TPropertyKindTable& PropertyKindTable();

// Registration of the two families of kinds, called once when the table is built.
void RegisterScalarPropertyKinds(TPropertyKindTable& Table);
void RegisterStructuredPropertyKinds(TPropertyKindTable& Table);

}  // namespace zeth
