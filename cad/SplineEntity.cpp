/*
 * Keeps a flattened polyline of the spline as a cache that GetPoints rebuilds only after Changed
 * has set FNeedsRebuild; every setter, Move and the base change notice go through Changed. When
 * the spline has no control points, the rebuild first interpolates the fit points into control
 * points and knots and keeps those. Extents, drawing, snapping and the window and pick tests all
 * read GetPoints, so any of them may cause the rebuild. The flattened points feed
 * NurbsCurvePoints' output at kFlattenTolerance.
 */
#include "cad/SplineEntity.h"

#include <cmath>

#include "cad/Geometry.h"
#include "cad/LineTypeExpansion.h"
#include "cad/LineTypes.h"
#include "cad/Nurbs.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

namespace {

// Flattening tolerance handed to NurbsCurvePoints.
constexpr double kFlattenTolerance = 0.001;
// How far an inserted fit point is moved towards its neighbour.
constexpr double kInsertShift = 1e-5;

// P moved by kInsertShift towards Towards in X and Y; P itself when both lie in one place.
TPoint3D ShiftTowards(const TPoint3D& P, const TPoint3D& Towards) {
    const double dx = Towards.X - P.X, dy = Towards.Y - P.Y;
    const double Length = std::hypot(dx, dy);
    // A zero, NaN or infinite distance would make the unit direction undefined, so the point is
    // returned unmoved.
    if (!(Length > 0.0) || !std::isfinite(Length)) return P;
    return {P.X + dx / Length * kInsertShift, P.Y + dy / Length * kInsertShift, P.Z};
}

// Clamped knots for the fit list: four zeros, the chord lengths between fit entries 0..n-1,
// then four knots one beyond the last chord.
TDoubleArray InsertionKnots(const TPointList& Fit) {
    // Needs a non-empty list; e.g. 3 fit entries give n=2, one chord d01, knots 0,0,0,0,d01 and
    // then d01+1 four times: 9 knots for the 5 control points at that step.
    const size_t n = Fit.size() - 1;  // the fit list's length before its last entry was added
    TDoubleArray Knots(4, 0.0);
    for (size_t i = 0; i + 2 <= n; ++i) Knots.push_back(Knots.back() + PointDistance(Fit[i], Fit[i + 1]));
    const double End = Knots.back() + 1.0;
    Knots.insert(Knots.end(), 4, End);
    return Knots;
}

}  // namespace

TSpline_::TSpline_(const TEntitySettings& Settings, const TPoint3D& StartTangent, const TPoint3D& EndTangent,
                   int32_t Degree, uint8_t SplineFlag)
    : TCAD_Entity(FlatSettings(Settings)),
      FStartTangent(StartTangent),
      FEndTangent(EndTangent),
      FSplineFlag(SplineFlag),
      FDegree(Degree) {}

void TSpline_::SetControlPoints(const TPointList4D& Points) {
    FControlPoints = Points;
    Changed(this);
    DoChange();
}

void TSpline_::SetFitPoints(const TPointList& Points) {
    FFitPoints = Points;
    Changed(this);
    DoChange();
}

void TSpline_::SetKnots(const TDoubleArray& Knots) {
    FKnots = Knots;
    Changed(this);
    DoChange();
}

bool TSpline_::InterpolateFitPoints() {
    // Requires at least one fit point; GetPoints only calls this when the list is not empty.
    const TPoint3D F0 = FFitPoints.front();
    // Seed: the first fit point twice, four control points on it with weight 1 and eight zero
    // knots.
    TPointList Fit = {F0, F0};
    TPointList4D Controls(4, Point4D(F0, 1.0));
    TDoubleArray Knots(8, 0.0);
    TPointList4D Result;
    try {
        for (size_t k = 1; k < FFitPoints.size(); ++k) {
            const TPoint3D& Fk = FFitPoints[k];
            const size_t n = Fit.size();
            Fit.push_back(Fk);
            // E.g. k=1: {F0,F0} becomes {F0,F0,F1}, then the middle entry becomes F1 moved
            // kInsertShift towards F0.
            Fit[n - 1] = ShiftTowards(Fk, Fit[n - 2]);
            Controls.push_back(Point4D(Fk, 1.0));
            Knots = InsertionKnots(Fit);
            SplineInterpolate(Controls, Fit, Knots, kOrigin, kOrigin, Result);
        }
        // A single fit point on an open spline writes nothing back, so the control list stays
        // empty and GetPoints yields no curve.
        if (FFitPoints.size() < 2 && FSplineFlag != sfClosedSpline) return true;
        if (FSplineFlag == sfClosedSpline) {
            // Closed: the curve returns to its first fit point with the spline's own tangents.
            const size_t n = Fit.size();
            Fit.back() = F0;
            Controls.back() = Point4D(F0, 1.0);
            // Knots run 4 zeros, chords up to index n+1, end knots n+2..n+5; the +1 end step from
            // InsertionKnots is replaced by the chord between the last two fit entries.
            Knots[n + 2] = Knots[n + 1] + PointDistance(Fit[n - 2], Fit[n - 1]);
            for (size_t i = n + 3; i <= n + 5; ++i) Knots[i] = Knots[n + 2];
            SplineInterpolate(Controls, Fit, Knots, FStartTangent, FEndTangent, Result);
        }
    } catch (const EMathError&) {
        // All work used locals, so a singular system leaves the spline's data untouched.
        return false;
    }
    // Written back only on success; later rebuilds see control points and skip interpolation.
    FFitPoints = Fit;
    FControlPoints = Controls;
    FKnots = Knots;
    return true;
}

const TPointList& TSpline_::GetPoints() {
    if (!FNeedsRebuild) return FPoints;
    FNeedsRebuild = false;
    FPoints.clear();
    // The flag was cleared first, so a failed interpolation is not retried until the next Changed.
    if (FControlPoints.empty() && !FFitPoints.empty() && !InterpolateFitPoints()) return FPoints;
    // Two or fewer control points give no curve.
    if (FControlPoints.size() <= 2) return FPoints;
    TPoint3DList Curve;
    NurbsCurvePoints(FFitPoints, FControlPoints, FKnots, Curve, kFlattenTolerance, FDegree);
    FPoints = Curve.ToPointList();
    return FPoints;
}

void TSpline_::Changed(const void* Sender) {
    TCAD_Entity::Changed(Sender);
    // The base notice runs first, then the cache is marked stale.
    FNeedsRebuild = true;
}

void TSpline_::CalcExtents() {
    const TPointList& Points = GetPoints();
    if (Points.empty()) return;  // no curve: the extents stay invalid
    const TMatrix4D& M = GetObjectCoords();
    // Each flattened point is taken to world coordinates through the object matrix before it
    // widens the extents.
    for (const TPoint3D& P : Points) ExtendExtents(TransformPoint(P, M));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TSpline_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    // The push and pop bracket both paths, so neither leaves the object matrix on the stack.
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
    } else {
        RC.MultMatrix(GetObjectCoords());
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : GetPoints()) RC.Vertex(P);
        RC.End();
    }
    RC.PopMatrix();
}

void TSpline_::AssignEntity(const TCAD_Entity& Source) {
    TCAD_Entity::AssignEntity(Source);
    if (const auto* S = dynamic_cast<const TSpline_*>(&Source)) {
        FControlPoints = S->FControlPoints;
        FFitPoints = S->FFitPoints;
        FStartTangent = S->FStartTangent;
        FEndTangent = S->FEndTangent;
        FSplineFlag = S->FSplineFlag;
        FDegree = S->FDegree;
        FKnots = S->FKnots;
        std::copy(std::begin(S->Tolerances), std::end(S->Tolerances), Tolerances);
        FPoints = S->FPoints;
        // The cache and its flag are copied too, so a copy of a built spline needs no rebuild.
        FNeedsRebuild = S->FNeedsRebuild;
    }
}

void TSpline_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    const TPointList& Points = GetPoints();
    std::vector<TSnapPoint> Offers;
    const size_t n = FControlPoints.size();
    if (n > 0) {
        // Offers the first, second, second-to-last and last control points; the clamps keep
        // indices in range, so with n=1 all four are index 0 and with n=2 indices 0,1,0,1.
        for (const size_t i : {size_t(0), std::min<size_t>(1, n - 1), n >= 2 ? n - 2 : 0, n - 1}) {
            const TPoint4D& C = FControlPoints[i];
            Offers.push_back({{C.X, C.Y, C.Z}, osEndPoint});
        }
    }
    // The middle flattened point, e.g. index 3 of 7.
    if (!Points.empty()) Offers.push_back({Points[Points.size() / 2], osMidPoint});
    SnapPoints(CursorPixel, Projection, Result, Offers);
}

bool TSpline_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    // False when any point has no pixel.
    return ProjectPoints(*this, Projection, GetPoints(), Pixels) && AllPixelsInRect(Pixels, Corner1, Corner2);
}

bool TSpline_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    std::vector<TPoint> Pixels;
    // Only closed splines have an inside; PixelInPolygon itself still needs three pixels.
    return IsClosed() && ProjectPoints(*this, Projection, GetPoints(), Pixels) && Pixels.size() > 1 &&
           PixelInPolygon(CursorPixel, Pixels);
}

bool TSpline_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    return ProjectPoints(*this, Projection, GetPoints(), Pixels) && PathTouchesRect(Pixels, IsClosed(), Corner1, Corner2);
}

void TSpline_::Move(const TPoint3D& Offset) {
    // The cached points are shifted, yet Changed still marks them for a rebuild.
    for (TPoint3D& P : FPoints) P = VectorAdd(P, Offset);
    for (TPoint4D& C : FControlPoints) {
        C.X += Offset.X;
        C.Y += Offset.Y;
        C.Z += Offset.Z;
    }
    for (TPoint3D& P : FFitPoints) P = VectorAdd(P, Offset);
    Changed(this);
}

}  // namespace zeth::cad
