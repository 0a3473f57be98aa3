/*
 * Builds a QMessageBox from a TMessageDialogRequest and maps the pressed button back to the
 * request's result code. CreateMessageBox adds one push button per result of the request's button
 * set, in set order, captions them from the request or with a standard caption, and tags each with
 * its result in a dynamic property. MessageBoxResult reads that property back after the box
 * closes. ShowMessageBox ties the two together over the active window, and
 * InstallMessageBoxHandler registers it unless the ZETH_MESSAGE_BOXES switch keeps boxes on
 * standard error.
 */
#include "platform/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace zeth {

namespace {

// This dynamic property on each button holds its result code, which MessageBoxResult reads back.
constexpr const char* ResultProperty = "zethModalResult";

// The results of a button set, in the order the buttons stand.
std::vector<int32_t> ButtonResults(TMsgDlgButtons Buttons) {
    switch (Buttons) {
        case TMsgDlgButtons::OK:
            return {mrOk};
        case TMsgDlgButtons::OKCancel:
            return {mrOk, mrCancel};
        case TMsgDlgButtons::YesNo:
            return {mrYes, mrNo};
        case TMsgDlgButtons::YesNoCancel:
            return {mrYes, mrNo, mrCancel};
        case TMsgDlgButtons::YesAbort:
            return {mrYes, mrAbort};
        case TMsgDlgButtons::YesCancel:
            return {mrYes, mrCancel};
    }
    // This line is reached only for a value outside the enumerators; such a set shows a single OK
    // button.
    return {mrOk};
}

QString StandardButtonCaption(int32_t Result) {
    switch (Result) {
        case mrOk:
            return QStringLiteral("OK");
        case mrCancel:
            return QStringLiteral("Cancel");
        case mrAbort:
            // The ampersand marks the mnemonic letter; OK and Cancel carry none.
            return QStringLiteral("&Abort");
        case mrRetry:
            return QStringLiteral("&Retry");
        case mrIgnore:
            return QStringLiteral("&Ignore");
        case mrYes:
            return QStringLiteral("&Yes");
        case mrNo:
            return QStringLiteral("&No");
    }
    // A result outside these cases gets an empty caption.
    return QString();
}

QMessageBox::ButtonRole RoleOf(int32_t Result) {
    switch (Result) {
        case mrOk:
            return QMessageBox::AcceptRole;
        case mrYes:
            return QMessageBox::YesRole;
        case mrNo:
            return QMessageBox::NoRole;
        default:
            // Every result other than OK, Yes and No, including Cancel and Abort, counts for Qt as
            // a rejecting button.
            return QMessageBox::RejectRole;
    }
}

QMessageBox::Icon IconOf(TMsgDlgType Type) {
    switch (Type) {
        case TMsgDlgType::mtWarning:
            return QMessageBox::Warning;
        case TMsgDlgType::mtError:
            return QMessageBox::Critical;
        case TMsgDlgType::mtInformation:
            return QMessageBox::Information;
        case TMsgDlgType::mtConfirmation:
            return QMessageBox::Question;
    }
    // A type outside the enumerators shows no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(const TMessageDialogRequest& Request, QWidget* Parent) {
    auto Box = std::make_unique<QMessageBox>(Parent);
    // An empty request caption falls back to the standard caption of the message type.
    const std::string& Caption = Request.Caption.empty() ? StandardCaption(Request.Type) : Request.Caption;
    Box->setWindowTitle(QString::fromStdString(Caption));
    // Texts may come from files the user opened: never interpret them as markup.
    Box->setTextFormat(Qt::PlainText);
    Box->setText(QString::fromStdString(Request.Text));
    Box->setIcon(IconOf(Request.Type));
    const int32_t Default = DefaultButton(Request.Buttons);
    const int32_t Escape = EscapeButton(Request.Buttons);
    for (int32_t Result : ButtonResults(Request.Buttons)) {
        // The request's caption is used only when it is present and non-empty for this result;
        // otherwise the standard caption applies, so mrYes, for example, gets &Yes.
        auto Found = Request.ButtonCaptions.find(Result);
        const QString Text = Found != Request.ButtonCaptions.end() && !Found->second.empty()
                                 ? QString::fromStdString(Found->second)
                                 : StandardButtonCaption(Result);
        QPushButton* Button = Box->addButton(Text, RoleOf(Result));
        Button->setProperty(ResultProperty, Result);
        // The default and escape buttons are matched by result code, so a code not in the set
        // marks no button.
        if (Result == Default) Box->setDefaultButton(Button);
        if (Result == Escape) Box->setEscapeButton(Button);
    }
    return Box;
}

int32_t MessageBoxResult(const QMessageBox& Box) {
    const QAbstractButton* Clicked = Box.clickedButton();
    // When no button was clicked, the escape button's result is taken; with neither, the answer is
    // mrCancel.
    if (Clicked == nullptr) Clicked = Box.escapeButton();
    if (Clicked == nullptr) return mrCancel;
    return Clicked->property(ResultProperty).toInt();
}

int32_t ShowMessageBox(const TMessageDialogRequest& Request) {
    // The active modal dialog comes first, so a box raised from a dialog stays over that dialog;
    // Parent may still be null.
    QWidget* Parent = QApplication::activeModalWidget();
    if (Parent == nullptr) Parent = QApplication::activeWindow();
    std::unique_ptr<QMessageBox> Box = CreateMessageBox(Request, Parent);
    // exec blocks in a local event loop until the box closes. The result is read before the
    // unique_ptr deletes the box.
    Box->exec();
    return MessageBoxResult(*Box);
}

bool MessageBoxesOnStandardError() {
    const char* Value = std::getenv("ZETH_MESSAGE_BOXES");
    // Only the exact, case-sensitive value stderr turns dialogs off; an unset variable or any
    // other value keeps them.
    return Value != nullptr && std::strcmp(Value, "stderr") == 0;
}

void InstallMessageBoxHandler() {
    // With the switch set, the message-dialog handler is left as it was.
    if (MessageBoxesOnStandardError()) return;
    SetMessageDialogHandler(ShowMessageBox);
}

}  // namespace zeth
