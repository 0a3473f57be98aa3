// The straight segment of the drawing model and the ray. A line keeps world coordinates (its
// extrusion only sweeps the thickness, drawn as the outline of the swept rectangle). A ray keeps
// its base point in StartPoint and its direction in EndPoint; it is drawn, measured and
// window-selected as the segment from the base point to base point + direction, and never picked
// or snapped.
#pragma once

#include "cad/EntityList.h"
#include "cad/Geometry.h"

namespace zeth::cad {

class TLine_ : public TCAD_Entity {
  public:
    TLine_(const TEntitySettings& Settings, const TPoint3D& P1, const TPoint3D& P2);

    const TPoint3D& StartPoint() const { return FStartPoint; }
    const TPoint3D& EndPoint() const { return FEndPoint; }
    // Ignored within 1e-10 of the stored point; else stored, Changed and OnChange.
    void SetStartPoint(const TPoint3D& P);
    void SetEndPoint(const TPoint3D& P);
    // The two ends as drawn (a ray's second end is base point + direction).
    virtual TPoint3D DrawnEnd() const { return FEndPoint; }

    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;
    bool LineTypeOutline(TLineTypeOutline& Outline) override;
    int32_t IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                             const TEntityProjection& Projection) override;

  protected:
    TPoint3D FStartPoint;
    TPoint3D FEndPoint;
};

class TRay_ : public TLine_ {
  public:
    // P1 the base point, P2 the direction.
    TRay_(const TEntitySettings& Settings, const TPoint3D& P1, const TPoint3D& P2);
    TPoint3D DrawnEnd() const override { return VectorAdd(FStartPoint, FEndPoint); }
    void CalcExtents() override;
    bool Crossing(const TEntityProjection&, const TPoint&, const TPoint&) override { return false; }
    void Move(const TPoint3D& Offset) override;
    bool LineTypeOutline(TLineTypeOutline&) override { return false; }
};

inline const bool kLineRegistered = TEntityFactory::Register(etLine, [](const TEntitySettings& S) {
    return std::make_unique<TLine_>(S, kOrigin, kOrigin);
});
inline const bool kRayRegistered = TEntityFactory::Register(etRay, [](const TEntitySettings& S) {
    return std::make_unique<TRay_>(S, kOrigin, kOrigin);
});

}  // namespace zeth::cad
