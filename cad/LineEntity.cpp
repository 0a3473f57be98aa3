/*
 * Implements the straight segment and the ray of the drawing model: storing the two points,
 * extents, drawing, window and crossing tests, snapping and moving. Measuring and solid drawing
 * pass the points through the matrix from GetObjectCoords. The ray reuses the line's code through
 * DrawnEnd, which turns its direction into a second end. When DashedLineType returns a line type,
 * drawing goes through RenderLineTyped, whose expansion starts from the outline that
 * LineTypeOutline fills.
 */
#include "cad/LineEntity.h"

#include "cad/Geometry.h"
#include "cad/LineTypeExpansion.h"
#include "cad/LineTypes.h"

namespace zeth::cad {

TLine_::TLine_(const TEntitySettings& Settings, const TPoint3D& P1, const TPoint3D& P2)
    : TCAD_Entity(Settings), FStartPoint(P1), FEndPoint(P2) {}

// Points within kPointEpsilon change nothing and notify nobody; a real change calls Changed, then
// DoChange.
void TLine_::SetStartPoint(const TPoint3D& P) {
    if (PointsEqual(P, FStartPoint, kPointEpsilon)) return;
    FStartPoint = P;
    Changed(this);
    DoChange();
}

void TLine_::SetEndPoint(const TPoint3D& P) {
    if (PointsEqual(P, FEndPoint, kPointEpsilon)) return;
    FEndPoint = P;
    Changed(this);
    DoChange();
}

// Any nonzero thickness, negative too, also adds both ends swept along the extrusion.
void TLine_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    const TPoint3D T = VectorScale(FExtrusion, Thickness());
    for (const TPoint3D& P : {FStartPoint, DrawnEnd()}) {
        ExtendExtents(TransformPoint(P, M));
        if (Thickness() != 0.0) ExtendExtents(TransformPoint(VectorAdd(P, T), M));
    }
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

// Push and pop bracket both branches so the matrix multiplied here never reaches the next entity;
// the dashed branch needs none, because its outline is already transformed.
void TLine_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
    } else {
        RC.MultMatrix(GetObjectCoords());
        const TPoint3D End = DrawnEnd();
        const TPoint3D T = VectorScale(FExtrusion, Thickness());
        // With thickness the strip runs start, end, end+T, start+T, start, closing the swept
        // rectangle in one primitive.
        RC.Begin(TPrimitive::LineStrip);
        RC.Vertex(FStartPoint);
        RC.Vertex(End);
        if (Thickness() != 0.0) {
            RC.Vertex(VectorAdd(End, T));
            RC.Vertex(VectorAdd(FStartPoint, T));
            RC.Vertex(FStartPoint);
        }
        RC.End();
    }
    RC.PopMatrix();
}

void TLine_::AssignEntity(const TCAD_Entity& Source) {
    TCAD_Entity::AssignEntity(Source);
    if (const auto* L = dynamic_cast<const TLine_*>(&Source)) {
        SetStartPoint(L->FStartPoint);
        SetEndPoint(L->FEndPoint);
    }
}

bool TLine_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    // A side counts only when both of its ends project; if either projection fails, that side
    // misses.
    auto Meets = [&](const TPoint3D& A, const TPoint3D& B) {
        TPoint PA, PB;
        return ProjectPoint(Projection, Screen, A, PA) && ProjectPoint(Projection, Screen, B, PB) &&
               SegmentTouchesRect(PA, PB, Corner1, Corner2);
    };
    if (Meets(FStartPoint, DrawnEnd())) return true;
    // Unlike CalcExtents, only a positive thickness tests the swept top edge.
    if (Thickness() <= 0.0) return false;
    const TPoint3D T = VectorScale(FExtrusion, Thickness());
    return Meets(VectorAdd(FStartPoint, T), VectorAdd(DrawnEnd(), T));
}

bool TLine_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPoint PA, PB;
    return ProjectPoint(Projection, Screen, FStartPoint, PA) && ProjectPoint(Projection, Screen, DrawnEnd(), PB) &&
           PixelInRect(PA, Corner1, Corner2) && PixelInRect(PB, Corner1, Corner2);
}

void TLine_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    const bool Candidate = SnapPoints(CursorPixel, Projection, Result,
                                      {{FStartPoint, osEndPoint}, {FEndPoint, osEndPoint}, {MidPoint(FStartPoint, FEndPoint), osMidPoint}});
    if (!Candidate || !Projection.RefPoint || !(SnapMode() & osPerpendicular)) return;
    TMatrix4D World = GetObjectCoords();
    // Inside a block insert the insert's matrix is appended, so the foot is found in the same
    // space as the reference point.
    if (OwnerList() && OwnerList()->ListKind() == lkBlockInsert) World = MatrixMultiply(World, OwnerList()->Matrix);
    const TPoint3D W1 = TransformPoint(FStartPoint, World), W2 = TransformPoint(FEndPoint, World);
    const TPoint3D F = ProjectPointOnLine(*Projection.RefPoint, W1, W2);
    // Feet beyond the end point are refused; behind the start point they count up to the length.
    if (PointDistance(W1, W2) < PointDistance(F, W1)) return;
    TPoint Pixel;
    if (Projection.Project && Projection.Project(F, Projection.Matrix, Pixel) &&
        OfferSnapPoint(Pixel, CursorPixel, F, osPerpendicular, Result))
        Result.Entity = this;
}

// Unlike the setters, this has no epsilon test and no DoChange.
void TLine_::Move(const TPoint3D& Offset) {
    FStartPoint = VectorAdd(FStartPoint, Offset);
    FEndPoint = VectorAdd(FEndPoint, Offset);
    Changed(this);
}

bool TLine_::LineTypeOutline(TLineTypeOutline& Outline) {
    // The empty outline returned here makes ExpandLineType stop, because Bottom holds fewer than
    // two points.
    if (PointsEqual(FStartPoint, FEndPoint, kPointEpsilon)) return true;  // nothing to dash
    const TMatrix4D& M = GetObjectCoords();
    Outline.Bottom = {TransformPoint(FStartPoint, M), TransformPoint(FEndPoint, M)};
    if (Thickness() > 0.0) {
        Outline.JoinOffset = VectorScale(FExtrusion, Thickness());
        Outline.Top = {VectorAdd(Outline.Bottom[0], Outline.JoinOffset), VectorAdd(Outline.Bottom[1], Outline.JoinOffset)};
    }
    return true;
}

TRay_::TRay_(const TEntitySettings& Settings, const TPoint3D& P1, const TPoint3D& P2) : TLine_(Settings, P1, P2) {}

// Uses the base point and base point + direction as stored, without the object matrix.
void TRay_::CalcExtents() {
    ExtendExtents(FStartPoint);
    ExtendExtents(DrawnEnd());
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

// Only the base point shifts, since EndPoint holds a direction.
void TRay_::Move(const TPoint3D& Offset) { SetStartPoint(VectorAdd(FStartPoint, Offset)); }

TLine_* TCAD_EntityList::AddLine(uint8_t LineWeight, bool Hidden, double LineTypeScale, const TPoint3D& Extrusion,
                                 double Thickness, const TPoint3D& StartPoint, const TPoint3D& EndPoint) {
    return AddNew<TLine_>(MakeEntitySettings(etLine, LineWeight, Hidden, LineTypeScale, Extrusion, Thickness),
                          StartPoint, EndPoint);
}

}  // namespace zeth::cad
