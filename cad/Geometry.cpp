/*
 * Implements the geometry kit: component-wise point tests and bounding-box accumulators, vector
 * and angle math built largely on the law of cosines in VertexAngle, sampling of arcs, circles,
 * ellipses and bulged polylines into point lists, 2D hit tests, and the point and vertex
 * containers. Sampling flows from CurvePointCount through AppendArc into TPoint3DList::Add. A
 * count over the cap throws before any point is added, so ArcPoints, SweepPointsAt and
 * EllipsePoints then return an empty result. Each bulged polyline segment chains BulgeArcCenter,
 * ArcAngles and SweepPointsAt. TPoint3DList tracks its count and capacity apart from its vector's
 * size.
 */
#include "cad/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/Rounding.h"

namespace zeth::cad {

namespace {

// Zero tests of the kit: doubles within 1e-12.
bool IsZero(double V) { return std::fabs(V) <= 1e-12; }

// A sampled curve never gets more points than this; a sweep that asks for more (thousands of
// turns) is treated like a failing computation and yields what was built so far.
constexpr int64_t kMaxCurvePoints = 1 << 20;

// Turns the sample count of a sweep that failed into an exception the sampling routines catch.
void CheckCurvePointCount(int64_t N) {
    // Only the upper cap is checked; a negative count from a negative sweep passes here and is
    // raised to 4 by CurvePointCount.
    if (N > kMaxCurvePoints) throw std::length_error("too many curve points");
}

// Sample i of N along a sweep: (Radius cos t, Radius sin t, 0) with t = Start + i * Step.
void AppendArc(TPoint3DList& List, double Radius, double Start, double Sweep, int32_t N,
               const TPoint3D& Offset) {
    // N must be at least 2 for a finite step, and CurvePointCount supplies 4 or more. With N = 4
    // and Sweep = pi/2 the samples sit at Start, +pi/6, +pi/3 and +pi/2, so both ends are
    // included.
    const double Step = Sweep / (N - 1);
    List.SetCapacity(N);
    for (int32_t i = 0; i < N; ++i) {
        const double t = Start + i * Step;
        List.Add({Radius * std::cos(t) + Offset.X, Radius * std::sin(t) + Offset.Y, Offset.Z});
    }
}

}  // namespace

bool PointsEqual(const TPoint3D& A, const TPoint3D& B, double Epsilon) {
    const double e = Epsilon == 0.0 ? 1e-16 : Epsilon;
    return std::fabs(A.X - B.X) <= e && std::fabs(A.Y - B.Y) <= e && std::fabs(A.Z - B.Z) <= e;
}

bool Points2DEqual(const TPoint2D& A, const TPoint2D& B) { return A.X == B.X && A.Y == B.Y; }

void SwapPoints(TPoint3D& A, TPoint3D& B) { std::swap(A, B); }
void SwapInts(int32_t& A, int32_t& B) { std::swap(A, B); }

void MaxPoint(TPoint3D& Acc, const TPoint3D& P) {
    if (P.X > Acc.X) Acc.X = P.X;
    if (P.Y > Acc.Y) Acc.Y = P.Y;
    if (P.Z > Acc.Z) Acc.Z = P.Z;
}

void MinPoint(TPoint3D& Acc, const TPoint3D& P) {
    if (P.X < Acc.X) Acc.X = P.X;
    if (P.Y < Acc.Y) Acc.Y = P.Y;
    if (P.Z < Acc.Z) Acc.Z = P.Z;
}

void MaxPixel(TPoint& Acc, const TPoint& P) {
    Acc.X = std::max(Acc.X, P.X);
    Acc.Y = std::max(Acc.Y, P.Y);
}

void MinPixel(TPoint& Acc, const TPoint& P) {
    Acc.X = std::min(Acc.X, P.X);
    Acc.Y = std::min(Acc.Y, P.Y);
}

void NormalizeRect(const TPoint& P1, const TPoint& P2, TPoint& TopLeft, TPoint& BottomRight) {
    TopLeft = {std::min(P1.X, P2.X), std::min(P1.Y, P2.Y)};
    BottomRight = {std::max(P1.X, P2.X), std::max(P1.Y, P2.Y)};
}

bool IsFinitePoint(const TPoint3D& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }

double VectorLength(const TPoint3D& V) { return std::sqrt(V.X * V.X + V.Y * V.Y + V.Z * V.Z); }

TPoint3D VectorNormalize(const TPoint3D& V) { return VectorScale(V, 1.0 / VectorLength(V)); }

double Hypot2D(double A, double B) { return std::sqrt(A * A + B * B); }
double Hypot3D(double A, double B, double C) { return std::sqrt(A * A + B * B + C * C); }

double PointDistance(const TPoint3D& A, const TPoint3D& B) { return VectorLength(VectorSub(A, B)); }

double PointDistance2D(const TPoint3D& A, const TPoint3D& B) { return Hypot2D(A.X - B.X, A.Y - B.Y); }

double PixelDistanceSqr(const TPoint& A, const TPoint& B) {
    // Both coordinates are widened to 64 bits before subtracting, so 2147483647 minus -2147483648
    // gives 4294967295 without wrapping.
    const auto dx = static_cast<double>(static_cast<int64_t>(A.X) - B.X);
    const auto dy = static_cast<double>(static_cast<int64_t>(A.Y) - B.Y);
    return dx * dx + dy * dy;
}

TPoint3D PolarPoint(const TPoint3D& P, double Distance, TDegrees Angle) {
    return PolarPointRad(P, Distance, ToRadians(Angle));
}

TPoint3D PolarPointRad(const TPoint3D& P, double Distance, TRadians Angle) {
    return {P.X + Distance * std::cos(Angle.Value), P.Y + Distance * std::sin(Angle.Value), P.Z};
}

TRadians NormalizeAngle(TRadians A) {
    double a = A.Value;
    if (!std::isfinite(a)) return A;
    // Small multiples of a turn step exactly as repeated subtraction does (so 4 pi gives 2 pi);
    // farther values take the remainder, which cannot loop.
    constexpr double kStepLimit = 64.0 * kTwoPi;
    // An exact multiple of a turn has remainder 0, which becomes 2 pi for positive input, matching
    // what stepping gives. Stepping takes 4 pi down one turn to 2 pi and stops there, and takes -2
    // pi up to 0.
    if (std::fabs(a) > kStepLimit) {
        a = std::fmod(a, kTwoPi);
        if (a == 0.0 && A.Value > 0.0) a = kTwoPi;
    }
    while (a > kTwoPi) a -= kTwoPi;
    while (a < 0.0) a += kTwoPi;
    return TRadians(a);
}

TDegrees VertexAngle(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
    // Law of cosines at C: a and b are the sides meeting at C, c the side opposite. A = (1,0,0), B
    // = (0,1,0), C = origin gives a = b = 1, c = sqrt 2, k = 0, so the angle is 90.
    const double a = PointDistance(B, C);
    const double b = PointDistance(A, C);
    const double c = PointDistance(A, B);
    if (IsZero(a) || IsZero(b)) return TDegrees(0.0);
    // The clamp keeps rounding from pushing the cosine of collinear points just past plus or minus
    // 1, where acos would give NaN.
    const double k = std::clamp((a * a + b * b - c * c) / (2.0 * a * b), -1.0, 1.0);
    const double angle = std::acos(k) * 180.0 / kPi;
    // A failing arccosine (non-finite input) decides by the side of A and B.
    if (std::isnan(angle)) return TDegrees(A.X > C.X && B.X > C.X ? 0.0 : 180.0);
    return TDegrees(angle);
}

TDegrees VectorAngle(const TPoint3D& V) {
    if (std::fabs(V.X) < 1e-8 && std::fabs(V.Y) < 1e-8 && std::fabs(V.Z) < 1e-8) return TDegrees(0.0);
    double L = std::sqrt(V.X * V.X + V.Y * V.Y);
    // A vertical V has almost no XY length. Using 1 keeps the reference point off the origin,
    // where VertexAngle would see a degenerate triangle and answer 0.
    if (L < 1e-5) L = 1.0;
    // The angle at the origin between a point on +X and V is the unsigned direction of V, in [0,
    // 180].
    const TDegrees g = VertexAngle({L, 0.0, 0.0}, V, kOrigin);
    // Directions below the X axis are mirrored: (0,-1,0) gives 90, then 360 - 90 = 270.
    return V.Y >= 0.0 ? g : TDegrees(360.0 - g.Value);
}

double CircumRadius(const TPoint3D& A, const TPoint3D& B, const TPoint3D& C) {
    const TDegrees gamma = VertexAngle(A, B, C);
    if (IsZero(gamma.Value)) return 0.0;
    // Law of sines: the side AB, opposite C, over twice sin C. A right angle at C with A =
    // (1,0,0), B = (0,1,0) gives sqrt 2 / 2, the circle whose diameter is AB.
    return std::fabs(PointDistance(A, B) / (2.0 * std::sin(ToRadians(gamma).Value)));
}

TPoint3D RotatePointAbout(const TPoint3D& Center, const TPoint3D& P, TDegrees Angle) {
    // A point on the centre has no direction, so the centre itself is returned.
    if (PointsEqual(Center, P, kPointEpsilon)) return Center;
    const TPoint3D d{P.X - Center.X, P.Y - Center.Y, 0.0};
    // The offset is flattened to XY, its direction is turned by Angle, and the point is set back
    // at the same planar distance with Z taken from Center. Centre origin, P = (1,0,0), 90 degrees
    // gives about (0,1,0).
    return PolarPoint(Center, PointDistance2D(Center, P), VectorAngle(d) + Angle);
}

TPoint3D ProjectPointOnLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B) {
    // This test also keeps VectorNormalize off the zero vector.
    if (PointsEqual(A, B, kPointEpsilon)) return P;
    const TPoint3D D = VectorNormalize(VectorSub(B, A));
    // A plus the unit direction scaled by P's signed distance along it: A = origin, B = (2,0,0), P
    // = (1,3,0) gives (1,0,0).
    return VectorAdd(A, VectorScale(D, VectorDot(VectorSub(P, A), D)));
}

double PointLineDistance(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B) {
    return PointDistance(P, ProjectPointOnLine(P, A, B));
}

bool PointLeftOfLine(const TPoint3D& P, const TPoint3D& A, const TPoint3D& B) {
    if (P.Z != 0.0 || A.Z != 0.0 || B.Z != 0.0) return false;
    const TPoint3D F = ProjectPointOnLine(P, A, B);
    // The Z of the cross product of the line direction with the offset from the foot is positive
    // for a point on the left. A = origin, B = (1,0,0), P = (0,1,0) gives 1. A point on the line
    // has a zero offset and counts as not left.
    return VectorCross(VectorSub(B, A), VectorSub(P, F)).Z > 0.0;
}

int32_t CurvePointCount(double Sweep, double Tolerance) {
    if (std::fabs(Sweep - kTwoPi) < Tolerance) return 32;
    // Half a turn gives 16; pi/8 gives 2, raised to 4. A zero sweep also gives 4 points, all at
    // the start angle, and a negative sweep rounds below zero and is raised to 4.
    const int64_t n = Round(Sweep / kTwoPi * 32.0);
    CheckCurvePointCount(n);
    return static_cast<int32_t>(std::max<int64_t>(n, 4));
}

std::unique_ptr<TPoint3DList> ArcPoints(double Radius, TRadians StartAngle, TRadians EndAngle) {
    auto List = std::make_unique<TPoint3DList>();
    try {
        double Start = StartAngle.Value;
        double End = EndAngle.Value;
        // One turn is removed only when both ends lie past a full turn, which keeps their
        // difference unchanged.
        if (Start > kTwoPi && End > kTwoPi) {
            Start -= kTwoPi;
            End -= kTwoPi;
        }
        // An end before the start wraps one turn so the arc runs counter-clockwise: Start 3 pi/2,
        // End pi/2 becomes End 5 pi/2, a sweep of pi sampled with 16 points. Equal angles give a
        // zero sweep, not a full circle.
        if (End < Start) End += kTwoPi;
        const double Sweep = End - Start;
        // CurvePointCount runs before AppendArc, so a sweep over the cap throws while the list is
        // still empty.
        AppendArc(*List, Radius, Start, Sweep, CurvePointCount(Sweep, 1e-6), kOrigin);
    } catch (const std::exception&) {
        // The points built so far are the result.
    }
    return List;
}

std::unique_ptr<TPoint3DList> ArcPointsAt(const TPoint3D& Center, double Radius, TRadians StartAngle,
                                          TRadians EndAngle) {
    auto List = ArcPoints(Radius, StartAngle, EndAngle);
    List->Translate(Center);
    return List;
}

std::unique_ptr<TPoint3DList> SweepPointsAt(const TPoint3D& Center, double Radius, TRadians StartAngle,
                                            TRadians EndAngle) {
    auto List = std::make_unique<TPoint3DList>();
    try {
        // No wrap is applied here: a negative sweep runs clockwise with 4 points. Bulge arcs take
        // their angles from ArcAngles, whose end is never below its start.
        const double Sweep = EndAngle.Value - StartAngle.Value;
        AppendArc(*List, Radius, StartAngle.Value, Sweep, CurvePointCount(Sweep, 1e-6), Center);
    } catch (const std::exception&) {
    }
    return List;
}

void CirclePoints(uint8_t Segments, TPointList& Points, double Radius) {
    Points.clear();
    if (Segments == 0) return;
    Points.reserve(Segments + 1u);
    for (int i = 0; i <= Segments; ++i) {
        // The last index equals Segments, giving t = 2 pi, so the ring closes on its first point.
        // Four segments give (R,0), (0,R), (-R,0), (0,-R) and (R,0) again, up to rounding.
        const double t = i * kTwoPi / Segments;
        Points.push_back({Radius * std::cos(t), Radius * std::sin(t), 0.0});
    }
}

void CirclePointsAt(const TPoint3D& Center, uint8_t Segments, TPointList& Points, double Radius) {
    CirclePoints(Segments, Points, Radius);
    for (auto& P : Points) P = VectorAdd(P, Center);
}

void EllipsePoints(const TPoint3D& MajorAxis, TPointList& Points, double Ratio, TRadians StartParam,
                   TRadians EndParam) {
    Points.clear();
    // Parameters move back a quarter turn because the local frame below lays the major axis along
    // Y. Parameter 0 becomes t = -pi/2, the point (0, -Major), which the rotation then carries
    // onto MajorAxis.
    double Start = StartParam.Value - kPi / 2.0;
    double End = EndParam.Value - kPi / 2.0;
    if (Start > kTwoPi && End > kTwoPi) {
        Start -= kTwoPi;
        End -= kTwoPi;
    }
    // Unlike ArcPoints, an end below the start is not wrapped; such a sweep is negative and is
    // sampled clockwise with 4 points.
    const double Sweep = End - Start;
    int32_t N = 0;
    try {
        N = CurvePointCount(Sweep, 1e-5);
    } catch (const std::exception&) {
        return;
    }
    const double Step = Sweep / (N - 1);
    const double Major = VectorLength(MajorAxis);
    const double Minor = Ratio * Major;
    // The rotation turns local angle 270, where parameter 0 lies, onto the major axis direction.
    // With MajorAxis = (2,0,0) and Ratio 0.5, r is -270 degrees: parameter 0 maps (0,-2) to (2,0),
    // and parameter pi/2 maps (1,0) to (0,1).
    const double r = (VectorAngle(MajorAxis).Value - 270.0) * kPi / 180.0;
    const double cr = std::cos(r), sr = std::sin(r);
    Points.reserve(static_cast<size_t>(N));
    for (int32_t i = 0; i < N; ++i) {
        const double t = Start + i * Step;
        const double x = Minor * std::cos(t);
        const double y = Major * std::sin(t);
        Points.push_back({x * cr - y * sr, x * sr + y * cr, 0.0});
    }
}

void EllipsePointsAt(const TPoint3D& Center, const TPoint3D& MajorAxis, TPointList& Points, double Ratio,
                     TRadians StartParam, TRadians EndParam) {
    EllipsePoints(MajorAxis, Points, Ratio, StartParam, EndParam);
    for (auto& P : Points) P = VectorAdd(P, Center);
}

void BulgeArcCenter(const TPoint3D& P1, const TPoint3D& P2, TPoint3D& Center, double& Radius, double Bulge) {
    if (Bulge == 0.0) return;
    const double d = PointDistance(P1, P2);
    // s is the sagitta, the arc's height above the chord midpoint: a chord of 2 with bulge 1 gives
    // 1, a half circle.
    const double s = d * Bulge / 2.0;
    const TPoint3D M = MidPoint(P1, P2);
    // g is the chord direction from P1 to P2. It is the angle at P1 towards a point d to its
    // right, turned into 360 - g unless P2 lies higher.
    TDegrees g = VertexAngle({P1.X + d, P1.Y, P1.Z}, P2, P1);
    if (!(P2.Y > P1.Y)) g = TDegrees(360.0 - g.Value);
    const TDegrees n = g + TDegrees(90.0);
    // n points left of the chord, so stepping -s along it puts S, the arc's midpoint, on the right
    // for a positive bulge.
    const TPoint3D S = PolarPoint(M, -s, n);
    Radius = CircumRadius(P1, P2, S);
    // For a positive bulge the centre lies Radius from S, back across the chord. Trace P1 =
    // origin, P2 = (2,0,0), bulge 1: g = 360, S = (1,-1,0), Radius 1, centre (1,0,0).
    Center = PolarPoint(S, Bulge > 0.0 ? Radius : -Radius, n);
}

void ArcAngles(const TPoint3D& Center, const TPoint3D& P1, const TPoint3D& P2, TRadians& StartAngle,
               TRadians& EndAngle) {
    // Q is a reference point on +X from the centre, placed at chord length. Coincident P1 and P2
    // put Q on the centre, and VertexAngle then answers 0 for both angles.
    const TPoint3D Q{Center.X + PointDistance(P1, P2), Center.Y, Center.Z};
    double Start = ToRadians(VertexAngle(P1, Q, Center)).Value;
    // VertexAngle is unsigned, so a point below the centre is mirrored into the lower half turn.
    if (P1.Y < Center.Y) Start = kTwoPi - Start;
    double End = ToRadians(VertexAngle(P2, Q, Center)).Value;
    if (P2.Y < Center.Y) End = kTwoPi - End;
    // The wrap keeps the arc counter-clockwise from P1 to P2: centre (1,0,0), P1 origin, P2
    // (2,0,0) gives Start pi and End 0, which wraps to 2 pi.
    if (End < Start) End += kTwoPi;
    StartAngle = TRadians(Start);
    EndAngle = TRadians(End);
}

namespace {

// Appends the piece from A to B with the given bulge: B alone for a straight piece, else the arc.
void AppendBulgeSegment(TPoint3DList& Result, const TPoint3D& A, const TPoint3D& B, double Bulge) {
    // A straight piece adds only B, since A is already the last point of Result.
    if (Bulge == 0.0) {
        Result.Add(B);
        return;
    }
    TPoint3D C;
    double R = 0.0;
    BulgeArcCenter(A, B, C, R, Bulge);
    TRadians a1, a2;
    // A positive bulge is the counter-clockwise arc from A to B. Its first sample lies at A,
    // repeating the vertex already in Result.
    if (Bulge > 0.0) {
        ArcAngles(C, A, B, a1, a2);
        Result.AddList(*SweepPointsAt(C, R, a1, a2));
    } else {
        // A negative bulge is the counter-clockwise arc from B to A, added backwards so the path
        // still runs from A to B.
        ArcAngles(C, B, A, a1, a2);
        const auto Arc = SweepPointsAt(C, R, a1, a2);
        for (int32_t i = Arc->Count() - 1; i >= 0; --i) Result.Add((*Arc)[i]);
    }
}

}  // namespace

std::unique_ptr<TPoint3DList> BulgePolylinePoints(const TPointList& Points, const TBulgelist& Bulges,
                                                  int32_t Flags) {
    auto Result = std::make_unique<TPoint3DList>();
    if (Points.empty()) return Result;
    // Bulge i belongs to the segment starting at vertex i; a short bulge list leaves the remaining
    // segments straight.
    auto BulgeAt = [&](size_t i) { return i < Bulges.size() ? Bulges[i] : 0.0; };
    Result->Add(Points[0]);
    for (size_t i = 0; i + 1 < Points.size(); ++i) AppendBulgeSegment(*Result, Points[i], Points[i + 1], BulgeAt(i));
    // The closing segment uses the last vertex's bulge: three straight vertices, closed, give P0,
    // P1, P2, P0.
    if (Flags & 1) AppendBulgeSegment(*Result, Points.back(), Points[0], BulgeAt(Points.size() - 1));
    return Result;
}

bool PointInRect2D(const TPoint2D& P, double X1, double Y1, double X2, double Y2) {
    return X1 <= P.X && P.X <= X2 && Y1 <= P.Y && P.Y <= Y2;
}

bool PixelInRect(const TPoint& P, const TPoint& C1, const TPoint& C2) {
    TPoint TL, BR;
    NormalizeRect(C1, C2, TL, BR);
    return TL.X <= P.X && P.X <= BR.X && TL.Y <= P.Y && P.Y <= BR.Y;
}

bool SegmentInsideRect(const TPoint& A, const TPoint& B, const TPoint& TopLeft, const TPoint& BottomRight) {
    auto Inside = [&](const TPoint& P) {
        return TopLeft.X <= P.X && P.X < BottomRight.X && TopLeft.Y <= P.Y && P.Y < BottomRight.Y;
    };
    return Inside(A) && Inside(B);
}

bool SegmentTouchesRect(const TPoint& A, const TPoint& B, const TPoint& C1, const TPoint& C2) {
    TPoint TL, BR;
    NormalizeRect(C1, C2, TL, BR);
    // A segment wholly left of, right of, above or below the rectangle cannot meet it.
    if (std::max(A.X, B.X) < TL.X || std::min(A.X, B.X) > BR.X) return false;
    if (std::max(A.Y, B.Y) < TL.Y || std::min(A.Y, B.Y) > BR.Y) return false;
    const double dx = static_cast<double>(B.X) - A.X;
    const double dy = static_cast<double>(B.Y) - A.Y;
    // Edges are taken relative to A, so dy/dx * left is the line's Y offset at the left edge and
    // dx/dy * top its X offset at the top edge.
    const double top = static_cast<double>(TL.Y) - A.Y, bottom = static_cast<double>(BR.Y) - A.Y;
    const double left = static_cast<double>(TL.X) - A.X, right = static_cast<double>(BR.X) - A.X;
    auto Within = [](double V, double Lo, double Hi) { return Lo <= V && V <= Hi; };
    // Example A = origin, B = (10,10), corners (2,5) and (8,20): at the left edge Y is 2, above
    // the top of 5, but at the top edge X is 5, within 2..8, so the segment touches.
    if (dx != 0.0 && Within(dy / dx * left, top, bottom)) return true;
    if (dy != 0.0 && Within(dx / dy * top, left, right)) return true;
    if (dx != 0.0 && Within(dy / dx * right, top, bottom)) return true;
    // A one-pixel segment has no direction, so it falls back to the point test.
    if (dx == 0.0 && dy == 0.0) return PixelInRect(A, TL, BR);
    return false;
}

bool PointInPolygon(const TPoint3D& P, const TPointList& Polygon) {
    bool Inside = false;
    const size_t n = Polygon.size();
    // j trails i, so each edge joins a vertex to the one before it, and the first vertex pairs
    // with the last. An empty polygon runs no edge and is outside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TPoint3D& Pi = Polygon[i];
        const TPoint3D& Pj = Polygon[j];
        // lhs < rhs means P lies left of the directed edge Pi to Pj, by the sign of their cross
        // product.
        const double lhs = (P.X - Pi.X) * (Pj.Y - Pi.Y);
        const double rhs = (P.Y - Pi.Y) * (Pj.X - Pi.X);
        // Each edge crossing P's horizontal line to the right of P flips the state, a ray cast
        // towards +X. The half-open Y test counts a vertex on that line once, not for both edges
        // meeting there.
        if (Pi.Y <= P.Y && P.Y < Pj.Y) {
            if (lhs < rhs) Inside = !Inside;
        } else if (Pj.Y <= P.Y && P.Y < Pi.Y) {
            if (lhs > rhs) Inside = !Inside;
        }
    }
    return Inside;
}

// ---- TPoint3DList ------------------------------------------------------------------------------------

void TPoint3DList::Clear() {
    // Move-assigning a fresh vector releases the storage, which clear() would keep.
    FItems = TPointList();
    FCount = 0;
    FCapacity = 0;
}

bool TPoint3DList::Grow() {
    const int32_t c = FCapacity;
    // Capacities 0 and 8 grow by 4, 9 and 64 by 16, and 100 by 25.
    const int32_t Delta = c < 9 ? 4 : (c <= 64 ? 16 : c / 4);
    // Growth counts from the vector's size, which can exceed the capacity after Assign: 10
    // assigned points leave capacity 0, and the next Add grows the list to 14.
    const size_t NewLength = FItems.size() + static_cast<size_t>(Delta);
    if (NewLength > static_cast<size_t>(kMaxInt)) return false;
    try {
        FItems.resize(NewLength);
    } catch (const std::exception&) {
        return false;
    }
    FCapacity = static_cast<int32_t>(NewLength);
    return true;
}

bool TPoint3DList::Add(const TPoint3D& P) {
    const TPoint3D Copy = P;  // P may live in this list's storage, which growing moves
    if (FCount + 1 > FCapacity && !Grow()) return false;
    // Storage size is checked as well as capacity, because the two are tracked apart.
    if (static_cast<size_t>(FCount) >= FItems.size()) return false;
    FItems[static_cast<size_t>(FCount)] = Copy;
    ++FCount;
    return true;
}

void TPoint3DList::AddList(const TPoint3DList& Source) {
    // Source may be this list: its count is taken first.
    const int32_t n = Source.FCount;
    // Adding this list to itself doubles its points; the fixed count stops the loop after the
    // original ones.
    for (int32_t i = 0; i < n; ++i) Add(Source.FItems[static_cast<size_t>(i)]);
}

bool TPoint3DList::Delete(int32_t Index) {
    if (!IndexValid(Index, FCount - 1)) return false;
    // Later points shift down one slot. The old last slot keeps a stale copy beyond Count, and the
    // capacity is unchanged.
    std::copy(FItems.begin() + Index + 1, FItems.begin() + FCount, FItems.begin() + Index);
    --FCount;
    return true;
}

void TPoint3DList::GetPoint(int32_t Index, TPoint3D& P) const {
    if (IndexValid(Index, FCount - 1)) P = FItems[static_cast<size_t>(Index)];
}

void TPoint3DList::SetPoint(int32_t Index, const TPoint3D& P) {
    if (IndexValid(Index, FCount - 1)) FItems[static_cast<size_t>(Index)] = P;
}

void TPoint3DList::SetCapacity(int32_t N) {
    if (FCapacity >= N) return;
    // The vector is only ever enlarged, and the recorded capacity becomes exactly N.
    FItems.resize(std::max(FItems.size(), static_cast<size_t>(N)));
    FCapacity = N;
}

void TPoint3DList::Translate(const TPoint3D& V) {
    for (int32_t i = 0; i < FCount; ++i) FItems[static_cast<size_t>(i)] = VectorAdd(FItems[static_cast<size_t>(i)], V);
}

void TPoint3DList::Assign(const TPoint3DList& Source) {
    if (&Source == this) return;
    // Only Source's valid points are copied, so Items is exactly Count long.
    FItems.assign(Source.FItems.begin(), Source.FItems.begin() + Source.FCount);
    FCount = Source.FCount;
    FCapacity = 0;
}

TPointList TPoint3DList::ToPointList() const { return TPointList(FItems.begin(), FItems.begin() + FCount); }

// ---- TVertexList -------------------------------------------------------------------------------------

bool TVertexList::Add(std::unique_ptr<TTKVertex> Vertex) {
    try {
        FItems.push_back(std::move(Vertex));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

TTKVertex* TVertexList::AddNew() {
    // The returned pointer stays valid while the list grows, because the vector moves only the
    // owning pointers; it dies with Clear or with the list.
    auto V = std::make_unique<TTKVertex>();
    V->Point2 = kZAxis;
    TTKVertex* Raw = V.get();
    FItems.push_back(std::move(V));
    return Raw;
}

TTKVertex* TVertexList::GetVertex(int32_t Index) const {
    // An index out of range gives nullptr.
    return IndexValid(Index, Count() - 1) ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

void TVertexList::Assign(const TVertexList& Source) {
    // Without this check, Clear would empty the source before anything was copied.
    if (&Source == this) return;
    Clear();
    // Each vertex is copied into a fresh one, so the two lists share no vertices.
    for (const auto& V : Source.FItems) AddNew()->Assign(*V);
}

}  // namespace zeth::cad
