// What the input pages with a 3D drawing share: the drawing panel with its row of view buttons
// and rotation control, wheel zooming, the redraw on WM_REFRESHPAGE and filling the page each time
// it is shown.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "project/TextLookup.h"

class QFrame;

namespace zeth {

class TCustomGrafik_3D;
class TGrafikViewButtons;
class TRotationControl;

class TGrafikPage : public QWidget {
    Q_OBJECT

  public:
    ~TGrafikPage() override;

    // Fills every field from the document; runs each time the page is shown.
    virtual void FormShow() = 0;
    // Rebuilds the drawing (WM_REFRESHPAGE).
    virtual void WMRefreshPage() = 0;

    void DoRotate(double Angle);
    // Wheel down zooms out, wheel up zooms in; the main form forwards its wheel here.
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    TRotationControl& Rotation() const { return *FRotation; }
    // The page's drawing; nullptr while there is none.
    TCustomGrafik_3D* Grafik3D() const { return FGrafik; }

    QFrame* pnlGraphicBG;
    TGrafikViewButtons* PanelCAD3DControls;

  protected:
    // The page's texts, the rotation range and the starting position of its drawing.
    TGrafikPage(TTextLookup Texts, int32_t MinPosition, int32_t StartPosition, int32_t MaxPosition,
                QWidget* Parent);

    const TTextLookup& Texts() const { return FTexts; }

    // The drawing panel with the view buttons under it, for the page's layout.
    QWidget* GraphicSide() const { return FGraphicSide; }
    // Hands the page's drawing (owned by the page; may be nullptr) to the buttons and the rotation,
    // and its object clicks to OnClick.
    void AttachGrafik(TCustomGrafik_3D* Grafik, std::function<void(int32_t Tag)> OnClick);

    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

  private:
    TTextLookup FTexts;
    std::unique_ptr<TRotationControl> FRotation;
    QWidget* FGraphicSide;
    TCustomGrafik_3D* FGrafik = nullptr;
};

}  // namespace zeth
