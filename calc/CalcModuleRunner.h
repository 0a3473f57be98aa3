// The caller side of the calculation-module interface: loads a module by its absolute path,
// binds its `calc` entry, hands it the document and takes back the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zeth {

enum class TCalcModuleStatus {
    Done,       // the module computed; the document holds its result
    NotLoaded,  // the file is missing, does not load, or has no entry "calc"
    Failed,     // the module reported a failure; the document is unchanged
};

struct TCalcModuleRun {
    TCalcModuleStatus Status = TCalcModuleStatus::NotLoaded;
    std::string Error;  // why it did not finish, for the message shown to the user
};

// Runs the module File on Document (a packed list file). Document is replaced only when the
// module finished with its whole result. Text gives the module the user's texts by id.
TCalcModuleRun RunCalcModule(const std::string& File, bool FolderFlag, std::vector<uint8_t>& Document,
                             const std::function<std::string(int32_t)>& Text);

}  // namespace zeth
