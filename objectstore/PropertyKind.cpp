/*
 * Maps kind codes to their printable names and fixed text lengths, and sorts out the text kinds.
 * Each function checks its code's range and answers an empty name, 0 or false outside it.
 */
#include "objectstore/PropertyKind.h"

namespace zeth {

std::string GetPropertyKindName(uint8_t Kind) {
    static const char* const kNames[kPropertyKindCount] = {
        "pkText",      "pkChar5",    "pkChar10",      "pkChar20",    "pkChar35",   "pkChar50",  "pkChar75",
        "pkChar100",   "pkDate",     "pkTime",        "pkByte",      "pkSmallInt", "pkLongInt", "pkSingle",
        "pkDouble",    "pkMoney",    "pkBoolean",     "pkLink",      "pkImage",    "pkTable",   "pkChoose",
        "pkStream",    "pkError",    "pkGraphicLink", "pkMorlUser",  "pkMultiBit", "",          "pkDateTime",
        "pkCondition", "pkCardinal", "pkMultiList",   "pkWideString"};
    // Only the low seven bits choose the name, so 0x91 (145) masks to 17 and gives "pkLink";
    // masked codes 32 to 127 answer empty.
    const uint8_t code = Kind & 0x7F;
    return code < kPropertyKindCount ? kNames[code] : "";
}

int32_t GetCharNLength(uint8_t Kind) {
    static const int32_t kLengths[8] = {0, 5, 10, 20, 35, 50, 75, 100};
    // Slot 0 is only a filler; pkText and every code above 7 give 0.
    return Kind >= 1 && Kind <= 7 ? kLengths[Kind] : 0;
}

bool IsTextKind(TPropertyKind Kind) {
    const uint8_t code = static_cast<uint8_t>(Kind);
    // The codes 0 to 7 are pkText and the pkCharN kinds; pkLink is added on its own.
    return code <= 7 || Kind == TPropertyKind::pkLink;
}

}  // namespace zeth
