// Check faults: their messages and the floating-point watch.
#include "calc/CheckFault.h"

#include <gtest/gtest.h>

#include <cfenv>

using namespace zeth;

TEST(CheckFault, MessageFromTheTextModuleOrTheEnglishText) {
    const ECheckFault fault(TCheckFaultKind::ZeroValue, "N_Rk,s");
    EXPECT_EQ(fault.Message({}), "The value N_Rk,s is 0, so the check cannot be evaluated.");
    // An empty text from the lookup falls back to the English message; a found text gets the value
    // name in place of %s.
    EXPECT_EQ(fault.Message([](int32_t) { return std::string(); }),
              "The value N_Rk,s is 0, so the check cannot be evaluated.");
    EXPECT_EQ(fault.Message([](int32_t Id) { return Id == 5090 ? std::string("Wert %s ist 0.") : ""; }),
              "Wert N_Rk,s ist 0.");
    EXPECT_EQ(ECheckFault(TCheckFaultKind::PlugNotFound).Message({}),
              "A selected anchor has not been found in the database.");
}

TEST(CheckFault, FloatGuardReportsFaultsAndKeepsTheCallersFlags) {
    // FE_INEXACT is raised before the guard exists and stands for the caller's own flag, which the
    // guard must leave set.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT);
    {
        TFloatGuard guard;
        // The caller's inexact flag alone does not make Check throw.
        EXPECT_NO_THROW(guard.Check());
        std::feraiseexcept(FE_DIVBYZERO);
        EXPECT_THROW(guard.Check(), ECheckFault);
    }
    // Leaving the scope restores the caller's flags: inexact stays, and the divide-by-zero raised
    // inside is gone.
    EXPECT_TRUE(std::fetestexcept(FE_INEXACT));
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO));
    {
        TFloatGuard guard;
        // The volatile operands make the division happen at run time, so the floating-point unit
        // really raises the flag.
        volatile double zero = 0;
        volatile double r = 1.0 / zero;
        (void)r;
        EXPECT_THROW(guard.Check(), ECheckFault);
    }
    // Clears all flags so later tests start from none.
    std::feclearexcept(FE_ALL_EXCEPT);
}
