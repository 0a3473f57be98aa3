#include "platform/ModuleLoader.h"

#include "platform/Folders.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace zeth {

namespace {

namespace fs = std::filesystem;

bool LiesInside(const fs::path& File, const fs::path& Root) {
    auto FileIt = File.begin();
    for (auto RootIt = Root.begin(); RootIt != Root.end(); ++RootIt, ++FileIt) {
        if (RootIt->empty()) continue;  // the trailing delimiter of a folder
        if (FileIt == File.end() || *FileIt != *RootIt) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> ModuleRoots() {
    return {InstallPrefix(), GetSharedDir(false)};
}

std::unique_ptr<TModule> TModule::Load(const std::string& File, std::string& Error) {
    return Load(File, ModuleRoots(), Error);
}

std::unique_ptr<TModule> TModule::Load(const std::string& File, const std::vector<std::string>& AllowedRoots,
                                       std::string& Error) {
    const fs::path Path(File);
    if (!Path.is_absolute()) {
        Error = "The module \"" + File + "\" is not given with its full path.";
        return nullptr;
    }
    std::error_code Failure;
    const fs::path Real = fs::canonical(Path, Failure);
    if (Failure || !fs::is_regular_file(Real, Failure)) {
        Error = "The module \"" + File + "\" was not found.";
        return nullptr;
    }
    bool Allowed = false;
    for (const std::string& Root : AllowedRoots) {
        const fs::path RealRoot = fs::canonical(Root, Failure);
        if (!Failure && LiesInside(Real, RealRoot)) Allowed = true;
    }
    if (!Allowed) {
        Error = "The module \"" + File + "\" lies outside the installation and is not loaded.";
        return nullptr;
    }
    // The resolved path holds a '/', so the loader opens exactly this file and searches nowhere.
    void* Handle = dlopen(Real.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr) {
        const char* Reason = dlerror();
        Error = "The module \"" + File + "\" could not be loaded" +
                (Reason != nullptr ? std::string(": ") + Reason : "") + ".";
        return nullptr;
    }
    Error.clear();
    return std::unique_ptr<TModule>(new TModule(Handle, Real.string()));
}

TModule::~TModule() {
    dlclose(handle_);
}

void* TModule::Symbol(const char* Name) const {
    dlerror();
    return dlsym(handle_, Name);
}

}  // namespace zeth
