/*
 * Tests how MessageDlg answers. A TScopedMessageDialogHandler receives each request made while it
 * lives, and its return value becomes the answer. Without one, a default handler prints the text
 * to standard error and answers with the button set's default.
 */
#include "platform/MessageDialog.h"

#include <gtest/gtest.h>

namespace zeth {
namespace {

TEST(MessageDialog, HandlerReceivesRequestAndAnswers) {
    TMessageDialogRequest seen;
    TScopedMessageDialogHandler handler([&](const TMessageDialogRequest& r) {
        seen = r;
        return static_cast<int32_t>(mrNo);
    });
    // Text, type, buttons and help context reach the handler unchanged, and the handler's mrNo is
    // what MessageDlg returns.
    EXPECT_EQ(MessageDlg("Speichern?", TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesNoCancel, 7), mrNo);
    EXPECT_EQ(seen.Text, "Speichern?");
    EXPECT_EQ(seen.Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(seen.Buttons, TMsgDlgButtons::YesNoCancel);
    EXPECT_EQ(seen.HelpCtx, 7);
}

TEST(MessageDialog, DefaultHandlerWritesToStandardErrorAndConfirms) {
    ::testing::internal::CaptureStderr();
    // No handler is installed here, so the default answers mrOk for OK and mrYes for YesAbort, the
    // same buttons DefaultButton names.
    EXPECT_EQ(MessageDlg("Fehler X", TMsgDlgType::mtError, TMsgDlgButtons::OK), mrOk);
    EXPECT_EQ(MessageDlg("Weiter?", TMsgDlgType::mtWarning, TMsgDlgButtons::YesAbort), mrYes);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Error: Fehler X"), std::string::npos);
    EXPECT_NE(out.find("Warning: Weiter?"), std::string::npos);
}

TEST(MessageDialog, ButtonSetsKnowTheirDefaultAndEscapeButtons) {
    struct Case {
        TMsgDlgButtons Buttons;
        int32_t Default, Escape;
    } cases[] = {{TMsgDlgButtons::OK, mrOk, mrOk},
                 {TMsgDlgButtons::OKCancel, mrOk, mrCancel},
                 {TMsgDlgButtons::YesNo, mrYes, mrNo},
                 {TMsgDlgButtons::YesNoCancel, mrYes, mrCancel},
                 {TMsgDlgButtons::YesAbort, mrYes, mrAbort},
                 {TMsgDlgButtons::YesCancel, mrYes, mrCancel}};
    for (const Case& c : cases) {
        // The escape button is mrCancel whenever the set offers Cancel; otherwise it is mrNo,
        // mrAbort, or mrOk alone.
        EXPECT_EQ(DefaultButton(c.Buttons), c.Default);
        EXPECT_EQ(EscapeButton(c.Buttons), c.Escape);
    }
}

}  // namespace
}  // namespace zeth
