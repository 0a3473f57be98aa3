// Load cases, their section forces and the load-case sections.
#include "project/Lastfall.h"

#include <cmath>
#include <stdexcept>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/CommaText.h"
#include "project/DesignFactors.h"

namespace zeth {

namespace {

// The node names given to new children; LoadItems and LoadSchnittkraefte do not check names and
// wrap every child they find.
constexpr const char* LastfallNodeName = "Lastfall";
constexpr const char* SchnittkraftNodeName = "Schnittkraft";

// Adds a node of type 0 to the child list of Parent with the next free key of
// that list and all its sub-lists.
TUniversalObject& AddChildNode(TUniversalObject& Parent, const char* Name) {
    TUniversalList& Children = Parent.GetChildList();
    int32_t Id = 0;
    uint8_t IdPage = 0;
    // Id and IdPage start at 0 and are filled in by GetNextFreeKey before Add uses them; the 0
    // passed to Add is the node type.
    Children.GetNextFreeKey(Id, IdPage);
    return *Children.Add(Id, IdPage, 0, Name);
}

}  // namespace

// Index, stored code, text id and the panel codes of the 23 positions.
const std::array<TLastfallPositionInfo, 23> LastfallPositions = {{
    {0, 8012, PanelMutterplatte, PanelMutterplatte},       // mother panel top left
    {1, 8013, PanelMutterplatte, PanelMutterplatte},       // mother panel top right
    {2, 8014, PanelMutterplatte, PanelMutterplatte},       // mother panel bottom left
    {3, 8015, PanelMutterplatte, PanelMutterplatte},       // mother panel bottom right
    {34, 8050, PanelMutterplatte, PanelMutterplatte},      // mother panel bottom
    {4, 8016, PanelSturzplatte, PanelMutterplatte},        // lintel panel on mother panel
    {6, 8018, PanelSturzplatte, PanelSturzplatte},         // lintel panel on lintel panel
    {8, 8020, PanelLeibungsplatte, PanelMutterplatte},     // reveal panel on mother panel top
    {9, 8021, PanelLeibungsplatte, PanelMutterplatte},     // reveal panel on mother panel bottom
    {10, 8022, PanelLeibungsplatte, PanelLeibungsplatte},  // reveal panel on reveal panel top
    {11, 8023, PanelLeibungsplatte, PanelLeibungsplatte},  // reveal panel on reveal panel bottom
    {-1, 0, NoPanelKind, NoCarrierPanelKind},              // none
    {16, 2076, PanelMutterplatte, PanelMutterplatte},      // bending stress in mother panel
    {17, 2077, PanelLeibungsplatte, PanelMutterplatte},    // corner breaking at mother panel, side top
    {18, 2078, PanelLeibungsplatte, PanelMutterplatte},    // corner breaking at mother panel, side bottom
    {19, 2079, PanelSturzplatte, PanelMutterplatte},       // corner breaking at mother panel bottom
    {20, 2080, PanelLeibungsplatte, PanelLeibungsplatte},  // corner breaking at reveal panel top
    {21, 2081, PanelLeibungsplatte, PanelLeibungsplatte},  // corner breaking at reveal panel bottom
    {22, 2082, PanelSturzplatte, PanelSturzplatte},        // corner breaking at lintel panel
    {23, 2083, PanelLeibungsplatte, PanelLeibungsplatte},  // reveal panel as cantilever
    {25, 2085, PanelSturzplatte, PanelSturzplatte},        // lintel panel as cantilever
    {26, 2086, PanelLeibungsplatte, PanelLeibungsplatte},  // reveal panel as beam
    {28, 2088, PanelSturzplatte, PanelSturzplatte},        // lintel panel as beam
}};

// All eleven properties of a section force get their defaults in one call.
void TSchnittkraftparameter::SetDefaults() {
    WriteDefaults(
        {PosX, PosY, N, Value5, Vy, Vz, AdditionalVy, AdditionalVz, ExcludeY, ExcludeZ, AnchorPosition},
        false);
}

// V is the length of the shear pair: Vy 3 and Vz 4 give 5. AdditionalVy and AdditionalVz are not
// included.
double TSchnittkraftparameter::GetV() const {
    return std::sqrt(GetVy() * GetVy() + GetVz() * GetVz());
}

// F combines V with the normal force: V 5 and N 12 give 13.
double TSchnittkraftparameter::GetF() const {
    const double V = GetV();
    return std::sqrt(V * V + GetN() * GetN());
}

// GetChildList is called with its result unused, so only its effect on Node matters here; a null
// Node is skipped.
TLastfallParameter::TLastfallParameter(TUniversalObject* Node) : TTypedView(Node) {
    if (Node) Node->GetChildList();
}

TLastfallParameter::~TLastfallParameter() = default;

// The groups are split only for length; every listed property gets its default, results first,
// then the inputs of the case.
void TLastfallParameter::SetDefaults() {
    // Results.
    WriteDefaults({UtilInteractionN, UtilInteractionV, ResultingForce, FRkObliquePull, GammaObliquePull},
                  false);
    WriteDefaults({GammaPullout, NRkC, NRkP, MaxAnchorTension, GroupTension, Utilisation, UtilPryout}, false);
    WriteDefaults({EdgeShearLeft, EdgeShearRight, EdgeShearBottom, EdgeShearTop}, false);
    WriteDefaults({VRkCLeft, VRkCRight, VRkCBottom, VRkCTop, UtilEdge, UtilTension, UtilPullout}, false);
    WriteDefaults({UtilShear, UtilShearLeverArm, UtilMultipleAnchoring, UtilInteraction}, false);
    WriteDefaults({MaxAnchorShear, VRkSLeverArm, VRdAnchor, NRdAnchor}, false);
    // Inputs of the case.
    WriteDefaults({GroupNo, HasErrors, Messages, DuebelGUID, HinterschnittduebelGUID, AnchorArrangement},
                  false);
    WriteDefaults({AttachmentThickness, EdgeDistanceLeft, EdgeDistanceRight, EdgeDistanceBottom}, false);
    WriteDefaults({EdgeDistanceTop, Spacing1, Spacing2, HoleDiameter}, false);
}

// value_or needs its argument before Find's result is used, so Get(Fallback) is read on every
// call, even when Property is present.
int32_t TLastfallParameter::GetOr(TIntProperty Property, TIntProperty Fallback) const {
    return Find(Property).value_or(Get(Fallback));
}

// Position holds the stored code, not the table row, and the search maps it back: a stored 34
// gives row 4. A code that is not in the table gives PositionNone.
TLastfallPosition TLastfallParameter::GetPosition() const {
    const int32_t Code = Get(Position);
    for (size_t Index = 0; Index < LastfallPositions.size(); ++Index)
        if (LastfallPositions[Index].Code == Code) return static_cast<TLastfallPosition>(Index);
    return PositionNone;
}

// SetPosition(4) stores 34, and an index below 0 or above 22 stores -1, the same code as row 11.
void TLastfallParameter::SetPosition(TLastfallPosition Index) {
    const bool Known = Index >= 0 && Index < static_cast<int32_t>(LastfallPositions.size());
    Store(Position, Known ? LastfallPositions[static_cast<size_t>(Index)].Code : -1);
}

// Both panel-kind getters and GetPositionText index the table with the row that GetPosition found.
uint8_t TLastfallParameter::GetPanelKind() const {
    return LastfallPositions[static_cast<size_t>(GetPosition())].PanelKind;
}

uint8_t TLastfallParameter::GetCarrierPanelKind() const {
    return LastfallPositions[static_cast<size_t>(GetPosition())].CarrierPanelKind;
}

// Example: row 0 with lcWindsog gives Text(8012) + " " + Text(12028). Other combinations return
// the position text alone. Row 11 has text id 0 and gives no position text, so with a suffix the
// result starts with a space.
std::string TLastfallParameter::GetPositionText(const TTextLookup& Text) const {
    const int32_t TextId = LastfallPositions[static_cast<size_t>(GetPosition())].TextId;
    std::string Result = TextId != 0 ? Text(TextId) : std::string();
    int32_t SuffixId = 0;
    switch (GetLoadCombination()) {
        case lcWindsog:
            SuffixId = 12028;  // "at wind suction"
            break;
        case lcWinddruck:
            SuffixId = 12029;  // "at wind pressure"
            break;
        case lcWindsogTemperatur:
            SuffixId = 12030;  // "(wind suction + temperature)"
            break;
        case lcTemperaturWindsog:
            SuffixId = 12031;  // "(temperature + wind suction)"
            break;
        default:
            return Result;
    }
    return Result + " " + Text(SuffixId);
}

// The two psi getters mirror each other: with lcWindsogTemperatur wind takes PsiLeading and
// temperature PsiAccompanying, with lcTemperaturWindsog the reverse, and any other combination
// gives 0 for both.
double TLastfallParameter::GetPsiWind() const {
    switch (GetLoadCombination()) {
        case lcWindsogTemperatur:
            return DesignFactor::PsiLeading;
        case lcTemperaturWindsog:
            return DesignFactor::PsiAccompanying;
        default:
            return 0.0;
    }
}

double TLastfallParameter::GetPsiTemperature() const {
    switch (GetLoadCombination()) {
        case lcWindsogTemperatur:
            return DesignFactor::PsiAccompanying;
        case lcTemperaturWindsog:
            return DesignFactor::PsiLeading;
        default:
            return 0.0;
    }
}

// The cladding weight is the plain sum of the four panel shares; GetTotalWeight adds the profile
// and wall-bracket weights to it.
double TLastfallParameter::GetCladdingWeight() const {
    return GetGMotherPanel() + GetGRevealPanelRight() + GetGRevealPanelLeft() + GetGLintelPanel();
}

double TLastfallParameter::GetTotalWeight() const {
    return GetCladdingWeight() + GetGHorizontalProfiles() + GetGVerticalProfiles() + GetGWallBracketFixed() +
           GetGWallBracketsSliding();
}

namespace {

// The four panel shares of a case split by sign: the sum of those that are 0 or negative and the
// sum of the positive ones.
struct TPanelShareSums {
    // A share of exactly zero is counted here with the negative ones.
    double NonPositive = 0.0;
    double Positive = 0.0;
};

// Example: shares 10, 5, -3 and 0 give Positive 15 and NonPositive -3.
TPanelShareSums PanelShareSums(const TLastfallParameter& Case) {
    TPanelShareSums Sums;
    for (const double Share : {Case.GetGMotherPanel(), Case.GetGRevealPanelRight(),
                               Case.GetGRevealPanelLeft(), Case.GetGLintelPanel()})
        (Share > 0.0 ? Sums.Positive : Sums.NonPositive) += Share;
    return Sums;
}

}  // namespace

// The governing side is multiplied by GammaG and the other side is kept as it is. With the shares
// 10, 5, -3 and 0, |-3| < 15, so the result is -3 + GammaG · 15.
double TLastfallParameter::GetCladdingWeightDesign() const {
    const TPanelShareSums Sums = PanelShareSums(*this);
    using DesignFactor::GammaG;
    return GetNegativeSharesGovern() ? Sums.Positive + GammaG * Sums.NonPositive
                                     : Sums.NonPositive + GammaG * Sums.Positive;
}

// Ties count as negative governing: when all shares are zero this gives true and the design weight
// is 0.
bool TLastfallParameter::GetNegativeSharesGovern() const {
    const TPanelShareSums Sums = PanelShareSums(*this);
    return std::fabs(Sums.NonPositive) >= Sums.Positive;
}

double TLastfallParameter::GetCladdingMomentK() const {
    return GetLeverArmCladding() * GetCladdingWeight();
}

// Each weight is multiplied by its own lever arm; the fixed and sliding wall brackets share one
// arm.
double TLastfallParameter::GetTotalMomentK() const {
    return GetLeverArmHorizontalProfiles() * GetGHorizontalProfiles() + GetCladdingMomentK() +
           GetLeverArmVerticalProfiles() * GetGVerticalProfiles() +
           (GetGWallBracketFixed() + GetGWallBracketsSliding()) * GetLeverArmWallBracket();
}

// Only the cladding moment adds GammaQ · GetWLintelPanel; the factor on the panel weights comes
// from GetCladdingWeightDesign.
double TLastfallParameter::GetCladdingMomentDesign() const {
    return (DesignFactor::GammaQ * GetWLintelPanel() + GetCladdingWeightDesign()) * GetLeverArmCladding();
}

double TLastfallParameter::GetHorizontalProfilesMomentDesign() const {
    return DesignFactor::GammaG * GetGHorizontalProfiles() * GetLeverArmHorizontalProfiles();
}

double TLastfallParameter::GetVerticalProfilesMomentDesign() const {
    return DesignFactor::GammaG * GetGVerticalProfiles() * GetLeverArmVerticalProfiles();
}

double TLastfallParameter::GetWallBracketMomentDesign() const {
    return DesignFactor::GammaG * (GetGWallBracketFixed() + GetGWallBracketsSliding()) *
           GetLeverArmWallBracket();
}

// The design total mirrors GetTotalMomentK, with GammaG applied to the profiles and brackets.
double TLastfallParameter::GetTotalMomentDesign() const {
    return GetCladdingMomentDesign() + GetHorizontalProfilesMomentDesign() +
           GetVerticalProfilesMomentDesign() + GetWallBracketMomentDesign();
}

// The whole message text is split, extended and joined again. Every added message also sets
// HasErrors, so a message cannot be added here without marking the case as faulty.
void TLastfallParameter::AddMessage(const std::string& Text) {
    std::vector<std::string> Lines = GetMessageList();
    Lines.push_back(Text);
    SetMessages(JoinCommaText(Lines));
    SetHasErrors(true);
}

std::vector<std::string> TLastfallParameter::GetMessageList() const {
    return SplitCommaText(GetMessages());
}

// Views are held by unique_ptr, so the returned reference survives growth of the vector until
// LoadSchnittkraefte clears it. A case without a node throws logic_error.
TSchnittkraftparameter& TLastfallParameter::AddSchnittkraft() {
    if (!Node()) throw std::logic_error("load case without node");
    FSchnittkraefte.push_back(
        std::make_unique<TSchnittkraftparameter>(&AddChildNode(*Node(), SchnittkraftNodeName)));
    return *FSchnittkraefte.back();
}

// The views are rebuilt from every child of the node in list order, and references handed out
// earlier refer to destroyed views afterwards; without a node or children the list stays empty.
void TLastfallParameter::LoadSchnittkraefte() {
    FSchnittkraefte.clear();
    if (!Node() || !Node()->HasChildren()) return;
    TUniversalList& Children = Node()->GetChildList();
    for (int32_t Index = 0; Index < Children.Count(); ++Index)
        FSchnittkraefte.push_back(std::make_unique<TSchnittkraftparameter>(Children.GetItem(Index)));
}

// Negative or too large indexes throw out_of_range instead of reading outside FSchnittkraefte.
TSchnittkraftparameter& TLastfallParameter::GetSchnittkraft(int32_t Index) const {
    if (Index < 0 || Index >= GetSchnittkraftCount())
        throw std::out_of_range("section-force index out of range");
    return *FSchnittkraefte[static_cast<size_t>(Index)];
}

// The constructor does not load the cases; FItems stays empty until Bind or Add.
TLastfaelleParameter::TLastfaelleParameter(TUniversalObject* Node) : TTypedView(Node) {
    if (Node) Node->GetChildList();
}

TLastfaelleParameter::~TLastfaelleParameter() = default;

// The views of the old node are dropped before rebinding; LoadItems then also loads the section
// forces of each case.
void TLastfaelleParameter::Bind(TUniversalObject* Node) {
    FItems.clear();
    TCustomParameter::Bind(Node);
    if (Node) LoadItems();
}

// With no views, only the child list is touched, so children that exist but were never loaded are
// kept; otherwise Clear drops the views and empties the child list.
void TLastfaelleParameter::SetDefaults() {
    if (FItems.empty()) {
        if (Node()) Node()->GetChildList();
    } else {
        Clear();
    }
}

TLastfallParameter& TLastfaelleParameter::GetItem(int32_t Index) const {
    if (Index < 0 || Index >= GetCount()) throw std::out_of_range("load-case index out of range");
    return *FItems[static_cast<size_t>(Index)];
}

// A new case starts without section forces; a section without a node throws logic_error.
TLastfallParameter& TLastfaelleParameter::Add() {
    if (!Node()) throw std::logic_error("load-case section without node");
    TUniversalObject& CaseNode = AddChildNode(*Node(), LastfallNodeName);
    FItems.push_back(std::make_unique<TLastfallParameter>(&CaseNode));
    return *FItems.back();
}

// The views are dropped before the child list is cleared.
void TLastfaelleParameter::Clear() {
    FItems.clear();
    if (Node() && Node()->HasChildren()) Node()->GetChildList().Clear();
}

// Each case's section forces are loaded here, as the TLastfallParameter constructor does not load
// them.
void TLastfaelleParameter::LoadItems() {
    FItems.clear();
    if (!Node()) return;
    const TUniversalList& Children = Node()->GetChildList();
    for (int32_t Index = 0; Index < Children.Count(); ++Index) {
        auto Case = std::make_unique<TLastfallParameter>(Children.GetItem(Index));
        Case->LoadSchnittkraefte();
        FItems.push_back(std::move(Case));
    }
}

}  // namespace zeth
