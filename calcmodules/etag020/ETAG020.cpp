/*
 * Runs the facade-plug check on each load case of a project document. TETAG020::Calculate finds
 * the plug by GUID and the base material by group. It then takes the concrete or the masonry path.
 * Each path gathers forces, edges and plug values into an input record, passes it to the etag020
 * calculation, and writes the results back into the load case. Any ECheckFault becomes a message
 * on the load case with utilisation 0. CalculateFacadePlugs skips load cases already marked with
 * errors and uses a fresh checker for every other one.
 */
#include "calcmodules/etag020/ETAG020.h"

#include <vector>

#include "calc/CheckFault.h"
#include "calcmodules/etag020/Etag020Checks.h"

namespace zeth {

using namespace etag020;

namespace {

// Plug record properties of the concrete values: C12/15 or C16/20 and up.
struct TConcreteIds {
    // Plug property indices that differ between C12/15 and the stronger concrete classes.
    TDBDuebelItem::TIntProperty CcrN;
    TDBDuebelItem::TDoubleProperty GammaPullout, NRkP40, NRkP80;
};
constexpr TConcreteIds kC12Ids{DuebelProp::CcrNC12, {42}, {41}, {126}};
constexpr TConcreteIds kC16Ids{DuebelProp::CcrNC16, {49}, {48}, {127}};

// Exact string comparison against a material GUID constant.
bool Is(const std::string& Guid, const char* Constant) {
    return Guid == Constant;
}

// One TAnchorForce for each section force, in the load case's order.
std::vector<TAnchorForce> AnchorForces(const TLastfallParameter& LoadCase) {
    std::vector<TAnchorForce> forces;
    for (int32_t i = 0; i < LoadCase.GetSchnittkraftCount(); ++i) {
        const TSchnittkraftparameter& s = LoadCase.GetSchnittkraft(i);
        forces.push_back({s.GetPosX(), s.GetPosY(), s.GetN(), s.GetVy(), s.GetVz(), s.GetAdditionalVy(),
                          s.GetAdditionalVz(), s.GetAnchorPosition()});
    }
    return forces;
}

// Distances and presence flags are passed in left, right, bottom, top order.
TEdgeDistances ExistingEdgesOf(const TLastfallParameter& LoadCase, const TGeometrieParameter& Geometrie) {
    return ExistingEdges({LoadCase.GetEdgeDistanceLeft(), LoadCase.GetEdgeDistanceRight(),
                          LoadCase.GetEdgeDistanceBottom(), LoadCase.GetEdgeDistanceTop()},
                         {Geometrie.HasRandLinks(), Geometrie.HasRandRechts(), Geometrie.HasRandUnten(),
                          Geometrie.HasRandOben()});
}

// f_ck,cube in N/mm² for C16/20 and the stronger classes. Anything else answers 0, which the
// checks turn into an "unknown concrete class" fault. The module keeps its own table
// so that a class added elsewhere is never computed with a default strength.
int32_t CubeStrength(const std::string& Detail) {
    using namespace UGMaterialGUID;
    static constexpr struct {
        const char* Detail;
        int32_t Strength;
    } kClasses[] = {{C16_20, 20}, {C20_25, 25}, {C25_30, 30}, {C30_37, 37},
                    {C35_45, 45}, {C40_50, 50}, {C45_55, 55}, {C50_60, 60}};
    for (const auto& c : kClasses)
        if (Detail == c.Detail) return c.Strength;
    // C12/15 is not listed; SetConcreteValues gives it 15 itself.
    return 0;
}

// Used by both paths. Masonry calls it only when its result has a lever arm.
void WriteLeverArm(TLastfallParameter& LoadCase, double MaxV, const TLeverArm& LeverArm) {
    LoadCase.SetMaxAnchorShear(MaxV);
    LoadCase.SetVRkSLeverArm(LeverArm.VRkS);
    LoadCase.SetUtilShearLeverArm(LeverArm.Util);
}

}  // namespace

TETAG020::TETAG020(const TRuntimeparameter& Document, const TDBFassadenDuebellist& Plugs,
                   const TDBUGMateriallist& Materials, std::function<std::string(int32_t)> Text)
    : FDocument(Document), FPlugs(Plugs), FMaterials(Materials), FText(std::move(Text)) {}

// Utilisation is reset first, so a failed check never keeps an earlier value.
void TETAG020::Calculate(TLastfallParameter& LoadCase) {
    LoadCase.SetUtilisation(0);
    try {
        // Plug is a member read by SetConcreteValues, CalculateConcrete and CalculateMasonry, so
        // it must be set before they run.
        Plug = FPlugs.FindByGUID(LoadCase.GetDuebelGUID());
        if (Plug == nullptr) throw ECheckFault(TCheckFaultKind::PlugNotFound);
        const std::string group = FDocument.Materials().GetUntergrund();
        const TDBUGMaterialItem* material = FMaterials.FindGroup(group);
        // An unknown base material has no resistances: the anchorage is not described for it.
        if (material == nullptr) throw ECheckFault(TCheckFaultKind::AnchorageNotDescribed);
        if (material->IsConcrete) {
            // This must come first: CalculateConcrete reads the members it fills.
            SetConcreteValues();
            CalculateConcrete(LoadCase);
        } else {
            CalculateMasonry(LoadCase, group);
        }
    } catch (const ECheckFault& fault) {
        // After a fault, utilisation is 0 whatever was already written.
        LoadCase.SetUtilisation(0);
        LoadCase.AddMessage(fault.Message(FText));
    }
}

void TETAG020::SetConcreteValues() {
    const std::string detail = FDocument.Materials().GetUntergrundDetail();
    // C12/15 selects kC12Ids and strength 15. Every other detail selects kC16Ids and the table
    // strength, which is 0 for an unknown class.
    const bool c12 = Is(detail, UGMaterialGUID::C12_15);
    const TConcreteIds& ids = c12 ? kC12Ids : kC16Ids;
    CcrN = Plug->GetValue(ids.CcrN);
    GammaPullout = Plug->GetValue(ids.GammaPullout);
    GammaMc = Plug->GetGammaMc();
    NRkPTemperature =
        Plug->GetValue(FDocument.Belastung().GetKurzzeitTemperatur() == 40 ? ids.NRkP40 : ids.NRkP80);
    FckCube = c12 ? 15 : CubeStrength(detail);
}

// Fills TConcreteInput from the load case, the document, the plug and the values set by
// SetConcreteValues. It then copies every part of the result back into the load case.
void TETAG020::CalculateConcrete(TLastfallParameter& LoadCase) {
    const std::vector<TAnchorForce> forces = AnchorForces(LoadCase);
    const TMaterialsParameter& materials = FDocument.Materials();
    const TBelastungsParameter& loads = FDocument.Belastung();
    TConcreteInput in;
    in.Forces = forces;
    in.Arrangement = LoadCase.GetAnchorArrangement();
    in.Existing = ExistingEdgesOf(LoadCase, FDocument.Geometrie());
    in.Signs = {loads.GetLastkomponente2(), loads.GetVd(), loads.GetLastkomponente4()};
    in.AttachmentThickness = LoadCase.GetAttachmentThickness();
    in.Tolerance = materials.GetDickeToleranz();
    in.Thickness = materials.GetDickeUntergrund();
    in.NRkS = Plug->GetNRkS();
    in.GammaMsN = Plug->GetGammaMsTension();
    in.VRkS = Plug->GetVRkS();
    in.GammaMsV = Plug->GetGammaMsShear();
    in.MRkS = Plug->GetMRkS();
    in.GammaMsLeverArm = Plug->GetGammaMsLeverArm();
    in.DNom = Plug->GetDNom();
    in.HNom = Plug->GetHNom();
    in.GammaMc = GammaMc;
    in.CcrN = CcrN;
    in.GammaPullout = GammaPullout;
    in.NRkP = NRkPTemperature;
    in.FckCube = FckCube;
    const TConcreteResult r = etag020::CalculateConcrete(in);

    LoadCase.SetMaxAnchorTension(r.Sums.MaxN);
    LoadCase.SetUtilTension(r.UtilTension);
    LoadCase.SetNRkP(NRkPTemperature);
    LoadCase.SetGammaPullout(GammaPullout);
    LoadCase.SetUtilPullout(r.UtilPullout);
    LoadCase.SetGroupTension(r.Sums.SumN);
    LoadCase.SetNRkC(r.Pryout.NRkC);
    LoadCase.SetUtilPryout(r.Pryout.Util);
    LoadCase.SetUtilShear(r.UtilShear);
    WriteLeverArm(LoadCase, r.Sums.MaxV, r.LeverArm);
    LoadCase.SetEdgeDistanceCalcLeft(r.Edge.Calculated[edLeft]);
    LoadCase.SetEdgeDistanceCalcRight(r.Edge.Calculated[edRight]);
    LoadCase.SetEdgeDistanceCalcBottom(r.Edge.Calculated[edBottom]);
    LoadCase.SetEdgeDistanceCalcTop(r.Edge.Calculated[edTop]);
    LoadCase.SetEdgeShearLeft(r.Edge.EdgeShear[edLeft]);
    LoadCase.SetEdgeShearRight(r.Edge.EdgeShear[edRight]);
    LoadCase.SetEdgeShearBottom(r.Edge.EdgeShear[edBottom]);
    LoadCase.SetEdgeShearTop(r.Edge.EdgeShear[edTop]);
    // VRkC is written only when the edge check was evaluated, so otherwise the load case keeps its
    // earlier values.
    if (r.Edge.Evaluated) {
        LoadCase.SetVRkCLeft(r.Edge.VRkC[edLeft]);
        LoadCase.SetVRkCRight(r.Edge.VRkC[edRight]);
        LoadCase.SetVRkCBottom(r.Edge.VRkC[edBottom]);
        LoadCase.SetVRkCTop(r.Edge.VRkC[edTop]);
    }
    LoadCase.SetUtilEdge(r.Edge.Util);
    LoadCase.SetUtilInteractionN(r.Interaction.UtilN);
    LoadCase.SetUtilInteractionV(r.Interaction.UtilV);
    LoadCase.SetUtilInteraction(r.Interaction.Util);
    LoadCase.SetResultingForce(r.Sums.F);
    LoadCase.SetUtilMultipleAnchoring(r.UtilMultipleAnchoring);
    // Total utilisation is written last.
    LoadCase.SetUtilisation(r.Utilisation);
}

void TETAG020::CalculateMasonry(TLastfallParameter& LoadCase, const std::string& Group) {
    // A load case already marked with errors is left untouched.
    if (LoadCase.GetHasErrors()) return;
    const TMaterialsParameter& materials = FDocument.Materials();
    TMasonryKind kind;
    // Five masonry groups have their own kind; any other group counts as Other.
    if (Is(Group, UGMaterialGUID::MzNF))
        kind = TMasonryKind::MzNf;
    else if (Is(Group, UGMaterialGUID::KsNF))
        kind = TMasonryKind::KsNf;
    else if (Is(Group, UGMaterialGUID::Ks2DS))
        kind = TMasonryKind::Ks2Ds;
    else if (Is(Group, UGMaterialGUID::HLz2DS))
        kind = TMasonryKind::Hlz2Ds;
    else if (Is(Group, UGMaterialGUID::KSL8DF))
        kind = TMasonryKind::Ksl8Df;
    else
        kind = TMasonryKind::Other;
    // The property indices depend on the kind, on whether the detail is N10, and on whether the
    // short-term temperature is 40.
    const TMasonryIds ids = MasonryIds(kind, Is(materials.GetUntergrundDetail(), UGMaterialGUID::N10),
                                       FDocument.Belastung().GetKurzzeitTemperatur() == 40);

    const std::vector<TAnchorForce> forces = AnchorForces(LoadCase);
    TMasonryInput in;
    in.Forces = forces;
    in.Existing = ExistingEdgesOf(LoadCase, FDocument.Geometrie());
    in.JointsVisible = materials.GetFugenSichtbar();
    in.AttachmentThickness = LoadCase.GetAttachmentThickness();
    in.Tolerance = materials.GetDickeToleranz();
    in.MRkS = Plug->GetMRkS();
    in.GammaMsLeverArm = Plug->GetGammaMsLeverArm();
    in.DNom = Plug->GetDNom();
    if (kind == TMasonryKind::Other) {
        // A masonry group without values of its own in the plug catalog: fixed values.
        in.CcrMasonry = 0;
        in.Gamma = 1.0;
        in.FRkNear = 1.0;
        in.FRkNormal = 1.0;
    } else {
        in.CcrMasonry = Plug->GetValue(ids.EdgeDistance);
        in.Gamma = Plug->GetValue(ids.Gamma);
        in.FRkNear = Plug->GetValue(ids.Near);
        in.FRkNormal = Plug->GetValue(ids.Normal);
    }
    const TMasonryResult r = etag020::CalculateMasonry(in);

    LoadCase.SetResultingForce(r.Sums.F);
    LoadCase.SetFRkObliquePull(r.FRkObliquePull);
    LoadCase.SetGammaObliquePull(r.GammaObliquePull);
    LoadCase.SetUtilTension(r.UtilTension);
    // The lever-arm values are written only when the masonry result has them.
    if (r.HasLeverArm) WriteLeverArm(LoadCase, r.Sums.MaxV, r.LeverArm);
    LoadCase.SetUtilMultipleAnchoring(r.UtilMultipleAnchoring);
    LoadCase.SetUtilisation(r.Utilisation);
}

void CalculateFacadePlugs(TRuntimeparameter& Document, const TDBFassadenDuebellist& Plugs,
                          const TDBUGMateriallist& Materials,
                          const std::function<std::string(int32_t)>& Text) {
    TLastfaelleParameter& cases = Document.Lastfaelle();
    for (int32_t i = 0; i < cases.GetCount(); ++i) {
        TLastfallParameter& loadCase = cases.GetItem(i);
        if (loadCase.GetHasErrors()) continue;
        // A new checker for each load case, so plug and concrete values never carry over.
        TETAG020 check(Document, Plugs, Materials, Text);
        check.Calculate(loadCase);
    }
}

}  // namespace zeth
