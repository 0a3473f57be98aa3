// The row of buttons under every 3D drawing of a page or editor: turn left and right by one
// rotation step, back to the starting view, fit, zoom in and out while held, and a hidden pan
// button. Without a drawing the buttons are disabled.
#pragma once

#include <QWidget>

#include <cstdint>

#include "project/TextLookup.h"

class QHBoxLayout;
class QTimer;
class QToolButton;

namespace zeth {

class TCustomGrafik_3D;
class TRotationControl;

class TGrafikViewButtons : public QWidget {
    Q_OBJECT

  public:
    // StartPosition: the rotation position of the starting view. Swapped: the left button turns
    // right and the right button left (the wind-load assistant's building).
    // Texts: the buttons' hints.
    TGrafikViewButtons(TTextLookup Texts, TRotationControl& Rotation, int32_t StartPosition, bool Swapped,
                       QWidget* Parent = nullptr);

    // The drawing the buttons work on (not owned); nullptr disables them.
    void SetGrafik(TCustomGrafik_3D* Grafik);
    TCustomGrafik_3D* Grafik() const { return FGrafik; }
    void TranslateUI();
    // A further widget of the page, after the buttons.
    void AddToRow(QWidget* Widget);

    // One tick of the zoom timer: a step in or out while that button is held.
    void TimerZoomTimer();

    QToolButton* sbtn3DRotateLeft;
    QToolButton* sbtn3DRotateOrigin;
    QToolButton* sbtn3DRotateRight;
    QToolButton* sbtn3DZoomFit;
    QToolButton* sbtn3DZoomIn;
    QToolButton* sbtn3DZoomOut;
    QToolButton* sbtn3DPan;
    QTimer* TimerZoom;

  private:
    QToolButton* AddButton(const char* Name, const QString& Glyph);
    // Holding a zoom button sets its tag and runs the timer; letting go clears both.
    void Hold(int& Tag, bool Down);

    TTextLookup FTexts;
    TRotationControl& FRotation;
    int32_t FStartPosition;
    TCustomGrafik_3D* FGrafik = nullptr;
    QHBoxLayout* FRow;
    int FZoomInTag = 0;
    int FZoomOutTag = 0;
};

}  // namespace zeth
