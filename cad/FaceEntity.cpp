/*
 * Implements drawing, extents, snapping, window and point picking, moving and copying for the
 * four-cornered face and the solid, plus the AddSolid factory. Corners are stored in object
 * coordinates. GetObjectCoords maps them to world for extents and rendering, and TopCorners lifts
 * them by the thickness for the solid's top and walls. Rendering goes through DrawQuad, which sets
 * the normal and optional texture planes. The selection tests project the corners to pixels with
 * ProjectPoints and test them against the window rectangle or the cursor.
 */
#include "cad/FaceEntity.h"

#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/Globals.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

namespace {
bool FillModeOne(const TCAD_Entity& E) {
    const TCAD_Drawing* Doc = E.Document();
    // With no document the result is false, so the face draws only its outline. The const_cast is
    // there only to reach Globals().
    return Doc && const_cast<TCAD_Drawing*>(Doc)->Globals().FillMode() == 1;
}
}  // namespace

// ---- face ----------------------------------------------------------------------------------------------------------

T3DFace_::T3DFace_(const TEntitySettings& Settings, const TPoint3D& C1, const TPoint3D& C2, const TPoint3D& C3,
                   const TPoint3D& C4, uint8_t EdgeFlags)
    : TCAD_Entity(Settings), FCorners{C1, C2, C3, C4}, FEdgeFlags(EdgeFlags) {
    // The flag stays set until CalcExtents clears it.
    SetFlags(Flags() | efFilled | efThicknessWalls);
    FStateFlags |= sfExtentsInvalid;
}

std::array<TPoint3D, 4> T3DFace_::TopCorners() const {
    std::array<TPoint3D, 4> Top = FCorners;
    // Only object Z changes, so a negative thickness puts the top below the base.
    for (TPoint3D& P : Top) P.Z += Thickness();
    return Top;
}

void T3DFace_::DrawQuad(TRenderContext& RC, const TPoint3D& A, const TPoint3D& B, const TPoint3D& C,
                        const TPoint3D& D) const {
    // A coincident corner is swapped for D, so the normal still comes from two real edges. For
    // example, A=B=(0,0,0), C=(0,1,0), D=(1,1,0) gives E1=(1,1,0), E2=(0,1,0) and a normal of
    // (0,0,1).
    const TPoint3D E1 = VectorSub(PointsEqual(A, B, kPointEpsilon) ? D : B, A);
    const TPoint3D E2 = VectorSub(PointsEqual(A, C, kPointEpsilon) ? D : C, A);
    const TPoint3D N = VectorNormalize(VectorCross(E1, E2));
    // Generated texture coordinates are switched off again after the strip, so later drawing is
    // untextured.
    const bool TexGen = !MaterialName().empty() && GetPolygonMode() == TPolygonMode::Fill;
    if (TexGen) {
        // The face's own X and Y axes, turned with the first edge's direction and laid into the XY plane.
        const TDegrees Angle = VectorAngle({E1.X, E1.Y, 0.0});
        auto Plane = [&](const TPoint3D& Axis, double Out[4]) {
            TPoint3D V = RotatePointAbout(kOrigin, ObjectToWorld(N, Axis), Angle);
            V.Z = 0.0;
            const double L = VectorLength(V);
            // A projected axis of nearly zero length falls back to the unrotated axis, which
            // avoids a division by zero.
            V = L > 1e-12 ? VectorScale(V, 1.0 / L) : Axis;
            // W is 0, so S and T depend only on the object-space vertex position.
            Out[0] = V.X, Out[1] = V.Y, Out[2] = V.Z, Out[3] = 0.0;
        };
        double S[4], T[4];
        Plane(kXAxis, S);
        Plane(kYAxis, T);
        RC.TexGenObjectPlane(TTexCoord::S, S);
        RC.TexGenObjectPlane(TTexCoord::T, T);
        RC.Enable(TCapability::TextureGenS);
        RC.Enable(TCapability::TextureGenT);
    }
    RC.Begin(TPrimitive::TriangleStrip);
    RC.Normal(N);
    // The strip makes triangles ABC and BCD. Because D is opposite A, they cover the quad.
    for (const TPoint3D* P : {&A, &B, &C, &D}) RC.Vertex(*P);
    RC.End();
    if (TexGen) {
        RC.Disable(TCapability::TextureGenS);
        RC.Disable(TCapability::TextureGenT);
    }
}

void T3DFace_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    // Thickness is not counted here; the solid's override adds the top corners.
    for (const TPoint3D& P : FCorners) ExtendExtents(TransformPoint(P, M));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void T3DFace_::BuildList(TRenderContext& RC, bool) {
    const auto& C = FCorners;
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    const bool Fill = FillModeOne(*this);
    // Both sides need FILLMODE 1 as well as their flag.
    const bool Front = (Flags() & efFilled) && Fill, Back = (Flags() & efThicknessWalls) && Fill;
    // An unfilled face is drawn as a closed loop; for a triangle, the repeated corner adds a
    // zero-length edge.
    if (!Front) {
        RC.Begin(TPrimitive::LineLoop);
        for (const TPoint3D& P : C) RC.Vertex(P);
        RC.End();
    }
    auto Faces = [&] {
        // Perimeter order C0, C1, C2, C3 is passed as C0, C1, C3, C2, so D is opposite A.
        if (Front) DrawQuad(RC, C[0], C[1], C[3], C[2]);
        // The back starts from C1 with the winding reversed, so its normal points the other way
        // from the front's.
        if (Back) DrawQuad(RC, C[1], C[0], C[2], C[3]);
    };
    if (Front && Back)
        DrawCullingBackFaces(RC, Faces);
    else
        Faces();
    RC.PopMatrix();
}

void T3DFace_::AssignEntity(const TCAD_Entity& Source) {
    // Corners and edge flags come only from another face or solid. All other kinds copy just the
    // base part.
    if (const auto* F = dynamic_cast<const T3DFace_*>(&Source)) {
        FCorners = F->FCorners;
        FEdgeFlags = F->FEdgeFlags;
    }
    TCAD_Entity::AssignEntity(Source);
}

void T3DFace_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    const auto& C = FCorners;
    // Edges 1-2, 2-3, 3-4 and, unless the fourth corner closes a triangle on the first, 4-1.
    std::vector<std::pair<TPoint3D, TPoint3D>> Edges{{C[0], C[1]}, {C[1], C[2]}, {C[2], C[3]}};
    if (!PointsEqual(C[3], C[0], kPointEpsilon)) Edges.push_back({C[3], C[0]});
    std::vector<TSnapPoint> Points;
    for (const TPoint3D& P : C) Points.push_back({P, osEndPoint});
    for (const auto& [A, B] : Edges) Points.push_back({MidPoint(A, B), osMidPoint});
    // Perpendicular feet are tried only after SnapPoints returns true.
    if (!SnapPoints(CursorPixel, Projection, Result, Points)) return;
    const TCAD_Drawing* Doc = Document();
    const TPoint3D* Ref = Doc ? Doc->SnapRefPoint() : nullptr;
    if (!Ref || !(SnapMode() & osPerpendicular) || !Projection.Project) return;
    TMatrix4D World = GetObjectCoords();
    // In a block insert, the insert matrix is applied after the object transform, so the feet lie
    // in the same space as the reference point.
    if (OwnerList() && OwnerList()->ListKind() == lkBlockInsert) World = MatrixMultiply(World, OwnerList()->Matrix);
    for (const auto& [A, B] : Edges) {
        const TPoint3D F = ProjectPointOnLine(*Ref, TransformPoint(A, World), TransformPoint(B, World));
        TPoint Pixel;
        // Result.Entity is set only when the offered point is accepted.
        if (Projection.Project(F, Projection.Matrix, Pixel) && OfferSnapPoint(Pixel, CursorPixel, F, osPerpendicular, Result))
            Result.Entity = this;
    }
}

bool T3DFace_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Pixels;
    const TPointList Corners(FCorners.begin(), FCorners.end());
    // All four base corners must fall inside the window. With thickness, the top corners are also
    // checked, reusing Pixels.
    if (!ProjectPoints(*this, Projection, Screen, Corners, Pixels) || !AllPixelsInRect(Pixels, Corner1, Corner2))
        return false;
    if (Thickness() == 0.0) return true;
    const auto Top = TopCorners();
    return ProjectPoints(*this, Projection, Screen, TPointList(Top.begin(), Top.end()), Pixels) &&
           AllPixelsInRect(Pixels, Corner1, Corner2);
}

bool T3DFace_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    TPixelList P;
    if (!ProjectPoints(*this, Projection, ScreenMatrix(Projection), TPointList(FCorners.begin(), FCorners.end()), P))
        return false;
    // Only the four projected base edges are checked; the solid adds the top edges and the
    // vertical edges.
    for (const auto& [i, j] : {std::pair{1, 0}, {2, 1}, {3, 2}, {0, 3}})
        if (SegmentTouchesRect(P[size_t(i)], P[size_t(j)], Corner1, Corner2)) return true;
    return false;
}

bool T3DFace_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList Bottom, Top;
    if (!ProjectPoints(*this, Projection, Screen, TPointList(FCorners.begin(), FCorners.end()), Bottom)) return false;
    if (PixelInPolygon(CursorPixel, Bottom)) return true;
    if (Thickness() == 0.0) return false;
    const auto T = TopCorners();
    if (!ProjectPoints(*this, Projection, Screen, TPointList(T.begin(), T.end()), Top)) return false;
    // A thick face also counts the top polygon and the walls joining the base to the top.
    return PixelInPolygon(CursorPixel, Top) || PixelInWalls(CursorPixel, Bottom, Top);
}

void T3DFace_::Move(const TPoint3D& Offset) {
    // The world offset is turned into the extrusion's object system before it is added to the
    // corners.
    const TPoint3D D = WorldToObject(FExtrusion, Offset);
    for (TPoint3D& P : FCorners) P = VectorAdd(P, D);
    Changed(this);
}

// ---- solid ---------------------------------------------------------------------------------------------------------

TSolid_::TSolid_(const TEntitySettings& Settings, const TPoint3D& C1, const TPoint3D& C2, const TPoint3D& C3,
                 const TPoint3D& C4)
    : T3DFace_(Settings, C1, C2, C3, C4, 0) {}

void TSolid_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    for (const TPoint3D& P : FCorners) ExtendExtents(TransformPoint(P, M));
    if (Thickness() != 0.0)
        for (const TPoint3D& P : TopCorners()) ExtendExtents(TransformPoint(P, M));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TSolid_::BuildList(TRenderContext& RC, bool Selected) {
    if (Thickness() == 0.0) {
        // A zero-thickness solid is drawn as a face, so FILLMODE rules apply again.
        T3DFace_::BuildList(RC, Selected);
        return;
    }
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    auto Base = FCorners;
    auto Top = TopCorners();
    // Each wall joins corner i to corner (i+1)%4, so the last wall closes back to corner 0.
    for (size_t i = 0; i < 4; ++i) DrawThickness(RC, Base[i], Base[(i + 1) % 4], false);
    // The lower face is always the bottom, so both caps face outwards.
    if (Thickness() < 0.0) std::swap(Base, Top);
    // The bottom cap uses the face's back winding, and the top uses its front winding.
    DrawQuad(RC, Base[1], Base[0], Base[2], Base[3]);
    DrawQuad(RC, Top[0], Top[1], Top[3], Top[2]);
    RC.PopMatrix();
}

void TSolid_::AssignEntity(const TCAD_Entity& Source) {
    T3DFace_::AssignEntity(Source);
    // The thickness is set after the base copy, and only from another solid.
    if (const auto* S = dynamic_cast<const TSolid_*>(&Source)) SetThickness(S->Thickness());
}

bool TSolid_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    if (T3DFace_::Crossing(Projection, Corner1, Corner2)) return true;
    if (Thickness() == 0.0) return false;
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TPixelList B, T;
    const auto Top = TopCorners();
    if (!ProjectPoints(*this, Projection, Screen, TPointList(FCorners.begin(), FCorners.end()), B) ||
        !ProjectPoints(*this, Projection, Screen, TPointList(Top.begin(), Top.end()), T))
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (SegmentTouchesRect(T[i], T[(i + 1) % 4], Corner1, Corner2)) return true;
    for (size_t i = 0; i < 4; ++i)
        if (SegmentTouchesRect(B[i], T[i], Corner1, Corner2)) return true;
    return false;
}

TSolid_* AddSolid(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale, const TPoint3D& C1,
                  const TPoint3D& C2, const TPoint3D& C3, const TPoint3D& C4, const TPoint3D& Extrusion,
                  double Thickness) {
    // AddNew then fills in the drawing's current colour, layer and line type, and adds the solid
    // to List.
    const TEntitySettings S = MakeEntitySettings(etSolid, LineWeight, Hidden, LineTypeScale, Extrusion, Thickness);
    return List.AddNew<TSolid_>(S, C1, C2, C3, C4);
}

}  // namespace zeth::cad
