// Nomogram curves, the moment tables of the panel bending check, and the arrangement sets.
#include "calc/Nomogramm.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

namespace zeth {

// Beyond X0..X1 the same formula extrapolates: Y0 = 1 at X0 = 0 and Y1 = 3 at X1 = 2 give 2 at X =
// 1 and 4 at X = 3.
double LinearInterpolate(double Y1, double X1, double Y0, double X0, double X) {
    if (X1 == X0) return (Y0 + Y1) / 2;
    return Y0 + (X - X0) * (Y1 - Y0) / (X1 - X0);
}

// The linear scan keeps Points ascending with no duplicate X, which Interpolate relies on. With X
// at 1 and 5, adding 1.5 stops at 5 and inserts before it, and adding 7 appends.
void TNomoLine::AddPoint(double X, double Y) {
    auto it = Points.begin();
    for (; it != Points.end(); ++it) {
        if (it->X == X) {
            it->Y = Y;
            return;
        }
        if (it->X > X) break;
    }
    Points.insert(it, TNomoPoint{X, Y});
}

double TNomoLine::Interpolate(double X) const {
    if (Points.empty()) return 2147483647;
    if (Points.size() == 1) return Points[0].Y;
    // Folds the ratio so that a curve tabulated from 1 upward also serves ratios below 1: 0.5 is
    // read as 2.
    if (Symmetric && X < 1) X = 1 / X;
    // The segment that holds X; below the first or beyond the last point the end segment extends.
    size_t i = 1;
    while (i < Points.size() - 1 && Points[i].X < X) ++i;
    // With points at X 1, 1.5 and 5, X = 3 stops i at 2 and uses segment 1.5..5. X = 7 also ends
    // at i = 2 and extrapolates past 5.
    return LinearInterpolate(Points[i].Y, Points[i].X, Points[i - 1].Y, Points[i - 1].X, X);
}

TNomoLine* TNomogramm::FindLine(int32_t Key) const {
    for (const auto& line : Lines)
        if (line->Key == Key) return line.get();
    return nullptr;
}

void TNomogramm::AddPoint(double Y, double X, double Param) {
    if (!(X > 0)) return;
    // Round(Param × 1000), halves to even; a parameter beyond the key range has no curve.
    const double key = std::nearbyint(Param * 1000);
    // A NaN or out-of-range key fails this test and is dropped before the cast, whose result would
    // otherwise be undefined.
    if (!(key >= std::numeric_limits<int32_t>::min() && key <= std::numeric_limits<int32_t>::max())) return;
    TNomoLine* line = FindLine(static_cast<int32_t>(key));
    if (!line) {
        // A new curve takes the nomogram's current Symmetric flag, and SetSymmetric keeps earlier
        // curves in step.
        Lines.push_back(std::make_unique<TNomoLine>(static_cast<int32_t>(key), Symmetric));
        line = Lines.back().get();
    }
    line->AddPoint(X, Y);
}

void TNomogramm::SetSymmetric(bool Value) {
    Symmetric = Value;
    for (auto& line : Lines) line->Symmetric = Value;
}

bool TNomogramm::CurveValue(double P, double Ratio, double& Value) const {
    // k = Round(P × 1000), halves to even; P is at most 2^31 here, so k fits 64 bits.
    const auto k = static_cast<int64_t>(std::nearbyint(P * 1000));
    const TNomoLine* lower = nullptr;
    const TNomoLine* upper = nullptr;
    // lower becomes the curve with the largest Key not above k, and upper the one with the
    // smallest Key not below k, whatever the order of Lines.
    for (const auto& line : Lines) {
        if (line->Key <= k && (!lower || line->Key > lower->Key)) lower = line.get();
        if (line->Key >= k && (!upper || line->Key < upper->Key)) upper = line.get();
    }
    // There is no extrapolation across curves: a k below the smallest Key or above the largest one
    // reports failure.
    if (!lower || !upper) return false;
    // An exact key match makes both the same curve. Otherwise the value is blended by key: keys
    // 150 and 200 with k = 180 weight the upper curve by 30/50 = 0.6.
    if (lower == upper)
        Value = lower->Interpolate(Ratio);
    else
        Value = LinearInterpolate(upper->Interpolate(Ratio), upper->Key, lower->Interpolate(Ratio),
                                  lower->Key, static_cast<double>(k));
    Value = std::clamp(Value, 0.0, 1000.0);
    return true;
}

double TNomogramm::Lookup(int32_t Width, int32_t Height, int32_t EdgeX, int32_t EdgeY) const {
    constexpr double OutOfRange = 1000;
    // The guard also keeps the divisions below away from zero.
    if (Width < 1 || Height < 1) return OutOfRange;
    double ratio = static_cast<double>(Width) / Height;
    if (Symmetric && ratio < 1) ratio = static_cast<double>(Height) / Width;
    double ux = 0;
    double uy = 0;
    if (!CurveValue(static_cast<double>(EdgeX) / Width, ratio, ux) ||
        !CurveValue(static_cast<double>(EdgeY) / Height, ratio, uy))
        return OutOfRange;
    // A 600 × 1200 moment panel with edges 60 and 240 reads keys 100 and 200 at ratio 2 and keeps
    // the larger value. An edge above a quarter of the panel lies beyond key 250 and yields 1000.
    return std::max(ux, uy);
}

namespace {

struct TMomentRow {
    double Param;                     // relative edge distance
    std::vector<TNomoPoint> A, B, C;  // (aspect ratio, coefficient) of tables A, B and C
};

const std::vector<TMomentRow>& MomentRows() {
    static const std::vector<TMomentRow> rows = {
        {0.25, {{1, 0.086}, {5, 0.209}}, {{1, 0.218}, {5, 0.325}}, {{1, 0.528}, {5, 0.554}}},
        {0.2, {{1, 0.077}, {5, 0.156}}, {{1, 0.219}, {5, 0.293}}, {{1, 0.573}, {5, 0.605}}},
        {0.15, {{1, 0.072}, {1.5, 0.079}, {5, 0.251}}, {{1, 0.225}, {5, 0.28}}, {{1, 0.612}, {5, 0.665}}},
        {0.1, {{1, 0.088}, {5, 0.375}}, {{1, 0.236}, {1.9, 0.255}, {5, 0.395}}, {{1, 0.627}, {5, 0.723}}},
        {0.05,
         {{1, 0.124}, {4, 0.402}},
         {{1, 0.246}, {2, 0.255}, {4, 0.516}},
         {{1, 0.612}, {2, 0.636}, {5, 0.81}}},
        {0,
         {{1, 0.158}, {3, 0.38}},
         {{1, 0.235}, {1.1, 0.235}, {3, 0.424}},
         {{1, 0.612}, {2, 0.636}, {5, 0.81}}},
    };
    return rows;
}

}  // namespace

TNomogramm CreateMomentNomogramm(TMomentTable Table) {
    TNomogramm n;
    n.SetSymmetric(true);
    for (const TMomentRow& row : MomentRows()) {
        // Points go in as (Y, X, Param), the order TNomogramm::AddPoint takes. Symmetry is set
        // first, so every curve created here is symmetric.
        const auto& points = Table == TMomentTable::A ? row.A : Table == TMomentTable::B ? row.B : row.C;
        for (const TNomoPoint& p : points) n.AddPoint(p.Y, p.X, row.Param);
    }
    return n;
}

namespace {

std::bitset<80> MakeSet(std::initializer_list<int> Codes) {
    std::bitset<80> set;
    for (int c : Codes) set.set(static_cast<size_t>(c));
    return set;
}

}  // namespace

bool IsInPositionSet(int32_t Set, int32_t Code) {
    static const std::bitset<80> firstSpacing =
        MakeSet({2,  4,  6,  7,  8,  11, 13, 14, 15, 16, 17, 21, 23, 24, 25, 26, 28, 29, 31, 33, 36, 38,
                 39, 41, 43, 46, 48, 49, 51, 53, 56, 58, 59, 61, 63, 66, 68, 69, 71, 73, 76, 78, 79});
    static const std::bitset<80> secondSpacing =
        MakeSet({3,  5,  6,  7,  8,  12, 13, 14, 15, 16, 17, 22, 23, 24, 25, 27, 28, 29, 32, 33, 37, 38,
                 39, 42, 43, 47, 48, 49, 52, 53, 57, 58, 59, 62, 63, 67, 68, 69, 72, 73, 77, 78, 79});
    // Checked first because bitset::test throws for an index of 80 or more, and a negative code
    // would cast to a huge index.
    if (Code < 0 || Code >= 80) return false;
    if (Set == PositionSetFirstSpacing) return firstSpacing.test(static_cast<size_t>(Code));
    if (Set == PositionSetSecondSpacing) return secondSpacing.test(static_cast<size_t>(Code));
    return false;
}

}  // namespace zeth
