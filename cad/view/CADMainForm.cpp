#include "cad/view/CADMainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <mutex>

#include "cad/Document.h"
#include "cad/gl/GLFonts.h"
#include "cad/view/CADView.h"
#include "cad/view/KitInit.h"

namespace zeth::cad {

TCADMainForm::TCADMainForm(QWidget* Parent) : QWidget(Parent), FPanel(new QWidget(this)) {
    setObjectName("CADMainForm");
    setWindowTitle("Teklon");
    setWindowFlag(Qt::FramelessWindowHint);
    resize(589, 313);
    FPanel->setObjectName("CADViewPanel");
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(FPanel);
    auto* PanelLayout = new QVBoxLayout(FPanel);
    PanelLayout->setContentsMargins(0, 0, 0, 0);
    PanelLayout->setSpacing(0);
}

TCADMainForm::~TCADMainForm() {
    std::lock_guard<std::recursive_mutex> Lock(DrawingFreeLock());
    // The drawing lets go of its view before the widgets (the view among them) are freed.
    FDocument.reset();
}

void TCADMainForm::InitDocument(bool ScrollsVisible, int32_t ZoomButtons) {
    InitializeDrawingKit();
    // Settle the layout so the panel (and the view on it) has its final size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!FDocument) {
        FDocument = std::make_unique<TCAD_Document>();
        FDocument->SetFontManager(std::make_unique<TGLFontManager>());
    }
    if (!FView) {
        FView = new TCAD_View(FPanel);
        FView->setObjectName("CADView");
        FPanel->layout()->addWidget(FView);
        FView->show();  // a child added to a shown form stays hidden otherwise
        // The layouts place the view now, so it has the panel's size before the first zoom.
        layout()->activate();
        FPanel->layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    FDocument->AttachView(*FView);
    FDocument->Clear(true);
    FView->SetVisibleZoomButtons(static_cast<uint16_t>(ZoomButtons));
    FView->ClientAreaColor = 0xFFFFFF;
    FView->SetScrollsVisible(ScrollsVisible);
}

void TCADMainForm::closeEvent(QCloseEvent* Event) {
    bool Accept = true;
    if (OnCloseForm) OnCloseForm(*this, &Accept);
    if (Accept) Event->accept();
    else Event->ignore();
}

}  // namespace zeth::cad
