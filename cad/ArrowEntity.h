// Solid arrows. TArrow_ points along its object Z axis from its base point: a shaft cylinder with a
// bottom cap, then a cone head with the ring under it, all GLU quadrics. TRoundArrow_ is a round
// tube bent along an arc about its base point in the object XY plane, closed at the start, with a
// cone head at the end of the arc. Neither offers snap points; both are candidates of the pick
// square so that other entities can snap to intersections with them.
#pragma once

#include "cad/QuadricPoint.h"

namespace zeth::cad {

class TArrow_ : public TQuadricPoint_ {
  public:
    TArrow_(const TEntitySettings& Settings, int32_t Slices, double ShaftLength, double ShaftRadius, double HeadRadius,
            double HeadLength, const TPoint3D& Position);

    double ShaftLength() const { return FShaftLength; }
    double HeadLength() const { return FHeadLength; }
    double ShaftRadius() const { return FShaftRadius; }
    double HeadRadius() const { return FHeadRadius; }
    int32_t Slices() const { return FSlices; }

    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint&, const TEntityProjection&) override { return false; }
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

  private:
    double FShaftLength, FHeadLength, FShaftRadius, FHeadRadius;
    int32_t FSlices;
};

class TRoundArrow_ : public TPoint_ {
  public:
    // Angles in degrees counter-clockwise from the object X axis; the head sits at StopAngle.
    TRoundArrow_(const TEntitySettings& Settings, int32_t Slices, TDegrees StartAngle, TDegrees StopAngle,
                 double ArcRadius, double TubeRadius, double HeadRadius, double HeadLength, const TPoint3D& Position);

    TDegrees StartAngle() const { return FStartAngle; }
    TDegrees StopAngle() const { return FStopAngle; }
    double ArcRadius() const { return FArcRadius; }
    double TubeRadius() const { return FTubeRadius; }
    double HeadRadius() const { return FHeadRadius; }
    double HeadLength() const { return FHeadLength; }
    int32_t Slices() const { return FSlices; }
    // The points of the arc (object coordinates): Slices per full turn, the last at StopAngle; one
    // node at StartAngle for a sweep too short for two.
    const TPointList& Nodes() const { return FNodes; }
    void SetAngles(TDegrees Start, TDegrees Stop);
    void SetSlices(int32_t Value);
    void BuildNodes();

    void Changed(const void* Sender) override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint&, const TEntityProjection&) override { return false; }
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;

  private:
    // Sweep from start to stop in radians, counter-clockwise, in 0..2 pi.
    double Sweep() const;
    TDegrees FStartAngle, FStopAngle;
    double FArcRadius, FTubeRadius, FHeadRadius, FHeadLength;
    int32_t FSlices;
    TPointList FNodes;
};

// An arrow with the drawing's current colour, layer and line type.
TArrow_* AddArrow(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                  const TPoint3D& Extrusion, int32_t Slices, double ShaftRadius, double HeadRadius, double HeadLength,
                  double ShaftLength, const TPoint3D& Position);

inline const bool kArrowRegistered = TEntityFactory::Register(etArrow, [](const TEntitySettings& S) {
    return std::make_unique<TArrow_>(S, 0, 0.0, 0.0, 0.0, 0.0, kOrigin);
});
inline const bool kRoundArrowRegistered = TEntityFactory::Register(etRoundArrow, [](const TEntitySettings& S) {
    return std::make_unique<TRoundArrow_>(S, 0, TDegrees(0), TDegrees(0), 0.0, 0.0, 0.0, 0.0, kOrigin);
});

}  // namespace zeth::cad
