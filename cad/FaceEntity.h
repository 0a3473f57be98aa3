// The flat four-cornered face and the solid (the face swept along its extrusion by its thickness
// into a closed prism). Corners are in the object system of the extrusion, in perimeter order; a
// fourth corner equal to the third makes a triangle. A face fills its front and back only with
// FILLMODE 1 (otherwise its outline); a solid always draws its faces, so the polygon mode decides
// whether they look filled.
#pragma once

#include <array>

#include "cad/EntityList.h"

namespace zeth::cad {

class T3DFace_ : public TCAD_Entity {
  public:
    T3DFace_(const TEntitySettings& Settings, const TPoint3D& C1, const TPoint3D& C2, const TPoint3D& C3,
             const TPoint3D& C4, uint8_t EdgeFlags);

    const TPoint3D& Corner1() const { return FCorners[0]; }
    const TPoint3D& Corner2() const { return FCorners[1]; }
    const TPoint3D& Corner3() const { return FCorners[2]; }
    const TPoint3D& Corner4() const { return FCorners[3]; }
    const std::array<TPoint3D, 4>& Corners() const { return FCorners; }
    uint8_t EdgeFlags() const { return FEdgeFlags; }

    // One filled quadrilateral as a triangle strip A, B, C, D (A, B adjacent, C adjacent to A, D
    // opposite A) with the normal (B - A) x (C - A), texture coordinates generated for a material.
    void DrawQuad(TRenderContext& RC, const TPoint3D& A, const TPoint3D& B, const TPoint3D& C, const TPoint3D& D) const;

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

  protected:
    // The corners lifted by the thickness (object coordinates).
    std::array<TPoint3D, 4> TopCorners() const;
    std::array<TPoint3D, 4> FCorners;

  private:
    uint8_t FEdgeFlags;
};

class TSolid_ : public T3DFace_ {
  public:
    TSolid_(const TEntitySettings& Settings, const TPoint3D& C1, const TPoint3D& C2, const TPoint3D& C3,
            const TPoint3D& C4);

    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
};

// A solid made with the drawing's current colour, layer and line type; corners in the object
// system of the extrusion.
TSolid_* AddSolid(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale, const TPoint3D& C1,
                  const TPoint3D& C2, const TPoint3D& C3, const TPoint3D& C4, const TPoint3D& Extrusion,
                  double Thickness);

inline const bool k3DFaceRegistered = TEntityFactory::Register(et3DFace, [](const TEntitySettings& S) {
    return std::make_unique<T3DFace_>(S, kOrigin, kOrigin, kOrigin, kOrigin, 0);
});
inline const bool kSolidRegistered = TEntityFactory::Register(etSolid, [](const TEntitySettings& S) {
    return std::make_unique<TSolid_>(S, kOrigin, kOrigin, kOrigin, kOrigin);
});

}  // namespace zeth::cad
