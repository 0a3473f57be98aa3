/*
 * Draws the given wall bracket and returns its dimensions for bracket types 1 to 4. Other types,
 * and parts that are not brackets, get none.
 */
#include "drawings/Grafik_Wandhalter.h"

#include "project/Fassadenteil.h"

namespace zeth {

using cad::TPoint3D;
using drawings::TDimensionRow;

TGrafikWandhalter::TGrafikWandhalter() : TPartGrafik(25.0, 12.0, 7.0, 1.0, 20.0) {}

std::vector<TDimensionRow> TGrafikWandhalter::DrawPart(TFassadenteil& Part) {
    AddGroup("Wandhalter");
    // Added before the type check, so a non-bracket part still leaves the object Wandhalter 1
    // without a shape.
    AddObject("Wandhalter 1", 0, false);
    auto* Bracket = dynamic_cast<TWandhalter*>(&Part);
    if (!Bracket) return {};
    AddBracketShape(Bracket, {0, 0, 0});
    const int32_t Type = static_cast<int32_t>(Bracket->GetBracketType());
    const double A = Bracket->GetA(), B = Bracket->GetB(), C = Bracket->GetC(), E = Bracket->GetE();
    const double F = Bracket->GetF(), T = Bracket->GetT(), Dd = Bracket->GetDFloat();
    const TPoint3D X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, mY{0, -1, 0};
    std::vector<TDimensionRow> Rows;
    // Types 1 and 2 run from x = -T to A - T, so hole chain D centres on A/2 - T. Types 3 and 4
    // are centred on x = 0.
    if (Type == 1 || Type == 2) {
        Rows = {{"A", 18, {-T, B / 2, 0}, {A - T, B / 2, 0}, Y, Y, Z, 3, 0},
                {"B", 19, {A - T, -B / 2, 0}, {A - T, B / 2, 0}, X, X, Z, 3, 360},
                {"C", 20, {-T, B / 2, C}, {-T, B / 2, 0}, Y, Y, X, 3, 270},
                {"T", 15, {-T, -B / 2, C}, {0, -B / 2, C}, mY, mY, Z, 1, 0}};
        // Only types 2 and 4 get E, placed before D and F in the row order.
        if (Type == 2) Rows.push_back({"E", 22, {A / 2 - T + Dd / 2, -E / 2, T}, {A / 2 - T + Dd / 2, E / 2, T}, Z, Z, X, 3, 270});
        Rows.push_back({"D", 21, {A / 2 - T - Dd / 2, -B / 2, T}, {A / 2 - T + Dd / 2, -B / 2, T}, mY, mY, Z, 3, 0});
        Rows.push_back({"F", 23, {0, -B / 2, C}, {0, -B / 2, C - F}, mY, mY, X, 3, 270});
    } else if (Type == 3 || Type == 4) {
        Rows = {{"A", 18, {-A / 2, B / 2, 0}, {A / 2, B / 2, 0}, Y, Y, Z, 3, 0},
                {"B", 19, {A / 2, -B / 2, 0}, {A / 2, B / 2, 0}, X, X, Z, 3, 360},
                {"C", 20, {-A / 2, B / 2, C}, {-A / 2, B / 2, 0}, Y, Y, X, 3, 270},
                {"T", 15, {A / 2 - T, -B / 2, C}, {A / 2, -B / 2, C}, mY, mY, Z, 1, 0}};
        if (Type == 4) Rows.push_back({"E", 22, {Dd / 2, -E / 2, C}, {Dd / 2, E / 2, C}, Z, Z, X, 3, 270});
        Rows.push_back({"D", 21, {-Dd / 2, -B / 2, T}, {Dd / 2, -B / 2, T}, mY, mY, Z, 3, 0});
        Rows.push_back({"F", 23, {A / 2, -B / 2, C}, {A / 2, -B / 2, C - F}, mY, mY, X, 3, 270});
    }
    return Rows;
}

}  // namespace zeth
