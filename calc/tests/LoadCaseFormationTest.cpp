// Load-case formation of the facade design against values worked out by hand.
// Common inputs: panel 1000 × 1000 × 30 mm, reveal width B_L 200 mm, b_2 40 mm, a_L 500 mm,
// a_rL = a_rH = 250 mm, b_rL = b_rH = 200 mm; w_s 0.8 and w_d 0.6 kN/m²; g_M 0.6 and g_R 0.5 kN/m²;
// restraint stiffness 0.42; lever ratios h_W1 3, h_W2 2.5, h_G2 0.1.
#include "calc/LoadCaseFormation.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <limits>

#include "calc/CheckFault.h"

using namespace zeth;

namespace {

TPanelGeometry Panel() {
    TPanelGeometry p;
    p.Width = 1000;
    p.Height = 1000;
    p.Thickness = 30;
    p.RevealWidth = 200;
    p.RevealAngleB2 = 40;
    p.AL = 500;
    p.ArL = 250;
    p.ArH = 250;
    p.BrL = 200;
    p.BrH = 200;
    return p;
}

TPanelLoadInput Loads(int32_t Combination, int32_t Position, int32_t Kind, int32_t Carrier) {
    TPanelLoadInput in;
    in.Combination = Combination;
    in.Position = Position;
    in.PanelKind = Kind;
    in.CarrierPanelKind = Carrier;
    in.Panel = Panel();
    in.WindSuction = 0.8;
    in.WindPressure = 0.6;
    in.MotherPanelDeadLoad = 0.6;
    in.RevealPanelDeadLoad = 0.5;
    in.RestraintStiffness = 0.42;
    in.PsiWind = Combination == 11 ? 1.0 : Combination == 12 ? 0.6 : 0.0;
    in.PsiTemperature = Combination == 11 ? 0.6 : Combination == 12 ? 1.0 : 0.0;
    in.LeverRatioW1 = 3;
    in.LeverRatioW2 = 2.5;
    in.LeverRatioG2 = 0.1;
    return in;
}

void ExpectShare(const std::optional<double>& Share, double Value, const char* Name) {
    ASSERT_TRUE(Share.has_value()) << Name;
    EXPECT_NEAR(*Share, Value, 1e-9) << Name;
}

}  // namespace

TEST(LoadCaseFormation, MotherPanelTopLeftUnderSuction) {
    // A = 1 m²; W = 0.8 × 1 / 4 = 0.2; restraint at position 0: 0.1; N = 1.5 × 0.2 + 1.35 × 0.1 = 0.435;
    // G = 0.6 × 1 / 2 = 0.3; Vz only the design cladding weight, Vy 0.
    const TPanelLoads r = PanelLoads(Loads(1, 0, kPanelMother, kPanelMother));
    ExpectShare(r.Shares.WMotherPanel, 0.2, "W");
    ExpectShare(r.Shares.RestraintForce, 0.1, "R");
    ExpectShare(r.Shares.GMotherPanel, 0.3, "G");
    EXPECT_NEAR(r.N, 0.435, 1e-12);
    EXPECT_TRUE(r.AddCladdingWeightDesign);
    EXPECT_EQ(r.Vz, 0);
    EXPECT_EQ(r.Vy, 0);
    EXPECT_FALSE(r.Shares.GLintelPanel);
    EXPECT_FALSE(r.TensionFactor);
}

TEST(LoadCaseFormation, MotherPanelBottomUnderPressureGetsOnlyItsWindShare) {
    // W = -0.6 / 4 = -0.15; N = 1.5 × -0.15 = -0.225; 2 × 10 < 30: tension factor -1.0.
    TPanelLoadInput in = Loads(2, 2, kPanelMother, kPanelMother);
    TPanelLoads r = PanelLoads(in);
    ExpectShare(r.Shares.WMotherPanel, -0.15, "W");
    EXPECT_FALSE(r.Shares.RestraintForce);
    EXPECT_FALSE(r.Shares.GMotherPanel);
    EXPECT_FALSE(r.AddCladdingWeightDesign);
    EXPECT_NEAR(r.N, -0.225, 1e-12);
    EXPECT_EQ(r.TensionFactor, -1.0);
    in.AnchorageDepth = 15;  // 2 × 15 = 30 is not below d: -0.8
    EXPECT_EQ(PanelLoads(in).TensionFactor, -0.8);
}

TEST(LoadCaseFormation, MotherPanelWithNeighbours) {
    // Non-uniform bearing and a right reveal panel only: the restraint position is 1, where
    // W = 0.8 × 3 / 8 = 0.3 and N = 0.45. Reveal area 0.2 m², r = -250 / 500 = -0.5:
    // G right = 0.2 × 0.5 × 1.5 = 0.15 at position 1; W right = |0.2 × 0.8| = 0.16, Vy = 0.24.
    TPanelLoadInput in = Loads(1, 1, kPanelMother, kPanelMother);
    in.Panel.Uniform = false;
    in.Panel.RightReveal = true;
    TPanelLoads r = PanelLoads(in);
    ExpectShare(r.Shares.WMotherPanel, 0.3, "W");
    EXPECT_FALSE(r.Shares.RestraintForce);
    EXPECT_NEAR(r.N, 0.45, 1e-12);
    ExpectShare(r.Shares.GRevealPanelRight, 0.15, "G right");
    ExpectShare(r.Shares.WRevealPanelRight, 0.16, "W right");
    EXPECT_NEAR(r.Vy, 0.24, 1e-12);
    in.Position = 0;  // r × 0.1 at position 0, and no wind share there
    r = PanelLoads(in);
    ExpectShare(r.Shares.GRevealPanelRight, -0.05, "G right at 0");
    EXPECT_FALSE(r.Shares.WRevealPanelRight);
    ExpectShare(r.Shares.WMotherPanel, 0.2, "W at 0");

    // Pressure with a lintel panel: the lintel's wind share is clamped at 0, G = 0.5 × 0.2 / 2;
    // restraint -0.1: N = 1.5 × -0.15 + 1.35 × -0.1 = -0.36.
    in = Loads(2, 0, kPanelMother, kPanelMother);
    in.Panel.Lintel = true;
    r = PanelLoads(in);
    ExpectShare(r.Shares.WLintelPanel, 0, "W lintel");
    ExpectShare(r.Shares.GLintelPanel, 0.05, "G lintel");
    EXPECT_NEAR(r.N, -0.36, 1e-12);

    in.Panel.LeftReveal = true;
    in.Panel.AL = 0;
    EXPECT_THROW(PanelLoads(in), ECheckFault);
}

TEST(LoadCaseFormation, LintelAndRevealPanels) {
    // Lintel and reveal: area 0.2 m², G = 0.5 × 0.2 / 2 = 0.05, W = 0.8 × 0.2 / 2 = 0.08,
    // restraint 1000 × 0.3 × 0.42 / 1000 = 0.126.
    struct TCase {
        int32_t Combination, Position, Kind, Carrier;
        double N, Vy, Vz;
    };
    const TCase cases[] = {
        // lintel on the mother panel, ψ_W 1, ψ_T 0.6: Vz = 1.35 × 0.05 + 1.5 × 0.08 = 0.1875,
        // Vy = 1.5 × 0.6 × 0.126 = 0.1134, N = 2.5 × 0.1134 + 3 × 0.1875 = 0.846
        {11, 5, kPanelLintel, kPanelMother, 0.846, 0.1134, 0.1875},
        // lintel on the lintel, ψ_W 0.6, ψ_T 1: N = 0.0675 + 1.5 × 0.6 × 0.08 = 0.1395, Vz = 0.189
        {12, 6, kPanelLintel, kPanelLintel, 0.1395, 0, 0.189},
        // reveal on the mother panel at 7: Vy = 0.12, Vz = 0.0675 + 0.1134 = 0.1809,
        // N = 3 × 0.12 + 2.5 × 0.1809 + 2.7 × 0.05 × 0.1 = 0.82575
        {11, 7, kPanelReveal, kPanelMother, 0.82575, 0.12, 0.1809},
        // at 8 the dead load relieves: N = 0.36 + 0.45225 - 2 × 0.05 × 0.1 = 0.80225
        {11, 8, kPanelReveal, kPanelMother, 0.80225, 0.12, 0.1809},
        // reveal on the reveal, ψ_W 0.6, ψ_T 1: N = 1.5 × 0.08 × 0.6 = 0.072,
        // Vz = 0.0675 + 1.5 × 0.126 = 0.2565, Vy = 2.7 × 0.05 × 0.1 = 0.0135
        {12, 9, kPanelReveal, kPanelReveal, 0.072, 0.0135, 0.2565},
    };
    for (const TCase& c : cases) {
        const TPanelLoads r = PanelLoads(Loads(c.Combination, c.Position, c.Kind, c.Carrier));
        EXPECT_NEAR(r.N, c.N, 1e-12) << c.Position;
        EXPECT_NEAR(r.Vy, c.Vy, 1e-12) << c.Position;
        EXPECT_NEAR(r.Vz, c.Vz, 1e-12) << c.Position;
        EXPECT_NEAR(r.Shares.RestraintForce.value_or(-1), 0.126, 1e-12);
        EXPECT_FALSE(r.AddCladdingWeightDesign);
        EXPECT_EQ(r.TensionFactor, 0.9);  // b_2 = 40 < 50
    }
    // A large h_G2 would make N negative at position 8: clamped at 0.
    TPanelLoadInput in = Loads(11, 8, kPanelReveal, kPanelMother);
    in.LeverRatioG2 = 10;
    EXPECT_EQ(PanelLoads(in).N, 0);
}

TEST(LoadCaseFormation, TensionFactorOfNarrowPanels) {
    struct TCase {
        int32_t Kind, Carrier, B2, RevealWidth;
        double BrH;
        std::optional<double> Factor;
    };
    const TCase cases[] = {
        {kPanelReveal, kPanelMother, 60, 200, 200, std::nullopt},  // nothing narrow
        {kPanelReveal, kPanelMother, 60, 200, 40, 0.9},            // b_rH < 50
        {kPanelReveal, kPanelReveal, 60, 100, 200, 0.9},           // B_L - b_2 = 40 < 50 on the reveal
        {kPanelReveal, kPanelMother, 60, 100, 200, std::nullopt},  // ... only counts off the mother panel
        {kPanelLintel, kPanelMother, 60, 200, 40, std::nullopt},   // b_rH does not count for a lintel
    };
    for (const TCase& c : cases) {
        TPanelLoadInput in = Loads(11, 7, c.Kind, c.Carrier);
        in.Panel.RevealAngleB2 = c.B2;
        in.Panel.RevealWidth = c.RevealWidth;
        in.Panel.BrH = c.BrH;
        EXPECT_EQ(PanelLoads(in).TensionFactor, c.Factor) << c.Kind << " " << c.BrH;
    }
}

TEST(LoadCaseFormation, CladdingCaseValues) {
    struct TCase {
        int32_t Position;
        std::optional<double> F;
        double BrL, BrH;
        std::optional<double> Moment;
    };
    const TCase cases[] = {
        // corner breaking: R(200) = 0.575 - 0.3 = 0.275; R(300) = max(0.125, 0.2); R(100) = 0.425
        {13, 0.5, 200, 200, 0.1375},
        {17, 0.5, 200, 300, 0.1},
        {15, 0.5, 100, 200, 0.2125},
        {14, std::nullopt, 200, 200, std::nullopt},  // no section-force record: nothing
        // span (200 - 40) mm = 0.16 m, MF = 0.16² / 2 = 0.0128: 0.0128 × 1.35 × 0.5 = 0.00864
        {19, std::nullopt, 200, 200, 0.00864},
        // 0.0128 × (1.4 × 0.5 × 1.35 + 1.5 × 0.8) = 0.0128 × 2.145 = 0.027456
        {20, std::nullopt, 200, 200, 0.027456},
        // span 0.6 m, MF = 0.36 / 8 = 0.045: 0.045 × 1.5 × 0.8 = 0.054; 0.045 × 2.145 = 0.096525
        {21, std::nullopt, 200, 200, 0.054},
        {22, std::nullopt, 200, 200, 0.096525},
        {5, std::nullopt, 200, 200, std::nullopt},
    };
    for (const TCase& c : cases) {
        TCladdingCaseInput in{c.Position, Panel(), 0.8, 0.5, c.F};
        in.Panel.BrL = c.BrL;
        in.Panel.BrH = c.BrH;
        const std::optional<double> m = CladdingCaseValues(in).DesignMoment;
        ASSERT_EQ(m.has_value(), c.Moment.has_value()) << c.Position;
        if (m) {
            EXPECT_NEAR(*m, *c.Moment, 1e-12) << c.Position;
        }
    }
}

TEST(LoadCaseFormation, BendingOfTheMotherPanel) {
    // Edge distances 250 / 1000 = 0.25, ratio 1: table A gives 0.086, table C 0.528.
    // W = 1 × 0.8 × 0.086 = 0.0688; R = 0.1 × 0.528 = 0.0528; m = 1.35 × 0.0528 + 1.5 × 0.0688 = 0.17448.
    TCladdingCaseInput in{12, Panel(), 0.8, 0.5, std::nullopt};
    TCladdingCaseValues v = CladdingCaseValues(in);
    ExpectShare(v.Shares.WMotherPanel, 0.0688, "W");
    ExpectShare(v.Shares.RestraintForce, 0.0528, "R");
    EXPECT_NEAR(*v.DesignMoment, 0.17448, 1e-12);

    // With a left reveal and a lintel: MF = (30 + 200) × 200 × 10⁻⁶ = 0.046, A_c = 0.705, B_c = 1.5;
    // G left = 0.705 × 0.5 × 0.046 / 1.2 = 0.0135125, W left = 1.5 × 0.8 × 0.046 / 2 = 0.0276,
    // W lintel = 1.5 × 0.046 / 2 × (0.7 + 0.8) = 0.05175;
    // m = 1.35 × (0.0528 + 0.0135125) + 1.5 × (0.0688 + 0.0276 + 0.05175) = 0.311746875.
    in.Panel.LeftReveal = true;
    in.Panel.Lintel = true;
    v = CladdingCaseValues(in);
    ExpectShare(v.Shares.GRevealPanelLeft, 0.0135125, "G left");
    ExpectShare(v.Shares.WRevealPanelLeft, 0.0276, "W left");
    ExpectShare(v.Shares.WLintelPanel, 0.05175, "W lintel");
    EXPECT_FALSE(v.Shares.GRevealPanelRight);
    EXPECT_NEAR(*v.DesignMoment, 0.311746875, 1e-12);

    // Non-uniform bearing: table B gives 0.218, no restraint: m = 1.5 × 0.1744 = 0.2616.
    in = {12, Panel(), 0.8, 0.5, std::nullopt};
    in.Panel.Uniform = false;
    v = CladdingCaseValues(in);
    EXPECT_FALSE(v.Shares.RestraintForce);
    EXPECT_NEAR(*v.DesignMoment, 0.2616, 1e-12);
    // An edge distance outside the table gives the coefficient 1000, which cannot pass.
    in.Panel.ArL = 300;
    EXPECT_NEAR(*CladdingCaseValues(in).DesignMoment, 1.5 * 0.8 * 1000, 1e-9);
}

TEST(LoadCaseFormation, FixedPointBracket) {
    // Bracket depth 130, centroid 40, T 3; rail depth 30, centroid 12; profile depth 80, centroid 30;
    // aX = aY = 600, panel height 1000, n = 3, gap 1, profile length 3000, 4 bracket spaces.
    TBracketInput in;
    in.FixedPoint = true;
    in.WindSuction = 0.8;
    in.AbstandX = 600;
    in.AbstandY = 600;
    in.PanelHeight = 1000;
    in.PanelThickness = 30;
    in.RevealWidth = 200;
    in.Gap = 1;
    in.PanelsPerProfile = 3;
    in.ProfileLength = 3000;
    in.BracketSpacesPerProfile = 4;
    in.MotherPanelDeadLoad = 0.6;
    in.RevealPanelDeadLoad = 0.5;
    in.Lintel = true;
    in.LeftRevealOnProfile = true;
    in.BracketDepth = 130;
    in.BracketCentroid = 40;
    in.BracketThickness = 3;
    in.RailDepth = 30;
    in.RailCentroid = 12;
    in.ProfileDepth = 80;
    in.ProfileCentroid = 30;
    in.RailWeight = 7;
    in.ProfileWeight = 5;
    in.BracketWeight = 3;
    in.OtherBracketWeight = 3;
    in.MaxClearanceHole = 12;
    in.HoleDiameter = 10;
    in.DNom = 10;
    in.AnchorSpacing = 100;
    in.EdgeDistanceBottom = 1600;
    in.EdgeDistanceTop = 30;
    const TBracketValues v = BracketValues(in);
    ExpectShare(v.Shares.WMotherPanel, 0.288, "W");         // 0.36 m² × 0.8
    ExpectShare(v.Shares.GMotherPanel, 1.08, "G");          // 600 × 1000 × 3 × 10⁻⁶ × 0.6
    ExpectShare(v.Shares.GLintelPanel, 0.06, "G lintel");   // 0.12 m² × 0.5
    ExpectShare(v.Shares.WLintelPanel, 0.096, "W lintel");  // 0.12 m² × 0.8
    ExpectShare(v.Shares.GRevealPanelLeft, 0.3, "G left");  // 1000 × 3 × 200 × 10⁻⁶ × 0.5
    ExpectShare(v.Shares.WRevealPanelLeft, 0.48, "W left");
    EXPECT_FALSE(v.Shares.GRevealPanelRight);
    EXPECT_DOUBLE_EQ(v.LeverArmCladding, 254.5);            // 15 + 1 + 30 + 80 + 130 - 1.5
    EXPECT_DOUBLE_EQ(v.LeverArmHorizontalProfiles, 220.5);  // 80 + 12 + 130 - 1.5
    EXPECT_DOUBLE_EQ(v.LeverArmVerticalProfiles, 158.5);    // 130 + 30 - 1.5
    EXPECT_DOUBLE_EQ(v.LeverArmWallBracket, 38.5);          // 40 - 1.5
    EXPECT_NEAR(v.GHorizontalProfiles, 0.247212, 1e-12);    // 7 × 9.81e-6 × 600 × 2 × 3
    EXPECT_NEAR(v.GVerticalProfiles, 0.14715, 1e-12);       // 5 × 9.81e-6 × 3000
    EXPECT_NEAR(v.GWallBracketFixed, 0.02943, 1e-12);       // 3 × 0.00981
    EXPECT_NEAR(v.GWallBracketsSliding, 0.11772, 1e-12);    // 3 × 0.00981 × 4
    EXPECT_EQ(v.LeverArmShear, 0);  // no tolerance layer and the hole within the clearance
    EXPECT_EQ(v.EdgeDistanceBottom, 1550);
    EXPECT_EQ(v.EdgeDistanceTop, 0);  // max(30 - 50, 0)
    in.Tolerance = 5;
    EXPECT_DOUBLE_EQ(BracketValues(in).LeverArmShear, 11.5);  // 1.5 + 5 + 0.5 × 10
    in.Tolerance = 0;
    in.MaxClearanceHole = 9;
    EXPECT_DOUBLE_EQ(BracketValues(in).LeverArmShear, 6.5);

    in.FixedPoint = false;  // a sliding bracket only takes its wind share
    const TBracketValues sliding = BracketValues(in);
    ExpectShare(sliding.Shares.WMotherPanel, 0.288, "W sliding");
    EXPECT_FALSE(sliding.Shares.GMotherPanel);
    EXPECT_EQ(sliding.EdgeDistanceTop, 30);
}

TEST(LoadCaseFormation, BracketAnchorForces) {
    // Upper: 100 kN·mm / 0.1 m + 750 × 0.288 = 1216 N; lower: 216 - 60 / 0.1 < 0 -> 0.
    // Vy = 0.48 × 750 = 360 N; Vz = (1.35 × 2 + 1.5 × 0.096) × 500 = 1422 N; value 5 = 1422 × 11.5.
    TBracketForceInput in{.FixedPoint = true,
                          .WMotherPanel = 0.288,
                          .WRevealPanelLeft = 0.48,
                          .WLintelPanel = 0.096,
                          .TotalMomentDesign = 100,
                          .TotalMomentK = 60,
                          .TotalWeight = 2,
                          .LeverArmShear = 11.5,
                          .AnchorSpacing = 100};
    std::vector<TAnchorRecord> r = BracketAnchorForces(in);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].PosY, 50);
    EXPECT_NEAR(r[0].N, 1216, 1e-9);
    EXPECT_DOUBLE_EQ(r[1].PosY, -50);
    EXPECT_EQ(r[1].N, 0);
    for (const TAnchorRecord& a : r) {
        EXPECT_NEAR(a.Vy, 360, 1e-9);
        EXPECT_NEAR(a.Vz, 1422, 1e-9);
        EXPECT_NEAR(a.Value5, 16353, 1e-9);
    }
    in.AnchorSpacing = 0;
    EXPECT_THROW(BracketAnchorForces(in), ECheckFault);

    in.FixedPoint = false;  // one anchor: 1500 × 0.288 = 432 N, never below 0
    r = BracketAnchorForces(in);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0].N, 432, 1e-9);
    in.WMotherPanel = -0.1;
    EXPECT_EQ(BracketAnchorForces(in)[0].N, 0);
}

TEST(LoadCaseFormation, NonFiniteInputIsAFault) {
    // A NaN or infinite wind, dead load or factor would reach the checks as a section force,
    // or be dropped by a clamp at 0 or a comparison of the tension factor.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct TCase {
        const char* What;
        int32_t Combination, Position, Kind, Carrier;
        double TPanelLoadInput::*Field;
        double Value;
    };
    const TCase cases[] = {
        {"w_s NaN", 1, 0, kPanelMother, kPanelMother, &TPanelLoadInput::WindSuction, nan},
        {"w_d inf", 2, 2, kPanelMother, kPanelMother, &TPanelLoadInput::WindPressure, inf},
        {"g_M inf", 1, 0, kPanelMother, kPanelMother, &TPanelLoadInput::MotherPanelDeadLoad, inf},
        {"g_R NaN", 11, 5, kPanelLintel, kPanelMother, &TPanelLoadInput::RevealPanelDeadLoad, nan},
        {"ψ_W NaN", 11, 5, kPanelLintel, kPanelLintel, &TPanelLoadInput::PsiWind, nan},
        {"restraint stiffness -inf", 12, 8, kPanelReveal, kPanelReveal, &TPanelLoadInput::RestraintStiffness,
         -inf},
        // N = max(lever - 2 g h_G2, 0) would clamp -inf to 0
        {"h_G2 inf", 11, 8, kPanelReveal, kPanelMother, &TPanelLoadInput::LeverRatioG2, inf},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TPanelLoadInput in = Loads(c.Combination, c.Position, c.Kind, c.Carrier);
        EXPECT_NO_THROW(PanelLoads(in));
        in.*c.Field = c.Value;
        EXPECT_THROW(PanelLoads(in), ECheckFault);
    }
    // b_rL only steers the tension factor, where a NaN would compare as "not narrow".
    TPanelLoadInput in = Loads(11, 5, kPanelLintel, kPanelLintel);
    in.Panel.BrL = nan;
    EXPECT_THROW(PanelLoads(in), ECheckFault);
}

TEST(LoadCaseFormation, DistancesOfADamagedDocumentStayInRange) {
    EXPECT_EQ(SaturatedSum(1000, 600), 1600);
    EXPECT_EQ(SaturatedSum(INT32_MAX, 600), INT32_MAX);
    EXPECT_EQ(SaturatedSum(INT32_MIN, -50), INT32_MIN);
    TBracketInput in;
    in.FixedPoint = true;
    in.AnchorSpacing = 100;
    in.EdgeDistanceBottom = INT32_MIN;
    in.EdgeDistanceTop = INT32_MAX;
    const TBracketValues v = BracketValues(in);
    EXPECT_EQ(v.EdgeDistanceBottom, 0);
    EXPECT_EQ(v.EdgeDistanceTop, INT32_MAX - 50);
}
