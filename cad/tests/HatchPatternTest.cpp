/*
 * Checks hatch filling through its public entry points. `HatchOutline` picks the boundary loops a
 * style keeps, and `BuildHatchPattern` walks the pattern's lines across them. The lines go to a
 * sink, which here records every dash and dot. `SolidFillPolygons` groups the loops into fill
 * polygons. Each definition lists the angle, the base point's X and Y, the offset's X and Y, and
 * the dash items, in the order the cases use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "cad/HatchPattern.h"

namespace zeth::cad {
namespace {

// Sink that keeps every dash as its two end points and every dot as its point, in the order the
// pattern builder reports them.
struct TRecorder : THatchPatternSink {
    std::vector<std::pair<TPoint3D, TPoint3D>> Dashes;
    TPointList Dots;
    void AddDash(const TPoint3D& A, const TPoint3D& B) override { Dashes.push_back({A, B}); }
    void AddDot(const TPoint3D& P) override { Dots.push_back(P); }
};

TPointList Rect(double X0, double Y0, double X1, double Y1) { return {{X0, Y0, 0}, {X1, Y0, 0}, {X1, Y1, 0}, {X0, Y1, 0}}; }

// Dashes grouped by the line they lie on (rounded Y), each as its X range.
std::map<long, std::vector<std::pair<double, double>>> ByLine(const TRecorder& R) {
    std::map<long, std::vector<std::pair<double, double>>> Lines;
    // The key is Y times 10, rounded, so that half-unit heights stay distinct integers: the line
    // at y = 4.5 gets key 45, and y = 0.5 gets key 5. Each span stores its smaller X first,
    // whatever the dash's direction.
    for (const auto& [A, B] : R.Dashes) Lines[std::lround(A.Y * 10)].push_back({std::min(A.X, B.X), std::max(A.X, B.X)});
    // Sorting puts each line's spans left to right, so the tests can index them by position.
    for (auto& [Y, Spans] : Lines) std::sort(Spans.begin(), Spans.end());
    return Lines;
}

TRecorder Hatch(const std::vector<TPointList>& Loops, const std::vector<int32_t>& Flags, uint8_t Style,
                const THatchpatterndata& Definition) {
    TRecorder R;
    // The outline comes from the same loops, flags and style, so the pattern sees the loops that
    // style keeps.
    BuildHatchPattern(Loops, HatchOutline(Loops, Flags, Style), Definition, R);
    return R;
}

TEST(HatchPattern, SolidLinesCrossTheOutlineOnTheGrid) {
    const TRecorder R = Hatch({Rect(0, 0, 10, 10)}, {bpExternal}, kHatchStyleNormal, {0.0, 0.0, 0.5, 0.0, 1.0, {}});
    const auto Lines = ByLine(R);
    // With spacing 1 from the base height 0.5, the square from 0 to 10 holds lines at 0.5, 1.5 …
    // 9.5: ten keys, each ending in 5.
    ASSERT_EQ(Lines.size(), 10u);
    for (const auto& [Y, Spans] : Lines) {
        EXPECT_EQ(Y % 10, 5);
        ASSERT_EQ(Spans.size(), 1u);
        EXPECT_NEAR(Spans[0].first, 0.0, 1e-9);
        EXPECT_NEAR(Spans[0].second, 10.0, 1e-9);
    }
    // At 45 degrees, lines 1 apart: the diagonal of 14.1 holds 15 of them, the diagonal itself included.
    const double h = std::sqrt(0.5);
    // The offset (-h, h) has length 1 and is at right angles to the 45-degree direction, so all of
    // it is spacing and none is phase shift.
    const TRecorder Slanted = Hatch({Rect(0, 0, 10, 10)}, {bpExternal}, kHatchStyleNormal, {kPi / 4, 0, 0, -h, h, {}});
    EXPECT_EQ(Slanted.Dashes.size(), 15u);
    for (const auto& [A, B] : Slanted.Dashes) {
        // A 45-degree dash rises exactly as much as it runs, so the difference of its Y and X
        // extents is zero.
        EXPECT_NEAR(std::fabs((B.Y - A.Y) - (B.X - A.X)), 0.0, 1e-9);
        for (const TPoint3D& P : {A, B}) {
            EXPECT_GE(P.X, -1e-9);
            EXPECT_LE(P.X, 10 + 1e-9);
        }
    }
}

TEST(HatchPattern, DashesKeepOnePhaseOnEveryLine) {
    // Dash 5, gap 2.5, dot, gap 2.5: period 10, from the grid point x = 2 of every line.
    const TRecorder R = Hatch({Rect(0, 0, 30, 3)}, {bpExternal}, kHatchStyleNormal,
                              {0.0, 2.0, 0.5, 0.0, 1.0, {5.0, -2.5, 0.0, -2.5}});
    const auto Lines = ByLine(R);
    ASSERT_EQ(Lines.size(), 3u);
    for (const auto& [Y, Spans] : Lines) {
        const std::vector<std::pair<double, double>> Expected = {{2, 7}, {12, 17}, {22, 27}};
        ASSERT_EQ(Spans.size(), Expected.size()) << Y;
        for (size_t i = 0; i < Expected.size(); ++i) {
            EXPECT_NEAR(Spans[i].first, Expected[i].first, 1e-9) << Y;
            EXPECT_NEAR(Spans[i].second, Expected[i].second, 1e-9) << Y;
        }
    }
    // Each line of 30 carries dots at 9.5, 19.5 and 29.5, which is three dots on each of three
    // lines.
    ASSERT_EQ(R.Dots.size(), 9u);
    for (const TPoint3D& P : R.Dots) EXPECT_NEAR(std::fmod(P.X, 10.0), 9.5, 1e-9);

    // An offset with a part along the lines shifts each line's phase by that part.
    const TRecorder Shifted = Hatch({Rect(0, 0, 30, 2)}, {bpExternal}, kHatchStyleNormal,
                                    {0.0, 2.0, 0.5, 3.0, 1.0, {5.0, -5.0}});
    const auto Shift = ByLine(Shifted);
    ASSERT_EQ(Shift.size(), 2u);
    // The first line starts at the base point, with dashes at 2, 12 and 22. The next line adds the
    // offset (3, 1), which moves its dashes to 5, 15 and 25.
    EXPECT_NEAR(Shift.begin()->second[1].first, 12.0, 1e-9);
    EXPECT_NEAR(std::next(Shift.begin())->second[1].first, 15.0, 1e-9);
}

TEST(HatchPattern, IslandsStayEmptyUnlessTheStyleIgnoresThem) {
    const std::vector<TPointList> Loops = {Rect(0, 0, 10, 10), Rect(4, 4, 6, 6)};
    const std::vector<int32_t> Flags = {bpExternal, 0};
    const THatchpatterndata Lines{0.0, 0.0, 0.5, 0.0, 1.0, {}};
    const auto Normal = ByLine(Hatch(Loops, Flags, kHatchStyleNormal, Lines));
    // Under the normal style the island (4,4)-(6,6) cuts the line at y = 4.5 into [0,4] and
    // [6,10], while the line at y = 2.5 passes below it in one span.
    ASSERT_EQ(Normal.at(45).size(), 2u);  // the line y = 4.5 passes the island
    EXPECT_NEAR(Normal.at(45)[0].second, 4.0, 1e-9);
    EXPECT_NEAR(Normal.at(45)[1].first, 6.0, 1e-9);
    ASSERT_EQ(Normal.at(25).size(), 1u);
    const auto Ignore = ByLine(Hatch(Loops, Flags, kHatchStyleIgnore, Lines));
    double Covered = 0;
    // The ignore style may split the line into several spans, so only their total length is
    // checked against the full width of 10.
    for (const auto& [a, b] : Ignore.at(45)) Covered += b - a;
    EXPECT_NEAR(Covered, 10.0, 1e-9);
}

// Each case leaves the pattern without usable lines: no spacing between lines, spacing with no
// part across the lines, dashes of no length, or an angle that is not a number. Each must give
// neither dashes nor dots.
TEST(HatchPattern, DefinitionsThatCannotBeDrawnMakeNothing) {
    const std::vector<TPointList> Square = {Rect(0, 0, 10, 10)};
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* Name;
        THatchpatterndata Definition;
    } Cases[] = {
        {"offset 0", {0.3, 0, 0, 0.0, 0.0, {1.0, -1.0}}},
        {"offset along the lines", {0.0, 0, 0, 2.0, 0.0, {}}},
        {"dash items all 0", {0.0, 0, 0.5, 0.0, 1.0, {0.0, 0.0}}},
        {"angle not a number", {NaN, 0, 0.5, 0.0, 1.0, {}}},
    };
    for (const Case& c : Cases) {
        const TRecorder R = Hatch(Square, {bpExternal}, kHatchStyleNormal, c.Definition);
        EXPECT_TRUE(R.Dashes.empty() && R.Dots.empty()) << c.Name;
    }
    // 1000 lines across the outline are too many; 999 are drawn.
    EXPECT_TRUE(Hatch({Rect(0, 0, 10, 1000)}, {bpExternal}, 0, {0, 0, 0.5, 0, 1.0, {}}).Dashes.empty());
    EXPECT_EQ(Hatch({Rect(0, 0, 10, 999)}, {bpExternal}, 0, {0, 0, 0.5, 0, 1.0, {}}).Dashes.size(), 999u);
}

TEST(HatchPattern, OutlinesAndSolidPolygonsFollowTheStyle) {
    const std::vector<TPointList> Loops = {Rect(0, 0, 1, 1), Rect(0, 0, 2, 2), Rect(0, 0, 3, 3)};
    // The three squares share a corner and grow from side 1 to side 3. The flags mark the smallest
    // as outermost, the middle one as external, and the largest as unflagged.
    const std::vector<int32_t> Flags = {bpOutermost, bpExternal, 0};
    EXPECT_EQ(HatchOutline(Loops, Flags, kHatchStyleNormal).size(), 14u);  // 12 points and 2 on the way back
    EXPECT_EQ(HatchOutline(Loops, Flags, kHatchStyleNormal)[12], Loops[1].back());
    // The ignore style keeps only the external loop. The outer style appends the outermost loop
    // after it. With no flags at all, the ignore style falls back to the first loop.
    EXPECT_EQ(HatchOutline(Loops, Flags, kHatchStyleIgnore), Loops[1]);
    TPointList Outer = Loops[1];
    Outer.insert(Outer.end(), Loops[0].begin(), Loops[0].end());
    EXPECT_EQ(HatchOutline(Loops, Flags, kHatchStyleOuter), Outer);
    EXPECT_EQ(HatchOutline(Loops, {0, 0, 0}, kHatchStyleIgnore), Loops[0]);

    // Solid fill: a nested loop without its own flags stays in the polygon (a hole by odd winding);
    // an external one or a plain polyline path starts its own polygon.
    struct Case {
        std::vector<int32_t> Flags;
        uint8_t Style;
        std::vector<size_t> Sizes;
    } Cases[] = {
        {{bpExternal, 0, 0}, kHatchStyleNormal, {3}},
        {{bpExternal, bpPolyline, 0}, kHatchStyleNormal, {1, 2}},
        {{bpExternal, bpPolyline | bpExternal, bpPolyline | bpOutermost}, kHatchStyleNormal, {1, 2}},
        {{bpExternal, 0, bpOutermost}, kHatchStyleOuter, {2}},
        {{bpExternal, 0, bpOutermost}, kHatchStyleIgnore, {1}},
    };
    for (const Case& c : Cases) {
        const auto Polygons = SolidFillPolygons(Loops, c.Flags, c.Style);
        std::vector<size_t> Sizes;
        for (const auto& P : Polygons) Sizes.push_back(P.size());
        // Sizes counts the loops in each polygon, in order; the message names the style and the
        // middle loop's flags to tell the cases apart.
        EXPECT_EQ(Sizes, c.Sizes) << int(c.Style) << " " << c.Flags[1];
    }
}

}  // namespace
}  // namespace zeth::cad
