#include "cad/gl/GLOffscreen.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QtEndian>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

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
        FResolved.reset();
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

namespace {
// The open run that serves pictures; null outside a run.
TGLOffscreenRun* CurrentRun = nullptr;
constexpr size_t kRunTargets = 3;
}  // namespace

TGLOffscreenRun::TGLOffscreenRun() {
    if (CurrentRun == nullptr) CurrentRun = this;
}

TGLOffscreenRun::~TGLOffscreenRun() {
    if (CurrentRun == this) CurrentRun = nullptr;
}

TGLOffscreenTarget* TGLOffscreenRun::Acquire(int Width, int Height, int Samples,
                                             std::unique_ptr<TGLOffscreenTarget>& Owned) {
    auto Ready = [](TGLOffscreenTarget* T) { return T != nullptr && T->IsValid() && T->MakeCurrent() ? T : nullptr; };
    if (CurrentRun == nullptr) {
        Owned = std::make_unique<TGLOffscreenTarget>(Width, Height, Samples);
        return Ready(Owned.get());
    }
    auto& Targets = CurrentRun->FTargets;
    for (size_t i = 0; i < Targets.size(); ++i) {
        TEntry& E = Targets[i];
        if (E.Samples != Samples || E.Target->Width() != Width || E.Target->Height() != Height) continue;
        std::rotate(Targets.begin(), Targets.begin() + static_cast<std::ptrdiff_t>(i),
                    Targets.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return Ready(Targets.front().Target.get());
    }
    // The least recently used target goes before a new one is made, so the run never holds more
    // than its few sizes at once.
    if (Targets.size() >= kRunTargets) Targets.pop_back();
    auto Target = std::make_unique<TGLOffscreenTarget>(Width, Height, Samples);
    if (!Target->IsValid()) return nullptr;
    Targets.insert(Targets.begin(), TEntry{Samples, std::move(Target)});
    return Ready(Targets.front().Target.get());
}

QImage TGLOffscreenTarget::ReadPixels() {
    if (!MakeCurrent()) return QImage();
    QOpenGLFramebufferObject* Source = FFramebuffer.get();
    if (FFramebuffer->format().samples() > 0) {
        if (!FResolved) FResolved = std::make_unique<QOpenGLFramebufferObject>(FWidth, FHeight);
        if (!FResolved->isValid()) return QImage();
        QOpenGLFramebufferObject::blitFramebuffer(FResolved.get(), FFramebuffer.get());
        Source = FResolved.get();
    }
    QImage Image(FWidth, FHeight, QImage::Format_RGB32);
    if (Image.isNull()) return Image;
    // Read straight into the picture, in the framebuffer's own byte order (red, green, blue,
    // alpha), which one pass below turns into the image's 0xAARRGGBB words.
    Source->bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, FWidth, FHeight, GL_RGBA, GL_UNSIGNED_BYTE, Image.bits());
    FFramebuffer->bind();
    // Rows come bottom first. The framebuffer's colours are final (blended as the screen blends
    // them); its alpha is not part of the picture, which is opaque as a view on screen is.
    const qsizetype Stride = Image.bytesPerLine();
    std::vector<uchar> Row(static_cast<size_t>(Stride));
    auto Opaque = [](uchar* Line, int Width) {
        auto* Pixels = reinterpret_cast<quint32*>(Line);
        for (int x = 0; x < Width; ++x) {
            const quint32 P = qFromLittleEndian(Pixels[x]);  // 0xAABBGGRR
            Pixels[x] = 0xFF000000u | ((P & 0xFFu) << 16) | (P & 0xFF00u) | ((P >> 16) & 0xFFu);
        }
    };
    for (int Top = 0, Bottom = FHeight - 1; Top <= Bottom; ++Top, --Bottom) {
        uchar* A = Image.scanLine(Top);
        uchar* B = Image.scanLine(Bottom);
        Opaque(A, FWidth);
        if (A == B) break;
        Opaque(B, FWidth);
        std::memcpy(Row.data(), A, static_cast<size_t>(Stride));
        std::memcpy(A, B, static_cast<size_t>(Stride));
        std::memcpy(B, Row.data(), static_cast<size_t>(Stride));
    }
    return Image;
}

}  // namespace zeth::cad
