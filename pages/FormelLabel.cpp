/*
 * Creates a formula control that takes its parent's font and background, shows Markup
 * right-aligned and vertically centred, and is fixed at 72 by 24 pixels.
 */
#include "pages/FormelLabel.h"

#include "formula/FormelEditor.h"

namespace zeth {

TFormelEditor* CreateFormelLabel(QWidget* Parent, const QString& Markup) {
    auto* Label = new TFormelEditor(Parent);
    Label->SetParentFont(true);
    Label->SetParentBackground(true);
    Label->SetScaled(false);
    Label->SetAlignment(taRightJustify);
    Label->SetVerticalAlignment(taVerticalCenter);
    Label->SetFormel(Markup);
    Label->setFixedSize(72, 24);
    return Label;
}

}  // namespace zeth
