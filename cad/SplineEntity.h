// The free-form curve: a rational B-spline given by weighted control points, knots and a degree,
// or, while it has no control points, by fit points through which a cubic is interpolated. The
// flattened curve is built on first use after a change; interpolating fit points writes the fit
// list with its inserted points, the control points and the knots back into the spline, so later
// rebuilds evaluate them directly. Coordinates are world coordinates.
#pragma once

#include "cad/EntityList.h"

namespace zeth::cad {

// Spline flags.
constexpr uint8_t sfClosedSpline = 1;

class TSpline_ : public TCAD_Entity {
  public:
    TSpline_(const TEntitySettings& Settings, const TPoint3D& StartTangent, const TPoint3D& EndTangent, int32_t Degree,
             uint8_t SplineFlag);

    const TPointList4D& GetControlPoints() const { return FControlPoints; }
    const TPointList& GetFitPoints() const { return FFitPoints; }
    const TDoubleArray& GetKnots() const { return FKnots; }
    const TPoint3D& StartTangent() const { return FStartTangent; }
    const TPoint3D& EndTangent() const { return FEndTangent; }
    int32_t Degree() const { return FDegree; }
    uint8_t SplineFlag() const { return FSplineFlag; }
    bool NeedsRebuild() const { return FNeedsRebuild; }
    // Kept and copied only.
    double Tolerances[3] = {0.0, 0.0, 0.0};

    void SetControlPoints(const TPointList4D& Points);
    void SetFitPoints(const TPointList& Points);
    void SetKnots(const TDoubleArray& Knots);
    // The flattened curve, rebuilt first when a change asked for it. A curve that cannot be
    // interpolated (fit points that make the system singular) has no points.
    const TPointList& GetPoints();

    void Changed(const void* Sender) override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

  private:
    bool IsClosed() const { return (FSplineFlag & sfClosedSpline) != 0; }
    // Interpolates the fit points one at a time into control points and knots; false when the
    // system was singular (the spline's data are then left as they were).
    bool InterpolateFitPoints();

    TPointList FPoints;
    TPointList4D FControlPoints;
    TPointList FFitPoints;
    TDoubleArray FKnots;
    TPoint3D FStartTangent;
    TPoint3D FEndTangent;
    uint8_t FSplineFlag;
    int32_t FDegree;
    bool FNeedsRebuild = true;
};

inline const bool kSplineRegistered = TEntityFactory::Register(etSpline, [](const TEntitySettings& S) {
    return std::make_unique<TSpline_>(S, kOrigin, kOrigin, 0, 0);
});

}  // namespace zeth::cad
