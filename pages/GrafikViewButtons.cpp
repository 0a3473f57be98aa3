/*
 * Builds the row of 3D view buttons under a drawing and routes their signals to a rotation
 * control, which the owner passes by reference, and to the current drawing. The rotate buttons
 * only step that control. The origin button stops it, sets it back to the start position and
 * resets the drawing's view. The zoom buttons repeat a step on each timer tick while held, through
 * one tag per button that the tick reads. SetGrafik must be called again whenever the drawing
 * changes, because it both stores the pointer and enables or disables all seven buttons.
 */
#include "pages/GrafikViewButtons.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

#include "drawings/CustomGrafik.h"
#include "pages/PageTexts.h"
#include "pages/RotationControl.h"

namespace zeth {

TGrafikViewButtons::TGrafikViewButtons(TTextLookup Texts, TRotationControl& Rotation, int32_t StartPosition,
                                       bool Swapped, QWidget* Parent)
    : QWidget(Parent),
      FTexts(std::move(Texts)),
      FRotation(Rotation),
      FStartPosition(StartPosition),
      FRow(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("PanelCAD3DControls"));
    FRow->setContentsMargins(4, 2, 4, 2);
    FRow->setSpacing(2);
    // AddButton appends in call order, so this sequence fixes the left-to-right order of the
    // buttons.
    sbtn3DRotateLeft = AddButton("sbtn3DRotateLeft", QStringLiteral("«"));
    sbtn3DRotateOrigin = AddButton("sbtn3DRotateOrigin", QStringLiteral("⌂"));
    sbtn3DRotateRight = AddButton("sbtn3DRotateRight", QStringLiteral("»"));
    sbtn3DZoomFit = AddButton("sbtn3DZoomFit", QStringLiteral("▣"));
    sbtn3DZoomIn = AddButton("sbtn3DZoomIn", QStringLiteral("+"));
    sbtn3DZoomOut = AddButton("sbtn3DZoomOut", QStringLiteral("−"));
    sbtn3DPan = AddButton("sbtn3DPan", QStringLiteral("✋"));
    // The pan button is checkable but hidden. Its toggled handler still switches pan mode if its
    // checked state is changed in code.
    sbtn3DPan->setCheckable(true);
    sbtn3DPan->setVisible(false);
    // The stretch is the last item of the row. AddToRow inserts in front of it, so added widgets
    // sit right after the buttons.
    FRow->addStretch(1);

    TimerZoom = new QTimer(this);
    TimerZoom->setObjectName(QStringLiteral("TimerZoom"));
    // At 20 ms the timer gives about 50 zoom steps per second while a zoom button is held.
    TimerZoom->setInterval(20);
    connect(TimerZoom, &QTimer::timeout, this, &TGrafikViewButtons::TimerZoomTimer);

    // Swapped is captured by value, so the direction of both buttons is fixed for the widget's
    // lifetime.
    connect(sbtn3DRotateLeft, &QToolButton::clicked, this, [this, Swapped] {
        if (Swapped)
            FRotation.RotateRight();
        else
            FRotation.RotateLeft();
    });
    connect(sbtn3DRotateRight, &QToolButton::clicked, this, [this, Swapped] {
        if (Swapped)
            FRotation.RotateLeft();
        else
            FRotation.RotateRight();
    });
    connect(sbtn3DRotateOrigin, &QToolButton::clicked, this, [this] {
        // The control is stopped before its position returns to FStartPosition. The drawing's view
        // is reset separately from the control.
        FRotation.Stop();
        FRotation.Position = FStartPosition;
        if (FGrafik != nullptr) FGrafik->ResetView();
    });
    connect(sbtn3DZoomFit, &QToolButton::clicked, this, [this] {
        if (FGrafik != nullptr) FGrafik->ZoomExtents();
    });
    connect(sbtn3DPan, &QToolButton::toggled, this, [this](bool Down) {
        if (FGrafik != nullptr) FGrafik->SetPanMode(Down);
    });
    // Zoom uses pressed and released instead of clicked, so it keeps going as long as the button
    // is down. The first step comes one timer interval after the press.
    connect(sbtn3DZoomIn, &QToolButton::pressed, this, [this] { Hold(FZoomInTag, true); });
    connect(sbtn3DZoomIn, &QToolButton::released, this, [this] { Hold(FZoomInTag, false); });
    connect(sbtn3DZoomOut, &QToolButton::pressed, this, [this] { Hold(FZoomOutTag, true); });
    connect(sbtn3DZoomOut, &QToolButton::released, this, [this] { Hold(FZoomOutTag, false); });
    // The row starts without a drawing, so every button is disabled until SetGrafik receives one.
    SetGrafik(nullptr);
}

QToolButton* TGrafikViewButtons::AddButton(const char* Name, const QString& Glyph) {
    auto* Button = new QToolButton(this);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setText(Glyph);
    Button->setAutoRaise(true);
    // NoFocus keeps a click from taking keyboard focus away from the page.
    Button->setFocusPolicy(Qt::NoFocus);
    Button->setFixedSize(26, 26);
    FRow->addWidget(Button);
    return Button;
}

void TGrafikViewButtons::AddToRow(QWidget* Widget) {
    // count() - 1 is the index of the trailing stretch. For example, seven buttons plus the
    // stretch give a count of 8, so the widget goes in at index 7, ahead of the stretch.
    FRow->insertWidget(FRow->count() - 1, Widget);
}

void TGrafikViewButtons::SetGrafik(TCustomGrafik_3D* Grafik) {
    FGrafik = Grafik;
    // The hidden pan button is enabled and disabled together with the visible ones.
    for (QToolButton* Button : {sbtn3DRotateLeft, sbtn3DRotateOrigin, sbtn3DRotateRight, sbtn3DZoomFit,
                                sbtn3DZoomIn, sbtn3DZoomOut, sbtn3DPan})
        Button->setEnabled(Grafik != nullptr);
}

void TGrafikViewButtons::TranslateUI() {
    // Hints are read from the text module on each call, so calling this again picks up the texts'
    // current language. The pan button gets no hint.
    sbtn3DRotateLeft->setToolTip(PageText(FTexts, 7016));
    sbtn3DRotateOrigin->setToolTip(PageText(FTexts, 7017));
    sbtn3DRotateRight->setToolTip(PageText(FTexts, 7018));
    sbtn3DZoomIn->setToolTip(PageText(FTexts, 7019));
    sbtn3DZoomFit->setToolTip(PageText(FTexts, 7020));
    sbtn3DZoomOut->setToolTip(PageText(FTexts, 7021));
}

void TGrafikViewButtons::Hold(int& Tag, bool Down) {
    // Tag refers to FZoomInTag or FZoomOutTag and is 1 only while that button is held.
    Tag = Down ? 1 : 0;
    if (Down)
        TimerZoom->start();
    else
        TimerZoom->stop();
}

void TGrafikViewButtons::TimerZoomTimer() {
    // Without a drawing the timer may still run, but its ticks do nothing.
    if (FGrafik == nullptr) return;
    // Each tag is checked on its own, so a tick applies a step for every button whose tag is 1.
    if (FZoomInTag == 1) FGrafik->ZoomIn();
    if (FZoomOutTag == 1) FGrafik->ZoomOut();
}

}  // namespace zeth
