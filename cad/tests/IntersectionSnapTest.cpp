#include <gtest/gtest.h>

#include "cad/Globals.h"
#include "cad/InsertEntity.h"
#include "cad/PolylineEntity.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

TPolyline_* Polyline(TCAD_EntityList& List, const TPointList& Places, bool Closed = false) {
    TVertexList V;
    for (const TPoint3D& P : Places) V.AddNew()->Position = P;
    auto* Poly = dynamic_cast<TPolyline_*>(List.CreateByCode(etPolyline));
    Poly->SetVertices(V);
    if (Closed) Poly->SetPolylineFlag(pfClosed);
    return Poly;
}

class IntersectionSnapTest : public DrawingTest {
  protected:
    // The engine's snap pass at the drawing point (x, y).
    TSnapResult SnapAt(int32_t X, int32_t Y, int16_t Mode) {
        Doc.Globals().SetOSMode(Mode);
        TSnapResult R;
        Doc.Fang().SnapObjectsAt(Px(X, Y).X, Px(X, Y).Y, R);
        return R;
    }
};

TEST_F(IntersectionSnapTest, EnginePassFindsCrossingsOfLinesAndPolylines) {
    TLine_* A = Line({-40, -40, 0}, {40, 40, 0});
    Line({-40, 40, 0}, {40, -40, 0});
    // The crossing is offered only when OSMODE asks for intersections.
    TSnapResult R = SnapAt(1, 1, osIntersection);
    EXPECT_EQ(R.Kind, osIntersection);
    EXPECT_TRUE(PointsEqual(R.Point, kOrigin, 1e-9));
    EXPECT_EQ(R.Entity, A);
    R = SnapAt(1, 1, osEndPoint | osMidPoint);
    EXPECT_EQ(R.Kind, osMidPoint);  // both midpoints lie at the crossing too
    EXPECT_FALSE(SnapAt(1, 1, 0).Entity);

    // A polyline crossing the first line at (20, 20) and (30, 30); the lines' crossing is farther away.
    Polyline(List(), {{20, -30, 0}, {20, 30, 0}, {60, 30, 0}});
    R = SnapAt(21, 19, osIntersection);
    EXPECT_EQ(R.Kind, osIntersection);
    EXPECT_TRUE(PointsEqual(R.Point, {20, 20, 0}, 1e-9));
    // A second polyline crossing the first one's top segment, away from the lines.
    Polyline(List(), {{50, 20, 0}, {50, 40, 0}});
    R = SnapAt(51, 29, osIntersection);
    EXPECT_TRUE(PointsEqual(R.Point, {50, 30, 0}, 1e-9));
    EXPECT_NE(R.Entity, nullptr);
}

TEST_F(IntersectionSnapTest, LinesMeetTheEntitiesOfABlockReferenceWherePlaced) {
    // The block holds a vertical line from (0,0) to (0,10); placed at (10, -5) it runs from
    // (10,-5) to (10,5) and crosses the horizontal line at (10, 0).
    TCAD_BlockDefinition* B = Doc.Blocks().Add("1F", "V");
    GetBlockEntities(*B).AddLine(1, false, 1.0, kZAxis, 0.0, {0, 0, 0}, {0, 10, 0});
    auto* I = dynamic_cast<TInsert_*>(List().CreateByCode(etInsert));
    I->SetBlockName("V");
    I->SetPosition({10, -5, 0});
    I->SetColumnCount(1);
    I->SetRowCount(1);
    Line({-30, 0, 0}, {30, 0, 0});
    const TSnapResult R = SnapAt(11, 1, osIntersection);
    EXPECT_EQ(R.Kind, osIntersection);
    EXPECT_TRUE(PointsEqual(R.Point, {10, 0, 0}, 1e-9));
    // The reference stands for its definition's entities among the candidates.
    EXPECT_EQ(R.Candidates.size(), 2u);  // the reference and the line
    // Lines that only meet beyond their ends give nothing.
    Doc.Clear(true);
    Line({-30, 0, 0}, {-5, 0, 0});
    Line({0, -30, 0}, {0, -5, 0});
    EXPECT_NE(SnapAt(-4, -4, osIntersection).Kind, osIntersection);
}

}  // namespace
}  // namespace zeth::cad
