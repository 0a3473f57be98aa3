// Test helpers: a fresh temporary folder, environment variables set for one test only, an
// installation of the program in temporary folders, and a process started in another locale.
#pragma once

#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Format.h"

namespace zeth::test {

// A new empty folder, removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir() {
        std::string Template = (std::filesystem::temp_directory_path() / "zeth-test-XXXXXX").string();
        if (mkdtemp(Template.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = Template;
    }
    ~TempDir() {
        std::error_code Ignored;
        std::filesystem::remove_all(path_, Ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder with a trailing '/', as the folder routines answer.
    std::string dir() const { return path_.string() + "/"; }

  private:
    std::filesystem::path path_;
};

// Sets (or, with nullopt, unsets) environment variables and restores the old values afterwards.
class ScopedEnv {
  public:
    ScopedEnv(std::initializer_list<std::pair<std::string, std::optional<std::string>>> Values) {
        for (const auto& [Name, Value] : Values) {
            const char* Old = std::getenv(Name.c_str());
            saved_.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
            Apply(Name, Value);
        }
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    static void Apply(const std::string& Name, const std::optional<std::string>& Value) {
        if (Value)
            setenv(Name.c_str(), Value->c_str(), 1);
        else
            unsetenv(Name.c_str());
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An installation for one test: the user's data and config folders are fresh temporary folders,
// and the install prefix is either one more (Temporary: the test copies in the modules and
// catalogs it needs) or the staged build with every module and catalog (Staged). The folder
// routines find them through the environment while the object lives.
class TempInstallation {
  public:
    enum TPrefix { Temporary, Staged };

    explicit TempInstallation(TPrefix Kind = Temporary)
        : prefixDir_(Kind == Staged ? std::string(ZETH_STAGE_DIR) + "/" : Prefix.dir()),
          env_{{"ZETH_PREFIX", prefixDir_},
               {"XDG_DATA_HOME", Data.path().string()},
               {"XDG_CONFIG_HOME", Config.path().string()},
               {"ZETH_INSTALL_CONF", std::nullopt}} {
        std::filesystem::create_directories(DllDir());
        std::filesystem::create_directories(DataDir());
    }

    // The shared folders of the local installation, with a trailing '/'.
    std::string SharedDir() const { return prefixDir_ + "share/Zeth shared/"; }
    std::string DllDir() const { return SharedDir() + "Dll/"; }
    std::string DataDir() const { return SharedDir() + "Data/"; }
    // The Dll folder of a non-local installation, in the user's data folder (created).
    std::string UserDllDir() const {
        const std::string dir = Data.dir() + "Zeth shared/Dll/";
        std::filesystem::create_directories(dir);
        return dir;
    }

    // Copies the staged module Name into the Dll folder (of a Temporary prefix only, like the two below).
    void Install(const std::string& Name) const { InstallAs(StagedShared() + "Dll/" + Name, Name); }
    // Puts File into the Dll folder under the name Name.
    void InstallAs(const std::string& File, const std::string& Name) const {
        std::filesystem::copy_file(File, DllDir() + Name, std::filesystem::copy_options::overwrite_existing);
    }
    void Remove(const std::string& Name) const { std::filesystem::remove(DllDir() + Name); }

    TempDir Prefix;
    TempDir Data;
    TempDir Config;

  private:
    static std::string StagedShared() { return std::string(ZETH_STAGE_DIR) + "/share/Zeth shared/"; }

    std::string prefixDir_;
    ScopedEnv env_;
};

// The German locale of the number-format tests. Debian makes none by default; cmake/deps.sh does.
inline constexpr const char* GermanLocale = "de_DE.UTF-8";

inline bool LocaleInstalled(const char* Name) {
    const locale_t Locale = newlocale(LC_ALL_MASK, Name, locale_t{});
    if (Locale == locale_t{}) return false;
    freelocale(Locale);
    return true;
}

// The message of a test skipped for want of a locale.
inline std::string MissingLocale(const char* Name) {
    return std::string("the locale ") + Name + " is not installed (cmake/deps.sh makes it)";
}

// A process started in the locale Name while the object lives: the environment names it and the
// C library's locale is taken from the environment, as the Qt application object does on start.
// The previous environment, C library locale and format settings come back afterwards.
class ScopedProcessLocale {
  public:
    explicit ScopedProcessLocale(const char* Name)
        : env_{{"LC_ALL", Name}}, saved_(std::setlocale(LC_ALL, nullptr)), format_(FormatSettings()) {
        std::setlocale(LC_ALL, "");
    }
    ~ScopedProcessLocale() {
        std::setlocale(LC_ALL, saved_.c_str());
        FormatSettings() = format_;
    }
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

  private:
    ScopedEnv env_;
    std::string saved_;
    TFormatSettings format_;
};

// Runs Body in a point locale (C) and in a comma locale (German), with the number formats the
// program takes from each; Body gets the locale's decimal separator.
template <class TBody>
inline void InPointAndCommaLocale(TBody Body) {
    for (const char* Locale : {"C", GermanLocale}) {
        if (!LocaleInstalled(Locale)) {
            ADD_FAILURE() << MissingLocale(Locale);
            continue;
        }
        SCOPED_TRACE(Locale);
        const ScopedProcessLocale InLocale(Locale);
        UseSystemFormatSettings();
        Body(FormatSettings().DecimalSeparator);
    }
}

}  // namespace zeth::test
