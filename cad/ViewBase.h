// The headless half of a drawing's view: viewer size, camera, colour table, material library and
// lights, paint lock and invalidation, zoom, pan, rotation and stored views, the conversion between
// drawing points and view pixels, the state of the zoom buttons and scroll bars, and the frame it
// renders through a TRenderContext. It knows nothing of the drawing: it asks its document through
// callbacks for extents and lets it draw. The view widget derives from it and overrides the
// virtual hooks (repaint, cursor, buttons, bars, beep); tests and offscreen rendering use it as is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "cad/Camera.h"
#include "cad/Colors.h"
#include "cad/Materials.h"

namespace zeth::cad {

class TRenderContext;

enum class TZoomButton : uint8_t {
    ZoomAlles,
    ZoomVorher,
    ZoomFenster,
    ZoomGroesser,
    ZoomKleiner,
    Pan,
    ZoomRotate,
    ZoomOrigin,
    ZoomSpecial,
};
constexpr int32_t kZoomButtonCount = 9;

// What the widget needs to build a zoom button: its bit in VisibleZoomButtons, the name of its
// glyph, its hint ("short|long") and its toggle group (0: a plain button).
struct TZoomButtonInfo {
    uint16_t Bit;
    const char* ResourceName;
    const char* Hint;
    int32_t GroupIndex;
};
const TZoomButtonInfo& ZoomButtonInfo(TZoomButton Button);
// Width of a zoom button in pixels; visible buttons are packed from the left.
constexpr int32_t kZoomButtonWidth = 15;

enum class TViewCursor : uint8_t { Default, HandPoint };

enum class TScrollCode : uint8_t { LineUp, LineDown, PageUp, PageDown, Position, Track, Top, Bottom, EndScroll };

struct TScrollBarState {
    bool Visible = true;
    int32_t Min = 0;
    int32_t Max = 1000;
    int32_t Position = 500;
    int32_t LargeChange = 917;
};

class TCAD_ViewBase {
  public:
    TCAD_ViewBase();
    virtual ~TCAD_ViewBase();
    TCAD_ViewBase(const TCAD_ViewBase&) = delete;
    TCAD_ViewBase& operator=(const TCAD_ViewBase&) = delete;

    // ---- parts ----
    TCADCamera& Camera() { return FCamera; }
    const TCADCamera& Camera() const { return FCamera; }
    TPumoCADColors& Colors() { return FColors; }
    TCAD_MaterialLibrary& MaterialLibrary() { return FMaterialLibrary; }
    bool Created() const { return FCreated; }
    TColor ClientAreaColor = 0xFFFFFF;
    double ZoomStep = 1.25;
    double PerspectiveFocalLength = 100.0;

    // ---- size of the viewer (the drawing area without bars and buttons) ----
    int32_t ViewerWidth() const { return FWidth; }
    int32_t ViewerHeight() const { return FHeight; }
    // A render buffer exists once the viewer has at least one pixel.
    bool HasRenderBuffer() const { return FWidth > 0 && FHeight > 0; }
    // Resizes the viewer: the arcball is centred again and the scroll bars follow.
    void SetViewerSize(int32_t Width, int32_t Height);

    // ---- callbacks the document wires ----
    // Mode 0: the drawing's extents; 1: the extents of its corners turned by the view matrix.
    std::function<void(int32_t Mode, TCAD_ViewDimensions& Dims)> OnGetExtents;
    // The corners of each part's own extents (drawing coordinates): the drawing's outline, far closer
    // to what it shows than the corners of its whole extents.
    std::function<void(TPointList& Corners)> OnGetExtentsCorners;
    std::function<void()> OnRepaint;
    std::function<void()> OnCancelInteraction;
    std::function<void()> OnStartPan;
    std::function<void()> OnStartZoomWindow;
    std::function<void(bool Down)> OnRotateButton;
    std::function<void()> OnZoomAllButton;
    std::function<void()> OnZoomInButton;
    std::function<void()> OnZoomOutButton;
    std::function<void()> OnPreviousViewButton;
    std::function<void()> OnZoomOriginal;
    std::function<void()> OnZoomSpecial;
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseDown;
    std::function<void(TShiftState, int32_t X, int32_t Y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseUp;
    std::function<void(TRenderContext&)> OnRender;
    std::function<void(TRenderContext&)> OnAfterRender;
    // Unwires every callback (the document does this before it lets go of the view).
    void ClearCallbacks();

    // ---- painting ----
    // Asks for a repaint; the widget schedules one. Counted, so tests can see repaints.
    virtual void Invalidate();
    int32_t InvalidateCount() const { return FInvalidateCount; }
    void LockPaint();
    // Invalidates when the lock count returns to 0.
    void UnlockPaint();
    bool PaintLock() const { return FPaintLockCount > 0; }

    // ---- matrices and projection ----
    // The arcball's rotation times the drawing root's placement: a drawing point is turned by the
    // arcball first, then placed by the root.
    TMatrix4D GetViewMatrix() const;
    TMatrix4D GetModelMatrix() const { return GetViewMatrix(); }
    // The view matrix as last cached (after every camera change).
    const TMatrix4D& ViewMatrix() const { return FViewMatrix; }
    void CacheViewMatrix();
    // Projects a drawing point, passed through Matrix (or the view matrix when null), to a view pixel
    // (Y from the top). A non-finite or out-of-range result brings back the zoom of the previous
    // stored view (not its side: the drawing stays turned as it is) and answers false with Pixel
    // untouched.
    bool WorldToScreen(const TPoint3D& Point, const TMatrix4D* Matrix, TPoint& Pixel);
    // Where a drawing point, passed through Matrix (or the view matrix when null), lands on the
    // viewer: pixels from the viewer's centre (X to the right, Y down), neither rounded nor limited
    // to the pixel range, and with no fallback to an earlier view; false when it has no finite place.
    bool WorldToScreenOffset(const TPoint3D& Point, const TMatrix4D* Matrix, double& X, double& Y) const;
    // WorldToScreen for many points in a row (hit tests): the camera's matrices are taken once, so
    // the projector is valid until the camera or the viewer size changes.
    TProjectFunc MakeProjector();
    // The scene point on the near plane under a view pixel; the origin without a render buffer.
    TPoint3D ScreenToWorld(const TPoint& Pixel) const;
    // Where the ray through a pixel (Y from the bottom) meets the plane Z = 0 of the scene; false
    // when it runs parallel to it.
    bool RayHitsGroundPlane(double X, double YFromBottom, TPoint3D& Hit) const;

    // ---- camera operations ----
    // Each operation that changes what the view shows asks for one repaint when it is done, or
    // leaves it to the release of a paint lock held around it.
    void StoreView() { FCamera.StoreView(); }
    void ZoomAll();
    void ZoomByFactor(double Factor);
    void ZoomIn();
    void ZoomOut();
    bool ZoomPrevious();
    void ResetView();
    // Turns the drawing root about its X (0, pitch), Y (1, turn) or Z (2, roll) axis.
    void RotateView(int32_t Axis, TDegrees Angle);
    void MoveCamera(double DX, double DY, double DZ);
    void AdjustDepthOfView();

    // ---- panning by dragging ----
    bool PanMode() const { return FPanMode; }
    void SetPanMode(bool Value);
    bool PanAnchorSet() const { return FPanAnchorSet; }
    void PanTo(const TPoint& P);

    // ---- lights ----
    void AddLight(std::unique_ptr<TLightSource> Light);
    void RemoveLights();
    // Takes one light out of the scene; false when the scene does not hold it.
    bool RemoveLight(const TLightSource* Light);

    // ---- zoom buttons ----
    // The click of a button, as the widget reports it.
    void ClickZoomButton(TZoomButton Button);
    bool ZoomButtonDown(TZoomButton Button) const { return FButtonDown[static_cast<size_t>(Button)]; }
    virtual void SetZoomButtonDown(TZoomButton Button, bool Down);
    uint16_t VisibleZoomButtons() const { return FVisibleZoomButtons; }
    virtual void SetVisibleZoomButtons(uint16_t Bits);
    // Left edge of each visible button in table order, and of the horizontal bar.
    static void ZoomButtonLayout(uint16_t Bits, int32_t Lefts[kZoomButtonCount], int32_t& BarLeft);

    // ---- scroll bars ----
    bool ScrollsVisible() const { return FScrollsVisible; }
    virtual void SetScrollsVisible(bool Value);
    const TScrollBarState& HorzBar() const { return FHorzBar; }
    const TScrollBarState& VertBar() const { return FVertBar; }
    void UpdateScrollBars();
    // A bar moved to ScrollPos: the camera follows by the bar's share of the drawing's extent.
    void BarScroll(bool Horizontal, TScrollCode Code, int32_t ScrollPos);

    // ---- cursor ----
    TViewCursor ViewerCursor() const { return FCursor; }
    virtual void SetViewerCursor(TViewCursor Cursor) { FCursor = Cursor; }

    // ---- mouse from the viewer (pixels, Y from the top) ----
    void ViewerMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void ViewerMouseMove(TShiftState Shift, int32_t X, int32_t Y);
    void ViewerMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

    // ---- rendering ----
    // One frame: buffers cleared, camera matrices and lights loaded, then RenderRoot.
    void Render(TRenderContext& RC);
    // The drawing under the arcball's rotation, then the arcball and the overlays on top.
    void RenderRoot(TRenderContext& RC);

  protected:
    // Signals an ignored input (a move before the view is complete).
    virtual void Beep() {}
    // The scroll bars' visibility or positions changed.
    virtual void ScrollBarsChanged() {}
    bool FCreated = false;

  private:
    class TViewChange;
    bool GetExtents(int32_t Mode, TCAD_ViewDimensions& Dims) const;
    // After the camera took back a stored view (Restored): depth of view and bars follow it.
    bool ShowRestoredView(bool Restored);
    // After a perspective fit: moves the drawing across the view into the middle 95 % of the viewer
    // where it reaches beyond, and shrinks it only where moving cannot do that.
    void PlaceInsideViewer();
    bool Unproject(double X, double YFromBottom, double Z, TPoint3D& P) const;
    void CancelInteraction();

    TCADCamera FCamera;
    TPumoCADColors FColors;
    TCAD_MaterialLibrary FMaterialLibrary;
    mutable std::recursive_mutex FViewLock;
    TMatrix4D FViewMatrix;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FInvalidateCount = 0;
    int32_t FPaintLockCount = 0;
    bool FPanMode = false;
    bool FPanAnchorSet = false;
    TPoint FPanAnchor;
    bool FRestoringView = false;
    bool FBarHandlersAttached = true;
    bool FScrollsVisible = true;
    uint16_t FVisibleZoomButtons = 0;
    bool FButtonDown[kZoomButtonCount] = {};
    TScrollBarState FHorzBar, FVertBar;
    TViewCursor FCursor = TViewCursor::Default;
};

}  // namespace zeth::cad
