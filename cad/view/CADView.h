// The on-screen view panel of one drawing: the headless view (camera, zoom, pan, rotation, stored
// views, scroll-bar and button state) shown as a widget. An OpenGL viewer fills the panel; a strip
// on the right holds the vertical scroll bar, a strip at the bottom the nine zoom buttons (15 pixels
// each, packed from the left) and the horizontal scroll bar. The viewer repaints only when asked
// (Invalidate), once per paint lock. Mouse events of the viewer go to the headless view, which
// forwards them to the document; the wheel goes to OnMouseWheel.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "cad/ViewBase.h"

class QScrollBar;
class QToolButton;

namespace zeth::cad {

class TCADViewer;

class TCAD_View : public QWidget, public TCAD_ViewBase {
    Q_OBJECT

  public:
    // Samples of the viewer's multisampled framebuffer unless SetSamples says otherwise.
    static constexpr int kDefaultSamples = 4;

    explicit TCAD_View(QWidget* Parent = nullptr);
    ~TCAD_View() override;

    // ---- parts ----
    QWidget* Viewer() const;
    QWidget* RightPanel() const { return FRightPanel; }
    QWidget* BottomPanel() const { return FBottomPanel; }
    QScrollBar* VertScrollBar() const { return FVertBar; }
    QScrollBar* HorzScrollBar() const { return FHorzBar; }
    QToolButton* ZoomButton(TZoomButton Button) const { return FButtons[static_cast<size_t>(Button)]; }

    // ---- settings of the hosts ----
    // Samples of the viewer's framebuffer (anti-aliasing); takes effect before the viewer is shown.
    void SetSamples(int Samples);
    // The hint of the drawing area ("short|long": the part before the bar is shown).
    void SetHint(const QString& Hint);
    QString Hint() const { return FHint; }
    void SetShowHint(bool Value);
    bool ShowHint() const { return FShowHint; }
    // The wheel over the viewer: delta in eighths of a degree (positive away from the user),
    // pixel position; answers whether it was handled.
    std::function<bool(TShiftState Shift, int32_t Delta, int32_t X, int32_t Y)> OnMouseWheel;

    // ---- the headless view's hooks ----
    void Invalidate() override;
    void SetZoomButtonDown(TZoomButton Button, bool Down) override;
    void SetVisibleZoomButtons(uint16_t Bits) override;
    void SetScrollsVisible(bool Value) override;
    void SetViewerCursor(TViewCursor Cursor) override;

    // Frames painted since the view was made (tests and benchmarks count repaints with it).
    int32_t FramesPainted() const { return FFramesPainted; }
    // Draws one frame into the viewer now (a repaint that does not wait for the event loop).
    void RepaintNow();

  protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool event(QEvent* Event) override;
    void Beep() override;
    void ScrollBarsChanged() override;

  private:
    friend class TCADViewer;
    void LayoutParts();
    void LayoutButtons();
    void SyncScrollBars();
    void BarMoved(bool Horizontal, int Action);
    void FramePainted() { ++FFramesPainted; }

    TCADViewer* FViewer = nullptr;
    QWidget* FRightPanel = nullptr;
    QWidget* FBottomPanel = nullptr;
    QScrollBar* FVertBar = nullptr;
    QScrollBar* FHorzBar = nullptr;
    std::array<QToolButton*, kZoomButtonCount> FButtons{};
    QString FHint;
    bool FShowHint = false;
    bool FSyncingBars = false;
    int32_t FFramesPainted = 0;
};

}  // namespace zeth::cad
