// Circle, arc and ellipse: one line of descent from the quadric point. The centre is the point's
// Position (object coordinates; the object system holds the translation to it), so every ring and
// snap point lies around the origin. Each kind keeps a ring of points that hit tests, extents and
// the line drawing of arcs and ellipses work on, rebuilt on every change.
//
// A circle with a thickness becomes a cylinder, cone frustum (TopRadius), tube (draw flag 2, inner
// radius) or, filled (draw flag 1), gets its caps; flat and filled it is a disk or annulus; flat
// and unfilled it is drawn as a 32-segment outline whatever its Slices. Arcs draw their ring and,
// with a thickness, its walls; ellipses their ring.
#pragma once

#include "cad/QuadricPoint.h"

namespace zeth::cad {

class TCircle_ : public TQuadricPoint_ {
  public:
    // InnerRadius is the hole of a tube or annulus (0 for none).
    TCircle_(const TEntitySettings& Settings, double InnerRadius, const TPoint3D& Centre, double Radius);

    double Radius() const { return FRadius; }
    double TopRadius() const { return FTopRadius; }
    double InnerRadius() const { return FInnerRadius; }
    uint8_t Slices() const { return FSlices; }
    // The ring of the kind (object coordinates about the centre).
    const TPointList& Ring() const { return FRing; }

    // A changed value is stored, then Changed and OnChange.
    void SetRadius(double Value);
    void SetTopRadius(double Value);
    void SetInnerRadius(double Value);
    void SetSlices(uint8_t Value);

    // Stacks of the cylinders and loops of the disks for the thickness: one per circumference of
    // height, at least 1 and at most kMaxStacks.
    int32_t StackCount() const;
    static constexpr int32_t kMaxStacks = 256;

    void Changed(const void* Sender) override;
    TPolygonMode GetPolygonMode() const override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;
    bool LineTypeOutline(TLineTypeOutline& Outline) override;
    int32_t IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                             const TEntityProjection& Projection) override;

  protected:
    // Rebuilds the ring by the kind's rule.
    virtual void BuildRing();
    // The lift of the top copy of a ring or snap point.
    TPoint3D Lift() const { return {0.0, 0.0, Thickness()}; }
    // Lifted copies of ring and snap points exist (thickness beyond the kind's tolerance).
    virtual bool HasTop() const { return Thickness() != 0.0; }
    // Offers the points (object coordinates) with their top copies when the thickness has them.
    void OfferWithTops(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result,
                       std::vector<TSnapPoint> Points);
    // The circle point toward the snap engine's reference point; false without one.
    bool PerpendicularPoint(TPoint3D& Point, double& AngleRad);
    // The ring crosses the window, then its lifted copy.
    bool RingCrossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2);
    bool RingInsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2);
    void ExtendByRing();

    double FRadius;
    double FTopRadius;
    double FInnerRadius;
    uint8_t FSlices = 32;
    TPointList FRing;

  private:
    void DrawSolid(TRenderContext& RC);
    void DrawTexturedWalls(TRenderContext& RC, double BottomRadius, double TopRadius);
};

class TArc_ : public TCircle_ {
  public:
    // Angles in radians; the arc runs counter-clockwise from StartAngle to EndAngle.
    TArc_(const TEntitySettings& Settings, TRadians StartAngle, TRadians EndAngle, const TPoint3D& Centre,
          double Radius);

    TRadians StartAngle() const { return FStartAngle; }
    TRadians EndAngle() const { return FEndAngle; }
    void SetStartAngle(TRadians Value);
    void SetEndAngle(TRadians Value);

    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint&, const TEntityProjection&) override { return false; }
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;

  protected:
    void BuildRing() override;
    // Start and end normalised into 0..2 pi, the end raised by 2 pi when not above the start.
    void NormalisedRange(double& Start, double& End) const;
    TRadians FStartAngle;
    TRadians FEndAngle;
};

class TEllipse_ : public TArc_ {
  public:
    // MajorAxis: from the centre to one end of the major axis; Ratio: minor to major; parameters in
    // radians from the major axis.
    TEllipse_(const TEntitySettings& Settings, TRadians StartParam, TRadians EndParam, const TPoint3D& Centre,
              const TPoint3D& MajorAxis, double Ratio);

    const TPoint3D& MajorAxis() const { return FMajorAxis; }
    double Ratio() const { return FRadius; }
    // Ignored within 1e-10 of the current axis.
    void SetMajorAxis(const TPoint3D& Value);
    // The ellipse point at parameter T (object coordinates about the centre).
    TPoint3D PointAt(double T) const;

    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;

  protected:
    void BuildRing() override;
    bool HasTop() const override { return std::abs(Thickness()) > 1e-12; }

  private:
    TPoint3D FMajorAxis;
};

// A circle made with the drawing's current colour, layer and line type; the inner radius goes in
// the rotation argument.
TCircle_* AddCircle(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                    const TPoint3D& Extrusion, double Thickness, double InnerRadius, const TPoint3D& Centre,
                    double Radius);

inline const bool kCircleRegistered = TEntityFactory::Register(
    etCircle, [](const TEntitySettings& S) { return std::make_unique<TCircle_>(S, 0.0, kOrigin, 0.0); });
inline const bool kArcRegistered = TEntityFactory::Register(etArc, [](const TEntitySettings& S) {
    return std::make_unique<TArc_>(S, TRadians(0), TRadians(0), kOrigin, 0.0);
});
inline const bool kEllipseRegistered = TEntityFactory::Register(etEllipse, [](const TEntitySettings& S) {
    return std::make_unique<TEllipse_>(S, TRadians(0), TRadians(0), kOrigin, kOrigin, 0.0);
});

}  // namespace zeth::cad
