/*
 * Forms the load cases of a facade design and runs the calculation modules over them. Prepare
 * checks that the bracket, profile, rail and cladding lists are complete and derives the per-area
 * dead loads and the restraint stiffness. It then clears and refills the cladding, agraffe and
 * undercut-anchor sections through AddSectionCases, and the plug section last. Each Add*Case
 * creates a case and fills its position and combination, then passes it to SetPanelLoads,
 * SetCladdingCaseValues or SetBracketForces; these turn document values into plain inputs for the
 * formation functions, write back the results, and attach any ECheckFault as a message on the
 * case. The undercut-anchor cases read FUndercutAnchorIndex, which Prepare's loop advances.
 */
#include "calc/FassadeCalc.h"

#include <cmath>

#include "calc/CheckFault.h"
#include "calc/LoadCaseFormation.h"
#include "project/PartCatalogs.h"

namespace zeth {

namespace {

// Copies the document geometry into the plain struct the formation functions take; Uniform is the
// negation of the uneven-support flag.
TPanelGeometry PanelGeometry(const TGeometrieParameter& G) {
    TPanelGeometry p;
    p.Width = G.GetBreiteBekleidung();
    p.Height = G.GetHoeheBekleidung();
    p.Thickness = G.GetDickeBekleidung();
    p.RevealWidth = G.GetLeibungTiefe();
    p.RevealAngleB2 = G.GetWinkelB2();
    p.AL = G.GetAL();
    p.ArL = G.GetArL();
    p.ArH = G.GetArH();
    p.BrL = G.GetBrL();
    p.BrH = G.GetBrH();
    p.Uniform = !G.IsLagerungUngleichmaessig();
    p.LeftReveal = G.HasLeibungLinks();
    p.RightReveal = G.HasLeibungRechts();
    p.Lintel = G.HasSturzPlatte();
    return p;
}

// Copies only the shares the formation function set, so a share left unset keeps the case's
// earlier value. SetCladdingCaseValues relies on this to keep shares from SetPanelLoads that it
// does not recompute.
void WriteShares(TLastfallParameter& LoadCase, const TPanelShares& S) {
    if (S.WMotherPanel) LoadCase.SetWMotherPanel(*S.WMotherPanel);
    if (S.GMotherPanel) LoadCase.SetGMotherPanel(*S.GMotherPanel);
    if (S.GLintelPanel) LoadCase.SetGLintelPanel(*S.GLintelPanel);
    if (S.WLintelPanel) LoadCase.SetWLintelPanel(*S.WLintelPanel);
    if (S.GRevealPanelLeft) LoadCase.SetGRevealPanelLeft(*S.GRevealPanelLeft);
    if (S.GRevealPanelRight) LoadCase.SetGRevealPanelRight(*S.GRevealPanelRight);
    if (S.WRevealPanelLeft) LoadCase.SetWRevealPanelLeft(*S.WRevealPanelLeft);
    if (S.WRevealPanelRight) LoadCase.SetWRevealPanelRight(*S.WRevealPanelRight);
    if (S.RestraintForce) LoadCase.SetRestraintForce(*S.RestraintForce);
}

}  // namespace

// Dereferences the first item of the cladding list unchecked; Prepare returns before forming cases
// when the list is not complete.
const TBekleidung& TFassadeCalc::Cladding() const {
    return *FDocument.Bemessung().GetBekleidunglist().GetItem(0);
}

int32_t TFassadeCalc::Prepare() {
    // FResult is reset here and returned only after every section is formed.
    FResult = ResultOk;
    const TBemessungsParameter& bemessung = FDocument.Bemessung();
    // A project read from a damaged file may lack parts; without them no case can be formed.
    if (!bemessung.GetWandhalterlist().IsComplete() || !bemessung.GetUKlist().IsComplete() ||
        !bemessung.GetSchienenlist().IsComplete() || !bemessung.GetBekleidunglist().IsComplete())
        return ResultCaseNotAdded;

    const TGeometrieParameter& geometrie = FDocument.Geometrie();
    const double density = Cladding().GetDensity();                                         // kg/m³
    // Density in kg/m³ times thickness in mm, scaled by 0.001 twice and by 9.81, gives kN/m². For
    // example, 2000 kg/m³ and 20 mm give 2000·0.001·20·0.001·9.81 = 0.3924 kN/m².
    MotherPanelDeadLoad = density * 0.001 * geometrie.GetDickeBekleidung() * 0.001 * 9.81;  // kN/m²
    RevealPanelDeadLoad = density * 0.001 * geometrie.GetLeibungDicke() * 0.001 * 9.81;     // kN/m²
    // For example, a WinkelCq of 100 gives 100·0.01·35 = 35.
    RestraintStiffness = geometrie.GetWinkelCq() * 0.01 * 35;

    // Each section is cleared before it is refilled, so repeated Prepare calls do not pile up
    // duplicate cases.
    FDocument.LastfaelleBekleidung().Clear();
    AddSectionCases(kCombinationCladding);
    FDocument.LastfaelleAgraffe().Clear();
    AddSectionCases(kCombinationAgraffe);
    FDocument.LastfaelleHS().Clear();
    // One full set of undercut-anchor cases per catalog item. The loop variable is a member
    // because AddUndercutAnchorCase reads it for the GUID and the group number.
    for (FUndercutAnchorIndex = 0; FUndercutAnchorIndex < FUndercutAnchors.GetItemCount();
         ++FUndercutAnchorIndex) {
        AddSectionCases(kCombinationWindSuction);
        // Wind-pressure cases are formed only when the gap is positive.
        if (geometrie.GetSpalt() > 0) AddSectionCases(kCombinationWindPressure);
        AddSectionCases(kCombinationSuctionTemperature);
        AddSectionCases(kCombinationTemperatureSuction);
    }
    // Plug cases come last; AddPlugCases clears its own section.
    AddPlugCases();
    return FResult;
}

// Maps a combination kind to the panel positions it needs. Wind suction on uniform support gives
// positions 0, 1, 2 and 3; on uneven support it gives 0, 1 and 4. For the cladding kind, a panel
// with lintel and reveal gets 1 + 2 + 2 + 2·(2 + 4) = 17 cases. A kind not listed adds nothing.
void TFassadeCalc::AddSectionCases(int32_t Kind) {
    const TGeometrieParameter& g = FDocument.Geometrie();
    const bool lintel = g.HasSturzPlatte();
    const bool reveal = g.HasLeibungLinks() || g.HasLeibungRechts();
    // Calls the given adder once per position, all with the same combination.
    const auto cases = [](auto Add, std::initializer_list<int32_t> Positions, int32_t Combination) {
        for (int32_t position : Positions) Add(position, Combination);
    };
    const auto undercut = [this](int32_t P, int32_t C) { AddUndercutAnchorCase(P, C); };
    const auto cladding = [this](int32_t P, int32_t C) { AddCladdingCase(P, C); };
    switch (Kind) {
        case kCombinationWindSuction:
        case kCombinationWindPressure:
            cases(undercut, {0, 1}, Kind);
            if (!g.IsLagerungUngleichmaessig())
                cases(undercut, {2, 3}, Kind);
            else
                cases(undercut, {4}, Kind);
            break;
        case kCombinationSuctionTemperature:
        case kCombinationTemperatureSuction:
            if (lintel) cases(undercut, {5, 6}, Kind);
            if (reveal) cases(undercut, {7, 8, 9, 10}, Kind);
            break;
        case kCombinationAgraffe:
            cases([this](int32_t P, int32_t C) { AddAgraffeCase(P, C); }, {0, 1}, Kind);
            break;
        case kCombinationCladding:
            // Positions 12 and 19–22 use kCombinationCladding, for which AddCladdingCase skips
            // SetPanelLoads.
            cases(cladding, {12}, kCombinationCladding);
            if (lintel) cases(cladding, {20, 22}, kCombinationCladding);
            if (reveal) cases(cladding, {19, 21}, kCombinationCladding);
            for (int32_t combination : {kCombinationSuctionTemperature, kCombinationTemperatureSuction}) {
                if (lintel) cases(cladding, {15, 18}, combination);
                if (reveal) cases(cladding, {13, 14, 16, 17}, combination);
            }
            break;
        default:
            break;
    }
}

// A null return from AddCase skips the case silently. The group number is the catalog index plus
// one, so item 0 forms group 1.
void TFassadeCalc::AddUndercutAnchorCase(int32_t Position, int32_t Combination) {
    TLastfallParameter* loadCase = AddCase(FDocument.LastfaelleHS());
    if (loadCase == nullptr) return;
    loadCase->SetDefaults();
    loadCase->SetPosition(Position);
    loadCase->SetLoadCombination(Combination);
    SetPanelLoads(*loadCase);
    // Valid only while FUndercutAnchorIndex lies within the catalog's item count, as it does
    // inside Prepare's loop.
    loadCase->SetHinterschnittduebelGUID(FUndercutAnchors.GetItem(FUndercutAnchorIndex)->GetGUID());
    loadCase->SetGroupNo(FUndercutAnchorIndex + 1);
}

void TFassadeCalc::AddCladdingCase(int32_t Position, int32_t Combination) {
    TLastfallParameter* loadCase = AddCase(FDocument.LastfaelleBekleidung());
    if (loadCase == nullptr) return;
    loadCase->SetDefaults();
    loadCase->SetGroupNo(1);
    loadCase->SetPosition(Position);
    loadCase->SetLoadCombination(Combination);
    // Only the temperature combinations (positions 13–18) get a section force here.
    // SetCladdingCaseValues reads F from section force 0 when one exists, so cases under
    // kCombinationCladding have no F.
    if (Combination != kCombinationCladding) SetPanelLoads(*loadCase);
    loadCase->SetBekleidungGUID(Cladding().GetGUID());
    const TGeometrieParameter& g = FDocument.Geometrie();
    // The thickness of the carrying panel: the mother panel's own thickness, otherwise the reveal
    // thickness.
    loadCase->SetPanelThickness(loadCase->GetCarrierPanelKind() == kPanelMother ? g.GetDickeBekleidung()
                                                                                : g.GetLeibungDicke());
    SetCladdingCaseValues(*loadCase);
}

void TFassadeCalc::AddAgraffeCase(int32_t Position, int32_t Combination) {
    TLastfallParameter* loadCase = AddCase(FDocument.LastfaelleAgraffe());
    if (loadCase == nullptr) return;
    loadCase->SetDefaults();
    loadCase->SetPosition(Position);
    loadCase->SetLoadCombination(Combination);
    SetPanelLoads(*loadCase);
    loadCase->SetGroupNo(1);
    // The torsion moment of inertia the horizontal profile needs under the agraffe loads:
    // kN × cm × mm / 20 × cm / 270 = cm⁴.
    const TSchiene& rail = *FDocument.Bemessung().GetSchienenlist().GetItem(0);
    // fabs drops the sign of the design weight. For example, a weight of −2, a shear-centre
    // distance of 3, AbstandX 600 and arm 5 give 2·3·600/20·5/270 ≈ 3.33.
    loadCase->SetMinTorsionInertia(std::fabs(loadCase->GetCladdingWeightDesign()) *
                                   rail.GetShearCentreDistance() * FDocument.Geometrie().GetAbstandX() / 20 *
                                   rail.GetTorsionArmC() / 270);
}

// Forms one case per selected plug and wall bracket, with group number p + 1 per plug. A case that
// fails CheckLoadCase is kept and flagged with HasErrors.
void TFassadeCalc::AddPlugCases() {
    TLastfaelleParameter& cases = FDocument.Lastfaelle();
    cases.Clear();
    const TBemessungsParameter& bemessung = FDocument.Bemessung();
    const TInternalWandhalterlist& brackets = bemessung.GetWandhalterlist();
    const TInternalSchienenlist& rails = bemessung.GetSchienenlist();
    const TInternalUKlist& profiles = bemessung.GetUKlist();
    const TGeometrieParameter& g = FDocument.Geometrie();
    const int32_t cL = g.GetCLinks(), cR = g.GetCRechts(), cB = g.GetCUnten(), cT = g.GetCOben();
    const int32_t aX = g.GetAbstandX(), aY = g.GetAbstandY();
    const std::vector<std::string> plugs = SelectedPlugs();
    for (size_t p = 0; p < plugs.size(); ++p) {
        for (int32_t b = 0; b < brackets.GetCount(); ++b) {
            TLastfallParameter* loadCase = AddCase(cases);
            // A case that could not be added is skipped without affecting the other brackets.
            if (loadCase == nullptr) continue;
            const TWandhalter& bracket = *brackets.GetItem(b);
            loadCase->SetDefaults();
            loadCase->SetDuebelGUID(plugs[p]);
            loadCase->SetGroupNo(static_cast<int32_t>(p) + 1);
            loadCase->SetAttachmentThickness(bracket.GetT());
            loadCase->SetHoleDiameter(bracket.GetDFloat());
            loadCase->SetSpacing1(0);
            if (bracket.IsFixedPoint()) {
                // A fixed point holds two anchors one above the other.
                loadCase->SetAnchorArrangement(3);
                // The second spacing is the bracket's anchor distance for a fixed point and zero
                // otherwise.
                loadCase->SetSpacing2(bracket.GetE());
            } else {
                loadCase->SetAnchorArrangement(1);
                loadCase->SetSpacing2(0);
            }
            // Brackets 0 and 1 use rail 0, and every other bracket uses rail 1. Brackets 0 and 2
            // use profile 0, and every other bracket uses profile 1. Bracket 3, for example, uses
            // rail 1, profile 1 and other bracket 1.
            const TSchiene& rail = *rails.GetItem(b < 2 ? 0 : 1);
            const TUnterkonstruktion& profile = *profiles.GetItem(b == 0 || b == 2 ? 0 : 1);
            // The bracket at the other end of the same profile, and the member edges seen
            // from this bracket: the others lie one bracket distance further away.
            const int32_t other[] = {2, 3, 0, 1};
            // Brackets from index 4 on take bracket 0 as the other bracket and keep the default
            // edge distances.
            const TWandhalter& otherBracket = *brackets.GetItem(b < 4 ? other[b] : 0);
            if (b < 4) {
                // Even indices are left brackets and 0–1 are top brackets. For bracket 0, for
                // example, the distances are cL, cR + aX, cT and cB + aY. SaturatedSum clamps each
                // sum to the int32 range.
                const bool left = b % 2 == 0, top = b < 2;
                loadCase->SetEdgeDistanceLeft(left ? cL : SaturatedSum(cL, aX));
                loadCase->SetEdgeDistanceRight(left ? SaturatedSum(cR, aX) : cR);
                loadCase->SetEdgeDistanceTop(top ? cT : SaturatedSum(cT, aY));
                loadCase->SetEdgeDistanceBottom(top ? SaturatedSum(cB, aY) : cB);
            }
            // Must follow the edge distances, because SetBracketForces reads them and may
            // overwrite them.
            SetBracketForces(*loadCase, bracket, rail, profile, otherBracket);
            if (!CheckLoadCase(*loadCase, plugs[p])) loadCase->SetHasErrors(true);
        }
    }
}

std::vector<TLastfaelleParameter*> TFassadeCalc::Sections() const {
    return {&FDocument.Lastfaelle(), &FDocument.LastfaelleHS(), &FDocument.LastfaelleBekleidung(),
            &FDocument.LastfaelleAgraffe()};
}

// The undercut module's error text is saved first, because the base-class run may overwrite
// FModuleError; both texts are then joined with a newline. ModuleNotLoaded takes precedence over
// ModuleFailed.
int32_t TFassadeCalc::RunModules() {
    const int32_t undercut = RunModule(
        UndercutModule,
        {&FDocument.LastfaelleHS(), &FDocument.LastfaelleBekleidung(), &FDocument.LastfaelleAgraffe()});
    const std::string undercutError = FModuleError;
    const int32_t plugs = TCustomCalc::RunModules();
    if (!undercutError.empty())
        FModuleError = FModuleError.empty() ? undercutError : undercutError + "\n" + FModuleError;
    if (undercut == ResultModuleNotLoaded || plugs == ResultModuleNotLoaded) return ResultModuleNotLoaded;
    if (undercut == ResultModuleFailed || plugs == ResultModuleFailed) return ResultModuleFailed;
    return ResultOk;
}

// The section force is added with defaults before the computation. If PanelLoads throws, the force
// stays at its defaults and the fault text is attached to the case.
void TFassadeCalc::SetPanelLoads(TLastfallParameter& LoadCase) {
    const TBelastungsParameter& loads = FDocument.Belastung();
    const TGeometrieParameter& g = FDocument.Geometrie();
    TPanelLoadInput in;
    in.Combination = LoadCase.GetLoadCombination();
    in.Position = LoadCase.GetPosition();
    in.PanelKind = LoadCase.GetPanelKind();
    in.CarrierPanelKind = LoadCase.GetCarrierPanelKind();
    in.Panel = PanelGeometry(g);
    in.WindSuction = loads.GetWindsog();
    in.WindPressure = loads.GetWinddruck();
    in.MotherPanelDeadLoad = MotherPanelDeadLoad;
    in.RevealPanelDeadLoad = RevealPanelDeadLoad;
    in.RestraintStiffness = RestraintStiffness;
    in.PsiWind = LoadCase.GetPsiWind();
    in.PsiTemperature = LoadCase.GetPsiTemperature();
    in.LeverRatioW1 = g.GetLeverRatioW1();
    in.LeverRatioW2 = g.GetLeverRatioW2();
    in.LeverRatioG2 = g.GetLeverRatioG2();
    in.AnchorageDepth = Cladding().GetAnchorageDepth();
    TSchnittkraftparameter& forces = LoadCase.AddSchnittkraft();
    forces.SetDefaults();
    try {
        const TPanelLoads r = PanelLoads(in);
        WriteShares(LoadCase, r.Shares);
        forces.SetN(r.N);
        forces.SetVy(r.Vy);
        // When PanelLoads flags it (mother panel at positions 0 and 1), the case's design cladding
        // weight is added to Vz.
        forces.SetVz(r.AddCladdingWeightDesign ? r.Vz + LoadCase.GetCladdingWeightDesign() : r.Vz);
        if (r.TensionFactor) LoadCase.SetTensionFactor(*r.TensionFactor);
    } catch (const ECheckFault& fault) {
        LoadCase.AddMessage(fault.Message(FText));
    }
}

// Only position 12 sets shares; the other positions yield just a design moment, or nothing when F
// is absent.
void TFassadeCalc::SetCladdingCaseValues(TLastfallParameter& LoadCase) {
    TCladdingCaseInput in;
    in.Position = LoadCase.GetPosition();
    in.Panel = PanelGeometry(FDocument.Geometrie());
    in.WindSuction = FDocument.Belastung().GetWindsog();
    in.RevealPanelDeadLoad = RevealPanelDeadLoad;
    if (LoadCase.GetSchnittkraftCount() > 0) in.F = LoadCase.GetSchnittkraft(0).GetF();
    try {
        const TCladdingCaseValues v = CladdingCaseValues(in);
        WriteShares(LoadCase, v.Shares);
        if (v.DesignMoment) LoadCase.SetDesignMoment(*v.DesignMoment);
    } catch (const ECheckFault& fault) {
        LoadCase.AddMessage(fault.Message(FText));
    }
}

void TFassadeCalc::SetBracketForces(TLastfallParameter& LoadCase, const TWandhalter& Bracket,
                                    const TSchiene& Rail, const TUnterkonstruktion& Profile,
                                    const TWandhalter& OtherBracket) {
    const TDBFassadenDuebelItem* plug = FPlugs.FindByGUID(LoadCase.GetDuebelGUID());
    // Without a matching plug, the case keeps only its defaults and gets no anchor forces.
    if (plug == nullptr) return;  // the plug check reports it
    const TGeometrieParameter& g = FDocument.Geometrie();
    const TInternalUKlist& profiles = FDocument.Bemessung().GetUKlist();
    TBracketInput in;
    in.FixedPoint = Bracket.IsFixedPoint();
    in.WindSuction = FDocument.Belastung().GetWindsog();
    in.AbstandX = g.GetAbstandX();
    in.AbstandY = g.GetAbstandY();
    in.PanelHeight = g.GetHoeheBekleidung();
    in.PanelThickness = g.GetDickeBekleidung();
    in.RevealWidth = g.GetLeibungTiefe();
    in.Gap = g.GetSpalt();
    in.PanelsPerProfile = g.GetPlattenJeUK();
    in.ProfileLength = g.GetLaengeUK();
    in.BracketSpacesPerProfile = g.GetHalterabstaendeJeUK();
    in.MotherPanelDeadLoad = MotherPanelDeadLoad;
    in.RevealPanelDeadLoad = RevealPanelDeadLoad;
    in.Lintel = g.HasSturzPlatte();
    // Compares addresses: a left reveal counts only for the first profile in the list, and a right
    // reveal only for the last.
    in.LeftRevealOnProfile = g.HasLeibungLinks() && &Profile == profiles.GetItem(0);
    in.RightRevealOnProfile = g.HasLeibungRechts() && &Profile == profiles.GetItem(profiles.GetCount() - 1);
    in.BracketDepth = Bracket.GetDepth();
    in.BracketCentroid = Bracket.GetCentroidX();
    in.BracketThickness = Bracket.GetT();
    in.RailDepth = Rail.GetDepth();
    in.RailCentroid = Rail.GetCentroidX();
    in.ProfileDepth = Profile.GetDepth();
    in.ProfileCentroid = Profile.GetCentroidX();
    in.RailWeight = Rail.GetWeight();
    in.ProfileWeight = Profile.GetWeight();
    in.BracketWeight = Bracket.GetWeight();
    in.OtherBracketWeight = OtherBracket.GetWeight();
    in.Tolerance = FDocument.Materials().GetDickeToleranz();
    in.MaxClearanceHole = plug->GetMaxClearanceHole();
    in.HoleDiameter = Bracket.GetDFloat();
    in.DNom = plug->GetDNom();
    in.AnchorSpacing = Bracket.GetE();
    in.EdgeDistanceBottom = LoadCase.GetEdgeDistanceBottom();
    in.EdgeDistanceTop = LoadCase.GetEdgeDistanceTop();
    const TBracketValues v = BracketValues(in);
    WriteShares(LoadCase, v.Shares);
    // Lever arms, member weights and reduced edge distances apply only to fixed points; a sliding
    // bracket receives only its wind share through WriteShares.
    if (in.FixedPoint) {
        LoadCase.SetLeverArmCladding(v.LeverArmCladding);
        LoadCase.SetLeverArmHorizontalProfiles(v.LeverArmHorizontalProfiles);
        LoadCase.SetLeverArmVerticalProfiles(v.LeverArmVerticalProfiles);
        LoadCase.SetLeverArmWallBracket(v.LeverArmWallBracket);
        LoadCase.SetGHorizontalProfiles(v.GHorizontalProfiles);
        LoadCase.SetGVerticalProfiles(v.GVerticalProfiles);
        LoadCase.SetGWallBracketFixed(v.GWallBracketFixed);
        LoadCase.SetGWallBracketsSliding(v.GWallBracketsSliding);
        LoadCase.SetLeverArmShear(v.LeverArmShear);
        // Overwrites the edge distances AddPlugCases set with values reduced by half the anchor
        // spacing and floored at zero.
        LoadCase.SetEdgeDistanceBottom(v.EdgeDistanceBottom);
        LoadCase.SetEdgeDistanceTop(v.EdgeDistanceTop);
        LoadCase.SetAnchorDistance(in.AnchorSpacing);
    }
    try {
        // Reads the shares WriteShares just stored, plus the case's total moments and weight. A
        // sliding bracket yields one anchor record; a fixed point yields two, at ±s/2.
        const std::vector<TAnchorRecord> anchors = BracketAnchorForces(
            {in.FixedPoint, LoadCase.GetWMotherPanel(), LoadCase.GetWRevealPanelLeft(),
             LoadCase.GetWRevealPanelRight(), LoadCase.GetWLintelPanel(), LoadCase.GetTotalMomentDesign(),
             LoadCase.GetTotalMomentK(), LoadCase.GetTotalWeight(), v.LeverArmShear, in.AnchorSpacing});
        for (const TAnchorRecord& a : anchors) {
            TSchnittkraftparameter& forces = LoadCase.AddSchnittkraft();
            forces.SetPosX(a.PosX);
            forces.SetPosY(a.PosY);
            forces.SetN(a.N);
            forces.SetVy(a.Vy);
            forces.SetVz(a.Vz);
            // Additional shears and exclusion flags are reset explicitly on each new section
            // force.
            forces.SetAdditionalVy(0);
            forces.SetAdditionalVz(0);
            forces.SetValue5(a.Value5);
            forces.SetExcludeY(false);
            forces.SetExcludeZ(false);
        }
    } catch (const ECheckFault& fault) {
        LoadCase.AddMessage(fault.Message(FText));
    }
}

}  // namespace zeth
