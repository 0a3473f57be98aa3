// An OpenGL target without a window: a compatibility-profile context on an offscreen surface
// with a framebuffer object (colour, 24-bit depth, 8-bit stencil) of a given size. Offscreen
// rendering and the GL tests draw into it and read the pixels back. Needs a QGuiApplication.
#pragma once

#include <QImage>
#include <QtGlobal>
#include <memory>
#include <vector>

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
    // The framebuffer's colours, top row first, as an opaque image: what a view shows on screen.
    // The alpha that blending leaves in the framebuffer is dropped, not divided out of the colours.
    QImage ReadPixels();

  private:
    int FWidth, FHeight;
    bool FValid = false;
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<QOpenGLContext> FContext;
    std::unique_ptr<QOpenGLFramebufferObject> FFramebuffer;
    // A multisampled framebuffer is resolved into this one to be read; kept with the target.
    std::unique_ptr<QOpenGLFramebufferObject> FResolved;
};

// Targets kept for a run of pictures (a report, a batch of exports): while a run is open, every
// picture of one size and sample count draws into the same target instead of making a context and
// a framebuffer of its own, which at print size costs more than the drawing. The run frees its
// targets when it ends: a four-sample target of 3508 x 2480 pixels holds about 280 MB, too much to
// keep for the program's life. A run opened inside another leaves the work to the outer one.
class TGLOffscreenRun {
  public:
    TGLOffscreenRun();
    ~TGLOffscreenRun();
    TGLOffscreenRun(const TGLOffscreenRun&) = delete;
    TGLOffscreenRun& operator=(const TGLOffscreenRun&) = delete;

    // A valid target of that size and sample count, current and bound: the open run's (made on
    // first use), or without a run a fresh one that Owned keeps until the caller is done. Null when
    // none could be made.
    static TGLOffscreenTarget* Acquire(int Width, int Height, int Samples, std::unique_ptr<TGLOffscreenTarget>& Owned);

  private:
    struct TEntry {
        int Samples;
        std::unique_ptr<TGLOffscreenTarget> Target;
    };
    // The most recently used first; a few sizes at most (the pictures of a report).
    std::vector<TEntry> FTargets;
};

}  // namespace zeth::cad
