/*
 * Implements the light-weight polyline entity. It keeps vertices with one bulge per vertex and
 * flattens them, through BulgePolylinePoints, into FOutline, which drawing, extents, snapping and
 * screen hit tests all read. The constructor, Changed and AssignEntity each rebuild the outline,
 * so the setters and Move, which end in Changed, keep it in step with the vertices. Object
 * coordinates add a shift by the elevation to the base system. A thickness extrudes along object
 * Z, with the bottom at 0 and the top at Thickness().
 */
#include "cad/LWPolylineEntity.h"

#include <cmath>

#include "cad/Geometry.h"
#include "cad/LineTypeExpansion.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

TLWPolyline_::TLWPolyline_(const TEntitySettings& Settings, const TPointList& Vertices, const TBulgelist& Bulges,
                           double Elevation, double ConstantWidth, int32_t PolylineFlag)
    : TCAD_Entity(Settings),
      FPolylineFlag(PolylineFlag),
      FElevation(Elevation),
      FConstantWidth(ConstantWidth),
      FVertices(Vertices) {
    // Pads or cuts the bulges to exactly one per vertex, so FBulges[i] is valid for any vertex
    // index, which SnapAt relies on. Example: 3 vertices with bulges {0.5} give {0.5, 0, 0}.
    FBulges.assign(FVertices.size(), 0.0);
    for (size_t i = 0; i < FBulges.size() && i < Bulges.size(); ++i) FBulges[i] = Bulges[i];
    // Builds the outline at once, so extents and drawing have points before the first Changed.
    RebuildOutline();
}

void TLWPolyline_::SetElevation(double Value) { ChangeField(FElevation, Value); }
void TLWPolyline_::SetConstantWidth(double Value) { ChangeField(FConstantWidth, Value); }
void TLWPolyline_::SetPolylineFlag(int32_t Value) { ChangeField(FPolylineFlag, Value); }

void TLWPolyline_::RebuildOutline() {
    // An empty vertex list leaves the outline as it was rather than clearing it.
    if (FVertices.empty()) return;
    // Flattens each bulge arc into points and replaces the whole outline with the result.
    FOutline = BulgePolylinePoints(FVertices, FBulges, FPolylineFlag)->ToPointList();
}

void TLWPolyline_::Changed(const void* Sender) {
    // Rebuilds before the base Changed, so whatever the base reacts with already sees the new
    // outline.
    RebuildOutline();
    TCAD_Entity::Changed(Sender);
}

void TLWPolyline_::BuildObjectCoords() {
    TCAD_Entity::BuildObjectCoords();
    *FObjectCoords = MatrixMultiply(TranslationMatrix({0.0, 0.0, FElevation}), *FObjectCoords);
}

bool TLWPolyline_::OutlineClosed() const {
    if (Closed()) return true;
    if (FOutline.size() < 2) return false;
    const TPoint3D& A = FOutline.front();
    const TPoint3D& B = FOutline.back();
    // Only X and Y are compared, within kPointEpsilon. A single point counts as closed only
    // through the flag.
    return std::fabs(A.X - B.X) <= kPointEpsilon && std::fabs(A.Y - B.Y) <= kPointEpsilon;
}

void TLWPolyline_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    const TPoint3D T{0.0, 0.0, Thickness()};
    for (const TPoint3D& P : FOutline) {
        ExtendExtents(TransformPoint(P, M));
        // A thick outline also adds each point lifted by the thickness, so the extents cover the
        // top of the prism.
        if (Thickness() != 0.0) ExtendExtents(TransformPoint(VectorAdd(P, T), M));
    }
    // Clearing the flag marks the extents as current.
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

// One cap at height Z: filled, the polygon of the outline from both sides (the side toward the
// cap's outside first); else its outline.
void TLWPolyline_::DrawCap(TRenderContext& RC, double Z, bool Filled, bool TopCap) {
    TPointList Polygon;
    Polygon.reserve(FOutline.size() + 1);
    // The cap is the flattened outline flattened again to height Z.
    for (const TPoint3D& P : FOutline) Polygon.push_back({P.X, P.Y, Z});
    const bool CloseRing =
        Closed() && !Polygon.empty() && !PointsEqual(Polygon.back(), Polygon.front(), kPointEpsilon);
    const TPoint3D Outward{0.0, 0.0, TopCap ? 1.0 : -1.0};
    // A texture lies on the cap along the world axes seen from its outside.
    const TPoint3D S = ObjectToWorld(Outward, kXAxis), T = ObjectToWorld(Outward, kYAxis);
    const TCapTexture Texture{{S.X, S.Y, S.Z, 0.0}, {T.X, T.Y, T.Z, 0.0}};
    // Texture coordinates are passed only for an entity with a material that is drawn filled.
    const bool Textured = !MaterialName().empty() && GetPolygonMode() == TPolygonMode::Fill;
    DrawCapRing(RC, std::move(Polygon), Filled, CloseRing, Outward, Textured ? &Texture : nullptr);
}

void TLWPolyline_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    // A dashed line type takes over all drawing here, without the object matrix. Popping before
    // the return keeps the matrix stack balanced.
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
        RC.PopMatrix();
        return;
    }
    RC.MultMatrix(GetObjectCoords());
    const bool Wire = GetPolygonMode() == TPolygonMode::Line;
    // efFilled fills the top cap and the flat polygon, and efThicknessWalls fills the bottom cap.
    // Wire-frame mode turns off all filling and shaded walls.
    const bool FillTop = !Wire && (Flags() & efFilled);
    const bool FillBottom = !Wire && (Flags() & efThicknessWalls);
    const bool WallFaces = !Wire && (Flags() & efShadedWalls);
    const double T = Thickness();
    const size_t n = FOutline.size();
    // An empty outline draws nothing, but the matrix is still popped below.
    if (n == 0) {
    } else if (T != 0.0) {
        if (WallFaces) {
            for (size_t i = 0; i + 1 < n; ++i) DrawThickness(RC, FOutline[i], FOutline[i + 1], true);
            // The closing wall, unless the outline already ends where it starts.
            if (Closed() && n > 2 && !PointsEqual(FOutline[n - 1], FOutline[0], kPointEpsilon))
                DrawThickness(RC, FOutline[n - 1], FOutline[0], true);
        } else {
            // Without shaded walls each outline point gets one vertical edge from Z 0 to the
            // thickness. The top and bottom come from the caps.
            RC.Begin(TPrimitive::Lines);
            for (const TPoint3D& P : FOutline) {
                RC.Vertex(P);
                RC.Vertex({P.X, P.Y, T});
            }
            RC.End();
        }
        // Caps need a closed outline with at least three points. An unfilled cap is drawn as its
        // outline.
        if (OutlineClosed() && n > 2) {
            DrawCap(RC, 0.0, FillBottom, false);
            DrawCap(RC, T, FillTop, true);
        }
    } else if (!OutlineClosed() || n < 3) {
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : FOutline) RC.Vertex(P);
        RC.End();
    } else if (Flags() & (efFilled | efThicknessWalls)) {
        TPointList Polygon = FOutline;
        if (Closed() && !PointsEqual(Polygon.back(), Polygon.front(), kPointEpsilon))
            Polygon.push_back({Polygon.front().X, Polygon.front().Y, 0.0});
        DrawFlatFaces(RC, Polygon, (Flags() & efFilled) != 0, (Flags() & efThicknessWalls) != 0);
    } else {
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : FOutline) RC.Vertex(P);
        // Repeating the first point closes the strip.
        RC.Vertex(FOutline.front());
        RC.End();
    }
    RC.PopMatrix();
}

void TLWPolyline_::AssignEntity(const TCAD_Entity& Source) {
    if (const auto* L = dynamic_cast<const TLWPolyline_*>(&Source)) {
        // The geometry is copied first. The setters below then call Changed with the copied
        // vertices already in place.
        FVertices = L->FVertices;
        FBulges.assign(FVertices.size(), 0.0);
        for (size_t i = 0; i < FBulges.size() && i < L->FBulges.size(); ++i) FBulges[i] = L->FBulges[i];
        FOutline = L->FOutline;
        SetElevation(L->FElevation);
        SetConstantWidth(L->FConstantWidth);
        SetPolylineFlag(L->FPolylineFlag);
        SetExtrusion(L->Extrusion());
        // The width lists are copied into new lists only when the source has them.
        auto CopyWidths = [](const std::unique_ptr<TDoubleList>& From, std::unique_ptr<TDoubleList>& To) {
            if (!From) return;
            To = std::make_unique<TDoubleList>();
            To->Assign(From.get());
        };
        CopyWidths(L->FStartWidths, FStartWidths);
        CopyWidths(L->FEndWidths, FEndWidths);
    }
    // The base part is assigned after the polyline fields. For a source of another type only this
    // and the rebuild below run.
    TCAD_Entity::AssignEntity(Source);
    RebuildOutline();
}

void TLWPolyline_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    if (FVertices.empty()) return;
    std::vector<TSnapPoint> Points;
    const size_t n = FVertices.size();
    for (const TPoint3D& V : FVertices) Points.push_back({V, osEndPoint});
    for (size_t i = 0; i + 1 < n; ++i)
        if (FBulges[i] == 0.0) Points.push_back({MidPoint(FVertices[i], FVertices[i + 1]), osMidPoint});
    // Endpoints come from every vertex, but midpoints only from straight segments (bulge 0). The
    // closing segment from the last vertex back to the first uses the last bulge.
    if (Closed() && FBulges[n - 1] == 0.0) Points.push_back({MidPoint(FVertices[n - 1], FVertices[0]), osMidPoint});
    SnapPoints(CursorPixel, Projection, Result, Points);
}

bool TLWPolyline_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    if (FOutline.size() < 2) return false;
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Bottom, Top;
    // A failed projection means no hit. The bottom polygon is tested first.
    if (!ProjectPoints(*this, Projection, Screen, FOutline, Bottom)) return false;
    if (PixelInPolygon(CursorPixel, Bottom)) return true;
    if (Thickness() == 0.0 || !ProjectLifted(*this, Projection, Screen, FOutline, {0.0, 0.0, Thickness()}, Top))
        return false;
    // A thick polyline is also hit inside its projected top or on its walls.
    return PixelInPolygon(CursorPixel, Top) || PixelInWalls(CursorPixel, Bottom, Top);
}

bool TLWPolyline_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Bottom, Top;
    if (!ProjectPoints(*this, Projection, Screen, FOutline, Bottom)) return false;
    const bool Thick = Thickness() != 0.0 &&
                       ProjectLifted(*this, Projection, Screen, FOutline, {0.0, 0.0, Thickness()}, Top);
    for (size_t i = 0; i + 1 < Bottom.size(); ++i) {
        // Each segment tests its bottom edge and, when thick, its top edge and the vertical edge
        // at its start.
        if (SegmentTouchesRect(Bottom[i], Bottom[i + 1], Corner1, Corner2)) return true;
        if (Thick && (SegmentTouchesRect(Top[i], Top[i + 1], Corner1, Corner2) ||
                      SegmentTouchesRect(Bottom[i], Top[i], Corner1, Corner2)))
            return true;
    }
    return false;
}

bool TLWPolyline_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    TPixelList Pixels;
    // Every projected outline point must lie in the window.
    return ProjectPoints(*this, Projection, ScreenMatrix(Projection), FOutline, Pixels) &&
           AllPixelsInRect(Pixels, Corner1, Corner2);
}

void TLWPolyline_::Move(const TPoint3D& Offset) {
    // Converts the world offset into the object system. X and Y go into the vertices, and Z goes
    // into the elevation. Example: with the Z axis as extrusion, (1, 2, 3) moves the vertices by 1
    // and 2 and raises the elevation by 3.
    const TPoint3D D = WorldToObject(FExtrusion, Offset);
    for (TPoint3D& V : FVertices) V = {V.X + D.X, V.Y + D.Y, V.Z};
    SetElevation(FElevation + D.Z);
    // Called even when the elevation is unchanged, so the outline follows the new X and Y.
    Changed(this);
    TCAD_Entity::Move(Offset);
}

bool TLWPolyline_::LineTypeOutline(TLineTypeOutline& Outline) {
    const TMatrix4D& M = GetObjectCoords();
    // Appends points transformed to world coordinates and does not clear what Outline already
    // holds.
    for (const TPoint3D& P : FOutline) Outline.Bottom.push_back(TransformPoint(P, M));
    if (Thickness() != 0.0) {
        // The top in the polyline's own system, so it stands above the bottom along the extrusion.
        for (const TPoint3D& P : FOutline) Outline.Top.push_back(TransformPoint(VectorAdd(P, {0, 0, Thickness()}), M));
        // Shifts a join from the bottom to the top along the extrusion by the thickness.
        Outline.JoinOffset = VectorScale(FExtrusion, Thickness());
    }
    Outline.SeveralSegments = true;
    return true;
}

TLWPolyline_* AddLWPolyline(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                            const TPoint3D& Extrusion, double Thickness, const TPointList& Vertices,
                            const TBulgelist& Bulges, double Elevation, double ConstantWidth, int32_t PolylineFlag) {
    const TEntitySettings S = MakeEntitySettings(etLWPolyline, LineWeight, Hidden, LineTypeScale, Extrusion, Thickness);
    // AddNew makes the entity in List and returns it.
    return List.AddNew<TLWPolyline_>(S, Vertices, Bulges, Elevation, ConstantWidth, PolylineFlag);
}

}  // namespace zeth::cad
