/*
 * Implements the leader. Arrowhead size and text gap come from the dimension style found by
 * handle, with the header's default style as fallback. Draw points pull the start back behind the
 * arrowhead and move the end to a hook point. The path is either a straight strip or a cubic
 * interpolated through the draw points. Knots, control points and flattened curve points are
 * cached: Changed sets FNeedsCurve, and the next BuildList rebuilds them, falling back to straight
 * segments when interpolation throws EMathError. Snaps, window tests and extents use the raw
 * Vertices only.
 */
#include "cad/LeaderEntity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "cad/BlockList.h"
#include "cad/DimStyles.h"
#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/Globals.h"
#include "cad/Nurbs.h"
#include "cad/ScreenTests.h"
#include "cad/Tables.h"

namespace zeth::cad {

namespace {

// Tolerance for flattening the spline into curve points.
constexpr double kLeaderFlattenTolerance = 0.001;

// Arrowhead blocks whose drawing starts behind the tip, so the leader line stops short of it.
constexpr std::array<std::string_view, 13> kSetBackBlocks = {
    "_ClosedBlank", "_Open",       "_Closed",      "_Origin",   "_Origin2",  "_Open90",   "_Open30",
    "_Dot",         "_DotBlank",   "_DatumBlank",  "_DatumFilled", "_BoxBlank", "_BoxFilled"};

TPoint3D Unit(const TPoint3D& V) { return VectorNormalize(V); }

// With an extrusion equal to the Z axis (within kPointEpsilon) the point is returned unchanged.
TPoint3D ToLeaderObject(const TPoint3D& N, const TPoint3D& P) {
    return PointsEqual(N, kZAxis, kPointEpsilon) ? P : WorldToObject(N, P);
}

// Turns row vectors counter-clockwise by Angle about Z.
TMatrix4D TurnZ(TRadians Angle) { return RotationZMatrix(std::cos(Angle.Value), -std::sin(Angle.Value)); }

}  // namespace

TLeader_::TLeader_(const TEntitySettings& Settings) : TCAD_Entity(Settings) {}

const TCAD_DimStyle* TLeader_::Style() const {
    TCAD_Drawing* Doc = Document();
    // Null without a drawing, or when no style has the handle.
    return Doc ? Doc->DimStyles().FindByHandle(DimStyleHandle) : nullptr;
}

double TLeader_::ArrowSize() const {
    const TCAD_DimStyle* S = Style();
    // The style's size is used only when positive. Otherwise the header default's is used as it
    // stands, and without a drawing the size is 0.
    if (S && S->DIMASZ() > 0.0) return S->DIMASZ();
    TCAD_Drawing* Doc = Document();
    return Doc ? Doc->Globals().DefaultDimStyle().DIMASZ() : 0.0;
}

double TLeader_::TextGap() const {
    // A style's gap is used whenever the style exists, even when it is 0. Only its size counts, as
    // the sign is dropped.
    if (const TCAD_DimStyle* S = Style()) return std::fabs(S->DIMGAP());
    TCAD_Drawing* Doc = Document();
    return Doc ? std::fabs(Doc->Globals().DefaultDimStyle().DIMGAP()) : 0.0;
}

bool TLeader_::LastSegmentSteep() const {
    const size_t n = Vertices.size();
    if (n < 2) return false;
    // VectorAngle gives degrees here. Angles above 180 are folded down, so a segment and its
    // reverse agree. Example: 200 becomes 20 and is steep, while 10 and 170 are not.
    double a = VectorAngle(ToLeaderObject(FExtrusion, VectorSub(Vertices[n - 1], Vertices[n - 2]))).Value;
    if (a > 180.0) a -= 180.0;
    return a > 15.0 && a < 165.0;
}

TPoint3D TLeader_::UnderlineDirection() const {
    return HookDirection != 0 ? VectorNegate(HorzDirection) : HorzDirection;
}

TPoint3D TLeader_::GetDrawPoint(int32_t Index) const {
    const int32_t n = static_cast<int32_t>(Vertices.size());
    if (n == 0) return kOrigin;
    // Out-of-range indices are clamped to the first or last vertex, and middle vertices are
    // returned unchanged.
    Index = std::clamp(Index, 0, n - 1);
    const TPoint3D& V = Vertices[size_t(Index)];
    const double S = ArrowSize();
    if (Index == 0) {
        // The start moves only with an arrowhead, at least two vertices and a first segment at
        // least 2·S long.
        if (ArrowheadFlag != 1 || n < 2 || PointDistance(Vertices[0], Vertices[1]) < 2.0 * S) return V;
        // A spline path defaults to set back. A style's arrowhead block overrides this either way,
        // by whether its name is in kSetBackBlocks. A handle of "00" names no block.
        bool SetBack = PathType == 1;
        const TCAD_DimStyle* St = Style();
        TCAD_Drawing* Doc = Document();
        if (St && St->DIMLDRBLK() != "00" && Doc)
            if (const TCAD_BlockDefinition* Block = Doc->Blocks().FindByHandle(St->DIMLDRBLK()))
                SetBack = std::find(kSetBackBlocks.begin(), kSetBackBlocks.end(), Block->DefinitionName) !=
                          kSetBackBlocks.end();
        // Example: S 1, tip (0,0,0), second vertex (10,0,0) gives the draw point (1,0,0).
        return SetBack ? VectorAdd(V, VectorScale(Unit(VectorSub(Vertices[1], V)), S)) : V;
    }
    if (Index < n - 1 || !HasAnnotation() || !LastSegmentSteep()) return V;
    // The hook point lies S along HorzDirection when HookDirection is non-zero, else S against it.
    return VectorAdd(V, VectorScale(HorzDirection, HookDirection != 0 ? S : -S));
}

void TLeader_::BuildKnots() {
    const int32_t n = static_cast<int32_t>(Vertices.size());
    // Four zero knots start the clamped cubic vector.
    FKnots.assign(4, 0.0);
    if (n < 2) return;
    for (int32_t k = 1; k <= n - 2; ++k) FKnots.push_back(FKnots.back() + PointDistance(GetDrawPoint(k - 1), GetDrawPoint(k)));
    // The last span uses the raw vertices, matching the fit points, whose last entry is the raw
    // last vertex.
    FKnots.push_back(FKnots.back() + PointDistance(Vertices[size_t(n - 2)], Vertices[size_t(n - 1)]));
    // Ends with three more copies of the final value, giving n + 6 knots for n + 2 controls.
    // Example n = 3: {0,0,0,0,d1,d1+d2,d1+d2,d1+d2,d1+d2}.
    FKnots.insert(FKnots.end(), 3, FKnots.back());
}

bool TLeader_::BuildPathSpline() {
    const size_t n = Vertices.size();
    if (n < 2) return false;
    TPointList Fit;
    for (size_t k = 0; k + 1 < n; ++k) Fit.push_back(GetDrawPoint(int32_t(k)));
    Fit.push_back(Vertices.back());
    const TPoint3D StartTangent = Unit(VectorSub(Vertices[1], Fit.front()));
    // With an annotation the path arrives along the underline direction. Otherwise the end tangent
    // points from the last vertex back to the one before it.
    const TPoint3D EndTangent =
        HasAnnotation() ? VectorNegate(UnderlineDirection()) : Unit(VectorSub(Vertices[n - 2], Vertices[n - 1]));
    // Allocates n fit points plus two for the end tangents. Only the first and last controls are
    // pinned to the end points, and SplineInterpolate fills the rest.
    TPointList4D Controls(n + 2, {0, 0, 0, 1});
    Controls.front() = Point4D(Fit.front(), 1.0);
    Controls.back() = Point4D(Fit.back(), 1.0);
    TPointList4D Result;
    try {
        SplineInterpolate(Controls, Fit, FKnots, StartTangent, EndTangent, Result);
    } catch (const EMathError&) {
        // On failure the caches are cleared and FNeedsCurve is dropped, so no retry happens until
        // the next Changed.
        FControlPoints.clear();
        FCurvePoints.clear();
        FNeedsCurve = false;
        return false;
    }
    FControlPoints = Controls;
    FNeedsCurve = true;
    EvaluateCurve();
    return true;
}

void TLeader_::EvaluateCurve() {
    // Runs only while a rebuild is pending.
    if (!FNeedsCurve) return;
    FCurvePoints.clear();
    // A successful BuildPathSpline leaves at least four controls, so the flattening runs after
    // every success.
    if (FControlPoints.size() > 2) {
        TPointList Fit;
        for (size_t k = 0; k + 1 < Vertices.size(); ++k) Fit.push_back(GetDrawPoint(int32_t(k)));
        Fit.push_back(Vertices.back());
        TPoint3DList Curve;
        NurbsCurvePoints(Fit, FControlPoints, FKnots, Curve, kLeaderFlattenTolerance, 3);
        FCurvePoints = Curve.ToPointList();
    }
    FNeedsCurve = false;
}

void TLeader_::Changed(const void* Sender) {
    TCAD_Entity::Changed(Sender);
    // Only marks the path. Knots and spline are rebuilt by the next BuildList.
    FNeedsCurve = true;
}

void TLeader_::CalcExtents() {
    if (Vertices.empty()) return;
    const TMatrix4D& M = GetObjectCoords();
    // Only the vertices count, taken through the object coordinates. The curve and the underline
    // add nothing.
    for (const TPoint3D& V : Vertices) ExtendExtents(TransformPoint(V, M));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TLeader_::DrawStraight(TRenderContext& RC) {
    const int32_t n = static_cast<int32_t>(Vertices.size());
    const double S = ArrowSize(), G = TextGap();
    RC.Begin(TPrimitive::LineStrip);
    RC.Vertex(GetDrawPoint(0));
    for (int32_t k = 1; k <= n - 2; ++k) RC.Vertex(Vertices[size_t(k)]);
    if (HasAnnotation()) {
        const TPoint3D End = GetDrawPoint(n - 1);
        RC.Vertex(End);
        // The underline covers the annotation width plus the gap, plus S after a hook. Example:
        // width 5, gap 0.5 and S 1 on a steep leader give 6.5.
        const double Under = AnnotationWidth + G + (LastSegmentSteep() ? S : 0.0);
        RC.Vertex(VectorAdd(End, VectorScale(UnderlineDirection(), Under)));
    } else {
        RC.Vertex(Vertices.back());
    }
    RC.End();
}

void TLeader_::DrawArrowhead(TRenderContext& RC, bool Selected, const TCAD_DimStyle* ArrowStyle) {
    const double S = ArrowSize();
    const TPoint3D& Tip = Vertices[0];
    TCAD_Drawing* Doc = Document();
    TCAD_BlockDefinition* Block = nullptr;
    if (ArrowStyle && ArrowStyle->DIMLDRBLK() != "00" && Doc) Block = Doc->Blocks().FindByHandle(ArrowStyle->DIMLDRBLK());
    if (Block != nullptr) {
        // The block at the arrowhead's size, turned along the first segment, its origin on the tip.
        const TRadians Angle =
            ToRadians(VectorAngle(ToLeaderObject(FExtrusion, VectorSub(Tip, Vertices[1]))));
        // With row vectors this scales to S, turns along the direction from the second vertex to
        // the tip, moves onto the tip and then maps into the extrusion's system.
        TMatrix4D M = MatrixMultiply(ScaleMatrix({S, S, S}), TurnZ(Angle));
        M = MatrixMultiply(M, TranslationMatrix(ToLeaderObject(FExtrusion, Tip)));
        M = MatrixMultiply(M, ObjectCoordinateSystem(FExtrusion));
        int32_t Color = this->Color();
        // A by-layer colour is resolved to the layer's colour before it is set on the block's
        // entities.
        if (Color == clByLayer && Doc) {
            const TCAD_Layer* L = Doc->Layers().GetLayer(Doc->Layers().IndexOfNumber(Layer));
            if (L) Color = L->Color();
        }
        GetBlockEntities(*Block).SetBlockColor(Color);
        RC.PushMatrix();
        RC.MultMatrix(M);
        RenderBlockEntities(*Block, RC, Selected);
        RC.PopMatrix();
        return;
    }
    // The kit's arrowhead: a filled triangle S long with a base S/3 wide.
    TPoint3D Toward = Vertices[1];
    // A spline leader aims the triangle at the first curve point, unless that point sits on the
    // tip.
    if (PathType == 1 && !FCurvePoints.empty() && !PointsEqual(FCurvePoints.front(), Tip, kPointEpsilon))
        Toward = FCurvePoints.front();
    const TPoint3D Dir = Unit(VectorSub(Toward, Tip));
    const TPoint3D Base = VectorAdd(Tip, VectorScale(Dir, S));
    // Half the base width on each side, so the base is S/3 wide.
    const TPoint3D Across = VectorScale(Unit(VectorCross(Dir, FExtrusion)), S / 6.0);
    RC.PushAttrib(abPolygon | abEnable);
    // Face culling is off so the triangle shows from either side, and PopAttrib restores it.
    RC.Disable(TCapability::CullFace);
    RC.Begin(TPrimitive::Polygon);
    RC.Vertex(Tip);
    RC.Vertex(VectorAdd(Base, Across));
    RC.Vertex(VectorSub(Base, Across));
    RC.End();
    RC.PopAttrib();
}

void TLeader_::BuildList(TRenderContext& RC, bool Selected) {
    if (Vertices.size() < 2) return;
    const bool Spline = PathType == 1;
    // A pending rebuild makes knots first, which BuildPathSpline then reads.
    if (Spline && FNeedsCurve) {
        BuildKnots();
        FSplineFailed = !BuildPathSpline();
    }
    if (Spline && !FSplineFailed) {
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : FCurvePoints) RC.Vertex(P);
        if (HasAnnotation())
            RC.Vertex(VectorAdd(Vertices.back(), VectorScale(UnderlineDirection(), AnnotationWidth + TextGap())));
        RC.End();
    } else {
        DrawStraight(RC);
    }
    // The arrowhead needs the flag and a first segment strictly longer than 2·S.
    if (ArrowheadFlag != 1 || !(PointDistance(Vertices[0], Vertices[1]) > 2.0 * ArrowSize())) return;
    const TCAD_DimStyle* ArrowStyle = Style();
    TCAD_Drawing* Doc = Document();
    // A straight leader without its own style falls back to the drawing's first dimension style
    // for the block.
    if (!ArrowStyle && !Spline && Doc && Doc->DimStyles().Count() > 0) ArrowStyle = Doc->DimStyles().Items(0);
    DrawArrowhead(RC, Selected, ArrowStyle);
}

void TLeader_::AssignEntity(const TCAD_Entity& Source) {
    TCAD_Entity::AssignEntity(Source);
    const auto* L = dynamic_cast<const TLeader_*>(&Source);
    if (L == nullptr) return;
    PathType = L->PathType;
    ArrowheadFlag = L->ArrowheadFlag;
    HookDirection = L->HookDirection;
    std::copy(std::begin(L->ExtraIntegers), std::end(L->ExtraIntegers), ExtraIntegers);
    std::copy(std::begin(L->ExtraPoints), std::end(L->ExtraPoints), ExtraPoints);
    DimStyleHandle = L->DimStyleHandle;
    Vertices = L->Vertices;
    AnnotationWidth = L->AnnotationWidth;
    AnnotationHandle = L->AnnotationHandle;
    HorzDirection = L->HorzDirection;
    // Marks the spline path for a rebuild from the copied values.
    Changed(this);
}

void TLeader_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    if (Vertices.size() < 2) return;
    std::vector<TSnapPoint> Points;
    // Endpoint snaps only, one at each raw vertex.
    for (const TPoint3D& V : Vertices) Points.push_back({V, osEndPoint});
    SnapPoints(CursorPixel, Projection, Result, Points);
}

bool TLeader_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    return ProjectPoints(*this, Projection, Vertices, Pixels) && AllPixelsInRect(Pixels, Corner1, Corner2);
}

bool TLeader_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    // Tests the projected vertices as an open path.
    return Vertices.size() >= 2 && ProjectPoints(*this, Projection, Vertices, Pixels) &&
           PathTouchesRect(Pixels, false, Corner1, Corner2);
}

void TLeader_::Move(const TPoint3D& Offset) {
    // The vertices are world points whatever the extrusion.
    for (TPoint3D& V : Vertices) V = VectorAdd(V, Offset);
    // Marks the spline path for a rebuild.
    Changed(this);
}

}  // namespace zeth::cad
