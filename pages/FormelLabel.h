// Formula labels in front of input fields ("a_rL =", "B_L =" ...): formula controls made from the
// formula markup, right-aligned at the form's font size.
#pragma once

#include <QString>

class QWidget;

namespace zeth {

class TFormelEditor;

// A right-aligned, unscaled formula control for Markup, owned by Parent.
TFormelEditor* CreateFormelLabel(QWidget* Parent, const QString& Markup);

}  // namespace zeth
