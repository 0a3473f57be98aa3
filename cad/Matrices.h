// Matrix machinery of the kit: constructors and point transforms of TMatrix4D, the object
// coordinate system of an extrusion direction (the arbitrary-axis rule), conversions to and from
// single precision, the dense matrix TMatrix with its LU solver, and the drawing extents with the
// zoom-to-fit scales computed from them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "cad/CADKit.h"

namespace zeth::cad {

// A failed matrix computation ("Matrix Not Square.", a zero pivot).
class EMathError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// ---- TMatrix4D -------------------------------------------------------------------------------------
TMatrix4D RotationYMatrix(double C, double S);
TMatrix4D RotationZMatrix(double C, double S);
TMatrix4D RotationXMatrix(double C, double S);
TMatrix4D ScaleMatrix(const TPoint3D& S);
TMatrix4D TranslationMatrix(const TPoint3D& T);
// Identity with rows 0 to 2 replaced by the three axes.
TMatrix4D AxesMatrix(const TPoint3D& AX, const TPoint3D& AY, const TPoint3D& AZ);
// R = A * B.
TMatrix4D MatrixMultiply(const TMatrix4D& A, const TMatrix4D& B);
// A * B where either may be absent: the other one alone; none when both are absent. The result is a
// value of its own, so nested or repeated calls never share a buffer.
std::optional<TMatrix4D> CombineMatrices(const TMatrix4D* A, const TMatrix4D* B);
// (P, 1) * M divided by w.
TPoint3D TransformPoint(const TPoint3D& P, const TMatrix4D& M);
// (P, 1) * M without the division by w.
TPoint3D TransformPointAffine(const TMatrix4D& M, const TPoint3D& P);
// Inverse in double precision; nullopt when the determinant's magnitude is below 1e-300.
std::optional<TMatrix4D> InvertMatrix(const TMatrix4D& M);

// ---- object coordinate systems ---------------------------------------------------------------------
// The axes of the object coordinate system of extrusion direction N (the arbitrary-axis rule):
// identity for the Z axis within 1e-10.
TMatrix4D ObjectCoordinateSystem(const TPoint3D& N);
TPoint3D ObjectToWorld(const TPoint3D& N, const TPoint3D& P);
// World into object coordinates. The inverse is computed in single precision, so results carry
// single-precision rounding (the stored drawings were made that way).
TPoint3D WorldToObject(const TPoint3D& N, const TPoint3D& P);
void WorldToObjectEx(const TPoint3D& N, const TPoint3D& P, TPoint3D& Result, TMatrix4D& Inverse,
                     TMatrix4D& Forward);

// ---- single precision ------------------------------------------------------------------------------
TMatrix4F MatrixToSingle(const TMatrix4D& M);
TMatrix4D SingleToMatrix(const TMatrix4F& M);
std::array<double, 16> MatrixToGL(const TMatrix4D& M);
TAffineVector PointToAffine(const TPoint3D& P);
TPoint3D AffineToPoint(const TAffineVector& V);
TMatrix4F MatrixMultiplyF(const TMatrix4F& A, const TMatrix4F& B);
// Single-precision inverse; the identity when the determinant's magnitude is below 1e-30.
TMatrix4F InvertMatrixF(const TMatrix4F& M);

// ---- extents -----------------------------------------------------------------------------------------
// The extent of a drawing along one axis.
class TCAD_ViewDimension {
  public:
    double Min = 0.0;
    double Max = 0.0;
    void Assign(const TCAD_ViewDimension& Source) {
        Min = Source.Min;
        Max = Source.Max;
    }
    // Maximum first.
    void SetRange(double AMax, double AMin) {
        Max = AMax;
        Min = AMin;
    }
    void SetMin(double Value) { Min = Value; }
    void SetMax(double Value) { Max = Value; }
    double Size() const { return Max - Min; }
};

// The extents of a drawing along X, Y and Z.
class TCAD_ViewDimensions {
  public:
    TCAD_ViewDimension X, Y, Z;
    void Assign(const TCAD_ViewDimensions& Source) {
        X.Assign(Source.X);
        Y.Assign(Source.Y);
        Z.Assign(Source.Z);
    }
    // The three maxima come first.
    void SetExtents(double XMax, double YMax, double ZMax, double XMin, double YMin, double ZMin) {
        X.SetRange(XMax, XMin);
        Y.SetRange(YMax, YMin);
        Z.SetRange(ZMax, ZMin);
    }
};

// The 8 corners: (Xmin,Ymin,Zmin), (Xmax,Ymin,Zmin), (Xmin,Ymax,Zmin), (Xmax,Ymax,Zmin), then Zmax.
void ExtentsCorners(const TCAD_ViewDimensions& E, TPointList& Points);
// The 8 corners: (B.X,B.Y,B.Z), (A.X,B.Y,B.Z), (B.X,A.Y,B.Z), (A.X,A.Y,B.Z), then with A.Z.
void BoxCorners(const TPoint3D& A, const TPoint3D& B, TPointList& Points);
void TransformedBoxCorners(const TPoint3D& A, const TPoint3D& B, const TMatrix4D& M, TPointList& Points);

// Scene scale that fits the X and Y extents into a Width x Height viewer for an orthogonal camera
// at focal length 1 (the larger viewer side spans 100 / scale). 1.0 for empty extents or an empty
// viewer; an extent flat in one axis fits by the other.
double OrthoFitScale(const TCAD_ViewDimensions& E, int32_t Width, int32_t Height);

// Projects a world point, passed through the matrix, to a view pixel; false when it cannot.
using TProjectFunc = std::function<bool(const TPoint3D& Point, const TMatrix4D* Matrix, TPoint& Pixel)>;
// Projects a world point, passed through the matrix, to where it lands on the viewer: pixels from
// the viewer's centre (X to the right, Y down) as unrounded doubles; false when it lands nowhere.
using TProjectOffsetFunc =
    std::function<bool(const TPoint3D& Point, const TMatrix4D* Matrix, double& X, double& Y)>;
// Fit factor through the real projection: 0.95 times the smaller of the viewer-to-screen-box ratios.
// The box is measured in fractions of a pixel, so a drawing projected to a speck is measured as
// exactly as a large one; 1.0 for extents flat in X and Y or when no corner could be projected.
double ProjectedFitScale(const TCAD_ViewDimensions& E, int32_t Width, int32_t Height,
                         const TMatrix4D& ViewMatrix, const TProjectOffsetFunc& Project);

// Where a drawing goes along one axis of the viewer. Its points lie at offsets A[i] from the viewer's
// centre (pixels) and move by B[i] for each unit the camera travels along that axis. Move is the
// shortest travel that brings every point within +-Half. Where no travel does, Move is the travel that
// leaves the farthest point nearest the centre, and Shrink (below 1) the factor about the centre that
// then brings it within. Points already within give Move 0 and Shrink 1.
struct TAxisPlacement {
    double Move = 0.0;
    double Shrink = 1.0;
};
TAxisPlacement PlaceWithin(const std::vector<double>& A, const std::vector<double>& B, double Half);

// ---- dense matrix ------------------------------------------------------------------------------------
// A dense matrix addressed (Col, Row), both 1-based. A column vector has one column.
class TMatrix {
  public:
    TMatrix(int32_t ColCount, int32_t RowCount);
    int32_t ColCount() const { return FColCount; }
    int32_t RowCount() const { return FRowCount; }
    // 0 outside the matrix.
    double Get(int32_t Col, int32_t Row) const;
    // Does nothing outside the matrix.
    void Set(int32_t Col, int32_t Row, double Value);
    void Fill(double Value);
    void SetSize(int32_t ColCount, int32_t RowCount);
    void Assign(const TMatrix& Source);
    // Self := A * B. Sizes that do not fit show a message and change nothing.
    void Multiply(const TMatrix& A, const TMatrix& B);
    // Solves Self * X = B for the column vector X by LU decomposition with partial pivoting;
    // Self is overwritten. Raises EMathError for a size mismatch or a zero pivot; a zero pivot is
    // also shown as a message unless ShowMessage is false (callers that draw handle it silently).
    void Solve(const TMatrix& B, TMatrix& X, bool ShowMessage = true);

  private:
    bool Inside(int32_t Col, int32_t Row) const {
        return Col >= 1 && Col <= FColCount && Row >= 1 && Row <= FRowCount;
    }
    double& At(int32_t Col, int32_t Row) { return FData[static_cast<size_t>(Col - 1)][static_cast<size_t>(Row - 1)]; }
    int32_t FColCount = 0;
    int32_t FRowCount = 0;
    std::vector<std::vector<double>> FData;
};

}  // namespace zeth::cad
