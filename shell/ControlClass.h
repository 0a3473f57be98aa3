// The control's class table behind the library's C entries: creating and destroying the control
// in the host's window, its 32 properties by dispatch id, its event sink, and registration.
#pragma once

#include "shell/ZethCalcApi.h"

#include <cstdint>
#include <string>

namespace zeth {

// The table for ClassId and AbiVersion (the control's own class id, this interface's version).
int32_t GetControlClassObject(const char* ClassId, int32_t AbiVersion, const ZethControlClass** Class);
// Records LibraryPath (absolute) as the control's library in the per-user class registration.
int32_t RegisterControlLibrary(const std::string& LibraryPath);
int32_t UnregisterControlLibrary();
// ZETH_CONTROL_OK when no control exists any more.
int32_t CanUnloadControlLibrary();

}  // namespace zeth
