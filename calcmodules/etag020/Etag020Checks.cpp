/*
 * Runs the facade-plug checks for one load case as stateless functions. CalculateConcrete and
 * CalculateMasonry feed the case's records through SumForces and then the single checks. Each
 * check takes the sums or the records, plus the plug values. Each check opens a TFloatGuard,
 * rejects non-finite or non-positive inputs by throwing ECheckFault and calls guard.Check before
 * returning, so a fault ends the whole case with no partial result. The only shared data is the
 * constant arrangement table read by IsAnchorAtEdge.
 */
#include "calcmodules/etag020/Etag020Checks.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace zeth::etag020 {

namespace {

// Edge bits of the arrangement table.
constexpr uint8_t L = 1, R = 2, B = 4, T = 8;

// Codes lists the arrangement codes that share one layout; Positions holds the edge bits of anchor
// positions 1, 2, … in order.
struct TArrangementLayout {
    std::initializer_list<int32_t> Codes;
    std::initializer_list<uint8_t> Positions;  // edges of positions 1, 2, ...
};

// Which edges an anchor of a multi-anchor arrangement counts for; codes and positions not
// listed count for every edge.
const TArrangementLayout kLayouts[] = {
    {{2, 11, 21, 31, 41, 51, 61, 71}, {L | B | T, R | B | T}},              // two side by side
    {{3, 12, 22, 32, 42, 52, 62, 72}, {L | R | T, L | R | B}},              // two one above the other
    {{4, 26, 36, 46, 56, 66, 76}, {L | B | T, B | T, R | B | T}},           // three side by side
    {{5, 27, 37, 47, 57, 67, 77}, {L | R | T, L | R, L | R | B}},           // three one above the other
    {{6, 13, 23, 33, 43, 53, 63, 73}, {L | T, R | T, L | B, R | B}},        // two by two
    {{14, 24}, {L | R | T, L | B, R | B}},                                  // one above, two below
    {{15, 25}, {L | T, R | T, L | R | B}},                                  // two above, one below
    {{7, 16, 28, 38, 48, 58, 68, 78}, {L | T, R | T, L, R, L | B, R | B}},  // two wide, three high
    {{8, 17, 29, 39, 49, 59, 69, 79}, {L | T, T, R | T, L | B, B, R | B}},  // three wide, two high
};

// The shift matches the bit constants only while edLeft..edTop stay 0..3: edBottom (2) gives 4,
// which is B.
uint8_t EdgeBit(TEdge Edge) {
    return static_cast<uint8_t>(1u << Edge);
}

double Hypot(double X, double Y) {
    return std::sqrt(X * X + Y * Y);
}

// Positions and additional shear are checked too, since the edge check uses them; an empty span
// passes.
void RequireFiniteForces(std::span<const TAnchorForce> Forces) {
    for (const TAnchorForce& f : Forces)
        RequireFinite({f.PosX, f.PosY, f.N, f.Vy, f.Vz, f.AdditionalVy, f.AdditionalVz});
}

}  // namespace

// MaxN and MaxV start at 0, so records in pure compression give MaxN 0. VRes is the resultant of
// the summed components, not the sum of resultants: Vy +300 and -300 give VRes 0 but MaxV 300.
TForceSums SumForces(std::span<const TAnchorForce> Forces) {
    TFloatGuard guard;
    RequireFiniteForces(Forces);
    TForceSums s;
    double sumVy = 0, sumVz = 0;
    for (const TAnchorForce& f : Forces) {
        s.SumN += f.N;
        s.MaxN = std::max(s.MaxN, f.N);
        s.MaxV = std::max(s.MaxV, Hypot(f.Vy, f.Vz));
        sumVy += f.Vy;
        sumVz += f.Vz;
    }
    s.VRes = Hypot(sumVy, sumVz);
    s.F = Hypot(s.SumN, s.VRes);
    guard.Check();
    return s;
}

// Missing edges become kNoEdge so that later minimums only see existing ones.
TEdgeDistances ExistingEdges(const TEdgeDistances& Entered, const std::array<bool, 4>& EdgeExists) {
    TEdgeDistances e;
    for (size_t i = 0; i < e.size(); ++i) e[i] = EdgeExists[i] ? Entered[i] : kNoEdge;
    return e;
}

// The array always has four elements, so the dereference is defined; with no existing edge the
// result is kNoEdge.
int32_t MinEdgeDistance(const TEdgeDistances& Existing) {
    return *std::min_element(Existing.begin(), Existing.end());
}

// The first layout whose code list holds Arrangement decides. Unlisted codes such as 1 or 9, and
// positions outside 1..size, count for every edge. Example: arrangement 3, position 2 has L|R|B,
// so it does not count for the top edge.
bool IsAnchorAtEdge(int32_t Arrangement, int32_t Position, TEdge Edge) {
    for (const TArrangementLayout& layout : kLayouts) {
        if (std::find(layout.Codes.begin(), layout.Codes.end(), Arrangement) == layout.Codes.end()) continue;
        if (Position < 1 || Position > static_cast<int32_t>(layout.Positions.size())) return true;
        return (layout.Positions.begin()[Position - 1] & EdgeBit(Edge)) != 0;
    }
    return true;
}

double SteelUtilisation(double Force, double Rk, double Gamma, const char* RkName, const char* GammaName) {
    TFloatGuard guard;
    RequireFinite({Force});
    RequirePositive(Rk, RkName);
    RequirePositive(Gamma, GammaName);
    // The factor 0.1 turns N into kN (÷1000) and the ratio into percent (×100): 1500 × 0.1 / (12 /
    // 1.5) = 18.75 %.
    const double util = std::fabs(Force) * 0.1 / (Rk / Gamma);  // N × 0.1 / kN = %
    guard.Check();
    return util;
}

double PulloutUtilisation(double MaxN, double NRkP, double GammaPullout) {
    return SteelUtilisation(MaxN, NRkP, GammaPullout, "N_Rk,p", "γ_Mp");
}

TPryout CheckPryout(double SumN, double NRkP, double FckCube, int32_t C, double CcrN, double GammaMc) {
    TFloatGuard guard;
    RequireFinite({SumN, FckCube});
    // The class check comes first, so an unknown class is reported before a zero edge distance.
    if (FckCube <= 0) throw ECheckFault(TCheckFaultKind::UnknownConcreteClass);
    if (C <= 0) throw ECheckFault(TCheckFaultKind::ZeroEdgeDistance);
    RequirePositive(CcrN, "c_cr,N");
    RequirePositive(NRkP, "N_Rk,p");
    RequirePositive(GammaMc, "γ_Mc");
    TPryout r;
    // With no edge C is kNoEdge, so the ratio is far above 1 and ψ is 1.
    const double psi = std::min(C / CcrN, 1.0);
    const double rootFck = std::sqrt(FckCube);                            // √(N/mm²)
    // Algebraically 0.0072 × 1000 / 7.2 is 1 and √fck cancels, so N_Rk,c equals NRkP × ψ. With
    // NRkP 2.5 and ψ 1 that is 2.5 kN. fck must still be above 0 to keep the square root non-zero.
    r.NRkC = 0.0072 * rootFck * (1000.0 * NRkP / (7.2 * rootFck)) * psi;  // kN
    r.Util = std::fabs(SumN) * 0.1 / (r.NRkC / GammaMc);                  // %
    guard.Check();
    return r;
}

TLeverArm CheckShearLeverArm(double MaxV, int32_t Tolerance, double AttachmentThickness, double MRkS,
                             double DNom, double GammaMs) {
    TFloatGuard guard;
    TLeverArm r;
    // Example: tolerance 10 mm, thickness 6 mm gives l0 = 13 mm.
    const double l0 = Tolerance == 0 ? 0.0 : Tolerance + AttachmentThickness / 2;  // mm
    // Without a lever arm the function returns zeros before checking any input, so missing plug
    // moment data is no fault.
    if (l0 == 0) return r;
    RequireFinite({MaxV, AttachmentThickness, DNom});
    RequirePositive(MRkS, "M_Rk,s");
    RequirePositive(GammaMs, "γ_Ms");
    // 10 Nm / (0.5 × 10 + 13) mm = 0.5556 kN.
    r.VRkS = MRkS / (0.5 * DNom + l0);  // Nm / mm = kN
    // A negative nominal diameter can make the denominator negative; the resistance is then
    // negative and is rejected.
    RequirePositive(r.VRkS, "M_Rk,s / (0.5 d_nom + l0)");
    r.Util = std::fabs(MaxV) * 0.1 / (r.VRkS / GammaMs);  // %
    guard.Check();
    return r;
}

// The first record stands for the left and top anchor, the last for the right and bottom one. Each
// loaded anchor adds its offset from that record to the entered distance. Records without shear
// are skipped; if none is loaded, every distance stays kNoEdge.
TEdgeDistances CalcEdgeDistances(std::span<const TAnchorForce> Forces, const TEdgeDistances& Existing) {
    std::array<double, 4> lowest;
    lowest.fill(static_cast<double>(kNoEdge));
    if (!Forces.empty()) {
        const TAnchorForce& first = Forces.front();
        const TAnchorForce& last = Forces.back();
        for (const TAnchorForce& f : Forces) {
            if (Hypot(f.Vy, f.Vz) == 0) continue;
            lowest[edLeft] = std::min(lowest[edLeft], std::fabs(f.PosX - first.PosX) + Existing[edLeft]);
            lowest[edRight] = std::min(lowest[edRight], std::fabs(f.PosX - last.PosX) + Existing[edRight]);
            lowest[edBottom] = std::min(lowest[edBottom], std::fabs(f.PosY - last.PosY) + Existing[edBottom]);
            lowest[edTop] = std::min(lowest[edTop], std::fabs(f.PosY - first.PosY) + Existing[edTop]);
        }
    }
    TEdgeDistances calculated;
    for (size_t e = 0; e < calculated.size(); ++e)
        calculated[e] = Existing[e] == kNoEdge
                            ? kNoEdge
                            : static_cast<int32_t>(std::min(std::ceil(lowest[e]), double(kNoEdge)));
    return calculated;
}

double EdgeShear(std::span<const TAnchorForce> Forces, int32_t Arrangement, TEdge Edge,
                 const TEdgeLoadSigns& Signs) {
    // The component towards the edge takes every anchor, the one along it only the
    // anchors at that edge; the sign of the load component decides whether the
    // additional shear acts towards the edge.
    const auto towards = [](double V, double Add, bool Positive) {
        // Towards the edge the sum is at least |Add|. Away from it the sum is at most −|Add|.
        // Example: V 3000, Add −500 gives max(500, 2500) = 2500, or min(−500, 2500) = −500.
        return Positive ? std::max(std::fabs(Add), V + Add) : std::min(-std::fabs(Add), V + Add);
    };
    double y = 0, z = 0;  // N
    for (const TAnchorForce& f : Forces) {
        const bool atEdge = IsAnchorAtEdge(Arrangement, f.AnchorPosition, Edge);
        switch (Edge) {
            case edLeft:
            case edRight:
                // A zero component counts as positive for the left edge but not for the right one.
                y += towards(f.Vy, f.AdditionalVy,
                             Edge == edLeft ? Signs.Component2 >= 0 : Signs.Component2 > 0);
                if (atEdge) z += f.Vz + f.AdditionalVz;
                break;
            case edBottom:
            case edTop:
                z += towards(f.Vz, f.AdditionalVz,
                             Edge == edBottom ? !(Signs.Component3 < 0) : Signs.Component3 > 0);
                if (atEdge) y += f.Vy + f.AdditionalVy;
                break;
        }
    }
    // The sums are in N; 0.001 gives kN.
    return Hypot(y, z) * 0.001;  // kN
}

// No input is checked here; CheckConcreteEdge validates the inputs, and its guard catches a square
// root of a negative ratio. Example: 10, 50, 25, 100, 300, 240 gives 9.81695 kN, with both
// reductions at 1.
double ConcreteEdgeResistance(double DNom, double HNom, double FckCube, double C1, double C2,
                              double Thickness) {
    return 0.00045 * std::sqrt(DNom) * std::pow(HNom / DNom, 0.2) * std::sqrt(FckCube) * std::pow(C1, 1.5) *
           std::min(std::sqrt(C2 / (1.5 * C1)), 1.0) *
           std::min(std::sqrt(Thickness / (1.5 * C1)), 1.0);  // kN
}

TConcreteEdge CheckConcreteEdge(const TConcreteEdgeInput& In) {
    TFloatGuard guard;
    RequireFiniteForces(In.Forces);
    RequireFinite({In.Signs.Component2, In.Signs.Component3, In.Signs.Component4, In.VRes});
    TConcreteEdge r;
    r.Calculated = CalcEdgeDistances(In.Forces, In.Existing);
    // With shear under 1e-6 N and no load component 4, Calculated is still filled but Evaluated
    // stays false and Util stays 0.
    if (std::fabs(In.VRes) < 1e-6 && In.Signs.Component4 == 0) return r;
    RequireFinite({In.DNom, In.HNom, In.FckCube, In.Thickness});
    if (In.FckCube <= 0) throw ECheckFault(TCheckFaultKind::UnknownConcreteClass);
    RequireNonZero(In.DNom, "d_nom");
    RequireNonZero(In.HNom, "h_nom");
    RequireNonZero(In.Thickness, "h");
    RequirePositive(In.GammaMc, "γ_Mc");
    r.Evaluated = true;
    // Every edge is checked. A missing edge has c1 = kNoEdge, which gives a huge resistance and a
    // near-zero utilisation.
    for (size_t e = edLeft; e <= edTop; ++e) {
        const TEdge edge = static_cast<TEdge>(e);
        const bool sideways = edge == edLeft || edge == edRight;
        const double c1 = r.Calculated[e];
        // c2 is the smaller of the two crosswise distances.
        const double c2 = sideways ? std::min(r.Calculated[edBottom], r.Calculated[edTop])
                                   : std::min(r.Calculated[edLeft], r.Calculated[edRight]);
        // An entered distance of 0 lands here as a fault rather than as a zero resistance.
        if (c1 <= 0 || c2 <= 0) throw ECheckFault(TCheckFaultKind::ZeroEdgeDistance);
        r.EdgeShear[e] = EdgeShear(In.Forces, In.Arrangement, edge, In.Signs);
        r.VRkC[e] = ConcreteEdgeResistance(In.DNom, In.HNom, In.FckCube, c1, c2, In.Thickness);
        RequirePositive(r.VRkC[e], "V_Rk,c");
        r.Util =
            std::max(r.Util, std::fabs(r.EdgeShear[e]) * 100 / (r.VRkC[e] / In.GammaMc));  // kN / kN in %
    }
    guard.Check();
    return r;
}

TInteraction Interaction(double UtilN, double UtilV) {
    TInteraction r{UtilN, UtilV, std::max(UtilN, UtilV)};
    // Example: 50 % and 40 % give (0.5 + 0.4) × 100 / 1.2 = 75 %; if either part is 0, the larger
    // one is used.
    if (UtilN > 0 && UtilV > 0) r.Util = (UtilN * 0.01 + UtilV * 0.01) * 100 / 1.2;
    return r;
}

double MultipleAnchoringUtilisation(double F) {
    // 900 N × 0.1 / 4.5 = 20 %.
    return F * 0.1 / 4.5;
}

// The checks run in this order; the first ECheckFault leaves the function, so a result is always
// complete. The edge check takes VRes from the sums.
TConcreteResult CalculateConcrete(const TConcreteInput& In) {
    TConcreteResult r;
    r.Sums = SumForces(In.Forces);
    r.UtilTension = SteelUtilisation(r.Sums.MaxN, In.NRkS, In.GammaMsN, "N_Rk,s", "γ_Ms,N");
    r.UtilPullout = PulloutUtilisation(r.Sums.MaxN, In.NRkP, In.GammaPullout);
    r.Pryout =
        CheckPryout(r.Sums.SumN, In.NRkP, In.FckCube, MinEdgeDistance(In.Existing), In.CcrN, In.GammaMc);
    r.UtilShear = SteelUtilisation(r.Sums.MaxV, In.VRkS, In.GammaMsV, "V_Rk,s", "γ_Ms,V");
    r.LeverArm = CheckShearLeverArm(r.Sums.MaxV, In.Tolerance, In.AttachmentThickness, In.MRkS, In.DNom,
                                    In.GammaMsLeverArm);
    r.Edge = CheckConcreteEdge({In.Forces, In.Arrangement, In.Existing, In.Signs, r.Sums.VRes, In.DNom,
                                In.HNom, In.FckCube, In.Thickness, In.GammaMc});
    r.Interaction = Interaction(std::max({r.UtilTension, r.UtilPullout, r.Pryout.Util}),
                                std::max({r.UtilShear, r.LeverArm.Util, r.Edge.Util}));
    r.UtilMultipleAnchoring = MultipleAnchoringUtilisation(r.Sums.F);
    // The leading 0 keeps the overall utilisation at or above 0.
    r.Utilisation = std::max({0.0, r.UtilTension, r.UtilPullout, r.Pryout.Util, r.UtilShear, r.LeverArm.Util,
                              r.Edge.Util, r.Interaction.Util, r.UtilMultipleAnchoring});
    return r;
}

TMasonryResult CalculateMasonry(const TMasonryInput& In) {
    TMasonryResult r;
    r.Sums = SumForces(In.Forces);
    {
        TFloatGuard guard;
        const int32_t c = MinEdgeDistance(In.Existing);
        RequireFinite({In.CcrMasonry});
        // c equal to c_cr counts as normal distance, so a member with no edge (kNoEdge) always
        // uses the normal value.
        r.FRkObliquePull = c < In.CcrMasonry ? In.FRkNear : In.FRkNormal;  // kN
        r.GammaObliquePull = In.Gamma;
        RequirePositive(r.FRkObliquePull, "F_Rk");
        RequirePositive(r.GammaObliquePull, "γ_M");
        double design = r.FRkObliquePull / r.GammaObliquePull;  // kN
        if (!In.JointsVisible) {
            // Joints filled with mortar: half the resistance, at most 2.0 kN design.
            r.FRkObliquePull *= 0.5;
            // Example: 20 × 0.5 / 2.5 = 4 kN, capped to 2 kN.
            design = std::min(r.FRkObliquePull / r.GammaObliquePull, 2.0);
        }
        // Masonry tension uses the combined resultant F, not MaxN.
        r.UtilTension = r.Sums.F * 0.1 / design;  // %
        guard.Check();
    }
    // Without tolerance compensation LeverArm keeps its zero defaults and adds nothing to the
    // maximum.
    r.HasLeverArm = In.Tolerance > 0;
    if (r.HasLeverArm)
        r.LeverArm = CheckShearLeverArm(r.Sums.MaxV, In.Tolerance, In.AttachmentThickness, In.MRkS, In.DNom,
                                        In.GammaMsLeverArm);
    r.UtilMultipleAnchoring = MultipleAnchoringUtilisation(r.Sums.F);
    r.Utilisation = std::max({0.0, r.UtilTension, r.LeverArm.Util, r.UtilMultipleAnchoring});
    return r;
}

TMasonryIds MasonryIds(TMasonryKind Kind, bool Detail10, bool Temperature40) {
    struct TRow {
        int32_t EdgeDistance, Gamma, Near40, NearOther, Normal40, NormalOther;
    };
    // Rows: Mz NF 10, Mz NF 20, KS NF 10, KS NF 20, KS 2DS 10, KS 2DS 20, HLz 2DS, KSL 8DF.
    static constexpr TRow kRows[] = {
        {136, 62, 55, 128, 144, 146},   {137, 71, 64, 129, 145, 147},   {138, 80, 73, 130, 148, 150},
        {139, 89, 82, 131, 149, 151},   {140, 98, 91, 132, 152, 154},   {141, 107, 100, 133, 153, 155},
        {142, 116, 109, 134, 109, 134}, {143, 125, 118, 135, 118, 135},
    };
    // Detail10 picks between paired rows for the first three kinds and is ignored for the last
    // two.
    size_t row = 0;
    switch (Kind) {
        case TMasonryKind::MzNf:
            row = Detail10 ? 0 : 1;
            break;
        case TMasonryKind::KsNf:
            row = Detail10 ? 2 : 3;
            break;
        case TMasonryKind::Ks2Ds:
            row = Detail10 ? 4 : 5;
            break;
        case TMasonryKind::Hlz2Ds:
            row = 6;
            break;
        case TMasonryKind::Ksl8Df:
            row = 7;
            break;
        case TMasonryKind::Other:
            // Other returns ids that are all 0, so nothing is read from the plug for it.
            return {};
    }
    const TRow& r = kRows[row];
    // Example: KsNf, Detail10 false, Temperature40 true gives row 3: 139, 89, 82 and 149.
    return {{r.EdgeDistance},
            {r.Gamma},
            {Temperature40 ? r.Near40 : r.NearOther},
            {Temperature40 ? r.Normal40 : r.NormalOther}};
}

}  // namespace zeth::etag020
