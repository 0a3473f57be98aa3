// The value kinds of node properties, as stored in the kind byte of every property record.
#pragma once

#include <cstdint>
#include <string>

namespace zeth {

enum class TPropertyKind : uint8_t {
    pkText = 0,
    pkChar5 = 1,
    pkChar10 = 2,
    pkChar20 = 3,
    pkChar35 = 4,
    pkChar50 = 5,
    pkChar75 = 6,
    pkChar100 = 7,
    pkDate = 8,
    pkTime = 9,
    pkByte = 10,
    pkSmallInt = 11,
    pkLongInt = 12,
    pkSingle = 13,
    pkDouble = 14,
    pkMoney = 15,
    pkBoolean = 16,
    pkLink = 17,
    pkImage = 18,
    pkTable = 19,
    pkChoose = 20,
    pkStream = 21,
    pkError = 22,
    pkGraphicLink = 23,
    pkMorlUser = 24,
    pkMultiBit = 25,
    pkRetired26 = 26,
    pkDateTime = 27,
    pkCondition = 28,
    pkCardinal = 29,
    pkMultiList = 30,
    pkWideString = 31,
};

// Number of kind codes (0 to 31).
inline constexpr int kPropertyKindCount = 32;

// "pkText" to "pkWideString" by the low seven bits of the code; empty for 26 and unknown codes.
std::string GetPropertyKindName(uint8_t Kind);
inline std::string GetPropertyKindName(TPropertyKind Kind) {
    return GetPropertyKindName(static_cast<uint8_t>(Kind));
}

// Maximum length of the fixed-length text kinds (pkChar5 5 ... pkChar100 100), 0 for any other kind.
int32_t GetCharNLength(uint8_t Kind);
inline int32_t GetCharNLength(TPropertyKind Kind) {
    return GetCharNLength(static_cast<uint8_t>(Kind));
}

// True for pkText, pkChar5 to pkChar100 and pkLink.
bool IsTextKind(TPropertyKind Kind);

}  // namespace zeth
