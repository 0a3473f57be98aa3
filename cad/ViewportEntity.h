// The viewport: a window in the drawing through which the whole model is shown again with a view
// transformation of its own, clipped with the stencil buffer to the viewport's rectangle or to
// the outline of a boundary entity found by its handle. While a viewport draws the model, no
// viewport draws again, so viewports never show themselves or each other without end.
#pragma once

#include <string>

#include "cad/EntityList.h"

namespace zeth::cad {

class TViewport_ : public TCAD_Entity {
  public:
    TViewport_(const TEntitySettings& Settings, const std::string& Text);

    TPoint3D Center;  // centre of the rectangle
    double Width = 0.0, Height = 0.0;
    uint8_t Status = 0;  // 1: not drawn at all
    std::string ClipBoundaryHandle;
    TPoint3D ViewTarget;
    TPoint3D ViewDirection;
    double TwistAngle = 0.0;  // radians
    double ViewHeight = 0.0;  // the model height shown; Height / ViewHeight is the scale
    TPoint2D ViewCenter;
    std::string Text;  // kept and copied only

    // Model to viewport coordinates (relative to Center).
    TMatrix4D ViewMatrix() const;
    // The entity whose outline clips the view, from the object tree or the paper spaces; null for
    // none.
    TCAD_Entity* BoundaryEntity() const;
    // The boundary's outline relative to Center; empty for a kind without one.
    TPointList BoundaryOutline(TCAD_Entity& Boundary);
    // True while some viewport draws the model.
    static bool Drawing();

    void Render(TRenderContext& RC, bool RenderSelf, bool Selected) override;
    void BuildObjectCoords() override;
    void CalcExtents() override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;

  private:
    TPointList FrameCorners() const;
};

inline const bool kViewportRegistered = TEntityFactory::Register(
    etViewport, [](const TEntitySettings& S) { return std::make_unique<TViewport_>(S, std::string()); });

}  // namespace zeth::cad
