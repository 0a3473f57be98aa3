// The facade-plug check of one load case: reads the case, its plug record and the project's
// base material from the document, runs the concrete or masonry checks and writes the results
// into the case. A case that cannot be evaluated is marked faulty with a message instead.
#pragma once

#include <functional>
#include <string>

#include "project/DuebelCatalogs.h"
#include "project/Lastfall.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"

namespace zeth {

class TETAG020 {
  public:
    // Text gives the messages stored in faulty cases (the user's language); it may be empty.
    TETAG020(const TRuntimeparameter& Document, const TDBFassadenDuebellist& Plugs,
             const TDBUGMateriallist& Materials, std::function<std::string(int32_t)> Text);

    void Calculate(TLastfallParameter& LoadCase);

    // The case's plug record and the values of the project's concrete class.
    const TDBFassadenDuebelItem* Plug = nullptr;
    double CcrN = 0;  // mm
    double GammaPullout = 0;
    double GammaMc = 0;
    double NRkPTemperature = 0;  // kN
    double FckCube = 0;          // N/mm², 0 for an unknown class

  private:
    void SetConcreteValues();
    void CalculateConcrete(TLastfallParameter& LoadCase);
    void CalculateMasonry(TLastfallParameter& LoadCase, const std::string& Group);

    const TRuntimeparameter& FDocument;
    const TDBFassadenDuebellist& FPlugs;
    const TDBUGMateriallist& FMaterials;
    std::function<std::string(int32_t)> FText;
};

// Checks every load case of the document's "Lastfaelle" section that is not marked faulty.
void CalculateFacadePlugs(TRuntimeparameter& Document, const TDBFassadenDuebellist& Plugs,
                          const TDBUGMateriallist& Materials,
                          const std::function<std::string(int32_t)>& Text);

}  // namespace zeth
