#include "cad/ViewBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/Geometry.h"
#include "cad/RenderContext.h"
#include "platform/Rounding.h"

namespace zeth::cad {

namespace {

constexpr TZoomButtonInfo kZoomButtons[kZoomButtonCount] = {
    {1, "ZoomAlles", "Zoom Alles|Komplette Zeichnung anzeigen", 0},
    {2, "ZoomVorher", "Zoom Vorher|Wiederherstellung des letzten Zoomfaktors", 0},
    {4, "ZoomFenster", "Zoom Fenster|Darstellung eines wählbaren Bereiches", 1},
    {8, "ZoomGroesser", "Zoom größer|Vergrößerung der Ansicht", 0},
    {16, "ZoomKleiner", "Zoom kleiner|Verkleinerung der Ansicht", 0},
    {32, "Pan", "Pan|Verschiebung des Anzeigebereiches", 2},
    {64, "ZOOMROTATENEU", "Rotation|Rotation um X-,Y- und Z-Achse", 3},
    {128, "ZOOMORIGIN", "Zoom Original", 0},
    {256, "ZoomSpecial", "Zoom Ankerplatte", 0},
};

struct TVec4 {
    double X, Y, Z, W;
};

TVec4 Transform4(const TVec4& P, const TMatrix4D& M) {
    return {P.X * M[0][0] + P.Y * M[1][0] + P.Z * M[2][0] + P.W * M[3][0],
            P.X * M[0][1] + P.Y * M[1][1] + P.Z * M[2][1] + P.W * M[3][1],
            P.X * M[0][2] + P.Y * M[1][2] + P.Z * M[2][2] + P.W * M[3][2],
            P.X * M[0][3] + P.Y * M[1][3] + P.Z * M[2][3] + P.W * M[3][3]};
}

// A pixel coordinate must round into the 32-bit range with room for pixel arithmetic.
constexpr double kPixelLimit = 1e9;

// The scene scale at which zoom to all measures a drawing through a perspective camera.
constexpr double kFitMeasureScale = 1.0;

}  // namespace

// Brackets one camera change: whatever it does inside, the view asks for exactly one repaint when
// the bracket closes, or none when an outer paint lock is held (that lock's release asks for it).
class TCAD_ViewBase::TViewChange {
  public:
    explicit TViewChange(TCAD_ViewBase& View) : FView(View) { FView.LockPaint(); }
    ~TViewChange() { FView.UnlockPaint(); }
    TViewChange(const TViewChange&) = delete;
    TViewChange& operator=(const TViewChange&) = delete;

  private:
    TCAD_ViewBase& FView;
};

const TZoomButtonInfo& ZoomButtonInfo(TZoomButton Button) { return kZoomButtons[static_cast<size_t>(Button)]; }

TCAD_ViewBase::TCAD_ViewBase() {
    FCamera.SetDefaults();
    FColors.FillFromPalette();
    FCreated = true;
}

TCAD_ViewBase::~TCAD_ViewBase() = default;

void TCAD_ViewBase::SetViewerSize(int32_t Width, int32_t Height) {
    FWidth = std::max(Width, 0);
    FHeight = std::max(Height, 0);
    FCamera.Arcball().SetHalfWidth(static_cast<float>(FWidth) / 2.0f);
    FCamera.Arcball().SetHalfHeight(static_cast<float>(FHeight) / 2.0f);
    UpdateScrollBars();
}

void TCAD_ViewBase::ClearCallbacks() {
    OnGetExtents = nullptr;
    OnGetExtentsCorners = nullptr;
    OnRepaint = nullptr;
    OnCancelInteraction = nullptr;
    OnStartPan = nullptr;
    OnStartZoomWindow = nullptr;
    OnRotateButton = nullptr;
    OnZoomAllButton = nullptr;
    OnZoomInButton = nullptr;
    OnZoomOutButton = nullptr;
    OnPreviousViewButton = nullptr;
    OnZoomOriginal = nullptr;
    OnZoomSpecial = nullptr;
    OnMouseDown = nullptr;
    OnMouseMove = nullptr;
    OnMouseUp = nullptr;
    OnRender = nullptr;
    OnAfterRender = nullptr;
}

void TCAD_ViewBase::Invalidate() { ++FInvalidateCount; }

void TCAD_ViewBase::LockPaint() { ++FPaintLockCount; }

void TCAD_ViewBase::UnlockPaint() {
    if (FPaintLockCount > 0 && --FPaintLockCount == 0) Invalidate();
}

TMatrix4D TCAD_ViewBase::GetViewMatrix() const {
    std::lock_guard Lock(FViewLock);
    return MatrixMultiply(SingleToMatrix(FCamera.Arcball().mNow), FCamera.Root().Matrix);
}

void TCAD_ViewBase::CacheViewMatrix() {
    const TMatrix4D M = GetViewMatrix();
    std::lock_guard Lock(FViewLock);
    FViewMatrix = M;
}

bool TCAD_ViewBase::WorldToScreen(const TPoint3D& Point, const TMatrix4D* Matrix, TPoint& Pixel) {
    const TPoint3D P = TransformPoint(Point, Matrix ? *Matrix : GetViewMatrix());
    const TVec4 Eye = Transform4({P.X, P.Y, P.Z, 1.0}, FCamera.ModelViewMatrix());
    const TVec4 Clip = Transform4(Eye, FCamera.ProjectionMatrix(FWidth, FHeight));
    const double x = (Clip.X / Clip.W + 1.0) / 2.0 * FWidth;
    const double y = (Clip.Y / Clip.W + 1.0) / 2.0 * FHeight;
    if (!(std::fabs(x) < kPixelLimit && std::fabs(y) < kPixelLimit)) {
        // No pixel for this point: the zoom that produced it is given up for the one stored before
        // it. Only the zoom: the stored view may be older than a turn or a reset, and the drawing
        // keeps the side it is seen from.
        if (!FRestoringView) {
            FRestoringView = true;
            ShowRestoredView(FCamera.RestorePreviousZoom());
            FRestoringView = false;
        }
        return false;
    }
    Pixel = {static_cast<int32_t>(Round(x)), FHeight - static_cast<int32_t>(Round(y))};
    return true;
}

bool TCAD_ViewBase::WorldToScreenOffset(const TPoint3D& Point, const TMatrix4D* Matrix, double& X,
                                        double& Y) const {
    const TPoint3D P = TransformPoint(Point, Matrix ? *Matrix : GetViewMatrix());
    const TVec4 Eye = Transform4({P.X, P.Y, P.Z, 1.0}, FCamera.ModelViewMatrix());
    const TVec4 Clip = Transform4(Eye, FCamera.ProjectionMatrix(FWidth, FHeight));
    // Half the viewer per unit of normalised device coordinates, from the centre: no 1 is added
    // first, so an offset of a millionth of a pixel keeps all its digits.
    const double DX = Clip.X / Clip.W * FWidth / 2.0;
    const double DY = -(Clip.Y / Clip.W) * FHeight / 2.0;
    if (!std::isfinite(DX) || !std::isfinite(DY)) return false;
    X = DX;
    Y = DY;
    return true;
}

TProjectFunc TCAD_ViewBase::MakeProjector() {
    const TMatrix4D ViewM = GetViewMatrix();
    const TMatrix4D Camera = MatrixMultiply(FCamera.ModelViewMatrix(), FCamera.ProjectionMatrix(FWidth, FHeight));
    const double W = FWidth, H = FHeight;
    return [this, ViewM, Camera, W, H](const TPoint3D& Point, const TMatrix4D* Matrix, TPoint& Pixel) {
        const TPoint3D P = TransformPoint(Point, Matrix ? *Matrix : ViewM);
        const TVec4 Clip = Transform4({P.X, P.Y, P.Z, 1.0}, Camera);
        const double x = (Clip.X / Clip.W + 1.0) / 2.0 * W;
        const double y = (Clip.Y / Clip.W + 1.0) / 2.0 * H;
        // Without a pixel the full routine runs, with its fallback to the previous view.
        if (!(std::fabs(x) < kPixelLimit && std::fabs(y) < kPixelLimit)) return WorldToScreen(Point, Matrix, Pixel);
        Pixel = {static_cast<int32_t>(Round(x)), static_cast<int32_t>(H) - static_cast<int32_t>(Round(y))};
        return true;
    };
}

bool TCAD_ViewBase::Unproject(double X, double YFromBottom, double Z, TPoint3D& P) const {
    if (!HasRenderBuffer()) return false;
    const auto Inverse =
        InvertMatrix(MatrixMultiply(FCamera.ModelViewMatrix(), FCamera.ProjectionMatrix(FWidth, FHeight)));
    if (!Inverse) return false;
    const TVec4 Ndc{2.0 * X / FWidth - 1.0, 2.0 * YFromBottom / FHeight - 1.0, 2.0 * Z - 1.0, 1.0};
    const TVec4 W = Transform4(Ndc, *Inverse);
    if (W.W == 0.0 || !std::isfinite(W.W)) return false;
    P = {W.X / W.W, W.Y / W.W, W.Z / W.W};
    return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z);
}

TPoint3D TCAD_ViewBase::ScreenToWorld(const TPoint& Pixel) const {
    TPoint3D P;
    if (!Unproject(Pixel.X, static_cast<double>(FHeight) - Pixel.Y, 0.0, P)) return kOrigin;
    return P;
}

bool TCAD_ViewBase::RayHitsGroundPlane(double X, double YFromBottom, TPoint3D& Hit) const {
    TPoint3D Near, Far;
    if (!Unproject(X, YFromBottom, 0.0, Near) || !Unproject(X, YFromBottom, 1.0, Far)) return false;
    const double dz = Far.Z - Near.Z;
    if (std::fabs(dz) < 1e-12) return false;
    const double t = -Near.Z / dz;
    Hit = VectorAdd(Near, VectorScale(VectorSub(Far, Near), t));
    return true;
}

bool TCAD_ViewBase::GetExtents(int32_t Mode, TCAD_ViewDimensions& Dims) const {
    if (!OnGetExtents) return false;
    OnGetExtents(Mode, Dims);
    return true;
}

void TCAD_ViewBase::CancelInteraction() {
    if (OnCancelInteraction) OnCancelInteraction();
}

void TCAD_ViewBase::ZoomAll() {
    const TViewChange Change(*this);
    StoreView();
    CancelInteraction();
    FBarHandlersAttached = false;
    try {
        FHorzBar.Position = FHorzBar.Min + (FHorzBar.Max - FHorzBar.Min) / 2;
        FVertBar.Position = FVertBar.Min + (FVertBar.Max - FVertBar.Min) / 2;
        TCAD_ViewDimensions Aligned;
        if (GetExtents(1, Aligned)) {
            CacheViewMatrix();
            GetExtents(1, Aligned);
            FCamera.CentreOn(Aligned);
            if (FCamera.CameraStyle != TCameraStyle::Orthogonal && HasRenderBuffer()) {
                FCamera.FocalLength = PerspectiveFocalLength;
                TCAD_ViewDimensions Plain;
                GetExtents(0, Plain);
                // The projection's X and Y grow in proportion to the scene scale, nothing else of
                // it depends on the scale, and the camera stands where the extents put it: the
                // drawing is measured at a fixed scale, so the fit comes out the same from any
                // zoom, also one far out, far in or run down to nothing.
                FCamera.SceneScale = kFitMeasureScale;
                const double F =
                    ProjectedFitScale(Plain, FWidth, FHeight, FViewMatrix,
                                      [this](const TPoint3D& P, const TMatrix4D* M, double& X, double& Y) {
                                          return WorldToScreenOffset(P, M, X, Y);
                                      });
                FCamera.SceneScale *= F * 0.95;
                PlaceInsideViewer();
            } else {
                FCamera.FocalLength = 1.0;
                FCamera.SceneScale = OrthoFitScale(Aligned, FWidth, FHeight) * 0.95;
            }
            CacheViewMatrix();
        }
    } catch (...) {
        FBarHandlersAttached = true;
        throw;
    }
    FBarHandlersAttached = true;
    ScrollBarsChanged();
}

// The fit centres the camera on the drawing's box in space, and through a perspective camera that can
// leave the picture off centre: a tall building seen from below reaches past the top of the view while
// the bottom stays empty. Measured on the drawing's outline, the picture has to keep the fit's margin
// (2.5 % of the viewer at each edge); where it does not, the camera travels across the view just as far
// as it takes, and only where no travel is enough the scale comes down too. The camera's travel along
// its own right and up axes moves every point in a straight line on the screen, so the placement of
// each axis is solved from the points' offsets and their movement per unit of travel.
void TCAD_ViewBase::PlaceInsideViewer() {
    if (!OnGetExtentsCorners) return;
    TPointList Corners;
    OnGetExtentsCorners(Corners);
    if (Corners.empty()) return;
    const TMatrix4D ModelView = FCamera.ModelViewMatrix();
    const TPoint3D Right{ModelView[0][0], ModelView[1][0], ModelView[2][0]};
    const TPoint3D Up{ModelView[0][1], ModelView[1][1], ModelView[2][1]};
    // Any length gives the same rates; one of the drawing's own size keeps their digits.
    const double Step = std::max(1.0, FCamera.DepthOfView);
    const TPoint3D Fitted = FCamera.Position;
    std::vector<double> X, Y, XRate, YRate;
    for (const TPoint3D& C : Corners) {
        double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, Unused = 0;
        FCamera.Position = Fitted;
        if (!WorldToScreenOffset(C, &FViewMatrix, X0, Y0)) continue;
        FCamera.Position = VectorAdd(Fitted, VectorScale(Right, Step));
        if (!WorldToScreenOffset(C, &FViewMatrix, X1, Unused)) continue;
        FCamera.Position = VectorAdd(Fitted, VectorScale(Up, Step));
        if (!WorldToScreenOffset(C, &FViewMatrix, Unused, Y1)) continue;
        X.push_back(X0);
        Y.push_back(Y0);
        XRate.push_back((X1 - X0) / Step);
        YRate.push_back((Y1 - Y0) / Step);
    }
    FCamera.Position = Fitted;
    constexpr double kKept = 0.95;
    const TAxisPlacement AlongX = PlaceWithin(X, XRate, kKept * FWidth / 2.0);
    const TAxisPlacement AlongY = PlaceWithin(Y, YRate, kKept * FHeight / 2.0);
    FCamera.Position = VectorAdd(Fitted, VectorAdd(VectorScale(Right, AlongX.Move), VectorScale(Up, AlongY.Move)));
    FCamera.SceneScale *= std::min(AlongX.Shrink, AlongY.Shrink);
}

void TCAD_ViewBase::ZoomByFactor(double Factor) {
    if (!FCreated) return;
    const TViewChange Change(*this);
    StoreView();
    FCamera.SceneScale *= Factor;
    UpdateScrollBars();
}

void TCAD_ViewBase::ZoomIn() {
    const TViewChange Change(*this);
    CancelInteraction();
    ZoomByFactor(ZoomStep);
}

void TCAD_ViewBase::ZoomOut() {
    const TViewChange Change(*this);
    CancelInteraction();
    ZoomByFactor(1.0 / ZoomStep);
}

bool TCAD_ViewBase::ZoomPrevious() { return ShowRestoredView(FCamera.RestorePreviousView()); }

bool TCAD_ViewBase::ShowRestoredView(bool Restored) {
    if (!Restored) return false;
    const TViewChange Change(*this);
    AdjustDepthOfView();
    UpdateScrollBars();
    return true;
}

void TCAD_ViewBase::ResetView() {
    const TViewChange Change(*this);
    {
        std::lock_guard Lock(FViewLock);
        FViewMatrix = kIdentityMatrix;
        FViewMatrix[1][1] = -1.0;
        FViewMatrix[2][2] = -1.0;
    }
    FCamera.Root().ResetRotation();
    CacheViewMatrix();
    FCamera.Arcball().Reset();
}

void TCAD_ViewBase::RotateView(int32_t Axis, TDegrees Angle) {
    const TViewChange Change(*this);
    FCamera.Root().RotateAbout(Axis, Angle);
    AdjustDepthOfView();
    CacheViewMatrix();
    UpdateScrollBars();
}

void TCAD_ViewBase::MoveCamera(double DX, double DY, double DZ) {
    const TViewChange Change(*this);
    FCamera.Position = VectorAdd(FCamera.Position, {DX, DY, DZ});
    AdjustDepthOfView();
    CacheViewMatrix();
}

void TCAD_ViewBase::AdjustDepthOfView() {
    TCAD_ViewDimensions Aligned;
    if (GetExtents(1, Aligned)) FCamera.AdjustDepthOfView(Aligned);
}

void TCAD_ViewBase::SetPanMode(bool Value) {
    FPanMode = Value;
    FPanAnchorSet = false;
    UpdateScrollBars();
}

void TCAD_ViewBase::PanTo(const TPoint& P) {
    TPoint3D Delta;
    if (FCamera.CameraStyle == TCameraStyle::Orthogonal) {
        Delta = VectorSub(ScreenToWorld(FPanAnchor), ScreenToWorld(P));
    } else {
        TPoint3D A, B;
        if (!RayHitsGroundPlane(FPanAnchor.X, double(FHeight) - FPanAnchor.Y, A) ||
            !RayHitsGroundPlane(P.X, double(FHeight) - P.Y, B))
            return;
        Delta = VectorSub(A, B);
    }
    if (!std::isfinite(Delta.X + Delta.Y + Delta.Z)) return;
    const TViewChange Change(*this);
    FCamera.Position = VectorAdd(FCamera.Position, Delta);
    UpdateScrollBars();
    FPanAnchor = P;
}

void TCAD_ViewBase::AddLight(std::unique_ptr<TLightSource> Light) {
    if (Light) FCamera.Root().Lights.push_back(std::move(Light));
}

void TCAD_ViewBase::RemoveLights() { FCamera.Root().Lights.clear(); }

bool TCAD_ViewBase::RemoveLight(const TLightSource* Light) {
    auto& Lights = FCamera.Root().Lights;
    const auto It = std::find_if(Lights.begin(), Lights.end(), [Light](const auto& L) { return L.get() == Light; });
    if (It == Lights.end()) return false;
    Lights.erase(It);
    Invalidate();
    return true;
}

void TCAD_ViewBase::ClickZoomButton(TZoomButton Button) {
    auto Call = [](const std::function<void()>& F) {
        if (F) F();
    };
    switch (Button) {
        case TZoomButton::ZoomAlles: Call(OnZoomAllButton); break;
        case TZoomButton::ZoomVorher: Call(OnPreviousViewButton); break;
        case TZoomButton::ZoomFenster:
            StoreView();
            CancelInteraction();
            Call(OnStartZoomWindow);
            break;
        case TZoomButton::ZoomGroesser: Call(OnZoomInButton); break;
        case TZoomButton::ZoomKleiner: Call(OnZoomOutButton); break;
        case TZoomButton::Pan:
            StoreView();
            CancelInteraction();
            Call(OnStartPan);
            break;
        case TZoomButton::ZoomRotate: {
            // A toggle: the click has already flipped the button.
            const bool Down = !ZoomButtonDown(Button);
            StoreView();
            CancelInteraction();
            SetZoomButtonDown(Button, Down);
            if (OnRotateButton) OnRotateButton(Down);
            break;
        }
        case TZoomButton::ZoomOrigin:
            StoreView();
            Call(OnZoomOriginal);
            break;
        case TZoomButton::ZoomSpecial: Call(OnZoomSpecial); break;
    }
}

void TCAD_ViewBase::SetZoomButtonDown(TZoomButton Button, bool Down) { FButtonDown[static_cast<size_t>(Button)] = Down; }

void TCAD_ViewBase::SetVisibleZoomButtons(uint16_t Bits) { FVisibleZoomButtons = Bits & 0x1FF; }

void TCAD_ViewBase::ZoomButtonLayout(uint16_t Bits, int32_t Lefts[kZoomButtonCount], int32_t& BarLeft) {
    int32_t Visible = 0;
    for (int32_t i = 0; i < kZoomButtonCount; ++i) {
        if (Bits & kZoomButtons[i].Bit)
            Lefts[i] = kZoomButtonWidth * Visible++;
        else
            Lefts[i] = -1;
    }
    BarLeft = 19 * (Visible + 1);
}

void TCAD_ViewBase::SetScrollsVisible(bool Value) {
    FScrollsVisible = Value;
    FHorzBar.Visible = Value;
    FVertBar.Visible = Value;
    ScrollBarsChanged();
}

void TCAD_ViewBase::UpdateScrollBars() {
    if (!FBarHandlersAttached || !HasRenderBuffer() || !OnGetExtents) return;
    FBarHandlersAttached = false;
    struct TReattach {
        bool& Flag;
        ~TReattach() { Flag = true; }
    } Reattach{FBarHandlersAttached};
    TCAD_ViewDimensions Plain;
    GetExtents(0, Plain);
    TPointList Corners;
    ExtentsCorners(Plain, Corners);
    const TPoint Centre{FWidth / 2, FHeight / 2};
    TPoint TL = Centre, BR = Centre;
    for (const auto& C : Corners) {
        TPoint Pixel;
        if (!WorldToScreen(C, nullptr, Pixel)) continue;
        MinPixel(TL, Pixel);
        MaxPixel(BR, Pixel);
    }
    if (FScrollsVisible) {
        FHorzBar.Visible = !(TL.X >= 0.1 * FWidth && BR.X <= 0.9 * FWidth);
        FVertBar.Visible = !(TL.Y >= 0.1 * FHeight && BR.Y <= 0.9 * FHeight);
    }
    if (FHorzBar.Visible) {
        double Span = static_cast<double>(BR.X) - TL.X;
        if (Span < 1e-10) Span = 1.0;
        FHorzBar.Position = 1000 - static_cast<int32_t>(Round(1000.0 / Span * (BR.X - Centre.X)));
    }
    if (FVertBar.Visible) {
        const double Span = static_cast<double>(BR.Y) - TL.Y;
        // A box without height leaves the vertical bar where it is.
        if (Span != 0.0) FVertBar.Position = 1000 - static_cast<int32_t>(Round(1000.0 / Span * (BR.Y - Centre.Y)));
    }
    ScrollBarsChanged();
}

void TCAD_ViewBase::BarScroll(bool Horizontal, TScrollCode Code, int32_t ScrollPos) {
    if (!FBarHandlersAttached) return;
    TScrollBarState& Bar = Horizontal ? FHorzBar : FVertBar;
    const int32_t Change = ScrollPos - Bar.Position;
    Bar.Position = ScrollPos;
    if (Code == TScrollCode::EndScroll) UpdateScrollBars();
    if (Change == 0) return;
    TCAD_ViewDimensions Aligned;
    if (!GetExtents(1, Aligned)) return;
    if (Horizontal)
        MoveCamera(Change * Aligned.X.Size() / 1000.0, 0.0, 0.0);
    else
        MoveCamera(0.0, -Change * Aligned.Y.Size() / 1000.0, 0.0);
}

void TCAD_ViewBase::ViewerMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseDown) OnMouseDown(Button, Shift, X, Y);
}

void TCAD_ViewBase::ViewerMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    if (!FCreated) {
        Beep();
        return;
    }
    if (FPanMode) {
        if (!FPanAnchorSet) {
            FPanAnchor = {X, Y};
            FPanAnchorSet = true;
        } else {
            PanTo({X, Y});
        }
        return;
    }
    if (OnMouseMove) OnMouseMove(Shift, X, Y);
}

void TCAD_ViewBase::ViewerMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    if (OnMouseUp) OnMouseUp(Button, Shift, X, Y);
}

void TCAD_ViewBase::Render(TRenderContext& RC) {
    RC.Viewport(0, 0, FWidth, FHeight);
    RC.ClearColor(ColorToColorF(ClientAreaColor));
    RC.ClearStencil(0);
    RC.Clear(cbColor | cbDepth | cbStencil);
    RC.MatrixMode(TMatrixMode::Projection);
    RC.LoadMatrix(FCamera.ProjectionMatrix(FWidth, FHeight));
    RC.MatrixMode(TMatrixMode::ModelView);
    RC.LoadMatrix(FCamera.ModelViewMatrix());
    RC.Enable(TCapability::DepthTest);
    RC.DepthFunc(TCompareFunc::LessEqual);
    // Filled faces lie a hair behind their depth, so an outline or a line drawn on a face shows
    // whole instead of in dots where the two meet at one depth.
    RC.PolygonOffset(1.0f, 1.0f);
    RC.Enable(TCapability::PolygonOffsetFill);
    RC.Enable(TCapability::Lighting);
    RC.Enable(TCapability::Normalize);
    RC.MultMatrix(FCamera.Root().Matrix);
    const auto& Lights = FCamera.Root().Lights;
    for (int32_t i = 0; i < 8; ++i) {
        const auto Cap = static_cast<TCapability>(static_cast<int32_t>(TCapability::Light0) + i);
        const TLightSource* Light = static_cast<size_t>(i) < Lights.size() ? Lights[static_cast<size_t>(i)].get() : nullptr;
        if (Light && Light->Shining) {
            RC.Enable(Cap);
            RC.Light(i, Light);
        } else {
            RC.Disable(Cap);
        }
    }
    RenderRoot(RC);
}

void TCAD_ViewBase::RenderRoot(TRenderContext& RC) {
    RC.PushMatrix();
    RC.MultMatrix(SingleToMatrix(FCamera.Arcball().mNow));
    if (OnRender) OnRender(RC);
    if (FCamera.Root().OnRender) FCamera.Root().OnRender(RC);
    RC.PushAttrib(abAll);
    RC.Disable(TCapability::DepthTest);
    RC.Disable(TCapability::Lighting);
    FCamera.Arcball().Draw(RC);
    if (OnAfterRender) OnAfterRender(RC);
    RC.Enable(TCapability::Lighting);
    RC.Enable(TCapability::DepthTest);
    RC.PopAttrib();
    RC.PopMatrix();
}

}  // namespace zeth::cad
