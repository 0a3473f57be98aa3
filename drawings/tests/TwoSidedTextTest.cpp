// Labels placed on a plane read the right way round from both of its sides: one copy per face, the back one
// covering the same box with its reading direction turned over.
#include <gtest/gtest.h>

#include "cad/Geometry.h"
#include "cad/TextEntity.h"
#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/tests/DrawingFixture.h"

namespace zeth::test {
namespace {

using cad::TPoint3D;

std::vector<cad::TMText_*> Texts(const TUniversalCADObject* Node) {
    std::vector<cad::TMText_*> Out;
    for (cad::TCAD_Entity* E : Entities(Node))
        if (auto* T = dynamic_cast<cad::TMText_*>(E)) {
            T->CalcExtents();
            Out.push_back(T);
        }
    return Out;
}

TPoint3D Unit(const TPoint3D& From, const TPoint3D& To) { return cad::VectorNormalize(cad::VectorSub(To, From)); }

// Two copies with opposite normals; each corner of the front box has a back corner on it, and the back box's
// bottom edge runs the other way while its side edge keeps the same up.
void ExpectReadsFromBothSides(const TUniversalCADObject* Node) {
    ASSERT_NE(Node, nullptr);
    SCOPED_TRACE(Node->Name);
    const auto T = Texts(Node);
    ASSERT_EQ(T.size(), 2u);
    EXPECT_NEAR(cad::VectorDot(cad::VectorNormalize(T[0]->Extrusion()), cad::VectorNormalize(T[1]->Extrusion())), -1.0, 1e-9);
    const cad::TPointList& F = T[0]->Outline();
    const cad::TPointList& B = T[1]->Outline();
    ASSERT_EQ(F.size(), 4u);
    ASSERT_EQ(B.size(), 4u);
    const double Tolerance = cad::PointDistance(F[0], F[3]) * 0.2;
    for (const TPoint3D& C : F) {
        double Nearest = 1e300;
        for (const TPoint3D& D : B) Nearest = std::min(Nearest, cad::PointDistance(C, D));
        EXPECT_LT(Nearest, Tolerance);
    }
    EXPECT_NEAR(cad::VectorDot(Unit(F[0], F[1]), Unit(B[0], B[1])), -1.0, 1e-6);
    EXPECT_NEAR(cad::VectorDot(Unit(F[0], F[3]), Unit(B[0], B[3])), 1.0, 1e-6);
}

class TwoSidedTextTest : public ProjectTest {};

TEST_F(TwoSidedTextTest, LoadLabelsAndTurnedTextBoxesReadFromEitherSide) {
    auto G = TCustomGrafik::Make<TGrafikEinzelduebel>(nullptr, *Doc, {});
    G->BuildDrawing();
    ExpectReadsFromBothSides(Find(*G, "Nd"));
    ExpectReadsFromBothSides(Find(*G, "Vd"));
    // Text boxes at angles other than a quarter turn, on a tilted plane, with a corner attachment.
    const struct {
        const char* Name;
        double Angle;
        uint8_t Attachment;
    } Boxes[] = {{"Box30", 30.0, 7}, {"Box180", 180.0, 4}, {"BoxMinus60", -60.0, 3}};
    G->TextHeight = 50.0;
    for (const auto& Box : Boxes) {
        G->AddObject(Box.Name, 0, false);
        G->AddTextBox({100, 50, 20}, {0.3, -1, 0.5}, 7, "Probe", {}, Box.Attachment, Box.Angle, false, 0, false, 0,
                      false);
        ExpectReadsFromBothSides(Find(*G, Box.Name));
    }
}

}  // namespace
}  // namespace zeth::test
