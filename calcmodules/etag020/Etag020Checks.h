// The facade-plug checks to ETAG 020 (concrete and masonry) as pure functions over the
// values of one load case. Forces of the section-force records are in N, resistances in
// kN, lengths in mm, utilisations in percent. A check that cannot be evaluated throws
// ECheckFault: an input that is not a finite number, a resistance or partial factor that is
// not above 0; each check also watches the floating-point flags.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "calc/CheckFault.h"
#include "project/DuebelCatalogs.h"

namespace zeth::etag020 {

// Distance that stands for "no member edge on this side".
inline constexpr int32_t kNoEdge = 2147483647;

enum TEdge : int32_t { edLeft = 0, edRight = 1, edBottom = 2, edTop = 3 };

// One section-force record of a plug load case.
struct TAnchorForce {
    double PosX = 0;          // mm
    double PosY = 0;          // mm
    double N = 0;             // N
    double Vy = 0;            // N
    double Vz = 0;            // N
    double AdditionalVy = 0;  // N
    double AdditionalVz = 0;  // N
    int32_t AnchorPosition = 0;
};

// Sums over the records of a case.
struct TForceSums {
    double SumN = 0;  // N
    double MaxN = 0;  // largest N, at least 0
    double MaxV = 0;  // largest sqrt(Vy² + Vz²), at least 0
    double VRes = 0;  // sqrt((ΣVy)² + (ΣVz)²)
    double F = 0;     // sqrt((ΣN)² + VRes²)
};

TForceSums SumForces(std::span<const TAnchorForce> Forces);

// Edge distances of a case in the order left, right, bottom, top (mm); kNoEdge where the
// member has no edge on that side.
using TEdgeDistances = std::array<int32_t, 4>;

// The entered distances (case properties 37-40) with kNoEdge for the edges that do not exist.
TEdgeDistances ExistingEdges(const TEdgeDistances& Entered, const std::array<bool, 4>& EdgeExists);

// The smallest existing edge distance c, kNoEdge when the member has no edge.
int32_t MinEdgeDistance(const TEdgeDistances& Existing);

// Whether the anchor at position Position of arrangement Arrangement counts for Edge.
bool IsAnchorAtEdge(int32_t Arrangement, int32_t Position, TEdge Edge);

// Steel failure in tension or shear: |Force| × 0.1 / (Rk / Gamma); Force in N, Rk in kN.
double SteelUtilisation(double Force, double Rk, double Gamma, const char* RkName, const char* GammaName);

// Pull-out: |MaxN| × 0.1 / (NRkP / GammaPullout).
double PulloutUtilisation(double MaxN, double NRkP, double GammaPullout);

struct TPryout {
    double NRkC = 0;  // kN
    double Util = 0;  // %
};

// Pry-out with ψ = min(c / CcrN, 1) and N_Rk,c = 0.0072 √fck · (1000 NRkP / (7.2 √fck)) · ψ.
TPryout CheckPryout(double SumN, double NRkP, double FckCube, int32_t C, double CcrN, double GammaMc);

struct TLeverArm {
    double VRkS = 0;  // kN, 0 when there is no lever arm
    double Util = 0;  // %
};

// Shear with lever arm l0 = tolerance + t / 2 (0 without tolerance compensation):
// V_Rk,s = M_Rk,s / (0.5 d_nom + l0) with M_Rk,s in Nm and lengths in mm gives kN.
TLeverArm CheckShearLeverArm(double MaxV, int32_t Tolerance, double AttachmentThickness, double MRkS,
                             double DNom, double GammaMs);

// Signs of the load components of the document (Belastung 2, 3, 4) that steer the edge check.
struct TEdgeLoadSigns {
    double Component2 = 0;
    double Component3 = 0;
    double Component4 = 0;
};

struct TConcreteEdgeInput {
    std::span<const TAnchorForce> Forces;
    int32_t Arrangement = 1;
    TEdgeDistances Existing{kNoEdge, kNoEdge, kNoEdge, kNoEdge};
    TEdgeLoadSigns Signs;
    double VRes = 0;       // N
    double DNom = 0;       // mm
    double HNom = 0;       // mm
    double FckCube = 0;    // N/mm²
    double Thickness = 0;  // member thickness h, mm
    double GammaMc = 0;
};

struct TConcreteEdge {
    TEdgeDistances Calculated{kNoEdge, kNoEdge, kNoEdge, kNoEdge};  // mm
    std::array<double, 4> EdgeShear{};                              // kN
    std::array<double, 4> VRkC{};                                   // kN
    bool Evaluated = false;  // false: no shear, the edges were not checked
    double Util = 0;         // %
};

// The edge distances from the outermost loaded anchors, rounded up; kNoEdge for missing edges.
TEdgeDistances CalcEdgeDistances(std::span<const TAnchorForce> Forces, const TEdgeDistances& Existing);

// Design shear towards Edge in kN.
double EdgeShear(std::span<const TAnchorForce> Forces, int32_t Arrangement, TEdge Edge,
                 const TEdgeLoadSigns& Signs);

// V_Rk,c in kN for edge distance C1 and the smaller crosswise distance C2.
double ConcreteEdgeResistance(double DNom, double HNom, double FckCube, double C1, double C2,
                              double Thickness);

TConcreteEdge CheckConcreteEdge(const TConcreteEdgeInput& In);

struct TInteraction {
    double UtilN = 0;
    double UtilV = 0;
    double Util = 0;
};

// Tension and shear parts (each the largest of its checks) and their interaction:
// (N + V) / 1.2 when both act, else the larger one.
TInteraction Interaction(double UtilN, double UtilV);

// Multiple anchoring: F × 0.1 / 4.5 (F in N against 4.5 kN per fixing point).
double MultipleAnchoringUtilisation(double F);

// Concrete: the plug values of the case's concrete class and the case inputs.
struct TConcreteInput {
    std::span<const TAnchorForce> Forces;
    int32_t Arrangement = 1;
    TEdgeDistances Existing{kNoEdge, kNoEdge, kNoEdge, kNoEdge};
    TEdgeLoadSigns Signs;
    double AttachmentThickness = 0;        // mm
    int32_t Tolerance = 0;                 // mm
    double Thickness = 0;                  // member thickness h, mm
    double NRkS = 0, GammaMsN = 0;         // kN
    double VRkS = 0, GammaMsV = 0;         // kN
    double MRkS = 0, GammaMsLeverArm = 0;  // Nm
    double DNom = 0, HNom = 0;             // mm
    double GammaMc = 0;
    double CcrN = 0;  // mm
    double GammaPullout = 0;
    double NRkP = 0;     // kN, for the case's temperature range
    double FckCube = 0;  // N/mm², 0 for an unknown class
};

struct TConcreteResult {
    TForceSums Sums;
    double UtilTension = 0;
    double UtilPullout = 0;
    TPryout Pryout;
    double UtilShear = 0;
    TLeverArm LeverArm;
    TConcreteEdge Edge;
    TInteraction Interaction;
    double UtilMultipleAnchoring = 0;
    double Utilisation = 0;  // the largest of all
};

TConcreteResult CalculateConcrete(const TConcreteInput& In);

// Masonry: the oblique-pull values of the plug for the case's masonry and temperature.
struct TMasonryInput {
    std::span<const TAnchorForce> Forces;
    TEdgeDistances Existing{kNoEdge, kNoEdge, kNoEdge, kNoEdge};
    bool JointsVisible = true;
    double AttachmentThickness = 0;  // mm
    int32_t Tolerance = 0;           // mm
    double MRkS = 0, GammaMsLeverArm = 0, DNom = 0;
    double CcrMasonry = 0;  // mm
    double Gamma = 1.0;
    double FRkNear = 0;    // kN, near the edge
    double FRkNormal = 0;  // kN, at normal edge distance
};

struct TMasonryResult {
    TForceSums Sums;
    double FRkObliquePull = 0;  // kN, halved without visible joints
    double GammaObliquePull = 0;
    double UtilTension = 0;
    bool HasLeverArm = false;  // the lever-arm check ran (tolerance compensation above 0)
    TLeverArm LeverArm;
    double UtilMultipleAnchoring = 0;
    double Utilisation = 0;
};

TMasonryResult CalculateMasonry(const TMasonryInput& In);

// Plug record properties of the masonry values, by base material and temperature range.
struct TMasonryIds {
    TDBDuebelItem::TIntProperty EdgeDistance{0};  // c_cr, mm
    TDBDuebelItem::TDoubleProperty Gamma{0};      // partial factor
    TDBDuebelItem::TDoubleProperty Near{0};       // resistance near the edge, kN
    TDBDuebelItem::TDoubleProperty Normal{0};     // resistance at normal edge distance, kN
};

// Other: a masonry group the plug catalog holds no values for (fixed values, no ids).
enum class TMasonryKind : int32_t { MzNf, KsNf, Ks2Ds, Hlz2Ds, Ksl8Df, Other };

// Ids for a masonry kind; Detail10 selects the 10 N/mm² row of the first three kinds,
// Temperature40 the 24/40 °C range.
TMasonryIds MasonryIds(TMasonryKind Kind, bool Detail10, bool Temperature40);

}  // namespace zeth::etag020
