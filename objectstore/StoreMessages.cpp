/*
 * Routes store messages to the hook or the dialog, and builds the index check, the range checks
 * and the read-level failure handling on top of that. Each check answers true when the value
 * passes. On refusal it asks the thread's policy whether to show a message and return false or to
 * throw. FailReadLevel always ends by throwing, so a failure reported once reaches every enclosing
 * reader as ETarvexReportedError.
 */
#include "objectstore/StoreMessages.h"

#include "platform/Clock.h"
#include "platform/Format.h"

namespace zeth {

TStoreMessageHook MessageHook;

int32_t ShowStoreMessage(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                         int32_t HelpCtx) {
    try {
        if (MessageHook) return MessageHook(Msg, DlgType, Buttons, HelpCtx);
        return MessageDlg(Msg, DlgType, Buttons, HelpCtx);
    } catch (...) {
        // A throwing hook or dialog yields 0, so this routine itself never throws.
        return 0;
    }
}

bool CheckListIndex(int32_t Index, int32_t MaxIndex) {
    if (Index >= 0 && Index <= MaxIndex) return true;
    const std::string text = Format(
        "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: %d, Maximal möglicher Wert: %d",
        {Index, MaxIndex});
    // The text is built before the policy is asked, so the exception and the shown message carry
    // the same wording.
    if (!IndexMessages()) throw ETarvexIndexError(text);
    ShowStoreMessage(text, TMsgDlgType::mtError, TMsgDlgButtons::OK, 0);
    return false;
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
            return Format("%.3f", {Value});
    }
}

namespace {

bool RangeRefused(const char* Pattern, int32_t ValueKind, double Value, double Limit) {
    if (RangeMessages()) {
        const std::string text = FormatRangeValue(ValueKind, Value);
        const std::string limit = FormatRangeValue(ValueKind, Limit);
        ShowStoreMessage(Format(Pattern, {text, limit}), TMsgDlgType::mtWarning, TMsgDlgButtons::OK, 0);
    }
    // The value is refused in either mode; RangeMessages only decides whether the warning is shown
    // and never raises.
    return false;
}

}  // namespace

bool CheckMinValue(int32_t ValueKind, double Value, double Min) {
    // Compared as long double; for example Value 5 and Min 5 passes, while NaN fails both this
    // check and CheckMaxValue.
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

void FailReadLevel(const std::string& LevelMessage, const std::exception& Failure) {
    // Checked first, so a failure already shown by an inner level is never shown again, in either
    // mode.
    if (dynamic_cast<const ETarvexReportedError*>(&Failure)) throw ETarvexReportedError();
    if (!MessageMode()) {
        if (dynamic_cast<const ETarvexError*>(&Failure)) throw ETarvexReadError(Failure.what());
        throw ETarvexReadError(LevelMessage);
    }
    const bool own = dynamic_cast<const ETarvexError*>(&Failure) != nullptr;
    ShowStoreMessage(own ? std::string(Failure.what()) : LevelMessage, TMsgDlgType::mtError,
                     TMsgDlgButtons::OK, 0);
    throw ETarvexReportedError();
}

}  // namespace zeth
