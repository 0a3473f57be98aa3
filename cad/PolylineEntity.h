// The heavy polyline: a list of vertex objects, each with its own position, bulge and vertex
// flags, from which it derives the point sequence it draws, hit-tests and snaps on. Bulges are kept
// but every segment is drawn straight. A fitted polyline (curve or spline fit) draws its fit
// vertices and keeps the spline frame's control vertices apart. It is the base of the meshes.
#pragma once

#include "cad/EntityList.h"
#include "cad/Geometry.h"

namespace zeth::cad {

// Polyline flags.
enum TPolylineFlags : int32_t {
    pfClosed = 1,
    pfCurveFit = 2,
    pfSplineFit = 4,
    pfClosedN = 32,  // a polygon mesh's rows are closed
};

// The vertex flag of a spline frame's control vertex.
constexpr int32_t vfFrameControl = 16;

class TPolyline_ : public TCAD_Entity {
  public:
    TPolyline_(const TEntitySettings& Settings, const TPoint3D& BasePoint, const TVertexList& Vertices,
               double StartWidth, double EndWidth, uint8_t PolylineFlag);

    const TPoint3D& BasePoint() const { return FBasePoint; }
    int32_t PolylineFlag() const { return FPolylineFlag; }
    double StartWidth() const { return FStartWidth; }
    double EndWidth() const { return FEndWidth; }
    const TVertexList& VertexList() const { return FVertexList; }
    // The drawn points and the control frame of a fitted polyline, in object coordinates.
    const TPointList& Points() const { return FPoints; }
    const TPointList& FramePoints() const { return FFramePoints; }
    bool IsClosed() const { return (FPolylineFlag & pfClosed) != 0; }
    // Vertex positions and bulges as the intersections read them (every vertex, as stored).
    TPointList VertexPositions() const;
    TBulgelist VertexBulges() const;

    void SetPolylineFlag(int32_t Value);
    // Replaces the vertices by copies of Source's; then Changed.
    void SetVertices(const TVertexList& Source);
    // Recomputes Points and FramePoints from the vertices.
    void RebuildPoints();

    void Changed(const void* Sender) override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;
    int32_t IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                             const TEntityProjection& Projection) override;
    bool LineTypeOutline(TLineTypeOutline& Outline) override;

  protected:
    // The leading vertices that are positions (a polyface mesh keeps face records after them).
    virtual int32_t PositionCount() const { return FVertexList.Count(); }
    TPointList FPoints;
    TVertexList FVertexList;

  private:
    void DrawWalls(TRenderContext& RC, bool Faces, bool Closed) const;
    void DrawCap(TRenderContext& RC, double Z, bool Filled, bool Closed, bool Top) const;

    TPoint3D FBasePoint;
    int32_t FPolylineFlag;
    double FStartWidth;
    double FEndWidth;
    TPointList FFramePoints;
};

inline const bool kPolylineRegistered = TEntityFactory::Register(etPolyline, [](const TEntitySettings& S) {
    return std::make_unique<TPolyline_>(S, kOrigin, TVertexList(), 0.0, 0.0, 0);
});

}  // namespace zeth::cad
