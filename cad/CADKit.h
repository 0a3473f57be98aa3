// The drawing kit's shared vocabulary: point and matrix records, the dynamic arrays, screen points,
// colour indices, the fixed ids of the document's id space, the object-snap bits, entity type codes
// and small strong angle types. Both the core and the OpenGL half include it; it has no behaviour
// beyond trivial constructors.
#pragma once

#include <array>
#include <cstdint>
#include <numbers>
#include <vector>

namespace zeth::cad {

// ---- angles -------------------------------------------------------------------------------------
// Degrees and radians are distinct types so that a swapped or mislabelled angle does not compile.
struct TDegrees {
    double Value = 0.0;
    constexpr TDegrees() = default;
    constexpr explicit TDegrees(double V) : Value(V) {}
    friend constexpr TDegrees operator+(TDegrees A, TDegrees B) { return TDegrees(A.Value + B.Value); }
    friend constexpr TDegrees operator-(TDegrees A, TDegrees B) { return TDegrees(A.Value - B.Value); }
    friend constexpr TDegrees operator-(TDegrees A) { return TDegrees(-A.Value); }
    friend constexpr bool operator==(TDegrees, TDegrees) = default;
};

struct TRadians {
    double Value = 0.0;
    constexpr TRadians() = default;
    constexpr explicit TRadians(double V) : Value(V) {}
    friend constexpr TRadians operator+(TRadians A, TRadians B) { return TRadians(A.Value + B.Value); }
    friend constexpr TRadians operator-(TRadians A, TRadians B) { return TRadians(A.Value - B.Value); }
    friend constexpr TRadians operator-(TRadians A) { return TRadians(-A.Value); }
    friend constexpr bool operator==(TRadians, TRadians) = default;
};

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

constexpr TRadians ToRadians(TDegrees A) { return TRadians(A.Value * kPi / 180.0); }
constexpr TDegrees ToDegrees(TRadians A) { return TDegrees(A.Value * 180.0 / kPi); }

// ---- points -------------------------------------------------------------------------------------
// A point or vector in drawing units.
struct TPoint3D {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    friend constexpr bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

struct TPoint2D {
    double X = 0.0;
    double Y = 0.0;
    friend constexpr bool operator==(const TPoint2D&, const TPoint2D&) = default;
};

// A weighted control point of a rational curve (W is the weight).
struct TPoint4D {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 0.0;
    friend constexpr bool operator==(const TPoint4D&, const TPoint4D&) = default;
};

// A pixel of a view: X to the right, Y downwards from the top-left corner.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// The four face indices of a polyface mesh face.
struct TFace4 {
    int32_t V[4] = {0, 0, 0, 0};
};

// The dynamic arrays of the kit (0-based, length = element count).
using TPointList = std::vector<TPoint3D>;
using TPointList4D = std::vector<TPoint4D>;
using TBulgelist = std::vector<double>;
using TDoubleArray = std::vector<double>;
using TPointxyList = std::vector<TPoint>;
using TFaceList = std::vector<TFace4>;

// ---- matrices -----------------------------------------------------------------------------------
// A 4 x 4 transformation in double precision: four rows of four, points as row vectors (P * M),
// translation in the fourth row. In memory this is the column-major layout OpenGL's matrix calls
// take, so it is handed to them unchanged.
struct TMatrix4D {
    double M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    constexpr double* operator[](int Row) { return M[Row]; }
    constexpr const double* operator[](int Row) const { return M[Row]; }
    const double* Data() const { return &M[0][0]; }
    friend constexpr bool operator==(const TMatrix4D&, const TMatrix4D&) = default;
};

// The same in single precision, the form the scene's rotations (arcball, stored views) keep.
struct TMatrix4F {
    float M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    constexpr float* operator[](int Row) { return M[Row]; }
    constexpr const float* operator[](int Row) const { return M[Row]; }
    friend constexpr bool operator==(const TMatrix4F&, const TMatrix4F&) = default;
};

using TAffineVector = std::array<float, 3>;
using TVector4F = std::array<float, 4>;

// ---- shared constants ---------------------------------------------------------------------------
constexpr TPoint3D kOrigin{0.0, 0.0, 0.0};
constexpr TPoint3D kXAxis{1.0, 0.0, 0.0};
constexpr TPoint3D kYAxis{0.0, 1.0, 0.0};
constexpr TPoint3D kZAxis{0.0, 0.0, 1.0};  // the default extrusion of every entity
constexpr TMatrix4D kIdentityMatrix{};

// The tolerance within which the kit takes two points as equal.
constexpr double kPointEpsilon = 1e-10;
// The largest Integer; extents start from it.
constexpr int32_t kMaxInt = 2147483647;

// ---- colour indices -----------------------------------------------------------------------------
// 0 ByBlock, 1..255 palette colours, 256 ByLayer.
constexpr int16_t clByBlock = 0;
constexpr int16_t clByLayer = 256;
constexpr int32_t kPaletteSize = 257;
constexpr int16_t clRed = 1;
constexpr int16_t clBlack = 7;
constexpr int16_t clLightGrey = 9;

// ---- fixed ids of the document's id space --------------------------------------------------------
constexpr int32_t idDocument = -1;
constexpr int32_t idLayerList = -2;
constexpr int32_t idLTypeList = -3;
constexpr int32_t idBlockList = -4;
constexpr int32_t idTextStyleList = -5;
constexpr int32_t idPaperSpaceList = -6;
constexpr int32_t idLayoutList = -7;
constexpr int32_t idModelSpaceList = -8;
constexpr int32_t idDimStyleList = -10;
// Object-tree nodes take ids from here downwards.
constexpr int32_t idFirstObject = -100;
// The kind mask every header-variable node and table carries.
constexpr int32_t kKindMaskAll = 2147483647;

// ---- object-tree node kinds ----------------------------------------------------------------------
constexpr uint8_t nkFolder = 100;
constexpr uint8_t nkGroup = 101;
constexpr uint8_t nkObject = 102;

// ---- object snaps (the bits of the OSMODE header variable) ---------------------------------------
enum TOSMode : int16_t {
    osEndPoint = 1,
    osMidPoint = 2,
    osCenter = 4,
    osNode = 8,
    osQuadrant = 16,
    osIntersection = 32,
    osInsertion = 64,
    osPerpendicular = 128,
};

// ---- entity type codes (stored numbers; never renumber) ------------------------------------------
enum TEntityTypeCode : uint8_t {
    etPoint = 1,
    etLine = 2,
    etCircle = 3,
    etArc = 4,
    etText = 5,
    etAttrib = 6,
    etAttdef = 7,
    etEllipse = 8,
    etInsert = 9,
    etLWPolyline = 12,
    et3DFace = 13,
    etSolid = 14,
    etPolyfaceMesh = 15,
    etPolygonMesh = 16,
    etMText = 17,
    etRay = 18,
    etSpline = 19,
    etHatch = 20,
    etPolyline = 21,
    etRoundArrow = 24,
    etArrow = 25,
    etLight = 26,
    etViewport = 29,
    etLeader = 31,
    etPlane = 34,
    etShadowPlane = 35,
};

// ---- entity list kinds ---------------------------------------------------------------------------
constexpr uint8_t lkPlain = 0;
constexpr uint8_t lkBlockInsert = 1;
constexpr uint8_t lkLineTypeCache = 2;
constexpr uint8_t lkHatchPattern = 3;
constexpr uint8_t lkObject = 102;

// ---- highlight states of an entity list ----------------------------------------------------------
constexpr uint8_t hsNormal = 0;
constexpr uint8_t hsPicked = 1;
constexpr uint8_t hsOthersPicked = 2;
constexpr uint8_t hsInitial = 3;

// ---- mouse input ---------------------------------------------------------------------------------
enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Shift state bits of a mouse or key event.
enum TShiftStateBits : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
};
using TShiftState = uint8_t;

}  // namespace zeth::cad
