// The classic message box: a type, a button set and a result, routed through one replaceable
// handler. The user interface installs a handler that shows a real dialog; tests install one that
// records the request and answers; without a handler the text goes to standard error and the
// default button is the answer.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace zeth {

enum class TMsgDlgType : uint8_t {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
};

enum class TMsgDlgButtons : uint8_t {
    OK = 0,
    OKCancel = 1,
    YesNo = 2,
    YesNoCancel = 3,
    YesAbort = 4,
    YesCancel = 5,
};

// Results of a message box, with the class library's numbers.
enum TModalResult : int32_t {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

struct TMessageDialogRequest {
    std::string Caption;  // empty: the standard caption of the type
    std::string Text;
    TMsgDlgType Type = TMsgDlgType::mtInformation;
    TMsgDlgButtons Buttons = TMsgDlgButtons::OK;
    int32_t HelpCtx = 0;
    // Captions of the buttons by their result (mrYes, mrNo, ...); a button without an entry shows
    // the class library's standard caption. "&" marks the access key.
    std::map<int32_t, std::string> ButtonCaptions;
};

using TMessageDialogHandler = std::function<int32_t(const TMessageDialogRequest&)>;

// Shows a message box through the installed handler and returns the pressed button's result.
int32_t MessageDlg(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons, int32_t HelpCtx = 0);
int32_t MessageDlg(const TMessageDialogRequest& Request);

// Installs a handler and returns the previous one; an empty handler restores the default.
TMessageDialogHandler SetMessageDialogHandler(TMessageDialogHandler Handler);

// The button a box answers with when the user just confirms it: Yes where the set has it, else OK.
int32_t DefaultButton(TMsgDlgButtons Buttons);
// The button Escape picks: Cancel, No or Abort where the set has one, else OK.
int32_t EscapeButton(TMsgDlgButtons Buttons);
// The class library's standard caption of a type ("Warning", "Error", "Information", "Confirm").
std::string StandardCaption(TMsgDlgType Type);

// The default handler: writes caption and text to standard error and answers the default button.
int32_t WriteMessageToStandardError(const TMessageDialogRequest& Request);

// Installs a handler for the lifetime of the object (tests), restoring the previous one.
class TScopedMessageDialogHandler {
  public:
    explicit TScopedMessageDialogHandler(TMessageDialogHandler Handler)
        : FPrevious(SetMessageDialogHandler(std::move(Handler))) {}
    ~TScopedMessageDialogHandler() { SetMessageDialogHandler(std::move(FPrevious)); }
    TScopedMessageDialogHandler(const TScopedMessageDialogHandler&) = delete;
    TScopedMessageDialogHandler& operator=(const TScopedMessageDialogHandler&) = delete;

  private:
    TMessageDialogHandler FPrevious;
};

}  // namespace zeth
