#include "cad/PlaneEntities.h"

#include "cad/Geometry.h"
#include "cad/ScreenTests.h"

namespace zeth::cad {

TPlane_::TPlane_(const TEntitySettings& Settings, TDegrees Rotation, const TPoint3D& Position)
    : TPoint_(Settings, Rotation, Position) {}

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
    double s0 = 0.0, t0 = 0.0, s1 = XScope, t1 = YScope;
    if (FStyle & psTileTexture) {
        s0 = XOffset;
        s1 = double(XTiles) * XScope + XOffset;
        t0 = YOffset;
        t1 = double(YTiles) * YScope + YOffset;
    }
    if (NoZWrite) RC.DepthMask(false);
    if (FStyle & psSingleQuad) {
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
        const double dx = Width / double(XTiles), dy = Height / double(YTiles);
        double tt0 = 0.0, y0 = -hh;
        for (uint32_t r = 0; r < YTiles; ++r) {
            const double tt1 = (r + 1) * dt, y1 = (r + 1) * dy - hh;
            RC.Begin(TPrimitive::TriangleStrip);
            for (uint32_t c = 0; c <= XTiles; ++c) {
                RC.TexCoord(s0 + c * ds, tt1);
                RC.Vertex({c * dx - hw, y1, 0.0});
                RC.TexCoord(s0 + c * ds, tt0);
                RC.Vertex({c * dx - hw, y0, 0.0});
            }
            RC.End();
            tt0 = tt1;
            y0 = y1;
        }
    }
    if (NoZWrite) RC.DepthMask(true);
    RC.PopMatrix();
}

void TPlane_::CalcExtents() {
    const TMatrix4D& M = GetObjectCoords();
    for (const TPoint3D& P : Corners()) ExtendExtents(TransformPoint(P, M));
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TPlane_::AssignEntity(const TCAD_Entity& Source) {
    TPoint_::AssignEntity(Source);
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

}  // namespace zeth::cad
