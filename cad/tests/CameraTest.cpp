/*
 * Tests TCADCamera's defaults, how it fits depth and position to extents, its stack of stored
 * views, Assign, rotations of the root about its own axes, and the orthogonal and perspective
 * matrices. The matrix tests multiply ModelViewMatrix by ProjectionMatrix and check where chosen
 * points land, so the expected coordinates follow from SceneScale, FocalLength and the viewer
 * size.
 */
#include <gtest/gtest.h>

#include "cad/Camera.h"
#include "cad/Geometry.h"

namespace zeth::cad {
namespace {

TEST(Camera, DefaultsAndDepthOfView) {
    TCADCamera Camera;
    Camera.SetDefaults();
    EXPECT_EQ(Camera.DepthOfView, 2000);
    EXPECT_EQ(Camera.Position, (TPoint3D{0, 0, 1000}));
    EXPECT_EQ(Camera.DistanceMargin, 1000);
    TCAD_ViewDimensions E;
    E.SetExtents(10, 10, 250, -10, -10, -50);
    Camera.AdjustDepthOfView(E);
    // With Z from -50 to 250, the camera ends at 1250, which is the top at 250 plus the
    // DistanceMargin of 1000.
    EXPECT_EQ(Camera.DepthOfView, 1400);
    EXPECT_EQ(Camera.Position.Z, 1250);
    E.SetExtents(30, 20, 0, 10, -10, 0);
    Camera.CentreOn(E);
    EXPECT_EQ(Camera.DepthOfView, 1100);
    // The centre of X 10..30 and Y -10..10 is (20, 5).
    EXPECT_EQ(Camera.Position, (TPoint3D{20, 5, 1000}));
}

TEST(Camera, ViewMemoryKeepsAHundredAndRestoresTheNewest) {
    TCADCamera Camera;
    EXPECT_FALSE(Camera.RestorePreviousView());
    Camera.SceneScale = 1;
    Camera.StoreView();
    Camera.SceneScale = 7;
    // With only one view stored there is nothing earlier to go back to, and the current scale
    // stays as it is.
    EXPECT_FALSE(Camera.RestorePreviousView());  // one stored view is kept
    EXPECT_EQ(Camera.SceneScale, 7);
    Camera.SceneScale = 2;
    Camera.Root().Turn(TDegrees(30));
    Camera.StoreView();
    Camera.SceneScale = 3;
    Camera.Root().ResetRotation();
    EXPECT_TRUE(Camera.RestorePreviousView());
    EXPECT_EQ(Camera.SceneScale, 2);
    // The direction starts on +Z, at 90 degrees in the XZ plane. After the 30-degree turn is
    // restored it points at 60 degrees.
    EXPECT_NEAR(VectorAngle({Camera.Root().Direction().X, Camera.Root().Direction().Z, 0}).Value, 60, 1e-9);
    EXPECT_EQ(Camera.ViewMemory().Count(), 1);
    for (int i = 0; i < 101; ++i) {
        Camera.SceneScale = 100 + i;
        Camera.StoreView();
    }
    EXPECT_EQ(Camera.ViewMemory().Count(), 100);
    // One view was left from before and 101 are added, making 102. Capped at 100, the oldest two
    // (scales 1 and 100) are dropped, so the first remaining view has scale 101.
    EXPECT_EQ(Camera.ViewMemory().Item(0)->SceneScale, 101);  // the first two are gone
}

TEST(Camera, AssignCopiesEverythingAndClonesLightsInReverse) {
    TCADCamera Source;
    Source.SceneScale = 4;
    Source.CameraStyle = TCameraStyle::Perspective;
    Source.DistanceMargin = 50;
    Source.Root().Pitch(TDegrees(20));
    for (float Level : {0.25f, 0.75f}) {
        auto Light = std::make_unique<TLightSource>();
        Light->Diffuse = {Level, Level, Level, 1};
        Source.Root().Lights.push_back(std::move(Light));
    }
    Source.Arcball().SetHalfWidth(100);
    Source.Arcball().SetHalfHeight(100);
    Source.Arcball().MouseMove(100, 100);
    Source.Arcball().BeginDrag();
    Source.Arcball().MouseMove(140, 80);
    Source.Arcball().EndDrag();
    TCADCamera Copy;
    Copy.Assign(Source);
    EXPECT_EQ(Copy.SceneScale, 4);
    EXPECT_EQ(Copy.CameraStyle, TCameraStyle::Perspective);
    EXPECT_EQ(Copy.DistanceMargin, 50);
    EXPECT_EQ(Copy.Root().Matrix, Source.Root().Matrix);
    ASSERT_EQ(Copy.Root().Lights.size(), 2u);
    // The lights are cloned in reverse order, and the source keeps its own two lights.
    EXPECT_EQ(Copy.Root().Lights[0]->Diffuse.R, 0.75f);
    EXPECT_EQ(Copy.Root().Lights[1]->Diffuse.R, 0.25f);
    EXPECT_EQ(Source.Root().Lights.size(), 2u);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(Copy.Arcball().mNow[r][c], Source.Arcball().mNow[r][c], 1e-6);
}

TEST(Camera, RootTurnsAboutItsOwnAxes) {
    TGLPumoBaseRootClass Root;
    // Row 3 holds the position; rotations leave it unchanged.
    Root.Matrix[3][0] = 5;  // a position that rotations keep
    Root.Roll(TDegrees(90));
    EXPECT_NEAR(Root.Matrix[0][1], 1, 1e-12);  // local X now points along Y
    Root.Pitch(TDegrees(90));                   // about the turned X axis: Z goes to -Y_local = +X
    EXPECT_NEAR(Root.Direction().X, 1, 1e-12);
    EXPECT_NEAR(Root.Up().Z, 1, 1e-12);
    EXPECT_EQ(Root.Position().X, 5);
    Root.ResetRotation();
    EXPECT_EQ(Root.Direction(), kZAxis);
    EXPECT_EQ(Root.Up(), kYAxis);
    EXPECT_EQ(Root.Position().X, 5);
}

TEST(Camera, OrthogonalProjectionSpansHundredOverScale) {
    TCADCamera Camera;
    Camera.SetDefaults();
    // The larger side spans 100 / SceneScale = 200 units. On a 400 x 200 viewer, X = 100 maps to
    // 1, and the 100-unit height puts Y = 50 at 1.
    Camera.SceneScale = 0.5;  // the larger side spans 200 units
    const TMatrix4D M = MatrixMultiply(Camera.ModelViewMatrix(), Camera.ProjectionMatrix(400, 200));
    const TPoint3D Right = TransformPoint({100, 0, 0}, M);
    const TPoint3D Top = TransformPoint({0, 50, 0}, M);
    EXPECT_NEAR(Right.X, 1, 1e-12);
    EXPECT_NEAR(Top.Y, 1, 1e-12);
    // Points behind the camera are still inside the depth range.
    EXPECT_LT(std::abs(TransformPoint({0, 0, 1500}, M).Z), 1.0);
}

TEST(Camera, PerspectiveProjectionWidensWithDistance) {
    TCADCamera Camera;
    Camera.SetDefaults();
    Camera.CameraStyle = TCameraStyle::Perspective;
    Camera.FocalLength = 100;  // the larger side spans the distance
    const TMatrix4D M = MatrixMultiply(Camera.ModelViewMatrix(), Camera.ProjectionMatrix(300, 300));
    // The larger side spans the distance to the point, so its half side is half that distance.
    EXPECT_NEAR(TransformPoint({500, 0, 0}, M).X, 1, 1e-12);      // 1000 in front: half side 500
    EXPECT_NEAR(TransformPoint({250, 0, 500}, M).X, 1, 1e-12);    // 500 in front: half side 250
    // The hook runs on the finished projection matrix. Doubling P[0][0] halves the span, so X =
    // 250 now reaches 1 at a distance of 1000.
    Camera.OnCustomPerspective = [](TMatrix4D& P, int32_t, int32_t) { P[0][0] *= 2; };
    const TMatrix4D Custom = MatrixMultiply(Camera.ModelViewMatrix(), Camera.ProjectionMatrix(300, 300));
    EXPECT_NEAR(TransformPoint({250, 0, 0}, Custom).X, 1, 1e-12);
}

}  // namespace
}  // namespace zeth::cad
