// Services every part of the object store relies on: the store's exception classes, the message routine
// with its replaceable hook, index and value-range checks, float comparison, bit and date helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/Clock.h"
#include "platform/Format.h"
#include "objectstore/StoreErrorPolicy.h"
#include "platform/MessageDialog.h"

namespace zeth {

// The store's own exception family.
class ETarvexError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// An index outside 0 to count - 1.
class ETarvexIndexError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// Failures while reading a list file or stream.
class ETarvexReadError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// A list file of a newer format version than the store knows.
class ETarvexVersionError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// Failures while writing a list file or stream.
class ETarvexWriteError : public ETarvexError {
  public:
    using ETarvexError::ETarvexError;
};
// Failures of the whole-file packer.
class ELzrw1Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// The LZRW1/KH codec cannot allocate its hash table.
class ELzrw1KHCompressor : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// The LZHUF codec cannot allocate or free its tables.
class ElzhException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// Copying a property from one of another class.
class EInvalidCast : public std::runtime_error {
  public:
    EInvalidCast() : std::runtime_error("Invalid class typecast") {}
};

// Replaces the message dialog of ShowStoreMessage when set.
using TStoreMessageHook = std::function<int32_t(const std::string& Msg, TMsgDlgType DlgType,
                                                TMsgDlgButtons Buttons, int32_t HelpCtx)>;

// Settings of the store for the whole program, with their start values. Whether failures are shown
// or raised is the calling thread's policy (StoreErrorPolicy.h).
// Packing method given to the packer: 0 LZHUF, 1 LZRW1/KH, 2 automatic.
extern uint8_t PackMethod;
// Highest bit HasChildren tests in the children's kind masks; bit 7 is always tested.
extern uint8_t MaxKindBit;
extern TStoreMessageHook MessageHook;

// Restores the three settings to their start values (1, 8, no hook).
void ResetStoreSettings();

// Calls MessageHook when set, else the message dialog; returns the dialog's result, 0 when anything
// failed. Never throws.
int32_t ShowStoreMessage(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                         int32_t HelpCtx);

// The pattern of every store failure: in message mode the text is shown as an error with an OK
// button and the caller returns its failure value; otherwise E is raised with the text.
template <class E>
void ReportStoreFailure(const std::string& Text) {
    if (!MessageMode()) throw E(Text);
    ShowStoreMessage(Text, TMsgDlgType::mtError, TMsgDlgButtons::OK, 0);
}

// Room for Count more items in one of the store's lists: false for Count <= 0, or when growing
// failed (reported with the failure's own text, raised as E in exception mode).
template <class E, class V>
bool ReserveItems(V& Items, int32_t Count) {
    if (Count <= 0) return false;
    try {
        Items.reserve(Items.size() + static_cast<size_t>(Count));
    } catch (const std::exception& e) {
        ReportStoreFailure<E>(e.what());
        return false;
    }
    return true;
}

// Empties one of the store's lists and cuts its room to at most four items.
template <class V>
void ClearItems(V& Items) {
    Items.clear();
    if (Items.capacity() > 4) Items.shrink_to_fit();
}

// Removes the item at Index after the index test; false for an invalid index.
// Carriage return and line feed, which join a message to the message of the failure it wraps.
inline constexpr const char* kCrLf = "\r\n";

// True when 0 <= Index <= MaxIndex; otherwise shows the index message and answers false
// (IndexMessages) or raises ETarvexIndexError.
bool CheckListIndex(int32_t Index, int32_t MaxIndex);

// Removes the item at Index of one of the store's lists after the index test; false for an invalid index.
template <class V>
bool DeleteItem(V& Items, int32_t Index) {
    if (!CheckListIndex(Index, static_cast<int32_t>(Items.size()) - 1)) return false;
    Items.erase(Items.begin() + Index);
    return true;
}

// Moves the item at From to To after the index tests of both.
template <class V>
void MoveItem(V& Items, int32_t From, int32_t To) {
    const int32_t last = static_cast<int32_t>(Items.size()) - 1;
    if (!CheckListIndex(From, last) || !CheckListIndex(To, last) || From == To) return;
    auto item = std::move(Items[From]);
    Items.erase(Items.begin() + From);
    Items.insert(Items.begin() + To, std::move(item));
}

// 0 when |A - B| < 1e-15, 1 when A > B, else -1.
int32_t CompareFloat(double A, double B);

bool IsByteBitSet(uint8_t Value, uint8_t Bit);
void SetByteBit(uint8_t& Value, uint8_t Bit, bool On);
bool IsLongBitSet(uint32_t Value, uint8_t Bit);
void SetLongBit(uint32_t& Value, uint8_t Bit, bool On);
// False when Bit is not 7 and greater than MaxKindBit; else the bit of Mask.
bool IsKindBitSet(uint8_t Bit, uint32_t Mask);

// "Ja" or "Nein".
std::string BooleanToText(bool Value);

// Keeps only the time of day without milliseconds (date part 0).
void StripMilliseconds(TDateTime& Value);
// Keeps the date and the time of day without milliseconds.
void StripMillisecondsKeepDate(TDateTime& Value);

// Value kinds for the range messages: how the numbers in the message are formatted.
enum TRangeValueKind : int32_t {
    rvkNumber = 0,
    rvkDate = 1,
    rvkTime = 2,
    rvkDateTime = 3,
};
// A number in a range message: 1 short date, 2 long time, 3 date and time, any other "%.3f".
std::string FormatRangeValue(int32_t ValueKind, double Value);

// True when Value >= Min (Value <= Max); otherwise the range warning (RangeMessages) and false.
bool CheckMinValue(int32_t ValueKind, double Value, double Min);
bool CheckMaxValue(int32_t ValueKind, double Value, double Max);

bool IsByteValue(int64_t X);
bool IsSmallIntValue(int64_t X);
bool IsSingleValue(double X);
bool IsMoneyValue(double X);

// Folder helpers used when saving list files.
bool DirectoryExists(const std::string& Folder);
// Creates Folder with all missing parents; false when that failed.
bool ForceDirectories(const std::string& Folder);
// The file exists and has no write permission bit.
bool IsFileReadOnly(const std::string& FileName);

// A number in the general float format: at most 15 significant digits, trailing zeros dropped,
// with the application's decimal separator (FormatSettings); fixed point when the value has at most 15 digits
// before the point and is 0 or at least 0.00001 in magnitude, else exponent form ("1.5E20", "1E-6").
std::string FloatToStrGeneral(double Value);

}  // namespace zeth

namespace zeth {

// A read failure that has already been shown to the user in message mode. Enclosing readers stop
// reading without a second message, and the load as a whole reports failure.
class ETarvexReportedError : public ETarvexReadError {
  public:
    ETarvexReportedError() : ETarvexReadError("Die Daten wurden nicht ordnungsgemäß geladen.") {}
};

}  // namespace zeth

namespace zeth {

// The error handling of every reading level (list, node, property lists): a failure already shown
// passes through; in exception mode the store's own failures go on as ETarvexReadError with their
// text and any other failure becomes ETarvexReadError with LevelMessage; in message mode
// the failure is shown (the store's own failures with their text, any other as LevelMessage) and
// the read ends with ETarvexReportedError, so the load as a whole fails.
[[noreturn]] void FailReadLevel(const std::string& LevelMessage, const std::exception& Failure);

}  // namespace zeth
