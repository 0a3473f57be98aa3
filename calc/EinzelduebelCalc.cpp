/*
 * Forms the single-anchor load cases: the document's case list is cleared, then each selected plug
 * gets one case with one anchor, no spacing, the document's edge distances and attachment
 * thickness, its catalog check and its forces.
 */
#include "calc/EinzelduebelCalc.h"

namespace zeth {

int32_t TEinzelduebelCalc::Prepare() {
    FResult = ResultOk;
    TLastfaelleParameter& cases = FDocument.Lastfaelle();
    cases.Clear();
    const TGeometrieParameter& geometrie = FDocument.Geometrie();
    for (const std::string& guid : SelectedPlugs()) {
        TLastfallParameter* loadCase = AddCase(cases);
        // A plug whose case AddCase cannot form is skipped, and the loop goes on with the next
        // plug.
        if (loadCase == nullptr) continue;
        loadCase->SetDefaults();
        loadCase->SetAnchorArrangement(1);
        loadCase->SetSpacing1(0);
        loadCase->SetSpacing2(0);
        loadCase->SetAttachmentThickness(FDocument.Materials().GetDickeAnbauteil());
        loadCase->SetEdgeDistanceLeft(geometrie.GetCLinks());
        loadCase->SetEdgeDistanceRight(geometrie.GetCRechts());
        loadCase->SetEdgeDistanceBottom(geometrie.GetCUnten());
        loadCase->SetEdgeDistanceTop(geometrie.GetCOben());
        loadCase->SetDuebelGUID(guid);
        loadCase->SetHasErrors(!CheckLoadCase(*loadCase, guid));
        SetSingleAnchorForces(*loadCase);
    }
    return FResult;
}

}  // namespace zeth
