// The classic message box shown as a real dialog: the handler behind MessageDlg and AppMessageDlg
// once the user interface runs. Titles and button captions come with the request (the text
// module's captions for the application's own boxes, the standard ones otherwise); Enter presses
// the default button and Escape the set's negative button.
#pragma once

#include "platform/MessageDialog.h"

#include <QMessageBox>

#include <memory>

class QWidget;

namespace zeth {

// The dialog for Request, not yet shown; the pressed button's result is MessageBoxResult(Box).
std::unique_ptr<QMessageBox> CreateMessageBox(const TMessageDialogRequest& Request, QWidget* Parent = nullptr);
// The result of the button that closed Box (the escape button's when it was closed otherwise).
int32_t MessageBoxResult(const QMessageBox& Box);

// Shows Request modally over the active window and answers the pressed button's result.
int32_t ShowMessageBox(const TMessageDialogRequest& Request);

// The environment switch that keeps message boxes on standard error (unattended runs and tests):
// ZETH_MESSAGE_BOXES=stderr.
bool MessageBoxesOnStandardError();

// Installs ShowMessageBox as the message-box handler unless the switch above is set.
void InstallMessageBoxHandler();

}  // namespace zeth
