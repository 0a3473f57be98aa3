/*
 * Draws a single anchor: the wall and the tolerance layer as section boxes, a 100 x 100 anchor
 * plate, the anchor itself, arrows for the loads Nd and Vd, and dimension chains for the
 * thicknesses and edge distances. BuildDrawing groups each part and tags the load and dimension
 * objects. Those tags drive the hover texts in GetObjectHint, and picking reports from the
 * dimension group.
 */
#include "drawings/Grafik_Einzelduebel.h"

#include <algorithm>

#include "cad/Document.h"
#include "cad/Entity.h"
#include "cad/ObjectTree.h"
#include "drawings/KitEntities.h"
#include "drawings/SceneBoxes.h"
#include "drawings/ScenePart.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"

namespace zeth {

using namespace cad;
using namespace drawings;

namespace {
// How far the wall is drawn on one side: the edge distance where a near edge exists (at least 10),
// else 600.
double Extent(bool HasEdge, int32_t Distance) {
    // Examples: an edge at 5 gives 10, at 300 gives 300, and at 700, or with no edge, gives 600.
    return HasEdge && Distance <= 600 ? std::max(Distance, 10) : 600;
}
}  // namespace

TGrafikEinzelduebel::TGrafikEinzelduebel() { SetDimensionStyle(45.0, 25.0, 15.0, 2.0); }

void TGrafikEinzelduebel::SetupCamera() {
    if (View()) SetupCameraTurned(-10.0, -67.5, true);
}

void TGrafikEinzelduebel::DoPick() { PickAndReport("Maszketten", true); }

// Tags 1 and 2 are the Nd and Vd objects, 4 to 6 the thickness chains, and the edge-distance
// chains 7 to 10 share one text.
void TGrafikEinzelduebel::GetObjectHint(TUniversalCADObject& Obj, std::string& Text) {
    HintByTag(Obj,
              {{1, 12011}, {2, 12012}, {3, 12013}, {4, 4017}, {5, 4018}, {6, 4019}, {7, 3007}, {8, 3007}, {9, 3007},
               {10, 3007}},
              Text);
}

// Lights are set even without a project; the parts follow only when a project is present.
void TGrafikEinzelduebel::BuildDrawing() {
    TCustomGrafik::BuildDrawing();
    if (!Document()) return;
    ApplyRenderSettings(10.0);
    AddLights({{true, {200, -400, 700}, {-0.2, 0.4, -1.0}, 60.0f, 1.0f, 0.0f},
               {true, {250, -250, 400}, {-0.2, 0.1, -0.9}, 30.0f, 0.4f, 0.0f}});
    if (!Project()) return;
    const TRuntimeparameter& Doc = *Project();
    const TGeometrieParameter& G = Doc.Geometrie();
    const TMaterialsParameter& M = Doc.Materials();
    const TMemberEdges Edges{G.HasRandLinks(), G.HasRandRechts(), G.HasRandOben(), G.HasRandUnten()};
    const double eL = Extent(Edges.Left, G.GetCLinks()), eR = Extent(Edges.Right, G.GetCRechts());
    const double eT = Extent(Edges.Top, G.GetCOben()), eB = Extent(Edges.Bottom, G.GetCUnten());
    const int32_t h = M.GetDickeUntergrund();
    // Both layers are at least 1 thick, so the boxes and the plate never collapse; the dimension
    // rows still show the raw thicknesses.
    const double tol = std::max(M.GetDickeToleranz(), 1), tfix = std::max(M.GetDickeAnbauteil(), 1);

    AddGroup("Wand");
    AddObject("Wand1", 0, false);
    AddSectionBox(*this, {-eL, eR, -eB, eT, -static_cast<double>(h), 0}, Edges,
                  IsConcreteBase(Doc, BaseMaterials()) ? "Beton" : "Mauerwerk");
    AddGroup("Toleranz");
    AddObject("Toleranz1", 0, false);
    AddSectionBox(*this, {-eL, eR, -eB, eT, 0, tol}, Edges, "Daemmung");

    AddGroup("Ankerplatte");
    AddObject("Ankerplatte11", 0, false);
    if (TCAD_Entity* E = AddSolid(7, {-50, 50, tol}, {-50, -50, tol}, {50, -50, tol}, {50, 50, tol})) {
        E->SetThickness(tfix);
        E->SetMaterialName("Ankerplatte");
    }

    AddGroup("Duebel");
    AddObject("Duebel1", 0, false);
    // A six-sliced anchor of radius 12 runs from the wall face (z = 0) through the tolerance layer
    // and the plate, and 10.56 beyond.
    if (TCAD_Entity* E = AddCircle(7, {0, 0, 0}, 12)) {
        SetCircleSlices(E, 6);
        E->SetThickness(tol + tfix + 10.56);
        E->SetFlags(1);
        E->SetMaterialName("Duebel");
    }

    AddGroup("Belastung");
    // Colour 30 is set before each arrow. The arrow goes into the current object's entities only
    // if they exist, with its base mapped into the object coordinates of its direction.
    auto Arrow = [&](const TPoint3D& Base, const TPoint3D& Dir) {
        Document()->CurrentColor = 30;
        if (TUniversalCADObject* Obj = Document()->CurrentObject(); Obj && Obj->Entities())
            NewArrow(*Obj->Entities(), WorldToObject(Dir, Base), Dir, 100, 50, 10, 20, 16);
    };
    AddObject("Nd", 1);
    Arrow({0, 0, tol + 220}, {0, 0, 1});
    AddMText("Nd", {0, 0, tol + 390}, {-1, 0, 0}, 4, 70.0, 90);
    AddObject("Vd", 2);
    Arrow({0, -20, tol + 200}, {0, -1, 0});
    AddMText("Vd", {0, -190, tol + 200}, {-1, 0, 0}, 2, 70.0, 90);

    AddGroup("Maszketten");
    const TPoint3D Y{0, 1, 0}, Z{0, 0, 1}, mX{-1, 0, 0};
    // Edge rows are drawn only where that edge exists. The left and right chains are offset by eT
    // + 100 so they clear the wall's top edge (eT = 600 gives 700), and the wall chain's placement
    // is 1 when h is below 50.
    const struct {
        bool Drawn;
        const char* Name;
        int32_t Tag;
        TPoint3D P1, P2, OffsetDir, TextUp, Normal;
        double Offset;
        int32_t Value, Placement;
    } Rows[] = {
        {true, "d_UG", 4, {-eL, -eB, -static_cast<double>(h)}, {-eL, -eB, 0}, mX, Y, mX, 100, h, h < 50 ? 1 : 3},
        {true, "d_To", 5, {-eL, -eB, 0}, {-eL, -eB, tol}, mX, Y, mX, 100, M.GetDickeToleranz(), 2},
        {true, "d_AP", 6, {50, 50, tol}, {50, 50, tol + tfix}, Y, Y, mX, 100, M.GetDickeAnbauteil(), 2},
        {Edges.Left, "d_cmin_links", 7, {-eL, 50, tol + 1}, {0, 50, tol + 1}, Y, Y, Z, eT + 100, G.GetCLinks(), 3},
        {Edges.Right, "d_cmin_rechts", 9, {0, 50, tol + 1}, {eR, 50, tol + 1}, Y, Y, Z, eT + 100, G.GetCRechts(), 3},
        {Edges.Top, "d_cmin_oben", 10, {-50, 0, tol + 1}, {-50, eT, tol + 1}, mX, mX, Z, 100, G.GetCOben(), 3},
        {Edges.Bottom, "d_cmin_unten", 8, {-50, -eB, tol + 1}, {-50, 0, tol + 1}, mX, mX, Z, 100, G.GetCUnten(), 3},
    };
    for (const auto& R : Rows) {
        if (!R.Drawn) continue;
        AddObject(R.Name, R.Tag);
        AddDimensionChain(R.P1, R.P2, R.OffsetDir, R.TextUp, R.Normal, R.Offset, R.Value, true, "", R.Placement, 0);
    }
}

}  // namespace zeth
