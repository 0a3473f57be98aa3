/*
 * Builds the closed cross-section polygons of wall brackets, support profiles and rails from their
 * dimensions, and reduces any such polygon to its area and centroid x with the shoelace sums. The
 * outline builders return an empty polygon for a type without a shape, which SectionValues turns
 * into area 0 and centroid 0. The points run in order along the edge, and the closing edge from
 * the last point back to the first is added only by SectionValues. Two small integer helpers keep
 * derived dimensions within the 32-bit range.
 */
#include "project/PartOutline.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace zeth {

TSectionValues SectionValues(const TOutline& Outline) {
    TSectionValues r;
    if (Outline.empty()) return r;
    double twiceArea = 0.0;
    double moment = 0.0;
    for (size_t i = 0; i < Outline.size(); ++i) {
        const TOutlinePoint& p = Outline[i];
        // The modulo pairs the last point with the first, so the outline needs no repeated closing
        // point.
        const TOutlinePoint& q = Outline[(i + 1) % Outline.size()];
        const double cross = p.X * q.Y - q.X * p.Y;
        twiceArea += cross;
        // Example: the square (0,0), (2,0), (2,2), (0,2) gives crosses 0, 4, 4, 0, so twiceArea is
        // 8 and the area 4. The moment is 4·4 + 4·2 = 24, and the centroid x is 24 / (6·4) = 1.
        moment += cross * (p.X + q.X);
    }
    r.Area = twiceArea / 2.0;
    // A clockwise outline keeps its negative area, and its centroid stays 0.
    if (r.Area > 0.0) r.CentroidX = moment / (6.0 * r.Area);
    return r;
}

int32_t EnsureAbove(int32_t V, double Limit) {
    // A limit that is no number (a damaged file) leaves the value alone; one beyond the
    // integer range raises it to the largest integer.
    if (std::isnan(Limit) || V > Limit) return V;
    // floor(Limit + 1) is the next whole number strictly above Limit: 12.3 gives 13, and 12 also
    // gives 13.
    const double raised = std::floor(Limit + 1.0);
    // The comparison is made in double before the cast, because converting a double outside the
    // int32 range to an integer is undefined.
    return raised >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(raised);
}

int32_t SaturatedInt(int64_t V) {
    return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

TOutline WandhalterOutline(int BracketType, double A, double C, double T) {
    switch (BracketType) {
        case 1:
        case 2:
            // The wall-side web is T thick from Y 0 to A, with a flange T thick reaching to X = C
            // at the top. Example: A 100, C 60, T 5 gives an area of 5·95 + 60·5 = 775.
            return {{0, 0}, {T, 0}, {T, A - T}, {C, A - T}, {C, A}, {0, A}};
        case 3:
        case 4:
            // Web T thick at X 0..T, with flanges T thick reaching to X = C at both the bottom and
            // the top.
            return {{0, 0}, {C, 0}, {C, T}, {T, T}, {T, A - T}, {C, A - T}, {C, A}, {0, A}};
        default:
            return {};
    }
}

TOutline UnterkonstruktionOutline(int ProfileType, double A, double B, double C, double E, double T) {
    const double front = A - E;    // face towards the cladding
    const double web = A - T - E;  // inner side of the front flange
    const double back = -E;        // face towards the bracket
    switch (ProfileType) {
        case 1:
        case 2:
            // The front flange is T thick across the full width B, and the stem is T wide, centred
            // on B / 2 and running back to -E.
            return {{front, 0},          {front, B},          {web, B},           {web, (B + T) / 2},
                    {back, (B + T) / 2}, {back, (B - T) / 2}, {web, (B - T) / 2}, {web, 0}};
        case 3:
        case 4:
            // Two stems T thick whose outer faces lie C apart, centred on B / 2.
            return {{front, 0},
                    {front, B},
                    {web, B},
                    {web, (B + C) / 2},
                    {back, (B + C) / 2},
                    {back, (B + C) / 2 - T},
                    {web, (B + C) / 2 - T},
                    {web, (B - C) / 2 + T},
                    {back, (B - C) / 2 + T},
                    {back, (B - C) / 2},
                    {web, (B - C) / 2},
                    {web, 0}};
        case 5:
        case 6:
            // The front between the two walls is cut back to X = T - E, which leaves an open
            // channel with a back wall T thick.
            return {{front, 0},
                    {front, (B - C) / 2 + T},
                    {T - E, (B - C) / 2 + T},
                    {T - E, (B + C) / 2 - T},
                    {front, (B + C) / 2 - T},
                    {front, B},
                    {web, B},
                    {web, (B + C) / 2},
                    {back, (B + C) / 2},
                    {back, (B - C) / 2},
                    {web, (B - C) / 2},
                    {web, 0}};
        case 7:
        case 8:
            // The bridge from (front, 0) to (web, T) and the closing edge back run in opposite
            // directions, so their terms cancel. Example: A 50, B 40, T 2 gives 2000 - 46·36 =
            // 344.
            return {{front, 0}, {front, B}, {back, B},      {back, 0},    {front, 0},
                    {web, T},   {T - E, T}, {T - E, B - T}, {web, B - T}, {web, T}};
        default:
            return {};
    }
}

TOutline SchieneOutline(int RailType, const TSchieneDimensions& d) {
    // Every rail type other than 1 yields an empty outline and therefore zero section values.
    if (RailType != 1) return {};
    const double A = d.A, B = d.B, C = d.C, D = d.D, E = d.E, F = d.F, G = d.G, H = d.H, T = d.T;
    // Traced once round with walls T thick: the part reaching X = F and Y = G ends in a lip H
    // long, and the part from X = C rises to D + E, where its end leg B wide hangs down to D + E -
    // A.
    return {{0, 0},
            {F, 0},
            {F, G},
            {F - H, G},
            {F - H, G - T},
            {F - T, G - T},
            {F - T, T},
            {T, T},
            {T, E - T},
            {C + T, E - T},
            {C + T, D + E - T},
            {C + B - T, D + E - T},
            {C + B - T, D + E - A},
            {C + B, D + E - A},
            {C + B, D + E},
            {C, D + E},
            {C, E},
            {0, E}};
}

}  // namespace zeth
