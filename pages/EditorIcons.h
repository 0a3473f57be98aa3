// The pictures of the catalog editors' toolbar buttons, drawn in code so that they stay sharp at
// every size: a new sheet, a sheet struck out, and a disk.
#pragma once

#include <QIcon>

namespace zeth {

enum class TEditorIcon { New, Delete, Save };

// The icon in 16, 24 and 32 pixels.
QIcon EditorIcon(TEditorIcon Kind);

}  // namespace zeth
