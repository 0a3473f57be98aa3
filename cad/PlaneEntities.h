// Flat rectangles centred on their base point in the object XY plane: the plane, drawn as one quad
// or as a grid of tiles with texture coordinates for tiled textures, and the shadow plane, which
// after drawing itself draws the drawing's objects once more flattened onto its plane from a
// light, in a translucent shadow colour clipped to the plane with the stencil buffer.
#pragma once

#include <functional>

#include "cad/PointEntity.h"

namespace zeth::cad {

// Plane styles.
enum TPlaneStyle : uint8_t {
    psSingleQuad = 1,   // one quad instead of a tile grid
    psTileTexture = 2,  // texture coordinates from offsets, tiles and scopes
};

class TPlane_ : public TPoint_ {
  public:
    TPlane_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position);

    float XOffset = 0.0f, YOffset = 0.0f;  // texture offset in S and T
    float XScope = 0.1f, YScope = 0.1f;    // texture extent of one tile (of the plane without tiles)
    float Width = 0.0f, Height = 0.0f;
    uint32_t XTiles = 1, YTiles = 1;
    bool NoZWrite = false;
    uint8_t Style() const { return FStyle; }
    void SetStyle(uint8_t Value);

    void BuildList(TRenderContext& RC, bool Selected) override;
    void CalcExtents() override;
    void AssignEntity(const TCAD_Entity& Source) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;

  protected:
    // The corners (-w, h), (w, h), (w, -h), (-w, -h) in object coordinates.
    TPointList Corners() const;

  private:
    uint8_t FStyle = psSingleQuad | psTileTexture;
};

inline const bool kPlaneRegistered = TEntityFactory::Register(
    etPlane, [](const TEntitySettings& S) { return std::make_unique<TPlane_>(S, TDegrees(0), kOrigin); });

}  // namespace zeth::cad
