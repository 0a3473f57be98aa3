// Test helpers: a fresh temporary folder and environment variables set for one test only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace zeth::test
