/*
 * Builds and applies 4x4 transforms in a row-vector convention: a point is the row (x, y, z, 1)
 * multiplied on the left of the matrix, so translation sits in row 3 and P*(A*B) applies A first.
 * Invert4 supplies the cofactor inverse to both the double and the float paths. The object
 * coordinate system of a direction feeds ObjectToWorld forward and WorldToObjectEx through a float
 * inverse. Extents corners feed the two zoom-to-fit scales, and PlaceWithin picks camera travel
 * and shrink per viewer axis. TMatrix is a separate dense, 1-based, column-stored matrix with
 * multiplication and an in-place LU solve.
 */
#include "cad/Matrices.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/Geometry.h"
#include "platform/MessageDialog.h"

namespace zeth::cad {

namespace {

// A plain message box of the kit (no question, one OK button).
void ShowPlainMessage(const std::string& Text) {
    MessageDlg(Text, TMsgDlgType::mtInformation, TMsgDlgButtons::OK);
}

// True only when all 16 entries are finite; WorldToObjectEx uses it to catch a system built from a
// zero or non-finite direction before inverting it.
bool IsFinite(const TMatrix4D& M) {
    for (const auto& Row : M.M)
        for (const double V : Row)
            if (!std::isfinite(V)) return false;
    return true;
}

// Cofactor inverse shared by both precisions; false when |det| < Epsilon or not finite.
template <class T, class TM>
bool Invert4(const TM& In, TM& Out, T Epsilon) {
    // Reads the entries as one flat row-major run, so TM's M must be a contiguous 4x4 array of T;
    // m[r*4+c] is row r, column c.
    const T* m = &In.M[0][0];
    // inv receives the adjugate, with each entry a signed 3x3 cofactor already transposed, so
    // dividing it by the determinant gives the inverse directly.
    T inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Laplace expansion along row 0: row 0 of the input against column 0 of the adjugate (inv[0],
    // inv[4], inv[8], inv[12]).
    const T det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Written as !(>=) so a NaN determinant also fails; an infinite one passes the first test but
    // fails isfinite.
    if (!(std::fabs(det) >= Epsilon) || !std::isfinite(det)) return false;
    const T f = T(1) / det;
    T* o = &Out.M[0][0];
    // Out may already be partly written when an entry overflows; InvertMatrix then discards it and
    // InvertMatrixF returns its default instead.
    for (int i = 0; i < 16; ++i) {
        o[i] = inv[i] * f;
        if (!std::isfinite(o[i])) return false;
    }
    return true;
}

}  // namespace

// Rotation about X with y' = y*C - z*S and z' = y*S + z*C; with C = 0, S = 1 the point (0,1,0)
// goes to (0,0,1).
TMatrix4D RotationXMatrix(double C, double S) {
    TMatrix4D R;
    R[1][1] = C;
    R[1][2] = S;
    R[2][1] = -S;
    R[2][2] = C;
    return R;
}

// Rotation about Y with x' = x*C - z*S and z' = x*S + z*C; with C = 0, S = 1 the point (1,0,0)
// goes to (0,0,1).
TMatrix4D RotationYMatrix(double C, double S) {
    TMatrix4D R;
    R[0][0] = C;
    R[0][2] = S;
    R[2][0] = -S;
    R[2][2] = C;
    return R;
}

// Rotation about Z with x' = x*C + y*S and y' = -x*S + y*C; with C = 0, S = 1 the point (1,0,0)
// goes to (0,-1,0).
TMatrix4D RotationZMatrix(double C, double S) {
    TMatrix4D R;
    R[0][0] = C;
    R[0][1] = -S;
    R[1][0] = S;
    R[1][1] = C;
    return R;
}

// A zero component flattens that axis and makes the determinant 0, so InvertMatrix then returns
// nullopt.
TMatrix4D ScaleMatrix(const TPoint3D& S) {
    TMatrix4D R;
    R[0][0] = S.X;
    R[1][1] = S.Y;
    R[2][2] = S.Z;
    return R;
}

// Row 3 holds the offset because points are rows multiplied on the left: (x, y, z, 1)*M adds T.
TMatrix4D TranslationMatrix(const TPoint3D& T) {
    TMatrix4D R;
    R[3][0] = T.X;
    R[3][1] = T.Y;
    R[3][2] = T.Z;
    return R;
}

// Row r becomes axis r, so a point (x, y, z) maps to x*AX + y*AY + z*AZ.
TMatrix4D AxesMatrix(const TPoint3D& AX, const TPoint3D& AY, const TPoint3D& AZ) {
    TMatrix4D R;
    const TPoint3D* Axes[3] = {&AX, &AY, &AZ};
    for (int r = 0; r < 3; ++r) {
        R[r][0] = Axes[r]->X;
        R[r][1] = Axes[r]->Y;
        R[r][2] = Axes[r]->Z;
        R[r][3] = 0.0;
    }
    return R;
}

TMatrix4D MatrixMultiply(const TMatrix4D& A, const TMatrix4D& B) {
    TMatrix4D R;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += A[i][k] * B[k][j];
            R[i][j] = s;
        }
    return R;
}

// Every branch builds a fresh value, so the result never refers to *A or *B.
std::optional<TMatrix4D> CombineMatrices(const TMatrix4D* A, const TMatrix4D* B) {
    if (!B) return A ? std::optional<TMatrix4D>(*A) : std::nullopt;
    if (!A) return *B;
    return MatrixMultiply(*A, *B);
}

// A zero w gives infinities or NaN; for a matrix whose column 3 is (0, 0, 0, 1), w is 1 and the
// division changes nothing.
TPoint3D TransformPoint(const TPoint3D& P, const TMatrix4D& M) {
    const double x = P.X * M[0][0] + P.Y * M[1][0] + P.Z * M[2][0] + M[3][0];
    const double y = P.X * M[0][1] + P.Y * M[1][1] + P.Z * M[2][1] + M[3][1];
    const double z = P.X * M[0][2] + P.Y * M[1][2] + P.Z * M[2][2] + M[3][2];
    const double w = P.X * M[0][3] + P.Y * M[1][3] + P.Z * M[2][3] + M[3][3];
    return {x / w, y / w, z / w};
}

// Same sums as TransformPoint without column 3 and the division; note the matrix comes first here
// and second there.
TPoint3D TransformPointAffine(const TMatrix4D& M, const TPoint3D& P) {
    return {P.X * M[0][0] + P.Y * M[1][0] + P.Z * M[2][0] + M[3][0],
            P.X * M[0][1] + P.Y * M[1][1] + P.Z * M[2][1] + M[3][1],
            P.X * M[0][2] + P.Y * M[1][2] + P.Z * M[2][2] + M[3][2]};
}

// 1e-300 rejects only determinants at the bottom of the double range, so nearly singular matrices
// still invert.
std::optional<TMatrix4D> InvertMatrix(const TMatrix4D& M) {
    TMatrix4D R;
    if (!Invert4<double>(M, R, 1e-300)) return std::nullopt;
    return R;
}

// Otherwise Base is the Y axis when N lies within 1/64 of the Z axis in both X and Y, else the Z
// axis; Ax = Base x N and Ay = N x Ax, both normalised, while N is used unnormalised as row 2.
// Example: N = (1,0,0) picks Base = Z, giving Ax = (0,1,0) and Ay = (0,0,1).
TMatrix4D ObjectCoordinateSystem(const TPoint3D& N) {
    if (PointsEqual(N, kZAxis, kPointEpsilon)) return kIdentityMatrix;
    constexpr double kArbitraryLimit = 1.0 / 64.0;
    const TPoint3D Base = std::fabs(N.X) < kArbitraryLimit && std::fabs(N.Y) < kArbitraryLimit ? kYAxis : kZAxis;
    const TPoint3D Ax = VectorNormalize(VectorCross(Base, N));
    const TPoint3D Ay = VectorNormalize(VectorCross(N, Ax));
    return AxesMatrix(Ax, Ay, N);
}

// Otherwise P maps to x*Ax + y*Ay + z*N; with N = (1,0,0), P = (1,0,0) lands at (0,1,0).
TPoint3D ObjectToWorld(const TPoint3D& N, const TPoint3D& P) {
    if (PointsEqual(N, kZAxis, kPointEpsilon)) return P;
    return TransformPoint(P, ObjectCoordinateSystem(N));
}

void WorldToObjectEx(const TPoint3D& N, const TPoint3D& P, TPoint3D& Result, TMatrix4D& Inverse,
                     TMatrix4D& Forward) {
    Forward = ObjectCoordinateSystem(N);
    if (!IsFinite(Forward)) {
        // A zero or non-finite direction has no system: both matrices stay the identity.
        Forward = kIdentityMatrix;
        Inverse = kIdentityMatrix;
    } else {
        // Forward stays in double precision, but Inverse is inverted in float and widened back, so
        // it carries float rounding.
        Inverse = SingleToMatrix(InvertMatrixF(MatrixToSingle(Forward)));
    }
    Result = TransformPoint(P, Inverse);
}

// Wrapper that discards both matrices.
TPoint3D WorldToObject(const TPoint3D& N, const TPoint3D& P) {
    TPoint3D Result;
    TMatrix4D Inverse, Forward;
    WorldToObjectEx(N, P, Result, Inverse, Forward);
    return Result;
}

// Narrows entry by entry; values beyond float range become infinities, which Invert4 then rejects.
TMatrix4F MatrixToSingle(const TMatrix4D& M) {
    TMatrix4F R;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) R[r][c] = static_cast<float>(M[r][c]);
    return R;
}

TMatrix4D SingleToMatrix(const TMatrix4F& M) {
    TMatrix4D R;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) R[r][c] = M[r][c];
    return R;
}

// Copies rows in order, so M[r][c] lands at r*4 + c; with row vectors the translation ends up at
// indices 12 to 14, where OpenGL's column-major layout expects it.
std::array<double, 16> MatrixToGL(const TMatrix4D& M) {
    std::array<double, 16> R{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) R[static_cast<size_t>(r * 4 + c)] = M[r][c];
    return R;
}

// Narrows to float; AffineToPoint widens back without restoring the lost digits.
TAffineVector PointToAffine(const TPoint3D& P) {
    return {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z)};
}

TPoint3D AffineToPoint(const TAffineVector& V) { return {V[0], V[1], V[2]}; }

TMatrix4F MatrixMultiplyF(const TMatrix4F& A, const TMatrix4F& B) {
    TMatrix4F R;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += A[i][k] * B[k][j];
            R[i][j] = s;
        }
    return R;
}

// 1e-30f sits near the bottom of float's normal range; on failure a default TMatrix4F is returned
// instead of a partial result.
TMatrix4F InvertMatrixF(const TMatrix4F& M) {
    TMatrix4F R;
    if (!Invert4<float>(M, R, 1e-30f)) return TMatrix4F{};
    return R;
}

// Clears Points first, then emits the Zmin layer and the Zmax layer, four corners each, X varying
// fastest.
void ExtentsCorners(const TCAD_ViewDimensions& E, TPointList& Points) {
    Points.clear();
    for (const double z : {E.Z.Min, E.Z.Max}) {
        Points.push_back({E.X.Min, E.Y.Min, z});
        Points.push_back({E.X.Max, E.Y.Min, z});
        Points.push_back({E.X.Min, E.Y.Max, z});
        Points.push_back({E.X.Max, E.Y.Max, z});
    }
}

// Same layout as ExtentsCorners with B giving the first layer; nothing requires A to be the
// smaller corner.
void BoxCorners(const TPoint3D& A, const TPoint3D& B, TPointList& Points) {
    Points.clear();
    for (const double z : {B.Z, A.Z}) {
        Points.push_back({B.X, B.Y, z});
        Points.push_back({A.X, B.Y, z});
        Points.push_back({B.X, A.Y, z});
        Points.push_back({A.X, A.Y, z});
    }
}

// Each corner goes through TransformPoint, so a projective M also applies its division by w.
void TransformedBoxCorners(const TPoint3D& A, const TPoint3D& B, const TMatrix4D& M, TPointList& Points) {
    BoxCorners(A, B, Points);
    for (auto& P : Points) P = TransformPoint(P, M);
}

double OrthoFitScale(const TCAD_ViewDimensions& E, int32_t Width, int32_t Height) {
    const double SX = E.X.Size();
    const double SY = E.Y.Size();
    const bool FlatX = std::fabs(SX) <= 1e-16;
    const bool FlatY = std::fabs(SY) <= 1e-16;
    if ((FlatX && FlatY) || Width <= 0 || Height <= 0 || !std::isfinite(SX) || !std::isfinite(SY)) return 1.0;
    const double W = Width, H = Height;
    // a is the viewer's aspect ratio. Example: X size 200, Y size 100 in a 400 x 100 viewer fails
    // 400 < 200*(100/100), so the height is fitted and a = 4 gives 100/(100*4) = 0.25; in a 200 x
    // 200 viewer 200 < 400 holds and a = 1 gives 100/200 = 0.5.
    const double a = W / H;
    // Fit the width when the drawing is relatively wider than the viewer, or has no height at all.
    if (FlatY || (!FlatX && W < SX * (H / SY))) return a > 1.0 ? 100.0 / SX : 100.0 / (SX * H / W);
    return a > 1.0 ? 100.0 / (SY * W / H) : 100.0 / SY;
}

double ProjectedFitScale(const TCAD_ViewDimensions& E, int32_t Width, int32_t Height,
                         const TMatrix4D& ViewMatrix, const TProjectOffsetFunc& Project) {
    // Only a drawing flat in both X and Y returns early; a flat Z does not matter because all
    // eight corners are projected.
    if (std::fabs(E.X.Size()) <= 1e-16 && std::fabs(E.Y.Size()) <= 1e-16) return 1.0;
    TPointList Corners;
    ExtentsCorners(E, Corners);
    constexpr double Inf = std::numeric_limits<double>::infinity();
    double MinX = Inf, MinY = Inf, MaxX = -Inf, MaxY = -Inf;
    bool Any = false;
    for (const auto& C : Corners) {
        double X = 0.0, Y = 0.0;
        // Corners the projection rejects are skipped, so the box covers only those that land.
        if (!Project(C, &ViewMatrix, X, Y)) continue;
        MinX = std::min(MinX, X), MaxX = std::max(MaxX, X);
        MinY = std::min(MinY, Y), MaxY = std::max(MaxY, Y);
        Any = true;
    }
    if (!Any) return 1.0;
    const double BoxHeight = MaxY - MinY;
    const double BoxWidth = MaxX - MinX;
    // A zero box extent uses the viewer size itself as the ratio. Example: a 200 x 100 pixel box
    // in an 800 x 600 viewer gives rx = 4, ry = 6, so 0.95 * 4 = 3.8.
    const double ry = BoxHeight == 0.0 ? Height : Height / BoxHeight;
    const double rx = BoxWidth == 0.0 ? Width : Width / BoxWidth;
    return 0.95 * std::min(rx, ry);
}

// Only the first min(A.size(), B.size()) points are used; each moving point i stays within +-Half
// for travels between (-Half - A[i]) / B[i] and (Half - A[i]) / B[i].
TAxisPlacement PlaceWithin(const std::vector<double>& A, const std::vector<double>& B, double Half) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    // The travels that keep each moving point within, intersected; a point that does not move
    // only counts by how far out it stays.
    double Lo = -Inf, Hi = Inf, Fixed = 0.0;
    for (size_t i = 0; i < A.size() && i < B.size(); ++i) {
        if (B[i] == 0.0) {
            Fixed = std::max(Fixed, std::fabs(A[i]));
            continue;
        }
        // Example: A = 150, B = 1, Half = 100 gives T1 = -250 and T2 = -50.
        const double T1 = (-Half - A[i]) / B[i], T2 = (Half - A[i]) / B[i];
        Lo = std::max(Lo, std::min(T1, T2));
        Hi = std::min(Hi, std::max(T1, T2));
    }
    const auto Farthest = [&](double T) {
        double F = Fixed;
        for (size_t i = 0; i < A.size() && i < B.size(); ++i) F = std::max(F, std::fabs(A[i] + B[i] * T));
        return F;
    };
    TAxisPlacement P;
    // With no moving points Lo and Hi stay infinite and Move is 0; otherwise the travel nearest
    // zero in [Lo, Hi] is taken, so [-250, -50] gives Move = -50 and a farthest offset of exactly
    // 100.
    if (Lo <= Hi) {
        P.Move = Lo > 0.0 ? Lo : (Hi < 0.0 ? Hi : 0.0);
    } else {
        // The farthest offset is convex in the travel, and its least value lies between the
        // bounds that cross: a golden-section search finds it.
        constexpr double G = 0.6180339887498949;
        // Hi < Lo here. Example: A = (-150, 150), B = (1, 1), Half = 100 give [50, 250] and [-250,
        // -50], so the search runs over [-50, 50] and settles near 0, where the farthest offset is
        // 150.
        double L = Hi, R = Lo;
        for (int k = 0; k < 200 && R - L > 0.0; ++k) {
            const double M1 = R - G * (R - L), M2 = L + G * (R - L);
            if (Farthest(M1) <= Farthest(M2))
                R = M2;
            else
                L = M1;
        }
        P.Move = (L + R) / 2.0;
    }
    const double F = Farthest(P.Move);
    // Continuing, 150 > 100 gives Shrink = 100/150, about 0.667; the F > 0 test keeps a zero F
    // from being divided into when Half is negative.
    if (F > Half && F > 0.0) P.Shrink = Half / F;
    return P;
}

// ---- TMatrix ---------------------------------------------------------------------------------------------

TMatrix::TMatrix(int32_t ColCount, int32_t RowCount) { SetSize(ColCount, RowCount); }

// FData holds one vector per column, so Col picks the outer vector.
double TMatrix::Get(int32_t Col, int32_t Row) const {
    return Inside(Col, Row) ? FData[static_cast<size_t>(Col - 1)][static_cast<size_t>(Row - 1)] : 0.0;
}

void TMatrix::Set(int32_t Col, int32_t Row, double Value) {
    if (Inside(Col, Row)) At(Col, Row) = Value;
}

void TMatrix::Fill(double Value) {
    for (auto& Column : FData) std::fill(Column.begin(), Column.end(), Value);
}

// Negative counts become 0, and every entry is reset to 0, so old contents are lost even when the
// size stays the same.
void TMatrix::SetSize(int32_t ColCount, int32_t RowCount) {
    FColCount = std::max(ColCount, 0);
    FRowCount = std::max(RowCount, 0);
    FData.assign(static_cast<size_t>(FColCount), std::vector<double>(static_cast<size_t>(FRowCount), 0.0));
}

void TMatrix::Assign(const TMatrix& Source) {
    FColCount = Source.FColCount;
    FRowCount = Source.FRowCount;
    FData = Source.FData;
}

// The result has B's columns and A's rows; A.Get(k, i) is A at row i, column k, so this is the
// usual row-by-column product.
void TMatrix::Multiply(const TMatrix& A, const TMatrix& B) {
    if (A.FColCount != B.FRowCount) {
        ShowPlainMessage("Diese Matrizen können nicht multipliziert werden");
        return;
    }
    // Built apart, so A or B may be this matrix.
    TMatrix R(B.FColCount, A.FRowCount);
    for (int32_t i = 1; i <= A.FRowCount; ++i)
        for (int32_t j = 1; j <= B.FColCount; ++j) {
            double s = 0.0;
            for (int32_t k = 1; k <= A.FColCount; ++k) s += A.Get(k, i) * B.Get(j, k);
            R.At(j, i) = s;
        }
    *this = std::move(R);
}

// Factorises in place: afterwards the entries below the diagonal hold L's multipliers (unit
// diagonal implied) and the rest holds U, rows permuted as Perm records. Example: rows (0,1) and
// (2,3) with B = (1,5): column 1 pivots on row 2, Perm = (2,1), the multiplier is 0, forward
// substitution gives y = (5,1), and back substitution gives x2 = 1, x1 = (5 - 3)/2 = 1.
void TMatrix::Solve(const TMatrix& B, TMatrix& X, bool ShowMessage) {
    const int32_t n = FRowCount;
    // Both checks run before any change, so on this error Self is untouched; a zero pivot later
    // throws with Self part-factorised.
    if (FColCount != n || B.FRowCount != n) throw EMathError("Matrix Not Square.");
    // Perm[i] is the row of B that lands in row i (the permutation matrix P as an index vector).
    std::vector<int32_t> Perm(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) Perm[static_cast<size_t>(i)] = i;
    for (int32_t k = 1; k <= n; ++k) {
        // The last column has no rows below to pivot from, but its pivot is still checked for
        // zero.
        if (k < n) {
            int32_t r = k;
            double Best = std::fabs(At(k, k));
            for (int32_t i = k + 1; i <= n; ++i)
                if (std::fabs(At(k, i)) > Best) {
                    Best = std::fabs(At(k, i));
                    r = i;
                }
            if (r != k) {
                // Whole rows are swapped, including multipliers already stored left of column k,
                // which keeps L matched to the permuted rows.
                for (int32_t j = 1; j <= n; ++j) std::swap(At(j, k), At(j, r));
                std::swap(Perm[static_cast<size_t>(k)], Perm[static_cast<size_t>(r)]);
            }
        }
        if (At(k, k) == 0.0) {
            if (ShowMessage) ShowPlainMessage(std::to_string(k));
            throw EMathError("Null-Wert in der Matrixdiagonalen");
        }
        if (k < n) {
            for (int32_t i = k + 1; i <= n; ++i) {
                // The multiplier overwrites the entry it eliminates, becoming L's entry for row i.
                const double m = At(k, i) / At(k, k);
                At(k, i) = m;
                for (int32_t j = k + 1; j <= n; ++j) At(j, i) -= m * At(j, k);
            }
        }
    }
    std::vector<double> y(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t i = 1; i <= n; ++i) {
        // Row i of the permuted system takes B's entry from row Perm[i]; this solves L*y = P*B
        // using L's unit diagonal.
        double s = B.Get(1, Perm[static_cast<size_t>(i)]);
        for (int32_t j = 1; j < i; ++j) s -= At(j, i) * y[static_cast<size_t>(j)];
        y[static_cast<size_t>(i)] = s;
    }
    // Built apart, so X may be B or this matrix.
    TMatrix R(1, n);
    // Back substitution from the last row upward divides by U's diagonal, which the zero check has
    // kept nonzero.
    for (int32_t i = n; i >= 1; --i) {
        double s = y[static_cast<size_t>(i)];
        for (int32_t j = i + 1; j <= n; ++j) s -= At(j, i) * R.At(1, j);
        R.At(1, i) = s / At(i, i);
    }
    X = std::move(R);
}

}  // namespace zeth::cad
