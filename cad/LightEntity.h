// A light as a drawing entity: created, owned and freed with the drawing's other entities. It draws
// nothing and is never picked; it puts one light source into the scene of the drawing's view when
// it is made and takes it out again when it dies. The settings reach the source once, when the
// light is made (later changes of the entity do not).
#pragma once

#include "cad/EntityList.h"
#include "cad/Lights.h"

namespace zeth::cad {

class TLight_ : public TCAD_Entity {
  public:
    // Settings: position (scene coordinates), style, colours, attenuation and spot values.
    TLight_(const TEntitySettings& Settings, const TLightSource& Source);
    ~TLight_() override;

    // The light's settings, as handed to the scene (Shining off for a hidden light).
    const TLightSource& Settings() const { return FSettings; }
    // The source in the view's scene; null without a view or after the view let go of its lights.
    const TLightSource* LightSource() const;

    void CalcExtents() override {}
    void BuildList(TRenderContext&, bool) override {}
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint&, const TEntityProjection&, TSnapResult&) override {}
    bool InsideWindow(const TEntityProjection&, const TPoint&, const TPoint&) override { return false; }
    bool PointInside(const TPoint&, const TEntityProjection&) override { return false; }
    bool Crossing(const TEntityProjection&, const TPoint&, const TPoint&) override { return false; }

  private:
    TLightSource FSettings;
    // Owned by the view's scene; only compared, never read, once the view may have dropped it.
    TLightSource* FSource = nullptr;
    class TCAD_ViewBase* FView = nullptr;
};

// A light with the drawing's current colour, layer and line type; colours as 0x00BBGGRR.
TLight_* AddLight(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                  const TPoint3D& LightPosition, bool Shining, float LinearAttenuation, float QuadraticAttenuation,
                  float SpotCutOff, float SpotExponent, float ConstAttenuation, TColor Specular, TColor Diffuse,
                  TColor Ambient, TLightStyle LightStyle, const TPoint3D& SpotDirection);

}  // namespace zeth::cad
