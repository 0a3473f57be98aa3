// A light source as scene data: the view keeps its lights under the drawing root and the render
// context applies them (OpenGL's fixed-function light model).
#pragma once

#include "cad/RenderContext.h"

namespace zeth::cad {

enum class TLightStyle : uint8_t { Spot, Omni, Parallel };

struct TLightSource {
    TColorF Ambient{0.0f, 0.0f, 0.0f, 1.0f};
    TColorF Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    TColorF Specular{0.0f, 0.0f, 0.0f, 1.0f};
    // In the coordinates of the drawing root; a parallel light shines from Position towards the origin.
    TPoint3D Position{0.0, 0.0, 1.0};
    TLightStyle LightStyle = TLightStyle::Omni;
    bool Shining = true;
    float ConstAttenuation = 1.0f;
    float LinearAttenuation = 0.0f;
    float QuadraticAttenuation = 0.0f;
    // Degrees; 180 for a light that is not a spot.
    float SpotCutOff = 180.0f;
    TPoint3D SpotDirection{0.0, 0.0, -1.0};
    float SpotExponent = 0.0f;
    friend bool operator==(const TLightSource&, const TLightSource&) = default;
};

}  // namespace zeth::cad
