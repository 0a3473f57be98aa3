// Where the installation and the user's files live.
//
// The install prefix holds bin/ and "share/Zeth shared/" with Dll/, Data/, Images/ and Products/.
// A non-local installation keeps its shared folder in the user's data folder instead. The user's
// own files (catalogs, settings) live in "Zeth/" inside the XDG data folder. Every folder routine
// answers a path that ends with '/'.
#pragma once

#include <string>

namespace zeth {

// The install prefix with a trailing '/': $ZETH_PREFIX when set, else the parent of the folder
// that holds the running program (<prefix>/bin/program).
std::string InstallPrefix();

// The user's data folder ($XDG_DATA_HOME, else ~/.local/share), standing in for the roaming
// application-data folder.
std::string GetAppDataDir();

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::string GetConfigDir();

// The user folder "Zeth/" inside the data folder: settings file and the user's catalogs.
std::string GetUserDir();

// "Zeth shared/" under the install prefix's share folder (CommonFiles) or under the user's data
// folder (not CommonFiles).
std::string GetSharedDir(bool CommonFiles);

// The approval documents; a non-local installation has none, so the answer is the empty text.
std::string GetProductsDir(bool CommonFiles);
// The anchor pictures of the report.
std::string GetImagesDir(bool CommonFiles);
// The read-only catalogs shipped with the program.
std::string GetDataDir(bool CommonFiles);
// The text modules and the calculation modules.
std::string GetDllDir(bool CommonFiles);

}  // namespace zeth
