/*
 * Keeps one pair of factories per kind code and builds the shared table once, registering the
 * scalar kinds before the structured ones.
 */
#include "objectstore/PropertyKindTable.h"

namespace zeth {

void TPropertyKindTable::Register(TPropertyKind Kind, TFullPropertyFactory Full,
                                  TShortPropertyFactory Short) {
    // Codes wrap modulo 32, so 33 lands in slot 1; registering a slot again replaces its
    // factories.
    FEntries[static_cast<uint8_t>(Kind) % kPropertyKindCount] = TPropertyKindEntry{Full, Short};
}

const TPropertyKindEntry& TPropertyKindTable::Entry(uint8_t Kind) const {
    static const TPropertyKindEntry kNone{};
    return Kind < kPropertyKindCount ? FEntries[Kind] : kNone;
}

const TPropertyKindTable& PropertyKindTable() {
    static const TPropertyKindTable table = [] {
        TPropertyKindTable t;
        RegisterScalarPropertyKinds(t);
        RegisterStructuredPropertyKinds(t);
        return t;
    }();
    return table;
}

}  // namespace zeth
