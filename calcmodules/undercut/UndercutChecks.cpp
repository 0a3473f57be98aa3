/*
 * Computes the design resistances and percentage utilisations of an undercut anchor, a cladding
 * panel in bending and a rail in torsion for one load case. Each function first rejects non-finite
 * inputs and resistances, factors or sizes that are not positive, so that a bad value throws
 * ECheckFault instead of yielding a NaN, zero or negative utilisation that would pass. The
 * arithmetic then runs under a TFloatGuard, whose Check is called before the result is returned.
 */
#include "calcmodules/undercut/UndercutChecks.h"

#include <algorithm>
#include <cmath>

namespace zeth::undercut {

TAnchorResult CheckAnchor(double N, double V, double TensionFactor, const TAnchorResistance& R) {
    TFloatGuard guard;
    RequireFinite({N, V, TensionFactor});
    RequirePositive(R.NRkS, "N_Rk,s");
    RequirePositive(R.GammaMsN, "γ_Ms,N");
    RequirePositive(R.VRkS, "V_Rk,s");
    RequirePositive(R.GammaMsV, "γ_Ms,V");
    RequirePositive(R.PanelNRk, "N_Rk");
    RequirePositive(R.PanelVRk, "V_Rk");
    RequirePositive(R.PanelGammaM, "γ_M");
    // A zero factor would make both tension resistances 0 and divide by zero in the tension
    // utilisation.
    RequireNonZero(TensionFactor, "k");  // signed: negative under wind pressure
    TAnchorResult r;
    r.NRdAnchor = TensionFactor * R.NRkS / R.GammaMsN;        // kN
    r.NRdPanel = TensionFactor * R.PanelNRk / R.PanelGammaM;  // kN
    // fabs keeps the utilisation non-negative when k is negative, and min picks the governing
    // resistance: with k 1, N_Rd,anchor = 6.667 and N_Rd,panel = 1.667, so N 0.5 gives 0.5 × 100 /
    // 1.667 = 30 %.
    r.UtilTension = std::fabs(N) * 100 / std::min(std::fabs(r.NRdAnchor), std::fabs(r.NRdPanel));
    r.VRdAnchor = R.VRkS / R.GammaMsV;        // kN
    r.VRdPanel = R.PanelVRk / R.PanelGammaM;  // kN
    // Both shear resistances are positive after the checks above, so only V needs fabs.
    r.UtilShear = std::fabs(V) * 100 / std::min(r.VRdAnchor, r.VRdPanel);
    r.UtilInteractionN = r.UtilTension;
    r.UtilInteractionV = r.UtilShear;
    // Interaction applies only when tension and shear both act; if either is 0 (N or V of 0), the
    // larger single utilisation stands in for it.
    if (r.UtilTension > 0 && r.UtilShear > 0)
        // The signed quotients: a negative tension factor (pressure) enters with its sign.
        r.UtilInteraction = std::max(std::fabs(N / r.NRdAnchor + V / r.VRdAnchor),
                                     std::fabs(N / r.NRdPanel + V / r.VRdPanel)) *
                            100 / 1.2;
    else
        r.UtilInteraction = std::max(r.UtilTension, r.UtilShear);
    // The governing utilisation is the largest of the three checks.
    r.Utilisation = std::max({0.0, r.UtilTension, r.UtilShear, r.UtilInteraction});
    guard.Check();
    return r;
}

// With σ_Rk 20, γ_M 1.8, d 30 and m 0.2: σ_Rd = 11.111, σ_Sd = 0.2 × 6000 / 900 = 1.3333,
// utilisation 12 %.
TCladdingResult CheckCladding(double DesignMoment, double Thickness, double SigmaRk, double GammaM) {
    TFloatGuard guard;
    RequireFinite({DesignMoment});
    RequirePositive(SigmaRk, "σ_Rk");
    RequirePositive(GammaM, "γ_M");
    RequirePositive(Thickness, "d");
    TCladdingResult r;
    r.BendingStrength = SigmaRk / GammaM;                             // N/mm²
    // 1 kNm/m is 1000 Nmm per mm width and the section modulus per mm is d²/6, hence 6 × 1000.
    r.BendingStress = DesignMoment * 6000 / (Thickness * Thickness);  // kNm/m → N/mm²
    r.Utilisation = r.BendingStress * 100 / r.BendingStrength;
    guard.Check();
    return r;
}

// Required over available torsion inertia: 0.5 against 2 cm⁴ gives 25 %.
double RailUtilisation(double MinTorsionInertia, double TorsionInertia) {
    TFloatGuard guard;
    RequireFinite({MinTorsionInertia});
    RequirePositive(TorsionInertia, "I_T");
    const double util = MinTorsionInertia * 100 / TorsionInertia;  // cm⁴ / cm⁴ in %
    guard.Check();
    return util;
}

}  // namespace zeth::undercut
