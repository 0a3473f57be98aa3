/*
 * Implements the store's value helpers: a tolerant float comparison, bit tests on bytes and 32-bit
 * masks, range checks for stored number types, and a general float-to-text formatter built by
 * reformatting printf's exponent output.
 */
#include "objectstore/ValueHelpers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "objectstore/StoreSettings.h"
#include "platform/Format.h"

namespace zeth {

int32_t CompareFloat(double A, double B) {
    const long double a = A;
    const long double b = B;
    // The tolerance is absolute, so large values one unit apart in the last place still compare
    // unequal.
    if (std::fabs(a - b) < 1e-15L) return 0;
    return a > b ? 1 : -1;
}

bool IsByteBitSet(uint8_t Value, uint8_t Bit) {
    // Masking first means Bit 33 reads bit 1, while bits 8 to 31 always read false.
    Bit &= 31;
    return Bit < 8 && ((Value >> Bit) & 1u) != 0;
}

void SetByteBit(uint8_t& Value, uint8_t Bit, bool On) {
    Bit &= 31;
    // Bits 8 to 31 leave Value unchanged.
    if (Bit >= 8) return;
    if (On)
        Value = static_cast<uint8_t>(Value | (1u << Bit));
    else
        Value = static_cast<uint8_t>(Value & ~(1u << Bit));
}

bool IsLongBitSet(uint32_t Value, uint8_t Bit) {
    return ((Value >> (Bit & 31)) & 1u) != 0;
}

void SetLongBit(uint32_t& Value, uint8_t Bit, bool On) {
    // Bit 32 wraps to bit 0, as in IsLongBitSet.
    const uint32_t mask = 1u << (Bit & 31);
    Value = On ? (Value | mask) : (Value & ~mask);
}

bool IsKindBitSet(uint8_t Bit, uint32_t Mask) {
    // Bit 7 passes even when it is above MaxKindBit.
    if (Bit != 7 && Bit > MaxKindBit) return false;
    return IsLongBitSet(Mask, Bit);
}

std::string BooleanToText(bool Value) {
    return Value ? "Ja" : "Nein";
}

bool IsByteValue(int64_t X) {
    return X >= 0 && X <= 255;
}

bool IsSmallIntValue(int64_t X) {
    return X >= -32768 && X <= 32767;
}

bool IsSingleValue(double X) {
    return X >= -3.3e38 && X <= 3.4e38;
}

bool IsMoneyValue(double X) {
    return X >= -922337203685477.5807 && X <= 922337203685477.5807;
}

std::string FloatToStrGeneral(double Value) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
    if (Value == 0.0) return "0";
    const std::string sep(1, FormatSettings().DecimalSeparator);
    char buffer[64];
    // One digit before the point and 14 after give the 15 significant digits.
    std::snprintf(buffer, sizeof buffer, "%.14e", Value);
    // buffer: [-]d.dddddddddddddde[+-]x...
    std::string text = buffer;
    const bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // The point is dropped, so 1.5e20 gives "150000000000000", trimmed below to "15" with exponent
    // 20, hence "1.5E20".
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += sep + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent >= 0) {
        // For 1234.5, digits "12345" and exponent 3 give whole 4 and "1234.5"; for 100, digits "1"
        // is padded to "100".
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + sep + digits.substr(whole);
        }
    } else {
        // For 0.00123, exponent -3 adds two zeros: "0.00123".
        out += "0" + sep + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

}  // namespace zeth
