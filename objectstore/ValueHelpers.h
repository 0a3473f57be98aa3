// Small value routines of the store: float comparison, bits of bytes, words and kind masks, the
// ranges of the stored number types, and the texts of flags and numbers.
#pragma once

#include <cstdint>
#include <string>

namespace zeth {

// 0 when |A - B| < 1e-15, 1 when A > B, else -1.
int32_t CompareFloat(double A, double B);

// Bits count from 0; only the low five bits of Bit are used.
bool IsByteBitSet(uint8_t Value, uint8_t Bit);
void SetByteBit(uint8_t& Value, uint8_t Bit, bool On);
bool IsLongBitSet(uint32_t Value, uint8_t Bit);
void SetLongBit(uint32_t& Value, uint8_t Bit, bool On);
// False when Bit is not 7 and greater than MaxKindBit; else the bit of Mask.
bool IsKindBitSet(uint8_t Bit, uint32_t Mask);

// "Ja" or "Nein".
std::string BooleanToText(bool Value);

// Whether X fits the stored number type; the limits belong to the range.
bool IsByteValue(int64_t X);
bool IsSmallIntValue(int64_t X);
bool IsSingleValue(double X);
bool IsMoneyValue(double X);

// A number in the general float format: at most 15 significant digits, trailing zeros dropped,
// with the application's decimal separator (FormatSettings); fixed point when the value has at most
// 15 digits before the point and is 0 or at least 0.00001 in magnitude, else exponent form ("1.5E20",
// "1E-6").
std::string FloatToStrGeneral(double Value);

}  // namespace zeth
