/*
 * Turns button sets into their default and Escape results, and message types into standard
 * captions. It routes every MessageDlg call to one process-wide handler. That handler is copied
 * under a mutex and then called outside the lock, so it may itself show a message or replace the
 * handler without deadlocking. With no handler installed, the text goes to standard error and the
 * default button is the answer.
 */
#include "platform/MessageDialog.h"

#include <cstdio>
#include <mutex>

namespace zeth {

namespace {

// A function-local static, built on first use, so it works even when called during another file's
// static initialisation.
std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}

TMessageDialogHandler& CurrentHandler() {
    static TMessageDialogHandler handler;
    return handler;
}

}  // namespace

// The switch names every enumerator; a value outside them falls through to mrOk.
int32_t DefaultButton(TMsgDlgButtons Buttons) {
    switch (Buttons) {
        case TMsgDlgButtons::YesNo:
        case TMsgDlgButtons::YesNoCancel:
        case TMsgDlgButtons::YesAbort:
        case TMsgDlgButtons::YesCancel:
            return mrYes;
        case TMsgDlgButtons::OK:
        case TMsgDlgButtons::OKCancel:
            break;
    }
    return mrOk;
}

// A set with only OK answers OK to Escape as well.
int32_t EscapeButton(TMsgDlgButtons Buttons) {
    switch (Buttons) {
        case TMsgDlgButtons::OKCancel:
        case TMsgDlgButtons::YesNoCancel:
        case TMsgDlgButtons::YesCancel:
            return mrCancel;
        case TMsgDlgButtons::YesNo:
            return mrNo;
        case TMsgDlgButtons::YesAbort:
            return mrAbort;
        case TMsgDlgButtons::OK:
            break;
    }
    return mrOk;
}

std::string StandardCaption(TMsgDlgType Type) {
    switch (Type) {
        case TMsgDlgType::mtWarning:
            return "Warning";
        case TMsgDlgType::mtError:
            return "Error";
        case TMsgDlgType::mtConfirmation:
            return "Confirm";
        case TMsgDlgType::mtInformation:
            break;
    }
    return "Information";
}

int32_t WriteMessageToStandardError(const TMessageDialogRequest& Request) {
    // An empty caption is replaced by the type's standard one, for example "Error" for mtError.
    const std::string caption = Request.Caption.empty() ? StandardCaption(Request.Type) : Request.Caption;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), Request.Text.c_str());
    // No input is read, so YesNoCancel answers mrYes.
    return DefaultButton(Request.Buttons);
}

int32_t MessageDlg(const std::string& Text, TMsgDlgType Type, TMsgDlgButtons Buttons, int32_t HelpCtx) {
    TMessageDialogRequest Request;
    Request.Text = Text;
    Request.Type = Type;
    Request.Buttons = Buttons;
    Request.HelpCtx = HelpCtx;
    return MessageDlg(Request);
}

int32_t MessageDlg(const TMessageDialogRequest& Request) {
    // Working on a copy keeps the lock short and lets the handler run even if another thread
    // replaces it meanwhile.
    TMessageDialogHandler handler;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        handler = CurrentHandler();
    }
    return handler ? handler(Request) : WriteMessageToStandardError(Request);
}

TMessageDialogHandler SetMessageDialogHandler(TMessageDialogHandler Handler) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    // The old handler is moved out before the new one is stored, and it is returned so the caller
    // can restore it, as TScopedMessageDialogHandler does.
    TMessageDialogHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(Handler);
    return previous;
}

}  // namespace zeth
