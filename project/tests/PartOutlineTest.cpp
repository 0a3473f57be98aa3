// Outline polygons of the facade parts and their area and centroid.
#include "project/PartOutline.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace zeth {
namespace {

TEST(EnsureAbove, RaisesToTheWholeMillimetreStrictlyAboveTheLimit) {
    struct Case {
        int V;
        double Limit;
        int Expected;
    } cases[] = {
        {10, 14.0, 15},
        {14, 14.0, 15},
        {15, 14.0, 15},
        {16, 14.0, 16},
        {0, 5.5, 6},
        {6, 5.5, 6},
        {-3, -1.0, 0},
        {0, 0.0, 1},
        // Values of a damaged file: no number, or beyond the integer range.
        {7, std::nan(""), 7},
        {7, HUGE_VAL, INT32_MAX},
        {7, 3e9, INT32_MAX},
        {INT32_MIN, -HUGE_VAL, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnsureAbove(c.V, c.Limit), c.Expected) << c.V << " above " << c.Limit;
    }
}

TEST(SaturatedInt, LimitsToTheIntegerRange) {
    EXPECT_EQ(SaturatedInt(int64_t{INT32_MAX} + 5), INT32_MAX);
    EXPECT_EQ(SaturatedInt(int64_t{INT32_MIN} - 5), INT32_MIN);
    EXPECT_EQ(SaturatedInt(-12), -12);
}

TEST(SectionValues, EmptyAndDegenerateOutlinesGiveZero) {
    EXPECT_EQ(SectionValues({}).Area, 0.0);
    const TSectionValues line = SectionValues({{0, 0}, {10, 0}, {20, 0}});
    EXPECT_EQ(line.Area, 0.0);
    EXPECT_EQ(line.CentroidX, 0.0);
    // A clockwise polygon has negative area and no centroid.
    const TSectionValues cw = SectionValues({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_DOUBLE_EQ(cw.Area, -100.0);
    EXPECT_EQ(cw.CentroidX, 0.0);
}

TEST(PartOutline, AreaAndCentroidOfEachProfileKind) {
    struct Case {
        const char* Name;
        TOutline Outline;
        double Area;
        double CentroidX;
    };
    const Case cases[] = {
        // 150 x 150 angle, 3 mm thick: 3*147 + 150*3.
        {"L bracket", WandhalterOutline(2, 150, 150, 3), 891.0, (441.0 * 1.5 + 450.0 * 75.0) / 891.0},
        // U: back web 3 x 150 plus two flanges 97 x 3 (from x 3 to 100).
        {"U bracket", WandhalterOutline(3, 150, 100, 3), 3 * 150 + 2 * 97 * 3,
         (450.0 * 1.5 + 2 * 291.0 * 51.5) / (450.0 + 582.0)},
        // T: flange 2.5 x 50 at x 87.5..90, web 97.5 x 2.5 from x -10.
        {"T profile", UnterkonstruktionOutline(1, 100, 50, 0, 10, 2.5), 368.75,
         (125.0 * 88.75 + 243.75 * 38.75) / 368.75},
        // PI: flange 2.5 x 60 and two webs 97.5 x 2.5.
        {"PI profile", UnterkonstruktionOutline(4, 100, 60, 40, 10, 2.5), 150.0 + 2 * 243.75,
         (150.0 * 88.75 + 2 * 243.75 * 38.75) / 637.5},
        // Cap: two front flanges 2 x 20, two webs 50 x 2, the back plate 2 x 36.
        {"cap profile", UnterkonstruktionOutline(5, 50, 80, 40, 0, 2), 352.0,
         (80.0 * 49 + 200.0 * 25 + 72.0 * 1) / 352.0},
        // Hollow: wall area, centroid in the middle of the depth.
        {"hollow profile", UnterkonstruktionOutline(7, 100, 50, 0, 10, 2.5), 725.0, 40.0},
        {"hollow end profile", UnterkonstruktionOutline(8, 60, 40, 0, 0, 3), 60 * 40 - 54 * 34, 30.0},
    };
    for (const Case& c : cases) {
        const TSectionValues v = SectionValues(c.Outline);
        EXPECT_NEAR(v.Area, c.Area, 1e-9) << c.Name;
        EXPECT_NEAR(v.CentroidX, c.CentroidX, 1e-9) << c.Name;
    }
}

TEST(PartOutline, RailProfileIsOneSimplePolygon) {
    // The default agraffe rail: A 6, B 20, C 10, D 20, E 45, F 30, G 20, H 6, T 3.
    TSchieneDimensions d;
    d.A = 6, d.B = 20, d.C = 10, d.D = 20, d.E = 45, d.F = 30, d.G = 20, d.H = 6, d.T = 3;
    const TOutline o = SchieneOutline(1, d);
    ASSERT_EQ(o.size(), 18u);
    // Foot 30 x 3, front wall 3 x 17 with its lip 3 x 3, back 3 x 42, arm 10 x 3,
    // neck 3 x 17, head 20 x 3 with its lip 3 x 3.
    const double area = 30 * 3 + 3 * 17 + 3 * 3 + 3 * 42 + 10 * 3 + 3 * 17 + 20 * 3 + 3 * 3;
    EXPECT_NEAR(SectionValues(o).Area, area, 1e-9);
    EXPECT_TRUE(SchieneOutline(0, d).empty());
}

TEST(PartOutline, TypesWithoutOutline) {
    for (int type : {0, 5, 6, 7, -1}) EXPECT_TRUE(WandhalterOutline(type, 150, 150, 3).empty()) << type;
    for (int type : {0, 9}) EXPECT_TRUE(UnterkonstruktionOutline(type, 100, 50, 50, 10, 3).empty()) << type;
}

}  // namespace
}  // namespace zeth
