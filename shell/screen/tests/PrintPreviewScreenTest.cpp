// The print preview over the main window: a PDF export hides the preview for its save dialog and
// shows it again, and once the preview is closed the main window takes clicks again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>

#include "reports/Form_PrintPreview.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

struct PrintPreviewScreenTest : test::MainWindowTest {
    void SetUp() override { Start(); }
};

TEST_F(PrintPreviewScreenTest, AfterAPdfExportThePreviewStaysAndTheMainWindowTakesClicksAgain) {
    ClickTab(TDarvMainForm::TabResults);
    const std::string Pdf = User.Home.dir() + "report.pdf";
    bool ShownAgain = false;
    bool ModalAgain = false;
    // The export, then, once the click has been handled to its end, a look at the preview and OK.
    test::AnswerModal<TfrmPrintPreview>([&](TfrmPrintPreview& Preview) {
        test::AnswerFileDialog(Pdf);
        QWidget* PdfButton = Preview.tlbMain->widgetForAction(Preview.actPDF);
        ASSERT_NE(PdfButton, nullptr);
        QTest::mouseClick(PdfButton, Qt::LeftButton);
        QTimer::singleShot(200, [&] {
            auto* Open = qobject_cast<TfrmPrintPreview*>(QApplication::activeModalWidget());
            ModalAgain = Open != nullptr;
            if (Open == nullptr) return;
            ShownAgain = Open->isVisible();
            QTest::mouseClick(Open->btnOK, Qt::LeftButton);
        });
    });
    Click(Form->actPrintPreview);

    EXPECT_TRUE(ModalAgain) << "the preview stays open and modal after the export";
    EXPECT_TRUE(ShownAgain);
    std::ifstream Written(Pdf, std::ios::binary);
    std::string Head(4, '\0');
    Written.read(Head.data(), 4);
    EXPECT_EQ(Head, "%PDF");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // A click on the ribbon reaches it: the tab changes.
    test::ClickThroughWindow(*Tabs(), Tabs()->tabRect(TDarvMainForm::TabInput).center());
    EXPECT_EQ(Form->Ribbon()->TabIndex(), TDarvMainForm::TabInput);
}

}  // namespace
}  // namespace zeth
