/*
 * Draws, bounds, copies and hit-tests flat rectangles whose four corners come from Corners, and
 * builds shadow planes on top of that. A shadow plane's Render checks that the eye is on the
 * extrusion side, marks the plane's pixels in the stencil while DrawPlane draws it, then
 * DrawShadows draws the shadow source, or the whole object tree, again through ShadowMatrix in
 * ShadowColor. Render pushes the matrix and the render attributes around both passes, and its
 * PopAttrib restores the state DrawShadows changes, so DrawShadows relies on being called from
 * inside Render.
 */
#include "cad/PlaneEntities.h"

#include <algorithm>

#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/ObjectTree.h"
#include "cad/ScreenTests.h"
#include "cad/ViewBase.h"

namespace zeth::cad {

TPlane_::TPlane_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position)
    : TPoint_(Settings, Rotation, Position) {}

// An equal style returns early, so StructureChanged runs only on a real change.
void TPlane_::SetStyle(uint8_t Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    StructureChanged();
}

TPointList TPlane_::Corners() const {
    const double w = Width / 2.0, h = Height / 2.0;
    return {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
}

void TPlane_::BuildList(TRenderContext& RC, bool /*Selected*/) {
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    const double hw = Width / 2.0, hh = Height / 2.0;
    RC.Normal(kZAxis);
    // Without psTileTexture the texture spans 0..XScope by 0..YScope over the whole plane; with
    // it, e.g. XTiles 3, XScope 0.1 and XOffset 0.05 give S from 0.05 to 0.35.
    double s0 = 0.0, t0 = 0.0, s1 = XScope, t1 = YScope;
    if (FStyle & psTileTexture) {
        s0 = XOffset;
        s1 = double(XTiles) * XScope + XOffset;
        t0 = YOffset;
        t1 = double(YTiles) * YScope + YOffset;
    }
    // With NoZWrite the plane writes no depth; depth writes come back on before the matrix is
    // popped.
    if (NoZWrite) RC.DepthMask(false);
    // psSingleQuad takes precedence over the grid; without it, a zero XTiles or YTiles draws
    // nothing.
    if (FStyle & psSingleQuad) {
        // Corners go counter-clockwise seen from +Z, each paired with its S,T.
        RC.Begin(TPrimitive::Quads);
        const struct {
            double S, T, X, Y;
        } Quad[] = {{s1, t1, hw, hh}, {s0, t1, -hw, hh}, {s0, t0, -hw, -hh}, {s1, t0, hw, -hh}};
        for (const auto& v : Quad) {
            RC.TexCoord(v.S, v.T);
            RC.Vertex({v.X, v.Y, 0.0});
        }
        RC.End();
    } else if (XTiles > 0 && YTiles > 0) {
        // One strip per row of tiles; the T coordinate of the grid starts at 0.
        const double ds = (s1 - s0) / XTiles, dt = (t1 - t0) / YTiles;
        // dx and dy are the tile size; e.g. Width 4 with XTiles 2 puts the columns at x = -2, 0
        // and 2, so each strip has XTiles + 1 vertex pairs.
        const double dx = Width / double(XTiles), dy = Height / double(YTiles);
        double tt0 = 0.0, y0 = -hh;
        for (uint32_t r = 0; r < YTiles; ++r) {
            const double tt1 = (r + 1) * dt, y1 = (r + 1) * dy - hh;
            RC.Begin(TPrimitive::TriangleStrip);
            // Each pair gives the upper row, then the lower row, at one column, so consecutive
            // triangles share an edge along the strip.
            for (uint32_t c = 0; c <= XTiles; ++c) {
                RC.TexCoord(s0 + c * ds, tt1);
                RC.Vertex({c * dx - hw, y1, 0.0});
                RC.TexCoord(s0 + c * ds, tt0);
                RC.Vertex({c * dx - hw, y0, 0.0});
            }
            RC.End();
            // The row's upper edge becomes the next row's lower edge, so the rows meet without
            // gaps.
            tt0 = tt1;
            y0 = y1;
        }
    }
    if (NoZWrite) RC.DepthMask(true);
    RC.PopMatrix();
}

void TPlane_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    // The extents grow by the four transformed corners, so a rotated or extruded plane is bounded
    // by its outline, not by its base point.
    for (const TPoint3D& P : Corners()) ExtendExtents(TransformPoint(P, M));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TPlane_::AssignEntity(const TCAD_Entity& Source) {
    TPoint_::AssignEntity(Source);
    // The base fields are copied from any entity; the plane fields only when Source is a plane,
    // otherwise this plane keeps its own.
    const auto* P = dynamic_cast<const TPlane_*>(&Source);
    if (P == nullptr) return;
    XOffset = P->XOffset;
    YOffset = P->YOffset;
    XScope = P->XScope;
    YScope = P->YScope;
    Width = P->Width;
    Height = P->Height;
    XTiles = P->XTiles;
    YTiles = P->YTiles;
    FStyle = P->FStyle;
    NoZWrite = P->NoZWrite;
}

// All three tests project the four corners, and a failed projection counts as a miss; InsideWindow
// needs every corner in the rectangle, PointInside the cursor within the projected quadrilateral,
// Crossing the corner path to touch the rectangle.
bool TPlane_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    return ProjectPoints(*this, Projection, Corners(), Pixels) && AllPixelsInRect(Pixels, Corner1, Corner2);
}

bool TPlane_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    std::vector<TPoint> Pixels;
    return ProjectPoints(*this, Projection, Corners(), Pixels) && PixelInPolygon(CursorPixel, Pixels);
}

bool TPlane_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    std::vector<TPoint> Pixels;
    return ProjectPoints(*this, Projection, Corners(), Pixels) && PathTouchesRect(Pixels, true, Corner1, Corner2);
}

// ---- shadow plane ------------------------------------------------------------------------------------

TShadowPlane_::TShadowPlane_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position)
    : TPlane_(Settings, Rotation, Position) {}

TRect TShadowPlane_::ScreenRect() {
    TCAD_ViewBase* View = Document() ? Document()->View() : nullptr;
    // No view, a view without size, or any corner that fails to project gives an empty rectangle,
    // so callers get all four corners or nothing.
    if (View == nullptr || View->ViewerWidth() <= 0 || View->ViewerHeight() <= 0) return {};
    const TMatrix4D M = MatrixMultiply(GetObjectCoords(), View->GetModelMatrix());
    // The bounds start inverted, so the first corner sets every side through min and max.
    TRect R{kMaxInt, kMaxInt, -kMaxInt, -kMaxInt};
    for (const TPoint3D& C : Corners()) {
        TPoint Pixel;
        if (!View->WorldToScreen(C, &M, Pixel)) return {};
        R.Left = std::min(R.Left, Pixel.X);
        R.Top = std::min(R.Top, Pixel.Y);
        R.Right = std::max(R.Right, Pixel.X);
        R.Bottom = std::max(R.Bottom, Pixel.Y);
    }
    return R;
}

TMatrix4D TShadowPlane_::ShadowMatrix(const TPoint3D& Light) const {
    // The plane n . p + d = 0 through the position, the light as a homogeneous point; row vectors,
    // so a point p lands on (p . P) L subtracted from (P . L) p.
    const TPoint3D n = VectorNormalize(Extrusion());
    const double P[4] = {n.X, n.Y, n.Z, -VectorDot(n, Position())};
    const double L[4] = {Light.X, Light.Y, Light.Z, 1.0};
    // E.g. the plane z = 0 (P = 0,0,1,0) with the light at (0,0,10) gives Dot 10, and the point
    // (1,0,5) maps to (10,0,0,5), that is (2,0,0), where the ray from the light through it meets
    // the plane.
    const double Dot = P[0] * L[0] + P[1] * L[1] + P[2] * L[2] + P[3] * L[3];
    TMatrix4D S;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) S[i][j] = (i == j ? Dot : 0.0) - P[i] * L[j];
    return S;
}

void TShadowPlane_::DrawPlane(TRenderContext& RC, bool Selected) {
    // With colour and depth writes off, only the stencil set up by Render records the plane's
    // pixels; both masks are turned back on before returning.
    if (ShadowOptions & soTransparent) {
        RC.ColorMask(false, false, false, false);
        RC.DepthMask(false);
        BuildList(RC, Selected);
        RC.ColorMask(true, true, true, true);
        RC.DepthMask(true);
        return;
    }
    ApplyColor(RC);
    // BuildList runs again for as long as UnapplyColor returns true after a pass.
    do {
        BuildList(RC, Selected);
    } while (UnapplyColor(RC));
}

void TShadowPlane_::DrawShadows(TRenderContext& RC, bool Selected) {
    TCAD_Drawing* Doc = Document();
    TCAD_ViewBase* View = Doc ? Doc->View() : nullptr;
    if (View == nullptr) return;
    // Render calls this only with a non-null ShadowLight.
    const TMatrix4D S = ShadowMatrix(ShadowLight->Position);
    RC.PushMatrix();
    // The model-view is rebuilt from the camera and the view's model matrix, without the plane's
    // object matrix, so the shadow matrix acts on drawing coordinates as ShadowMatrix expects.
    RC.LoadMatrix(View->Camera().ModelViewMatrix());
    RC.MultMatrix(View->GetModelMatrix());
    RC.Disable(TCapability::CullFace);
    RC.Enable(TCapability::Normalize);
    // The negative offset pulls the flattened geometry towards the viewer, so it wins the depth
    // test against the plane it lies on.
    RC.PolygonOffset(-1.0f, -1.0f);
    RC.Enable(TCapability::PolygonOffsetFill);
    // Materials, texturing and lighting are off, so shadow fragments take the flat ShadowColor;
    // only the material flag is restored here, the rest by Render's PopAttrib.
    const bool IgnoredMaterials = RC.IgnoreMaterials();
    RC.SetIgnoreMaterials(true);
    RC.Disable(TCapability::Texture2D);
    RC.Disable(TCapability::Lighting);
    RC.Color(ShadowColor);
    if (ShadowOptions & soStencil) {
        RC.Enable(TCapability::Blend);
        RC.BlendFunc(TBlendFactor::SrcAlpha, TBlendFactor::OneMinusSrcAlpha);
        // Shadow fragments pass only where the plane wrote 1, and a fragment that passes the depth
        // test zeroes the stencil, so overlapping shadow fragments on the same pixel are rejected
        // after the first and the blend darkens each pixel once.
        RC.StencilFunc(TCompareFunc::Equal, 1, 1);
        RC.StencilOp(TStencilOp::Keep, TStencilOp::Keep, TStencilOp::Zero);
    }
    RC.MultMatrix(S);
    // Both callbacks run with the shadow matrix already applied.
    if (OnBeginShadows) OnBeginShadows(*this);
    if (ShadowSource != nullptr) {
        // Flags 256 has a low byte of 0, so the nodes draw in state 0 and picked nodes are not
        // skipped; the source's children are drawn first, then its own entities in hsNormal.
        if (ShadowSource->HasChildren()) ShadowSource->SubList()->Render(RC, 256, Selected);
        if (ShadowSource->HasEntities(true)) ShadowSource->Entities()->Render(RC, hsNormal, Selected);
    } else {
        Doc->Objects().Render(RC, 256, Selected);
    }
    if (OnEndShadows) OnEndShadows(*this);
    RC.SetIgnoreMaterials(IgnoredMaterials);
    RC.PopMatrix();
}

void TShadowPlane_::Render(TRenderContext& RC, bool RenderSelf, bool Selected) {
    // Leave clears Rendering on every return below, the early ones included.
    if (Rendering) return;
    Rendering = true;
    struct TLeave {
        bool& Flag;
        ~TLeave() { Flag = false; }
    } Leave{Rendering};
    TCAD_ViewBase* View = Document() ? Document()->View() : nullptr;
    // With RenderSelf false the flag is still set and cleared, but nothing is drawn.
    if (!RenderSelf || View == nullptr) return;
    // The camera in drawing coordinates: the eye point taken back through the view's matrices.
    const auto ToEye = InvertMatrix(MatrixMultiply(View->GetModelMatrix(), View->Camera().ModelViewMatrix()));
    if (!ToEye) return;
    const TPoint3D Camera = TransformPoint(kOrigin, *ToEye);
    // The plane shows only from its extrusion side: with the eye on the plane or behind it (dot
    // product at most 0) nothing is drawn.
    if (VectorDot(VectorSub(Camera, Position()), Extrusion()) <= 0.0) return;

    RC.PushMatrix();
    RC.PushAttrib(abEnable | abScissor | abStencilBuffer | abColorBuffer | abDepthBuffer | abPolygon | abCurrent);
    // Scissoring needs soScissor and the eye farther from the drawing origin than
    // BoundingRadius().
    if ((ShadowOptions & soScissor) && VectorLength(Camera) > BoundingRadius()) {
        const TRect R = ScreenRect();
        // The rectangle one pixel wider on each side, cut to the view; the scissor box counts
        // rows from the bottom.
        const int32_t W = View->ViewerWidth(), H = View->ViewerHeight();
        const int32_t Left = std::clamp(R.Left - 1, 0, W), Right = std::clamp(R.Right + 1, 0, W);
        const int32_t Top = std::clamp(R.Top - 1, 0, H), Bottom = std::clamp(R.Bottom + 1, 0, H);
        // E.g. R = 10,20,110,80 in a 200 by 100 view gives Left 9, Right 111, Top 19 and Bottom
        // 81, so Scissor(9, 19, 102, 62).
        RC.Scissor(Left, H - Bottom, Right - Left, Bottom - Top);
        RC.Enable(TCapability::ScissorTest);
    }
    if (ShadowOptions & soStencil) {
        // The stencil is cleared to 0, then every plane fragment writes 1, whatever the depth
        // result, marking the plane's pixels for DrawShadows.
        RC.ClearStencil(0);
        RC.Clear(cbStencil);
        RC.Enable(TCapability::StencilTest);
        RC.StencilFunc(TCompareFunc::Always, 1, 1);
        RC.StencilOp(TStencilOp::Replace, TStencilOp::Replace, TStencilOp::Replace);
    }
    if (ShadowOptions & soNoDepthTest) RC.Disable(TCapability::DepthTest);
    RC.Disable(TCapability::AlphaTest);
    DrawPlane(RC, Selected);
    // The plane is drawn first, so its stencil marks exist when the shadow pass tests them.
    if (ShadowLight != nullptr) DrawShadows(RC, Selected);
    RC.PopAttrib();
    RC.PopMatrix();
}

void TShadowPlane_::AssignEntity(const TCAD_Entity& Source) {
    TPlane_::AssignEntity(Source);
    const auto* P = dynamic_cast<const TShadowPlane_*>(&Source);
    if (P == nullptr) return;
    // The pointers and callbacks are shared, not owned: both planes then refer to the same source,
    // light and handlers.
    ShadowSource = P->ShadowSource;
    ShadowLight = P->ShadowLight;
    ShadowColor = P->ShadowColor;
    ShadowOptions = P->ShadowOptions;
    OnBeginShadows = P->OnBeginShadows;
    OnEndShadows = P->OnEndShadows;
}

}  // namespace zeth::cad
