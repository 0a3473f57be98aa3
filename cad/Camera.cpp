/*
 * Keeps a view's camera state: the root node's placement frame, a bounded stack of stored views,
 * and the model-view and projection matrices built on the CPU from the camera's fields. StoreView
 * snapshots the camera fields, the arcball (through a TUniversalObject node) and the root's turn.
 * RestorePreviousView and RestorePreviousZoom pop that snapshot back, both through LoadZoom for
 * the shared zoom fields. ModelViewMatrix and ProjectionMatrix only read fields, so they can be
 * called any number of times after any change.
 */
#include "cad/Camera.h"

#include <cmath>

#include "cad/Geometry.h"
#include "objectstore/UniversalObject.h"

namespace zeth::cad {

namespace {

// A fresh node for TArcball::SaveToNode / LoadFromNode, used by each stored view and by Assign.
std::unique_ptr<TUniversalObject> NewStateNode() {
    return std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, std::string(), nullptr);
}

// A positive, finite factor; anything else counts as 1.
double SaneFactor(double V) { return std::isfinite(V) && V > 0.0 ? V : 1.0; }

}  // namespace

// ---- root ------------------------------------------------------------------------------------------------

void TGLPumoBaseRootClass::SetOrientation(const TPoint3D& ADirection, const TPoint3D& AUp) {
    // The three rows form an orthonormal frame: Z along the direction, X perpendicular to up and
    // Z, and Y recomputed from Z and X, so an up not quite perpendicular to the direction is
    // straightened.
    const TPoint3D Z = VectorNormalize(ADirection);
    const TPoint3D X = VectorNormalize(VectorCross(AUp, Z));
    const TPoint3D Y = VectorCross(Z, X);
    // A zero direction, or an up parallel to it, breaks the frame; a non-finite component anywhere
    // makes the call leave the matrix as it was.
    if (!std::isfinite(X.X + X.Y + X.Z + Y.X + Y.Y + Y.Z + Z.X + Z.Y + Z.Z)) return;
    // Only rows 0 to 2 are written; row 3, the position, is untouched.
    const TPoint3D* Rows[3] = {&X, &Y, &Z};
    for (int r = 0; r < 3; ++r) {
        Matrix[r][0] = Rows[r]->X;
        Matrix[r][1] = Rows[r]->Y;
        Matrix[r][2] = Rows[r]->Z;
    }
}

// Direction along kZAxis with up along kYAxis gives X = Y × Z, so the rows are the unit axes
// again.
void TGLPumoBaseRootClass::ResetRotation() { SetOrientation(kZAxis, kYAxis); }

void TGLPumoBaseRootClass::RotateAbout(int32_t Axis, TDegrees Angle) {
    const double c = std::cos(ToRadians(Angle).Value), s = std::sin(ToRadians(Angle).Value);
    // The frame's axes turn about one of themselves: a rotation in local coordinates, applied first.
    TMatrix4D R;
    // a and b are the two other axes, in cyclic order. For Turn (Axis 1), a = 2 and b = 0: the new
    // Z row is c·Z + s·X and the new X row is −s·Z + c·X, so at 90 degrees Z becomes X and X
    // becomes −Z. Multiplying R on the left mixes rows, which are the node's own axes.
    const int a = (Axis + 1) % 3, b = (Axis + 2) % 3;
    R[a][a] = c, R[a][b] = s, R[b][a] = -s, R[b][b] = c;
    Matrix = MatrixMultiply(R, Matrix);  // R's fourth row is (0, 0, 0, 1): the position stays
}

void TGLPumoBaseRootClass::Pitch(TDegrees Angle) { RotateAbout(0, Angle); }
void TGLPumoBaseRootClass::Turn(TDegrees Angle) { RotateAbout(1, Angle); }
void TGLPumoBaseRootClass::Roll(TDegrees Angle) { RotateAbout(2, Angle); }

// ---- view memory -------------------------------------------------------------------------------------------

TViewMemoryItem::TViewMemoryItem() : ArcballState(NewStateNode()) {}
TViewMemoryItem::~TViewMemoryItem() = default;

// Takes the back of the vector, where Push appends, so the newest item comes out first.
std::unique_ptr<TViewMemoryItem> TViewMemory::Pop() {
    if (FItems.empty()) return nullptr;
    auto Item = std::move(FItems.back());
    FItems.pop_back();
    return Item;
}

// Erasing the front shifts every other item; with at most 101 items this stays small.
void TViewMemory::DropOldest() {
    if (!FItems.empty()) FItems.erase(FItems.begin());
}

// ---- camera --------------------------------------------------------------------------------------------------

TCADCamera::TCADCamera() : FRoot(std::make_unique<TGLPumoBaseRootClass>()) {}

// SceneScale, NearPlaneBias, DistanceMargin, the arcball, the root and the view memory keep their
// values.
void TCADCamera::SetDefaults() {
    DepthOfView = 2000.0;
    FocalLength = 1.0;
    CameraStyle = TCameraStyle::Orthogonal;
    Position = {0, 0, 1000};
    Direction = {0, 0, -1};
    Up = {0, 1, 0};
}

void TCADCamera::StoreView() {
    auto Item = std::make_unique<TViewMemoryItem>();
    FArcball.SaveToNode(Item->ArcballState.get());
    Item->Position = Position;
    Item->Up = Up;
    Item->Direction = Direction;
    Item->FocalLength = FocalLength;
    Item->DepthOfView = DepthOfView;
    Item->SceneScale = SceneScale;
    Item->CameraStyle = CameraStyle;
    Item->RootUp = FRoot->Up();
    Item->RootDirection = FRoot->Direction();
    FViewMemory.Push(std::move(Item));
    // The check follows the push, so the memory holds at most kCapacity items after each call.
    if (FViewMemory.Count() > TViewMemory::kCapacity) FViewMemory.DropOldest();
}

bool TCADCamera::RestorePreviousView() {
    // With the guard at 2, these pops never empty the memory: at least one stored view always
    // remains.
    if (FViewMemory.Count() < 2) return false;
    const auto Item = FViewMemory.Pop();
    FArcball.LoadFromNode(Item->ArcballState.get());
    Up = Item->Up;
    Direction = Item->Direction;
    // SetOrientation keeps the root's position row, so only its turn comes back.
    FRoot->SetOrientation(Item->RootDirection, Item->RootUp);
    LoadZoom(*Item);
    return true;
}

bool TCADCamera::RestorePreviousZoom() {
    if (FViewMemory.Count() < 2) return false;
    LoadZoom(*FViewMemory.Pop());
    return true;
}

void TCADCamera::LoadZoom(const TViewMemoryItem& Item) {
    Position = Item.Position;
    FocalLength = Item.FocalLength;
    DepthOfView = Item.DepthOfView;
    SceneScale = Item.SceneScale;
    CameraStyle = Item.CameraStyle;
}

void TCADCamera::AdjustDepthOfView(const TCAD_ViewDimensions& Extents) {
    // Example: Z extents −50 to 150 with margin 1000 give depth 200 + 100 + 1000 = 1300 and camera
    // Z = 1150.
    DepthOfView = (Extents.Z.Max - Extents.Z.Min + 100.0) + DistanceMargin;
    Position.Z = Extents.Z.Max + DistanceMargin;
}

void TCADCamera::CentreOn(const TCAD_ViewDimensions& Extents) {
    Position.X = Extents.X.Min + (Extents.X.Max - Extents.X.Min) / 2.0;
    Position.Y = Extents.Y.Min + (Extents.Y.Max - Extents.Y.Min) / 2.0;
    AdjustDepthOfView(Extents);
}

void TCADCamera::Assign(const TCADCamera& Source) {
    if (&Source == this) return;
    Position = Source.Position;
    Direction = Source.Direction;
    Up = Source.Up;
    FocalLength = Source.FocalLength;
    DepthOfView = Source.DepthOfView;
    NearPlaneBias = Source.NearPlaneBias;
    CameraStyle = Source.CameraStyle;
    SceneScale = Source.SceneScale;
    OnCustomPerspective = Source.OnCustomPerspective;
    DistanceMargin = Source.DistanceMargin;
    // The arcball state travels through a temporary node; the half sizes are copied first so that
    // LoadFromNode works with the source's viewport.
    const auto State = NewStateNode();
    Source.FArcball.SaveToNode(State.get());
    FArcball.HalfWidth = Source.FArcball.HalfWidth;
    FArcball.HalfHeight = Source.FArcball.HalfHeight;
    FArcball.LoadFromNode(State.get());
    FRoot->Matrix = Source.FRoot->Matrix;
    FRoot->OnRender = Source.FRoot->OnRender;
    // Existing lights of this root are kept; copies of the source's lights are appended.
    for (auto It = Source.FRoot->Lights.rbegin(); It != Source.FRoot->Lights.rend(); ++It)
        FRoot->Lights.push_back(std::make_unique<TLightSource>(**It));
}

TMatrix4D TCADCamera::ModelViewMatrix() const {
    TPoint3D f = VectorNormalize(Direction);
    // s is the camera's right, u its true up; the matrix is the look-at transform in row-vector
    // layout, one axis per column.
    TPoint3D s = VectorNormalize(VectorCross(f, Up));
    if (!std::isfinite(s.X + s.Y + s.Z + f.X + f.Y + f.Z)) {
        // A degenerate direction or up: look down -Z with Y up.
        f = {0, 0, -1};
        s = {1, 0, 0};
    }
    const TPoint3D u = VectorCross(s, f);
    TMatrix4D M;
    const TPoint3D* Axes[3] = {&s, &u, &f};
    for (int c = 0; c < 3; ++c) {
        const double Sign = c == 2 ? -1.0 : 1.0;
        M[0][c] = Sign * Axes[c]->X;
        M[1][c] = Sign * Axes[c]->Y;
        M[2][c] = Sign * Axes[c]->Z;
        // Row 3 holds the translation. With the defaults, f = (0, 0, −1), s = (1, 0, 0), u = (0,
        // 1, 0), and M[3][2] = −1000, so the scene origin lands 1000 units in front of the eye.
        // The third column is negated because the eye looks down its own −Z.
        M[3][c] = -Sign * VectorDot(*Axes[c], Position);
    }
    return M;
}

TMatrix4D TCADCamera::ProjectionMatrix(int32_t Width, int32_t Height) const {
    // A zero or negative viewer size counts as 1, so no division by zero follows.
    const double W = Width > 0 ? Width : 1, H = Height > 0 ? Height : 1;
    const double Span = 100.0 / (SaneFactor(FocalLength) * SaneFactor(SceneScale));
    // Half extents per unit (perspective) or absolute (orthogonal), the larger side spanning Span.
    const double HalfW = W >= H ? Span / 2.0 : Span / 2.0 * W / H;
    // Example: focal length 1, scale 1, 800 × 400 pixels: Span = 100, HalfW = 50, HalfH = 25.
    const double HalfH = W >= H ? Span / 2.0 * H / W : Span / 2.0;
    const double Depth = SaneFactor(DepthOfView);
    TMatrix4D P;
    if (CameraStyle == TCameraStyle::Orthogonal) {
        // Near and far are symmetric about the camera, so P[3][2] is 0 and P[2][2] = −1 / Depth.
        const double n = -Depth, f = Depth;
        P[0][0] = 1.0 / HalfW;
        P[1][1] = 1.0 / HalfH;
        P[2][2] = -2.0 / (f - n);
        P[3][2] = -(f + n) / (f - n);
    } else {
        // With depth 2000 and bias 1, near = 2 and far = 2000; P[2][3] = −1 with P[3][3] = 0 makes
        // clip w equal to the eye distance −z.
        const double n = Depth / 1000.0 * SaneFactor(NearPlaneBias), f = Depth;
        P[0][0] = 1.0 / HalfW;  // 2n / (r - l) with r = n * HalfW
        P[1][1] = 1.0 / HalfH;
        P[2][2] = -(f + n) / (f - n);
        P[2][3] = -1.0;
        P[3][2] = -2.0 * f * n / (f - n);
        P[3][3] = 0.0;
    }
    // The hook gets the caller's Width and Height as passed, not the values clamped to 1.
    if (OnCustomPerspective) OnCustomPerspective(P, Width, Height);
    return P;
}

}  // namespace zeth::cad
