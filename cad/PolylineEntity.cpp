/*
 * Implements the heavy polyline entity. RebuildPoints turns the vertex list into FPoints, the
 * sequence that is drawn and hit-tested, and into FFramePoints. The mutators (SetVertices,
 * SetPolylineFlag, AssignEntity, Move) go through Changed, which rebuilds the points before the
 * base handling runs, so extents, drawing and window tests read the current FPoints. BuildList
 * picks one of several paths: line-typed rendering, extruded walls with caps, an open strip,
 * filled faces or a closed outline. Snapping and the line-type outline read the stored vertex
 * positions instead of FPoints, so they also see a fitted polyline's frame vertices.
 */
#include "cad/PolylineEntity.h"

#include <cmath>

#include "cad/Geometry.h"
#include "cad/LineTypeExpansion.h"
#include "cad/LineTypes.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

namespace {

// Equal within the kit's tolerance in X and Y; Z does not count.
bool SamePlace2D(const TPoint3D& A, const TPoint3D& B) {
    return std::fabs(A.X - B.X) <= kPointEpsilon && std::fabs(A.Y - B.Y) <= kPointEpsilon;
}

TPoint3D AtZ(const TPoint3D& P, double Z) { return {P.X, P.Y, Z}; }

}  // namespace

TPolyline_::TPolyline_(const TEntitySettings& Settings, const TPoint3D& BasePoint, const TVertexList& Vertices,
                       double StartWidth, double EndWidth, uint8_t PolylineFlag)
    : TCAD_Entity(Settings),
      FBasePoint(BasePoint),
      FPolylineFlag(PolylineFlag),
      FStartWidth(StartWidth),
      FEndWidth(EndWidth) {
    // Calls RebuildPoints directly rather than Changed, so building the entity sends no change
    // notification.
    FVertexList.Assign(Vertices);
    RebuildPoints();
}

TPointList TPolyline_::VertexPositions() const {
    TPointList Positions;
    // Bounded by PositionCount, so a subclass that stores face records after the positions gets
    // only the leading positions. Frame vertices are included here, unlike in FPoints.
    for (int32_t i = 0; i < PositionCount(); ++i) Positions.push_back(FVertexList.GetVertex(i)->Position);
    return Positions;
}

TBulgelist TPolyline_::VertexBulges() const {
    TBulgelist Bulges;
    for (int32_t i = 0; i < PositionCount(); ++i) Bulges.push_back(FVertexList.GetVertex(i)->Bulge());
    return Bulges;
}

void TPolyline_::SetPolylineFlag(int32_t Value) {
    // Setting the same value does nothing and sends no notification.
    if (Value == FPolylineFlag) return;
    FPolylineFlag = Value;
    // Goes through Changed because the closed and fit bits decide which vertices RebuildPoints
    // puts into FPoints.
    Changed(this);
    DoChange();
}

void TPolyline_::SetVertices(const TVertexList& Source) {
    FVertexList.Assign(Source);
    Changed(this);
}

// Example: a fitted open polyline with vertices [frame, fit, fit, frame] gives FFramePoints = both
// frame positions and FPoints = frame0, fit1, fit2, frame3. The same polyline closed gives FPoints
// = fit1, fit2. Without either fit bit, every vertex goes into FPoints whatever its flags are.
void TPolyline_::RebuildPoints() {
    FPoints.clear();
    FFramePoints.clear();
    const int32_t n = FVertexList.Count();
    // Either fit bit is enough for frame vertices to be set apart.
    const bool Fitted = (FPolylineFlag & (pfCurveFit | pfSplineFit)) != 0;
    for (int32_t i = 0; i < n; ++i) {
        const TTKVertex& V = *FVertexList.GetVertex(i);
        if (!Fitted || (V.Flags() & vfFrameControl) == 0) {
            FPoints.push_back(V.Position);
            continue;
        }
        // A frame vertex is drawn only where it ends an open polyline.
        FFramePoints.push_back(V.Position);
        if (!IsClosed() && (i == 0 || i == n - 1)) FPoints.push_back(V.Position);
    }
}

void TPolyline_::Changed(const void* Sender) {
    // Rebuilds first, so FPoints matches the vertices by the time the base class handles the
    // change.
    RebuildPoints();
    TCAD_Entity::Changed(Sender);
}

void TPolyline_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    // A thickness at or below 1e-12 in magnitude counts as none, so no lifted points are added.
    const bool Thick = std::fabs(Thickness()) > 1e-12;
    for (const TPoint3D& P : FPoints) {
        ExtendExtents(TransformPoint(P, M));
        // With a thickness, the box also covers each point raised by the thickness along object Z,
        // after both are taken through the object matrix.
        if (Thick) ExtendExtents(TransformPoint(AtZ(P, P.Z + Thickness()), M));
    }
    // Clears only the invalid-extents bit and leaves the other state bits unchanged.
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

// Without Faces, each point gets its own two-vertex strip from P up to height T. With Faces, every
// segment becomes a quad flattened to Z 0 and rising to Z T.
void TPolyline_::DrawWalls(TRenderContext& RC, bool Faces, bool Closed) const {
    const double T = Thickness();
    if (!Faces) {
        for (const TPoint3D& P : FPoints) {
            RC.Begin(TPrimitive::LineStrip);
            RC.Vertex(P);
            RC.Vertex(AtZ(P, T));
            RC.End();
        }
        return;
    }
    // The quads of the segments i -> i+1 (with the closing one), front faces and then, walked
    // backwards with each segment's ends exchanged, back faces.
    std::vector<std::pair<TPoint3D, TPoint3D>> Segments;
    for (size_t i = 0; i + 1 < FPoints.size(); ++i) Segments.push_back({AtZ(FPoints[i], 0), AtZ(FPoints[i + 1], 0)});
    // The closing segment is added only for a closed polyline with more than two points whose ends
    // are not already in the same place, so the wall is not drawn twice.
    if (Closed && FPoints.size() > 2 && !SamePlace2D(FPoints.front(), FPoints.back()))
        Segments.push_back({AtZ(FPoints.back(), 0), AtZ(FPoints.front(), 0)});
    const auto Quad = [&](const TPoint3D& A, const TPoint3D& B) {
        // The normal is Z × (B − A). For A=(0,0,0) and B=(1,0,0), Z × X = (0,1,0), which is the
        // left side of the direction of travel. Swapping A and B in the second pass flips it for
        // the back faces.
        RC.Normal(VectorNormalize(VectorCross(kZAxis, VectorSub(B, A))));
        RC.TexCoord(0, 0);
        RC.Vertex(A);
        RC.TexCoord(0, 1);
        RC.Vertex(AtZ(A, T));
        RC.TexCoord(1, 1);
        RC.Vertex(AtZ(B, T));
        RC.TexCoord(1, 0);
        RC.Vertex(B);
    };
    // Both passes are handed to DrawCullingBackFaces as one callback, so the front and back quad
    // sets are drawn under the same culling setup.
    DrawCullingBackFaces(RC, [&] {
        RC.Begin(TPrimitive::Quads);
        for (const auto& [A, B] : Segments) Quad(A, B);
        RC.End();
        RC.Begin(TPrimitive::Quads);
        for (auto It = Segments.rbegin(); It != Segments.rend(); ++It) Quad(It->second, It->first);
        RC.End();
    });
}

void TPolyline_::DrawCap(TRenderContext& RC, double Z, bool Filled, bool Closed, bool Top) const {
    TPointList Ring;
    for (const TPoint3D& P : FPoints) Ring.push_back(AtZ(P, Z));
    // The ring is closed only when the caller says the polyline is closed and its ends do not
    // already meet.
    const bool CloseRing = Closed && !FPoints.empty() && !SamePlace2D(FPoints.front(), FPoints.back());
    // A texture lies on the cap along the object axes.
    static constexpr TCapTexture kTexture{{1, 0, 0, 0}, {0, 1, 0, 0}};
    // The top cap faces +Z and the bottom cap −Z. The texture mapping is passed only when the
    // entity has a material name.
    DrawCapRing(RC, std::move(Ring), Filled, CloseRing, Top ? kZAxis : VectorNegate(kZAxis),
                MaterialName().empty() ? nullptr : &kTexture);
}

void TPolyline_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    // A dashed line type takes over the whole drawing. It runs before MultMatrix, so the object
    // matrix is not applied to it here, and the pushed matrix is popped before returning.
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
        RC.PopMatrix();
        return;
    }
    RC.MultMatrix(GetObjectCoords());
    const int32_t F = Flags();
    // Counts as closed when there are more than two points and either the closed flag is set or
    // the first and last points meet in X and Y.
    const bool Closed =
        FPoints.size() > 2 && (IsClosed() || (!FPoints.empty() && SamePlace2D(FPoints.front(), FPoints.back())));
    if (FPoints.empty()) {
        // nothing to draw
    } else if (Thickness() != 0.0) {
        // The draw flags choose caps and faced walls in every fill mode; in wire frame the polygon
        // mode shows them as outlines.
        DrawWalls(RC, (F & efShadedWalls) != 0, IsClosed());
        // Draw flag 1 fills the top cap, draw flag 2 the bottom one.
        if (Closed) {
            // The bottom cap is filled by the thickness-walls draw flag and the top cap by the
            // filled flag. Caps are drawn only when the outline counts as closed.
            DrawCap(RC, 0.0, (F & efThicknessWalls) != 0, IsClosed(), false);
            DrawCap(RC, Thickness(), (F & efFilled) != 0, IsClosed(), true);
        }
    } else if (!Closed) {
        // An open, flat outline is drawn as a plain strip through the points.
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : FPoints) RC.Vertex(P);
        RC.End();
    } else if ((F & (efFilled | efThicknessWalls)) != 0) {
        TPointList Ring = FPoints;
        // Appends the first point at Z 0 when the closed flag asks for a closing edge that the
        // points do not already make.
        if (IsClosed() && !SamePlace2D(FPoints.front(), FPoints.back())) Ring.push_back(AtZ(FPoints.front(), 0));
        DrawFlatFaces(RC, Ring, (F & efFilled) != 0, (F & efThicknessWalls) != 0);
    } else {
        // A closed outline with neither fill flag is drawn as a strip that returns to the first
        // point.
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : FPoints) RC.Vertex(P);
        RC.Vertex(FPoints.front());
        RC.End();
    }
    RC.PopMatrix();
}

void TPolyline_::AssignEntity(const TCAD_Entity& Source) {
    // Polyline fields are copied only when Source is itself a polyline. Base fields are assigned
    // in every case, and Changed then rebuilds the points.
    if (const auto* P = dynamic_cast<const TPolyline_*>(&Source)) {
        FBasePoint = P->FBasePoint;
        FPolylineFlag = P->FPolylineFlag;
        FStartWidth = P->FStartWidth;
        FEndWidth = P->FEndWidth;
        FVertexList.Assign(P->FVertexList);
    }
    TCAD_Entity::AssignEntity(Source);
    Changed(this);
}

void TPolyline_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    const int32_t n = PositionCount();
    // Fewer than two positions offers nothing to snap to.
    if (n < 2) return;
    std::vector<TSnapPoint> Points;
    // Every stored position is an endpoint candidate, frame vertices included.
    for (int32_t i = 0; i < n; ++i) Points.push_back({FVertexList.GetVertex(i)->Position, osEndPoint});
    for (int32_t i = 0; i < n; ++i) {
        const TTKVertex& V = *FVertexList.GetVertex(i);
        const bool Last = i == n - 1;
        // Arc segments (nonzero bulge) get no midpoint. The last vertex's segment exists only when
        // the polyline is closed. Example: three straight vertices, open, give 3 endpoints and 2
        // midpoints; closed, they give 3 midpoints.
        if (V.Bulge() != 0.0 || (Last && !IsClosed())) continue;
        Points.push_back({MidPoint(V.Position, FVertexList.GetVertex(Last ? 0 : i + 1)->Position), osMidPoint});
    }
    SnapPoints(CursorPixel, Projection, Result, Points);
}

bool TPolyline_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    // True only when every projected point lies in the rectangle. A failed projection counts as
    // not inside.
    return ProjectPoints(*this, Projection, FPoints, Pixels) && AllPixelsInRect(Pixels, Corner1, Corner2);
}

bool TPolyline_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    std::vector<TPoint> Pixels;
    // Needs at least two points. The projected points are treated as a polygon, and the cursor
    // pixel is tested against it.
    return FPoints.size() > 1 && ProjectPoints(*this, Projection, FPoints, Pixels) && PixelInPolygon(CursorPixel, Pixels);
}

bool TPolyline_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    if (FPoints.size() < 2) return false;
    std::vector<TPoint> Pixels, Lifted;
    if (!ProjectPoints(*this, Projection, FPoints, Pixels)) return false;
    const bool Thick = Thickness() != 0.0;
    // When there is a thickness, the points are projected a second time, raised along object Z, so
    // the vertical edges can be tested too.
    if (Thick) {
        TPointList Top;
        for (const TPoint3D& P : FPoints) Top.push_back(AtZ(P, P.Z + Thickness()));
        if (!ProjectPoints(*this, Projection, Top, Lifted)) return false;
    }
    for (size_t i = 0; i + 1 < Pixels.size(); ++i) {
        if (SegmentTouchesRect(Pixels[i], Pixels[i + 1], Corner1, Corner2)) return true;
        // The vertical edge at each segment's start is tested together with the segment.
        if (Thick && SegmentTouchesRect(Pixels[i], Lifted[i], Corner1, Corner2)) return true;
    }
    // The closing edge counts only for the closed flag, not for ends that merely coincide.
    return IsClosed() && SegmentTouchesRect(Pixels.back(), Pixels.front(), Corner1, Corner2);
}

void TPolyline_::Move(const TPoint3D& Offset) {
    for (int32_t i = 0; i < FVertexList.Count(); ++i) {
        TTKVertex& V = *FVertexList.GetVertex(i);
        // Offset is in world space. Each position goes to world through the extrusion, is shifted,
        // and is taken back to object coordinates.
        V.Position = WorldToObject(FExtrusion, VectorAdd(ObjectToWorld(FExtrusion, V.Position), Offset));
    }
    Changed(this);
}

bool TPolyline_::LineTypeOutline(TLineTypeOutline& Outline) {
    TPointList Points = VertexPositions();
    // Repeating the first point closes the outline for a closed polyline.
    if (IsClosed() && !Points.empty()) Points.push_back(Points.front());
    const TMatrix4D& M = GetObjectCoords();
    // The top runs at the thickness along the object Z axis, which is the extrusion in the world.
    for (const TPoint3D& P : Points) {
        Outline.Bottom.push_back(TransformPoint(P, M));
        if (Thickness() != 0.0) Outline.Top.push_back(TransformPoint(AtZ(P, P.Z + Thickness()), M));
    }
    // The offset between the bottom and top runs is the extrusion scaled by the thickness; it is
    // zero when there is none.
    Outline.JoinOffset = VectorScale(FExtrusion, Thickness());
    Outline.SeveralSegments = true;
    return true;
}

}  // namespace zeth::cad
