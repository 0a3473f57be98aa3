// The leader: a polyline or a smooth spline from an arrowhead tip through further vertices to an
// annotation, with a hook where the last segment is steep and an underline along the annotation.
// Arrowhead size and text gap come from its dimension style (or the header's); the arrowhead is
// the kit's filled triangle or a block drawn in its place. Its values are assigned directly and
// Changed called afterwards; the spline path is rebuilt on the next drawing.
#pragma once

#include <string>

#include "cad/EntityList.h"

namespace zeth::cad {

class TCAD_DimStyle;

class TLeader_ : public TCAD_Entity {
  public:
    explicit TLeader_(const TEntitySettings& Settings);

    uint8_t PathType = 0;        // 0 straight segments, 1 spline
    uint8_t ArrowheadFlag = 0;   // 1: arrowhead at the first vertex
    uint8_t HookDirection = 0;   // non-zero: the hook runs along HorzDirection
    double AnnotationWidth = 0.0;
    TPoint3D HorzDirection{1.0, 0.0, 0.0};
    std::string DimStyleHandle;
    std::string AnnotationHandle = "00";  // "00": no annotation
    TPointList Vertices;                  // world coordinates; the first is the tip
    // Kept and copied only.
    TPoint3D ExtraPoints[3];
    int32_t ExtraIntegers[2] = {0, 0};

    // The flattened spline path, its control points and knots.
    const TPointList& CurvePoints() const { return FCurvePoints; }
    const TPointList4D& ControlPoints() const { return FControlPoints; }
    const TDoubleArray& Knots() const { return FKnots; }
    bool NeedsCurve() const { return FNeedsCurve; }

    // The arrowhead size and the gap to the annotation.
    double ArrowSize() const;
    double TextGap() const;
    // The point drawn for a vertex: the start pulled back behind the arrowhead, the end moved to
    // the hook point where the last segment is steep.
    TPoint3D GetDrawPoint(int32_t Index) const;
    void BuildKnots();
    // The cubic through the draw points; false when its system is singular (the leader then draws
    // straight segments).
    bool BuildPathSpline();
    void EvaluateCurve();

    void Changed(const void* Sender) override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

  private:
    const TCAD_DimStyle* Style() const;
    bool HasAnnotation() const { return AnnotationHandle != "00"; }
    // The last segment rises between 15 and 165 degrees in the plane of the extrusion.
    bool LastSegmentSteep() const;
    // -HorzDirection for a hook along it, else +HorzDirection.
    TPoint3D UnderlineDirection() const;
    // The style's arrowhead block, or the kit's filled triangle.
    void DrawArrowhead(TRenderContext& RC, bool Selected, const TCAD_DimStyle* ArrowStyle);
    void DrawStraight(TRenderContext& RC);

    TPointList FCurvePoints;
    TPointList4D FControlPoints;
    TDoubleArray FKnots;
    bool FNeedsCurve = true;
    bool FSplineFailed = false;
};

inline const bool kLeaderRegistered = TEntityFactory::Register(
    etLeader, [](const TEntitySettings& S) { return std::make_unique<TLeader_>(S); });

}  // namespace zeth::cad
