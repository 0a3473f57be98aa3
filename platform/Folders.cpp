/*
 * Works out folder paths from environment variables, the user database and the running program's
 * link in /proc, each answer ending in '/'. XdgDir applies the XDG rule of an absolute variable or
 * a fallback below the home folder. The shared, data, image and module folders append fixed names
 * to either the install prefix or the user's data folder. Nothing is created here; the answers are
 * only paths.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zeth {

namespace {

namespace fs = std::filesystem;

std::string WithDelimiter(std::string Path) {
    if (Path.empty() || Path.back() != '/') Path += '/';
    return Path;
}

// An environment value that names an absolute folder; relative values are ignored, as the XDG
// base-directory rules ask.
std::string AbsoluteFromEnvironment(const char* Name) {
    const char* Value = std::getenv(Name);
    // A relative or unset value counts as absent, and the caller then falls back.
    if (Value == nullptr || Value[0] != '/') return {};
    return fs::path(Value).lexically_normal().string();
}

std::string HomeDir() {
    std::string Home = AbsoluteFromEnvironment("HOME");
    if (!Home.empty()) return Home;
    // HOME missing or relative: the home folder comes from the user database, and "/" is the last
    // resort.
    if (const passwd* Entry = getpwuid(geteuid()); Entry != nullptr && Entry->pw_dir != nullptr)
        return Entry->pw_dir;
    return "/";
}

std::string XdgDir(const char* Variable, const char* Fallback) {
    std::string Dir = AbsoluteFromEnvironment(Variable);
    if (Dir.empty()) Dir = (fs::path(HomeDir()) / Fallback).string();
    return WithDelimiter(Dir);
}

}  // namespace

std::string InstallPrefix() {
    if (const char* Value = std::getenv("ZETH_PREFIX"); Value != nullptr && Value[0] != '\0')
        return WithDelimiter(fs::absolute(fs::path(Value)).lexically_normal().string());
    std::error_code Error;
    const fs::path Program = fs::read_symlink("/proc/self/exe", Error);
    // Without the /proc link, the current folder stands in as the prefix.
    if (Error) return WithDelimiter(fs::current_path().string());
    // "/usr/local/bin/zeth" gives "/usr/local/".
    return WithDelimiter(Program.parent_path().parent_path().string());
}

std::string GetAppDataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}

std::string GetConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}

std::string GetUserDir() {
    return GetAppDataDir() + "Zeth/";
}

std::string GetSharedDir(bool CommonFiles) {
    return (CommonFiles ? InstallPrefix() + "share/" : GetAppDataDir()) + "Zeth shared/";
}

std::string GetProductsDir(bool CommonFiles) {
    return CommonFiles ? GetSharedDir(true) + "Products/" : std::string();
}

std::string GetImagesDir(bool CommonFiles) {
    return GetSharedDir(CommonFiles) + "Images/";
}

std::string GetDataDir(bool CommonFiles) {
    return GetSharedDir(CommonFiles) + "Data/";
}

std::string GetDllDir(bool CommonFiles) {
    return GetSharedDir(CommonFiles) + "Dll/";
}

}  // namespace zeth
