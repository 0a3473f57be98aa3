// The facade-plug checks against values worked out by hand from their formulas.
#include "calcmodules/etag020/Etag020Checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace zeth;
using namespace zeth::etag020;

namespace {

// Runs F and returns the kind of the fault it throws; fails when it throws none.
template <typename Fn>
TCheckFaultKind FaultOf(Fn F) {
    try {
        F();
    } catch (const ECheckFault& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "no fault";
    return TCheckFaultKind::FloatingPoint;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using TConcreteChange = std::function<void(TAnchorForce&, TConcreteInput&)>;
using TMasonryChange = std::function<void(TAnchorForce&, TMasonryInput&)>;

// The concrete check of one anchor (N 1200 N, Vz 800 N, left member edge at 100 mm, tolerance
// compensation 10 mm so that the lever arm is checked too) after Change; unchanged it has no fault.
TConcreteResult Concrete(const TConcreteChange& Change) {
    TAnchorForce force{.N = 1200, .Vz = 800, .AnchorPosition = 1};
    TConcreteInput in;
    in.Existing = {100, kNoEdge, kNoEdge, kNoEdge};
    in.AttachmentThickness = 5;
    in.Tolerance = 10;
    in.Thickness = 240;
    in.NRkS = 10;
    in.GammaMsN = 2;
    in.VRkS = 8;
    in.GammaMsV = 1.25;
    in.MRkS = 7;
    in.GammaMsLeverArm = 1.25;
    in.DNom = 10;
    in.HNom = 50;
    in.GammaMc = 1.8;
    in.CcrN = 100;
    in.GammaPullout = 1.8;
    in.NRkP = 2.5;
    in.FckCube = 25;
    Change(force, in);
    in.Forces = std::span(&force, 1);
    return CalculateConcrete(in);
}

// The masonry check of one anchor (N 800 N, Vz 600 N, no member edge, visible joints, tolerance
// compensation 10 mm) after Change; unchanged it has no fault.
TMasonryResult Masonry(const TMasonryChange& Change) {
    TAnchorForce force{.N = 800, .Vz = 600, .AnchorPosition = 1};
    TMasonryInput in;
    in.CcrMasonry = 100;
    in.Gamma = 2.5;
    in.FRkNear = 1.5;
    in.FRkNormal = 2.5;
    in.Tolerance = 10;
    in.AttachmentThickness = 6;
    in.MRkS = 10;
    in.DNom = 10;
    in.GammaMsLeverArm = 1.25;
    Change(force, in);
    in.Forces = std::span(&force, 1);
    return CalculateMasonry(in);
}

}  // namespace

TEST(Etag020Checks, SumsOverTheRecords) {
    const std::vector<TAnchorForce> f = {{.N = 1000, .Vy = 300, .Vz = 400}, {.N = -200, .Vz = 400}};
    const TForceSums s = SumForces(f);
    EXPECT_DOUBLE_EQ(s.SumN, 800);
    EXPECT_DOUBLE_EQ(s.MaxN, 1000);
    EXPECT_DOUBLE_EQ(s.MaxV, 500);         // sqrt(300² + 400²)
    EXPECT_NEAR(s.VRes, 854.40037, 1e-5);  // sqrt(300² + 800²)
    EXPECT_NEAR(s.F, 1170.46999, 1e-5);    // sqrt(800² + 730000)
    const std::vector<TAnchorForce> pressure = {{.N = -500}};
    EXPECT_DOUBLE_EQ(SumForces(pressure).MaxN, 0);  // largest N is at least 0
}

TEST(Etag020Checks, SteelAndPulloutUtilisation) {
    // 1500 N × 0.1 / (12 kN / 1.5) = 150 / 8 = 18.75 %
    EXPECT_DOUBLE_EQ(SteelUtilisation(1500, 12, 1.5, "N_Rk,s", "γ_Ms,N"), 18.75);
    // |-800| N × 0.1 / (4 / 2) = 40 %
    EXPECT_DOUBLE_EQ(PulloutUtilisation(-800, 4, 2), 40);
}

TEST(Etag020Checks, ZeroResistanceOrFactorIsAFaultNotZeroPercent) {
    struct TCase {
        double Rk, Gamma;
        const char* Quantity;
    };
    for (const TCase& c : {TCase{0, 1.5, "N_Rk,p"}, TCase{3, 0, "γ_Mp"}}) {
        try {
            PulloutUtilisation(1000, c.Rk, c.Gamma);
            ADD_FAILURE() << c.Quantity;
        } catch (const ECheckFault& e) {
            EXPECT_EQ(e.Kind(), TCheckFaultKind::ZeroValue);
            EXPECT_EQ(e.Quantity(), c.Quantity);
            EXPECT_EQ(e.Message({}),
                      std::string("The value ") + c.Quantity + " is 0, so the check cannot be evaluated.");
        }
    }
}

TEST(Etag020Checks, Pryout) {
    // ψ = min(100 / 200, 1) = 0.5; N_Rk,c = 0.0072 × 5 × (3000 / 36) × 0.5 = 1.5 kN;
    // 2000 N × 0.1 / (1.5 / 1.8) = 240 %
    const TPryout p = CheckPryout(2000, 3, 25, 100, 200, 1.8);
    EXPECT_NEAR(p.NRkC, 1.5, 1e-12);
    EXPECT_NEAR(p.Util, 240, 1e-9);
    // Without a member edge ψ is 1: N_Rk,c = N_Rk,p.
    EXPECT_NEAR(CheckPryout(2000, 3, 25, kNoEdge, 200, 1.8).NRkC, 3, 1e-12);

    EXPECT_EQ(FaultOf([] { CheckPryout(2000, 3, 0, 100, 200, 1.8); }), TCheckFaultKind::UnknownConcreteClass);
    EXPECT_EQ(FaultOf([] { CheckPryout(2000, 3, 25, 0, 200, 1.8); }), TCheckFaultKind::ZeroEdgeDistance);
    EXPECT_EQ(FaultOf([] { CheckPryout(2000, 3, 25, 100, 0, 1.8); }), TCheckFaultKind::ZeroValue);
    EXPECT_EQ(FaultOf([] { CheckPryout(2000, 3, 25, 100, 200, 0); }), TCheckFaultKind::ZeroValue);
}

TEST(Etag020Checks, ShearWithLeverArm) {
    // l0 = 10 + 6 / 2 = 13 mm; V_Rk,s = 10 Nm / (5 + 13) mm = 0.5556 kN;
    // 500 N × 0.1 / (0.5556 / 1.25) = 112.5 %
    const TLeverArm l = CheckShearLeverArm(500, 10, 6, 10, 10, 1.25);
    EXPECT_NEAR(l.VRkS, 10.0 / 18, 1e-12);
    EXPECT_NEAR(l.Util, 112.5, 1e-9);
    // Without tolerance compensation there is no lever arm, whatever the plug data.
    const TLeverArm none = CheckShearLeverArm(500, 0, 6, 0, 10, 0);
    EXPECT_EQ(none.VRkS, 0);
    EXPECT_EQ(none.Util, 0);
    EXPECT_EQ(FaultOf([] { CheckShearLeverArm(500, 10, 6, 0, 10, 1.25); }), TCheckFaultKind::ZeroValue);
}

TEST(Etag020Checks, ArrangementTable) {
    struct TCase {
        int32_t Arrangement, Position;
        TEdge Edge;
        bool Counts;
    };
    const TCase cases[] = {
        {1, 1, edLeft, true},    {1, 1, edTop, true},  // single anchor: every edge
        {2, 1, edRight, false},  {2, 2, edLeft, false},   {2, 2, edBottom, true},  // side by side
        {71, 1, edRight, false}, {3, 1, edBottom, false}, {3, 2, edTop, false},     {3, 2, edLeft, true},
        {4, 2, edLeft, false},   {4, 2, edTop, true},     {5, 2, edTop, false},     {5, 2, edRight, true},
        {6, 4, edLeft, false},   {6, 4, edRight, true},   {73, 1, edBottom, false}, {14, 1, edBottom, false},
        {24, 2, edRight, false}, {15, 3, edTop, false},   {25, 1, edLeft, true},    {7, 3, edTop, false},
        {7, 3, edLeft, true},    {78, 6, edRight, true},  {8, 2, edLeft, false},    {8, 5, edBottom, true},
        {79, 5, edTop, false},   {2, 3, edRight, true},   {8, 7, edLeft, true},  // positions not listed
        {9, 1, edRight, true},   {80, 1, edRight, true},                         // codes not listed
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsAnchorAtEdge(c.Arrangement, c.Position, c.Edge), c.Counts)
            << c.Arrangement << "/" << c.Position << "/" << c.Edge;
}

TEST(Etag020Checks, CalculatedEdgeDistances) {
    // Two anchors of a fixed-point bracket at +50 and -50 mm; the top edge does not exist.
    const std::vector<TAnchorForce> pair = {{.PosY = 50, .Vz = 100}, {.PosY = -50, .Vz = 100}};
    const TEdgeDistances calc = CalcEdgeDistances(pair, {100, 200, 300, kNoEdge});
    EXPECT_EQ(calc, (TEdgeDistances{100, 200, 300, kNoEdge}));
    // Only loaded anchors count, and the minimum is rounded up: |0.5 - 0| + 100 = 100.5 -> 101.
    const std::vector<TAnchorForce> shifted = {{.PosX = 0}, {.PosX = 0.5, .Vy = 10}};
    EXPECT_EQ(CalcEdgeDistances(shifted, {100, 200, 300, 400}), (TEdgeDistances{101, 200, 300, 400}));
}

TEST(Etag020Checks, EdgeShearTowardsEachEdge) {
    // One anchor, Vy 3000 N, Vz 4000 N, load components 0: the left and bottom edges take the
    // positive shear, right and top only what points at them.
    const std::vector<TAnchorForce> one = {{.Vy = 3000, .Vz = 4000, .AnchorPosition = 1}};
    EXPECT_DOUBLE_EQ(EdgeShear(one, 1, edLeft, {}), 5.0);   // sqrt(3000² + 4000²) / 1000
    EXPECT_DOUBLE_EQ(EdgeShear(one, 1, edRight, {}), 4.0);  // Y = min(-0, 3000) = 0
    EXPECT_DOUBLE_EQ(EdgeShear(one, 1, edBottom, {}), 5.0);
    EXPECT_DOUBLE_EQ(EdgeShear(one, 1, edTop, {}), 3.0);  // Z = min(-0, 4000) = 0
    EXPECT_DOUBLE_EQ(EdgeShear(one, 1, edRight, {.Component2 = 1}), 5.0);
    EXPECT_DOUBLE_EQ(EdgeShear(one, 1, edTop, {.Component3 = 1}), 5.0);
    EXPECT_DOUBLE_EQ(EdgeShear(one, 1, edBottom, {.Component3 = -1}), 3.0);
    // The additional shear acts towards the edge: left Y = max(|-500|, 3000 - 500) = 2500.
    const std::vector<TAnchorForce> add = {{.Vy = 3000, .AdditionalVy = -500, .AnchorPosition = 1}};
    EXPECT_DOUBLE_EQ(EdgeShear(add, 1, edLeft, {}), 2.5);
    EXPECT_DOUBLE_EQ(EdgeShear(add, 1, edLeft, {.Component2 = -1}), 0.5);  // min(-500, 2500)

    // Two anchors one above the other (arrangement 3): the bottom edge takes Vz of both and
    // Vy of the lower anchor only: sqrt(1000² + 4000²) = 4123.1 N.
    const std::vector<TAnchorForce> pair = {{.Vy = 1000, .Vz = 2000, .AnchorPosition = 1},
                                            {.Vy = 1000, .Vz = 2000, .AnchorPosition = 2}};
    EXPECT_NEAR(EdgeShear(pair, 3, edBottom, {}), 4.1231056, 1e-7);
    EXPECT_DOUBLE_EQ(EdgeShear(pair, 3, edTop, {}), 1.0);
    EXPECT_NEAR(EdgeShear(pair, 3, edLeft, {}), 4.4721360, 1e-7);  // sqrt(2000² + 4000²)
}

TEST(Etag020Checks, ConcreteEdgeResistance) {
    // 0.00045 × sqrt(10) × (50 / 10)^0.2 × sqrt(25) × 100^1.5 = 0.00045 × 3.16228 × 1.37973 × 5 × 1000
    //   = 9.81695 kN; both reductions at 1 (300 / 150 and 240 / 150 are above 1).
    EXPECT_NEAR(ConcreteEdgeResistance(10, 50, 25, 100, 300, 240), 9.816949, 1e-6);
    // c2 = 75: × sqrt(0.5); h = 100: × sqrt(100 / 150): 9.81695 × 0.70711 × 0.81650 = 5.66782 kN.
    EXPECT_NEAR(ConcreteEdgeResistance(10, 50, 25, 100, 75, 100), 5.667818, 1e-6);
}

TEST(Etag020Checks, ConcreteEdgeFaultsAndSkips) {
    const std::vector<TAnchorForce> f = {{.Vz = 800, .AnchorPosition = 1}};
    TConcreteEdgeInput in{f, 1, {0, kNoEdge, kNoEdge, kNoEdge}, {}, 800, 10, 50, 25, 240, 1.8};
    EXPECT_EQ(FaultOf([&] { CheckConcreteEdge(in); }), TCheckFaultKind::ZeroEdgeDistance);
    in.Existing = {100, kNoEdge, kNoEdge, kNoEdge};
    in.FckCube = 0;
    EXPECT_EQ(FaultOf([&] { CheckConcreteEdge(in); }), TCheckFaultKind::UnknownConcreteClass);
    in.FckCube = 25;
    in.Thickness = -100;  // sqrt of a negative ratio: caught by the floating-point flags
    EXPECT_EQ(FaultOf([&] { CheckConcreteEdge(in); }), TCheckFaultKind::FloatingPoint);
    // Without any shear and without load component 4 the edges are not checked at all.
    in.VRes = 0;
    const TConcreteEdge skipped = CheckConcreteEdge(in);
    EXPECT_FALSE(skipped.Evaluated);
    EXPECT_EQ(skipped.Util, 0);
    EXPECT_EQ(skipped.Calculated[edLeft], 100);
}

TEST(Etag020Checks, InteractionAndMultipleAnchoring) {
    EXPECT_DOUBLE_EQ(Interaction(50, 40).Util, 75);  // (0.5 + 0.4) × 100 / 1.2
    EXPECT_DOUBLE_EQ(Interaction(50, 0).Util, 50);
    EXPECT_DOUBLE_EQ(Interaction(0, 0).Util, 0);
    EXPECT_DOUBLE_EQ(MultipleAnchoringUtilisation(900), 20);  // 900 × 0.1 / 4.5
}

TEST(Etag020Checks, ConcreteCaseEndToEnd) {
    // One anchor (arrangement 1) with N 1200 N and Vz 800 N, left member edge at 100 mm.
    // Steel tension: 120 / (10 / 2) = 24 %. Pull-out: 120 / (2.5 / 1.8) = 86.4 %.
    // Pry-out: ψ = 100 / 100 = 1, N_Rk,c = 2.5 kN: 86.4 %. Steel shear: 80 / (8 / 1.25) = 12.5 %.
    // Edge left: shear 0.8 kN, V_Rk,c = 9.81695 kN: 0.8 × 100 / (9.81695 / 1.8) = 14.6685 %.
    // Interaction: (0.864 + 0.146685) × 100 / 1.2 = 84.2238 %.
    // Multiple anchoring: sqrt(1200² + 800²) = 1442.22 N: 1442.22 × 0.1 / 4.5 = 32.0493 %.
    // The anchor of Concrete() without tolerance compensation, so no lever arm is checked.
    const auto noTolerance = [](TAnchorForce&, TConcreteInput& in) { in.Tolerance = 0; };
    const TConcreteResult r = Concrete(noTolerance);
    EXPECT_NEAR(r.UtilTension, 24, 1e-9);
    EXPECT_NEAR(r.UtilPullout, 86.4, 1e-9);
    EXPECT_NEAR(r.Pryout.Util, 86.4, 1e-9);
    EXPECT_NEAR(r.UtilShear, 12.5, 1e-9);
    EXPECT_EQ(r.LeverArm.Util, 0);
    EXPECT_NEAR(r.Edge.Util, 14.668509, 1e-6);
    EXPECT_NEAR(r.Edge.EdgeShear[edBottom], 0.8, 1e-12);
    EXPECT_NEAR(r.Interaction.Util, 84.223758, 1e-6);
    EXPECT_NEAR(r.UtilMultipleAnchoring, 32.049345, 1e-6);
    EXPECT_NEAR(r.Utilisation, 86.4, 1e-9);

    // A plug without pull-out value for this concrete cannot pass with 0 %.
    const auto noPullout = [&](TAnchorForce& f, TConcreteInput& in) {
        noTolerance(f, in);
        in.NRkP = 0;
    };
    EXPECT_EQ(FaultOf([&] { Concrete(noPullout); }), TCheckFaultKind::ZeroValue);
}

TEST(Etag020Checks, MasonryObliquePull) {
    // F = sqrt(800² + 600²) = 1000 N.
    const std::vector<TAnchorForce> f = {{.N = 800, .Vz = 600, .AnchorPosition = 1}};
    TMasonryInput in;
    in.Forces = f;
    in.CcrMasonry = 100;
    in.Gamma = 2.5;
    in.FRkNear = 1.5;
    in.FRkNormal = 2.5;
    struct TCase {
        int32_t Edge;
        bool Visible;
        double FRk, Util;
    };
    const TCase cases[] = {
        {80, true, 1.5, 100 / 0.6},   // near the edge: 100 / (1.5 / 2.5)
        {kNoEdge, true, 2.5, 100},    // normal distance: 100 / (2.5 / 2.5)
        {kNoEdge, false, 1.25, 200},  // filled joints: 2.5 × 0.5 = 1.25, 100 / 0.5
        {100, false, 1.25, 200},      // c = c_cr counts as normal distance
    };
    for (const TCase& c : cases) {
        in.Existing = {c.Edge, kNoEdge, kNoEdge, kNoEdge};
        in.JointsVisible = c.Visible;
        const TMasonryResult r = CalculateMasonry(in);
        EXPECT_DOUBLE_EQ(r.FRkObliquePull, c.FRk) << c.Edge;
        EXPECT_NEAR(r.UtilTension, c.Util, 1e-9) << c.Edge;
        EXPECT_NEAR(r.UtilMultipleAnchoring, 1000 * 0.1 / 4.5, 1e-9);
        EXPECT_FALSE(r.HasLeverArm);
    }
    // Filled joints cap the design resistance at 2.0 kN: 20 × 0.5 / 2.5 = 4 -> 2; 100 / 2 = 50 %.
    in.FRkNormal = 20;
    in.Existing = {kNoEdge, kNoEdge, kNoEdge, kNoEdge};
    EXPECT_NEAR(CalculateMasonry(in).UtilTension, 50, 1e-9);
    // With tolerance compensation the lever arm is checked: l0 = 10 + 6 / 2 = 13 mm,
    // V_Rk,s = 10 / 18 kN, 600 × 0.1 / ((10 / 18) / 1.25) = 135 %.
    in.Tolerance = 10;
    in.AttachmentThickness = 6;
    in.MRkS = 10;
    in.DNom = 10;
    in.GammaMsLeverArm = 1.25;
    const TMasonryResult lever = CalculateMasonry(in);
    EXPECT_TRUE(lever.HasLeverArm);
    EXPECT_NEAR(lever.LeverArm.Util, 135, 1e-9);
    EXPECT_NEAR(lever.Utilisation, 135, 1e-9);
    in.FRkNormal = 0;
    EXPECT_EQ(FaultOf([&] { CalculateMasonry(in); }), TCheckFaultKind::ZeroValue);
}

TEST(Etag020Checks, MasonryPropertyIds) {
    struct TCase {
        TMasonryKind Kind;
        bool Detail10, Temp40;
        int32_t EdgeDistance, Gamma, Near, Normal;
    };
    const TCase cases[] = {
        {TMasonryKind::MzNf, true, true, 136, 62, 55, 144},
        {TMasonryKind::MzNf, false, false, 137, 71, 129, 147},
        {TMasonryKind::KsNf, true, false, 138, 80, 130, 150},
        {TMasonryKind::Ks2Ds, false, true, 141, 107, 100, 153},
        {TMasonryKind::Hlz2Ds, true, true, 142, 116, 109, 109},
        {TMasonryKind::Ksl8Df, false, false, 143, 125, 135, 135},
        {TMasonryKind::Other, true, true, 0, 0, 0, 0},  // fixed values, nothing read from the plug
    };
    for (const TCase& c : cases) {
        const TMasonryIds ids = MasonryIds(c.Kind, c.Detail10, c.Temp40);
        EXPECT_EQ(ids.EdgeDistance.Id, c.EdgeDistance);
        EXPECT_EQ(ids.Gamma.Id, c.Gamma);
        EXPECT_EQ(ids.Near.Id, c.Near);
        EXPECT_EQ(ids.Normal.Id, c.Normal);
    }
}

TEST(Etag020Checks, NonFiniteOrNegativeInputsAreAFaultNotAPass) {
    // A NaN drops out of std::max and raises no floating-point flag, an infinite resistance gives
    // 0 %, a negative resistance or factor a negative utilisation: each would let the case pass.
    using enum TCheckFaultKind;
    EXPECT_NO_THROW(Concrete([](TAnchorForce&, TConcreteInput&) {}));
    EXPECT_NO_THROW(Masonry([](TAnchorForce&, TMasonryInput&) {}));
    struct TConcreteCase {
        const char* What;
        TConcreteChange Change;
        TCheckFaultKind Kind;
    };
    const TConcreteCase concrete[] = {
        {"N NaN", [](TAnchorForce& f, TConcreteInput&) { f.N = kNaN; }, FloatingPoint},
        {"N inf", [](TAnchorForce& f, TConcreteInput&) { f.N = kInf; }, FloatingPoint},
        {"Vy -inf", [](TAnchorForce& f, TConcreteInput&) { f.Vy = -kInf; }, FloatingPoint},
        {"Vz NaN", [](TAnchorForce& f, TConcreteInput&) { f.Vz = kNaN; }, FloatingPoint},
        {"additional Vy NaN", [](TAnchorForce& f, TConcreteInput&) { f.AdditionalVy = kNaN; }, FloatingPoint},
        {"PosX NaN", [](TAnchorForce& f, TConcreteInput&) { f.PosX = kNaN; }, FloatingPoint},
        {"load component 4 NaN", [](TAnchorForce&, TConcreteInput& in) { in.Signs.Component4 = kNaN; },
         FloatingPoint},
        {"N_Rk,s < 0", [](TAnchorForce&, TConcreteInput& in) { in.NRkS = -10; }, NegativeValue},
        {"γ_Ms,N < 0", [](TAnchorForce&, TConcreteInput& in) { in.GammaMsN = -2; }, NegativeValue},
        {"N_Rk,p < 0", [](TAnchorForce&, TConcreteInput& in) { in.NRkP = -2.5; }, NegativeValue},
        {"γ_Mp NaN", [](TAnchorForce&, TConcreteInput& in) { in.GammaPullout = kNaN; }, FloatingPoint},
        {"c_cr,N < 0", [](TAnchorForce&, TConcreteInput& in) { in.CcrN = -100; }, NegativeValue},
        {"f_ck,cube NaN", [](TAnchorForce&, TConcreteInput& in) { in.FckCube = kNaN; }, FloatingPoint},
        {"γ_Mc < 0", [](TAnchorForce&, TConcreteInput& in) { in.GammaMc = -1.8; }, NegativeValue},
        {"V_Rk,s < 0", [](TAnchorForce&, TConcreteInput& in) { in.VRkS = -8; }, NegativeValue},
        {"γ_Ms,V inf", [](TAnchorForce&, TConcreteInput& in) { in.GammaMsV = kInf; }, FloatingPoint},
        {"M_Rk,s < 0", [](TAnchorForce&, TConcreteInput& in) { in.MRkS = -7; }, NegativeValue},
        {"attachment thickness NaN", [](TAnchorForce&, TConcreteInput& in) { in.AttachmentThickness = kNaN; },
         FloatingPoint},
        // 0.5 × -40 + 12.5 mm: a lever arm below 0 gives a negative shear resistance
        {"d_nom < 0", [](TAnchorForce&, TConcreteInput& in) { in.DNom = -40; }, NegativeValue},
        {"h_nom inf", [](TAnchorForce&, TConcreteInput& in) { in.HNom = kInf; }, FloatingPoint},
        {"h NaN", [](TAnchorForce&, TConcreteInput& in) { in.Thickness = kNaN; }, FloatingPoint},
    };
    for (const TConcreteCase& c : concrete) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(FaultOf([&] { Concrete(c.Change); }), c.Kind);
    }

    struct TMasonryCase {
        const char* What;
        TMasonryChange Change;
        TCheckFaultKind Kind;
    };
    const TMasonryCase masonry[] = {
        {"N NaN", [](TAnchorForce& f, TMasonryInput&) { f.N = kNaN; }, FloatingPoint},
        {"Vz inf", [](TAnchorForce& f, TMasonryInput&) { f.Vz = kInf; }, FloatingPoint},
        {"c_cr NaN", [](TAnchorForce&, TMasonryInput& in) { in.CcrMasonry = kNaN; }, FloatingPoint},
        {"F_Rk < 0", [](TAnchorForce&, TMasonryInput& in) { in.FRkNormal = -2.5; }, NegativeValue},
        {"γ < 0", [](TAnchorForce&, TMasonryInput& in) { in.Gamma = -2.5; }, NegativeValue},
        {"γ_Ms < 0", [](TAnchorForce&, TMasonryInput& in) { in.GammaMsLeverArm = -1.25; }, NegativeValue},
    };
    for (const TMasonryCase& c : masonry) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(FaultOf([&] { Masonry(c.Change); }), c.Kind);
    }
}
