// The base of the kinds drawn with quadrics (circles, arcs, ellipses, arrows): a point entity with
// the two quadric settings every cylinder and disk is drawn with, how normals are generated and to
// which side they point. The kinds prepare one quadric style per drawing with SetupQuadric and
// switch its orientation per surface: outer surfaces normal, caps and inner faces inverted.
#pragma once

#include "cad/PointEntity.h"

namespace zeth::cad {

enum class TNormalSmoothing : uint8_t { nsFlat = 0, nsSmooth = 1, nsNone = 2 };
enum class TNormalDirection : uint8_t { ndInside = 0, ndOutside = 1 };

class TQuadricPoint_ : public TPoint_ {
  public:
    TQuadricPoint_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position)
        : TPoint_(Settings, Rotation, Position) {}

    TNormalSmoothing Normals() const { return FNormals; }
    TNormalDirection NormalDirection() const { return FNormalDirection; }
    // A changed value invalidates the display list and notifies.
    void SetNormals(TNormalSmoothing Value);
    void SetNormalDirection(TNormalDirection Value);

    // A filled quadric with the entity's normals, oriented for outer surfaces; texture coordinates
    // only when Textured.
    TQuadricStyle SetupQuadric(bool Textured) const;
    // Outer surfaces.
    void SetNormalOrientation(TQuadricStyle& Style) const;
    // Caps and faces that look the other way.
    void SetInvertedOrientation(TQuadricStyle& Style) const;

  private:
    TNormalSmoothing FNormals = TNormalSmoothing::nsSmooth;
    TNormalDirection FNormalDirection = TNormalDirection::ndOutside;
};

}  // namespace zeth::cad
