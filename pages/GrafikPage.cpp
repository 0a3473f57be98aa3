/*
 * Base widget for input pages that show a 3D drawing. The constructor builds a side widget with a
 * white background panel above the view-button row, and connects the page-owned rotation control
 * to the drawing through DoRotate. A subclass creates its drawing and passes it to AttachGrafik,
 * which also gives it to the buttons; until then every rotate and zoom call does nothing. Wheel
 * events, WM_REFRESHPAGE events and shows started by the application are turned into zoom steps or
 * calls to the subclass's WMRefreshPage and FormShow.
 */
#include "pages/GrafikPage.h"

#include <QFrame>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "drawings/CustomGrafik.h"
#include "pages/GrafikViewButtons.h"
#include "pages/RotationControl.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"

namespace zeth {

TGrafikPage::TGrafikPage(TTextLookup Texts, int32_t MinPosition, int32_t StartPosition, int32_t MaxPosition,
                         QWidget* Parent)
    : QWidget(Parent),
      FTexts(std::move(Texts)),
      FRotation(std::make_unique<TRotationControl>()),
      FGraphicSide(new QWidget(this)) {
    FRotation->MinPosition = MinPosition;
    FRotation->Position = StartPosition;
    FRotation->MaxPosition = MaxPosition;
    // The lambda captures this, and FRotation is a member of the page, so the control never
    // outlives the page it calls back into.
    FRotation->OnRotate = [this](double Angle) { DoRotate(Angle); };

    auto* Layout = new QVBoxLayout(FGraphicSide);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    pnlGraphicBG = new QFrame(FGraphicSide);
    pnlGraphicBG->setObjectName(QStringLiteral("pnlGraphicBG"));
    pnlGraphicBG->setProperty("Tag", TagWhite);
    pnlGraphicBG->setAutoFillBackground(true);
    // The background panel gets a layout with no margins, so a child widget put into it fills the
    // whole panel.
    pnlGraphicBG->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new QVBoxLayout(pnlGraphicBG))->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives all spare height to the drawing panel, and the button row keeps its
    // preferred height.
    Layout->addWidget(pnlGraphicBG, 1);
    // Swapped is false here, so the left button turns left. The buttons hold a reference to
    // FRotation.
    PanelCAD3DControls = new TGrafikViewButtons(FTexts, *FRotation, StartPosition, false, FGraphicSide);
    Layout->addWidget(PanelCAD3DControls);
}

TGrafikPage::~TGrafikPage() = default;

void TGrafikPage::AttachGrafik(TCustomGrafik_3D* Grafik, std::function<void(int32_t Tag)> OnClick) {
    FGrafik = Grafik;
    // With a nullptr drawing the click handler is dropped, but the buttons are still updated,
    // which disables them.
    if (FGrafik != nullptr) FGrafik->OnObjectClick = std::move(OnClick);
    PanelCAD3DControls->SetGrafik(FGrafik);
}

void TGrafikPage::DoRotate(double Angle) {
    if (FGrafik != nullptr) FGrafik->RotateView(1, Angle);
}

void TGrafikPage::FormMouseWheelDown() {
    if (FGrafik != nullptr) FGrafik->ZoomOut();
}

void TGrafikPage::FormMouseWheelUp() {
    if (FGrafik != nullptr) FGrafik->ZoomIn();
}

bool TGrafikPage::event(QEvent* Event) {
    if (Event->type() == WM_REFRESHPAGE) {
        WMRefreshPage();
        // The custom event is consumed here, so QWidget::event never sees it.
        return true;
    }
    return QWidget::event(Event);
}

void TGrafikPage::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Spontaneous shows come from the window system, for example restoring a minimized window.
    // Only shows started by the application call FormShow and refill the page.
    if (!Event->spontaneous()) FormShow();
}

void TGrafikPage::wheelEvent(QWheelEvent* Event) {
    if (Event->angleDelta().y() < 0)
        FormMouseWheelDown();
    else if (Event->angleDelta().y() > 0)
        FormMouseWheelUp();
    // A zero vertical delta, such as a purely horizontal scroll, zooms nothing. The event is still
    // accepted, so it does not reach the parent widget.
    Event->accept();
}

}  // namespace zeth
