#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad/Matrices.h"
#include "cad/Nurbs.h"
#include "platform/MessageDialog.h"

namespace zeth::cad {
namespace {

TPoint3D Bezier(const TPoint3D (&P)[4], double t) {
    const double s = 1.0 - t;
    const double b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    TPoint3D R;
    for (int i = 0; i < 4; ++i) R = VectorAdd(R, VectorScale(P[i], b[i]));
    return R;
}

bool Contains(const TPoint3DList& List, const TPoint3D& P) {
    for (int32_t i = 0; i < List.Count(); ++i)
        if (PointsEqual(List[i], P, 1e-12)) return true;
    return false;
}

const TPoint3D kArch[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
const TDoubleArray kSingleSpan = {0, 0, 0, 0, 1, 1, 1, 1};

TNurbs ArchCurve(double MiddleWeight = 1.0) {
    TNurbs N;
    N.ControlList.SetPoints({{0, 0, 0, 1}, {1, 2, 0, MiddleWeight}, {3, 2, 1, MiddleWeight}, {4, 0, 0, 1}});
    N.KnotList.SetKnots(kSingleSpan);
    return N;
}

TEST(Nurbs, SingleSpanCurveIsTheCubicBezierOfItsControlPoints) {
    const TNurbs N = ArchCurve();
    for (const double t : {0.0, 0.1, 0.25, 0.5, 0.75, 0.999}) {
        const TPoint3D P = N.Evaluate(t);
        EXPECT_TRUE(PointsEqual(P, Bezier(kArch, t), 1e-12)) << t;
    }
    // The basis is the Bernstein basis there.
    EXPECT_NEAR(N.Basis(1, 3, 0.5), 3 * 0.5 * 0.25, 1e-15);
    // Every degree-0 basis vanishes at the last knot, so the curve's sum is the zero point there.
    EXPECT_EQ(N.Evaluate(1.0), kOrigin);
}

TEST(Nurbs, SampledCurveStartsAtTheFirstControlPointAndStopsShortOfTheEnd) {
    TNurbs N = ArchCurve(3.0);
    TPointList Points;
    N.SamplePoints(Points, 0.001);
    ASSERT_GT(Points.size(), 10u);
    EXPECT_TRUE(PointsEqual(Points.front(), kArch[0], 1e-12));
    EXPECT_TRUE(PointsEqual(Points.back(), N.Evaluate(0.999), 1e-12));
    EXPECT_FALSE(PointsEqual(Points.back(), kArch[3], 1e-3));
    // Every chord midpoint keeps to the curve: consecutive samples are close.
    for (size_t i = 1; i < Points.size(); ++i) EXPECT_LT(PointDistance(Points[i - 1], Points[i]), 0.5);

    N.KnotList.Clear();
    N.SamplePoints(Points, 0.001);
    EXPECT_TRUE(Points.empty());
}

// The control points of the cubic through the fit points over uniform knots with zero tangents,
// as the spline entity prepares them (the outer entries are the end fit points).
TPointList4D FittedControls(const TPointList& Fit, TDoubleArray& Knots) {
    const size_t L = Fit.size() - 1;
    Knots.assign(4, 0.0);
    for (size_t i = 1; i <= L; ++i) Knots.push_back(double(i));
    Knots.insert(Knots.end(), 3, double(L));
    TPointList4D Controls(L + 3, {0, 0, 0, 1});
    Controls.front() = Point4D(Fit.front(), 1);
    Controls.back() = Point4D(Fit.back(), 1);
    TPointList4D Result;
    SplineInterpolate(Controls, Fit, Knots, kOrigin, kOrigin, Result);
    EXPECT_EQ(Result, Controls);
    return Controls;
}

TEST(Nurbs, FittedCurvePassesThroughItsFitPoints) {
    for (const TPointList& Fit : {TPointList{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
                                  TPointList{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 1}, {4, 0, 0}, {6, 2, 0}}}) {
        TDoubleArray Knots;
        const TPointList4D Controls = FittedControls(Fit, Knots);
        TPoint3DList Out;
        NurbsCurvePoints(Fit, Controls, Knots, Out, 0.001, 3);
        ASSERT_GT(Out.Count(), static_cast<int32_t>(Fit.size()));
        EXPECT_EQ(Out[0], Fit.front());
        EXPECT_EQ(Out[Out.Count() - 1], Fit.back());
        for (const TPoint3D& P : Fit) EXPECT_TRUE(Contains(Out, P));
    }
    // With three fit points the one inner control point solves directly: 2 x(1) - (x(0) + x(2)) / 2.
    TDoubleArray Knots;
    const TPointList4D Three = FittedControls({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, Knots);
    EXPECT_TRUE(PointsEqual({Three[2].X, Three[2].Y, Three[2].Z}, {1, 2, 0}, 1e-12));
}

TEST(Nurbs, InterpolationWithTwoFitPointsSetsOnlyTheTangentPoints) {
    TPointList4D Controls = {{9, 9, 9, 2}, {0, 0, 0, 1}, {0, 0, 0, 1}, {8, 8, 8, 3}};
    TPointList4D Result;
    SplineInterpolate(Controls, {{0, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 3, 3, 3, 3}, {0, 3, 0}, {0, 0, 6}, Result);
    EXPECT_EQ(Controls[0], (TPoint4D{9, 9, 9, 2}));
    EXPECT_EQ(Controls[1], (TPoint4D{0, 3, 0, 1}));
    EXPECT_EQ(Controls[2], (TPoint4D{3, 0, 6, 1}));
    EXPECT_EQ(Controls[3], (TPoint4D{8, 8, 8, 3}));
}

TEST(Nurbs, SingularInterpolationRaisesWithoutAMessageAndKeepsThePoints) {
    TScopedMessageDialogHandler NoBox([](const TMessageDialogRequest& R) -> int32_t {
        ADD_FAILURE() << "message shown: " << R.Text;
        return mrOk;
    });
    // All knots equal: every interval is 0, so the system has no solution.
    const TPointList Fit = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    TPointList4D Controls(Fit.size() + 2, {5, 5, 5, 1});
    const TPointList4D Before = Controls;
    TPointList4D Result;
    EXPECT_THROW(SplineInterpolate(Controls, Fit, TDoubleArray(12, 0.0), kOrigin, kOrigin, Result), EMathError);
    EXPECT_EQ(Controls, Before);
    // Three fit points over knots with one empty interval: the single equation has no unknown left.
    EXPECT_THROW(SplineInterpolate(Controls, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 0, 0, 1, 1, 1, 1}, kOrigin,
                                   kOrigin, Result),
                 EMathError);
}

TEST(Nurbs, StraightBezierPieceAddsOnlyItsStartPoint) {
    TPoint3DList Out;
    NurbsCurvePoints({{0, 0, 0}, {3, 0, 0}}, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}},
                     {0, 0, 0, 0, 1, 1, 1, 1}, Out, 0.001, 3);
    ASSERT_EQ(Out.Count(), 2);
    EXPECT_EQ(Out[0], (TPoint3D{0, 0, 0}));
    EXPECT_EQ(Out[1], (TPoint3D{3, 0, 0}));
}

TEST(Nurbs, HalvingEndsForZeroToleranceAndNonFinitePoints) {
    // A tolerance of 0 never satisfies a curved piece; the depth limit ends it.
    TPoint3DList Out;
    SubdivideBezier(kArch[0], kArch[1], kArch[2], kArch[3], 0.0, Out);
    EXPECT_EQ(Out.Count(), (1 << 16) - 1);

    const double NaN = std::numeric_limits<double>::quiet_NaN();
    Out.Clear();
    SubdivideBezier(kArch[0], {NaN, 0, 0}, kArch[2], kArch[3], 0.001, Out);
    EXPECT_EQ(Out.Count(), 0);

    TNurbs N = ArchCurve();
    N.ControlList.SetPoints({{0, 0, 0, 1}, {NaN, 2, 0, 1}, {3, 2, 1, 1}, {4, 0, 0, 1}});
    TPointList Points;
    N.SamplePoints(Points, 0.001);
    EXPECT_LE(Points.size(), 2u);

    // Knots that fall somewhere are damaged; the curve still samples to an end.
    N = ArchCurve();
    N.KnotList.SetKnots({0, 0, 1, 0, 0, 1, 0, 1});
    N.SamplePoints(Points, 0.001);
    EXPECT_GE(Points.size(), 2u);

    // A damaged curve with fewer control points than its fit points need is drawn through them.
    Out.Clear();
    NurbsCurvePoints({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}}, kSingleSpan, Out,
                     0.001, 3);
    EXPECT_EQ(Out.Count(), 3);
}

}  // namespace
}  // namespace zeth::cad
