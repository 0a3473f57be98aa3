// The exported C entries of the control library ZethCalcX.so.
#include "platform/FileVersion.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ControlClass.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <string>

ZETH_EMBED_FILE_VERSION(1, 0, 1, 4);

namespace {

// The absolute path of this library, links resolved.
std::string OwnPath() {
    Dl_info Info{};
    if (dladdr(reinterpret_cast<void*>(&ZethGetClassObject), &Info) == 0 || Info.dli_fname == nullptr) return {};
    char Resolved[PATH_MAX];
    return realpath(Info.dli_fname, Resolved) != nullptr ? std::string(Resolved) : std::string();
}

}  // namespace

extern "C" {

int32_t ZethGetClassObject(const char* ClassId, int32_t AbiVersion, const ZethControlClass** Class) {
    try {
        // This library's message boxes are real dialogs, like the host's.
        zeth::InstallMessageBoxHandler();
        return zeth::GetControlClassObject(ClassId, AbiVersion, Class);
    } catch (...) {
        return ZETH_CONTROL_FAILED;
    }
}

int32_t ZethRegisterServer(void) { return zeth::RegisterControlLibrary(OwnPath()); }

int32_t ZethUnregisterServer(void) { return zeth::UnregisterControlLibrary(); }

int32_t ZethCanUnloadNow(void) { return zeth::CanUnloadControlLibrary(); }

}  // extern "C"
