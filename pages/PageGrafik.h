// How the pages make their drawings: through the drawing factories, or through whatever a test
// puts in their place.
#pragma once

#include <functional>
#include <memory>

#include "drawings/CustomGrafik.h"

namespace zeth {

struct TPageGrafikFactories {
    std::function<std::unique_ptr<TCustomGrafik_Fassade>(QWidget*)> Fassade = CreateGrafikFassade;
    std::function<std::unique_ptr<TCustomGrafik_3D>(QWidget*)> Gebaeude = CreateGrafikGebaeude;
    std::function<std::unique_ptr<TCustomGrafik_3D>(QWidget*)> Einzelduebel = CreateGrafikEinzelduebel;
};

// The factories the pages use from now on.
TPageGrafikFactories& PageGrafikFactories();

}  // namespace zeth
