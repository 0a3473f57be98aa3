// Choosing a project part on the facade page through its catalog editor.
#pragma once

#include "pages/Form_Fassade.h"

class QWidget;

namespace zeth {

class TDataModuleGeneral;
class TRuntimeparameter;

// Opens the catalog editor of Slot's kind with the project's part. After OK the project part
// takes over the chosen part's values (every rail for the rails), the project is marked changed
// and the answer is true. The editor shows the texts of Texts; its part drawing shows Materials
// (nullptr: plain colours).
bool ChooseProjectPart(QWidget* Parent, TRuntimeparameter& Doc, TPartSlot Slot, const TTextLookup& Texts,
                       const TDataModuleGeneral* Materials);

}  // namespace zeth
