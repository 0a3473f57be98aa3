// Small questions and steps about files and folders.
#pragma once

#include <string>

namespace zeth {

// The folder exists.
bool DirectoryExists(const std::string& Folder);
// Creates Folder with all missing parents; false when that failed.
bool ForceDirectories(const std::string& Folder);
// The file exists and has no write permission bit.
bool IsFileReadOnly(const std::string& FileName);
// The file exists and is a regular file.
bool IsRegularFile(const std::string& FileName);
// The folder part of FileName without its last '/'; empty for a name without a folder or directly
// below the root.
std::string FolderOf(const std::string& FileName);

}  // namespace zeth
