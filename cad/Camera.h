// The camera of one view, in double precision: position, direction, up, style, focal length,
// depth of view and scene scale, with the drawing's root object (under which the drawing and its
// lights hang), the arcball and a memory of up to 100 earlier views. The camera computes the
// projection and model-view matrices on the CPU; the GL context loads exactly these, so pixels,
// WorldToScreen and picking agree.
//
// Projection conventions (the larger viewer side decides):
// - orthogonal: the larger side spans 100 / (FocalLength * SceneScale) drawing units; everything
//   within DepthOfView in front of and behind the camera is shown.
// - perspective: at distance d from the camera the larger side spans
//   d * 100 / (FocalLength * SceneScale) units (focal length 100 gives a field of view of about 53
//   degrees); the near plane lies at DepthOfView / 1000 * NearPlaneBias, the far plane at DepthOfView.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cad/Arcball.h"
#include "cad/Lights.h"
#include "cad/Matrices.h"

namespace zeth {
class TUniversalObject;
}

namespace zeth::cad {

class TRenderContext;

// The scene node under which a view draws its drawing: a placement matrix (row vectors) that the
// view's rotations turn about its own axes, the light sources and the render hook.
class TGLPumoBaseRootClass {
  public:
    TMatrix4D Matrix;  // local to scene coordinates
    std::vector<std::unique_ptr<TLightSource>> Lights;
    // Called by the view with the model-view set for the drawing.
    std::function<void(TRenderContext&)> OnRender;

    TPoint3D Position() const { return {Matrix[3][0], Matrix[3][1], Matrix[3][2]}; }
    TPoint3D Direction() const { return {Matrix[2][0], Matrix[2][1], Matrix[2][2]}; }
    TPoint3D Up() const { return {Matrix[1][0], Matrix[1][1], Matrix[1][2]}; }
    // Rebuilds the rotation from a direction (local Z) and an up vector (local Y); keeps the position.
    void SetOrientation(const TPoint3D& Direction, const TPoint3D& Up);
    // No rotation; keeps the position.
    void ResetRotation();
    // Relative rotations about the node's own X (pitch), Y (turn) and Z (roll) axes, counter-clockwise
    // seen from the tip of the axis.
    void Pitch(TDegrees Angle);
    void Turn(TDegrees Angle);
    void Roll(TDegrees Angle);
    void RotateAbout(int32_t Axis, TDegrees Angle);
};

enum class TCameraStyle : uint8_t { Orthogonal, Perspective };

// One stored view.
struct TViewMemoryItem {
    TViewMemoryItem();
    ~TViewMemoryItem();
    std::unique_ptr<TUniversalObject> ArcballState;
    TPoint3D Position, Up, Direction;
    double FocalLength = 0, DepthOfView = 0, SceneScale = 0;
    TCameraStyle CameraStyle = TCameraStyle::Orthogonal;
    TPoint3D RootUp, RootDirection;
};

// Stored views, oldest first.
class TViewMemory {
  public:
    static constexpr int32_t kCapacity = 100;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Push(std::unique_ptr<TViewMemoryItem> Item) { FItems.push_back(std::move(Item)); }
    // The newest item, removed; null when empty.
    std::unique_ptr<TViewMemoryItem> Pop();
    // Drops the oldest item.
    void DropOldest();
    void Clear() { FItems.clear(); }
    const TViewMemoryItem* Item(int32_t Index) const { return FItems[static_cast<size_t>(Index)].get(); }

  private:
    std::vector<std::unique_ptr<TViewMemoryItem>> FItems;
};

class TCADCamera {
  public:
    TCADCamera();
    TCADCamera(const TCADCamera&) = delete;
    TCADCamera& operator=(const TCADCamera&) = delete;

    TPoint3D Position{0, 0, 1000};
    TPoint3D Direction{0, 0, -1};
    TPoint3D Up{0, 1, 0};
    TCameraStyle CameraStyle = TCameraStyle::Orthogonal;
    double FocalLength = 1.0;
    double DepthOfView = 2000.0;
    double NearPlaneBias = 1.0;
    double SceneScale = 1.0;
    double DistanceMargin = 1000.0;
    // A projection of the user's own: receives the computed one and may replace it.
    std::function<void(TMatrix4D& Projection, int32_t Width, int32_t Height)> OnCustomPerspective;

    TArcball& Arcball() { return FArcball; }
    const TArcball& Arcball() const { return FArcball; }
    TViewMemory& ViewMemory() { return FViewMemory; }
    TGLPumoBaseRootClass& Root() { return *FRoot; }
    const TGLPumoBaseRootClass& Root() const { return *FRoot; }

    // Depth of view 2000, focal length 1, orthogonal, at (0, 0, 1000) looking down -Z with Y up.
    void SetDefaults();
    // Appends the current state to the memory; beyond 100 the oldest is dropped.
    void StoreView();
    // Restores the newest stored view and removes it; false (nothing changed) with fewer than 2.
    bool RestorePreviousView();
    // As RestorePreviousView, but only the stored place and projection come back (position, focal
    // length, depth of view, scene scale, style): the drawing keeps the side it is seen from now
    // (the camera's direction and up, the root's turn and the arcball).
    bool RestorePreviousZoom();
    // Depth of view := Z extent + 100 + margin; camera Z := Zmax + margin (view-aligned extents).
    void AdjustDepthOfView(const TCAD_ViewDimensions& Extents);
    // Camera X and Y := the centre of the extents, then AdjustDepthOfView.
    void CentreOn(const TCAD_ViewDimensions& Extents);
    // Everything, the arcball, the root's placement and hook and copies of its lights included.
    void Assign(const TCADCamera& Source);

    // Scene coordinates to eye coordinates.
    TMatrix4D ModelViewMatrix() const;
    // Eye coordinates to clip coordinates for a viewer of that size.
    TMatrix4D ProjectionMatrix(int32_t Width, int32_t Height) const;

  private:
    void LoadZoom(const TViewMemoryItem& Item);
    TArcball FArcball;
    TViewMemory FViewMemory;
    std::unique_ptr<TGLPumoBaseRootClass> FRoot;
};

}  // namespace zeth::cad
