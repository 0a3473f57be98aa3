// A small project made in code (the global document the scenes read) and readers of a drawing's
// object tree: groups and objects by name, entities by kind, dashed lines, finiteness.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cad/Document.h"
#include "cad/Entity.h"
#include "cad/EntityList.h"
#include "cad/LineEntity.h"
#include "cad/LineTypes.h"
#include "cad/ObjectTree.h"
#include "cad/ViewBase.h"
#include "drawings/CustomGrafik.h"
#include "platform/MessageDialog.h"
#include "project/PartCatalogs.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"

namespace zeth::test {

using cad::TCAD_Entity;
using cad::TUniversalCADObject;

class ProjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("zeth-drawings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir / "data");
        ::setenv("XDG_DATA_HOME", (Dir / "data").c_str(), 1);
        Doc = std::make_unique<TRuntimeparameter>();
        Doc->SetDefaults();
    }
    void TearDown() override {
        Doc.reset();
        std::filesystem::remove_all(Dir);
    }
    TGeometrieParameter& Geo() { return Doc->Geometrie(); }
    TMaterialsParameter& Mat() { return Doc->Materials(); }

    // The facade of the plain case: panel 1200 x 800, brackets 600 x 500, no reveal, no lintel, no
    // member edge; parts of known depths.
    void PlainFacade() {
        TGeometrieParameter& G = Geo();
        G.SetBreiteBekleidung(1200);
        G.SetHoeheBekleidung(800);
        G.SetAbstandX(600);
        G.SetAbstandY(500);
        G.SetHasSturzPlatte(false);
        G.SetHasLeibungLinks(false);
        G.SetHasLeibungRechts(false);
        G.SetHasRandLinks(false);
        G.SetHasRandRechts(false);
        G.SetHasRandOben(false);
        G.SetHasRandUnten(false);
    }

    std::filesystem::path Dir;
    std::unique_ptr<TRuntimeparameter> Doc;
    std::vector<std::string> Shown;
    TScopedMessageDialogHandler Recorder{[this](const TMessageDialogRequest& Request) {
        Shown.push_back(Request.Text);
        return mrOk;
    }};
};

inline TUniversalCADObject* Find(const TCustomGrafik& G, const std::string& Name) {
    return G.Document()->Objects().FindByName(Name, false, false);
}

// Names of the nodes below a node, in order.
inline std::vector<std::string> Children(const TUniversalCADObject* Node) {
    std::vector<std::string> Names;
    if (Node && Node->SubList())
        for (const auto& Child : *Node->SubList()) Names.push_back(Child->Name);
    return Names;
}

// Names of the groups of the drawing's folder.
inline std::vector<std::string> Groups(const TCustomGrafik& G) {
    return Children(G.Document()->CurrentLevel());
}

// Every entity of a node and the nodes below it.
inline void CollectEntities(const TUniversalCADObject* Node, std::vector<TCAD_Entity*>& Out) {
    if (!Node) return;
    if (Node->Entities())
        for (const auto& E : *Node->Entities()) Out.push_back(E.get());
    if (Node->SubList())
        for (const auto& Child : *Node->SubList()) CollectEntities(Child.get(), Out);
}

inline std::vector<TCAD_Entity*> Entities(const TUniversalCADObject* Node) {
    std::vector<TCAD_Entity*> Out;
    CollectEntities(Node, Out);
    return Out;
}

inline std::vector<TCAD_Entity*> AllEntities(const TCustomGrafik& G) {
    std::vector<TCAD_Entity*> Out;
    for (const auto& Node : G.Document()->Objects()) CollectEntities(Node.get(), Out);
    return Out;
}

inline int CountKind(const std::vector<TCAD_Entity*>& List, uint8_t Code) {
    int n = 0;
    for (TCAD_Entity* E : List) n += E->TypeCode() == Code;
    return n;
}

inline bool IsDashed(const TCustomGrafik& G, const TCAD_Entity& E) {
    const cad::TCAD_LType* Dashed = G.Document()->LTypes().GetLType(1);
    return Dashed && E.LineType == Dashed->Number();
}

inline int CountDashed(const TCustomGrafik& G, const std::vector<TCAD_Entity*>& List) {
    int n = 0;
    for (TCAD_Entity* E : List) n += E->TypeCode() == cad::etLine && IsDashed(G, *E);
    return n;
}

// No entity of the drawing has a coordinate that is not finite.
inline bool AllFinite(const TCustomGrafik& G) {
    for (TCAD_Entity* E : AllEntities(G)) {
        cad::TPoint3D Max{-1e300, -1e300, -1e300}, Min{1e300, 1e300, 1e300};
        E->GetExtents(Max, Min);
        if (!cad::IsFinitePoint(Max) || !cad::IsFinitePoint(Min)) return false;
        if (!cad::IsFinitePoint(E->Extrusion()) || !std::isfinite(E->Thickness())) return false;
    }
    return true;
}

// The X and Y range of the lines below a node.
struct TRange2D {
    double MinX = 1e300, MaxX = -1e300, MinY = 1e300, MaxY = -1e300;
};
inline TRange2D LineRange(const TUniversalCADObject* Node) {
    TRange2D R;
    for (TCAD_Entity* E : Entities(Node))
        if (auto* L = dynamic_cast<cad::TLine_*>(E))
            for (const cad::TPoint3D& P : {L->StartPoint(), L->EndPoint()}) {
                R.MinX = std::min(R.MinX, P.X), R.MaxX = std::max(R.MaxX, P.X);
                R.MinY = std::min(R.MinY, P.Y), R.MaxY = std::max(R.MaxY, P.Y);
            }
    return R;
}

}  // namespace zeth::test
