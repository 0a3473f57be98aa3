/*
 * Draws the wind-load building in metres: a box with its front split into end zones A, inner zones
 * B and a middle zone C. It also adds the three main dimensions and a one-metre square marking the
 * element. Zone widths come from the wind-load functions, and the element's zone and height come
 * from the load parameters.
 */
#include "drawings/Grafik_Gebaeude.h"

#include <algorithm>

#include "cad/Document.h"
#include "cad/Entity.h"
#include "cad/ObjectTree.h"
#include "cad/ViewBase.h"
#include "calc/Windlast.h"
#include "drawings/SceneBoxes.h"
#include "platform/Format.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"

namespace zeth {

using namespace cad;
using namespace drawings;

namespace {
// Two decimals with the user's decimal separator.
std::string Metres(double Value) {
    // The chains pass 0 as their value and show this text instead.
    return Format("%.2f", {Value});
}
}  // namespace

TGrafikGebaeude::TGrafikGebaeude() { SetDimensionStyle(1.0, 0.5, 0.3, 0.04); }

void TGrafikGebaeude::Create(QWidget* Owner) {
    TCustomGrafik_3D::Create(Owner);
    View()->Camera().DistanceMargin = 100.0;
}

void TGrafikGebaeude::SetupCamera() {
    if (View()) SetupCameraTurned(-10.0, -22.5, true);
}

// Must match the group name Massketten created below.
void TGrafikGebaeude::DoPick() { PickAndReport("Massketten", false); }

void TGrafikGebaeude::BuildDrawing() {
    TCustomGrafik::BuildDrawing();
    if (!Document()) return;
    AddLights({{false, {-20, -40, 40}, {0, 0, -1}, 50.0f, 1.0f, 0.05f},
               {true, {25, -25, 60}, {-0.2, 0.1, -0.5}, 30.0f, 1.0f, 0.01f}});
    if (!Project()) return;
    const TGeometrieParameter& G = Project()->Geometrie();
    const TBelastungsParameter& B = Project()->Belastung();
    const double W = G.GetGebaeudebreite(), Hb = G.GetGebaeudehoehe(), T = G.GetGebaeudetiefe();
    const double zA = GetBreiteBereichA(G), zB = GetBreiteBereichB(G), zC = GetBreiteBereichC(G);
    const double hE = B.GetEinbauhoehe();
    const int32_t Zone = static_cast<int32_t>(B.GetFassadenbereich());

    AddGroup("Haus");
    AddObject("Haus1", 0, false);
    // Front face in z = 0 from ground to Hb; thickness -T extends the box back into negative Z.
    if (TCAD_Entity* E = AddSolid(253, {-W / 2, Hb, 0}, {-W / 2, 0, 0}, {W / 2, 0, 0}, {W / 2, Hb, 0}))
        E->SetThickness(-T);

    AddGroup("Fassade");
    // A covers zA at each end, B the next zB inward, and C the rest; B and C appear only with
    // positive width. Example: W 20, zA 2, zB 8 and zC 0 give A at -10..-8 and 8..10, B at -8..0
    // and 0..8, and no C.
    const struct {
        const char* Name;
        int16_t Color;
        double From, To;
        const char* Letter;
        bool Drawn;
    } Zones[] = {{"A1", 13, -W / 2, -W / 2 + zA, "A", true},
                 {"A2", 13, W / 2 - zA, W / 2, "A", true},
                 {"B1", 23, -W / 2 + zA, -W / 2 + zA + zB, "B", zB > 0},
                 {"B2", 23, W / 2 - zA - zB, W / 2 - zA, "B", zB > 0},
                 {"C1", 33, -W / 2 + zA + zB, W / 2 - zA - zB, "C", zC > 0}};
    for (const auto& Z : Zones) {
        if (!Z.Drawn) continue;
        AddObject(Z.Name, 0, false);
        // Zones lie 0.05 in front of the box face, and the element 0.1.
        AddSolid(Z.Color, {Z.From, Hb, 0.05}, {Z.From, 0, 0.05}, {Z.To, 0, 0.05}, {Z.To, Hb, 0.05});
        AddTextBox({(Z.From + Z.To) / 2, Hb / 2, 0.05}, {0, 0, 1}, 7, Z.Letter, {}, 5, 0, false, 0, false, 0, false);
    }

    AddGroup("Massketten");
    const struct {
        const char* Name;
        int32_t Tag;
        TPoint3D P1, P2, OffsetDir, TextUp, Normal;
        double Angle, Value;
    } Dims[] = {{"Breite", 11, {-W / 2, 0, 0}, {W / 2, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, 0, W},
                {"Tiefe", 13, {-W / 2, 0, -T}, {-W / 2, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 0, T},
                {"Höhe", 12, {W / 2, Hb, 0}, {W / 2, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 90, Hb}};
    for (const auto& D : Dims) {
        AddObject(D.Name, D.Tag);
        AddDimensionChain(D.P1, D.P2, D.OffsetDir, D.TextUp, D.Normal, 1.0, 0, true, Metres(D.Value), 3, D.Angle);
    }

    AddGroup("Element");
    AddObject("Element1", 14);
    // Zone 0 puts the element at the left end, 1 at the left B zone, and any other value at the
    // start of C.
    const double xE = Zone == 0 ? -W / 2 : Zone == 1 ? -W / 2 + zA : -W / 2 + zA + zB;
    // Keeps the 1 m square below the roof: an installation height of 30 on a 20 m building puts it
    // at 19.
    const double yE = std::min(hE, Hb - 1);
    if (TCAD_Entity* E = AddSolid(1, {xE, yE + 1, 0.1}, {xE, yE, 0.1}, {xE + 1, yE, 0.1}, {xE + 1, yE + 1, 0.1})) {
        E->SetThickness(0.05);
        E->SetFlags(3);
    }
}

}  // namespace zeth
