/*
 * Drives TArcball through mouse moves and drags and reads its public vectors, quaternion and
 * matrices. A drag needs a size first, then MouseMove to set the start point, BeginDrag, further
 * MouseMove calls that update vTo, qDrag and mNow, and EndDrag, which copies mNow into mDown. The
 * tests also cover resizing, an unsized ball, and a round trip of the rotation through a
 * TUniversalObject node.
 */
#include <gtest/gtest.h>

#include "cad/Arcball.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

namespace zeth::cad {
namespace {

void ExpectNear(const TVector4F& A, const TVector4F& B) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(A[size_t(i)], B[size_t(i)], 1e-6) << i;
}

// Gives the ball a W x H viewer, so the pixel (W / 2, H / 2) is the centre of the sphere.
TArcball Sized(float W, float H) {
    TArcball Ball;
    Ball.SetHalfWidth(W / 2);
    Ball.SetHalfHeight(H / 2);
    return Ball;
}

TEST(Arcball, DragFromCentreToRightEdgeTurnsHalfAroundTheVerticalAxis) {
    TArcball Ball = Sized(200, 100);
    // The centre pixel (100, 50) lies on the sphere's pole (0, 0, 1). The right edge (200, 50)
    // lies on the rim at (1, 0, 0). Those two points are 90 degrees apart, and the drag quaternion
    // (0, 1, 0, 0) turns twice that about Y.
    Ball.MouseMove(100, 50);
    Ball.BeginDrag();
    Ball.MouseMove(200, 50);
    ExpectNear(Ball.vFrom, {0, 0, 1, 0});
    ExpectNear(Ball.vTo, {1, 0, 0, 0});
    ExpectNear(Ball.qDrag, {0, 1, 0, 0});
    // 180 degrees about Y: X and Z flip.
    EXPECT_NEAR(Ball.mNow[0][0], -1, 1e-6);
    EXPECT_NEAR(Ball.mNow[2][2], -1, 1e-6);
    EXPECT_NEAR(Ball.mNow[1][1], 1, 1e-6);
    Ball.EndDrag();
    EXPECT_EQ(Ball.mDown, Ball.mNow);
    EXPECT_FALSE(Ball.Dragging);
}

TEST(Arcball, OutsideTheBallProjectsToTheRim) {
    const TVector4F V = TArcball::MouseOnSphere({1, 1, 0, 0});
    EXPECT_NEAR(V[0] * V[0] + V[1] * V[1], 1.0f, 1e-6);
    EXPECT_EQ(V[2], 0.0f);
}

TEST(Arcball, ResizeResetsOnlyWhenTheSizeChanges) {
    TArcball Ball = Sized(200, 100);
    Ball.MouseMove(100, 50);
    Ball.BeginDrag();
    Ball.MouseMove(150, 20);
    Ball.EndDrag();
    const TMatrix4F Turned = Ball.mNow;
    // This guards the test: if the drag had left mNow as the identity, the reset check below would
    // prove nothing.
    ASSERT_NE(Turned, TMatrix4F{});
    Ball.SetHalfWidth(100);
    Ball.SetHalfHeight(50);
    EXPECT_EQ(Ball.mNow, Turned);
    // Setting the same half sizes again kept the rotation; 101 differs from the current 100, so
    // the rotation is reset.
    Ball.SetHalfWidth(101);
    EXPECT_EQ(Ball.mNow, TMatrix4F{});
}

TEST(Arcball, MinimisedViewIgnoresMouseMoves) {
    // Without SetHalfWidth and SetHalfHeight, MouseMove changes nothing, so vNow keeps its
    // identity value (0, 0, 0, 1).
    TArcball Ball;  // no size yet
    Ball.BeginDrag();
    Ball.MouseMove(10, 10);
    ExpectNear(Ball.vNow, {0, 0, 0, 1});
    EXPECT_EQ(Ball.mNow, TMatrix4F{});
}

TEST(Arcball, SaveAndLoadRestoreTheRotation) {
    TArcball Ball = Sized(200, 200);
    Ball.MouseMove(100, 100);
    Ball.BeginDrag();
    Ball.MouseMove(130, 60);
    Ball.EndDrag();
    TUniversalList List;
    TUniversalObject* Node = List.Add(1, 0, 0, "state");
    Ball.SaveToNode(Node);
    Ball.SaveToNode(nullptr);
    // mDown is stored under key 1024 + 4 * column + row. This reads column 1, row 0.
    EXPECT_EQ(Node->ShortSingle(1024 + 4 * 1 + 0), Ball.mDown[0][1]);  // column 1, row 0
    TArcball Loaded = Sized(200, 200);
    Loaded.LoadFromNode(Node);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(Loaded.mNow[r][c], Ball.mNow[r][c], 1e-6);
    EXPECT_FALSE(Loaded.Dragging);
}

}  // namespace
}  // namespace zeth::cad
