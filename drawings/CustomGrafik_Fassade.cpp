// The shapes of brackets, profiles, rails and anchors, built from a part's dimensions around an
// origin: brackets stand with their foot on the plane Z = O.z, profiles run down from O along -Y
// with their section in XZ, rails run along +X with their section in YZ.
#include <cmath>

#include "cad/Entity.h"
#include "cad/Geometry.h"
#include "cad/Matrices.h"
#include "cad/ViewBase.h"
#include "drawings/CustomGrafik.h"
#include "drawings/KitEntities.h"
#include "project/Fassadenteil.h"

namespace zeth {

using namespace cad;
using namespace drawings;

namespace {
// Every part outline, solid and bolt gets this material; the data module registers a material
// under the same name.
constexpr const char* kPartMaterial = "Halter";
// Extrusion of the profiles, which run down from O.
constexpr TPoint3D kMinusY{0.0, -1.0, 0.0};

// Skips a null entity; otherwise it sets the given flags and the part material, for outlines
// (flags 7) and solids (flags 3).
void FinishPart(TCAD_Entity* E, int32_t Flags) {
    if (!E) return;
    E->SetFlags(Flags);
    E->SetMaterialName(kPartMaterial);
}
}  // namespace

// Nothing is set without a view; otherwise the camera is turned by -25 and 45.
void TCustomGrafik_Fassade::SetupCamera() {
    if (View()) SetupCameraTurned(-25.0, 45.0, true);
}

// A Z-axis extrusion keeps the points in world coordinates and writes Elevation into the first
// point's Z only. Any other extrusion maps each point into that extrusion's object coordinates
// with WorldToObject and ignores Elevation, so profiles (-Y) and rails (+X) can pass world points.
void TCustomGrafik_Fassade::AddPartOutline(const TPoint3D& Extrusion, const TPointList& Points,
                                           const std::vector<double>& Bulges, double Thickness, double Elevation) {
    TPointList Object;
    Object.reserve(Points.size());
    const bool Flat = PointsEqual(Extrusion, kZAxis, 1e-10);
    for (const TPoint3D& P : Points) Object.push_back(Flat ? P : WorldToObject(Extrusion, P));
    if (!Object.empty() && Flat) Object.front().Z = Elevation;
    FinishPart(AddPolyline(7, Extrusion, Object, Bulges, Thickness), 7);
}

// Corners are offsets from Origin, so a leg's footprint is written once and can be placed at any
// O. A NaN or infinite Thickness leaves the thickness that AddSolid gave the solid.
void TCustomGrafik_Fassade::AddPartSolid(const TPoint3D& Origin, const TPoint3D (&Corners)[4], double Thickness) {
    TCAD_Entity* E = AddSolid(7, VectorAdd(Corners[0], Origin), VectorAdd(Corners[1], Origin),
                              VectorAdd(Corners[2], Origin), VectorAdd(Corners[3], Origin));
    if (!E) return;
    if (std::isfinite(Thickness)) E->SetThickness(Thickness);
    FinishPart(E, 3);
}

// A bolt is a radius-3 circle extruded along +X from C by Length, with C mapped into X-axis object
// coordinates. Example: at x = -T - 5 with Length T + 10, it sticks out 5 on each side of a leg T
// thick.
void TCustomGrafik_Fassade::AddBolt(const TPoint3D& C, double Length) {
    TCAD_Entity* E = AddCircle(7, WorldToObject(kXAxis, C), 3.0);
    if (!E) return;
    E->SetExtrusion(kXAxis);
    E->SetFlags(1);
    if (std::isfinite(Length)) E->SetThickness(Length);
    E->SetMaterialName(kPartMaterial);
}

// Three coaxial circles in colour 1, none given the part material: Radius + 1, 4 thick, in six
// slices; Radius + 3, 1 thick; and Radius, running 100 the other way. Example: Dd = 10 gives radii
// 6, 8 and 5.
void TCustomGrafik_Fassade::AddAnchorShape(const TPoint3D& Center, double Radius) {
    const struct {
        double Radius, Thickness;
        uint8_t Slices;
    } Parts[] = {{Radius + 1.0, 4.0, 6}, {Radius + 3.0, 1.0, 0}, {Radius, -100.0, 0}};
    for (const auto& P : Parts) {
        TCAD_Entity* E = AddCircle(1, Center, P.Radius);
        if (!E) continue;
        E->SetFlags(1);
        E->SetThickness(P.Thickness);
        if (P.Slices) SetCircleSlices(E, P.Slices);
    }
}

// Types 1-2 are L, 3-4 U and 5-6 Z brackets; other types draw nothing. Even types are fixed
// points, which double the bolts and anchors into rows at +-E/2 (E = 60 gives y = 30 and -30).
// Each shape has a base plate T thick at O.Z and legs C high drawn as solids.
void TCustomGrafik_Fassade::AddBracketShape(const TWandhalter* Bracket, const TPoint3D& O) {
    if (!Bracket) return;
    const int32_t Type = static_cast<int32_t>(Bracket->GetBracketType());
    if (Type < 1 || Type > 6) return;
    const double A = Bracket->GetA(), B = Bracket->GetB(), C = Bracket->GetC(), D = Bracket->GetD();
    const double E = Bracket->GetE(), F = Bracket->GetF(), T = Bracket->GetT(), Dd = Bracket->GetDFloat();
    const bool Fixed = Type % 2 == 0;
    auto At = [&](double x, double y, double z) { return TPoint3D{O.X + x, O.Y + y, O.Z + z}; };
    // The y of the bolts and anchors: one on the centre line, or two at +-E/2 for a fixed point.
    const std::vector<double> Rows = Fixed ? std::vector<double>{E / 2.0, -E / 2.0} : std::vector<double>{0.0};

    if (Type <= 2) {  // L bracket
        AddPartOutline(kZAxis, {At(-T, B / 2, 0), At(-T, -B / 2, 0), At(A - T, -B / 2, 0), At(A - T, B / 2, 0)},
                       {0, 0, 0, 0}, T, O.Z);
        const TPoint3D Leg[4] = {{-T, B / 2, 0}, {-T, -B / 2, 0}, {0, -B / 2, 0}, {0, B / 2, 0}};
        AddPartSolid(O, Leg, C);
        // Bolts cross the leg C - F above the foot; the anchors stand on the plate (z = T) at its
        // middle.
        for (double y : Rows) AddBolt(At(-T - 5, y, C - F), T + 10);
        for (double y : Rows) AddAnchorShape(At(A / 2 - T, y, T), Dd / 2);
    } else if (Type <= 4) {  // U bracket
        AddPartOutline(kZAxis, {At(-A / 2, B / 2, 0), At(-A / 2, -B / 2, 0), At(A / 2, -B / 2, 0), At(A / 2, B / 2, 0)},
                       {}, T, O.Z);
        const TPoint3D Leg1[4] = {{-A / 2, B / 2, 0}, {-A / 2, -B / 2, 0}, {-A / 2 + T, -B / 2, 0}, {-A / 2 + T, B / 2, 0}};
        AddPartSolid(O, Leg1, C);
        for (double y : Rows) AddBolt(At(-A / 2 - 5, y, C - F), T + 10);
        const TPoint3D Leg2[4] = {{A / 2 - T, B / 2, 0}, {A / 2 - T, -B / 2, 0}, {A / 2, -B / 2, 0}, {A / 2, B / 2, 0}};
        AddPartSolid(O, Leg2, C);
        for (double y : Rows) AddBolt(At(A / 2 - T - 5, y, C - F), T + 10);
        for (double y : Rows) AddAnchorShape(At(0, y, T), Dd / 2);
    } else {  // Z bracket: no bolts, no anchors
        AddPartOutline(kZAxis,
                       {At(-T / 2, B / 2, 0), At(-T / 2, -B / 2, 0), At(A - T / 2, -B / 2, 0), At(A - T / 2, B / 2, 0)},
                       {0, 0, 0, 0}, T, O.Z);
        const TPoint3D Web[4] = {{-T / 2, B / 2, 0}, {-T / 2, -B / 2, 0}, {T / 2, -B / 2, 0}, {T / 2, B / 2, 0}};
        AddPartSolid(O, Web, C);
        // x0 is the middle of the flange, which spans -A + T/2 to T/2; A = 80 and T = 4 give -38.
        const double x0 = T / 2 - A / 2;
        // From the edge at y = -B/2, the outline runs in to a hole of diameter D at (x0, -E/2) and
        // back the same way; the two bulges of 1 draw the hole as two half circles.
        TPointList Flange = {At(-A + T / 2, B / 2, 0), At(-A + T / 2, -B / 2, 0), At(T / 2, -B / 2, 0),
                             At(x0 + D / 2, -E / 2, 0), At(x0 - D / 2, -E / 2, 0), At(x0 + D / 2, -E / 2, 0),
                             At(T / 2, -B / 2, 0), At(T / 2, B / 2, 0)};
        std::vector<double> Bulges = {0, 0, 0, 1.0, 1.0, 0, 0, 0};
        // A fixed point drops the closing corner, cuts a second hole at (x0, +E/2) the same way
        // and closes again; points and bulges both number 12.
        if (Fixed) {
            Flange.pop_back();
            Bulges.pop_back();
            for (const TPoint3D& P : {At(T / 2, B / 2, 0), At(x0 + D / 2, E / 2, 0), At(x0 - D / 2, E / 2, 0),
                                      At(x0 + D / 2, E / 2, 0), At(T / 2, B / 2, 0)})
                Flange.push_back(P);
            for (double b : {0.0, 1.0, 1.0, 0.0, 0.0}) Bulges.push_back(b);
        }
        // The flange lies on top of the web, wherever the bracket stands.
        AddPartOutline(kZAxis, Flange, Bulges, T, O.Z + C - T);
    }
}

// The section lies in XZ about O with its bottom at O.Z - E and is extruded along -Y by Length.
// Types 1-2 are a T, 3-4 a flange with two legs C apart hanging down, 5-6 a channel with outer
// flanges, and 7-8 a hollow box with walls T drawn as one outline; other types draw nothing.
void TCustomGrafik_Fassade::AddProfileShape(const TUnterkonstruktion* Profile, const TPoint3D& O, double Length) {
    if (!Profile) return;
    const int32_t Type = static_cast<int32_t>(Profile->GetProfileType());
    if (Type < 1 || Type > 8) return;
    const double A = Profile->GetA(), B = Profile->GetB(), C = Profile->GetC(), E = Profile->GetE();
    const double T = Profile->GetT();
    std::vector<std::pair<double, double>> XZ;
    double Bolt1 = 0, Bolt2 = 0, BoltLength = T + 10;
    bool TwoBolts = true;
    switch (Type) {
        case 1: case 2:
            XZ = {{0, -E}, {0, A - T - E}, {-B / 2 + T / 2, A - T - E}, {-B / 2 + T / 2, A - E}, {B / 2 + T / 2, A - E},
                  {B / 2 + T / 2, A - T - E}, {T, A - T - E}, {T, -E}};
            TwoBolts = false;
            BoltLength = 5;
            break;
        case 3: case 4:
            XZ = {{-B / 2, A - E}, {B / 2, A - E}, {B / 2, A - T - E}, {C / 2, A - T - E}, {C / 2, -E}, {C / 2 - T, -E},
                  {C / 2 - T, A - T - E}, {-C / 2 + T, A - T - E}, {-C / 2 + T, -E}, {-C / 2, -E}, {-C / 2, A - T - E},
                  {-B / 2, A - T - E}};
            // The bolts, T + 10 long, start 5 outside the left leg and 10 inside the right leg's
            // outer face.
            Bolt1 = -C / 2 - 5, Bolt2 = C / 2 - 10;
            break;
        case 5: case 6:
            XZ = {{-B / 2, A - E}, {-C / 2 + T, A - E}, {-C / 2 + T, T - E}, {C / 2 - T, T - E}, {C / 2 - T, A - E},
                  {B / 2, A - E}, {B / 2, A - T - E}, {C / 2, A - T - E}, {C / 2, -E}, {-C / 2, -E}, {-C / 2, A - T - E},
                  {-B / 2, A - T - E}};
            Bolt1 = -C / 2 - 5, Bolt2 = C / 2 - 10;
            break;
        default:
            XZ = {{-B / 2, A - E}, {B / 2, A - E}, {B / 2, -E}, {-B / 2, -E}, {-B / 2, A - E}, {-B / 2 + T, A - T - E},
                  {B / 2 - T, A - T - E}, {B / 2 - T, T - E}, {-B / 2 + T, T - E}, {-B / 2 + T, A - T - E}};
            Bolt1 = -B / 2 - 5, Bolt2 = B / 2 - 10;
            break;
    }
    TPointList Points;
    for (const auto& [x, z] : XZ) Points.push_back({O.X + x, O.Y, O.Z + z});
    AddPartOutline(kMinusY, Points, {}, Length);
    // Bolts sit halfway along the profile at O.Z; Length 3000 puts them at O.Y - 1500.
    const double y = O.Y - Length / 2;
    AddBolt({O.X + Bolt1, y, O.Z}, BoltLength);
    if (TwoBolts) AddBolt({O.X + Bolt2, y, O.Z}, BoltLength);
}

// Only rail type 1 is drawn. Its 18-point section lies in YZ about O and is extruded along +X by
// Length; the foot spans y = 0 to E at z = 0, and the top edge, A wide, lies at z = C + B.
void TCustomGrafik_Fassade::AddRailShape(const TSchiene* Rail, const TPoint3D& O, double Length) {
    if (!Rail || Rail->GetRailType() != 1) return;
    const double A = Rail->GetA(), B = Rail->GetB(), C = Rail->GetC(), D = Rail->GetD(), E = Rail->GetE();
    const double F = Rail->GetF(), G = Rail->GetG(), H = Rail->GetH(), T = Rail->GetT();
    const std::pair<double, double> YZ[] = {
        {D + E - A, C + B}, {D + E - A, C + B - T}, {D + E - T, C + B - T}, {D + E - T, C + T}, {E - T, C + T},
        {E - T, T}, {T, T}, {T, F - T}, {G - T, F - T}, {G - T, F - H}, {G, F - H}, {G, F}, {0, F}, {0, 0}, {E, 0},
        {E, C}, {E + D, C}, {E + D, C + B}};
    TPointList Points;
    for (const auto& [y, z] : YZ) Points.push_back({O.X, O.Y + y, O.Z + z});
    AddPartOutline(kXAxis, Points, {}, Length);
}

}  // namespace zeth
