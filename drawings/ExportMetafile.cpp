// The picture of a drawing for the report: rebuilt, fitted, zoomed in one step as far as the
// drawing still fits, and rendered off screen at the size the caller asks.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>

#include "cad/Document.h"
#include "cad/Matrices.h"
#include "cad/ViewBase.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/GLRenderContext.h"
#include "drawings/CustomGrafik.h"

namespace zeth {

namespace {

constexpr double kZoomStep = 1.25;

// The largest zoom about the picture's centre (at most one zoom step) that keeps every corner of
// the drawing's extents inside the picture, with a small margin.
double ZoomThatFits(cad::TCAD_Document& Doc, cad::TCAD_ViewBase& V) {
    cad::TCAD_ViewDimensions Extents;
    Doc.GetExtents(0, Extents);
    cad::TPointList Corners;
    cad::ExtentsCorners(Extents, Corners);
    const double HalfW = V.ViewerWidth() / 2.0, HalfH = V.ViewerHeight() / 2.0;
    double Factor = kZoomStep;
    for (const cad::TPoint3D& C : Corners) {
        cad::TPoint Pixel;
        if (!V.WorldToScreen(C, nullptr, Pixel)) continue;
        const double DX = std::fabs(Pixel.X - HalfW), DY = std::fabs(Pixel.Y - HalfH);
        if (DX > 0.5) Factor = std::min(Factor, 0.98 * HalfW / DX);
        if (DY > 0.5) Factor = std::min(Factor, 0.98 * HalfH / DY);
    }
    return Factor;
}

}  // namespace

QImage TCustomGrafik::ExportMetafile(int32_t Width, int32_t Height) {
    cad::TCAD_ViewBase* V = View();
    if (!V || Width <= 0 || Height <= 0) return {};
    V->LockPaint();
    BuildDrawing();
    V->UnlockPaint();
    const int32_t OldWidth = V->ViewerWidth(), OldHeight = V->ViewerHeight();
    V->SetViewerSize(Width, Height);
    // A perspective fit depends on where the camera stands, so it is done twice.
    const int Passes = V->Camera().CameraStyle == cad::TCameraStyle::Perspective ? 2 : 1;
    for (int i = 0; i < Passes; ++i) Document()->Zoom().ZoomAll();
    // One zoom step closer, but never so close that the picture cuts the drawing off.
    const double Factor = ZoomThatFits(*Document(), *V);
    if (Factor >= kZoomStep)
        Document()->Zoom().ZoomIn();
    else if (Factor > 1.0)
        V->ZoomByFactor(Factor);
    V->AdjustDepthOfView();
    QImage Image;
    {
        std::unique_ptr<cad::TGLOffscreenTarget> Owned;
        if (cad::TGLOffscreenTarget* Target = cad::TGLOffscreenRun::Acquire(Width, Height, 0, Owned)) {
            {
                cad::TGLRenderContext RC;
                V->Render(RC);
            }
            Image = Target->ReadPixels();
            Target->DoneCurrent();
        }
    }
    V->SetViewerSize(OldWidth, OldHeight);
    return Image;
}

}  // namespace zeth
