/*
 * Checks the nomogram code end to end, from two-point interpolation to keyed curves and the moment
 * tables. LinearInterpolate is the basis. TNomoLine keeps its points sorted by X and extends its
 * end segments. TNomogramm groups points into curves keyed by Round(parameter × 1000), taken half
 * to even. Lookup interpolates across those curves and answers 1000 outside them or for zero
 * dimensions. The position-set membership test is checked as well.
 */
#include "calc/Nomogramm.h"

#include <gtest/gtest.h>

using namespace zeth;

TEST(Nomogramm, LinearInterpolateAndEqualAbscissae) {
    // The expected values read as (Y1, X1, Y0, X0, X) through (2, 4) and (1, 2). The slope is 2,
    // so X = 1.5 gives 3 and X = 3 gives 6.
    EXPECT_DOUBLE_EQ(LinearInterpolate(4, 2, 2, 1, 1.5), 3);
    EXPECT_DOUBLE_EQ(LinearInterpolate(4, 2, 2, 1, 3), 6);  // extended beyond X1
    EXPECT_DOUBLE_EQ(LinearInterpolate(4, 1, 2, 1, 7), 3);  // X1 = X0: the mean
}

TEST(Nomogramm, LineKeepsPointsSortedAndReplacesEqualX) {
    TNomoLine line(0, false);
    // A line without points answers INT32_MAX.
    EXPECT_EQ(line.Interpolate(1), 2147483647);
    line.AddPoint(3, 30);
    EXPECT_EQ(line.Interpolate(100), 30);  // one point: its Y everywhere
    line.AddPoint(1, 10);
    line.AddPoint(2, 99);
    // Same X as the earlier (2, 99): Y is replaced, not added, so three points remain.
    line.AddPoint(2, 20);
    ASSERT_EQ(line.GetCount(), 3);
    EXPECT_EQ(line.Points[0].X, 1);
    EXPECT_EQ(line.Points[1].Y, 20);
    EXPECT_EQ(line.Points[2].X, 3);
    // Halfway between (2, 20) and (3, 30).
    EXPECT_DOUBLE_EQ(line.Interpolate(2.5), 25);
    EXPECT_DOUBLE_EQ(line.Interpolate(0.5), 5);  // first segment extended
    EXPECT_DOUBLE_EQ(line.Interpolate(4), 40);   // last segment extended
    line.Symmetric = true;
    // A symmetric line treats X below 1 as its reciprocal, so 0.4 reads as 2.5.
    EXPECT_DOUBLE_EQ(line.Interpolate(0.4), 25);  // 1 / 0.4 = 2.5
}

TEST(Nomogramm, AddPointRoundsKeysHalfToEvenAndIgnoresNonPositiveX) {
    TNomogramm n;
    // The third argument becomes the curve key. 0.0125 × 1000 = 12.5 rounds to the even 12, and
    // 0.012 also gives 12, so both points share one curve.
    n.AddPoint(1, 1, 0.0125);  // 12.5 -> 12
    n.AddPoint(2, 2, 0.012);   // same curve
    n.AddPoint(3, 1, 0.0135);  // 13.5 -> 14
    // X of 0 or below is dropped, so only keys 12 and 14 exist.
    n.AddPoint(4, 0, 0.1);
    n.AddPoint(5, -1, 0.1);
    ASSERT_EQ(n.GetCount(), 2);
    EXPECT_EQ(n.Lines[0]->Key, 12);
    EXPECT_EQ(n.Lines[0]->GetCount(), 2);
    EXPECT_EQ(n.Lines[1]->Key, 14);
    EXPECT_FALSE(n.Lines[0]->Symmetric);
    // SetSymmetric applies to the existing curves and also to curves created later.
    n.SetSymmetric(true);
    EXPECT_TRUE(n.Lines[1]->Symmetric);
    n.AddPoint(6, 1, 0.5);
    EXPECT_TRUE(n.Lines[2]->Symmetric);
}

TEST(Nomogramm, TableALookups) {
    const TNomogramm a = CreateMomentNomogramm(TMomentTable::A);
    EXPECT_TRUE(a.Symmetric);
    // Table A is symmetric and has six curves.
    EXPECT_EQ(a.GetCount(), 6);
    // Param 0.15 at ratio 1.25, both edge distances on that curve
    EXPECT_NEAR(a.Lookup(1250, 1000, 188, 150), 0.0755, 1e-12);
    // symmetric: 500 × 1000 and 1000 × 500 both have ratio 2
    EXPECT_DOUBLE_EQ(a.Lookup(500, 1000, 50, 100), a.Lookup(1000, 500, 100, 50));
    // between curves 0.1 (k 100) and 0.15 (k 150) at ratio 1: linear in the key
    EXPECT_NEAR(a.Lookup(1000, 1000, 125, 125), (0.088 + 0.072) / 2, 1e-12);
    // k = Round(p × 1000) halves to even: 12.5 -> 12, 13.5 -> 14 (between curves 0 and 0.05)
    EXPECT_NEAR(a.Lookup(2000, 2000, 25, 25), 0.158 + 12 * (0.124 - 0.158) / 50, 1e-12);
    // 27 / 2000 = 0.0135, key 13.5 rounds to 14; 25 / 2000 gave 12.5, which rounds to 12.
    EXPECT_NEAR(a.Lookup(2000, 2000, 27, 27), 0.158 + 14 * (0.124 - 0.158) / 50, 1e-12);
    // the larger of the two directions decides
    EXPECT_NEAR(a.Lookup(1000, 1000, 0, 250), 0.158, 1e-12);
    // end segment extended beyond ratio 5 on curve 0.25: 0.209 + (0.209 - 0.086) / 4
    EXPECT_NEAR(a.Lookup(6000, 1000, 1500, 250), 0.23975, 1e-12);
}

// Each case returns exactly 1000: a parameter of 251 / 1000 lies above the top curve, a negative
// edge lies below the bottom one, and zero dimensions or INT32_MAX also fall outside.
TEST(Nomogramm, OutOfRangeGives1000) {
    const TNomogramm b = CreateMomentNomogramm(TMomentTable::B);
    EXPECT_EQ(b.Lookup(1000, 1000, 251, 100), 1000);  // above the top curve
    EXPECT_EQ(b.Lookup(1000, 1000, 100, -1), 1000);   // below the bottom curve
    EXPECT_EQ(b.Lookup(0, 1000, 100, 100), 1000);
    EXPECT_EQ(b.Lookup(1000, 0, 100, 100), 1000);
    EXPECT_EQ(b.Lookup(1, 1, 2147483647, 0), 1000);
    // 250.4 rounds to the top curve and stays in range
    EXPECT_NEAR(b.Lookup(10000, 10000, 2504, 0), 0.235, 1e-12);
    // 2504 / 10000 × 1000 = 250.4, which rounds to key 250, the top curve.
    EXPECT_NEAR(b.Lookup(10000, 10000, 2504, 2504), 0.218, 1e-12);
}

// Curve 0 holds Y = −5 and curve 100 holds Y = 5000. Lookup clamps them to 0 and to 1000.
TEST(Nomogramm, ValueIsClampedToZeroAnd1000) {
    TNomogramm n;
    n.AddPoint(-5, 1, 0);
    n.AddPoint(-5, 2, 0);
    n.AddPoint(5000, 1, 0.1);
    n.AddPoint(5000, 2, 0.1);
    EXPECT_EQ(n.Lookup(100, 100, 0, 0), 0);
    EXPECT_EQ(n.Lookup(100, 100, 10, 0), 1000);
}

TEST(Nomogramm, TablesBAndC) {
    const TNomogramm b = CreateMomentNomogramm(TMomentTable::B);
    EXPECT_NEAR(b.Lookup(1900, 1000, 190, 100), 0.255, 1e-12);
    const TNomogramm c = CreateMomentNomogramm(TMomentTable::C);
    EXPECT_NEAR(c.Lookup(2000, 1000, 0, 50), 0.636, 1e-12);
    EXPECT_NEAR(c.Lookup(1000, 1000, 200, 200), 0.573, 1e-12);
}

// Neither position set holds −5, 80 or 89. Code 1 is no set, so it never matches.
TEST(Nomogramm, PositionSets) {
    const int first[] = {2,  4,  6,  7,  8,  11, 13, 14, 15, 16, 17, 21, 23, 24, 25,
                         26, 28, 29, 31, 33, 36, 38, 39, 41, 43, 46, 48, 49, 51, 53,
                         56, 58, 59, 61, 63, 66, 68, 69, 71, 73, 76, 78, 79};
    const int second[] = {3,  5,  6,  7,  8,  12, 13, 14, 15, 16, 17, 22, 23, 24, 25,
                          27, 28, 29, 32, 33, 37, 38, 39, 42, 43, 47, 48, 49, 52, 53,
                          57, 58, 59, 62, 63, 67, 68, 69, 72, 73, 77, 78, 79};
    int countFirst = 0, countSecond = 0;
    for (int code = -5; code < 90; ++code) {
        countFirst += IsInPositionSet(PositionSetFirstSpacing, code);
        countSecond += IsInPositionSet(PositionSetSecondSpacing, code);
        EXPECT_FALSE(IsInPositionSet(1, code));
    }
    EXPECT_EQ(countFirst, 43);
    EXPECT_EQ(countSecond, 43);
    for (int code : first) EXPECT_TRUE(IsInPositionSet(PositionSetFirstSpacing, code)) << code;
    for (int code : second) EXPECT_TRUE(IsInPositionSet(PositionSetSecondSpacing, code)) << code;
    EXPECT_FALSE(IsInPositionSet(PositionSetFirstSpacing, 80));
    EXPECT_FALSE(IsInPositionSet(PositionSetSecondSpacing, -1));
}
