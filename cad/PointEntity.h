// The point entity and the base of every kind with one base point (texts, block references,
// circles, arcs, ellipses, arrows, hatches, planes): the base point and a rotation about the object
// Z axis become part of the object coordinate system. A point draws as a marker whose shape and
// size follow the drawing's PointMode and PointSize header variables.
#pragma once

#include "cad/EntityList.h"

namespace zeth::cad {

class TPoint_ : public TCAD_Entity {
  public:
    TPoint_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position);

    // Object coordinates of the extrusion (world coordinates for the point entity itself).
    const TPoint3D& Position() const { return FPosition; }
    // Degrees about the object Z axis.
    TDegrees Rotation() const { return FRotation; }
    void SetPosition(const TPoint3D& Value);
    virtual void SetRotation(TDegrees Value);

    void BuildObjectCoords() override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

    // The marker parts in marker units (the marker is scaled and turned by BuildList).
    static void DrawPointShape(TRenderContext& RC, uint8_t Shape);
    static void DrawPointFrame(TRenderContext& RC, uint8_t Frame);
    // Where the point is drawn, in world coordinates.
    TPoint3D DrawnPlace();

  protected:
    TPoint3D FPosition;
    TDegrees FRotation;

  private:
    // PointSize and PointMode as this point uses them (a line-type cache draws plain dots).
    void MarkerSettings(double& Size, int32_t& Mode) const;
};

inline const bool kPointRegistered = TEntityFactory::Register(
    etPoint, [](const TEntitySettings& S) { return std::make_unique<TPoint_>(S, TDegrees(0), kOrigin); });

}  // namespace zeth::cad
