// Chart lookups for the panel bending check, plus the sets of anchor layouts that the design
// runs test for spacings. A chart holds several curves, one per ratio of edge distance to panel
// size; a lookup reads the coefficient off the two nearest curves and blends between them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zeth {

// Y0 + (X − X0) × (Y1 − Y0) / (X1 − X0); the mean of Y0 and Y1 when X1 = X0.
double LinearInterpolate(double Y1, double X1, double Y0, double X0, double X);

struct TNomoPoint {
    double X = 0;
    double Y = 0;
};

// One curve of a nomogram, its points kept in ascending X.
class TNomoLine {
  public:
    TNomoLine(int32_t Key, bool Symmetric) : Key(Key), Symmetric(Symmetric) {}

    // Replaces the Y of a point with exactly this X, else inserts the point in X order.
    void AddPoint(double X, double Y);
    // The curve's Y at X, its end segments extended; with Symmetric an X below 1 counts as 1 / X.
    // No points: 2147483647; one point: its Y.
    double Interpolate(double X) const;
    int32_t GetCount() const { return static_cast<int32_t>(Points.size()); }

    std::vector<TNomoPoint> Points;
    int32_t Key;  // the curve's parameter × 1000, rounded half to even
    bool Symmetric;
};

class TNomogramm {
  public:
    // Adds a point (X, Y) to the curve of parameter Param, creating the curve when needed.
    // Points with X not above 0 are ignored.
    void AddPoint(double Y, double X, double Param);
    // Sets the flag of the nomogram and of every curve.
    void SetSymmetric(bool Value);
    // Coefficient of a panel Width × Height [mm] with anchor edge distances EdgeX, EdgeY [mm]: the
    // larger of the values at the relative edge distances EdgeX / Width and EdgeY / Height, in 0..1000.
    // 1000 for a panel under 1 mm or an edge distance outside the curves.
    double Lookup(int32_t Width, int32_t Height, int32_t EdgeX, int32_t EdgeY) const;
    int32_t GetCount() const { return static_cast<int32_t>(Lines.size()); }

    std::vector<std::unique_ptr<TNomoLine>> Lines;  // in the order of creation
    bool Symmetric = false;

  private:
    TNomoLine* FindLine(int32_t Key) const;
    // Value across the curves at relative edge distance P for aspect ratio Ratio; false when P lies
    // outside the curves.
    bool CurveValue(double P, double Ratio, double& Value) const;
};

// The moment tables of the mother panel's bending check.
enum class TMomentTable {
    A,  // uniform bearing
    B,  // non-uniform bearing
    C,  // uniform bearing, restraint
};

// A symmetric nomogram filled with one moment table (parameter: relative edge distance,
// X: aspect ratio, Y: moment coefficient).
TNomogramm CreateMomentNomogramm(TMomentTable Table);

// Arrangement sets of the facade-plug load cases.
inline constexpr int32_t PositionSetFirstSpacing = 0;   // arrangements with a first anchor spacing
inline constexpr int32_t PositionSetSecondSpacing = 2;  // arrangements with a second anchor spacing

// Whether arrangement Code (0..79) belongs to Set; False for any other set or code.
bool IsInPositionSet(int32_t Set, int32_t Code);

}  // namespace zeth
