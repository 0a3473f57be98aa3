/*
 * Stores the library path of a class id in a per-user settings file. Each call opens that file
 * anew and loads it, then reads, sets or deletes the one "Path" value under the class's
 * InprocServer32 key; calls that change it save it back.
 */
#include "platform/ClassRegistry.h"

#include "platform/Folders.h"
#include "platform/UserSettings.h"

namespace zeth {

namespace {

constexpr const char* PathValue = "Path";

std::string ServerKey(const std::string& ClassId) {
    return "CLSID\\" + ClassId + "\\InprocServer32";
}

}  // namespace

std::string ClassRegistryFile() {
    return GetConfigDir() + "Zeth/classes.conf";
}

bool RegisterInprocServer(const std::string& ClassId, const std::string& Path) {
    TUserSettings Registry(ClassRegistryFile());
    Registry.Load();
    Registry.WriteString(ServerKey(ClassId), PathValue, Path);
    return Registry.Save();
}

bool UnregisterInprocServer(const std::string& ClassId) {
    TUserSettings Registry(ClassRegistryFile());
    // A failed load is taken as nothing to remove: the answer is true and nothing is written.
    if (!Registry.Load()) return true;
    Registry.DeleteValue(ServerKey(ClassId), PathValue);
    return Registry.Save();
}

std::string GetInprocServerPath(const std::string& ClassId) {
    TUserSettings Registry(ClassRegistryFile());
    Registry.Load();
    return Registry.ReadString(ServerKey(ClassId), PathValue).value_or("");
}

}  // namespace zeth
