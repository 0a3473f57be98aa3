// The message-box handler on QMessageBox: captions, Enter and Escape per button set, plain text.
#include "platform/ui/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

// Shows the box so the key reaches it, then reads the result the key produced.
int32_t PressOn(QMessageBox& Box, Qt::Key Key) {
    Box.show();
    QTest::keyClick(&Box, Key);
    return MessageBoxResult(Box);
}

// The expected results of Enter and Escape for one button set.
struct KeyCase {
    TMsgDlgButtons Buttons;
    int32_t OnEnter;
    int32_t OnEscape;
};

TEST(MessageBoxes, EnterPressesTheDefaultAndEscapeTheNegativeButton) {
    // With OK alone, Escape also answers OK; with Yes and Abort, Escape gives Abort.
    const KeyCase Cases[] = {
        {TMsgDlgButtons::OK, mrOk, mrOk},
        {TMsgDlgButtons::OKCancel, mrOk, mrCancel},
        {TMsgDlgButtons::YesNo, mrYes, mrNo},
        {TMsgDlgButtons::YesNoCancel, mrYes, mrCancel},
        {TMsgDlgButtons::YesAbort, mrYes, mrAbort},
        {TMsgDlgButtons::YesCancel, mrYes, mrCancel},
    };
    for (const KeyCase& Case : Cases) {
        TMessageDialogRequest Request;
        Request.Text = "Question";
        Request.Buttons = Case.Buttons;
        // Each key gets a fresh box, so each result comes from a single key press.
        auto EnterBox = CreateMessageBox(Request);
        EXPECT_EQ(PressOn(*EnterBox, Qt::Key_Return), Case.OnEnter) << int(Case.Buttons);
        auto EscapeBox = CreateMessageBox(Request);
        EXPECT_EQ(PressOn(*EscapeBox, Qt::Key_Escape), Case.OnEscape) << int(Case.Buttons);
    }
}

TEST(MessageBoxes, TakesTitleAndButtonCaptionsFromTheRequest) {
    TMessageDialogRequest Request;
    // Markup in the text must appear literally, since the box uses plain text.
    Request.Text = "<b>not bold</b>";
    Request.Type = TMsgDlgType::mtConfirmation;
    Request.Buttons = TMsgDlgButtons::YesAbort;
    Request.Caption = "Bestätigen";
    Request.ButtonCaptions = {{mrYes, "&Ja"}, {mrAbort, "&Abbrechen"}};
    auto Box = CreateMessageBox(Request);
    EXPECT_EQ(Box->windowTitle(), QString::fromUtf8("Bestätigen"));
    EXPECT_EQ(Box->textFormat(), Qt::PlainText);
    EXPECT_EQ(Box->text(), QStringLiteral("<b>not bold</b>"));
    QStringList Captions;
    for (QAbstractButton* Button : Box->buttons()) Captions << Button->text();
    // Sorting makes the comparison independent of the order of the box's buttons.
    Captions.sort();
    EXPECT_EQ(Captions, (QStringList{QStringLiteral("&Abbrechen"), QStringLiteral("&Ja")}));

    // Without captions of its own a box is titled and labelled with the standard texts.
    TMessageDialogRequest Plain;
    // With nothing but the type set, the box falls back to the standard title for an error and a
    // single OK button.
    Plain.Type = TMsgDlgType::mtError;
    auto Standard = CreateMessageBox(Plain);
    EXPECT_EQ(Standard->windowTitle(), QStringLiteral("Error"));
    ASSERT_EQ(Standard->buttons().size(), 1);
    EXPECT_EQ(Standard->buttons().front()->text(), QStringLiteral("OK"));
}

TEST(MessageBoxes, MessageDlgShowsTheDialogOnceInstalled) {
    // The variable is removed so the installed handler shows real boxes. The handler in place
    // before is put back when Restore ends.
    test::ScopedEnv Env{{"ZETH_MESSAGE_BOXES", std::nullopt}};
    TScopedMessageDialogHandler Restore(nullptr);
    InstallMessageBoxHandler();
    // Clicks "No" on the box once it shows.
    QTimer::singleShot(0, [] {
        for (QWidget* Window : QApplication::topLevelWidgets()) {
            auto* Box = qobject_cast<QMessageBox*>(Window);
            if (Box == nullptr || !Box->isVisible()) continue;
            for (QAbstractButton* Button : Box->buttons())
                if (Button->text() == QStringLiteral("&No")) QTest::mouseClick(Button, Qt::LeftButton);
            // Rejecting afterwards ends the box even if no "&No" button was found, so the test
            // cannot hang.
            Box->reject();
        }
    });
    EXPECT_EQ(MessageDlg("Save?", TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesNoCancel), mrNo);
}

TEST(MessageBoxes, EnvironmentSwitchKeepsBoxesOnStandardError) {
    // With "stderr" no window appears. The box's text goes to standard error, and Yes and Abort
    // answers Yes without any input.
    test::ScopedEnv Env{{"ZETH_MESSAGE_BOXES", "stderr"}};
    TScopedMessageDialogHandler Restore(nullptr);
    InstallMessageBoxHandler();
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageDlg("Overwrite?", TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesAbort), mrYes);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Overwrite?"), std::string::npos);
}

}  // namespace
}  // namespace zeth
