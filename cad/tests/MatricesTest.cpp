/*
 * Tests the matrix and geometry helpers: 4x4 transforms that treat points as row vectors with
 * translation in the fourth row, combination and inversion, the arbitrary axis rule between object
 * and world coordinates, extents corners, view fit scales, one-axis placement, and the general
 * TMatrix with its solve and multiply. MatrixMessages installs a message-dialog handler for the
 * life of each of its tests, recording every text and answering OK, so those tests can assert
 * which messages the matrix code shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/Geometry.h"
#include "cad/Matrices.h"
#include "platform/MessageDialog.h"

namespace zeth::cad {
namespace {

void ExpectNear(const TPoint3D& A, const TPoint3D& B, double Tol = 1e-9) {
    EXPECT_NEAR(A.X, B.X, Tol);
    EXPECT_NEAR(A.Y, B.Y, Tol);
    EXPECT_NEAR(A.Z, B.Z, Tol);
}

// Records the message boxes the matrix code shows.
class MatrixMessages : public ::testing::Test {
  protected:
    std::vector<std::string> Shown;
    TScopedMessageDialogHandler Handler{[this](const TMessageDialogRequest& R) {
        Shown.push_back(R.Text);
        return static_cast<int32_t>(mrOk);
    }};
};

TEST(Matrices, RowVectorsWithTranslationInTheFourthRow) {
    const TMatrix4D T = TranslationMatrix({1, 2, 3});
    ExpectNear(TransformPoint({1, 1, 1}, T), {2, 3, 4});
    const TMatrix4D R = RotationZMatrix(0, 1);  // rows: (0,-1,0), (1,0,0)
    // As a row vector (1, 0, 0) picks out R's first row, (0, -1, 0).
    ExpectNear(TransformPoint({1, 0, 0}, R), {0, -1, 0});
    // Rotate first, then translate: the product reads left to right.
    ExpectNear(TransformPoint({1, 0, 0}, MatrixMultiply(R, T)), {1, 1, 3});
    // TMatrix4D starts as identity, so setting [2][3] alone makes w = z + 1: (2, 2, 1) gets w 2
    // and divides to (1, 1, 0.5).
    TMatrix4D P;
    P[2][3] = 1;  // w = z + 1
    ExpectNear(TransformPoint({2, 2, 1}, P), {1, 1, 0.5});
    ExpectNear(TransformPointAffine(P, {2, 2, 1}), {2, 2, 1});
    const auto Inv = InvertMatrix(MatrixMultiply(R, T));
    ASSERT_TRUE(Inv.has_value());
    ExpectNear(TransformPoint({1, 1, 3}, *Inv), {1, 0, 0});
    // A zero scale on X makes the matrix singular, so there is no inverse.
    EXPECT_FALSE(InvertMatrix(ScaleMatrix({0, 1, 1})).has_value());
}

TEST(Matrices, CombineMatricesReturnsItsOwnValue) {
    const TMatrix4D A = TranslationMatrix({1, 0, 0}), B = TranslationMatrix({0, 2, 0});
    EXPECT_FALSE(CombineMatrices(nullptr, nullptr).has_value());
    EXPECT_EQ(*CombineMatrices(&A, nullptr), A);
    EXPECT_EQ(*CombineMatrices(nullptr, &B), B);
    const auto First = CombineMatrices(&A, &B);
    const auto Second = CombineMatrices(&B, &B);  // does not disturb First
    // A then B adds (1, 0, 0) and (0, 2, 0); B twice gives (0, 4, 0).
    ExpectNear(TransformPoint(kOrigin, *First), {1, 2, 0});
    ExpectNear(TransformPoint(kOrigin, *Second), {0, 4, 0});
}

TEST(Matrices, ArbitraryAxisRule) {
    ExpectNear(ObjectToWorld(kZAxis, {1, 2, 3}), {1, 2, 3});
    // A normal of -Z turns object X into world -X and keeps Y.
    ExpectNear(ObjectToWorld({0, 0, -1}, {1, 0, 0}), {-1, 0, 0});
    ExpectNear(ObjectToWorld({0, 0, -1}, {0, 1, 0}), {0, 1, 0});
    // Below 1/64 in X and Y the X axis comes from Y x N, else from Z x N.
    struct Case {
        TPoint3D N, Ax;
    } Cases[] = {
        {VectorNormalize({0.01, 0, 0.99995}), VectorNormalize(VectorCross(kYAxis, VectorNormalize({0.01, 0, 0.99995})))},
        {VectorNormalize({0.02, 0, 0.9998}), VectorNormalize(VectorCross(kZAxis, VectorNormalize({0.02, 0, 0.9998})))},
    };
    for (const auto& c : Cases) {
        // 1/64 is 0.015625: the first normal's X of about 0.01 lies below it, the second's 0.02
        // above.
        ExpectNear(ObjectToWorld(c.N, {1, 0, 0}), c.Ax);
        const TPoint3D P{3.5, -2.25, 7};
        ExpectNear(WorldToObject(c.N, ObjectToWorld(c.N, P)), P, 1e-5);  // single-precision inverse
    }
    TPoint3D R;
    TMatrix4D Inv, Fwd;
    WorldToObjectEx({0, 0, 0}, {1, 2, 3}, R, Inv, Fwd);  // no system: identity
    EXPECT_EQ(Inv, kIdentityMatrix);
    EXPECT_EQ(Fwd, kIdentityMatrix);
    ExpectNear(R, {1, 2, 3});
}

TEST(Matrices, ExtentsCornersAndBoxCorners) {
    TCAD_ViewDimensions E;
    // SetExtents takes the maximum corner first, then the minimum.
    E.SetExtents(1, 2, 3, -1, -2, -3);
    TPointList P;
    ExtentsCorners(E, P);
    ASSERT_EQ(P.size(), 8u);
    // Corner 0 is the minimum, 3 the maximum X and Y at minimum Z, and 7 the maximum.
    EXPECT_EQ(P[0], (TPoint3D{-1, -2, -3}));
    EXPECT_EQ(P[3], (TPoint3D{1, 2, -3}));
    EXPECT_EQ(P[7], (TPoint3D{1, 2, 3}));
    BoxCorners({0, 0, 0}, {1, 1, 1}, P);
    // BoxCorners orders the other way round: corner 0 is its second point, corner 7 its first.
    EXPECT_EQ(P[0], (TPoint3D{1, 1, 1}));
    EXPECT_EQ(P[7], (TPoint3D{0, 0, 0}));
    TransformedBoxCorners({0, 0, 0}, {1, 1, 1}, TranslationMatrix({5, 0, 0}), P);
    EXPECT_EQ(P[0], (TPoint3D{6, 1, 1}));
}

TEST(Matrices, OrthoFitScale) {
    struct Case {
        double W, H, SX, SY;  // viewer and extents
        double Scale;
    } Cases[] = {
        {400, 400, 400, 400, 0.25},        // the cleared drawing
        {800, 400, 400, 100, 100.0 / 400}, // wide drawing, wide viewer: fit X
        {400, 800, 400, 100, 100.0 / 800}, // wide drawing, tall viewer: X spans the width
        {800, 400, 100, 400, 100.0 / 800}, // tall drawing, wide viewer
        {400, 800, 100, 400, 100.0 / 400}, // tall drawing, tall viewer
        {800, 400, 400, 0, 100.0 / 400},   // flat in Y: fit X
        {800, 400, 0, 400, 100.0 / 800},   // flat in X: fit Y
        {800, 400, 0, 0, 1.0},
        {0, 400, 10, 10, 1.0},             // minimised viewer
    };
    for (const auto& c : Cases) {
        TCAD_ViewDimensions E;
        // The extents are centred on the origin, SX by SY and flat in Z.
        E.SetExtents(c.SX / 2, c.SY / 2, 0, -c.SX / 2, -c.SY / 2, 0);
        EXPECT_NEAR(OrthoFitScale(E, int32_t(c.W), int32_t(c.H)), c.Scale, 1e-12) << c.W << "x" << c.H << " " << c.SX << "x" << c.SY;
    }
}

TEST(Matrices, ProjectedFitScaleMeasuresTheScreenBoxInFractionsOfAPixel) {
    TCAD_ViewDimensions E;
    E.SetExtents(10, 5, 0, 0, 0, 0);
    // A projection of so many pixels per drawing unit; the box is 10 x 5 units.
    struct Case {
        const char* What;
        double PixelsPerUnit;
        double Fit;  // in a 400 x 400 viewer
    } Cases[] = {
        {"a box of 100 x 50 pixels", 10, 0.95 * 4},
        {"a box of 1.5 x 0.75 pixels", 0.15, 0.95 * 400 / 1.5},
        {"a box of a millionth of a pixel", 1e-7, 0.95 * 400 / 1e-6},
        {"a box of 10^-300 pixels", 1e-301, 0.95 * 400 / 1e-300},
        {"a box a million times the viewer", 4e7, 0.95 * 1e-6},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.What);
        // Centres the box on (5, 2.5) with Y flipped, so on screen it is 10 x 5 units times
        // PixelsPerUnit.
        const TProjectOffsetFunc Project = [&c](const TPoint3D& P, const TMatrix4D*, double& X, double& Y) {
            X = (P.X - 5) * c.PixelsPerUnit;
            Y = (2.5 - P.Y) * c.PixelsPerUnit;
            return true;
        };
        // Compared as a ratio, so fits from 1e-6 to 1e300 share one relative precision; each is
        // 0.95 x 400 over the box's width in pixels, e.g. 0.95 x 400 / 100 = 3.8.
        EXPECT_NEAR(ProjectedFitScale(E, 400, 400, kIdentityMatrix, Project) / c.Fit, 1.0, 1e-12);
    }
    // A box without width fits by its height; extents flat in X and Y, or no corner on the viewer: 1.
    const TProjectOffsetFunc Upright = [](const TPoint3D& P, const TMatrix4D*, double& X, double& Y) {
        X = 3.0;
        Y = -P.Y * 10;
        return true;
    };
    // Upright gives no width and a height of 5 x 10 = 50 pixels, so the 200-pixel height fits at
    // 0.95 x 200 / 50 = 3.8.
    EXPECT_NEAR(ProjectedFitScale(E, 400, 200, kIdentityMatrix, Upright), 0.95 * 4, 1e-12);
    const TProjectOffsetFunc Fails = [](const TPoint3D&, const TMatrix4D*, double&, double&) {
        return false;
    };
    // A projection that never succeeds leaves no box, and the fit falls back to 1.
    EXPECT_EQ(ProjectedFitScale(E, 400, 400, kIdentityMatrix, Fails), 1.0);
    TCAD_ViewDimensions Point;
    Point.SetExtents(1, 1, 5, 1, 1, 0);
    EXPECT_EQ(ProjectedFitScale(Point, 400, 400, kIdentityMatrix, Upright), 1.0);
}

TEST(Matrices, PlaceWithinMovesAsLittleAsItCanAndShrinksOnlyWhereMovingCannot) {
    // Points at offsets A that move by B per unit of travel, kept within +-50.
    const struct {
        const char* Name;
        std::vector<double> A, B;
        double Move, Shrink;
    } Cases[] = {
        {"within: nothing changes", {-50, 20, 49.5}, {1, 1, 1}, 0, 1},
        {"nothing to place", {}, {}, 0, 1},
        {"past one edge: just back to it", {-60, 20}, {1, 1}, 10, 1},
        {"past the other edge, moving the other way", {70, 0}, {-2, -2}, 10, 1},
        {"rates that differ by depth", {-60, 40}, {1, 0.5}, 10, 1},
        {"wider than the room: centred, then shrunk", {-80, 40}, {1, 1}, 20, 50.0 / 60.0},
        {"a point that does not move and lies out", {70, 0}, {0, 1}, 0, 50.0 / 70.0},
    };
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        // In the wide case -80 to 40 spans 120 in a room of 100: moving by 20 centres it as -60 to
        // 60, and 50 / 60 shrinks that into range; a point with rate 0 cannot move, so only
        // shrinking by 50 / 70 brings 70 in.
        const TAxisPlacement P = PlaceWithin(c.A, c.B, 50);
        EXPECT_NEAR(P.Move, c.Move, 1e-9);
        EXPECT_NEAR(P.Shrink, c.Shrink, 1e-9);
        for (size_t i = 0; i < c.A.size(); ++i) EXPECT_LE(std::fabs(c.A[i] + c.B[i] * P.Move) * P.Shrink, 50 + 1e-9);
    }
}

TEST_F(MatrixMessages, SolveWithPivotingAndItsErrors) {
    TMatrix A(3, 3), B(1, 3), X(1, 1);
    const double M[3][3] = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};  // rows
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) A.Set(c + 1, r + 1, M[r][c]);
    B.Set(1, 1, 8), B.Set(1, 2, -11), B.Set(1, 3, -3);
    A.Solve(B, X);
    ASSERT_EQ(X.RowCount(), 3);
    EXPECT_NEAR(X.Get(1, 1), 2, 1e-12);
    EXPECT_NEAR(X.Get(1, 2), 3, 1e-12);
    EXPECT_NEAR(X.Get(1, 3), -1, 1e-12);

    TMatrix Swap(2, 2), B2(1, 2), X2(1, 1);
    Swap.Set(2, 1, 1), Swap.Set(1, 2, 1);  // [[0, 1], [1, 0]]
    B2.Set(1, 1, 5), B2.Set(1, 2, 7);
    // The zero diagonal needs a row swap; the answer swaps 5 and 7, and no message is shown.
    Swap.Solve(B2, X2);
    EXPECT_EQ(X2.Get(1, 1), 7);
    EXPECT_EQ(X2.Get(1, 2), 5);
    EXPECT_TRUE(Shown.empty());

    TMatrix Zero(1, 1), B1(1, 1), X1(1, 1);
    try {
        Zero.Solve(B1, X1);
        FAIL();
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Null-Wert in der Matrixdiagonalen");
    }
    // Before throwing, exactly one message is shown, with the text "1".
    EXPECT_EQ(Shown, std::vector<std::string>{"1"});
    TMatrix NotSquare(2, 3);
    EXPECT_THROW(NotSquare.Solve(B, X), EMathError);
}

TEST_F(MatrixMessages, GetSetOutsideAndMultiply) {
    TMatrix A(2, 3);
    // Indices start at 1, so column 0, column 3 and row 4 lie outside a matrix of 2 columns and 3
    // rows; those sets are ignored and gets return 0.
    A.Set(0, 1, 5), A.Set(3, 1, 5), A.Set(1, 4, 5);
    EXPECT_EQ(A.Get(0, 1), 0);
    EXPECT_EQ(A.Get(2, 4), 0);
    A.Fill(1);
    TMatrix B(3, 2);
    B.Fill(2);
    TMatrix C(1, 1);
    C.Multiply(A, B);  // 3 rows x 2 cols times 2 rows x 3 cols
    EXPECT_EQ(C.ColCount(), 3);
    EXPECT_EQ(C.RowCount(), 3);
    // Each entry sums 2 products of 1 x 2, giving 4.
    EXPECT_EQ(C.Get(3, 3), 4);
    C.Multiply(C, C);  // a product into one of its factors
    // Each entry now sums 3 products of 4 x 4, giving 48.
    EXPECT_EQ(C.Get(1, 1), 48);
    TMatrix D(1, 1);
    D.Multiply(A, A);  // 2 columns against 3 rows
    EXPECT_EQ(Shown, std::vector<std::string>{"Diese Matrizen können nicht multipliziert werden"});
    EXPECT_EQ(D.ColCount(), 1);
}

}  // namespace
}  // namespace zeth::cad
