/*
 * Tests the free quadric window helpers with a projector that counts calls, the block table's
 * lookups and rendering, and selection through TCAD_ChooseList. The quadric tests map model units
 * straight to pixels, so each expected result can be checked by hand from the radii and window
 * corners. The document tests use the DrawingTest fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/BlockList.h"
#include "cad/ChooseList.h"
#include "cad/RecordingRenderContext.h"
#include "cad/tests/DrawingFixture.h"

namespace zeth::cad {
namespace {

using testing::DrawingTest;

// One pixel per unit around (200, 200), Y up, counting the points projected.
struct TCountingProjector {
    // This counts the points handed to the projector, so a test can check how many points a helper
    // projected.
    int32_t Calls = 0;
    TProjectMethod Method() {
        // The optional matrix is applied first. Then X maps to 200 + X and Y to 200 - Y, so (10,
        // 0, 0) lands on pixel (210, 200).
        return [this](const TPoint3D& P, const TMatrix4D* M, TPoint& Pixel) {
            ++Calls;
            const TPoint3D Q = M ? TransformPoint(P, *M) : P;
            Pixel = {200 + int32_t(std::lround(Q.X)), 200 - int32_t(std::lround(Q.Y))};
            return true;
        };
    }
};

TEST(QuadricWindowTests, CylinderAndDisk) {
    TCountingProjector Counter;
    const TProjectMethod Project = Counter.Method();
    const TMatrix4D I;
    // A cylinder of radius 10 standing along Z projects to a circle of radius 10.
    EXPECT_TRUE(CylinderInsideWindow(8, 1, {185, 185}, 10, 10, 50, {215, 215}, Project, I));
    EXPECT_FALSE(CylinderInsideWindow(8, 1, {195, 185}, 10, 10, 50, {215, 215}, Project, I));
    // This window straddles the rim at X 210. The window 198..202 sits inside the ring and touches
    // no edge.
    EXPECT_TRUE(CylinderCrossing(8, 1, {205, 195}, 10, 10, 50, {215, 205}, Project, I));
    EXPECT_FALSE(CylinderCrossing(8, 1, {198, 198}, 10, 10, 50, {202, 202}, Project, I));  // inside the ring
    // With one stack only the edges along the height are tested: 8 of them, 2 points each.
    Counter.Calls = 0;
    CylinderInsideWindow(8, 1, {0, 0}, 10, 10, 50, {400, 400}, Project, I);
    // 8 edges x 2 end points = 16 projected points.
    EXPECT_EQ(Counter.Calls, 16);
    Counter.Calls = 0;
    DiskInsideWindow(6, 3, {0, 0}, 5, 5, TDegrees(0), TDegrees(360), {400, 400}, Project, I);
    // Six slices give six edges, and 6 x 2 = 12 points.
    EXPECT_EQ(Counter.Calls, 12);  // equal radii: one ring of 6 edges
    // A sweep of -90 from 30 is the sweep of 90 from -60.
    for (const auto& [Start, Sweep] : {std::pair{30.0, -90.0}, std::pair{-60.0, 90.0}}) {
        // Both ways of writing the sweep cover -60..30 degrees, reaching right of the centre and
        // down.
        EXPECT_TRUE(DiskCrossing(4, 1, {205, 195}, 0, 20, TDegrees(Start), TDegrees(Sweep), {230, 190}, Project, I));
        EXPECT_FALSE(DiskCrossing(4, 1, {170, 170}, 0, 20, TDegrees(Start), TDegrees(Sweep), {185, 185}, Project, I));
    }
    EXPECT_TRUE(TorusCrossing(8, 4, {180, 195}, 20, 3, TDegrees(0), TDegrees(360), {230, 205}, Project, I));
}

TEST(QuadricWindowTests, ShapesWithoutSlicesHitNothing) {
    TCountingProjector Counter;
    const TProjectMethod Project = Counter.Method();
    const TMatrix4D I;
    EXPECT_FALSE(CylinderCrossing(0, 3, {0, 0}, 10, 10, 5, {400, 400}, Project, I));
    EXPECT_FALSE(CylinderInsideWindow(6, 0, {0, 0}, 10, 10, 5, {400, 400}, Project, I));
    EXPECT_FALSE(DiskCrossing(6, 0, {0, 0}, 1, 10, TDegrees(0), TDegrees(360), {400, 400}, Project, I));
    EXPECT_FALSE(TorusCrossing(0, 4, {0, 0}, 10, 1, TDegrees(0), TDegrees(90), {400, 400}, Project, I));
    // A shape with zero slices or stacks returns false before projecting a single point.
    EXPECT_EQ(Counter.Calls, 0);
}

TEST_F(DrawingTest, BlockTableLookups) {
    TCAD_BlockList& Blocks = Doc.Blocks();
    EXPECT_EQ(Blocks.FindByName("ABC"), nullptr);
    TCAD_BlockDefinition* B = Blocks.Add("1F", "ABC");
    // Names are matched with their case; handles match whatever their case.
    EXPECT_EQ(Blocks.FindByName("abc"), nullptr);
    EXPECT_EQ(Blocks.FindByName("ABC"), B);
    EXPECT_EQ(Blocks.FindByHandle("1f"), B);
    // The block table holds one block, so index 1 finds nothing.
    EXPECT_EQ(Blocks.GetBlock(1), nullptr);
    B->Entities().CreateByCode(etLine);
    B->Entities().CreateByCode(etPoint)->SetVisible(false);  // drawn anyway: no visibility test
    TRecordingRenderContext RC;
    RenderBlockEntities(*B, RC, false);
    EXPECT_EQ(RC.Primitives.size(), 2u);
    // Clearing the document empties the block table.
    Doc.Clear(true);
    EXPECT_EQ(Blocks.Count(), 0);
}

TEST_F(DrawingTest, SelectionMarksAndUnmarks) {
    TLine_* A = Line(kOrigin, kXAxis);
    TLine_* B = Line(kOrigin, kYAxis);
    {
        TCAD_ChooseList Set;
        Set.Add(A);
        Set.Add(B);
        // The same entity can be added twice; Count counts both entries.
        Set.Add(B);
        EXPECT_EQ(Set.GetItem(-1), nullptr);
        EXPECT_EQ(Set.GetItem(3), nullptr);
        // Index 3 is past the end, so this does nothing.
        Set.Delete(3);
        Set.Delete(1);  // the first of B's two entries
        EXPECT_FALSE(B->IsSelected());
        // B's second entry moves down to index 1. B is no longer marked as selected, although it
        // is still in the set.
        EXPECT_EQ(Set.GetItem(1), B);
        Set.MoveAll({0, 0, 1});
        EXPECT_EQ(A->StartPoint().Z, 1);
    }
    // When the set goes out of scope, the marks on its entities are cleared.
    EXPECT_FALSE(A->IsSelected());
    EXPECT_FALSE(B->IsSelected());
}

}  // namespace
}  // namespace zeth::cad
