#include "platform/FileHelpers.h"

#include <sys/stat.h>

#include <cerrno>

namespace zeth {

bool DirectoryExists(const std::string& Folder) {
    struct stat st {};
    return ::stat(Folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& Folder) {
    if (Folder.empty()) return false;
    std::string path = Folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (DirectoryExists(path)) return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !ForceDirectories(path.substr(0, slash))) return false;
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(path));
}

bool IsFileReadOnly(const std::string& FileName) {
    struct stat st {};
    if (::stat(FileName.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsRegularFile(const std::string& FileName) {
    struct stat st {};
    return ::stat(FileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderOf(const std::string& FileName) {
    const size_t slash = FileName.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : FileName.substr(0, slash);
}

}  // namespace zeth
