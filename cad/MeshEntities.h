// The two meshes kept as heavy polylines. A polygon mesh is an M x N grid of vertices drawn as a
// wire net of rows and columns (each closed by a polyline flag); a polyface mesh is a list of
// vertex positions followed by face records that number three of them, drawn as lit triangles
// (textured through generated coordinates when it has a material). Counts that do not match the
// stored vertices are drawn as far as they go.
#pragma once

#include "cad/PolylineEntity.h"

namespace zeth::cad {

class TPolygon_mesh_ : public TPolyline_ {
  public:
    TPolygon_mesh_(const TEntitySettings& Settings, const TPoint3D& BasePoint, const TVertexList& Vertices,
                   double StartWidth, double EndWidth, uint8_t PolylineFlag, uint8_t MCount, uint8_t NCount,
                   uint8_t MDensity, uint8_t NDensity, uint8_t SurfaceType);

    uint8_t MCount, NCount, MDensity, NDensity, SurfaceType;
    // The grid drawn: the smoothed surface's density when a surface type is set, else the counts.
    int32_t Rows() const { return SurfaceType != 0 ? MDensity : MCount; }
    int32_t Columns() const { return SurfaceType != 0 ? NDensity : NCount; }

    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    // The net is not dashed: a dashed line type leaves it undrawn.
    bool LineTypeOutline(TLineTypeOutline&) override { return false; }

  private:
    // Calls Strip with the point indices of every row and then every column, closing ones included
    // when CloseAsFlagged; positions past the points are left out.
    template <class TStrip>
    void ForEachStrip(bool CloseAsFlagged, TStrip&& Strip) const;
};

// One face record of a polyface mesh: three 1-based vertex numbers and the record's flags.
class TPolyface_mesh_ : public TPolyline_ {
  public:
    TPolyface_mesh_(const TEntitySettings& Settings, const TVertexList& Vertices, double StartWidth, double EndWidth,
                    uint8_t PolylineFlag, int32_t VertexCount, int32_t FaceCount);

    int32_t VertexCount() const { return FVertexCount; }
    int32_t FaceCount() const { return FFaceCount; }
    const TFaceList& Faces() const { return FFaces; }
    // Points := the first VertexCount positions; one face per record after them.
    void RebuildFaces();

    // Extents, window selection and snaps are the polyline's, on the vertex positions only.
    void Changed(const void* Sender) override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool LineTypeOutline(TLineTypeOutline&) override { return false; }

  protected:
    int32_t PositionCount() const override;

  private:
    // The corners of a face whose three numbers lie in 1..VertexCount; false for any other face.
    bool FaceCorners(const TFace4& Face, TPoint3D (&Corners)[3]) const;
    // The projected triangles of the valid faces; false when a point has no pixel.
    bool ProjectedFaces(const TEntityProjection& Projection, std::vector<std::vector<TPoint>>& Triangles);

    int32_t FVertexCount;
    int32_t FFaceCount;
    TFaceList FFaces;
};

inline const bool kPolygonMeshRegistered = TEntityFactory::Register(etPolygonMesh, [](const TEntitySettings& S) {
    return std::make_unique<TPolygon_mesh_>(S, kOrigin, TVertexList(), 0.0, 0.0, 0, 0, 0, 0, 0, 0);
});
inline const bool kPolyfaceMeshRegistered = TEntityFactory::Register(etPolyfaceMesh, [](const TEntitySettings& S) {
    return std::make_unique<TPolyface_mesh_>(S, TVertexList(), 0.0, 0.0, 0, 0, 0);
});

}  // namespace zeth::cad
