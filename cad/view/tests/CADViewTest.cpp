/*
 * Tests of TCAD_View on its own, fed by its hooks rather than by a document. A shared 400 x 300
 * window shows a red square whose extents come from OnGetExtents and whose drawing comes from
 * OnRender. On that square the tests check the fit of ZoomAll, the zoom history, rotation, repaint
 * counts under paint locks, forwarding of mouse and wheel, pan mode, cursor, hint and the
 * stop-drawing event. Separate tests cover views taken out of a window and put back, a view whose
 * construction is unfinished, and the layout of the strips and zoom buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "cad/Geometry.h"
#include "cad/Matrices.h"
#include "cad/RenderContext.h"
#include "cad/view/CADView.h"
#include "cad/view/KitInit.h"
#include "cad/view/tests/PixelChecks.h"
#include "platform/ui/tests/WidgetTestMain.h"

namespace zeth::cad {
namespace {

// The box of the extents' corners turned by the view matrix (the extents a view asks for in mode 1).
void AlignedExtents(const TCAD_ViewDimensions& Plain, const TMatrix4D& M, TCAD_ViewDimensions& Dims) {
    TPointList Corners;
    ExtentsCorners(Plain, Corners);
    // The bounds start at ±1e300, so the first corner replaces both of them.
    TPoint3D Max{-1e300, -1e300, -1e300}, Min{1e300, 1e300, 1e300};
    for (const TPoint3D& C : Corners) {
        // Each corner of the box is turned by the view matrix. A turn of 60 degrees about the
        // vertical axis narrows the X span from 100 to 50.
        const TPoint3D P = TransformPoint(C, M);
        MaxPoint(Max, P);
        MinPoint(Min, P);
    }
    Dims.SetExtents(Max.X, Max.Y, Max.Z, Min.X, Min.Y, Min.Z);
}

// A mouse move as the window system delivers it, without a button held.
void MoveMouse(QWidget* Widget, QPoint P) {
    QMouseEvent Move(QEvent::MouseMove, P, Widget->mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Move);
}

// A view of a flat red square (-50..50 in X and Y) drawn through the render hook. One window serves
// every test of the suite; each test starts from the reset view fitted to the square.
class ViewOfSquare : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Shared = new TCAD_View;
        Shared->resize(400, 300);
        // With the bars off the viewer covers the whole 400 x 300 window, which the size check in
        // ZoomAllFitsTheDrawingCentred relies on.
        Shared->SetScrollsVisible(false);
        Shared->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Shared));
    }
    static void TearDownTestSuite() {
        delete Shared;
        Shared = nullptr;
    }

    void SetUp() override {
        // Hooks set by an earlier test capture that test's locals by reference, and those locals
        // are gone, so every hook and the pan mode are reset.
        View.ClearCallbacks();
        View.OnMouseWheel = nullptr;
        View.SetPanMode(false);
        View.OnGetExtents = [this](int32_t Mode, TCAD_ViewDimensions& Dims) {
            TCAD_ViewDimensions Plain;
            Plain.SetExtents(50, 50, 0, -50, -50, 0);
            // Mode 0 asks for the plain extents; any other mode asks for them as aligned to the
            // current view matrix.
            if (Mode == 0) Dims = Plain;
            else AlignedExtents(Plain, View.GetViewMatrix(), Dims);
        };
        View.OnRender = [](TRenderContext& RC) {
            RC.Disable(TCapability::Lighting);
            RC.Color({1, 0, 0, 1});
            RC.Begin(TPrimitive::Quads);
            for (const TPoint3D& P : {TPoint3D{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}}) RC.Vertex(P);
            RC.End();
        };
        // ResetView removes rotations and zooms left by an earlier test before the fit.
        View.ResetView();
        View.ZoomAll();
    }

    // The viewer is a QOpenGLWidget, so its framebuffer can be read as an image.
    QImage Picture() { return static_cast<QOpenGLWidget*>(View.Viewer())->grabFramebuffer(); }

    static TCAD_View* Shared;
    TCAD_View& View = *Shared;
};
// The definition of the static member that holds the one window of the suite.
TCAD_View* ViewOfSquare::Shared = nullptr;

TEST_F(ViewOfSquare, ZoomAllFitsTheDrawingCentred) {
    const QImage Image = Picture();
    ASSERT_FALSE(Image.isNull());
    EXPECT_EQ(Image.size(), QSize(400, 300));
    const QRect Box = test::ColourBox(Image, qRgb(255, 0, 0));
    // 95 % of the limiting side (the height), centred.
    EXPECT_NEAR(Box.height(), 0.95 * 300, 3);
    EXPECT_NEAR(Box.width(), 0.95 * 300, 3);
    EXPECT_NEAR(Box.center().x(), 200, 2);
    EXPECT_NEAR(Box.center().y(), 150, 2);
}

TEST_F(ViewOfSquare, ZoomInThenPreviousRestoresTheScaleExactly) {
    const double Scale = View.Camera().SceneScale;
    View.ZoomIn();
    // ZoomIn multiplies the scale by 1.25. The 285-pixel square grows to about 356 pixels and is
    // cut off at the full 300-pixel height.
    EXPECT_DOUBLE_EQ(View.Camera().SceneScale, Scale * 1.25);
    EXPECT_GT(test::ColourBox(Picture(), qRgb(255, 0, 0)).height(), 299);
    EXPECT_TRUE(View.ZoomPrevious());
    // The test uses exact equality: ZoomPrevious brings back the stored scale, not the scale
    // divided by 1.25.
    EXPECT_EQ(View.Camera().SceneScale, Scale);
    EXPECT_NEAR(test::ColourBox(Picture(), qRgb(255, 0, 0)).height(), 0.95 * 300, 3);
}

TEST_F(ViewOfSquare, RotatingTurnsThePicture) {
    const QRect Before = test::ColourBox(Picture(), qRgb(255, 0, 0));
    View.RotateView(1, TDegrees(60));
    const QRect After = test::ColourBox(Picture(), qRgb(255, 0, 0));
    // Turned about the vertical axis by 60 degrees: half as wide, as high.
    EXPECT_NEAR(After.width(), Before.width() * 0.5, 4);
    EXPECT_NEAR(After.height(), Before.height(), 3);
}

TEST_F(ViewOfSquare, RepaintsOnlyWhenAskedAndOncePerPaintLock) {
    // The first wait lets any paint left over from SetUp finish before frames are counted.
    QTest::qWait(50);
    const int32_t Frames = View.FramesPainted();
    QTest::qWait(100);
    EXPECT_EQ(View.FramesPainted(), Frames);
    // Inside the lock, a zoom, an explicit Invalidate and a rotation paint nothing; unlocking
    // yields exactly one frame.
    View.LockPaint();
    View.ZoomByFactor(1.1);
    View.Invalidate();
    View.RotateView(0, TDegrees(10));
    QTest::qWait(50);
    EXPECT_EQ(View.FramesPainted(), Frames);
    View.UnlockPaint();
    // The paint comes when the event loop gets to it, which on a loaded machine may take a while.
    EXPECT_TRUE(QTest::qWaitFor([&] { return View.FramesPainted() != Frames; }, 10000));
    EXPECT_EQ(View.FramesPainted(), Frames + 1);
    QTest::qWait(50);
    // A later wait shows that no further frame follows.
    EXPECT_EQ(View.FramesPainted(), Frames + 1);
}

TEST_F(ViewOfSquare, MouseGoesToTheViewAndWheelToItsHook) {
    std::vector<std::string> Seen;
    View.OnMouseDown = [&](TMouseButton B, TShiftState S, int32_t X, int32_t Y) {
        // The expected text takes the left button as 0 and the Ctrl bit of the shift state as 4.
        Seen.push_back("down " + std::to_string(int(B)) + " " + std::to_string(S & ssCtrl) + " " + std::to_string(X) +
                       "," + std::to_string(Y));
    };
    View.OnMouseMove = [&](TShiftState, int32_t X, int32_t Y) {
        Seen.push_back("move " + std::to_string(X) + "," + std::to_string(Y));
    };
    View.OnMouseUp = [&](TMouseButton, TShiftState, int32_t X, int32_t Y) {
        Seen.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
    };
    int Wheel = 0;
    View.OnMouseWheel = [&](TShiftState, int32_t Delta, int32_t, int32_t) {
        Wheel += Delta;
        return true;
    };
    QWidget* Viewer = View.Viewer();
    MoveMouse(Viewer, QPoint(30, 40));
    QTest::mousePress(Viewer, Qt::LeftButton, Qt::ControlModifier, QPoint(30, 40));
    QTest::mouseRelease(Viewer, Qt::LeftButton, Qt::NoModifier, QPoint(31, 41));
    // The test asks for at least three entries, because further moves may arrive between the
    // events it sends.
    ASSERT_GE(Seen.size(), 3u);
    EXPECT_EQ(Seen.back(), "up 31,41");
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), "move 30,40"), Seen.end());
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), "down 0 4 30,40"), Seen.end());

    // An angle delta of (0, 120) is one wheel notch, 15 degrees in eighths of a degree, turned
    // away from the user.
    QWheelEvent Event(QPointF(10, 10), Viewer->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewer, &Event);
    EXPECT_EQ(Wheel, 120);
}

TEST_F(ViewOfSquare, PanModeDragsTheCameraInsteadOfForwarding) {
    int Forwarded = 0;
    View.OnMouseMove = [&](TShiftState, int32_t, int32_t) { ++Forwarded; };
    // In pan mode a move with no button held drags the camera. The test shifts the pointer by (40,
    // 20) and expects the square to shift by the same pixels.
    View.SetPanMode(true);
    const QRect Before = test::ColourBox(Picture(), qRgb(255, 0, 0));
    MoveMouse(View.Viewer(), QPoint(100, 100));
    MoveMouse(View.Viewer(), QPoint(140, 120));
    EXPECT_EQ(Forwarded, 0);
    const QRect After = test::ColourBox(Picture(), qRgb(255, 0, 0));
    EXPECT_NEAR(After.left() - Before.left(), 40, 2);
    EXPECT_NEAR(After.top() - Before.top(), 20, 2);
}

TEST_F(ViewOfSquare, HandCursorHintAndStopSignal) {
    View.SetViewerCursor(TViewCursor::HandPoint);
    EXPECT_EQ(View.Viewer()->cursor().shape(), Qt::PointingHandCursor);
    View.SetViewerCursor(TViewCursor::Default);
    EXPECT_EQ(View.Viewer()->cursor().shape(), Qt::ArrowCursor);

    View.SetHint("Wandhalter|Klicken zum Auswählen");
    // The hint stays hidden until ShowHint is set; then the tooltip is the part before the bar.
    EXPECT_TRUE(View.Viewer()->toolTip().isEmpty());
    View.SetShowHint(true);
    EXPECT_EQ(View.Viewer()->toolTip(), "Wandhalter");

    // The flag is global to the program, so it is cleared before the test and again after it.
    ResetStopDrawing();
    QEvent Stop(StopDrawingEventType());
    // sendEvent answers true, so the view reports the event as handled.
    EXPECT_TRUE(QApplication::sendEvent(&View, &Stop));
    EXPECT_TRUE(StopDrawingSignalled());
    ResetStopDrawing();
    EXPECT_NE(KitEventType("TK_STEP"), QEvent::None);
    // Different names get different registered types.
    EXPECT_NE(KitEventType("MATRIX_INCALC"), KitEventType("TK_Help"));
    EXPECT_EQ(KitEventType("no such message"), QEvent::None);
}

// A view whose construction is not complete yet: a move only beeps.
class UnfinishedView : public TCAD_View {
  public:
    // Setting FCreated to false marks the view as not yet fully created.
    UnfinishedView() { FCreated = false; }
    int Beeps = 0;

  protected:
    void Beep() override { ++Beeps; }
};

// The main form shows one page at a time: the page shown goes into the window, the page left is
// taken out of it and has no parent until it is shown again. Each page here holds a view of a square
// of its own colour; every view shown again must be on screen at once, without any mouse event.
TEST(CADView, AViewShownAgainAfterAPageSwitchDrawsWithoutTheMouse) {
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    Window.resize(400, 300);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    // Each page owns its widget through the unique_ptr, and the view is a child of that widget.
    struct TPage {
        std::unique_ptr<QWidget> Widget = std::make_unique<QWidget>();
        TCAD_View* View = nullptr;
        QRgb Colour;
    };
    TPage Pages[2];
    Pages[0].Colour = qRgb(255, 0, 0);
    Pages[1].Colour = qRgb(0, 0, 255);
    for (TPage& P : Pages) {
        P.View = new TCAD_View(P.Widget.get());
        (new QVBoxLayout(P.Widget.get()))->addWidget(P.View);
        P.View->SetScrollsVisible(false);
        TCAD_View* View = P.View;
        // The lambda captures the view pointer itself, so it can ask that view for its current
        // matrix.
        P.View->OnGetExtents = [View](int32_t Mode, TCAD_ViewDimensions& Dims) {
            TCAD_ViewDimensions Plain;
            Plain.SetExtents(50, 50, 0, -50, -50, 0);
            if (Mode == 0) Dims = Plain;
            else AlignedExtents(Plain, View->GetViewMatrix(), Dims);
        };
        const QColor C(P.Colour);
        P.View->OnRender = [C](TRenderContext& RC) {
            RC.Disable(TCapability::Lighting);
            RC.Color({float(C.redF()), float(C.greenF()), float(C.blueF()), 1});
            RC.Begin(TPrimitive::Quads);
            for (const TPoint3D& Q : {TPoint3D{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}}) RC.Vertex(Q);
            RC.End();
        };
    }
    QWidget* Shown = nullptr;
    // Each page is shown twice, so the second and later rounds test a view that is shown again.
    for (const int Next : {0, 1, 0, 1}) {
        SCOPED_TRACE(Next);
        if (Shown) {
            // The page being left is hidden, removed from the layout and given no parent, as the
            // main form does.
            Shown->hide();
            Layout->removeWidget(Shown);
            Shown->setParent(nullptr);
        }
        TPage& P = Pages[Next];
        Shown = P.Widget.get();
        Shown->setParent(&Window);
        Layout->addWidget(Shown);
        Shown->setVisible(true);
        // The wait lets the page settle in the window before the view is reset and fitted.
        QTest::qWait(100);
        P.View->ResetView();
        P.View->ZoomAll();
        // What the screen shows, not what the view would draw if asked; the paint may take a while
        // on a loaded machine, so the screen is looked at until it has come (or the time is up).
        QWidget* Viewer = P.View->Viewer();
        int Coloured = 0, Black = 0, Area = 0;
        const auto Drawn = [&] {
            const QPoint At = Viewer->mapToGlobal(QPoint(0, 0));
            // The check grabs the screen rather than the framebuffer, so it sees what actually
            // appeared.
            const QImage Screen = QGuiApplication::primaryScreen()
                                      ->grabWindow(0, At.x(), At.y(), Viewer->width(), Viewer->height())
                                      .toImage();
            const QRect All = Screen.rect();
            Area = All.width() * All.height();
            Coloured = test::CountColour(Screen, P.Colour, All);
            Black = test::CountColour(Screen, qRgb(0, 0, 0), All, 20);
            // The page passes when more than a third of the viewer shows its colour and near-black
            // pixels stay under a twentieth of the area.
            return Area > 0 && Coloured > Area / 3 && Black < Area / 20;
        };
        EXPECT_TRUE(QTest::qWaitFor(Drawn, 10000))
            << Coloured << " of " << Area << " pixels in the page's colour, " << Black << " black";
    }
    // The page still shown leaves the window, so it is freed only through its unique_ptr.
    Shown->setParent(nullptr);
}

TEST(CADView, MoveBeforeTheViewIsCompleteBeeps) {
    UnfinishedView View;
    int Forwarded = 0;
    View.OnMouseMove = [&](TShiftState, int32_t, int32_t) { ++Forwarded; };
    // The test calls the move handler directly, as the viewer would; the unfinished view beeps
    // instead of forwarding the move.
    View.ViewerMouseMove(0, 5, 5);
    EXPECT_EQ(View.Beeps, 1);
    EXPECT_EQ(Forwarded, 0);
}

TEST(CADView, ButtonsAndStripsFollowTheSettingsAndButtonsCallTheirHooks) {
    TCAD_View View;
    View.resize(300, 200);
    View.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    // Extent is the style's scroll-bar thickness, which sets how thick both strips are.
    const int Extent = View.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &View);

    View.SetScrollsVisible(false);
    // Mask 5 shows the all button at x 0 and the window button packed next to it at x 15, and
    // hides the previous button between them.
    View.SetVisibleZoomButtons(5);
    // The bottom strip shows for the buttons even with the bars off; the right strip holds only
    // the vertical bar, so it stays hidden.
    EXPECT_TRUE(View.BottomPanel()->isVisible());
    EXPECT_FALSE(View.RightPanel()->isVisible());
    EXPECT_TRUE(View.ZoomButton(TZoomButton::ZoomAlles)->isVisible());
    EXPECT_EQ(View.ZoomButton(TZoomButton::ZoomAlles)->geometry(), QRect(0, 0, 15, Extent));
    EXPECT_FALSE(View.ZoomButton(TZoomButton::ZoomVorher)->isVisible());
    EXPECT_EQ(View.ZoomButton(TZoomButton::ZoomFenster)->x(), 15);
    EXPECT_EQ(View.HorzScrollBar()->x(), 57);
    // The viewer gives up only the height of the bottom strip.
    EXPECT_EQ(View.Viewer()->geometry(), QRect(0, 0, 300, 200 - Extent));
    EXPECT_EQ(View.VisibleZoomButtons(), 5);
    // The hints as the user reads them.
    EXPECT_EQ(View.ZoomButton(TZoomButton::ZoomAlles)->toolTip(), "Zoom Alles");
    EXPECT_EQ(View.ZoomButton(TZoomButton::ZoomGroesser)->statusTip(), QString::fromUtf8("Vergrößerung der Ansicht"));
    EXPECT_EQ(View.ZoomButton(TZoomButton::ZoomOrigin)->toolTip(), "Zoom Original");
    for (int i = 0; i < kZoomButtonCount; ++i)
        EXPECT_FALSE(View.ZoomButton(static_cast<TZoomButton>(i))->icon().pixmap(13, 13).isNull()) << i;

    View.SetVisibleZoomButtons(0);
    EXPECT_FALSE(View.BottomPanel()->isVisible());
    EXPECT_FALSE(View.RightPanel()->isVisible());
    // With no buttons and no bars, neither strip shows and the viewer takes the whole panel.
    EXPECT_EQ(View.Viewer()->geometry(), QRect(0, 0, 300, 200));

    // Bars on with no drawing: both strips, the viewer gives way to them.
    View.SetScrollsVisible(true);
    EXPECT_TRUE(View.BottomPanel()->isVisible());
    EXPECT_TRUE(View.RightPanel()->isVisible());
    // With the bars on, the viewer loses Extent on both the right and the bottom.
    EXPECT_EQ(View.Viewer()->geometry(), QRect(0, 0, 300 - Extent, 200 - Extent));
    EXPECT_EQ(View.ViewerWidth(), 300 - Extent);
    EXPECT_EQ(View.HorzScrollBar()->geometry(), QRect(19, 0, 300 - Extent - 19, Extent));

    // The buttons call their hooks; the rotation button toggles.
    View.SetVisibleZoomButtons(0x1FF);
    std::vector<std::string> Calls;
    View.OnZoomAllButton = [&] { Calls.push_back("all"); };
    View.OnZoomInButton = [&] { Calls.push_back("in"); };
    View.OnRotateButton = [&](bool Down) { Calls.push_back(Down ? "rotate on" : "rotate off"); };
    QTest::mouseClick(View.ZoomButton(TZoomButton::ZoomAlles), Qt::LeftButton);
    QTest::mouseClick(View.ZoomButton(TZoomButton::ZoomGroesser), Qt::LeftButton);
    QTest::mouseClick(View.ZoomButton(TZoomButton::ZoomRotate), Qt::LeftButton);
    // The rotate button toggles: each click flips its checked state and passes the new state to
    // OnRotateButton.
    EXPECT_TRUE(View.ZoomButton(TZoomButton::ZoomRotate)->isChecked());
    QTest::mouseClick(View.ZoomButton(TZoomButton::ZoomRotate), Qt::LeftButton);
    EXPECT_FALSE(View.ZoomButton(TZoomButton::ZoomRotate)->isChecked());
    EXPECT_EQ(Calls, (std::vector<std::string>{"all", "in", "rotate on", "rotate off"}));
}

}  // namespace
}  // namespace zeth::cad

int main(int argc, char** argv) { return zeth::test::RunWidgetTests(argc, argv); }
