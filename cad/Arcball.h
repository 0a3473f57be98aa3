// Mouse drags turned into rotations by the arcball method: two points on a virtual sphere that
// fills the viewer give a quaternion; mNow accumulates every finished drag. All values are single
// precision, as the stored views keep them.
#pragma once

#include "cad/CADKit.h"

namespace zeth {
class TUniversalObject;
}

namespace zeth::cad {

class TRenderContext;

// A quaternion (x, y, z, w) with w the scalar part, or a ball point (x, y, z, w).
using TQuaternion = TVector4F;

class TArcball {
  public:
    TArcball() { Reset(); }

    TQuaternion qNow{0, 0, 0, 1};
    TQuaternion qDown{0, 0, 0, 1};
    TQuaternion qDrag{0, 0, 0, 0};
    TVector4F vNow{0, 0, 0, 1};
    TVector4F vDown{0, 0, 0, 1};
    TVector4F vFrom{0, 0, 0, 0};
    TVector4F vTo{0, 0, 0, 0};
    TVector4F vrFrom{0, 0, 0, 0};
    TVector4F vrTo{0, 0, 0, 0};
    TMatrix4F mNow;
    TMatrix4F mDown;
    bool Dragging = false;
    float HalfHeight = 0.0f;
    float HalfWidth = 0.0f;

    // No rotation.
    void Reset();
    // A changed half size resets the rotation.
    void SetHalfWidth(float Value);
    void SetHalfHeight(float Value);
    // Maps the pixel into ball coordinates and updates the drag. Ignored while the viewer has no
    // width or height (a minimised view), which would give no ball to map onto.
    void MouseMove(int32_t X, int32_t Y);
    void BeginDrag();
    void EndDrag();
    void Update();
    // Draws the ball and the arc of the drag while one is in progress.
    void Draw(TRenderContext& RC) const;
    // The state as 40 short Single properties (ids 1000-1039); a null node is ignored.
    void SaveToNode(TUniversalObject* Node) const;
    // Reads the state back and recomputes mNow; with a null node only the recomputation runs.
    void LoadFromNode(const TUniversalObject* Node);

    // The building blocks, exposed for tests and stored views.
    static TVector4F MouseOnSphere(const TVector4F& V);
    static TQuaternion FromBallPoints(const TVector4F& A, const TVector4F& B);
    static void ToBallPoints(const TQuaternion& Q, TVector4F& From, TVector4F& To);
    static TQuaternion QuaternionMultiply(const TQuaternion& L, const TQuaternion& R);
    static TMatrix4F QuaternionToMatrix(const TQuaternion& Q);
};

}  // namespace zeth::cad
