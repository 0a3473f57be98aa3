/*
 * The view widget of one drawing: an OpenGL viewer that fills most of it, a right strip with the
 * vertical scroll bar, and a bottom strip with the horizontal bar and the zoom buttons. The viewer
 * paints by handing a lazily made GL render context to the view's Render, and passes mouse and
 * wheel input on in device pixels. The view copies the base view's state (bar ranges and
 * positions, visible and pressed zoom buttons, cursor, hint) onto the Qt widgets, and turns bar
 * actions back into scroll codes through BarScroll. FSyncingBars keeps those copies from coming
 * back as user scrolls. LayoutParts places the strips and the viewer and reports the viewer's size
 * in device pixels.
 */
#include "cad/view/CADView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QSurfaceFormat>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include "cad/gl/GLRenderContext.h"
#include "cad/view/KitInit.h"

namespace zeth::cad {

namespace {

// Combines keyboard modifiers with the buttons held at the moment, so Ctrl with the left button
// held gives ssCtrl | ssLeft.
TShiftState ShiftOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
    TShiftState S = 0;
    if (Modifiers & Qt::ShiftModifier) S |= ssShift;
    if (Modifiers & Qt::AltModifier) S |= ssAlt;
    if (Modifiers & Qt::ControlModifier) S |= ssCtrl;
    if (Buttons & Qt::LeftButton) S |= ssLeft;
    if (Buttons & Qt::RightButton) S |= ssRight;
    if (Buttons & Qt::MiddleButton) S |= ssMiddle;
    return S;
}

// Only left, right and middle map; any other button returns false, and the press and release
// handlers drop the event.
bool ButtonOf(Qt::MouseButton Button, TMouseButton& Result) {
    switch (Button) {
        case Qt::LeftButton: Result = TMouseButton::mbLeft; return true;
        case Qt::RightButton: Result = TMouseButton::mbRight; return true;
        case Qt::MiddleButton: Result = TMouseButton::mbMiddle; return true;
        default: return false;
    }
}

// SetSamples also builds its format here, so depth and stencil sizes stay the same whatever sample
// count is asked for.
QSurfaceFormat ViewerFormat(int Samples) {
    QSurfaceFormat Format;
    Format.setRenderableType(QSurfaceFormat::OpenGL);
    Format.setProfile(QSurfaceFormat::CompatibilityProfile);
    Format.setVersion(2, 1);
    Format.setDepthBufferSize(24);
    Format.setStencilBufferSize(8);
    Format.setSamples(Samples);
    return Format;
}

}  // namespace

// The drawing area: an OpenGL widget that draws the view's frame and hands its mouse on.
class TCADViewer : public QOpenGLWidget {
  public:
    // The view is the parent, so Qt frees the viewer with the view; click focus means a press
    // gives keyboard focus but Tab never does.
    explicit TCADViewer(TCAD_View& View) : QOpenGLWidget(&View), FView(View) {
        setFormat(ViewerFormat(TCAD_View::kDefaultSamples));
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
    }

    // Frees the render context while the GL context can still be made current, and then drops the
    // connection so aboutToBeDestroyed cannot call back into this object.
    ~TCADViewer() override {
        ReleaseContext();
        disconnect(FContextGone);
    }

  protected:
    // A view draws a fresh frame whenever it is shown, moved to another window (the pages move
    // between the main window and none) or its window is exposed, without waiting for the mouse.
    // Moving to another window also drops the texture through which the window shows the view's
    // frame; only new framebuffers bring it back, which Qt makes on a resize alone. So the view
    // makes them itself once it is shown in its new window, or it stays black.
    bool event(QEvent* Event) override {
        // The base class handles the event first, so Qt's own work on the window change is done
        // before the flag or the refresh.
        const bool Result = QOpenGLWidget::event(Event);
        switch (Event->type()) {
            case QEvent::WindowAboutToChangeInternal:
                // Before initializeGL there is no context and no texture, so nothing is marked
                // lost.
                if (context() != nullptr) FTextureLost = true;
                break;
            case QEvent::Show:
            case QEvent::ParentChange:
            case QEvent::WindowChangeInternal:
                WatchWindow();
                // Queued so the refresh runs after Qt has finished the show, reparent or window
                // change.
                QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
                break;
            default:
                break;
        }
        return Result;
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Only an expose that leaves the window exposed asks for a frame.
        if (Watched == FWindow && Event->type() == QEvent::Expose && FWindow->isExposed()) Refresh();
        return QOpenGLWidget::eventFilter(Watched, Event);
    }

    void resizeEvent(QResizeEvent* Event) override {
        QOpenGLWidget::resizeEvent(Event);
        // A real resize made new framebuffers, so the lost texture is back.
        if (context() != nullptr) FTextureLost = false;  // new framebuffers, shown through a new texture
    }

    void initializeGL() override {
        // A direct connection makes the release run at once, while the dying context still exists.
        FContextGone = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseContext(); },
                               Qt::DirectConnection);
    }

    void paintGL() override {
        // Under a paint lock the last frame stays on screen; the unlock asks for a new one.
        if (FView.PaintLock()) return;
        // Made on the first paint, when Qt has the context current, and kept for later frames; its
        // state cache is reset each frame so no cached GL state carries over from the previous
        // frame.
        if (!FContext) FContext = std::make_unique<TGLRenderContext>();
        FContext->ResetStateCache();
        FView.Render(*FContext);
        FView.FramePainted();
    }

    void mousePressEvent(QMouseEvent* Event) override {
        TMouseButton Button;
        if (!ButtonOf(Event->button(), Button)) return;
        // Event positions are in logical pixels and are scaled to the view's device-pixel space.
        const QPoint P = Pixel(Event->position());
        FView.ViewerMouseDown(Button, ShiftOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
    }

    void mouseMoveEvent(QMouseEvent* Event) override {
        const QPoint P = Pixel(Event->position());
        FView.ViewerMouseMove(ShiftOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
    }

    void mouseReleaseEvent(QMouseEvent* Event) override {
        TMouseButton Button;
        if (!ButtonOf(Event->button(), Button)) return;
        const QPoint P = Pixel(Event->position());
        FView.ViewerMouseUp(Button, ShiftOf(Event->modifiers(), Event->buttons()), P.x(), P.y());
    }

    void wheelEvent(QWheelEvent* Event) override {
        const QPoint P = Pixel(Event->position());
        // Accepted only when a handler exists and returns true; an ignored wheel event goes on to
        // the parent widgets.
        if (FView.OnMouseWheel &&
            FView.OnMouseWheel(ShiftOf(Event->modifiers(), Event->buttons()), Event->angleDelta().y(), P.x(), P.y()))
            Event->accept();
        else
            Event->ignore();
    }

  private:
    // View pixels are the framebuffer's device pixels.
    QPoint Pixel(const QPointF& Position) const {
        const qreal Ratio = devicePixelRatioF();
        // With ratio 1.5, the position (10.4, 7) becomes (16, 11).
        return QPoint(qRound(Position.x() * Ratio), qRound(Position.y() * Ratio));
    }

    void Refresh() {
        // A hidden or empty viewer has nothing to show; a resize event with equal old and new
        // sizes makes QOpenGLWidget build new framebuffers, and resizeEvent then clears the flag.
        if (!isVisible() || size().isEmpty()) return;
        if (FTextureLost && context() != nullptr) {
            QResizeEvent Same(size(), size());
            QCoreApplication::sendEvent(this, &Same);
        }
        update();
    }

    // Follows the window the view is shown in, for its expose events.
    void WatchWindow() {
        // FWindow is a QPointer, so a window that is destroyed reads as null here and its filter
        // is not removed twice.
        QWindow* Window = window() ? window()->windowHandle() : nullptr;
        if (Window == FWindow) return;
        if (FWindow) FWindow->removeEventFilter(this);
        FWindow = Window;
        if (FWindow) FWindow->installEventFilter(this);
    }

    void ReleaseContext() {
        if (!FContext) return;
        // Made current so the GL objects the context frees belong to this widget's context.
        makeCurrent();
        FContext.reset();
        doneCurrent();
    }

    TCAD_View& FView;
    std::unique_ptr<TGLRenderContext> FContext;
    QMetaObject::Connection FContextGone;
    QPointer<QWindow> FWindow;
    bool FTextureLost = false;
};

TCAD_View::TCAD_View(QWidget* Parent) : QWidget(Parent) {
    // FCreated stays false until the children exist.
    FCreated = false;
    InitializeDrawingKit();
    setAutoFillBackground(false);
    FViewer = new TCADViewer(*this);

    FRightPanel = new QWidget(this);
    FVertBar = new QScrollBar(Qt::Vertical, FRightPanel);
    FBottomPanel = new QWidget(this);
    FHorzBar = new QScrollBar(Qt::Horizontal, FBottomPanel);
    for (QScrollBar* Bar : {FVertBar, FHorzBar}) {
        // Starting values only; SyncScrollBars later copies the base view's ranges and positions.
        Bar->setRange(0, 1000);
        Bar->setValue(500);
        Bar->setPageStep(917);
        Bar->setFocusPolicy(Qt::NoFocus);
        const bool Horizontal = Bar == FHorzBar;
        // actionTriggered fires before the value changes, which is why BarMoved reads
        // sliderPosition, the position the action leads to.
        connect(Bar, &QScrollBar::actionTriggered, this, [this, Horizontal](int Action) { BarMoved(Horizontal, Action); });
        connect(Bar, &QScrollBar::sliderReleased, this, [this, Horizontal] {
            // Ending a drag reports EndScroll with the bar's final value.
            BarScroll(Horizontal, TScrollCode::EndScroll, (Horizontal ? FHorzBar : FVertBar)->value());
            if (!FSyncingBars) update();
        });
    }
    for (int32_t i = 0; i < kZoomButtonCount; ++i) {
        const auto Which = static_cast<TZoomButton>(i);
        const TZoomButtonInfo& Info = ZoomButtonInfo(Which);
        auto* Button = new QToolButton(FBottomPanel);
        // ResourceName names both the button and its icon resource.
        Button->setObjectName(QString::fromLatin1(Info.ResourceName));
        Button->setAutoRaise(true);
        Button->setFocusPolicy(Qt::NoFocus);
        // Only buttons with a nonzero GroupIndex can be checked, and SetZoomButtonDown sets only
        // those.
        Button->setCheckable(Info.GroupIndex != 0);
        Button->setIcon(QIcon(QStringLiteral(":/cad/view/%1.svg").arg(QString::fromLatin1(Info.ResourceName))));
        Button->setIconSize(QSize(13, 13));
        const QString Hint = QString::fromUtf8(Info.Hint);
        // The hint is split at the first '|': "Zoom|Zoom in" gives the tooltip "Zoom" and the
        // status tip "Zoom in".
        Button->setToolTip(Hint.section(QLatin1Char('|'), 0, 0));
        Button->setStatusTip(Hint.section(QLatin1Char('|'), 1));
        connect(Button, &QToolButton::clicked, this, [this, Which] { ClickZoomButton(Which); });
        FButtons[static_cast<size_t>(i)] = Button;
    }
    // All buttons start hidden; this also runs the first LayoutParts, now that FViewer exists.
    SetVisibleZoomButtons(0);
    FCreated = true;
}

TCAD_View::~TCAD_View() = default;

QWidget* TCAD_View::Viewer() const { return FViewer; }

void TCAD_View::SetSamples(int Samples) { FViewer->setFormat(ViewerFormat(Samples)); }

void TCAD_View::SetHint(const QString& Hint) {
    FHint = Hint;
    // The full hint is kept, so turning hints back on shows it again.
    FViewer->setToolTip(FShowHint ? Hint.section(QLatin1Char('|'), 0, 0) : QString());
}

void TCAD_View::SetShowHint(bool Value) {
    FShowHint = Value;
    SetHint(FHint);
}

void TCAD_View::Invalidate() {
    TCAD_ViewBase::Invalidate();
    // Under a paint lock no frame is asked for; the unlock asks for one.
    if (!PaintLock() && FViewer) FViewer->update();
}

void TCAD_View::RepaintNow() {
    // repaint paints at once, unlike the update that Invalidate queues.
    if (FViewer->isVisible()) FViewer->repaint();
}

void TCAD_View::SetZoomButtonDown(TZoomButton Button, bool Down) {
    TCAD_ViewBase::SetZoomButtonDown(Button, Down);
    QToolButton* B = ZoomButton(Button);
    // Non-checkable buttons keep only the base view's state.
    if (B && B->isCheckable()) B->setChecked(Down);
}

void TCAD_View::SetVisibleZoomButtons(uint16_t Bits) {
    TCAD_ViewBase::SetVisibleZoomButtons(Bits);
    LayoutParts();
}

void TCAD_View::SetScrollsVisible(bool Value) {
    TCAD_ViewBase::SetScrollsVisible(Value);
    LayoutParts();
}

void TCAD_View::SetViewerCursor(TViewCursor Cursor) {
    TCAD_ViewBase::SetViewerCursor(Cursor);
    if (Cursor == TViewCursor::HandPoint) FViewer->setCursor(Qt::PointingHandCursor);
    else FViewer->unsetCursor();
}

void TCAD_View::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutParts();
    UpdateScrollBars();
}

bool TCAD_View::event(QEvent* Event) {
    // The stop-drawing signal is answered here and goes no further.
    if (Event->type() == StopDrawingEventType()) {
        // Returning true consumes the event, so QWidget never sees it.
        SignalStopDrawing();
        return true;
    }
    return QWidget::event(Event);
}

void TCAD_View::Beep() { QApplication::beep(); }

void TCAD_View::ScrollBarsChanged() {
    // A bar that appears or goes changes the strips and the viewer.
    if (FRightPanel && (FRightPanel->isVisibleTo(this) != (ScrollsVisible() && VertBar().Visible) ||
                        FHorzBar->isVisibleTo(FBottomPanel) != (ScrollsVisible() && HorzBar().Visible)))
        LayoutParts();
    SyncScrollBars();
}

void TCAD_View::SyncScrollBars() {
    if (!FHorzBar) return;
    // The signal blocker silences the bar's own signals, and the flag stops BarMoved and keeps
    // sliderReleased from calling update while the copy runs.
    FSyncingBars = true;
    for (const bool Horizontal : {true, false}) {
        QScrollBar* Bar = Horizontal ? FHorzBar : FVertBar;
        const TScrollBarState& State = Horizontal ? HorzBar() : VertBar();
        const QSignalBlocker Block(Bar);
        // The range is set before the value, so the old range cannot clamp the new position.
        Bar->setRange(State.Min, State.Max);
        Bar->setPageStep(State.LargeChange);
        Bar->setValue(State.Position);
    }
    FSyncingBars = false;
}

void TCAD_View::BarMoved(bool Horizontal, int Action) {
    if (FSyncingBars) return;
    QScrollBar* Bar = Horizontal ? FHorzBar : FVertBar;
    // Actions not listed, such as SliderNoAction, report a plain Position.
    TScrollCode Code = TScrollCode::Position;
    switch (Action) {
        case QAbstractSlider::SliderSingleStepAdd: Code = TScrollCode::LineDown; break;
        case QAbstractSlider::SliderSingleStepSub: Code = TScrollCode::LineUp; break;
        case QAbstractSlider::SliderPageStepAdd: Code = TScrollCode::PageDown; break;
        case QAbstractSlider::SliderPageStepSub: Code = TScrollCode::PageUp; break;
        case QAbstractSlider::SliderToMinimum: Code = TScrollCode::Top; break;
        case QAbstractSlider::SliderToMaximum: Code = TScrollCode::Bottom; break;
        case QAbstractSlider::SliderMove: Code = TScrollCode::Track; break;
        default: break;
    }
    BarScroll(Horizontal, Code, Bar->sliderPosition());
}

// The strips follow the rules of the panel: the bottom strip spans the whole width and shows when
// the bars are on or a button is visible; the right strip stands above it and shows with the
// vertical bar; the viewer takes the rest.
void TCAD_View::LayoutParts() {
    if (!FViewer) return;
    // The same style extent gives the bottom strip's height and the right strip's width.
    const int Extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool BottomVisible = ScrollsVisible() || VisibleZoomButtons() != 0;
    const bool RightVisible = ScrollsVisible() && VertBar().Visible;
    const int W = width(), H = height();
    const int BottomH = BottomVisible ? Extent : 0;
    const int RightW = RightVisible ? Extent : 0;
    FBottomPanel->setVisible(BottomVisible);
    FRightPanel->setVisible(RightVisible);
    FBottomPanel->setGeometry(0, H - BottomH, W, BottomH);
    FRightPanel->setGeometry(W - RightW, 0, RightW, H - BottomH);
    FVertBar->setGeometry(0, 0, RightW, H - BottomH);
    FVertBar->setVisible(RightVisible);
    // Clamped at zero so a view smaller than the strips never gets a negative size.
    FViewer->setGeometry(0, 0, std::max(W - RightW, 0), std::max(H - BottomH, 0));
    const qreal Ratio = devicePixelRatioF();
    // The viewer's size is in device pixels, the same space in which Pixel reports mouse
    // positions.
    SetViewerSize(qRound(FViewer->width() * Ratio), qRound(FViewer->height() * Ratio));
    LayoutButtons();
}

void TCAD_View::LayoutButtons() {
    // ZoomButtonLayout gives a negative left for each hidden button and the first free left for
    // the bar.
    int32_t Lefts[kZoomButtonCount];
    int32_t BarLeft = 0;
    ZoomButtonLayout(VisibleZoomButtons(), Lefts, BarLeft);
    const int PanelH = FBottomPanel->height();
    for (int32_t i = 0; i < kZoomButtonCount; ++i) {
        QToolButton* B = FButtons[static_cast<size_t>(i)];
        B->setVisible(Lefts[i] >= 0);
        if (Lefts[i] >= 0) B->setGeometry(Lefts[i], 0, kZoomButtonWidth, PanelH);
    }
    const bool BarVisible = ScrollsVisible() && HorzBar().Visible;
    FHorzBar->setVisible(BarVisible);
    const int RightW = FRightPanel->isVisibleTo(this) ? FRightPanel->width() : 0;
    // The bar runs from BarLeft to the right strip: with a panel width of 400, a strip width of 16
    // and BarLeft 60, it is 324 wide.
    FHorzBar->setGeometry(BarLeft, 0, std::max(FBottomPanel->width() - RightW - BarLeft, 0), PanelH);
}

}  // namespace zeth::cad
