/*
 * Implements the light entity. The constructor copies the settings and turns Shining off for a
 * hidden light. When the drawing has a view, the constructor also hands that view an owned copy,
 * keeping the raw pointer and the view. The destructor and LightSource use that pointer only while
 * the drawing's current view is the same one. LightSource additionally requires the scene root
 * still to hold it. AssignEntity copies the settings into the entity only, not into the scene's
 * source.
 */
#include "cad/LightEntity.h"

#include <algorithm>

#include "cad/Drawing.h"
#include "cad/SceneObject.h"
#include "cad/ViewBase.h"

namespace zeth::cad {

TLight_::TLight_(const TEntitySettings& Settings, const TLightSource& Source) : TCAD_Entity(Settings), FSettings(Source) {
    if (!Visible()) FSettings.Shining = false;
    TCAD_Drawing* Doc = Document();
    if (Doc && Doc->View()) {
        FView = Doc->View();
        // A separate copy goes to the scene, so later changes to FSettings do not reach it.
        auto Owned = std::make_unique<TLightSource>(FSettings);
        FSource = Owned.get();
        FView->AddLight(std::move(Owned));
    }
}

TLight_::~TLight_() {
    // The view may have cleared its lights already; then there is nothing left to take out.
    TCAD_Drawing* Doc = Document();
    // Removes the source only while the drawing still shows the view it was given to.
    if (FView && Doc && Doc->View() == FView) FView->RemoveLight(FSource);
}

const TLightSource* TLight_::LightSource() const {
    const TCAD_Drawing* Doc = Document();
    if (!FView || !Doc || Doc->View() != FView) return nullptr;
    const auto& Lights = FView->Camera().Root().Lights;
    // Compares pointers only, so a source the scene has already dropped is never read.
    const bool Held = std::any_of(Lights.begin(), Lights.end(), [this](const auto& L) { return L.get() == FSource; });
    return Held ? FSource : nullptr;
}

void TLight_::AssignEntity(const TCAD_Entity& Source) {
    TCAD_Entity::AssignEntity(Source);
    // The scene's source keeps its old values.
    if (const auto* L = dynamic_cast<const TLight_*>(&Source)) FSettings = L->FSettings;
}

TLight_* AddLight(TCAD_EntityList& List, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                  const TPoint3D& LightPosition, bool Shining, float LinearAttenuation, float QuadraticAttenuation,
                  float SpotCutOff, float SpotExponent, float ConstAttenuation, TColor Specular, TColor Diffuse,
                  TColor Ambient, TLightStyle LightStyle, const TPoint3D& SpotDirection) {
    // Only these settings are filled in, and the rest keep their defaults.
    TEntitySettings S;
    S.LineWeight = LineWeight;
    S.Visible = !Hidden;
    S.LineTypeScale = LineTypeScale;
    S.TypeCode = etLight;
    TLightSource L;
    L.Position = LightPosition;
    L.Shining = Shining;
    L.LinearAttenuation = LinearAttenuation;
    L.QuadraticAttenuation = QuadraticAttenuation;
    L.SpotCutOff = SpotCutOff;
    L.SpotExponent = SpotExponent;
    L.ConstAttenuation = ConstAttenuation;
    L.Specular = ColorToColorF(Specular);
    L.Diffuse = ColorToColorF(Diffuse);
    L.Ambient = ColorToColorF(Ambient);
    L.LightStyle = LightStyle;
    L.SpotDirection = SpotDirection;
    return List.AddNew<TLight_>(S, L);
}

}  // namespace zeth::cad
