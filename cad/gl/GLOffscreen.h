// An OpenGL target without a window: a compatibility-profile context on an offscreen surface
// with a framebuffer object (colour, 24-bit depth, 8-bit stencil) of a given size. Offscreen
// rendering and the GL tests draw into it and read the pixels back. Needs a QGuiApplication.
#pragma once

#include <QImage>
#include <QtGlobal>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace zeth::cad {

class TGLOffscreenTarget {
  public:
    // Samples > 0 makes the framebuffer multisampled (resolved when the pixels are read).
    TGLOffscreenTarget(int Width, int Height, int Samples = 0);
    ~TGLOffscreenTarget();
    TGLOffscreenTarget(const TGLOffscreenTarget&) = delete;
    TGLOffscreenTarget& operator=(const TGLOffscreenTarget&) = delete;

    // False when no context or framebuffer could be made (no display, no OpenGL).
    bool IsValid() const { return FValid; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Makes the context current and binds the framebuffer.
    bool MakeCurrent();
    void DoneCurrent();
    // The framebuffer's pixels, top row first (as a view shows them).
    QImage ReadPixels();

  private:
    int FWidth, FHeight;
    bool FValid = false;
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<QOpenGLContext> FContext;
    std::unique_ptr<QOpenGLFramebufferObject> FFramebuffer;
};

}  // namespace zeth::cad
