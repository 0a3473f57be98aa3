#include "calc/LoadCaseFormation.h"

#include <algorithm>
#include <cmath>

#include "calc/CheckFault.h"
#include "calc/Nomogramm.h"
#include "project/DesignFactors.h"

namespace zeth {

using DesignFactor::GammaG;
using DesignFactor::GammaGFavourable;
using DesignFactor::GammaQ;

namespace {

// kN → N.
constexpr double kNewtonPerKilonewton = 1000;
// A fixed-point bracket's loads are shared by its two anchors: kN → N per anchor.
constexpr double kNewtonPerAnchorOfTwo = kNewtonPerKilonewton / 2;
// Dead load of the lintel panel in its bending checks: raised by 40 %.
constexpr double kLintelDeadLoadFactor = 1.4;

// The wind on the panel for a combination, kN/m²: suction positive, pressure negative.
double WindOfCombination(int32_t Combination, double WindSuction, double WindPressure) {
    switch (Combination) {
        case kCombinationWindSuction:
        case kCombinationSuctionTemperature:
        case kCombinationTemperatureSuction:
            return WindSuction;
        case kCombinationWindPressure:
            return -WindPressure;
        default:
            return 0;
    }
}

void MotherPanelLoads(const TPanelLoadInput& In, double W, TPanelLoads& R) {
    const TPanelGeometry& p = In.Panel;
    TPanelShares& s = R.Shares;
    const double area = double(p.Width) * p.Height * 1e-6;  // m²
    // The restraint sits at the top right only when the panel has a right reveal panel alone.
    const int32_t restraintPosition = p.RightReveal && !p.LeftReveal ? 1 : 0;
    const bool atRestraint = In.Position == restraintPosition;
    if (p.Uniform) {
        s.WMotherPanel = W * area / 4;  // kN
        if (atRestraint) s.RestraintForce = In.Combination == kCombinationWindSuction ? 0.1 : -0.1;
    } else {
        s.WMotherPanel = atRestraint || In.Position == 4 ? W * area * 3 / 8 : W * area / 4;
    }
    R.N = GammaQ * *s.WMotherPanel + GammaG * s.RestraintForce.value_or(0);
    if (In.Position != 0 && In.Position != 1) return;

    // The top fastenings also carry the dead loads of the panel and of its neighbours.
    const double gR = In.RevealPanelDeadLoad;
    s.GMotherPanel = In.MotherPanelDeadLoad * area / 2;
    const double reveal = double(p.RevealWidth) * p.Height * 1e-6;  // m²
    double ratio = 0;
    if (p.LeftReveal || p.RightReveal) {
        RequireNonZero(p.AL, "a_L");
        ratio = -double(p.ArL) / p.AL;
    }
    if (p.LeftReveal) {
        s.GRevealPanelLeft = In.Position == 0 ? reveal * gR * (1 - ratio) : reveal * gR * ratio;
        if (atRestraint) s.WRevealPanelLeft = std::fabs(reveal * W);
    }
    if (p.RightReveal) {
        s.GRevealPanelRight = In.Position == 0 ? reveal * gR * ratio : reveal * gR * (1 - ratio);
        if (atRestraint) s.WRevealPanelRight = std::fabs(reveal * W);
    }
    if (p.Lintel) {
        const double lintel = double(p.RevealWidth) * p.Width * 1e-6;  // m²
        s.WLintelPanel = std::max(W * lintel / 2, 0.0);
        s.GLintelPanel = gR * lintel / 2;
    }
    R.Vz = GammaQ * s.WLintelPanel.value_or(0);
    R.AddCladdingWeightDesign = true;
    R.Vy = GammaQ * std::max(s.WRevealPanelLeft.value_or(0), s.WRevealPanelRight.value_or(0));
}

// A lintel or reveal panel hangs off the mother panel along one edge: the lintel along the
// panel's width, the reveal panel along its height, so one routine serves both with the
// dimensions swapped. The lintel lies flat: its dead load acts across it like the wind, and at
// the mother panel's anchor its wind acts downwards and its restraint sideways. The reveal panel
// stands upright: its dead load acts in its plane like the restraint, and at the mother panel's
// anchor its wind acts sideways and its restraint downwards.
void SidePanelLoads(const TPanelLoadInput& In, double W, bool Lintel, TPanelLoads& R) {
    const TPanelGeometry& p = In.Panel;
    TPanelShares& s = R.Shares;
    const int32_t edge = Lintel ? p.Width : p.Height;                    // mm
    const double area = double(p.RevealWidth) * edge * 1e-6;             // m²
    const double g = In.RevealPanelDeadLoad * area / 2;                  // kN
    const double w = W * area / 2;                                       // kN
    const double restraint = edge * 0.3 * In.RestraintStiffness / 1000;  // kN
    (Lintel ? s.GLintelPanel : s.GRevealPanelLeft) = g;
    (Lintel ? s.WLintelPanel : s.WRevealPanelLeft) = w;
    s.RestraintForce = restraint;
    const double dead = GammaG * g;
    const double wind = GammaQ * In.PsiWind * w;
    const double temperature = GammaQ * In.PsiTemperature * restraint;
    if (In.CarrierPanelKind == kPanelMother) {
        double& windShear = Lintel ? R.Vz : R.Vy;
        double& restraintShear = Lintel ? R.Vy : R.Vz;
        windShear = wind;
        restraintShear = temperature;
        R.Vz += dead;
        R.N = In.LeverRatioW1 * windShear + In.LeverRatioW2 * restraintShear;
        if (!Lintel) {
            // The reveal panel's whole weight (2 g) on the lever h_G2 pulls at the corner
            // positions 7 and 13 and relieves the other anchors.
            if (In.Position == 7 || In.Position == 13)
                R.N += 2 * GammaG * g * In.LeverRatioG2;
            else
                R.N = std::max(R.N - 2 * GammaGFavourable * g * In.LeverRatioG2, 0.0);
        }
    } else {
        R.N = wind;
        R.Vz = temperature;
        (Lintel ? R.N : R.Vz) += dead;
        if (!Lintel) R.Vy = 2 * GammaG * g * In.LeverRatioG2;
    }
}

}  // namespace

TPanelLoads PanelLoads(const TPanelLoadInput& In) {
    TFloatGuard guard;
    RequireFinite({In.WindSuction, In.WindPressure, In.MotherPanelDeadLoad, In.RevealPanelDeadLoad,
                   In.RestraintStiffness, In.PsiWind, In.PsiTemperature, In.LeverRatioW1, In.LeverRatioW2,
                   In.LeverRatioG2, In.Panel.BrL, In.Panel.BrH});
    TPanelLoads r;
    const double w = WindOfCombination(In.Combination, In.WindSuction, In.WindPressure);
    switch (In.PanelKind) {
        case kPanelMother:
            MotherPanelLoads(In, w, r);
            break;
        case kPanelLintel:
        case kPanelReveal:
            SidePanelLoads(In, w, In.PanelKind == kPanelLintel, r);
            break;
        default:
            break;
    }
    const TPanelGeometry& p = In.Panel;
    if (In.Combination == kCombinationWindPressure)
        r.TensionFactor = 2 * In.AnchorageDepth < p.Thickness ? -1.0 : -0.8;
    if (In.PanelKind == kPanelLintel || In.PanelKind == kPanelReveal) {
        // Narrow reveal angles and anchors near the panel edge reduce the tension resistance.
        if (p.RevealAngleB2 < 50 ||
            (In.CarrierPanelKind != kPanelMother && double(p.RevealWidth) - p.RevealAngleB2 < 50) ||
            (In.PanelKind == kPanelLintel && p.BrL < 50) || (In.PanelKind == kPanelReveal && p.BrH < 50))
            r.TensionFactor = 0.9;
    }
    guard.Check();
    return r;
}

double CladdingSpan(int32_t Position, const TPanelGeometry& Panel) {
    switch (Position) {
        case 19:
        case 20:
            return (double(Panel.RevealWidth) - Panel.RevealAngleB2) * 0.001;
        case 21:
            return Panel.Height * 0.0006;
        case 22:
            return Panel.Width * 0.0006;
        default:
            return 0;
    }
}

double CladdingMomentFactor(int32_t Position, const TPanelGeometry& Panel) {
    const double span = CladdingSpan(Position, Panel);  // m
    switch (Position) {
        case 12:
            return (double(Panel.Thickness) + Panel.RevealWidth) * Panel.RevealWidth * 1e-6;
        case 19:
        case 20:
            return span * span / 2;
        case 21:
        case 22:
            return span * span / 8;
        default:
            return 0;
    }
}

double RevealFactorA(const TPanelGeometry& Panel) {
    RequireNonZero(Panel.Width, "W");
    const double aspect = double(Panel.Height) / Panel.Width;
    return Panel.Uniform ? 0.035 * aspect + 0.67 : 0.045 * aspect + 0.67;
}

double RevealFactorB(const TPanelGeometry& Panel) {
    RequireNonZero(Panel.Width, "W");
    const double aspect = double(Panel.Height) / Panel.Width;
    return Panel.Uniform ? 0.3 * std::pow(aspect, 1.5) + 1.2 : 0.5 * aspect + 1.7;
}

int32_t SaturatedSum(int32_t A, int32_t B) {
    const int64_t sum = int64_t(A) + B;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

double CornerFactor(double EdgeDistance) {
    return std::max(0.575 - 1.5 * EdgeDistance / 1000, 0.2);
}

TCladdingCaseValues CladdingCaseValues(const TCladdingCaseInput& In) {
    TFloatGuard guard;
    TCladdingCaseValues r;
    const TPanelGeometry& p = In.Panel;
    const double ws = In.WindSuction;
    const double gR = In.RevealPanelDeadLoad;
    const double mf = CladdingMomentFactor(In.Position, p);
    switch (In.Position) {
        case 12: {
            TPanelShares& s = r.Shares;
            const TNomogramm moment = CreateMomentNomogramm(p.Uniform ? TMomentTable::A : TMomentTable::B);
            s.WMotherPanel =
                double(p.Width) * p.Height * 1e-6 * ws * moment.Lookup(p.Width, p.Height, p.ArL, p.ArH);
            if (p.Uniform)
                s.RestraintForce =
                    0.1 * CreateMomentNomogramm(TMomentTable::C).Lookup(p.Width, p.Height, p.ArL, p.ArH);
            if (p.LeftReveal) {
                s.GRevealPanelLeft = RevealFactorA(p) * gR * mf / 1.2;
                s.WRevealPanelLeft = RevealFactorB(p) * ws * mf / 2;
            }
            if (p.RightReveal) {
                s.GRevealPanelRight = RevealFactorA(p) * gR * mf / 1.2;
                s.WRevealPanelRight = RevealFactorB(p) * ws * mf / 2;
            }
            if (p.Lintel) s.WLintelPanel = RevealFactorB(p) * mf / 2 * (kLintelDeadLoadFactor * gR + ws);
            r.DesignMoment = GammaG * (s.RestraintForce.value_or(0) + s.GRevealPanelLeft.value_or(0) +
                                       s.GRevealPanelRight.value_or(0)) +
                             GammaQ * (*s.WMotherPanel + s.WRevealPanelLeft.value_or(0) +
                                       s.WRevealPanelRight.value_or(0) + s.WLintelPanel.value_or(0));
            break;
        }
        case 13:
        case 14:
        case 16:
        case 17:
            if (In.F) r.DesignMoment = *In.F * CornerFactor(p.BrH);
            break;
        case 15:
        case 18:
            if (In.F) r.DesignMoment = *In.F * CornerFactor(p.BrL);
            break;
        case 19:
            r.DesignMoment = mf * GammaG * gR;
            break;
        case 20:
        case 22:
            r.DesignMoment = mf * (kLintelDeadLoadFactor * gR * GammaG + GammaQ * ws);
            break;
        case 21:
            r.DesignMoment = mf * GammaQ * ws;
            break;
        default:
            break;
    }
    guard.Check();
    return r;
}

TBracketValues BracketValues(const TBracketInput& In) {
    TBracketValues r;
    TPanelShares& s = r.Shares;
    s.WMotherPanel = double(In.AbstandX) * In.AbstandY * 1e-6 * In.WindSuction;  // kN
    r.EdgeDistanceBottom = In.EdgeDistanceBottom;
    r.EdgeDistanceTop = In.EdgeDistanceTop;
    if (!In.FixedPoint) return r;

    // The fixed point carries the dead loads of everything on its support profile.
    const double n = In.PanelsPerProfile;
    const double gM = In.MotherPanelDeadLoad, gR = In.RevealPanelDeadLoad;
    s.GMotherPanel = double(In.AbstandX) * In.PanelHeight * n * 1e-6 * gM;
    if (In.Lintel) {
        const double lintel = double(In.AbstandX) * In.RevealWidth * 1e-6;  // m²
        s.GLintelPanel = lintel * gR;
        s.WLintelPanel = lintel * In.WindSuction;
    }
    const double reveal = In.PanelHeight * n * In.RevealWidth * 1e-6;  // m²
    if (In.LeftRevealOnProfile) {
        s.GRevealPanelLeft = reveal * gR;
        s.WRevealPanelLeft = reveal * In.WindSuction;
    }
    if (In.RightRevealOnProfile) {
        s.GRevealPanelRight = reveal * gR;
        s.WRevealPanelRight = reveal * In.WindSuction;
    }

    const double halfT = In.BracketThickness / 2;  // mm
    r.LeverArmCladding =
        In.PanelThickness / 2.0 + In.Gap + In.RailDepth + In.ProfileDepth + In.BracketDepth - halfT;
    r.LeverArmHorizontalProfiles = In.ProfileDepth + In.RailCentroid + In.BracketDepth - halfT;
    r.LeverArmVerticalProfiles = In.BracketDepth + In.ProfileCentroid - halfT;
    r.LeverArmWallBracket = In.BracketCentroid - halfT;

    // kg/m × 9.81 × 10⁻⁶ × mm = kN; kg × 0.00981 = kN
    r.GHorizontalProfiles = In.RailWeight * 9.81e-6 * In.AbstandX * 2 * n;
    r.GVerticalProfiles = In.ProfileWeight * 9.81e-6 * In.ProfileLength;
    r.GWallBracketFixed = In.BracketWeight * 0.00981;
    r.GWallBracketsSliding = In.OtherBracketWeight * 0.00981 * In.BracketSpacesPerProfile;

    // The shear acts without lever arm only when the plug fills the bracket's hole and no
    // tolerance layer lies between bracket and wall.
    r.LeverArmShear = In.Tolerance == 0 && In.MaxClearanceHole >= In.HoleDiameter
                          ? 0.0
                          : halfT + In.Tolerance + 0.5 * In.DNom;

    const int32_t halfS = In.AnchorSpacing / 2;
    r.EdgeDistanceBottom = std::max(SaturatedSum(In.EdgeDistanceBottom, -halfS), 0);
    r.EdgeDistanceTop = std::max(SaturatedSum(In.EdgeDistanceTop, -halfS), 0);
    return r;
}

std::vector<TAnchorRecord> BracketAnchorForces(const TBracketForceInput& In) {
    TFloatGuard guard;
    std::vector<TAnchorRecord> records;
    if (!In.FixedPoint) {
        records.push_back({.N = std::max(GammaQ * kNewtonPerKilonewton * In.WMotherPanel, 0.0)});
    } else {
        RequireNonZero(In.AnchorSpacing, "s");
        const double s = In.AnchorSpacing;  // mm
        TAnchorRecord shared;
        shared.Vy = (In.WRevealPanelLeft - In.WRevealPanelRight) * (GammaQ * kNewtonPerAnchorOfTwo);  // N
        shared.Vz = (GammaG * In.TotalWeight + GammaQ * In.WLintelPanel) * kNewtonPerAnchorOfTwo;     // N
        shared.Value5 = shared.Vz * In.LeverArmShear;
        TAnchorRecord upper = shared, lower = shared;
        upper.PosY = s / 2;
        // kN·mm / m = N; the wind on the bracket's field is shared by both anchors.
        const double wind = GammaQ * kNewtonPerAnchorOfTwo * In.WMotherPanel;  // N
        upper.N = std::max(In.TotalMomentDesign / (s * 0.001) + wind, 0.0);
        lower.PosY = -s / 2;
        lower.N = std::max(wind - In.TotalMomentK / (s * 0.001), 0.0);
        records = {upper, lower};
    }
    guard.Check();
    return records;
}

}  // namespace zeth
