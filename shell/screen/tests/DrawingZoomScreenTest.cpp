// Zooming the facade drawing as the user sees it: what the X server shows of the drawing changes
// with one notch of the mouse wheel over it, and keeps changing while the zoom button under it is
// held, until it is let go; from far out, one click on the fit or the starting-view button shows the
// whole drawing again.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cad/ViewBase.h"
#include "cad/view/CADMainForm.h"
#include "cad/view/CADView.h"
#include "drawings/CustomGrafik.h"
#include "pages/Form_Fassade.h"
#include "pages/GrafikViewButtons.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/tests/QueuedInput.h"
#include "shell/MainFormPages.h"
#include "shell/screen/tests/DrawingOnScreen.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

using test::DarkBox;
using test::Describe;
using test::OnScreen;
using test::SameBox;

// A zoom step of 3 % moves the box's sides of a drawing of a few hundred pixels by several pixels;
// the edge smoothing of four samples moves them by one at most.
bool Zoomed(const QRect& A, const QRect& B) {
    return std::abs(A.width() - B.width()) + std::abs(A.height() - B.height()) >= 4;
}

struct DrawingZoomScreenTest : test::MainWindowTest {
    TfrmFassade* Page = nullptr;
    TCustomGrafik* Drawing = nullptr;
    QWidget* Viewer = nullptr;

    // A new project for the facade design, chosen on the Project tab as a person does it; the Input
    // tab shows the facade page with its finished drawing.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(Click(Form->actNew));
        ASSERT_NO_FATAL_FAILURE(Click(Form->actFassadenbemessung));
        Page = Form->Pages().Fassade.get();
        ASSERT_EQ(Form->CurrentPage(), Page);
        Drawing = Page->Grafik3D();
        ASSERT_NE(Drawing, nullptr);
        ASSERT_NE(Drawing->HostForm(), nullptr);
        Viewer = Drawing->HostForm()->View()->Viewer();
        ASSERT_NE(Viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !RefreshPagePending(Page); }, 10000));
        const std::optional<QImage> Shown = Settled();
        ASSERT_TRUE(Shown.has_value()) << "the drawing never came to rest";
        const QRect Box = DarkBox(*Shown);
        // The fitted drawing leaves room on every side, so that zooming in shows at the box.
        ASSERT_TRUE(Box.width() > Viewer->width() / 4 && Box.width() < Viewer->width() * 9 / 10)
            << Describe(Box);
    }

    double Scale() const { return Drawing->View()->Camera().SceneScale; }
    QRect ShownBox() const { return DarkBox(OnScreen(*Viewer)); }

    std::optional<QImage> Settled(int TimeoutMs = 10000) const { return test::Settled(*Viewer, TimeoutMs); }
};

TEST_F(DrawingZoomScreenTest, OneWheelNotchOverTheDrawingShowsAtOnce) {
    struct Case {
        const char* What;
        int Notches;
        double Factor;
    };
    for (const Case& C : {Case{"a notch towards the user zooms out", -1, 0.97},
                          Case{"a notch away from the user zooms in", 1, 1.03}}) {
        SCOPED_TRACE(C.What);
        const double Before = Scale();
        const QRect BoxBefore = ShownBox();
        // Over the middle of the viewer, handed over as the window system does: queued, taken by
        // the event loop.
        test::QueueWheel(*Viewer, C.Notches);
        QRect Box;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Zoomed(Box = ShownBox(), BoxBefore); }, 5000))
            << "the screen still shows the drawing before the notch: " << Describe(BoxBefore);
        EXPECT_NEAR(Scale() / Before, C.Factor, 1e-9) << "one notch is one step";
        // The drawing on the screen is one step smaller or larger: its box by about 3 %.
        ASSERT_TRUE(Settled().has_value());
        Box = ShownBox();
        const double Ratio = double(Box.width()) / double(BoxBefore.width());
        EXPECT_NEAR(Ratio, C.Factor, 0.01) << Describe(BoxBefore) << " -> " << Describe(Box);
    }
}

TEST_F(DrawingZoomScreenTest, HoldingZoomInKeepsZoomingOnScreenUntilReleased) {
    QToolButton& Plus = *Page->PanelCAD3DControls->sbtn3DZoomIn;
    ASSERT_TRUE(Plus.isEnabled());
    std::vector<QRect> Seen{ShownBox()};
    QTest::mousePress(&Plus, Qt::LeftButton);
    // Each picture that differs from the last one seen, while the button stays down.
    const bool Kept = QTest::qWaitFor(
        [&] {
            const QRect Box = ShownBox();
            if (Zoomed(Box, Seen.back())) Seen.push_back(Box);
            return Seen.size() > 3;
        },
        10000);
    const bool StillHeld = Plus.isDown();
    QTest::mouseRelease(&Plus, Qt::LeftButton);
    const double Released = Scale();
    std::ostringstream Boxes;
    for (const QRect& Box : Seen) Boxes << "\n  " << Describe(Box);
    EXPECT_TRUE(Kept) << "the picture changed only " << Seen.size() - 1
                      << " times while held:" << Boxes.str();
    EXPECT_TRUE(StillHeld);
    for (size_t i = 1; i < Seen.size(); ++i)
        EXPECT_GT(Seen[i].width(), Seen[i - 1].width()) << "each change zooms in:" << Boxes.str();

    // Let go, the drawing comes to rest at once and stays.
    const std::optional<QImage> Rest = Settled(2000);
    ASSERT_TRUE(Rest.has_value()) << "the drawing goes on zooming after the button was let go";
    QTest::qWait(300);
    EXPECT_EQ(OnScreen(*Viewer), *Rest) << "the drawing changed after it had come to rest";
    EXPECT_DOUBLE_EQ(Scale(), Released);
}

TEST_F(DrawingZoomScreenTest, FitAndStartingViewBringTheDrawingBackFromFarOut) {
    QToolButton& Fit = *Page->PanelCAD3DControls->sbtn3DZoomFit;
    QToolButton& Home = *Page->PanelCAD3DControls->sbtn3DRotateOrigin;
    // What the fit button shows from the start.
    QTest::mouseClick(&Fit, Qt::LeftButton);
    ASSERT_TRUE(Settled().has_value());
    const QRect Fitted = ShownBox();
    ASSERT_FALSE(Fitted.isNull());
    constexpr int Notches = 400;
    for (QToolButton* Button : {&Fit, &Home}) {
        SCOPED_TRACE(Button->objectName().toStdString());
        // Far out with the wheel: the drawing shrinks to a few millionths, a speck or nothing.
        const double FarOut = Scale() * std::pow(0.97, Notches);
        test::QueueWheel(*Viewer, -Notches);
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::fabs(Scale() / FarOut - 1.0) < 1e-6; }, 10000))
            << "the wheel notches did not all arrive: scale " << Scale() << ", expected " << FarOut;
        QRect Box;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (Box = ShownBox()).width() < 3; }, 5000)) << Describe(Box);
        // One click, and the screen shows the drawing as the fit from the start does.
        QTest::mouseClick(Button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return SameBox(Box = ShownBox(), Fitted, 2); }, 5000))
            << "fitted from the start: " << Describe(Fitted) << ", after the click: " << Describe(Box);
    }
}

}  // namespace
}  // namespace zeth
