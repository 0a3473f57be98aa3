/*
 * Without the kit's view header, both functions do nothing: CreateViewWidget clears View and
 * returns null, and SetViewHint has no effect.
 */
#include "drawings/DrawingView.h"

#include <QVBoxLayout>
#include <QWidget>

#if __has_include("cad/view/CADView.h")
#include "cad/view/CADView.h"
#define ZETH_KIT_HAS_VIEW_WIDGET 1
#endif

namespace zeth::drawings {

QWidget* CreateViewWidget([[maybe_unused]] QWidget* Owner, [[maybe_unused]] cad::TCAD_ViewBase*& View) {
#ifdef ZETH_KIT_HAS_VIEW_WIDGET
    auto* Widget = new cad::TCAD_View(Owner);
    Widget->SetSamples(4);
    Widget->SetScrollsVisible(false);
    Widget->SetVisibleZoomButtons(0);
    // Any existing layout of Owner takes the widget through Owner->layout(); only a panel without
    // one gets a zero-margin vertical layout. Owner must not be null here.
    auto* Layout = qobject_cast<QVBoxLayout*>(Owner->layout());
    if (!Owner->layout()) {
        Layout = new QVBoxLayout(Owner);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->setSpacing(0);
    }
    if (Owner->layout()) Owner->layout()->addWidget(Widget);
    Widget->resize(Owner->size());
    Widget->show();
    View = Widget;
    return Widget;
#else
    View = nullptr;
    return nullptr;
#endif
}

void SetViewHint([[maybe_unused]] QWidget* ViewWidget, [[maybe_unused]] const std::string& Text,
                 [[maybe_unused]] bool Show) {
#ifdef ZETH_KIT_HAS_VIEW_WIDGET
    // Widgets that are not the kit's view, null included, are ignored.
    if (auto* View = dynamic_cast<cad::TCAD_View*>(ViewWidget)) {
        View->SetHint(QString::fromStdString(Text));
        View->SetShowHint(Show);
    }
#endif
}

}  // namespace zeth::drawings
