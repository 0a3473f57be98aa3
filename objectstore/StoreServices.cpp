/*
 * Holds the store's program-wide settings and message hook, and the helpers every part of the
 * store shares. Every message goes through ShowStoreMessage, which uses MessageHook when set and
 * the message dialog otherwise. The index check, the range checks and FailReadLevel choose between
 * showing a message and throwing. That choice depends on the calling thread's IndexMessages,
 * RangeMessages and MessageMode. The remaining helpers have no state: float comparison with a
 * fixed tolerance, masked bit tests, millisecond stripping, range tests for value types, folder
 * creation and the general float format.
 */
#include "objectstore/StoreServices.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zeth {

// ResetStoreSettings restores exactly these start values, so the two must be changed together.
uint8_t PackMethod = 1;
uint8_t MaxKindBit = 8;
TStoreMessageHook MessageHook;

void ResetStoreSettings() {
    PackMethod = 1;
    MaxKindBit = 8;
    // Without a hook, ShowStoreMessage falls back to the message dialog.
    MessageHook = nullptr;
}

int32_t ShowStoreMessage(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                         int32_t HelpCtx) {
    // Everything is caught so that a throwing hook or dialog cannot replace the failure the caller
    // is reporting, such as the throws that follow in CheckListIndex and FailReadLevel.
    try {
        if (MessageHook) return MessageHook(Msg, DlgType, Buttons, HelpCtx);
        return MessageDlg(Msg, DlgType, Buttons, HelpCtx);
    } catch (...) {
        return 0;
    }
}

bool CheckListIndex(int32_t Index, int32_t MaxIndex) {
    // The upper bound is inclusive; callers pass count - 1, so for an empty list MaxIndex is -1
    // and every index, even 0, fails.
    if (Index >= 0 && Index <= MaxIndex) return true;
    const std::string text = Format(
        "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: %d, Maximal möglicher Wert: %d",
        {Index, MaxIndex});
    // In exception mode the failure is raised before anything is shown; only message mode shows
    // the text and answers false.
    if (!IndexMessages()) throw ETarvexIndexError(text);
    ShowStoreMessage(text, TMsgDlgType::mtError, TMsgDlgButtons::OK, 0);
    return false;
}

int32_t CompareFloat(double A, double B) {
    // The tolerance is absolute, not relative: 1e-16 against 0 gives 0, but 1e10 against 1e10 +
    // 1e-5 gives -1. With a NaN on either side both tests are false and the result is -1.
    const long double a = A;
    const long double b = B;
    if (std::fabs(a - b) < 1e-15L) return 0;
    return a > b ? 1 : -1;
}

bool IsByteBitSet(uint8_t Value, uint8_t Bit) {
    // Masking comes first, so Bit 33 tests bit 1, while 8 to 31 after masking (for example 9 or
    // 40) answer false.
    Bit &= 31;
    return Bit < 8 && ((Value >> Bit) & 1u) != 0;
}

void SetByteBit(uint8_t& Value, uint8_t Bit, bool On) {
    Bit &= 31;
    // A masked bit outside the byte leaves Value unchanged.
    if (Bit >= 8) return;
    if (On)
        Value = static_cast<uint8_t>(Value | (1u << Bit));
    else
        Value = static_cast<uint8_t>(Value & ~(1u << Bit));
}

bool IsLongBitSet(uint32_t Value, uint8_t Bit) {
    // Masking keeps the shift below 32, so it stays defined for a 32-bit value; Bit 32 tests bit
    // 0.
    return ((Value >> (Bit & 31)) & 1u) != 0;
}

void SetLongBit(uint32_t& Value, uint8_t Bit, bool On) {
    const uint32_t mask = 1u << (Bit & 31);
    Value = On ? (Value | mask) : (Value & ~mask);
}

bool IsKindBitSet(uint8_t Bit, uint32_t Mask) {
    // With MaxKindBit 8, bits 0 to 8 are tested and bit 9 answers false; bit 7 passes this test
    // whatever MaxKindBit holds.
    if (Bit != 7 && Bit > MaxKindBit) return false;
    return IsLongBitSet(Mask, Bit);
}

std::string BooleanToText(bool Value) {
    return Value ? "Ja" : "Nein";
}

void StripMilliseconds(TDateTime& Value) {
    const TTimeOfDay t = DecodeTime(Value);
    Value = EncodeTime(t.Hour, t.Minute, t.Second, 0);
}

void StripMillisecondsKeepDate(TDateTime& Value) {
    const TTimeOfDay t = DecodeTime(Value);
    const TDateTime date = DateOf(Value);
    const TDateTime time = EncodeTime(t.Hour, t.Minute, t.Second, 0);
    // A negative date carries its time of day as a fraction further from zero, so the time is
    // subtracted: date -1 with 6:00 (0.25) gives -1.25.
    Value = date < 0 ? date - time : date + time;
}

std::string FormatRangeValue(int32_t ValueKind, double Value) {
    switch (ValueKind) {
        case rvkDate:
            return FormatShortDate(Value);
        case rvkTime:
            return FormatLongTime(Value);
        case rvkDateTime:
            return FormatDateTime(Value);
        default:
            // rvkNumber and any unknown kind use three decimals: 2.5 gives "2.500".
            return Format("%.3f", {Value});
    }
}

namespace {

// Always answers false, so the check functions can return its result directly; unlike the index
// check it never throws, and without RangeMessages the refusal is silent.
bool RangeRefused(const char* Pattern, int32_t ValueKind, double Value, double Limit) {
    if (RangeMessages()) {
        const std::string text = FormatRangeValue(ValueKind, Value);
        const std::string limit = FormatRangeValue(ValueKind, Limit);
        ShowStoreMessage(Format(Pattern, {text, limit}), TMsgDlgType::mtWarning, TMsgDlgButtons::OK, 0);
    }
    return false;
}

}  // namespace

bool CheckMinValue(int32_t ValueKind, double Value, double Min) {
    // A NaN Value fails this and the maximum test, so it is refused by both.
    if (static_cast<long double>(Value) >= static_cast<long double>(Min)) return true;
    return RangeRefused(
        "Der neue Wert (%s) ist kleiner als der minimal erforderliche Wert von %s. Der Wert wird nicht "
        "übernommen.",
        ValueKind, Value, Min);
}

bool CheckMaxValue(int32_t ValueKind, double Value, double Max) {
    if (static_cast<long double>(Value) <= static_cast<long double>(Max)) return true;
    return RangeRefused(
        "Der neue Wert (%s) ist größer als der maximal zulässige Wert von %s. Der Wert wird nicht "
        "übernommen.",
        ValueKind, Value, Max);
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

bool DirectoryExists(const std::string& Folder) {
    // stat follows symbolic links, so a link to a folder counts as a folder.
    struct stat st {};
    return ::stat(Folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Works from the leaf upward: "a/b/c/" is trimmed to "a/b/c", "a/b" and then "a" are ensured
// first, and the folders are created on the way back. A single "/" is kept, and "/x" has its slash
// at 0, so no parent call is made for the root.
bool ForceDirectories(const std::string& Folder) {
    if (Folder.empty()) return false;
    std::string path = Folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (DirectoryExists(path)) return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !ForceDirectories(path.substr(0, slash))) return false;
    // EEXIST still succeeds when the path is now a folder, for example one made in the meantime. A
    // file of that name gives false.
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(path));
}

bool IsFileReadOnly(const std::string& FileName) {
    struct stat st {};
    // A file that cannot be examined, such as a missing one, answers false.
    if (::stat(FileName.c_str(), &st) != 0) return false;
    // Any one write bit, for owner, group or others, makes the file count as writable.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::string FloatToStrGeneral(double Value) {
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
    if (Value == 0.0) return "0";
    const std::string sep(1, FormatSettings().DecimalSeparator);
    char buffer[64];
    // %.14e rounds to 15 significant digits: 1234.5 gives "1.23450000000000e+03".
    std::snprintf(buffer, sizeof buffer, "%.14e", Value);
    // buffer: [-]d.dddddddddddddde[+-]x...
    std::string text = buffer;
    const bool negative = text[0] == '-';
    // With the sign removed, the leading digit is at 0 and the point at 1.
    if (negative) text.erase(0, 1);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // This joins the leading digit and the fraction: "123450000000000", trimmed to "12345", with
    // exponent 3.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += sep + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            // When the digits end before the point, zeros pad the whole part: 1200 has digits
            // "12", exponent 3 and whole 4, and gives "1200".
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            // 1234.5 has whole 4 and gives "1234" + separator + "5".
            out += digits.substr(0, whole) + sep + digits.substr(whole);
        }
    } else {
        // 0.00125 has exponent -3, so two zeros follow the separator before "125", giving
        // "0.00125".
        out += "0" + sep + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

}  // namespace zeth

namespace zeth {

void FailReadLevel(const std::string& LevelMessage, const std::exception& Failure) {
    // ETarvexReportedError derives from the store's own family, so it must be tested first;
    // otherwise an already shown failure would be shown or wrapped again by each enclosing level.
    if (dynamic_cast<const ETarvexReportedError*>(&Failure)) throw ETarvexReportedError();
    if (!MessageMode()) {
        // Store failures such as ETarvexIndexError keep their text. Stream failures such as
        // EReadError are outside that family and get the level's message.
        if (dynamic_cast<const ETarvexError*>(&Failure)) throw ETarvexReadError(Failure.what());
        throw ETarvexReadError(LevelMessage);
    }
    const bool own = dynamic_cast<const ETarvexError*>(&Failure) != nullptr;
    ShowStoreMessage(own ? std::string(Failure.what()) : LevelMessage, TMsgDlgType::mtError,
                     TMsgDlgButtons::OK, 0);
    // Throwing after the message makes each enclosing level take the first test above and stop
    // silently.
    throw ETarvexReportedError();
}

}  // namespace zeth
