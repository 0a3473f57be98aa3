// The sample facade project of the design benchmark, for tests and benchmarks that need a whole
// project: every facade plug of the sample catalog ticked, concrete C20/25, wind suction 1.0 and
// pressure 0.8 kN/m², a lintel and a left reveal panel, and a cladding with declared values.
#pragma once

#include <string>
#include <vector>

#include "platform/CommaText.h"
#include "project/DuebelCatalogs.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"

namespace zeth::test {

// Writes the sample project into Document (defaults first), ticking every plug of Catalog.
inline void MakeSampleFacadeProject(TRuntimeparameter& Document, const TDBFassadenDuebellist& Catalog) {
    Document.BeginUpdate();
    Document.SetDefaults();
    std::vector<std::string> Plugs;
    for (int32_t i = 0; i < Catalog.GetItemCount(); ++i) Plugs.push_back(Catalog.GetItem(i)->GetGUID());
    Document.Bemessung().SetDuebelauswahl(JoinCommaText(Plugs));
    Document.Materials().SetUntergrund(UGMaterialGUID::Concrete);
    Document.Materials().SetUntergrundDetail(UGMaterialGUID::C20_25);
    Document.Belastung().SetWindsog(1.0);
    Document.Belastung().SetWinddruck(0.8);
    Document.Geometrie().SetHasSturzPlatte(true);
    Document.Geometrie().SetHasLeibungLinks(true);
    TBekleidung& Cladding = *Document.Bemessung().GetBekleidunglist().GetItem(0);
    Cladding.SetDensity(2000);
    Cladding.SetNu5(3);
    Cladding.SetVu5(2.5);
    Cladding.SetSigmaU5(12);
    Document.EndUpdate();
}

}  // namespace zeth::test
