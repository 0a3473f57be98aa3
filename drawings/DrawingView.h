// The view widget of a drawing on its panel: the kit's view filling the panel without scroll bars
// or zoom buttons, anti-aliased with four samples. Null (and no view) when the kit has no widget.
#pragma once

#include <string>

class QWidget;

namespace zeth::cad {
class TCAD_ViewBase;
}

namespace zeth::drawings {

QWidget* CreateViewWidget(QWidget* Owner, cad::TCAD_ViewBase*& View);
// Shows (or hides) the hover hint of the widget.
void SetViewHint(QWidget* ViewWidget, const std::string& Text, bool Show);

}  // namespace zeth::drawings
