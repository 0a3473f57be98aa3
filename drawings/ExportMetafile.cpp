// The picture of a drawing for the report: rebuilt, fitted with a little margin and rendered off
// screen at the size the caller asks.
#include <QImage>

#include "cad/Document.h"
#include "cad/ViewBase.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/GLRenderContext.h"
#include "drawings/CustomGrafik.h"

namespace zeth {

QImage TCustomGrafik::ExportMetafile(int32_t Width, int32_t Height) {
    cad::TCAD_ViewBase* V = View();
    if (!V || Width <= 0 || Height <= 0) return {};
    V->LockPaint();
    BuildDrawing();
    V->UnlockPaint();
    const int32_t OldWidth = V->ViewerWidth(), OldHeight = V->ViewerHeight();
    V->SetViewerSize(Width, Height);
    Document()->Zoom().ZoomAll();
    Document()->Zoom().ZoomIn();
    V->AdjustDepthOfView();
    QImage Image;
    {
        cad::TGLOffscreenTarget Target(Width, Height);
        if (Target.IsValid() && Target.MakeCurrent()) {
            {
                cad::TGLRenderContext RC;
                V->Render(RC);
            }
            Image = Target.ReadPixels();
            Target.DoneCurrent();
        }
    }
    V->SetViewerSize(OldWidth, OldHeight);
    return Image;
}

}  // namespace zeth
