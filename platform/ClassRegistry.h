// Registration of the program's in-process control: a per-user file that maps the control's class
// id to the absolute path of its library, standing in for the class registry. The file has the
// form of the user settings file (key "CLSID\{class id}\InprocServer32", value "Path").
#pragma once

#include <string>

namespace zeth {

// The fixed class id of the application's control library.
inline constexpr const char* ControlClassId = "{96901B46-E199-408B-B209-6D76B3F8EE87}";

// GetConfigDir() + "Zeth/classes.conf".
std::string ClassRegistryFile();

// Records Path as the library of ClassId; false when the file could not be written.
bool RegisterInprocServer(const std::string& ClassId, const std::string& Path);

// Removes the registration of ClassId; false when the file could not be written.
bool UnregisterInprocServer(const std::string& ClassId);

// The library path registered for ClassId; the empty text when there is none.
std::string GetInprocServerPath(const std::string& ClassId);

}  // namespace zeth
