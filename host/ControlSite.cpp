/*
 * Connects the host to the control library. The constructor looks up the registered path for
 * ControlClassId, loads the module, gets the class table from its ZethGetClassObject entry, checks
 * the table's size and ABI version, then creates the control with callbacks that lead back to this
 * site. Property calls go through the class table and turn any status other than OK into
 * EControlError, with ControlStatusText as the message. The destructor destroys the control and
 * keeps the module in a process-wide list, so it is never unloaded.
 */
#include "host/ControlSite.h"

#include "platform/ClassRegistry.h"
#include "platform/Folders.h"
#include "platform/ModuleLoader.h"

#include <vector>

namespace zeth {

// Any code that is not listed here gets the generic "the control failed".
std::string ControlStatusText(int32_t Status) {
    switch (Status) {
        case ZETH_CONTROL_OK:
            return "no error";
        case ZETH_CONTROL_UNKNOWN_MEMBER:
            return "unknown member";
        case ZETH_CONTROL_TYPE_MISMATCH:
            return "type mismatch";
        case ZETH_CONTROL_READ_ONLY:
            return "the property is read-only";
        case ZETH_CONTROL_BUFFER_TOO_SMALL:
            return "the buffer is too small";
        case ZETH_CONTROL_INVALID_ARGUMENT:
            return "invalid argument";
        case ZETH_CONTROL_CLASS_NOT_AVAILABLE:
            return "the class is not available";
        case ZETH_CONTROL_WRONG_VERSION:
            return "the control library was built for another version of the program";
        case ZETH_CONTROL_CANNOT_UNLOAD:
            return "the control library is in use";
        default:
            return "the control failed";
    }
}

TControlSite::TControlSite(QWidget* Parent, std::function<void()> Hide, std::function<void()> Close)
    : FHide(std::move(Hide)), FClose(std::move(Close)) {
    // An empty path means ControlClassId has no registration. The message names the registry file
    // so the user can see where it was looked up.
    const std::string Path = GetInprocServerPath(ControlClassId);
    if (Path.empty())
        throw EControlError(std::string("Class not registered: ") + ControlClassId + " (" + ClassRegistryFile() + ")");
    std::string Error;
    // The registration is a user file: only a library inside the installation is loaded.
    FModule = TModule::Load(Path, {InstallPrefix()}, Error);
    if (!FModule) throw EControlError(Error);
    auto* GetClassObject = FModule->Entry<int32_t(const char*, int32_t, const ZethControlClass**)>("ZethGetClassObject");
    if (GetClassObject == nullptr) throw EControlError(Path + " is not the control library: it has no class factory.");
    const int32_t Status = GetClassObject(ControlClassId, ZETH_CONTROL_ABI_VERSION, &FClass);
    if (Status != ZETH_CONTROL_OK || FClass == nullptr) throw EControlError(Path + ": " + ControlStatusText(Status));
    // This check runs even after an OK status. A table smaller than the host's struct would lack
    // fields that the host reads later.
    if (FClass->StructSize < static_cast<int32_t>(sizeof(ZethControlClass)) ||
        FClass->AbiVersion != ZETH_CONTROL_ABI_VERSION)
        throw EControlError(Path + ": " + ControlStatusText(ZETH_CONTROL_WRONG_VERSION));
    // This is passed as the context pointer, and HideHost and CloseHost cast it back. For that
    // reason the site is not copyable.
    const ZethHostCallbacks Callbacks{this, &TControlSite::HideHost, &TControlSite::CloseHost};
    const int32_t Created = FClass->Create(Parent, &Callbacks, &FControl);
    // When this throws, the destructor does not run, so FModule is released by its own unique_ptr.
    if (Created != ZETH_CONTROL_OK || FControl == nullptr) throw EControlError(ControlStatusText(Created));
}

TControlSite::~TControlSite() {
    if (FControl != nullptr) FClass->Destroy(FControl);
    // The library stays loaded until the process ends: the application object keeps type and
    // class information that points into it.
    static auto* KeptLoaded = new std::vector<std::unique_ptr<TModule>>;
    if (FModule) KeptLoaded->push_back(std::move(FModule));
}

void TControlSite::SetIntegerProperty(int32_t DispId, int32_t Value) {
    // Only the type tag and the integer are set. The remaining fields are zero or null.
    ZethValue Argument{ZETH_VALUE_INT, Value, nullptr, 0, 0};
    const int32_t Status = FClass->SetProperty(FControl, DispId, &Argument);
    if (Status != ZETH_CONTROL_OK) throw EControlError(ControlStatusText(Status));
}

int32_t TControlSite::IntegerProperty(int32_t DispId) const {
    ZethValue Result{};
    const int32_t Status = FClass->GetProperty(FControl, DispId, &Result);
    if (Status != ZETH_CONTROL_OK) throw EControlError(ControlStatusText(Status));
    return Result.Int;
}

// An empty FHide or FClose is skipped, so the host may pass empty functions.
void TControlSite::HideHost(void* Context) {
    auto* Site = static_cast<TControlSite*>(Context);
    if (Site->FHide) Site->FHide();
}

void TControlSite::CloseHost(void* Context) {
    auto* Site = static_cast<TControlSite*>(Context);
    if (Site->FClose) Site->FClose();
}

}  // namespace zeth
