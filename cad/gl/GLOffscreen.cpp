#include "cad/gl/GLOffscreen.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

namespace zeth::cad {

TGLOffscreenTarget::TGLOffscreenTarget(int Width, int Height, int Samples) : FWidth(Width), FHeight(Height) {
    QSurfaceFormat Format;
    Format.setRenderableType(QSurfaceFormat::OpenGL);
    Format.setProfile(QSurfaceFormat::CompatibilityProfile);
    Format.setDepthBufferSize(24);
    Format.setStencilBufferSize(8);
    FContext = std::make_unique<QOpenGLContext>();
    FContext->setFormat(Format);
    // Lists and textures shared with the program's other contexts (fonts, materials).
    FContext->setShareContext(QOpenGLContext::globalShareContext());
    if (!FContext->create()) return;
    FSurface = std::make_unique<QOffscreenSurface>();
    FSurface->setFormat(FContext->format());
    FSurface->create();
    if (!FSurface->isValid() || !FContext->makeCurrent(FSurface.get())) return;
    QOpenGLFramebufferObjectFormat FboFormat;
    FboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    if (Samples > 0) FboFormat.setSamples(Samples);
    FFramebuffer = std::make_unique<QOpenGLFramebufferObject>(Width, Height, FboFormat);
    FValid = FFramebuffer->isValid() && FFramebuffer->bind();
}

TGLOffscreenTarget::~TGLOffscreenTarget() {
    // The framebuffer belongs to the context: free it while the context is current.
    if (FContext && FSurface && FContext->makeCurrent(FSurface.get())) {
        FFramebuffer.reset();
        FContext->doneCurrent();
    }
}

bool TGLOffscreenTarget::MakeCurrent() {
    if (!FValid || !FContext->makeCurrent(FSurface.get())) return false;
    return FFramebuffer->bind();
}

void TGLOffscreenTarget::DoneCurrent() {
    if (FContext) FContext->doneCurrent();
}

QImage TGLOffscreenTarget::ReadPixels() {
    if (!MakeCurrent()) return QImage();
    return FFramebuffer->toImage();
}

}  // namespace zeth::cad
