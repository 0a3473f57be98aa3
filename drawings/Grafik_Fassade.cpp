/*
 * Builds the facade page's 3D scene from the project's geometry, material and design parameters.
 * FacadeLayout first turns those parameters into one TFacadeLayout of panel edges, depths and wall
 * extents. BuildDrawing then draws outward from the wall: the wall and tolerance layer, brackets,
 * support profiles, rails with bolts, and anchors with agraffes. Each of these goes in its own
 * group whose visibility follows a Show flag. AddDimensions and AddCladding run last from the same
 * layout, so all parts and chains share one set of coordinates.
 */
#include "drawings/Grafik_Fassade.h"

#include <algorithm>
#include <cmath>

#include "cad/Document.h"
#include "cad/Entity.h"
#include "cad/ObjectTree.h"
#include "cad/ViewBase.h"
#include "drawings/KitEntities.h"
#include "drawings/SceneBoxes.h"
#include "drawings/ScenePart.h"
#include "platform/Rounding.h"
#include "project/PartCatalogs.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"

namespace zeth {

using namespace cad;
using namespace drawings;

namespace {

// The extent of the drawn wall beyond the bracket field on one side.
int64_t WallExtent(double Needed, int32_t HalfSpacing, bool HasEdge, int32_t EdgeDistance) {
    // Keeps at least 400 mm of wall beyond the bracket line, and with an edge at least the edge
    // distance plus 10. Example: Needed 500 and HalfSpacing 300 give max(500, 700) = 700; with an
    // edge and EdgeDistance 500 the result is max(810, 700) = 810.
    const double a = std::max(Needed, static_cast<double>(HalfSpacing) + 400.0);
    const int64_t Rounded = Round(a);
    return HasEdge ? std::max<int64_t>(int64_t{EdgeDistance} + HalfSpacing + 10, Rounded) : Rounded;
}

}  // namespace

TFacadeLayout FacadeLayout(const TRuntimeparameter& Doc) {
    const TGeometrieParameter& G = Doc.Geometrie();
    const TMaterialsParameter& M = Doc.Materials();
    const TBemessungsParameter& B = Doc.Bemessung();
    TFacadeLayout F;
    F.L = G.GetBreiteBekleidung();
    F.H = G.GetHoeheBekleidung();
    F.tp = G.GetDickeBekleidung();
    F.tL = G.GetLeibungDicke();
    F.bL = G.GetLeibungTiefe();
    F.sL = G.GetSpaltLeibung();
    F.s = G.GetSpalt();
    F.ax = G.GetAbstandX();
    F.ay = G.GetAbstandY();
    F.aL = G.GetAL();
    F.aH = G.GetAH();
    F.arL = G.GetArL();
    F.arH = G.GetArH();
    F.Edges = {G.HasRandLinks(), G.HasRandRechts(), G.HasRandOben(), G.HasRandUnten()};
    F.cL = G.GetCLinks();
    F.cR = G.GetCRechts();
    F.cB = G.GetCUnten();
    F.cT = G.GetCOben();
    F.lUK = G.GetLaengeUK();
    F.Lintel = G.HasSturzPlatte();
    F.LeftReveal = G.HasLeibungLinks();
    F.RightReveal = G.HasLeibungRechts();
    // Both thicknesses are clamped, to at least 1 mm for the tolerance layer and 10 mm for the
    // wall, so the boxes drawn from them never have zero depth.
    F.tol = std::max(M.GetDickeToleranz(), 1);
    F.sub = std::max(M.GetDickeUntergrund(), 10);

    const auto& Brackets = B.GetWandhalterlist();
    const auto& Profiles = B.GetUKlist();
    const auto& Rails = B.GetSchienenlist();
    // Only the first bracket, profile and rail set the panel's distance from the wall.
    const double DepthWH0 = PartDepth(PartAt(Brackets, 0));
    const double DepthUK0 = PartDepth(PartAt(Profiles, 0));
    const double DepthSCH0 = PartDepth(PartAt(Rails, 0));

    F.x0 = -F.L / 2.0;
    // With exactly one reveal, the panel may be too narrow for the bracket field, the widest
    // bracket A or profile B on each side, twice the panel thickness and the tolerance. In that
    // case its reveal-side edge moves out to that width. Example: ax 600, widest 100, tp 10 and
    // tol 10 give w = 830; a 700 wide panel with a left reveal gets x0 = -415 and xR = 285.
    if (F.LeftReveal != F.RightReveal) {
        double m = 0;
        for (int32_t i = 0; i < Brackets.GetCount(); ++i) m = std::max<double>(m, PartAt(Brackets, i)->GetA());
        for (int32_t i = 0; i < Profiles.GetCount(); ++i) m = std::max<double>(m, PartAt(Profiles, i)->GetB());
        const double w = F.ax + 2 * m + 2 * F.tp + F.tol;
        if (F.L < w) F.x0 = F.LeftReveal ? -w / 2.0 : w / 2.0 - F.L;
    }
    F.xR = F.x0 + F.L;
    F.y0 = -static_cast<double>(F.ay);
    F.yT = F.y0 + F.H;
    // z0 is the panel's back face: bracket, tolerance layer, profile and rail stacked from the
    // wall face at z = 0, plus the gap s.
    F.z0 = DepthWH0 + F.tol + DepthUK0 + DepthSCH0 + F.s;
    // Back face of the reveal and lintel panels: bL behind the gap sL, at least 1 mm deep and
    // never behind the wall face. Example: z0 200, sL 8 and bL 150 give 42; bL 0 gives 191.
    F.zr = std::max(0.0, std::min(F.z0 - F.sL - F.bL, F.z0 - F.sL - 1));
    const int32_t hx = F.ax / 2, hy = F.ay / 2;
    // Each side reaches at least 300 mm past the panel edge on that side, since -x0, xR, yT and
    // -y0 are the edges' distances from the origin.
    F.mL = static_cast<double>(WallExtent(300 - F.x0, hx, F.Edges.Left, F.cL));
    F.mR = static_cast<double>(WallExtent(F.L + F.x0 + 300, hx, F.Edges.Right, F.cR));
    F.mT = static_cast<double>(WallExtent(F.H - F.ay + 300.0, hy, F.Edges.Top, F.cT));
    F.mB = static_cast<double>(WallExtent(300.0 + F.ay, hy, F.Edges.Bottom, F.cB));
    return F;
}

TGrafikFassade::TGrafikFassade() { SetDimensionStyle(45.0, 25.0, 15.0, 2.0); }

void TGrafikFassade::Create(QWidget* Owner) {
    TCustomGrafik_Fassade::Create(Owner);
    View()->Camera().DistanceMargin = 1500.0;
}

void TGrafikFassade::SetupCamera() {
    if (View()) SetupCameraTurned(-25.0, 22.5, true);
}

// Names the group AddDimensions creates; the two spellings must stay equal for picking to refer to
// the dimension chains.
void TGrafikFassade::DoPick() { PickAndReport("Maszketten", true); }

void TGrafikFassade::GetObjectHint(TUniversalCADObject& Obj, std::string& Text) {
    // Maps the tags given to AddObject onto hint numbers. The four edge-distance rows, tags 7 to
    // 10, share one hint.
    HintByTag(Obj,
              {{4, 4017}, {5, 4018}, {7, 3007}, {8, 3007}, {9, 3007}, {10, 3007}, {33, 23036}, {34, 23037},
               {35, 2032}, {36, 2034}, {40, 2025}, {41, 2026}},
              Text);
}

void TGrafikFassade::BuildDrawing() {
    TCustomGrafik::BuildDrawing();
    if (!Document()) return;
    ApplyRenderSettings(10.0);
    AddLights({{true, {0, 0, 1000}, {0, 0, -1}, 40.0f, 1.0f, 0.001f},
               {false, {3000, 2000, 2000}, {-1, -1, -1}, 30.0f, 0.5f, 0.0001f}});
    if (!Project()) return;
    const TRuntimeparameter& Doc = *Project();
    const TFacadeLayout F = FacadeLayout(Doc);
    const auto& Brackets = Doc.Bemessung().GetWandhalterlist();
    const auto& Profiles = Doc.Bemessung().GetUKlist();
    const auto& Rails = Doc.Bemessung().GetSchienenlist();
    const TWandhalter* WH0 = PartAt(Brackets, 0);
    const TUnterkonstruktion* UK0 = PartAt(Profiles, 0);
    const TUnterkonstruktion* UK1 = PartAt(Profiles, 1);
    const double ax = F.ax, ay = F.ay;

    // Wall and tolerance layer.
    AddGroup("Wand");
    // Wall box from -sub to the wall face at z = 0, in concrete or masonry depending on the base
    // material.
    AddObject("Wand1", 0, false);
    AddSectionBox(*this, {-F.mL, F.mR, -F.mB, F.mT, -F.sub, 0}, F.Edges,
                  IsConcreteBase(Doc, BaseMaterials()) ? "Beton" : "Mauerwerk");
    AddGroup("Toleranz");
    AddObject("Toleranz1", 0, false);
    AddSectionBox(*this, {-F.mL, F.mR, -F.mB, F.mT, 0, F.tol}, F.Edges, "Daemmung");

    // Wall brackets at the four corners of the bracket field.
    AddGroup("Wandhalter")->SetVisible(ShowWandhalter);
    // The first four brackets sit at the corners of the ax by ay field: 0 upper left, 1 upper
    // right, 2 lower left, 3 lower right, tagged 26 to 29. Any further bracket goes untagged at
    // the origin.
    for (int32_t i = 0; i < Brackets.GetCount(); ++i) {
        AddObject("Wandhalter" + std::to_string(i), i < 4 ? 26 + i : 0);
        const TPoint3D Origin = i < 4 ? TPoint3D{(i % 2 == 0 ? -ax : ax) / 2, (i < 2 ? ay : -ay) / 2, F.tol}
                                      : TPoint3D{0, 0, F.tol};
        AddBracketShape(PartAt(Brackets, i), Origin);
    }

    // Support profiles.
    AddGroup("Unterkonstruktiom")->SetVisible(ShowUK);
    const double yB = F.Lintel ? F.y0 : F.y0 - 200;
    // Profile top is the highest of: 200 above the panel top, 200 above the upper bracket row, or
    // lUK above the profile bottom. That value is capped at the wall top. Example: yT 400, ay 600,
    // lUK 800 and yB -800 give max(600, 500, 0) = 600 unless mT is smaller.
    const double yU = std::min({std::max({F.H - ay + 200, static_cast<double>(F.ay / 2) + 200, F.lUK + yB}), F.mT});
    for (int32_t i = 0; i < Profiles.GetCount(); ++i) {
        AddObject("UK" + std::to_string(i), i == 0 ? 31 : i == 1 ? 32 : 0);
        AddProfileShape(PartAt(Profiles, i), {i % 2 == 0 ? -ax / 2 : ax / 2, yU, PartDepth(WH0) + F.tol}, yU - yB);
    }

    // Rails, split at end supports.
    AddGroup("Schienen")->SetVisible(ShowSchienen);
    const bool EndLeft = IsEndSupport(UK0), EndRight = IsEndSupport(UK1);
    for (int32_t i = 0; i < Rails.GetCount(); ++i) {
        const TSchiene* Rail = PartAt(Rails, i);
        // A missing rail still gets its object, so later rails keep their numbers.
        if (!Rail) {
            AddObject("Schiene" + std::to_string(i), 30);
            continue;
        }
        // Rail ends lie inside the reveal panel's thickness when there is a reveal. Otherwise they
        // reach 200 beyond the profile line or the panel edge, whichever is farther out.
        const double xa = F.LeftReveal ? F.x0 + F.tp : std::min(-ax / 2 - 200, F.x0);
        const double xe = F.RightReveal ? F.xR - F.tp : std::max(ax / 2 + 200, F.xR);
        // Rail 0 serves the upper anchor row and rail 1 the lower. Subtracting half of D plus E
        // centres the rail's height on its row.
        double y = i == 0 ? F.y0 + F.arH + F.aH : i == 1 ? F.y0 + F.arH : 0.0;
        y -= (static_cast<double>(Rail->GetD()) + Rail->GetE()) / 2;
        const double z = F.z0 - PartDepth(Rail) - F.s;
        // At an end support the rail is split with a 4 mm joint around the profile line, and each
        // piece is bolted at a quarter of the profile width B. Otherwise one bolt sits on the
        // line. Example: ax 600 and xa -500 give a main piece from -298 and a left piece from
        // -500, 198 long, ending at -302.
        const double xs = EndLeft ? -ax / 2 + 2 : xa;
        const double xf = EndRight ? ax / 2 - 2 : xe;
        AddObject("Schiene" + std::to_string(i), 30);
        AddRailShape(Rail, {xs, y, z}, xf - xs);
        auto Bolt = [&](double x) {
            if (TCAD_Entity* E = AddCircle(1, {x, y + Rail->GetE() / 2.0, z}, 5.0)) {
                E->SetFlags(1);
                E->SetThickness(Rail->GetT() + 2);
            }
        };
        if (EndLeft) {
            AddRailShape(Rail, {xa, y, z}, -ax / 2 - 2 - xa);
            Bolt(-ax / 2 - UK0->GetB() / 4.0);
            Bolt(-ax / 2 + UK0->GetB() / 4.0);
        } else {
            Bolt(-ax / 2);
        }
        if (EndRight) {
            AddRailShape(Rail, {ax / 2 + 2, y, z}, xe - ax / 2 - 2);
            Bolt(ax / 2 - UK1->GetB() / 4.0);
            Bolt(ax / 2 + UK1->GetB() / 4.0);
        } else {
            Bolt(ax / 2);
        }
    }

    // Undercut anchors with their agraffes, two rows of two.
    AddGroup("Hinterschnittanker")->SetVisible(ShowHS);
    // Row 0 is the upper anchor row and hangs on rail 0. Columns lie arL and arL + aL from the
    // panel's left edge, all at z0 - s, the rail front.
    for (int Row = 0; Row < 2; ++Row)
        for (int Col = 0; Col < 2; ++Col) {
            AddObject("HTHT" + std::to_string(2 * Row + Col + 1));
            const TPoint3D P{F.x0 + F.arL + (Col == 1 ? F.aL : 0), F.y0 + F.arH + (Row == 0 ? F.aH : 0), F.z0 - F.s};
            AddAgraffe(PartAt(Rails, Row), P);
            AddUndercutAnchor(P);
        }

    AddDimensions(Doc, F);
    AddCladding(F);
}

void TGrafikFassade::AddAgraffe(const TSchiene* Rail, const TPoint3D& P) {
    if (!Rail) return;
    const double B = Rail->GetB(), C = Rail->GetC(), D = Rail->GetD(), E = Rail->GetE(), F = Rail->GetF();
    const double G = Rail->GetG(), H = Rail->GetH(), T = Rail->GetT();
    const double Top = std::max(B + C + T, F), Inner = std::max(B + C, F - T);
    const std::pair<double, double> YZ[] = {{E + D - T, C - T}, {E + D + T, C - T}, {E + D + T, Top}, {G, Top},
                                            {G, F - H},         {T, F - H},         {T, C},           {3 * T, C},
                                            {3 * T, C + T},     {2 * T, C + T},     {2 * T, F - H - T}, {G + T, F - H - T},
                                            {G + T, Inner},     {E + D, Inner},     {E + D, C},       {E + D - T, C}};
    // Moves the outline so that its local Y (E+D)/2 meets P.Y, its height F meets P.Z, and it
    // starts 30 before P.X.
    const TPoint3D Shift{P.X - 30, P.Y - (E + D) / 2, P.Z - F};
    TPointList Points;
    for (const auto& [y, z] : YZ) Points.push_back({Shift.X, Shift.Y + y, Shift.Z + z});
    AddPartOutline({1, 0, 0}, Points, {}, 60.0);
}

void TGrafikFassade::AddUndercutAnchor(const TPoint3D& P) {
    const struct {
        double Radius, Top, Thickness;
        uint8_t Slices;
    } Parts[] = {{5, 0, 5, 6}, {7, 0, 1, 0}, {5, 0, 3, 6}, {4, 0, 4, 0}, {4, 3.0, 5, 0}, {3, 4.0, 2, 0}};
    // Six coaxial cylinders, 20 mm in all, are stacked from 9 below P.Z. z advances even when a
    // cylinder was not added, so the rest keep their places. A non-zero Top gives a cylinder a
    // second radius at its top.
    double z = P.Z - 9;
    for (const auto& Part : Parts) {
        TCAD_Entity* E = AddCircle(1, {P.X, P.Y, z}, Part.Radius);
        z += Part.Thickness;
        if (!E) continue;
        E->SetFlags(1);
        E->SetThickness(Part.Thickness);
        if (Part.Slices) SetCircleSlices(E, Part.Slices);
        if (Part.Top > 0) SetCircleTopRadius(E, Part.Top);
    }
}

void TGrafikFassade::AddDimensions(const TRuntimeparameter& Doc, const TFacadeLayout& F) {
    AddGroup("Maszketten");
    const int32_t d = Doc.Materials().GetDickeUntergrund();
    // Chains lie 3 mm in front of the tolerance layer (zb) or of the panel face (zp).
    const double ax = F.ax, ay = F.ay, zb = F.tol + 3, zp = F.z0 + F.tp + 3;
    const TPoint3D X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, mX{-1, 0, 0}, mY{0, -1, 0};
    // Horizontal rows along y = ay/2 use this offset so their line lands 100 above the wall top
    // mT.
    const double Above = F.mT + 100 - ay / 2;
    struct TRow {
        bool Drawn;
        const char* Name;
        int32_t Tag;
        TPoint3D P1, P2, OffsetDir, TextUp, Normal;
        double Offset;
        int32_t Value, Placement;
        double Angle;
    };
    const bool Panel = ShowHS && ShowBekleidung;
    // The substrate row shows the unclamped input d. Placement depends on the value: d 40 gives 2
    // and d 60 gives 3, arL below 70 gives 1, and arH below 70 gives 2.
    const TRow Rows[] = {
        {true, "Dicke Untergrund", 4, {F.mR, -F.mB, 0}, {F.mR, -F.mB, -static_cast<double>(d)}, X, Y, X, 100, d,
         d > 49 ? 3 : 2, 270},
        {true, "Dicke Toleranz", 5, {F.mR, -F.mB, F.tol}, {F.mR, -F.mB, 0}, X, Y, X, 100,
         Doc.Materials().GetDickeToleranz(), 1, 270},
        {ShowWandhalter, "Abstand_Wandhalter_x", 33, {-ax / 2, ay / 2, zb}, {ax / 2, ay / 2, zb}, Y, Y, Z, Above, F.ax,
         3, 0},
        {ShowWandhalter, "Abstand_Wandhalter_y", 34, {ax / 2, -ay / 2, zb}, {ax / 2, ay / 2, zb}, X, X, Z, 100, F.ay, 3,
         90},
        {Panel, "Abstand_arL", 35, {F.x0, F.yT - F.arH, zp}, {F.x0 + F.arL, F.yT - F.arH, zp}, mY, Y, Z, 100, F.arL,
         F.arL < 70 ? 1 : 3, 0},
        {Panel, "Abstand_arH", 36, {F.x0 + F.arL, F.yT - F.arH, zp}, {F.x0 + F.arL, F.yT, zp}, X, X, Z, 100, F.arH,
         F.arH > 69 ? 3 : 2, 90},
        {ShowWandhalter && F.Edges.Bottom, "c unten", 8, {ax / 2, -F.mB, zb}, {ax / 2, -ay / 2, zb}, X, X, Z, 100, F.cB,
         3, 90},
        {ShowWandhalter && F.Edges.Top, "c oben", 10, {ax / 2, F.mT, zb}, {ax / 2, ay / 2, zb}, X, X, Z, 100, F.cT, 3,
         90},
        {ShowWandhalter && F.Edges.Left, "c links", 7, {-F.mL, ay / 2, zb}, {-ax / 2, ay / 2, zb}, Y, Y, Z, Above, F.cL,
         3, 0},
        {ShowWandhalter && F.Edges.Right, "c rechts", 9, {ax / 2, ay / 2, zb}, {F.mR, ay / 2, zb}, Y, Y, Z, Above, F.cR,
         3, 0},
        {ShowBekleidung, "L", 40, {F.x0, F.y0, zp}, {F.xR, F.y0, zp}, mY, mY, Z, 100, static_cast<int32_t>(F.L), 3, 0},
        {ShowBekleidung, "H", 41, {F.x0, F.y0, zp}, {F.x0, F.yT, zp}, mX, mX, Z, 100, static_cast<int32_t>(F.H), 3, 90},
    };
    for (const TRow& R : Rows) {
        if (!R.Drawn) continue;
        AddObject(R.Name, R.Tag);
        AddDimensionChain(R.P1, R.P2, R.OffsetDir, R.TextUp, R.Normal, R.Offset, R.Value, true, "", R.Placement,
                          R.Angle);
    }
}

void TGrafikFassade::AddCladding(const TFacadeLayout& F) {
    struct TBox {
        bool Drawn;
        const char* Name;
        int32_t Tag;
        int Axis;
        TBoxRange R;
    };
    const double x0 = F.x0, xR = F.xR, y0 = F.y0, yT = F.yT, tL = F.tL, sL = F.sL, tp = F.tp;
    const double zr = F.zr, zB = F.z0 - sL, z0 = F.z0, zF = F.z0 + tp;
    // Each call opens one group, visible with the cladding, and extrudes one box per drawn entry
    // along its Axis in colour 252.
    auto Boxes = [&](const char* Group, const char* Material, const std::vector<TBox>& List) {
        AddGroup(Group)->SetVisible(ShowBekleidung);
        for (const TBox& B : List) {
            if (!B.Drawn) continue;
            AddObject(B.Name, B.Tag, false);
            if (TCAD_Entity* E = AddExtrudedBox(*this, 252, B.Axis, B.R)) {
                E->SetFlags(3);
                E->SetMaterialName(Material);
            }
        }
    };
    Boxes("Bekleidung", "Bekleidung",
          {{F.Lintel, "BekleidungSturz", 42, 1, {x0, xR, y0 - sL - tL, y0 - sL, zr, zB}},
           {F.LeftReveal, "Leibung links", 44, 0, {x0, x0 + tL, y0, yT, zr, zB}},
           {F.RightReveal, "Leibung rechts", 43, 0, {xR - tL, xR, y0, yT, zr, zB}},
           {true, "Bekleidung1", 37, 2, {x0, xR, y0, yT, z0, zF}}});
    const bool L = F.LeftReveal, R = F.RightReveal, S = F.Lintel;
    const double mL = F.mL, mR = F.mR, mT = F.mT, mB = F.mB;
    // Fills the rest of the wall extent. Reveals continue above the panel, and below it when there
    // is no lintel. Neighbouring panels lie in the panel plane beside, above and below it, and the
    // lintel continues sideways where there is no reveal.
    Boxes("BekleidungCont", "BekleidungShadow",
          {{L && !S, "Leibung links unten", 0, 0, {x0, x0 + tL, -mB, y0, zr, zB}},
           {L, "Leibung links oben", 0, 0, {x0, x0 + tL, yT, mT, zr, zB}},
           {!L && -mL < x0 && S, "Shadow links sturz", 0, 1, {-mL, x0, y0 - sL - tL, y0 - sL, zr, zB}},
           {!L && -mL < x0 && !S, "Shadow links unten", 0, 2, {-mL, x0, -mB, y0, z0, zF}},
           {!L, "Shadow links", 0, 2, {-mL, x0, y0, yT, z0, zF}},
           {!L && mT > yT, "Shadow links oben", 0, 2, {-mL, x0, yT, mT, z0, zF}},
           {!S, "Shadow unten", 0, 2, {x0, xR, -mB, y0, z0, zF}},
           {mT > yT, "Shadow oben", 0, 2, {x0, xR, yT, mT, z0, zF}},
           {R && !S, "Leibung rechts unten", 0, 0, {xR - tL, xR, -mB, y0, zr, zB}},
           {R, "Leibung rechts oben", 0, 0, {xR - tL, xR, yT, mT, zr, zB}},
           {!R && mR > xR && S, "Shadow rechts Sturz", 42, 1, {xR, mR, y0 - sL - tL, y0 - sL, zr, zB}},
           {!R && mR > xR && !S, "Shadow rechts unten", 43, 2, {xR, mR, -mB, y0, z0, zF}},
           {!R && mR > xR, "Shadow rechts", 43, 2, {xR, mR, y0, yT, z0, zF}},
           {!R && mR > xR && yT < mT, "Shadow rechts oben", 43, 2, {xR, mR, yT, mT, z0, zF}}});
}

}  // namespace zeth
