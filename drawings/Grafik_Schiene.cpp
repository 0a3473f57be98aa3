/*
 * Draws a 150 mm piece of the given rail and returns its nine dimensions, or none if the part is
 * not a rail.
 */
#include "drawings/Grafik_Schiene.h"

#include "project/Fassadenteil.h"

namespace zeth {

using cad::TPoint3D;
using drawings::TDimensionRow;

TGrafikSchiene::TGrafikSchiene() : TPartGrafik(15.0, 4.0, 4.0, 1.0, 10.0) {}

std::vector<TDimensionRow> TGrafikSchiene::DrawPart(TFassadenteil& Part) {
    AddGroup("Schiene");
    auto* Rail = dynamic_cast<TSchiene*>(&Part);
    if (!Rail) return {};
    AddRailShape(Rail, {-75, 0, 0}, 150.0);
    const double A = Rail->GetA(), B = Rail->GetB(), C = Rail->GetC(), D = Rail->GetD(), E = Rail->GetE();
    const double F = Rail->GetF(), G = Rail->GetG(), H = Rail->GetH(), T = Rail->GetT();
    // Every dimension lies in the end face x = 75, read from +X.
    const TPoint3D X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1}, mY{0, -1, 0}, mZ{0, 0, -1};
    // Offset and text share one direction, and every row has normal X, placement 3 and angle 270.
    auto Row = [&](const char* Name, int32_t Tag, TPoint3D P1, TPoint3D P2, TPoint3D Dir) {
        return TDimensionRow{Name, Tag, P1, P2, Dir, Dir, X, 3, 270};
    };
    // C then B chain z from 0 to C + B at y = D + E, and E then D chain y from 0 to D + E at z =
    // 0. F, G and H follow z = F from y = 0 out to G, then down by H.
    return {Row("A", 18, {75, D + E - A, C + B}, {75, D + E, C + B}, Z),
            Row("B", 19, {75, D + E, C + B}, {75, D + E, C}, Y),
            Row("C", 20, {75, D + E, C}, {75, D + E, 0}, Y),
            Row("D", 21, {75, D + E, 0}, {75, E, 0}, mZ),
            Row("E", 22, {75, E, 0}, {75, 0, 0}, mZ),
            Row("F", 23, {75, 0, F}, {75, 0, 0}, mY),
            Row("G", 24, {75, 0, F}, {75, G, F}, Z),
            Row("H", 25, {75, G, F}, {75, G, F - H}, Y),
            Row("T", 15, {75, G - T, F - H}, {75, G, F - H}, mZ)};
}

}  // namespace zeth
