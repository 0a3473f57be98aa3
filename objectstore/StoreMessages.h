// How the object store reports what goes wrong: through the replaceable message routine or as an
// exception, as the calling thread's error policy says; and the checks whose refusals are
// reported that way (list indexes, value ranges).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "objectstore/StoreErrorPolicy.h"
#include "objectstore/StoreExceptions.h"
#include "platform/MessageDialog.h"

namespace zeth {

// Replaces the message dialog of ShowStoreMessage when set.
using TStoreMessageHook = std::function<int32_t(const std::string& Msg, TMsgDlgType DlgType,
                                                TMsgDlgButtons Buttons, int32_t HelpCtx)>;
extern TStoreMessageHook MessageHook;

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

// Carriage return and line feed, which join a message to the message of the failure it wraps.
inline constexpr const char* kCrLf = "\r\n";

// True when 0 <= Index <= MaxIndex; otherwise shows the index message and answers false
// (IndexMessages) or raises ETarvexIndexError.
bool CheckListIndex(int32_t Index, int32_t MaxIndex);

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

// The error handling of every reading level (list, node, property lists): a failure already shown
// passes through; in exception mode the store's own failures go on as ETarvexReadError with their
// text and any other failure becomes ETarvexReadError with LevelMessage; in message mode
// the failure is shown (the store's own failures with their text, any other as LevelMessage) and
// the read ends with ETarvexReportedError, so the load as a whole fails.
[[noreturn]] void FailReadLevel(const std::string& LevelMessage, const std::exception& Failure);

}  // namespace zeth
