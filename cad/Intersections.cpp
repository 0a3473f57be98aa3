/*
 * Computes where lines, circles, arcs, ellipses and bulge paths meet, working in the object
 * coordinates of a circle's or ellipse's normal and appending results in world coordinates.
 * Operand builders turn entity data, optionally carried through a block matrix, into the TLineSeg,
 * TCircleData, TArcData and TPath values that the pair routines take. The pair routines reduce to
 * a few cores: ClosestLinePoints for straight pieces, and LineCirclePoints and CircleCirclePoints
 * for round ones. Arc results are filtered afterwards by the chord side test in OnArcSide. Every
 * append goes through AddPoint, so no routine appends a non-finite point.
 */
#include "cad/Intersections.h"

#include <algorithm>
#include <cmath>

#include "cad/Matrices.h"

namespace zeth::cad {

namespace {

// Tolerances of the meeting tests, in drawing units unless said otherwise.
constexpr double kParallelLimit = 1e-5;       // |a c - b^2| below it: parallel lines
constexpr double kCoincidentLimit = 1e-16;    // squared distance of coincident parallel lines
constexpr double kMeetLimit = 1e-5;           // (squared distance)^4 of lines that meet
constexpr double kParamSlack = 1e-10;         // bounded segment parameters
constexpr double kPlaneSlack = 1e-5;          // in-plane and on-circle tests of a line and a circle
constexpr double kArcSideTolerance = 1e-5;    // chord side test of a line against an arc
constexpr double kBulgeSideTolerance = 1e-10; // every other chord side test
constexpr double kTouchSlack = 1e-10;         // touching circles
constexpr double kSamePointLimit = 1e-5;      // points of two circles that are one point
constexpr double kEdgeSlack = 1e-8;           // edge and ray parameters of the hatch helpers

// ToObject and ToWorld below skip the conversion when N equals the Z axis within kPointEpsilon,
// treating object and world coordinates as the same there.
bool IsZAxis(const TPoint3D& N) { return PointsEqual(N, kZAxis, kPointEpsilon); }

TPoint3D ToObject(const TPoint3D& N, const TPoint3D& P) { return IsZAxis(N) ? P : WorldToObject(N, P); }

TPoint3D ToWorld(const TPoint3D& N, const TPoint3D& P) { return IsZAxis(N) ? P : ObjectToWorld(N, P); }

// Drops NaN or infinite points instead of appending them; the result is false for those, and
// otherwise it is whatever List.Add reports.
bool AddPoint(TPoint3DList& List, const TPoint3D& P) { return IsFinitePoint(P) && List.Add(P); }

// P (world) lies on the arc: right of its directed chord, or on the chord within Tolerance.
bool OnArcSide(const TPoint3D& P, const TArcData& Arc, double Tolerance) {
    // The chord ends are stored in the arc's object coordinates, so P is brought into them first.
    // Example: S (1,0), E (0,1) and P (0.707,0.707) give c = 0.414, so P is kept.
    const TPoint3D Local = ToObject(Arc.Circle.Normal, P);
    const double c = Cross2D(VectorSub(Local, Arc.ChordStart), VectorSub(Arc.ChordEnd, Arc.ChordStart));
    return c >= 0.0 || std::fabs(c) <= Tolerance;
}

// Appends the candidates that lie on the arc; true when any did.
bool KeepOnArc(const TPoint3DList& Candidates, const TArcData& Arc, double Tolerance, TPoint3DList& List) {
    bool Found = false;
    for (int32_t i = 0; i < Candidates.Count(); ++i)
        if (OnArcSide(Candidates[i], Arc, Tolerance)) Found = AddPoint(List, Candidates[i]) || Found;
    return Found;
}

// Finds the points on the whole circle first, then keeps those on the arc; the tolerance differs
// between named arcs and bulge arcs.
bool LineArcFiltered(const TPoint3D& P0, const TPoint3D& D, const TArcData& Arc, bool Bounded, double Tolerance,
                     TPoint3DList& List) {
    TPoint3DList Candidates;
    if (!LineCirclePoints(P0, D, Arc.Circle, Bounded, Candidates)) return false;
    return KeepOnArc(Candidates, Arc, Tolerance, List);
}

// Returns P itself when there is no matrix, otherwise the transformed point written into Storage.
// The returned reference is valid only while both P and Storage live, so callers copy it at once.
const TPoint3D& Apply(const TMatrix4D* Block, const TPoint3D& P, TPoint3D& Storage) {
    if (Block == nullptr) return P;
    Storage = TransformPoint(P, *Block);
    return Storage;
}

// The image of a direction under a block matrix, normalised; the direction itself when the matrix
// flattens it.
TPoint3D BlockDirection(const TPoint3D& N, const TMatrix4D& Block) {
    // Subtracting the image of the origin removes the matrix's translation, leaving only how the
    // block turns and scales the direction.
    const TPoint3D D = VectorNormalize(VectorSub(TransformPoint(N, Block), TransformPoint(kOrigin, Block)));
    return IsFinitePoint(D) ? D : N;
}

// A point in the object coordinates of N carried through the block into those of NewNormal.
TPoint3D CarryObjectPoint(const TPoint3D& P, const TPoint3D& N, const TPoint3D& NewNormal, const TMatrix4D& Block) {
    // The block matrix acts on the world position of P, between the two conversions.
    return ToObject(NewNormal, TransformPoint(ToWorld(N, P), Block));
}

TPathSegment StraightSegment(const TPoint3D& A, const TPoint3D& B, const TPoint3D& N, const TMatrix4D* Block) {
    TPathSegment Seg;
    TPoint3D Sa, Sb;
    // Vertices are in the object coordinates of N, so they go to world coordinates before the
    // block matrix; Sa and Sb only hold the transformed points until they are copied into Seg.
    Seg.A = Apply(Block, ToWorld(N, A), Sa);
    Seg.B = Apply(Block, ToWorld(N, B), Sb);
    return Seg;
}

TPathSegment BulgeSegment(const TPoint3D& A, const TPoint3D& B, double Bulge, const TPoint3D& N,
                          const TMatrix4D* Block) {
    TPathSegment Seg;
    Seg.IsArc = true;
    TPoint3D C;
    double R = 0.0;
    BulgeArcCenter(A, B, C, R, Bulge);
    // TArcData runs counter-clockwise from ChordStart to ChordEnd, so for a negative bulge, whose
    // arc runs clockwise from A to B, the two ends are swapped.
    const TPoint3D& S = Bulge > 0.0 ? A : B;
    const TPoint3D& E = Bulge > 0.0 ? B : A;
    if (Block == nullptr) {
        Seg.Arc = {{C, R, N}, S, E};
    } else {
        // The centre and the chord ends move into the object coordinates of the carried normal, so
        // the arc's plane follows the block.
        const TPoint3D N2 = BlockDirection(N, *Block);
        Seg.Arc = {{CarryObjectPoint(C, N, N2, *Block), R, N2},
                   CarryObjectPoint(S, N, N2, *Block),
                   CarryObjectPoint(E, N, N2, *Block)};
    }
    return Seg;
}

// The two meeting tests of a straight piece against a segment of a path.
bool LineAgainstSegment(const TPoint3D& P1, const TPoint3D& P2, const TPathSegment& Seg, bool Bounded,
                        TPoint3DList& List) {
    // Bulge arcs use the tighter 1e-10 chord side tolerance; a straight segment adds at most one
    // point.
    if (Seg.IsArc) return LineBulgePoints(P1, VectorSub(P2, P1), Seg.Arc, Bounded, List);
    TPoint3D X;
    return LineLinePoint(P1, P2, Seg.A, Seg.B, Bounded, X) && AddPoint(List, X);
}

}  // namespace

// ---- geometric cores -------------------------------------------------------------------------------

double Cross2D(const TPoint3D& A, const TPoint3D& B) { return A.X * B.Y - B.X * A.Y; }

bool LinePlaneIntersection(const TPoint3D& P0, const TPoint3D& D, double Elevation, TPoint3D& X) {
    const TPoint3D Dn = VectorNormalize(D);
    // Directions whose unit vector has |Z| at most 1e-12 run parallel to the plane and never reach
    // it. Example: P0 (0,0,5), D (0,0,-2) and Elevation 1 give t = (1 - 5) / -1 = 4 and X (0,0,1).
    if (!IsFinitePoint(Dn) || std::fabs(Dn.Z) <= 1e-12) return false;
    const TPoint3D R = VectorAdd(P0, VectorScale(Dn, (Elevation - P0.Z) / Dn.Z));
    if (!IsFinitePoint(R)) return false;
    X = R;
    return true;
}

bool ClosestLinePoints(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                       bool Bounded, double& S, double& T, TPoint3D& X) {
    // Degenerate segments are refused first, because a = |u|^2 of 0 would divide by zero in the
    // parallel branch.
    if (PointsEqual(P1, P2, kPointEpsilon) || PointsEqual(Q1, Q2, kPointEpsilon)) return false;
    const TPoint3D u = VectorSub(P2, P1);
    const TPoint3D v = VectorSub(Q2, Q1);
    const TPoint3D w = VectorSub(P1, Q1);
    const double a = VectorDot(u, u);
    const double b = VectorDot(u, v);
    const double c = VectorDot(v, v);
    const double d = VectorDot(w, u);
    double e = VectorDot(w, w);
    // a c - b^2 is |u|^2 |v|^2 times the squared sine of the angle between the lines, so it is
    // never negative; the fabs only absorbs rounding.
    const double f = std::fabs(a * c - b * b);
    if (f < kParallelLimit) {
        // Parallel: the foot of Q1 on the first line; they meet only when they coincide.
        S = -d / a;
        T = 0.0;
        // e becomes |w|^2 - d^2 / a, the squared distance from Q1 to the first line.
        e += d * S;
        if (std::fabs(e) > kCoincidentLimit) return false;
    } else {
        const double g = VectorDot(w, v);
        // Example: P (0,0)-(2,0) and Q (1,-1)-(1,1) give a = c = 4, b = 0, d = -2, g = 2 and f =
        // 16, so S = T = 0.5, X = (1,0,0), and e ends at 0.
        S = (b * g - c * d) / f;
        T = (a * g - b * d) / f;
        // Expands |w + S u - T v|^2, the squared distance between the two closest points, from the
        // dot products already computed.
        e += S * (a * S - b * T + 2.0 * d) + T * (-b * S + c * T - 2.0 * g);
    }
    // The squared distance to the fourth power: closest points up to about 0.237 apart meet.
    if (!(e * e * e * e <= kMeetLimit)) return false;
    const TPoint3D R = VectorAdd(P1, VectorScale(u, S));
    if (!IsFinitePoint(R)) return false;
    X = R;
    // X is set even when the bounded test then fails, so callers must go by the return value
    // alone.
    if (!Bounded) return true;
    // The slack lets a crossing that lies exactly at a segment end survive rounding.
    const auto InRange = [](double p) { return p >= -kParamSlack && p <= 1.0 + kParamSlack; };
    return InRange(S) && InRange(T);
}

bool LineLinePoint(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2, bool Bounded,
                   TPoint3D& X) {
    double S = 0.0, T = 0.0;
    // Discards the two parameters and keeps only the meeting point.
    return ClosestLinePoints(P1, P2, Q1, Q2, Bounded, S, T, X);
}

bool LineCirclePoints(const TPoint3D& P0, const TPoint3D& D, const TCircleData& Circle, bool Bounded,
                      TPoint3DList& List) {
    const TPoint3D& N = Circle.Normal;
    const TPoint3D& C = Circle.Center;
    const TPoint3D P = ToObject(N, P0);
    const TPoint3D Dir = ToObject(N, D);
    const double dd = VectorDot(Dir, Dir);
    if (!(dd > 0.0) || !std::isfinite(dd) || !IsFinitePoint(P)) return false;  // a zero-length line
    // Only a line that starts on the circle's plane and runs within it gets the quadratic; any
    // other line can meet the circle at most where it pierces that plane.
    if (std::fabs(P.Z - C.Z) <= kPlaneSlack && std::fabs(Dir.Z) <= kPlaneSlack) {
        const TPoint3D q = VectorSub(P, C);
        const double dq = VectorDot(Dir, q);
        // Solves |q + t Dir|^2 = r^2. Example: P (-2,0), Dir (4,0) and the unit circle at the
        // origin give dd 16, dq -8, disc 16 and Root 4, so t = 0.75 then 0.25, giving (1,0) then
        // (-1,0).
        const double disc = dq * dq - dd * (VectorDot(q, q) - Circle.Radius * Circle.Radius);
        if (disc < 0.0 || !std::isfinite(disc)) return false;
        const double Root = std::sqrt(disc);
        bool Found = false;
        for (const double t : {(-dq + Root) / dd, (-dq - Root) / dd}) {
            if (Bounded && (t < -kPlaneSlack || t > 1.0 + kPlaneSlack)) continue;
            Found = AddPoint(List, ToWorld(N, VectorAdd(P, VectorScale(Dir, t)))) || Found;
        }
        return Found;
    }
    TPoint3D X;
    if (!LinePlaneIntersection(P, Dir, C.Z, X)) return false;
    // A piercing point counts only when it lies on the circle within kPlaneSlack.
    if (std::fabs(PointDistance(X, C) - Circle.Radius) > kPlaneSlack) return false;
    return AddPoint(List, ToWorld(N, X));
}

bool LineArcPoints(const TPoint3D& P0, const TPoint3D& D, const TArcData& Arc, bool Bounded, TPoint3DList& List) {
    return LineArcFiltered(P0, D, Arc, Bounded, kArcSideTolerance, List);
}

bool LineBulgePoints(const TPoint3D& P0, const TPoint3D& D, const TArcData& Arc, bool Bounded, TPoint3DList& List) {
    return LineArcFiltered(P0, D, Arc, Bounded, kBulgeSideTolerance, List);
}

bool PlanesIntersection(const TCircleData& A, const TCircleData& B, TPoint3D& Point, TPoint3D& Direction) {
    const TPoint3D& N1 = A.Normal;
    const TPoint3D& N2 = B.Normal;
    // Equal normals mean parallel planes; opposite normals are caught below, where they make m
    // zero.
    if (PointsEqual(N1, N2, kPointEpsilon)) return false;
    // Plane i is Ni . x = hi, the centre's Z in its own object coordinates being its elevation.
    const double h1 = A.Center.Z;
    const double h2 = B.Center.Z;
    const double k = VectorDot(N1, N2);
    const double e1 = VectorDot(N1, N1);
    const double e2 = VectorDot(N2, N2);
    // For unit normals, m = k^2 - 1, which is minus the squared sine of the angle between the
    // planes, so it is zero only for parallel planes.
    const double m = k * k - e1 * e2;
    if (m == 0.0 || !std::isfinite(m)) return false;  // parallel planes
    // The point is x N1 + y N2 solving N1 . P = h1 and N2 . P = h2; Cramer's rule on that 2x2
    // system gives these coefficients.
    const TPoint3D P =
        VectorAdd(VectorScale(N1, (h2 * k - h1 * e2) / m), VectorScale(N2, (h1 * k - h2 * e1) / m));
    const TPoint3D Dir = VectorCross(N1, N2);
    if (!IsFinitePoint(P) || !IsFinitePoint(Dir)) return false;
    Point = P;
    Direction = Dir;
    return true;
}

bool CircleCirclePoints(const TCircleData& A, const TCircleData& B, TPoint3DList& List) {
    const TPoint3D& N1 = A.Normal;
    const bool Same = PointsEqual(N1, B.Normal, kPointEpsilon);
    // Opposite normals still mean parallel planes, so only tilted planes take this branch.
    if (!Same && !PointsEqual(N1, VectorNegate(B.Normal), kPointEpsilon)) {
        // Planes at an angle: the points of both circles on the line the planes share.
        TPoint3D P, Dir;
        if (!PlanesIntersection(A, B, P, Dir)) return false;
        TPoint3DList OnA, OnB;
        LineCirclePoints(P, Dir, A, false, OnA);
        LineCirclePoints(P, Dir, B, false, OnB);
        bool Found = false;
        for (int32_t i = 0; i < OnA.Count(); ++i)
            for (int32_t j = 0; j < OnB.Count(); ++j)
                if (PointsEqual(OnA[i], OnB[j], kSamePointLimit)) {
                    Found = AddPoint(List, OnA[i]) || Found;
                    break;
                }
        return Found;
    }
    // Parallel planes: both circles in the object coordinates of the first.
    const TPoint3D& C1 = A.Center;
    // With opposite normals, B's centre is carried through world coordinates into A's object
    // coordinates.
    const TPoint3D C2 = Same ? B.Center : ToObject(N1, ToWorld(B.Normal, B.Center));
    const double R1 = A.Radius;
    const double R2 = B.Radius;
    const TPoint3D dv = VectorSub(C2, C1);
    const double d = VectorLength(dv);
    TPoint3D Found[2];
    int n = 0;
    // Tangency is tested before the general case, which would otherwise give the touching point
    // twice with k near 0.
    if (std::fabs(d - R1 - R2) <= kTouchSlack) {
        // Touching from outside; two coincident circles of radius 0 have no defined point.
        if (R1 + R2 == 0.0) return false;
        // Example: C1 (0,0), C2 (3,0), R1 1 and R2 2 put the point at C1 + dv / 3 = (1,0).
        Found[n++] = VectorAdd(C1, VectorScale(dv, R1 / (R1 + R2)));
    } else if (std::fabs(d - std::fabs(R1 - R2)) <= kTouchSlack) {
        // Touching from inside; concentric circles have no single point.
        if (PointsEqual(C1, C2, kPointEpsilon) || R1 == R2) return false;
        // Example: R1 3, R2 1 and d 2 give the fraction 1.5, placing the point 3 units from C1
        // along dv. With R1 < R2 the fraction is negative, and the point lies behind C1.
        Found[n++] = VectorAdd(C1, VectorScale(dv, R1 / (R1 - R2)));
    } else if (std::fabs(R1 - R2) <= d && d <= R1 + R2) {
        // h and k are fractions of dv: h runs along it to the chord through the crossing points,
        // and k runs across it. Example: C1 (0,0), C2 (2,0) and R1 = R2 = 2 give h 0.5, k 0.866
        // and the points (1, -1.732) and (1, 1.732).
        const double h = ((R1 * R1 - R2 * R2) / (d * d) + 1.0) / 2.0;
        // The max keeps rounding from pushing the value under the root just below zero.
        const double k = std::sqrt(std::max(0.0, R1 * R1 / (d * d) - h * h));
        const TPoint3D Along = VectorAdd(C1, VectorScale(dv, h));
        // (dv.Y, -dv.X) is dv turned a quarter turn in the plane, so scaling it by k gives the
        // half-chord offset.
        const TPoint3D Across{dv.Y * k, -dv.X * k, 0.0};
        Found[n++] = VectorAdd(Along, Across);
        Found[n++] = VectorSub(Along, Across);
    }
    bool Any = false;
    // The points were found in A's object coordinates, so they return to world coordinates through
    // N1.
    for (int i = 0; i < n; ++i) Any = AddPoint(List, ToWorld(N1, Found[i])) || Any;
    return Any;
}

bool CircleArcPoints(const TCircleData& Circle, const TArcData& Arc, TPoint3DList& List) {
    TPoint3DList Candidates;
    // The full circles are met first; then only the candidates on the arc's chord side survive.
    if (!CircleCirclePoints(Circle, Arc.Circle, Candidates)) return false;
    return KeepOnArc(Candidates, Arc, kBulgeSideTolerance, List);
}

bool ArcArcPoints(const TArcData& A, const TArcData& B, TPoint3DList& List) {
    TPoint3DList Candidates;
    if (!CircleCirclePoints(A.Circle, B.Circle, Candidates)) return false;
    const auto OnBoth = [&](const TPoint3D& P) {
        return OnArcSide(P, A, kBulgeSideTolerance) && OnArcSide(P, B, kBulgeSideTolerance);
    };
    bool Found = false;
    for (int32_t i = 0; i < Candidates.Count(); ++i)
        if (OnBoth(Candidates[i])) Found = AddPoint(List, Candidates[i]) || Found;
    return Found;
}

bool LinePolygonPoints(const TPoint3D& A, const TPoint3D& B, const TPointList& Polygon, TPoint3DList& List) {
    // Unlike the other routines, this one replaces List's contents instead of appending to them.
    List.Clear();
    const size_t n = Polygon.size();
    for (size_t i = 0; i < n; ++i) {
        double S = 0.0, T = 0.0;
        TPoint3D X;
        // The line is unbounded, but each edge is bounded through its parameter T. With one
        // vertex, the edge has zero length and is refused.
        if (ClosestLinePoints(A, B, Polygon[i], Polygon[(i + 1) % n], false, S, T, X) && T >= -kEdgeSlack &&
            T <= 1.0 + kEdgeSlack)
            AddPoint(List, X);
    }
    return List.Count() > 0;
}

bool LineRayPoint(const TPoint3D& A, const TPoint3D& B, const TPoint3D& O, const TPoint3D& Dir, TPoint3D& X) {
    double S = 0.0, T = 0.0;
    // Only T is checked, from -kEdgeSlack upward, so points behind O are dropped while the line
    // A-B stays unbounded.
    return ClosestLinePoints(A, B, O, VectorAdd(O, Dir), false, S, T, X) && T >= -kEdgeSlack;
}

TArcData ArcFromAngles(const TCircleData& Circle, TRadians StartAngle, TRadians EndAngle) {
    // The chord ends come from the angles in the circle's object coordinates, the same coordinates
    // that hold Center.
    return {Circle, PolarPointRad(Circle.Center, Circle.Radius, StartAngle),
            PolarPointRad(Circle.Center, Circle.Radius, EndAngle)};
}

// ---- operands --------------------------------------------------------------------------------------

TLineSeg LineOperand(const TPoint3D& Start, const TPoint3D& End, const TMatrix4D* Block) {
    TPoint3D Sa, Sb;
    // The line ends are taken as world points, so only the block matrix is applied.
    return {Apply(Block, Start, Sa), Apply(Block, End, Sb)};
}

TCircleData CircleOperand(const TPoint3D& Center, double Radius, const TPoint3D& Normal, const TMatrix4D* Block) {
    if (Block == nullptr) return {Center, Radius, Normal};
    const TPoint3D N2 = BlockDirection(Normal, *Block);
    return {CarryObjectPoint(Center, Normal, N2, *Block), Radius, N2};
}

TArcData ArcOperand(const TPoint3D& Center, double Radius, const TPoint3D& Normal, TRadians StartAngle,
                    TRadians EndAngle, const TMatrix4D* Block) {
    // The chord ends are built before any block is applied, in the original normal's coordinates.
    const TArcData Local = ArcFromAngles({Center, Radius, Normal}, StartAngle, EndAngle);
    if (Block == nullptr) return Local;
    // The chord ends are points of the arc, so they follow the block like its centre.
    const TPoint3D N2 = BlockDirection(Normal, *Block);
    return {CircleOperand(Center, Radius, Normal, Block), CarryObjectPoint(Local.ChordStart, Normal, N2, *Block),
            CarryObjectPoint(Local.ChordEnd, Normal, N2, *Block)};
}

TPath PathOperand(const TPointList& Vertices, const TBulgelist& Bulges, bool Closed, const TPoint3D& Normal,
                  const TMatrix4D* Block) {
    TPath Path;
    const size_t n = Vertices.size();
    // Fewer than two vertices give an empty path, which every path routine treats as meeting
    // nothing.
    if (n < 2) return Path;
    // Example: 4 closed vertices give 4 segments, the last from vertex 3 back to vertex 0; 4 open
    // vertices give 3.
    const size_t Segments = Closed ? n : n - 1;
    Path.reserve(Segments);
    for (size_t i = 0; i < Segments; ++i) {
        const TPoint3D& A = Vertices[i];
        const TPoint3D& B = Vertices[(i + 1) % n];
        const double Bulge = i < Bulges.size() ? Bulges[i] : 0.0;
        // A bulge between coincident vertices describes no arc.
        if (Bulge != 0.0 && std::isfinite(Bulge) && !PointsEqual(A, B, kPointEpsilon))
            Path.push_back(BulgeSegment(A, B, Bulge, Normal, Block));
        else
            Path.push_back(StraightSegment(A, B, Normal, Block));
    }
    return Path;
}

TPath FaceOperand(const TPoint3D (&Corners)[4], const TPoint3D& Normal, const TMatrix4D* Block) {
    // No bulges are passed, so all four edges are straight, and Closed adds the edge from the
    // fourth corner back to the first.
    return PathOperand(TPointList(std::begin(Corners), std::end(Corners)), {}, true, Normal, Block);
}

// ---- pair routines ---------------------------------------------------------------------------------

bool IntersectLineLine(const TLineSeg& A, const TLineSeg& B, TPoint3DList& List, bool Bounded) {
    TPoint3D X;
    // The single meeting point is appended only when the lines meet.
    return LineLinePoint(A.Start, A.End, B.Start, B.End, Bounded, X) && AddPoint(List, X);
}

bool IntersectLineCircle(const TLineSeg& Line, const TCircleData& Circle, TPoint3DList& List, bool Bounded) {
    // The direction is End - Start, so Bounded keeps parameters in [0, 1], which is the segment
    // itself.
    return LineCirclePoints(Line.Start, VectorSub(Line.End, Line.Start), Circle, Bounded, List);
}

bool IntersectLineArc(const TLineSeg& Line, const TArcData& Arc, TPoint3DList& List, bool Bounded) {
    return LineArcPoints(Line.Start, VectorSub(Line.End, Line.Start), Arc, Bounded, List);
}

bool IntersectLineEllipse(const TLineSeg& Line, const TEllipseData& Ellipse, TPoint3DList& List, bool Bounded) {
    const double Ratio = Ellipse.Ratio;
    // A ratio of 0 would flatten the ellipse and divide by zero in ToCircle.
    if (Ratio == 0.0 || !std::isfinite(Ratio)) return false;
    const TPoint3D& N = Ellipse.Normal;
    const TPoint3D& C = Ellipse.Center;
    const TPoint3D Major = ToObject(N, Ellipse.MajorAxis);
    const double Length = Hypot2D(Major.X, Major.Y);
    if (!(Length > 0.0) || !std::isfinite(Length)) return false;
    // The ellipse becomes the circle of radius |major| about the origin: centre to the origin,
    // major axis onto +X, minor axis stretched by 1 / ratio.
    const double c = Major.X / Length;
    const double s = Major.Y / Length;
    const auto ToCircle = [&](const TPoint3D& World) {
        const TPoint3D P = VectorSub(ToObject(N, World), C);
        // Rotates by minus that angle, divides Y by Ratio and sets Z to 0, so the line is in
        // effect projected onto the ellipse's plane. Example: centre at the origin, major axis
        // (2,0,0) and ratio 0.5 map (0,1) to (0,2), which is on the circle of radius 2.
        return TPoint3D{P.X * c + P.Y * s, (-P.X * s + P.Y * c) / Ratio, 0.0};
    };
    const auto FromCircle = [&](const TPoint3D& P) {
        const double y = P.Y * Ratio;
        // Undoes ToCircle: Y is multiplied by Ratio, the rotation is reversed and the centre is
        // added back, with Z set to the ellipse's elevation.
        return ToWorld(N, TPoint3D{P.X * c - y * s + C.X, P.X * s + y * c + C.Y, C.Z});
    };
    const TLineSeg Mapped{ToCircle(Line.Start), ToCircle(Line.End)};
    TPoint3DList OnCircle;
    // With Z dropped, both ends lie in the circle's plane, so LineCirclePoints always takes its
    // in-plane branch.
    if (!IntersectLineCircle(Mapped, {kOrigin, Length, kZAxis}, OnCircle, Bounded)) return false;
    bool Found = false;
    for (int32_t i = 0; i < OnCircle.Count(); ++i) Found = AddPoint(List, FromCircle(OnCircle[i])) || Found;
    return Found;
}

bool IntersectLinePath(const TLineSeg& Line, const TPath& Path, TPoint3DList& List, bool Bounded) {
    bool Found = false;
    // Every segment is tried; Found records any success without stopping the loop.
    for (const TPathSegment& Seg : Path) Found = LineAgainstSegment(Line.Start, Line.End, Seg, Bounded, List) || Found;
    return Found;
}

bool IntersectCirclePath(const TCircleData& Circle, const TPath& Path, TPoint3DList& List) {
    bool Found = false;
    for (const TPathSegment& Seg : Path)
        Found = (Seg.IsArc ? CircleArcPoints(Circle, Seg.Arc, List)
                           : LineCirclePoints(Seg.A, VectorSub(Seg.B, Seg.A), Circle, true, List)) ||
                Found;
    return Found;
}

bool IntersectArcPath(const TArcData& Arc, const TPath& Path, TPoint3DList& List) {
    bool Found = false;
    for (const TPathSegment& Seg : Path)
        Found = (Seg.IsArc ? ArcArcPoints(Arc, Seg.Arc, List)
                           : LineArcPoints(Seg.A, VectorSub(Seg.B, Seg.A), Arc, true, List)) ||
                Found;
    return Found;
}

bool IntersectEllipseVertices(const TEllipseData& Ellipse, const TPointList& Vertices, bool Closed,
                              TPoint3DList& List) {
    const size_t n = Vertices.size();
    if (n < 2) return false;
    const size_t Pieces = Closed ? n : n - 1;
    bool Found = false;
    for (size_t i = 0; i < Pieces; ++i)
        Found = IntersectLineEllipse({Vertices[i], Vertices[(i + 1) % n]}, Ellipse, List, false) || Found;
    return Found;
}

bool IntersectPaths(const TPath& A, const TPath& B, TPoint3DList& List) {
    bool Found = false;
    for (const TPathSegment& Sa : A)
        for (const TPathSegment& Sb : B) {
            // When only one segment is an arc, the straight one is always used as the line, so the
            // bulge tolerance applies to the arc.
            if (Sa.IsArc && Sb.IsArc)
                Found = ArcArcPoints(Sa.Arc, Sb.Arc, List) || Found;
            else if (Sa.IsArc)
                Found = LineAgainstSegment(Sb.A, Sb.B, Sa, true, List) || Found;
            else
                Found = LineAgainstSegment(Sa.A, Sa.B, Sb, true, List) || Found;
        }
    return Found;
}

}  // namespace zeth::cad
