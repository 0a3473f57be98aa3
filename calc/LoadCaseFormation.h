// The arithmetic of the facade's load cases, kept free of the document so it can be tested on
// its own: what each panel contributes, the moments of the panel checks, and the lever arms,
// weights and anchor forces at a wall bracket. TFassadeCalc gathers the inputs and stores the
// outputs. Units: mm, m², kN; plug anchor forces in N, the others in kN.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zeth {

// Load combinations of a load case.
inline constexpr int32_t kCombinationWindSuction = 1;
inline constexpr int32_t kCombinationWindPressure = 2;
inline constexpr int32_t kCombinationAgraffe = 3;
inline constexpr int32_t kCombinationCladding = 4;
inline constexpr int32_t kCombinationSuctionTemperature = 11;
inline constexpr int32_t kCombinationTemperatureSuction = 12;

// Panel kinds of a position: the panel whose load the case concerns, or that carries the anchor.
inline constexpr int32_t kPanelMother = 0;
inline constexpr int32_t kPanelLintel = 1;
inline constexpr int32_t kPanelReveal = 2;

// The panels of the facade and their undercut anchors (project geometry and cladding).
struct TPanelGeometry {
    int32_t Width = 0;          // W
    int32_t Height = 0;         // H
    int32_t Thickness = 0;      // d
    int32_t RevealWidth = 0;    // B_L
    int32_t RevealAngleB2 = 0;  // b_2
    int32_t AL = 0;             // undercut-anchor spacing a_L
    int32_t ArL = 0;            // edge distances a_rL, a_rH
    int32_t ArH = 0;
    double BrL = 0;  // b_rL = 0.2 W, b_rH = 0.2 H
    double BrH = 0;
    bool Uniform = true;  // uniform panel bearing
    bool LeftReveal = false;
    bool RightReveal = false;
    bool Lintel = false;
};

// Characteristic shares written into a load case; a share the formation does not set stays empty.
struct TPanelShares {
    std::optional<double> WMotherPanel;
    std::optional<double> GMotherPanel;
    std::optional<double> GLintelPanel;
    std::optional<double> WLintelPanel;
    std::optional<double> GRevealPanelLeft;
    std::optional<double> GRevealPanelRight;
    std::optional<double> WRevealPanelLeft;
    std::optional<double> WRevealPanelRight;
    std::optional<double> RestraintForce;
};

struct TPanelLoadInput {
    int32_t Combination = 0;
    int32_t Position = 0;          // position index of the case
    int32_t PanelKind = 0;         // panel whose load the case concerns
    int32_t CarrierPanelKind = 0;  // panel that carries the anchor
    TPanelGeometry Panel;
    double WindSuction = 0;          // w_s, kN/m²
    double WindPressure = 0;         // w_d, kN/m²
    double MotherPanelDeadLoad = 0;  // g_M, kN/m²
    double RevealPanelDeadLoad = 0;  // g_R, kN/m²
    double RestraintStiffness = 0;
    double PsiWind = 0;
    double PsiTemperature = 0;
    double LeverRatioW1 = 0;
    double LeverRatioW2 = 0;
    double LeverRatioG2 = 0;
    int32_t AnchorageDepth = 10;  // setting depth of the undercut anchor in the panel
};

struct TPanelLoads {
    TPanelShares Shares;
    double N = 0;   // kN, the case's one section-force record
    double Vy = 0;  // kN
    double Vz = 0;  // kN, without the design cladding weight below
    // Vz takes the case's design cladding weight (from the shares above) in addition.
    bool AddCladdingWeightDesign = false;
    std::optional<double> TensionFactor;
};

// The load shares and anchor forces of an undercut-anchor, agraffe or cladding case.
// Throws ECheckFault when an input is not a finite number, or when a reveal panel needs the
// anchor spacing a_L and it is 0.
TPanelLoads PanelLoads(const TPanelLoadInput& In);

// Helper values of a cladding case.
double CladdingSpan(int32_t Position, const TPanelGeometry& Panel);          // m
double CladdingMomentFactor(int32_t Position, const TPanelGeometry& Panel);  // m²
double RevealFactorA(const TPanelGeometry& Panel);                           // A_c
double RevealFactorB(const TPanelGeometry& Panel);                           // B_c
double CornerFactor(double EdgeDistance);                                    // R(b)

struct TCladdingCaseInput {
    int32_t Position = 0;
    TPanelGeometry Panel;
    double WindSuction = 0;          // w_s, kN/m²
    double RevealPanelDeadLoad = 0;  // g_R, kN/m²
    std::optional<double> F;         // resulting force of the case's first section-force record, kN
};

struct TCladdingCaseValues {
    TPanelShares Shares;
    std::optional<double> DesignMoment;
};

// A + B held within the integer range, for distances a damaged document may hold.
int32_t SaturatedSum(int32_t A, int32_t B);

// The characteristic shares and the design moment of a panel check at its position.
TCladdingCaseValues CladdingCaseValues(const TCladdingCaseInput& In);

// A wall bracket with what it carries, for a plug load case.
struct TBracketInput {
    bool FixedPoint = false;
    double WindSuction = 0;        // w_s, kN/m²
    int32_t AbstandX = 0;          // aX
    int32_t AbstandY = 0;          // aY
    int32_t PanelHeight = 0;       // H
    int32_t PanelThickness = 0;    // d
    int32_t RevealWidth = 0;       // B_L
    int32_t Gap = 0;               // gap agraffe/panel
    int32_t PanelsPerProfile = 0;  // n
    int32_t ProfileLength = 0;     // support-profile length
    int32_t BracketSpacesPerProfile = 0;
    double MotherPanelDeadLoad = 0;  // g_M, kN/m²
    double RevealPanelDeadLoad = 0;  // g_R, kN/m²
    bool Lintel = false;
    bool LeftRevealOnProfile = false;   // a left reveal panel on this (left) profile
    bool RightRevealOnProfile = false;  // a right reveal panel on this (right) profile
    double BracketDepth = 0, BracketCentroid = 0, BracketThickness = 0;  // mm, T
    double RailDepth = 0, RailCentroid = 0;
    double ProfileDepth = 0, ProfileCentroid = 0;
    double RailWeight = 0;           // kg/m
    double ProfileWeight = 0;        // kg/m
    double BracketWeight = 0;        // kg per piece
    double OtherBracketWeight = 0;   // kg per piece
    int32_t Tolerance = 0;           // tolerance compensation, mm
    double MaxClearanceHole = 0;     // of the plug, mm
    double HoleDiameter = 0;         // of the bracket, mm
    double DNom = 0;                 // of the plug, mm
    int32_t AnchorSpacing = 0;       // s, the bracket's dimension E
    int32_t EdgeDistanceBottom = 0;  // of the case, mm
    int32_t EdgeDistanceTop = 0;
};

struct TBracketValues {
    TPanelShares Shares;
    // Fixed-point brackets only:
    double LeverArmCladding = 0, LeverArmHorizontalProfiles = 0, LeverArmVerticalProfiles = 0;
    double LeverArmWallBracket = 0, LeverArmShear = 0;       // mm
    double GHorizontalProfiles = 0, GVerticalProfiles = 0;   // kN
    double GWallBracketFixed = 0, GWallBracketsSliding = 0;  // kN
    int32_t EdgeDistanceBottom = 0, EdgeDistanceTop = 0;     // mm, shifted to the anchors
};

// Shares, lever arms and weights of a wall bracket (all but the anchor forces).
TBracketValues BracketValues(const TBracketInput& In);

struct TAnchorRecord {
    double PosX = 0, PosY = 0;     // mm
    double N = 0, Vy = 0, Vz = 0;  // N
    double Value5 = 0;             // Vz × lever arm of the shear
};

// The anchor forces of a bracket from the case's shares and its composite values:
// a sliding bracket has one anchor, a fixed-point bracket two at ±s/2 that take the design
// (upper) and the characteristic (lower) moment. Moments in kN·mm, weights in kN.
struct TBracketForceInput {
    bool FixedPoint = false;
    double WMotherPanel = 0;
    double WRevealPanelLeft = 0, WRevealPanelRight = 0, WLintelPanel = 0;
    double TotalMomentDesign = 0;
    double TotalMomentK = 0;
    double TotalWeight = 0;
    double LeverArmShear = 0;
    int32_t AnchorSpacing = 0;
};

std::vector<TAnchorRecord> BracketAnchorForces(const TBracketForceInput& In);

}  // namespace zeth
