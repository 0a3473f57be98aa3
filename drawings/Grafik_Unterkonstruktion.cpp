/*
 * Draws a 150 mm piece of the given support profile and returns the dimensions for its profile
 * type. Types outside 1 to 8, and parts that are not profiles, get none.
 */
#include "drawings/Grafik_Unterkonstruktion.h"

#include "project/Fassadenteil.h"

namespace zeth {

using cad::TPoint3D;
using drawings::TDimensionRow;

TGrafikUnterkonstruktion::TGrafikUnterkonstruktion() : TPartGrafik(25.0, 12.0, 7.0, 1.0, 20.0) {}

std::vector<TDimensionRow> TGrafikUnterkonstruktion::DrawPart(TFassadenteil& Part) {
    AddGroup("Unterkonstruktiom");
    auto* Profile = dynamic_cast<TUnterkonstruktion*>(&Part);
    if (!Profile) return {};
    constexpr double Length = 150.0;
    AddProfileShape(Profile, {0, 0, 0}, Length);
    const int32_t Type = static_cast<int32_t>(Profile->GetProfileType());
    const double A = Profile->GetA(), B = Profile->GetB(), C = Profile->GetC(), E = Profile->GetE();
    // L = -Length puts the width, thickness and E chains at the far end of the piece rather than
    // at the origin.
    const double T = Profile->GetT(), L = -Length;
    const TPoint3D X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, mY{0, -1, 0};
    // Types 1 and 2 chain A, B, T and E from the plane z = 0. Types 3 to 6 add width C and take A
    // at x = -C/2. Types 7 and 8 measure T horizontally at z = A/2 - E.
    if (Type == 1 || Type == 2)
        return {{"A", 18, {0, 0, A - E}, {0, 0, -E}, Y, Y, X, 3, 270},
                {"B", 19, {-B / 2, L, A - E}, {B / 2, L, A - E}, mY, mY, Z, 3, 0},
                {"T", 15, {B / 2, L, A - E}, {B / 2, L, A - E - T}, mY, mY, X, 2, 270},
                {"E", 22, {T, L, 0}, {T, L, -E}, mY, mY, X, 2, 270}};
    if (Type >= 3 && Type <= 6)
        return {{"A", 18, {-C / 2, 0, A - E}, {-C / 2, 0, -E}, Y, Y, X, 3, 270},
                {"B", 19, {-B / 2, L, A - E}, {B / 2, L, A - E}, mY, mY, Z, 3, 0},
                {"C", 20, {-C / 2, 0, -E}, {C / 2, 0, -E}, Y, Y, Z, 3, 0},
                {"T", 15, {B / 2, L, A - E}, {B / 2, L, A - E - T}, mY, mY, X, 2, 270},
                {"E", 22, {C / 2, L, 0}, {C / 2, L, -E}, mY, mY, X, 2, 270}};
    if (Type == 7 || Type == 8)
        return {{"A", 18, {B / 2, L, A - E}, {B / 2, L, -E}, mY, mY, X, 3, 270},
                {"B", 19, {-B / 2, L, A - E}, {B / 2, L, A - E}, mY, mY, Z, 3, 0},
                {"T", 15, {-B / 2, 0, A / 2 - E}, {-B / 2 + T, 0, A / 2 - E}, Y, Y, Z, 3, 0},
                {"E", 22, {B / 2, 0, 0}, {B / 2, 0, -E}, Y, Y, X, 2, 270}};
    return {};
}

}  // namespace zeth
