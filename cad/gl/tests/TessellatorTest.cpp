/*
 * Checks that TessellateTriangles turns closed contours into a flat list of triangles under odd
 * and non-zero winding. For each named case it compares the area covered with the expected figure,
 * once with a +Z normal and once with a -Z normal.
 */
#include <gtest/gtest.h>

#include "cad/gl/Tessellator.h"

namespace zeth::cad {
namespace {

// The corners run counter-clockwise seen from +Z, with side S in the z = 0 plane. Square(2, 2, 4)
// spans 2..6 on both axes and has area 16, so odd winding inside Square(0, 0, 10) leaves 100 - 16
// = 84.
TPointList Square(double X0, double Y0, double S) { return {{X0, Y0, 0}, {X0 + S, Y0, 0}, {X0 + S, Y0 + S, 0}, {X0, Y0 + S, 0}}; }

TEST(Tessellator, WindingRulesAndCrossingContours) {
    struct Case {
        const char* Name;
        std::vector<TPointList> Contours;
        TWindingRule Rule;
        double Area;
    } Cases[] = {
        {"hole by odd winding", {Square(0, 0, 10), Square(2, 2, 4)}, TWindingRule::Odd, 84},
        {"hole filled by non-zero winding", {Square(0, 0, 10), Square(2, 2, 4)}, TWindingRule::NonZero, 100},
        {"bow tie needs a combined vertex", {{{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}}, TWindingRule::Odd, 2},
        {"many crossing contours", {Square(0, 0, 4), Square(1, 1, 4), Square(2, 2, 4), Square(3, 3, 4)},
         TWindingRule::Odd, 24},
    };
    // The bow tie's edges cross at (1, 1), so a vertex must be created there. That leaves two unit
    // triangles, 1 + 1 = 2.
    for (const Case& c : Cases) {
        const auto Triangles = TessellateTriangles(c.Contours, c.Rule, kZAxis);
        // A triangle list holds three vertices per triangle, so any remainder would mean a broken
        // list.
        EXPECT_EQ(Triangles.size() % 3, 0u) << c.Name;
        EXPECT_NEAR(TrianglesArea(Triangles, kZAxis), c.Area, 1e-6) << c.Name;
        // Seen from the other side the same area is covered. GLU places crossings in single precision.
        EXPECT_NEAR(TrianglesArea(TessellateTriangles(c.Contours, c.Rule, {0, 0, -1}), kZAxis), c.Area, 1e-6) << c.Name;
    }
}

}  // namespace
}  // namespace zeth::cad
