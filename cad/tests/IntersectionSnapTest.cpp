#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cad/CircleEntity.h"
#include "cad/FaceEntity.h"
#include "cad/Globals.h"
#include "cad/InsertEntity.h"
#include "cad/IntersectionSnaps.h"
#include "cad/LWPolylineEntity.h"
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

// Every kind against the others by its own table: how many points, and one of them.
TEST_F(IntersectionSnapTest, KindsMeetByTheirTables) {
    auto Settings = [](uint8_t Code) {
        TEntitySettings S;
        S.TypeCode = Code;
        return S;
    };
    TCAD_EntityList& L = List();
    TCircle_* Circle = L.AddNew<TCircle_>(Settings(etCircle), 0.0, TPoint3D{0, 0, 0}, 10.0);
    TCircle_* Shifted = L.AddNew<TCircle_>(Settings(etCircle), 0.0, TPoint3D{10, 0, 0}, 10.0);
    TCircle_* Seven = L.AddNew<TCircle_>(Settings(etCircle), 0.0, TPoint3D{0, 0, 0}, 7.0);
    // The upper half of a circle of radius 10.
    TArc_* Arc = L.AddNew<TArc_>(Settings(etArc), TRadians(0), TRadians(kPi), TPoint3D{0, 0, 0}, 10.0);
    TEllipse_* Ellipse = L.AddNew<TEllipse_>(Settings(etEllipse), TRadians(0), TRadians(2 * kPi), TPoint3D{0, 0, 0},
                                             TPoint3D{20, 0, 0}, 0.5);
    TLWPolyline_* Square = AddLWPolyline(L, 1, false, 1.0, kZAxis, 0.0, {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}},
                                         {}, 0.0, 0.0, 1);
    T3DFace_* Face = L.AddNew<T3DFace_>(Settings(et3DFace), TPoint3D{-6, -6, 0}, TPoint3D{6, -6, 0}, TPoint3D{6, 6, 0},
                                        TPoint3D{-6, 6, 0}, uint8_t(0));
    TLine_* Across = Line({-30, 0, 0}, {30, 0, 0});
    TLine_* Upright = Line({0, -30, 0}, {0, 30, 0});
    TPolyline_* Heavy = Polyline(L, {{-30, 3, 0}, {30, 3, 0}});

    struct TCase {
        std::string Name;
        TCAD_Entity* Self;
        TCAD_Entity* Other;
        int32_t Count;
        TPoint3D OnePoint;
    };
    const TCase Cases[] = {
        {"circle-line", Circle, Across, 2, {10, 0, 0}},
        {"line-circle", Across, Circle, 2, {-10, 0, 0}},
        {"circle-circle", Circle, Shifted, 2, {5, std::sqrt(75.0), 0}},
        {"arc-line", Arc, Upright, 1, {0, 10, 0}},
        {"circle-arc", Shifted, Arc, 1, {5, std::sqrt(75.0), 0}},
        {"line-ellipse", Upright, Ellipse, 2, {0, 10, 0}},
        {"ellipse-polyline", Ellipse, Heavy, 2, {std::sqrt(400.0 * (1 - 9.0 / 100.0)), 3, 0}},
        {"lwpolyline-line", Square, Across, 2, {5, 0, 0}},
        {"lwpolyline-arc as its circle", Square, Arc, 0, {}},
        {"circle-lwpolyline", Circle, Square, 0, {}},
        {"face-line", Face, Upright, 2, {0, 6, 0}},
        {"face-circle", Face, Seven, 8, {6, std::sqrt(13.0), 0}},
        {"face-arc", Face, Arc, 0, {}},
        {"face-lwpolyline", Face, Square, 0, {}},
        {"polyline-line", Heavy, Upright, 1, {0, 3, 0}},
        // Pairs the tables leave out.
        {"ellipse-circle", Ellipse, Circle, 0, {}},
        {"circle-ellipse", Circle, Ellipse, 0, {}},
        {"arc-lwpolyline", Arc, Square, 0, {}},
        {"polyline-lwpolyline", Heavy, Square, 0, {}},
    };
    for (const TCase& C : Cases) {
        TPoint3DList Points;
        IntersectEntities(*C.Self, *C.Other, Points);
        EXPECT_EQ(Points.Count(), C.Count) << C.Name;
        bool Found = C.Count == 0;
        for (int32_t i = 0; i < Points.Count(); ++i) Found = Found || PointsEqual(Points[i], C.OnePoint, 1e-6);
        EXPECT_TRUE(Found) << C.Name;
    }
    // The engine offers the circle's crossing with a line.
    const TSnapResult R = SnapAt(9, 1, osIntersection);
    EXPECT_EQ(R.Kind, osIntersection);
    EXPECT_TRUE(PointsEqual(R.Point, {10, 0, 0}, 1e-6));

    // A circle meets the square's sides where they cross it: radius 6 crosses each side twice.
    Circle->SetRadius(6);
    TPoint3DList Points;
    IntersectEntities(*Circle, *Square, Points);
    EXPECT_EQ(Points.Count(), 8);
    Points.Clear();
    IntersectEntities(*Square, *Arc, Points);  // the arc as its whole circle of radius 10: none
    EXPECT_EQ(Points.Count(), 0);
    Arc->SetRadius(6);
    IntersectEntities(*Square, *Arc, Points);  // radius 6 as a whole circle: all eight
    EXPECT_EQ(Points.Count(), 8);
}

}  // namespace
}  // namespace zeth::cad
