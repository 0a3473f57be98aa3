#include "cad/gl/DrawingPicture.h"

#include <QPainter>
#include <QRectF>
#include <GL/gl.h>
#include <exception>
#include <memory>

#include "cad/Document.h"
#include "cad/ViewBase.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/gl/GLRenderContext.h"

namespace zeth::cad {

namespace {
constexpr double kPictureDotsPerInch = 300.0;
constexpr int kPictureSamples = 4;
}  // namespace

QSizeF TDrawingPicture::SizeMM() const {
    if (IsEmpty() || DotsPerInch <= 0.0) return {};
    return {Image.width() / DotsPerInch * 25.4, Image.height() / DotsPerInch * 25.4};
}

void TDrawingPicture::Paint(QPainter& Painter, const QRectF& Target) const {
    if (IsEmpty()) return;
    Painter.save();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(Target, Image);
    Painter.restore();
}

bool RenderToMetafile(TCAD_Document& Document, TDrawingPicture& Picture, QSize Size, double Factor) {
    Picture = TDrawingPicture{};
    if (Size.isEmpty() || !(Factor > 0.0)) return false;
    try {
        std::unique_ptr<TGLOffscreenTarget> Owned;
        TGLOffscreenTarget* Target = TGLOffscreenRun::Acquire(Size.width(), Size.height(), kPictureSamples, Owned);
        if (Target == nullptr) return false;
        // A target of a run may hold errors of its earlier pictures: only this one's count.
        while (glGetError() != GL_NO_ERROR) {
        }
        // The offscreen view renders the document's scene with the on-screen camera and copies of
        // its lights (owned by the offscreen view, gone with it).
        TCAD_ViewBase View;
        View.SetViewerSize(Size.width(), Size.height());
        View.SetScrollsVisible(false);
        if (const TCAD_ViewBase* Shown = Document.View()) {
            View.Camera().Assign(Shown->Camera());
            View.ClientAreaColor = Shown->ClientAreaColor;
        }
        View.OnGetExtents = [&Document](int32_t Mode, TCAD_ViewDimensions& Dims) { Document.GetExtents(Mode, Dims); };
        View.OnRender = [&Document](TRenderContext& RC) { Document.RenderObjects(RC); };
        View.ZoomAll();
        if (Factor != 1.0) View.ZoomByFactor(Factor);
        {
            // Freed while the target's context is current: its textures and quadric live there.
            TGLRenderContext RC;
            View.Render(RC);
        }
        glFinish();
        // Out of memory on the way leaves a partial picture: refused rather than handed out.
        bool OutOfMemory = false;
        for (GLenum E = glGetError(); E != GL_NO_ERROR; E = glGetError()) OutOfMemory |= E == GL_OUT_OF_MEMORY;
        if (OutOfMemory) return false;
        QImage Image = Target->ReadPixels();
        Target->DoneCurrent();
        if (Image.isNull()) return false;
        const int DotsPerMeter = static_cast<int>(kPictureDotsPerInch / 0.0254 + 0.5);
        Image.setDotsPerMeterX(DotsPerMeter);
        Image.setDotsPerMeterY(DotsPerMeter);
        Picture.Image = std::move(Image);
        Picture.DotsPerInch = kPictureDotsPerInch;
        return true;
    } catch (const std::exception&) {
        Picture = TDrawingPicture{};
        return false;
    }
}

}  // namespace zeth::cad
