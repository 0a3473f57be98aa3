/*
 * Flattens rational B-spline curves into point lists and solves the control points of the cubic
 * spline through given fit points. A curve with two or more fit points goes through CurvePoints,
 * which treats each span between neighbouring fit points as a cubic Bezier whose inner points are
 * blended from control points 1..L+1 by the knot intervals, then halves it with Subdivide. A curve
 * without fit points is sampled by Evaluate and Bisect over its knot range. SplineInterpolate sets
 * up one tridiagonal system, solves it once per axis and only then writes into the caller's
 * control points.
 */
#include "cad/Nurbs.h"

#include <algorithm>
#include <cmath>

#include "cad/Matrices.h"

namespace zeth::cad {

namespace {

// Halvings stop here whatever the tolerance: 2^16 points per Bezier piece, 2^20 per sampled curve.
constexpr int32_t kMaxSubdivideDepth = 16;
constexpr int32_t kMaxBisectDepth = 20;
// Degrees above this are damaged data; such a curve has no points.
constexpr int32_t kMaxDegree = 63;
// Tolerance of the sampling of a curve without fit points.
constexpr double kSampleTolerance = 0.001;

// Drops the weight W: Evaluate applies it through the basis product, while CurvePoints uses the
// Cartesian part alone.
TPoint3D XYZ(const TPoint4D& P) { return {P.X, P.Y, P.Z}; }

// (A * a + B * b) / s.
TPoint3D Blend(const TPoint3D& A, double a, const TPoint3D& B, double b, double s) {
    // Every caller passes s = a + b, so the result lies on segment AB; e.g. A = (0,0,0), a = 1, B
    // = (3,0,0), b = 2, s = 3 gives (2,0,0).
    return VectorScale(VectorAdd(VectorScale(A, a), VectorScale(B, b)), 1.0 / s);
}

// The limit itself counts as zero.
bool NearZero(double V, double Limit) { return std::fabs(V) <= Limit; }

// M is the Bezier point at parameter 1/2. The two halves are P0, M01, M012, M and M, M123, M23,
// P3. Inner points are appended in curve order: left half, M, right half.
void Subdivide(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3, double Tolerance,
               int32_t Depth, TPoint3DList& Out) {
    const TPoint3D M01 = MidPoint(P0, P1);
    const TPoint3D M12 = MidPoint(P1, P2);
    const TPoint3D M23 = MidPoint(P2, P3);
    const TPoint3D M012 = MidPoint(M01, M12);
    const TPoint3D M123 = MidPoint(M12, M23);
    const TPoint3D M = MidPoint(M012, M123);
    // At depth 16 no point is added, so one piece yields at most 2^16 - 1 inner points.
    if (!IsFinitePoint(M) || Depth >= kMaxSubdivideDepth) return;
    // Written as !(d > Tolerance) so that a NaN distance also stops. With tolerance 0 the halving
    // runs to full depth unless M lies exactly on the chord.
    if (!(PointLineDistance(M, P0, P3) > Tolerance)) return;
    Subdivide(P0, M01, M012, M, Tolerance, Depth + 1, Out);
    Out.Add(M);
    Subdivide(M, M123, M23, P3, Tolerance, Depth + 1, Out);
}

// Knot interval i of the interpolating cubic: u(i + 4) - u(i + 3), 0 outside 0..Last.
double CubicDelta(const TDoubleArray& Knots, int32_t i, int32_t Last) {
    // Reads knots i + 3 and i + 4; a knot index past the vector counts as 0. For knots
    // 0,0,0,0,1,2,2,2,2 and Last = 2, intervals 0 and 1 are both 1.
    if (i < 0 || i >= Last) return 0.0;
    const auto Knot = [&](int32_t k) { return k < static_cast<int32_t>(Knots.size()) ? Knots[size_t(k)] : 0.0; };
    return Knot(i + 4) - Knot(i + 3);
}

// a / s, where a vanishes with s (both are sums of the same non-negative intervals).
double Ratio(double a, double s) { return s == 0.0 ? 0.0 : a / s; }

}  // namespace

void TNurbsControlList::GetPoint(int32_t Index, TPoint4D& P) const {
    if (Index >= 0 && Index < Count()) P = FItems[static_cast<size_t>(Index)];
}

void TNurbsKnotList::SetKnots(const TDoubleArray& Knots) {
    FItems = Knots;
    // Checked once here; Evaluate uses a binary search only when this holds, and otherwise tries
    // every control point.
    FAscending = std::is_sorted(FItems.begin(), FItems.end());
}

double TNurbsKnotList::GetKnot(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)] : 0.0;
}

double TNurbs::Basis(int32_t I, int32_t P, double X) const {
    // The degree range also bounds the 64-entry Level array.
    if (P < 0 || P > kMaxDegree) return 0.0;
    // The recursion evaluated bottom-up: level q holds the values of Basis(I + j, q) for
    // j = 0..P - q, each made from two neighbours of the level below over the span
    // u(I + j)..u(I + j + q + 1).
    double Level[kMaxDegree + 1];
    // Spans are half-open, so X equal to the last knot gets 0 on every span.
    for (int32_t j = 0; j <= P; ++j)
        Level[j] = KnotList.GetKnot(I + j) <= X && X < KnotList.GetKnot(I + j + 1) ? 1.0 : 0.0;
    for (int32_t q = 1; q <= P; ++q)
        for (int32_t j = 0; j <= P - q; ++j) {
            const double u0 = KnotList.GetKnot(I + j);
            const double un = KnotList.GetKnot(I + j + q + 1);
            // A zero-width span (u0 == un) is never Inside, which keeps the division from seeing a
            // zero denominator.
            const bool Inside = u0 <= X && X < un;
            const double Left = Inside ? (X - u0) / (un - u0) : 0.0;
            const double Right = Inside ? (un - X) / (un - u0) : 0.0;
            // Updating in place works because j ascends: Level[j + 1] still holds the lower level
            // when it is read. For knots 0,1,2, I = 0, q = 1, X = 0.5 this gives 0.25 * 1 + 0.75 *
            // 0 = 0.25.
            Level[j] = Left * Level[j] + Right * Level[j + 1];
        }
    return Level[0];
}

TPoint3D TNurbs::Evaluate(double X) const {
    TPoint3D Sum;
    double Weight = 0.0;
    // An order outside 1..64 yields the zero point.
    if (Order < 1 || Order > kMaxDegree + 1) return Sum;
    // Only the points whose span u(i)..u(i + Order) holds X have a basis other than 0: those up to
    // the last knot at or below X, at most Order of them.
    const TDoubleArray& Knots = KnotList.Items();
    int32_t First = 0, Last = ControlList.Count() - 1;
    if (KnotList.Ascending()) {
        // Index of the last knot at or below X, or -1 below the first knot, which empties the
        // loop. For knots 0,0,0,0,1,1,1,1, Order 4, X = 0.5: upper_bound gives 4, so AtOrBelow is
        // 3 and points 0..3 are tried.
        const int32_t AtOrBelow = static_cast<int32_t>(std::upper_bound(Knots.begin(), Knots.end(), X) - Knots.begin()) - 1;
        First = std::max(0, AtOrBelow - Order + 1);
        Last = std::min(Last, AtOrBelow);
    }
    for (int32_t i = First; i <= Last; ++i) {
        // Needed on the unsorted path, where First..Last is the whole list.
        if (X < KnotList.GetKnot(i) || !(X < KnotList.GetKnot(i + Order))) continue;
        TPoint4D C;
        ControlList.GetPoint(i, C);
        const double NW = Basis(i, Order - 1, X) * C.W;
        Sum = VectorAdd(Sum, VectorScale(XYZ(C), NW));
        Weight += NW;
    }
    // With zero total weight the unscaled sum, the zero point, is returned.
    return Weight != 0.0 ? VectorScale(Sum, 1.0 / Weight) : Sum;
}

// Halves in parameter space rather than by control points. Points strictly between ta and tb are
// pushed in parameter order, with the same depth, finiteness and chord tests as Subdivide.
void TNurbs::Bisect(const TPoint3D& A, const TPoint3D& B, double ta, double tb, double Tolerance, int32_t Depth,
                    TPointList& Points) const {
    const double c = (ta + tb) / 2.0;
    const TPoint3D M = Evaluate(c);
    if (!IsFinitePoint(M) || Depth >= kMaxBisectDepth) return;
    if (!(PointLineDistance(M, A, B) > Tolerance)) return;
    Bisect(A, M, ta, c, Tolerance, Depth + 1, Points);
    Points.push_back(M);
    Bisect(M, B, c, tb, Tolerance, Depth + 1, Points);
}

void TNurbs::SamplePoints(TPointList& Points, double Tolerance) const {
    Points.clear();
    if (KnotList.Count() == 0) return;
    const double First = KnotList.GetKnot(0);
    // Stops short of the last knot because Evaluate returns the zero point there; for knots 0..1
    // and tolerance 0.001, B is the point at 0.999.
    const double Last = KnotList.GetKnot(KnotList.Count() - 1) - Tolerance;
    const TPoint3D A = Evaluate(First);
    Points.push_back(A);
    const TPoint3D B = Evaluate(Last);
    // Pushing A before and B after Bisect gives the order A, inner points, B.
    Bisect(A, B, First, Last, Tolerance, 0, Points);
    Points.push_back(B);
}

double TNurbs::Delta(int32_t i, int32_t Last) const {
    if (i < 0 || i >= Last) return 0.0;
    // For Order 4 this is the same interval as CubicDelta on the same knots.
    return KnotList.GetKnot(i + Order) - KnotList.GetKnot(i + Order - 1);
}

void TNurbs::CurvePoints(const TPointList& FitPoints, TPoint3DList& Out, double Tolerance) const {
    const int32_t L = static_cast<int32_t>(FitPoints.size()) - 1;
    // With fewer than two fit points the curve is sampled at the fixed 0.001, not at the caller's
    // Tolerance.
    if (L < 1) {
        TPointList Samples;
        SamplePoints(Samples, kSampleTolerance);
        for (const TPoint3D& P : Samples) Out.Add(P);
        return;
    }
    // The junctions are the fit points; the inner Bezier points come from d(0)..d(L), which are
    // control points 1..L+1. A curve holding fewer is damaged and drawn through its fit points.
    if (ControlList.Count() < L + 2) {
        for (const TPoint3D& P : FitPoints) Out.Add(P);
        return;
    }
    const auto d = [&](int32_t j) {
        TPoint4D C;
        ControlList.GetPoint(j + 1, C);
        return XYZ(C);
    };
    const auto D = [&](int32_t i) { return Delta(i, L); };
    constexpr double kZeroSpan = 1e-8;
    for (int32_t i = 0; i < L; ++i) {
        TPoint3D B1, B2;
        // With a single span (L = 1) both blocks run, and both give B1 = d(0), B2 = d(1), because
        // the missing intervals D(-1) and D(1) are 0.
        if (i == 0 || i == L - 1) {
            // The end pieces: one inner point is the adjacent d, the other is blended.
            if (i == 0) {
                const double s = D(0) + D(1);
                B1 = d(0);
                // A vanishing span keeps the blend out of a division by almost zero.
                B2 = NearZero(s, kZeroSpan) ? d(0) : Blend(d(1), D(0), d(0), D(1), s);
            }
            if (i == L - 1) {
                const double s = D(L - 2) + D(L - 1);
                B1 = NearZero(s, kZeroSpan) ? d(L) : Blend(d(L - 1), D(L - 1), d(L), D(L - 2), s);
                B2 = d(L);
            }
        } else {
            // With equal intervals 1 this gives s = 3, B1 = (2 d(i) + d(i+1)) / 3 and B2 = (d(i) +
            // 2 d(i+1)) / 3: the thirds of the control segment.
            const double s = D(i - 1) + D(i) + D(i + 1);
            if (NearZero(s, kZeroSpan)) {
                B1 = B2 = d(i);
            } else {
                B1 = Blend(d(i), D(i) + D(i + 1), d(i + 1), D(i - 1), s);
                B2 = Blend(d(i), D(i + 1), d(i + 1), D(i - 1) + D(i), s);
            }
        }
        const TPoint3D& B0 = FitPoints[static_cast<size_t>(i)];
        const TPoint3D& B3 = FitPoints[static_cast<size_t>(i + 1)];
        // Each piece adds only its start point, so junctions are not duplicated.
        Out.Add(B0);
        const double Polygon = PointDistance(B0, B1) + PointDistance(B1, B2) + PointDistance(B2, B3);
        // A piece whose four points coincide adds no inner points.
        if (!NearZero(Polygon, kPointEpsilon)) SubdivideBezier(B0, B1, B2, B3, Tolerance, Out);
    }
    // Closes the list, since no piece adds its end point.
    Out.Add(FitPoints[static_cast<size_t>(L)]);
}

void SubdivideBezier(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                     double Tolerance, TPoint3DList& Out) {
    Subdivide(P0, P1, P2, P3, Tolerance, 0, Out);
}

void NurbsCurvePoints(const TPointList& FitPoints, const TPointList4D& ControlPoints, const TDoubleArray& Knots,
                      TPoint3DList& Out, double Tolerance, int32_t Degree) {
    TNurbs Nurbs;
    // Order is Degree + 1; the range check in Evaluate applies to the result.
    Nurbs.SetOrder(Degree + 1);
    Nurbs.ControlList.SetPoints(ControlPoints);
    Nurbs.KnotList.SetKnots(Knots);
    Nurbs.CurvePoints(FitPoints, Out, Tolerance);
}

void SplineInterpolate(TPointList4D& ControlPoints, const TPointList& FitPoints, const TDoubleArray& Knots,
                       const TPoint3D& StartTangent, const TPoint3D& EndTangent, TPointList4D& Result) {
    const int32_t L = static_cast<int32_t>(FitPoints.size()) - 1;
    // With no fit points the control points are returned as they are.
    if (L < 0) {
        Result = ControlPoints;
        return;
    }
    const auto D = [&](int32_t i) { return CubicDelta(Knots, i, L); };
    const auto x = [&](int32_t i) { return FitPoints[static_cast<size_t>(i)]; };
    // d(0) .. d(L), solved into a copy so that a failure leaves the caller's points as they were.
    std::vector<TPoint3D> d(static_cast<size_t>(L) + 1);
    // The end control points lie a third of the end interval along the tangents. With L = 0, D(-1)
    // is 0, so both assignments hit d[0] and the second leaves it at x(0).
    d[0] = VectorAdd(x(0), VectorScale(StartTangent, D(0) / 3.0));
    d[size_t(L)] = VectorAdd(x(L), VectorScale(EndTangent, D(L - 1) / 3.0));
    // Row i reads alpha(i) d(i-1) + beta(i) d(i) + gamma(i) d(i+1) = (D(i-1) + D(i)) x(i). Ratio
    // turns zero denominators into 0.
    const auto alpha = [&](int32_t i) { return Ratio(D(i) * D(i), D(i - 2) + D(i - 1) + D(i)); };
    const auto gamma = [&](int32_t i) { return Ratio(D(i - 1) * D(i - 1), D(i - 1) + D(i) + D(i + 1)); };
    const auto beta = [&](int32_t i) {
        return Ratio(D(i) * (D(i - 2) + D(i - 1)), D(i - 2) + D(i - 1) + D(i)) +
               Ratio(D(i - 1) * (D(i) + D(i + 1)), D(i - 1) + D(i) + D(i + 1));
    };
    const auto Rhs = [&](int32_t i) { return VectorScale(x(i), D(i - 1) + D(i)); };
    // One unknown: b equals beta(1), because D(-1) and D(2) are 0 here. It is 0 when either
    // interval is zero. With L = 1 neither branch runs, and both points come from the tangents.
    if (L == 2) {
        const double s = D(0) + D(1);
        if (NearZero(s, 1e-10)) {
            // Both intervals vanish, so the control point is put on the fit point.
            d[1] = x(1);
        } else {
            const double b = 2.0 * D(0) * D(1) / s;
            if (b == 0.0) throw EMathError("Null-Wert in der Matrixdiagonalen");
            d[1] = VectorScale(VectorSub(VectorSub(Rhs(1), VectorScale(d[0], alpha(1))), VectorScale(d[2], gamma(1))),
                               1.0 / b);
        }
    } else if (L > 2) {
        // Unknowns are d(1)..d(n); matrix indices are 1-based.
        const int32_t n = L - 1;
        TMatrix System(n, n);
        for (int32_t r = 1; r <= n; ++r) {
            // The first row has no alpha term and the last no gamma term; their known d(0) and
            // d(L) are moved to the right side below.
            if (r > 1) System.Set(r - 1, r, alpha(r));
            System.Set(r, r, beta(r));
            if (r < n) System.Set(r + 1, r, gamma(r));
        }
        std::vector<TPoint3D> Right(static_cast<size_t>(n) + 1);
        for (int32_t r = 1; r <= n; ++r) Right[size_t(r)] = Rhs(r);
        Right[1] = VectorSub(Right[1], VectorScale(d[0], alpha(1)));
        Right[size_t(n)] = VectorSub(Right[size_t(n)], VectorScale(d[size_t(L)], gamma(n)));
        for (int Axis = 0; Axis < 3; ++Axis) {
            const auto Component = [Axis](TPoint3D& P) -> double& { return Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z; };
            TMatrix Work(n, n), B(1, n), X(1, n);
            // Each axis starts from an unchanged copy of the coefficients.
            Work.Assign(System);
            for (int32_t r = 1; r <= n; ++r) B.Set(1, r, Component(Right[size_t(r)]));
            Work.Solve(B, X, false);
            for (int32_t k = 1; k <= n; ++k) Component(d[size_t(k)]) = X.Get(1, k);
        }
    }
    // This check and the throw above both run before ControlPoints is written, which is what
    // leaves the caller's points as they were on failure.
    for (const TPoint3D& P : d)
        if (!IsFinitePoint(P)) throw EMathError("Null-Wert in der Matrixdiagonalen");
    // Added entries get weight 1.
    if (ControlPoints.size() < static_cast<size_t>(L) + 3) ControlPoints.resize(static_cast<size_t>(L) + 3, {0, 0, 0, 1});
    for (int32_t k = 0; k <= L; ++k) {
        // Offset by one: index 0 and L + 2 keep what the caller stored there.
        TPoint4D& C = ControlPoints[static_cast<size_t>(k) + 1];
        C.X = d[size_t(k)].X;
        C.Y = d[size_t(k)].Y;
        C.Z = d[size_t(k)].Z;
    }
    Result = ControlPoints;
}

}  // namespace zeth::cad
