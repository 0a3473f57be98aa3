// Tree rows as high as the form theme asks (the view's "DefaultRowHeight" property), so that the
// results and the plausibility list read like the program's other trees.
#pragma once

class QAbstractItemView;

namespace zeth {

// Call after ApplyFormTheme has themed View; a taller row (wrapped text) keeps its height.
void UseThemedRowHeight(QAbstractItemView& View);

}  // namespace zeth
