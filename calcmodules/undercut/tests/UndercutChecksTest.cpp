// The undercut-anchor, panel and rail checks against values worked out by hand.
#include "calcmodules/undercut/UndercutChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace zeth;
using namespace zeth::undercut;

namespace {

const TAnchorResistance kResistance{.NRkS = 10,
                                    .GammaMsN = 1.5,
                                    .VRkS = 8,
                                    .GammaMsV = 1.5,
                                    .PanelNRk = 3,
                                    .PanelVRk = 4,
                                    .PanelGammaM = 1.8};

}  // namespace

TEST(UndercutChecks, AnchorInTensionAndShear) {
    struct TCase {
        double N, V, Factor;
        double UtilTension, UtilShear, UtilInteraction, Utilisation;
    };
    // N_Rd,anchor = k × 10 / 1.5, N_Rd,panel = k × 3 / 1.8; V_Rd,anchor = 8 / 1.5 = 5.3333,
    // V_Rd,panel = 4 / 1.8 = 2.2222; shear 0.3 kN: 0.3 × 100 / 2.2222 = 13.5 %.
    const TCase cases[] = {
        // k 1: 0.5 × 100 / 1.6667 = 30 %; max(|0.075 + 0.05625|, |0.3 + 0.135|) × 100 / 1.2 = 36.25 %
        {0.5, 0.3, 1.0, 30, 13.5, 36.25, 36.25},
        // pressure, k -0.8: N_Rd,panel = -1.3333: 37.5 %;
        // max(|-0.5 / -5.3333 + 0.05625|, |-0.5 / -1.3333 + 0.135|) = 0.51: 42.5 %
        {-0.5, 0.3, -0.8, 37.5, 13.5, 42.5, 42.5},
        // the signed quotients: |0.5 / -1.3333 + 0.135| = 0.24: 20 %, tension governs
        {0.5, 0.3, -0.8, 37.5, 13.5, 20, 37.5},
        // no shear: the interaction is the larger part
        {0.5, 0, 1.0, 30, 0, 30, 30},
    };
    // Each row is checked to 1e-9; the hand values in the comments above are rounded.
    for (const TCase& c : cases) {
        const TAnchorResult r = CheckAnchor(c.N, c.V, c.Factor, kResistance);
        // N and k are printed so that a failing row can be identified.
        EXPECT_NEAR(r.UtilTension, c.UtilTension, 1e-9) << c.N << " " << c.Factor;
        EXPECT_NEAR(r.UtilShear, c.UtilShear, 1e-9);
        EXPECT_NEAR(r.UtilInteraction, c.UtilInteraction, 1e-9) << c.N << " " << c.Factor;
        EXPECT_NEAR(r.Utilisation, c.Utilisation, 1e-9);
    }
}

// A zero anchor shear resistance, panel tension resistance or panel partial factor must each
// throw, as must a zero σ_Rk or d for the panel.
TEST(UndercutChecks, ZeroResistanceIsAFault) {
    for (double TAnchorResistance::*field :
         {&TAnchorResistance::VRkS, &TAnchorResistance::PanelNRk, &TAnchorResistance::PanelGammaM}) {
        TAnchorResistance r = kResistance;
        // Sets one field of a copy through a pointer-to-member, so each iteration leaves the other
        // fields at their valid values.
        r.*field = 0;
        EXPECT_THROW(CheckAnchor(0.5, 0.3, 1.0, r), ECheckFault);
    }
    EXPECT_THROW(CheckCladding(0.2, 30, 0, 1.8), ECheckFault);
    EXPECT_THROW(CheckCladding(0.2, 0, 20, 1.8), ECheckFault);
    // try/catch is used instead of EXPECT_THROW so that the fault's kind and quantity can be
    // inspected; ADD_FAILURE is reached only if nothing was thrown.
    try {
        RailUtilisation(0.5, 0);
        ADD_FAILURE();
    } catch (const ECheckFault& e) {
        // A zero gives the ZeroValue kind, and Quantity is the name handed to the positivity
        // check.
        EXPECT_EQ(e.Kind(), TCheckFaultKind::ZeroValue);
        EXPECT_EQ(e.Quantity(), "I_T");
    }
}

TEST(UndercutChecks, CladdingBendingAndRailTorsion) {
    // σ_Rd = 20 / 1.8 = 11.111; σ_Sd = 0.2 × 6000 / 30² = 1.3333; 1.3333 × 100 / 11.111 = 12 %
    const TCladdingResult c = CheckCladding(0.2, 30, 20, 1.8);
    EXPECT_NEAR(c.BendingStrength, 20 / 1.8, 1e-12);
    EXPECT_NEAR(c.BendingStress, 4.0 / 3, 1e-12);
    EXPECT_NEAR(c.Utilisation, 12, 1e-9);
    // 0.5 × 100 / 2 is exactly 25 in binary floating point, so an exact comparison holds.
    EXPECT_DOUBLE_EQ(RailUtilisation(0.5, 2), 25);  // 0.5 × 100 / 2
}

// Non-finite inputs must give the FloatingPoint kind; negative resistances, factors, thickness or
// I_T must give NegativeValue naming the quantity.
TEST(UndercutChecks, NonFiniteOrNegativeInputsAreAFaultNotAPass) {
    // A NaN utilisation is never above 100 %, an infinite resistance gives 0 % and a negative
    // resistance, factor, thickness or I_T a negative utilisation: each would let the case pass.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Returns a deferred call so that the table can hold every case and each one runs inside the
    // loop's try.
    const auto anchor = [](double N, double V, double Factor, const TAnchorResistance& R) {
        return [=] { CheckAnchor(N, V, Factor, R); };
    };
    // Copies kResistance with one field changed.
    const auto with = [](double TAnchorResistance::*Field, double Value) {
        TAnchorResistance r = kResistance;
        r.*Field = Value;
        return r;
    };
    using enum TCheckFaultKind;
    struct TCase {
        const char* What;
        std::function<void()> Run;
        TCheckFaultKind Kind;
        // Left null for the FloatingPoint rows, whose message is not compared.
        const char* Quantity;  // of a NegativeValue fault
    };
    // The negative panel γ_M row uses k -0.8, where the two signs would cancel to a positive
    // N_Rd,panel; it must still fault on γ_M itself.
    const TCase cases[] = {
        {"anchor N NaN", anchor(nan, 0.3, 1.0, kResistance), FloatingPoint, nullptr},
        {"anchor V inf", anchor(0.5, inf, 1.0, kResistance), FloatingPoint, nullptr},
        {"anchor k NaN", anchor(0.5, 0.3, nan, kResistance), FloatingPoint, nullptr},
        {"anchor N_Rk,s < 0", anchor(0.5, 0.3, 1.0, with(&TAnchorResistance::NRkS, -10)), NegativeValue,
         "N_Rk,s"},
        {"anchor V_Rk,s < 0", anchor(0.5, 0.3, 1.0, with(&TAnchorResistance::VRkS, -10)), NegativeValue,
         "V_Rk,s"},
        {"anchor γ_Ms,V inf", anchor(0.5, 0.3, 1.0, with(&TAnchorResistance::GammaMsV, inf)), FloatingPoint,
         nullptr},
        {"panel γ_M < 0", anchor(0.5, 0.3, -0.8, with(&TAnchorResistance::PanelGammaM, -1.8)), NegativeValue,
         "γ_M"},
        {"panel V_Rk NaN", anchor(0.5, 0.3, 1.0, with(&TAnchorResistance::PanelVRk, nan)), FloatingPoint,
         nullptr},
        {"cladding moment NaN", [=] { CheckCladding(nan, 30, 20, 1.8); }, FloatingPoint, nullptr},
        {"cladding moment inf", [=] { CheckCladding(inf, 30, 20, 1.8); }, FloatingPoint, nullptr},
        {"cladding σ_Rk < 0", [] { CheckCladding(1.0, 30, -10, 1.8); }, NegativeValue, "σ_Rk"},
        {"cladding γ_M inf", [=] { CheckCladding(0.2, 30, 20, inf); }, FloatingPoint, nullptr},
        {"cladding d < 0", [] { CheckCladding(0.2, -30, 20, 1.8); }, NegativeValue, "d"},
        {"rail min I_T NaN", [=] { RailUtilisation(nan, 2); }, FloatingPoint, nullptr},
        {"rail I_T < 0", [] { RailUtilisation(5, -2); }, NegativeValue, "I_T"},
        {"rail I_T inf", [=] { RailUtilisation(5, inf); }, FloatingPoint, nullptr},
    };
    // SCOPED_TRACE labels each expectation with the row's description.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            c.Run();
            // Reached only if Run returned without throwing.
            ADD_FAILURE() << "no fault";
        } catch (const ECheckFault& e) {
            EXPECT_EQ(e.Kind(), c.Kind);
            if (c.Quantity) {
                // With an empty text function, the message is expected in this English wording
                // with the quantity inserted.
                EXPECT_EQ(e.Message({}), std::string("The value ") + c.Quantity +
                                             " is below 0, so the check cannot be evaluated.");
            }
        }
    }
}
