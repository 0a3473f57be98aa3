// The single-anchor drawing of a calculated project after a far zoom in with the wheel: one click
// on the starting-view button shows it as it started, from the front, on the screen and in the
// picture the print preview prints.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <string>

#include "cad/view/CADMainForm.h"
#include "cad/view/CADView.h"
#include "drawings/CustomGrafik.h"
#include "pages/Form_Einzelduebel.h"
#include "pages/GrafikViewButtons.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/tests/QueuedInput.h"
#include "reports/DataModuleReport.h"
#include "reports/Form_PrintPreview.h"
#include "reports/ReportViewer.h"
#include "shell/MainFormPages.h"
#include "shell/screen/tests/DrawingOnScreen.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

using test::DarkBox;
using test::Describe;
using test::OnScreen;

const std::filesystem::path CalculatedSample =
    std::filesystem::path(ZETH_TEST_SOURCE_DIR) /
    "../../../project/tests/fixtures/sample_facade_calculated.zeth";

struct SingleAnchorViewScreenTest : test::MainWindowTest {
    TfrmEinzelduebel* Page = nullptr;
    QWidget* Viewer = nullptr;

    // The calculated sample opened, single-anchor design chosen on the Project tab and the Input
    // tab showing the single-anchor page with its finished drawing, as a person does it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        // As the launch does: the report takes its pictures from the pages' drawings.
        Session.DarvMainForm = Form.get();
        const std::string File = User.Home.dir() + "sample_facade_calculated.zeth";
        std::filesystem::copy_file(CalculatedSample, File);
        Form->OpenProject(File);
        ASSERT_NO_FATAL_FAILURE(ClickTab(TDarvMainForm::TabProject));
        ASSERT_NO_FATAL_FAILURE(Click(Form->actEinzelduebel));
        ASSERT_NO_FATAL_FAILURE(ShowInput());
        Viewer = Page->Grafik3D()->HostForm()->View()->Viewer();
        ASSERT_NE(Viewer, nullptr);
    }

    void ShowInput() {
        if (Form->Ribbon()->TabIndex() != TDarvMainForm::TabInput) ClickTab(TDarvMainForm::TabInput);
        Page = Form->Pages().Einzelduebel.get();
        ASSERT_EQ(Form->CurrentPage(), Page);
        ASSERT_NE(Page->Grafik3D(), nullptr);
        ASSERT_NE(Page->Grafik3D()->HostForm(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !RefreshPagePending(Page); }, 10000));
    }

    // The drawing as the screen shows it once it has come to rest.
    QImage Shown() const {
        const std::optional<QImage> Rest = test::Settled(*Viewer);
        EXPECT_TRUE(Rest.has_value()) << "the drawing never came to rest";
        return Rest.value_or(QImage());
    }

    // Results, Calculate and the print preview, as a person asks for the report: the single-anchor
    // picture that page 1 of the preview prints.
    QImage PrintedPicture() {
        ClickTab(TDarvMainForm::TabResults);
        Click(Form->actCalc);
        QImage Picture;
        int Pages = 0;
        test::AnswerModal<TfrmPrintPreview>([&](TfrmPrintPreview& Preview) {
            Pages = Preview.ppViewer1->PageCount();
            if (auto* Module = Form->findChild<TDataModule_Report*>())
                Picture = Module->Images.ppImageEinzelduebel;
            QTest::mouseClick(Preview.btnOK, Qt::LeftButton);
        });
        Click(Form->actPrintPreview);
        EXPECT_GT(Pages, 0);
        EXPECT_FALSE(Picture.isNull()) << "the report printed no single-anchor picture";
        return Picture;
    }
};

// 1,000 notches into the drawing take the view far past what the screen can show; one click on the
// starting-view button brings the drawing back as it started, from the front.
TEST_F(SingleAnchorViewScreenTest, TheStartingViewAfterAFarZoomInShowsTheDrawingAsItStarted) {
    const QImage Start = Shown();
    const QRect StartBox = DarkBox(Start);
    ASSERT_FALSE(StartBox.isNull());
    const QImage StartPicture = PrintedPicture();
    ASSERT_NO_FATAL_FAILURE(ShowInput());
    ASSERT_TRUE(test::SameBox(DarkBox(Shown()), StartBox, 2)) << "the page shows the drawing as it started";

    // Over the middle of the drawing, handed over as the window system does.
    test::QueueWheel(*Viewer, 1000);
    test::HandleQueuedInput();
    const QImage FarIn = Shown();

    QToolButton& Home = *Page->PanelCAD3DControls->sbtn3DRotateOrigin;
    QTest::mouseClick(&Home, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnScreen(*Viewer) != FarIn; }, 5000))
        << "the click on the starting-view button changed nothing on the screen";
    const QRect Box = DarkBox(Shown());
    EXPECT_TRUE(test::SameBox(Box, StartBox, 2))
        << "at the start: " << Describe(StartBox) << ", after the far zoom and the click: " << Describe(Box);

    // The report prints the drawing as it did from the start.
    const QImage Picture = PrintedPicture();
    // Pixels that differ by more than a faint shade, of all of them.
    const double Share = 1.0 - test::Alike(Picture, StartPicture, 32, 1);
    EXPECT_LT(Share, 0.005) << "the printed picture differs in " << Share * 100
                            << " % of its pixels; its dark box " << Describe(DarkBox(Picture))
                            << ", from the start " << Describe(DarkBox(StartPicture));
}

}  // namespace
}  // namespace zeth
