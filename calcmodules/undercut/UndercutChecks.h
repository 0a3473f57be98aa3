// The undercut-anchor, cladding-panel and rail checks as pure functions over the values of
// one load case. Forces in kN, stresses in N/mm², utilisations in percent. A check that
// cannot be evaluated throws ECheckFault: an input that is not a finite number, a resistance,
// partial factor, thickness or I_T that is not above 0; each check also watches the
// floating-point flags.
#pragma once

#include "calc/CheckFault.h"

namespace zeth::undercut {

// Resistances of the undercut anchor (catalog) and of its anchorage in the panel (cladding).
struct TAnchorResistance {
    double NRkS = 0;  // kN
    double GammaMsN = 0;
    double VRkS = 0;  // kN
    double GammaMsV = 0;
    double PanelNRk = 0;  // kN
    double PanelVRk = 0;  // kN
    double PanelGammaM = 0;
};

struct TAnchorResult {
    double NRdAnchor = 0, NRdPanel = 0;  // kN, signed with the tension factor
    double VRdAnchor = 0, VRdPanel = 0;  // kN
    double UtilTension = 0;
    double UtilShear = 0;
    double UtilInteractionN = 0, UtilInteractionV = 0, UtilInteraction = 0;
    double Utilisation = 0;
};

// Tension N and shear V of the anchor (kN), TensionFactor of the case on both tension resistances.
TAnchorResult CheckAnchor(double N, double V, double TensionFactor, const TAnchorResistance& R);

struct TCladdingResult {
    double BendingStrength = 0;  // σ_Rd = σ_Rk / γ_M, N/mm²
    double BendingStress = 0;    // σ_Sd = 6000 m_Sd / d², N/mm²
    double Utilisation = 0;
};

// Bending of a panel of thickness Thickness (mm) under DesignMoment (kNm/m).
TCladdingResult CheckCladding(double DesignMoment, double Thickness, double SigmaRk, double GammaM);

// Torsion of the horizontal profile: the needed min I_T against the rail's I_T (cm⁴).
double RailUtilisation(double MinTorsionInertia, double TorsionInertia);

}  // namespace zeth::undercut
