/*
 * Draws, bounds and hit-tests two polyline-based meshes. The polygon mesh treats its points as a
 * grid of Rows() by Columns() stored row by row, and ForEachStrip turns that grid into row and
 * column index strips that both drawing and the crossing test walk. The polyface mesh keeps vertex
 * positions in FPoints and rebuilds FFaces from the face records after them whenever the entity
 * changes. Drawing, projection, crossing and inside tests all pass each face through FaceCorners,
 * which skips faces with bad vertex numbers.
 */
#include "cad/MeshEntities.h"

#include <cmath>

#include "cad/Geometry.h"
#include "cad/LineTypeExpansion.h"
#include "cad/LineTypes.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

// ---- polygon mesh ------------------------------------------------------------------------------------

TPolygon_mesh_::TPolygon_mesh_(const TEntitySettings& Settings, const TPoint3D& BasePoint,
                               const TVertexList& Vertices, double StartWidth, double EndWidth, uint8_t PolylineFlag,
                               uint8_t AMCount, uint8_t ANCount, uint8_t AMDensity, uint8_t ANDensity,
                               uint8_t ASurfaceType)
    : TPolyline_(Settings, BasePoint, Vertices, StartWidth, EndWidth, PolylineFlag),
      MCount(AMCount),
      NCount(ANCount),
      MDensity(AMDensity),
      NDensity(ANDensity),
      SurfaceType(ASurfaceType) {}

// Row strips come first, then columns; rows close when pfClosedN is set and columns when pfClosed
// is set, only if CloseAsFlagged. Example: 2 rows of 3 give {0,1,2}, {3,4,5}, then {0,3}, {1,4},
// {2,5}.
template <class TStrip>
void TPolygon_mesh_::ForEachStrip(bool CloseAsFlagged, TStrip&& Strip) const {
    const int32_t R = Rows(), C = Columns();
    const int32_t n = static_cast<int32_t>(FPoints.size());
    // The closing index is added before filtering, and indices at or past the point count are
    // dropped, so a short point list yields shorter strips; a strip left empty is not passed on.
    const auto Emit = [&](std::vector<int32_t> Indices, bool Close) {
        if (Close && !Indices.empty()) Indices.push_back(Indices.front());
        std::vector<int32_t> Present;
        for (const int32_t i : Indices)
            if (i < n) Present.push_back(i);
        if (!Present.empty()) Strip(Present);
    };
    for (int32_t m = 0; m < R; ++m) {
        std::vector<int32_t> Row;
        for (int32_t k = 0; k < C; ++k) Row.push_back(m * C + k);
        Emit(Row, CloseAsFlagged && (PolylineFlag() & pfClosedN) != 0);
    }
    for (int32_t k = 0; k < C; ++k) {
        std::vector<int32_t> Column;
        for (int32_t m = 0; m < R; ++m) Column.push_back(k + m * C);
        Emit(Column, CloseAsFlagged && (PolylineFlag() & pfClosed) != 0);
    }
}

// Each point goes through the object coordinate system before widening the extents; the invalid
// flag is cleared only afterwards.
void TPolygon_mesh_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    for (const TPoint3D& P : FPoints) ExtendExtents(TransformPoint(P, M));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

// A dashed line type hands the whole drawing to RenderLineTyped; the solid path applies the object
// system itself and draws each strip as a line strip, both inside the same push and pop.
void TPolygon_mesh_::BuildList(TRenderContext& RC, bool Selected) {
    RC.PushMatrix();
    if (const TCAD_LType* LType = DashedLineType()) {
        RenderLineTyped(*this, *LType, RC, Selected);
    } else {
        RC.MultMatrix(GetObjectCoords());
        ForEachStrip(true, [&](const std::vector<int32_t>& Indices) {
            RC.Begin(TPrimitive::LineStrip);
            for (const int32_t i : Indices) RC.Vertex(FPoints[size_t(i)]);
            RC.End();
        });
    }
    RC.PopMatrix();
}

// Base fields first; the mesh counts and densities copy only from another polygon mesh and
// otherwise keep their values.
void TPolygon_mesh_::AssignEntity(const TCAD_Entity& Source) {
    TPolyline_::AssignEntity(Source);
    if (const auto* M = dynamic_cast<const TPolygon_mesh_*>(&Source)) {
        MCount = M->MCount;
        NCount = M->NCount;
        MDensity = M->MDensity;
        NDensity = M->NDensity;
        SurfaceType = M->SurfaceType;
    }
}

// Needs at least two points and a successful projection of all of them; Pixels shares FPoints'
// indices. Strips are walked unclosed, so closing edges are not tested, and the scan stops at the
// first segment touching the rectangle.
bool TPolygon_mesh_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    if (FPoints.size() < 2 || !ProjectPoints(*this, Projection, FPoints, Pixels)) return false;
    bool Hit = false;
    ForEachStrip(false, [&](const std::vector<int32_t>& Indices) {
        for (size_t i = 0; !Hit && i + 1 < Indices.size(); ++i)
            Hit = SegmentTouchesRect(Pixels[size_t(Indices[i])], Pixels[size_t(Indices[i + 1])], Corner1, Corner2);
    });
    return Hit;
}

// ---- polyface mesh -----------------------------------------------------------------------------------

TPolyface_mesh_::TPolyface_mesh_(const TEntitySettings& Settings, const TVertexList& Vertices, double StartWidth,
                                 double EndWidth, uint8_t PolylineFlag, int32_t VertexCount, int32_t FaceCount)
    : TPolyline_(FlatSettings(Settings), kOrigin, Vertices, StartWidth, EndWidth, PolylineFlag),
      FVertexCount(VertexCount),
      FFaceCount(FaceCount) {
    // Faces are built at once so FFaces matches the vertex list from construction on.
    RebuildFaces();
}

// FVertexCount limited to what the vertex list holds; negatives give 0.
int32_t TPolyface_mesh_::PositionCount() const { return std::clamp(FVertexCount, 0, FVertexList.Count()); }

// Face records follow the FVertexCount position records; the first missing one ends the scan, so
// FFaces can hold fewer than FFaceCount faces.
void TPolyface_mesh_::RebuildFaces() {
    FPoints = VertexPositions();
    FFaces.clear();
    for (int32_t j = 0; j < FFaceCount; ++j) {
        const TTKVertex* Record = FVertexList.GetVertex(FVertexCount + j);
        if (Record == nullptr) break;
        // The record's first integer is its flags, the next three are the vertex numbers.
        FFaces.push_back({{Record->Integers[1], Record->Integers[2], Record->Integers[3], Record->Integers[0]}});
    }
}

// The base handling runs first, then the faces are rebuilt from the current vertex list.
void TPolyface_mesh_::Changed(const void* Sender) {
    TPolyline_::Changed(Sender);
    RebuildFaces();
}

// Vertex numbers are 1-based and may exceed neither FVertexCount nor the stored positions; only
// the first three are read, so each face is drawn and tested as a triangle.
bool TPolyface_mesh_::FaceCorners(const TFace4& Face, TPoint3D (&Corners)[3]) const {
    for (int k = 0; k < 3; ++k) {
        const int32_t Index = Face.V[k];
        if (Index < 1 || Index > FVertexCount || Index > static_cast<int32_t>(FPoints.size())) return false;
        Corners[k] = FPoints[size_t(Index - 1)];
    }
    return true;
}

void TPolyface_mesh_::BuildList(TRenderContext& RC, bool /*Selected*/) {
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    // Texture coordinates are generated only for filled polygons with a material; the Enable and
    // Disable calls pair around the face loop.
    const bool Textured = !MaterialName().empty() && GetPolygonMode() == TPolygonMode::Fill;
    if (Textured) {
        RC.Enable(TCapability::TextureGenS);
        RC.Enable(TCapability::TextureGenT);
    }
    for (const TFace4& Face : FFaces) {
        TPoint3D C[3];
        if (!FaceCorners(Face, C)) continue;
        TPoint3D N = VectorNormalize(VectorCross(VectorSub(C[1], C[0]), VectorSub(C[2], C[0])));
        if (!IsFinitePoint(N)) N = kZAxis;  // a face without area
        RC.Normal(N);
        if (Textured) {
            // The texture lies in the face's plane, along the axes of the face's own system.
            const TPoint3D S = ObjectToWorld(N, kXAxis), T = ObjectToWorld(N, kYAxis);
            const double PlaneS[4] = {S.X, S.Y, S.Z, 0}, PlaneT[4] = {T.X, T.Y, T.Z, 0};
            RC.TexGenObjectPlane(TTexCoord::S, PlaneS);
            RC.TexGenObjectPlane(TTexCoord::T, PlaneT);
        }
        RC.Begin(TPrimitive::Triangles);
        for (const TPoint3D& P : C) RC.Vertex(P);
        RC.End();
    }
    if (Textured) {
        RC.Disable(TCapability::TextureGenS);
        RC.Disable(TCapability::TextureGenT);
    }
    RC.PopMatrix();
}

void TPolyface_mesh_::AssignEntity(const TCAD_Entity& Source) {
    // The counts are set before the base copy, the reverse of TPolygon_mesh_, so they already hold
    // the source's values while the base call runs.
    if (const auto* M = dynamic_cast<const TPolyface_mesh_*>(&Source)) {
        FVertexCount = M->FVertexCount;
        FFaceCount = M->FFaceCount;
    }
    TPolyline_::AssignEntity(Source);
}

// Faces with bad vertex numbers are skipped, but any failed projection returns false at once,
// leaving the triangles gathered so far in Triangles.
bool TPolyface_mesh_::ProjectedFaces(const TEntityProjection& Projection,
                                     std::vector<std::vector<TPoint>>& Triangles) {
    for (const TFace4& Face : FFaces) {
        TPoint3D C[3];
        if (!FaceCorners(Face, C)) continue;
        std::vector<TPoint> T;
        if (!ProjectPoints(*this, Projection, {C[0], C[1], C[2]}, T)) return false;
        Triangles.push_back(T);
    }
    return true;
}

// Each projected triangle is tested as a closed path; a projection failure counts as no crossing.
bool TPolyface_mesh_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<std::vector<TPoint>> Triangles;
    if (!ProjectedFaces(Projection, Triangles)) return false;
    for (const auto& T : Triangles)
        if (PathTouchesRect(T, true, Corner1, Corner2)) return true;
    return false;
}

// A cursor inside any projected triangle counts as inside; a projection failure counts as outside.
bool TPolyface_mesh_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    std::vector<std::vector<TPoint>> Triangles;
    if (!ProjectedFaces(Projection, Triangles)) return false;
    for (const auto& T : Triangles)
        if (PixelInPolygon(CursorPixel, T)) return true;
    return false;
}

}  // namespace zeth::cad
