/*
 * Checks the view's camera handling: zooming, turning, scrolling, panning, stored views,
 * conversion between world and screen, paint locking and the rendered frame. The fixture wires
 * OnGetExtents as a document would, answering mode 0 with the fixed box and any other mode with
 * the box's corners taken through the current view matrix, and counts OnCancelInteraction calls on
 * a 400 x 200 viewer. Most tests start from ZoomAll and then check pixels from WorldToScreen, the
 * scroll bars, the view memory or the invalidate count, which each change of what is shown should
 * raise once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "cad/Geometry.h"
#include "cad/RecordingRenderContext.h"
#include "cad/ViewBase.h"

namespace zeth::cad {
namespace {

// A view of a drawing that fills the box (-200..200, -100..100, 0), wired as a document would.
class ViewTest : public ::testing::Test {
  protected:
    TCAD_ViewBase View;
    TCAD_ViewDimensions Box;
    int Cancels = 0;

    ViewTest() {
        // SetExtents takes the maximum corner first, then the minimum.
        Box.SetExtents(200, 100, 0, -200, -100, 0);
        View.OnGetExtents = [this](int32_t Mode, TCAD_ViewDimensions& Dims) {
            if (Mode == 0) {
                Dims.Assign(Box);
                return;
            }
            // Other modes get the box as the turned view sees it, so fitting after a turn covers
            // what is actually shown.
            TPointList Corners;
            ExtentsCorners(Box, Corners);
            TPoint3D Max{-1e300, -1e300, -1e300}, Min{1e300, 1e300, 1e300};
            for (const auto& C : Corners) {
                const TPoint3D P = TransformPoint(C, View.GetViewMatrix());
                MaxPoint(Max, P);
                MinPoint(Min, P);
            }
            Dims.SetExtents(Max.X, Max.Y, Max.Z, Min.X, Min.Y, Min.Z);
        };
        View.OnCancelInteraction = [this] { ++Cancels; };
        // Sized only after both handlers are set.
        View.SetViewerSize(400, 200);
    }

    TPoint Pixel(const TPoint3D& P) {
        TPoint Px{-1, -1};
        // Px starts at -1, -1 so a failed conversion shows in the compared pixel as well.
        EXPECT_TRUE(View.WorldToScreen(P, nullptr, Px));
        return Px;
    }
};

TEST_F(ViewTest, ZoomAllFitsTheDrawingToNinetyFivePercent) {
    View.ZoomAll();
    // ZoomAll calls OnCancelInteraction once.
    EXPECT_EQ(Cancels, 1);
    EXPECT_NEAR(View.Camera().SceneScale, 0.95 * 100.0 / 400.0, 1e-12);
    EXPECT_EQ(View.Camera().Position.X, 0);
    EXPECT_EQ(View.Camera().DepthOfView, 1100);
    // Corners land 2.5 % inside the viewer: 10 of 400 pixels and 5 of 200; the centre maps to the
    // viewer's centre.
    EXPECT_EQ(Pixel({-200, 100, 0}), (TPoint{10, 5}));
    EXPECT_EQ(Pixel({200, -100, 0}), (TPoint{390, 195}));
    EXPECT_EQ(Pixel({0, 0, 0}), (TPoint{200, 100}));
}

TEST_F(ViewTest, ScreenToWorldInvertsWorldToScreen) {
    View.ZoomAll();
    View.RotateView(2, TDegrees(30));  // turned in the plane, then re-centred
    for (const TPoint3D P : {TPoint3D{0, 0, 0}, TPoint3D{150, -80, 0}, TPoint3D{-37.5, 12.25, 0}}) {
        // ScreenToWorld answers in scene coordinates, so the point is first taken through the view
        // matrix.
        const TPoint3D Scene = TransformPoint(P, View.GetViewMatrix());
        const TPoint3D Back = View.ScreenToWorld(Pixel(P));
        EXPECT_NEAR(Back.X, Scene.X, 1.1);  // one pixel is 1.05 units here
        EXPECT_NEAR(Back.Y, Scene.Y, 1.1);
    }
}

TEST_F(ViewTest, ZoomInThenPreviousRestoresTheScaleExactly) {
    View.ZoomAll();
    const double Scale = View.Camera().SceneScale;
    View.ZoomIn();
    // ZoomIn multiplies the scale by 1.25, and the previous zoom brings back the very same value.
    EXPECT_DOUBLE_EQ(View.Camera().SceneScale, Scale * 1.25);
    EXPECT_TRUE(View.ZoomPrevious());
    EXPECT_EQ(View.Camera().SceneScale, Scale);
}

TEST_F(ViewTest, WorldToScreenWithoutPixelRestoresThePreviousZoomButKeepsTheSide) {
    View.Camera().SceneScale = 1;
    // Two stored views: scale 1, then scale 2 at position (5, 6).
    View.StoreView();
    View.Camera().SceneScale = 2;
    View.Camera().Position = {5, 6, 1000};
    View.StoreView();
    // Turned since the views were stored, and zoomed on.
    View.RotateView(1, TDegrees(30));
    const TMatrix4D Turned = View.Camera().Root().Matrix;
    View.Camera().SceneScale = 3;
    View.Camera().Position = {7, 8, 1000};
    TPoint Px{7, 7};
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // A NaN point cannot be projected: the call fails, leaves Px alone, and brings back the last
    // stored zoom (scale 2, x 5) while keeping the turn made since.
    EXPECT_FALSE(View.WorldToScreen({NaN, 0, 0}, nullptr, Px));
    EXPECT_EQ(Px, (TPoint{7, 7}));
    EXPECT_EQ(View.Camera().SceneScale, 2);
    EXPECT_EQ(View.Camera().Position.X, 5);
    EXPECT_TRUE(View.Camera().Root().Matrix == Turned);
    // A point far out likewise fails with Px unchanged and the turn kept.
    EXPECT_FALSE(View.WorldToScreen({1e300, 0, 0}, nullptr, Px));
    EXPECT_EQ(Px, (TPoint{7, 7}));
    EXPECT_TRUE(View.Camera().Root().Matrix == Turned);
}

TEST_F(ViewTest, PreviousViewBringsBackTheStoredSide) {
    View.ZoomAll();
    View.StoreView();
    View.RotateView(1, TDegrees(30));
    View.ZoomIn();
    // Size of the view direction's angle from +Z in the X-Z plane.
    const auto TurnedBy = [this] {
        const TPoint3D Direction = View.Camera().Root().Direction();
        return std::fabs(std::atan2(Direction.X, Direction.Z));
    };
    EXPECT_TRUE(View.ZoomPrevious());  // the zoom
    EXPECT_NEAR(TurnedBy(), kPi / 6, 1e-12);
    EXPECT_TRUE(View.ZoomPrevious());  // and the turn
    EXPECT_NEAR(TurnedBy(), 0.0, 1e-12);
}

TEST_F(ViewTest, ScrollBarsShowWhenTheDrawingReachesTheEdges) {
    View.ZoomAll();  // 2.5 % from the edges: both bars
    EXPECT_TRUE(View.HorzBar().Visible);
    EXPECT_TRUE(View.VertBar().Visible);
    EXPECT_EQ(View.HorzBar().Position, 500);
    View.ZoomOut();  // 12 % .. 88 %: none
    EXPECT_FALSE(View.HorzBar().Visible);
    EXPECT_FALSE(View.VertBar().Visible);
}

TEST_F(ViewTest, DraggingTheHorizontalBarMovesTheCameraByItsShare) {
    View.ZoomAll();
    const double X = View.Camera().Position.X;
    // Tracking 100 past the bar position moves the camera a tenth of the 400-unit width in +X; the
    // vertical bar moves it the same share of 200 down in Y.
    View.BarScroll(true, TScrollCode::Track, View.HorzBar().Position + 100);
    EXPECT_NEAR(View.Camera().Position.X, X + 40, 1e-9);  // a tenth of 400
    const double Y = View.Camera().Position.Y;
    View.BarScroll(false, TScrollCode::Track, View.VertBar().Position + 100);
    EXPECT_NEAR(View.Camera().Position.Y, Y - 20, 1e-9);
}

TEST_F(ViewTest, PanningFollowsTheMouse) {
    View.ZoomAll();
    View.SetPanMode(true);
    View.ViewerMouseMove(0, 100, 100);  // the anchor
    const TPoint Before = Pixel({0, 0, 0});
    View.ViewerMouseMove(0, 120, 90);
    const TPoint After = Pixel({0, 0, 0});
    // A mouse step of (20, -10) pixels moves the drawing by the same pixels.
    EXPECT_EQ(After.X - Before.X, 20);
    EXPECT_EQ(After.Y - Before.Y, -10);
}

TEST_F(ViewTest, PerspectiveZoomAllKeepsTheDrawingInside) {
    // Perspective and tilted, so ZoomAll must fit a foreshortened box.
    View.Camera().CameraStyle = TCameraStyle::Perspective;
    View.RotateView(0, TDegrees(-30));
    View.ZoomAll();
    EXPECT_EQ(View.Camera().FocalLength, 100);
    TPointList Corners;
    ExtentsCorners(Box, Corners);
    for (const auto& C : Corners) {
        const TPoint P = Pixel(C);
        EXPECT_TRUE(P.X >= 0 && P.X <= 400 && P.Y >= 0 && P.Y <= 200) << P.X << "," << P.Y;
    }
    // A ground-plane ray through a point's pixel comes back near it.
    const TPoint3D Scene = TransformPoint({100, 50, 0}, View.GetViewMatrix());
    const TPoint Px = Pixel({100, 50, 0});
    TPoint3D Hit;
    // RayHitsGroundPlane counts y from the bottom edge, hence 200 - Px.Y; the hit in scene
    // coordinates comes within 3 units.
    ASSERT_TRUE(View.RayHitsGroundPlane(Px.X, 200 - Px.Y, Hit));
    EXPECT_NEAR(Hit.X, Scene.X, 3);
}

TEST_F(ViewTest, ZoomButtonsAndTheirLayout) {
    int32_t Lefts[kZoomButtonCount];
    int32_t BarLeft = 0;
    TCAD_ViewBase::ZoomButtonLayout(5, Lefts, BarLeft);
    EXPECT_EQ(Lefts[0], 0);
    EXPECT_EQ(Lefts[2], 15);
    // A button that is not placed gets the left position -1.
    EXPECT_EQ(Lefts[1], -1);
    EXPECT_EQ(BarLeft, 57);
    EXPECT_STREQ(ZoomButtonInfo(TZoomButton::Pan).ResourceName, "Pan");
    int Pans = 0;
    View.OnStartPan = [&] { ++Pans; };
    // The pan button starts panning, cancels any interaction and stores the current view in the
    // view memory.
    View.ClickZoomButton(TZoomButton::Pan);
    EXPECT_EQ(Pans, 1);
    EXPECT_EQ(Cancels, 1);
    EXPECT_EQ(View.Camera().ViewMemory().Count(), 1);
    bool RotateDown = false;
    View.OnRotateButton = [&](bool Down) { RotateDown = Down; };
    // The rotate button toggles: each click reports the new down state.
    View.ClickZoomButton(TZoomButton::ZoomRotate);
    EXPECT_TRUE(RotateDown);
    View.ClickZoomButton(TZoomButton::ZoomRotate);
    EXPECT_FALSE(RotateDown);
}

TEST_F(ViewTest, PaintLockInvalidatesWhenReleased) {
    const int32_t Before = View.InvalidateCount();
    View.LockPaint();
    View.LockPaint();
    View.UnlockPaint();
    // Locks nest: after one unlock of two the paint is still locked and nothing was invalidated.
    EXPECT_TRUE(View.PaintLock());
    EXPECT_EQ(View.InvalidateCount(), Before);
    View.UnlockPaint();
    // Only the last unlock invalidates, once.
    EXPECT_EQ(View.InvalidateCount(), Before + 1);
}

// Every change of what the view shows asks for one repaint of its own; inside a paint lock none,
// and the lock's release asks once for all of them.
TEST_F(ViewTest, EveryCameraChangeAsksForOneRepaintOncePerPaintLock) {
    struct TCase {
        const char* Name;
        std::function<void(TCAD_ViewBase&)> Change;
    };
    const TCase Cases[] = {
        {"zoom by a factor", [](TCAD_ViewBase& V) { V.ZoomByFactor(1.03); }},
        {"zoom in", [](TCAD_ViewBase& V) { V.ZoomIn(); }},
        {"zoom out", [](TCAD_ViewBase& V) { V.ZoomOut(); }},
        {"move camera", [](TCAD_ViewBase& V) { V.MoveCamera(10, -5, 0); }},
        {"reset view", [](TCAD_ViewBase& V) { V.ResetView(); }},
        {"rotate", [](TCAD_ViewBase& V) { V.RotateView(1, TDegrees(5)); }},
        {"scroll", [](TCAD_ViewBase& V) { V.BarScroll(true, TScrollCode::Track, V.HorzBar().Position + 50); }},
        {"pan",
         [](TCAD_ViewBase& V) {
             V.SetPanMode(true);
             V.ViewerMouseMove(0, 100, 100);
             V.ViewerMouseMove(0, 110, 95);
             V.SetPanMode(false);
         }},
        {"zoom all", [](TCAD_ViewBase& V) { V.ZoomAll(); }},
        {"previous view", [](TCAD_ViewBase& V) { EXPECT_TRUE(V.ZoomPrevious()); }},
    };
    // Each case starts from the same turned, zoomed-in view, so every change really differs and
    // previous view has a stored view to go back to.
    for (const bool Locked : {false, true}) {
        for (const TCase& C : Cases) {
            SCOPED_TRACE(std::string(C.Name) + (Locked ? ", under a paint lock" : ""));
            View.ResetView();
            View.RotateView(2, TDegrees(10));
            View.ZoomAll();
            View.ZoomIn();
            const double Scale = View.Camera().SceneScale;
            const TPoint3D Position = View.Camera().Position;
            const TMatrix4D Matrix = View.GetViewMatrix();
            const int32_t Before = View.InvalidateCount();
            if (Locked) View.LockPaint();
            C.Change(View);
            // Makes sure the case changed something shown, so that counting one repaint means
            // something.
            const bool Changed = View.Camera().SceneScale != Scale || View.Camera().Position.X != Position.X ||
                                 View.Camera().Position.Y != Position.Y || View.GetViewMatrix() != Matrix;
            EXPECT_TRUE(Changed) << "the case changes nothing the view shows";
            if (Locked) {
                EXPECT_EQ(View.InvalidateCount(), Before);
                View.UnlockPaint();
            }
            // Locked or not, each case ends with exactly one more invalidate.
            EXPECT_EQ(View.InvalidateCount(), Before + 1);
        }
    }
    // A previous view that is not there changes nothing and asks for nothing.
    TCAD_ViewBase Fresh;
    const int32_t Before = Fresh.InvalidateCount();
    EXPECT_FALSE(Fresh.ZoomPrevious());
    EXPECT_EQ(Fresh.InvalidateCount(), Before);
}

class UnfinishedView : public TCAD_ViewBase {
  public:
    // With FCreated false the view counts as not complete; Beep is overridden to count its calls.
    UnfinishedView() { FCreated = false; }
    int Beeps = 0;
    void Beep() override { ++Beeps; }
};

TEST(ViewBase, MouseMoveBeforeTheViewIsCompleteBeepsAndIsNotForwarded) {
    UnfinishedView View;
    int Moves = 0;
    View.OnMouseMove = [&](TShiftState, int32_t, int32_t) { ++Moves; };
    View.ViewerMouseMove(0, 1, 1);
    EXPECT_EQ(View.Beeps, 1);
    EXPECT_EQ(Moves, 0);
}

TEST_F(ViewTest, FrameDrawsWhereWorldToScreenSaysAndTheArcballWhileDragging) {
    View.ZoomAll();
    View.RotateView(1, TDegrees(20));
    // OnRender draws one line; without an arcball drag the frame adds nothing else.
    View.OnRender = [](TRenderContext& RC) {
        RC.Begin(TPrimitive::Lines);
        RC.Vertex({-150, 60, 0});
        RC.Vertex({120, -30, 0});
        RC.End();
    };
    auto Light = std::make_unique<TLightSource>();
    // The light handed to the view becomes light 0 of the context and is enabled.
    View.AddLight(std::move(Light));
    TRecordingRenderContext RC;
    View.Render(RC);
    ASSERT_EQ(RC.Primitives.size(), 1u);
    ASSERT_NE(RC.LightAt(0), nullptr);
    EXPECT_TRUE(RC.IsEnabled(TCapability::Light0));
    for (size_t i = 0; i < 2; ++i) {
        double X = 0, Y = 0;
        // WindowPoint counts y from the bottom, hence 200 - Y against WorldToScreen's pixel,
        // within half a pixel.
        ASSERT_TRUE(RC.Primitives[0].WindowPoint(i, X, Y));
        const TPoint Px = Pixel(RC.Primitives[0].Vertices[i]);
        EXPECT_NEAR(X, Px.X, 0.5);
        EXPECT_NEAR(200 - Y, Px.Y, 0.5);
    }
    // Move to the centre, start the drag, then move 100 pixels right so there is an arc to draw.
    View.Camera().Arcball().MouseMove(200, 100);
    View.Camera().Arcball().BeginDrag();
    View.Camera().Arcball().MouseMove(300, 100);
    RC.ClearRecording();
    View.Render(RC);
    ASSERT_EQ(RC.Primitives.size(), 4u);  // the line, the ball, its two points and the arc
    EXPECT_EQ(RC.Primitives[1].Mode, TPrimitive::LineLoop);
    // The ball is a 64-point loop drawn 3 wide; the arc has 17 points.
    EXPECT_EQ(RC.Primitives[1].Vertices.size(), 64u);
    EXPECT_EQ(RC.Primitives[1].State.LineWidth, 3.0f);
    EXPECT_EQ(RC.Primitives[3].Vertices.size(), 17u);
    // After Render one model-view matrix is left on the stack and no attributes remain pushed.
    EXPECT_EQ(RC.MatrixDepth(TMatrixMode::ModelView), 1);
    EXPECT_EQ(RC.AttribDepth(), 0);
    View.RemoveLights();
    // RemoveLights empties the camera root's light list.
    EXPECT_TRUE(View.Camera().Root().Lights.empty());
}

}  // namespace
}  // namespace zeth::cad
