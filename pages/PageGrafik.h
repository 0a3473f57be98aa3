// How the pages make their drawings: through the drawing factories, or through whatever a test
// puts in their place.
#pragma once

#include <functional>
#include <memory>

#include "drawings/CustomGrafik.h"

namespace zeth {

struct TPageGrafikFactories {
    // Each gets the panel it draws on, the project document it shows and what else the drawing
    // reads.
    using TMake3D = std::function<std::unique_ptr<TCustomGrafik_3D>(QWidget*, const TRuntimeparameter&,
                                                                    const TDrawingSources&)>;
    std::function<std::unique_ptr<TCustomGrafik_Fassade>(QWidget*, const TRuntimeparameter&,
                                                         const TDrawingSources&)>
        Fassade = CreateGrafikFassade;
    TMake3D Gebaeude = CreateGrafikGebaeude;
    TMake3D Einzelduebel = CreateGrafikEinzelduebel;
};

// The factories the pages use from now on.
TPageGrafikFactories& PageGrafikFactories();

}  // namespace zeth
