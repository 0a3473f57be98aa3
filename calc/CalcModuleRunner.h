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
    std::string Error;              // why it did not finish, for the message shown to the user
    std::vector<uint8_t> Document;  // Done: the whole document the module handed back
};

// Runs the module File on the document Data[0..Length) (a list file), which stays the caller's
// and is only read. Text gives the module the user's texts by id.
TCalcModuleRun RunCalcModule(const std::string& File, bool FolderFlag, const uint8_t* Data, size_t Length,
                             const std::function<std::string(int32_t)>& Text);

}  // namespace zeth
