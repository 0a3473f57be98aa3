// Flat rectangles centred on their base point in the object XY plane: the plane, drawn as one quad
// or as a grid of tiles with texture coordinates for tiled textures, and the shadow plane, which
// after drawing itself draws the drawing's objects once more flattened onto its plane from a
// light, in a translucent shadow colour clipped to the plane with the stencil buffer.
#pragma once

#include <functional>

#include "cad/Lights.h"
#include "cad/PointEntity.h"

namespace zeth::cad {

class TUniversalCADObject;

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

// Shadow options.
enum TShadowOption : uint8_t {
    soStencil = 1,      // shadows only on the plane's pixels, each darkened once
    soScissor = 2,      // drawing cut to the plane's rectangle on the screen
    soTransparent = 4,  // the plane only marks the stencil, it shows no colour
    soNoDepthTest = 8,
};

class TShadowPlane_ : public TPlane_ {
  public:
    TShadowPlane_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position);

    // Set while the plane draws, so that drawing it again from its own shadow pass does nothing.
    bool Rendering = false;
    // The group whose entities cast shadows; null for every object of the drawing. Not owned.
    TUniversalCADObject* ShadowSource = nullptr;
    // The light the shadows fall from (its position in drawing coordinates); null draws no
    // shadows. Not owned.
    const TLightSource* ShadowLight = nullptr;
    TColorF ShadowColor{0.8f, 0.8f, 0.8f, 0.3f};
    uint8_t ShadowOptions = soStencil | soScissor;
    std::function<void(TShadowPlane_& Sender)> OnBeginShadows;
    std::function<void(TShadowPlane_& Sender)> OnEndShadows;

    double BoundingRadius() const { return 0.0; }
    // The pixels the plane covers in the drawing's view (Y from the top); empty without a view.
    TRect ScreenRect();
    // The matrix that flattens drawing points onto the plane from the light point Light.
    TMatrix4D ShadowMatrix(const TPoint3D& Light) const;

    void Render(TRenderContext& RC, bool RenderSelf, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;

  private:
    void DrawPlane(TRenderContext& RC, bool Selected);
    void DrawShadows(TRenderContext& RC, bool Selected);
};

inline const bool kPlaneRegistered = TEntityFactory::Register(
    etPlane, [](const TEntitySettings& S) { return std::make_unique<TPlane_>(S, TDegrees(0), kOrigin); });
inline const bool kShadowPlaneRegistered = TEntityFactory::Register(
    etShadowPlane, [](const TEntitySettings& S) { return std::make_unique<TShadowPlane_>(S, TDegrees(0), kOrigin); });

}  // namespace zeth::cad
