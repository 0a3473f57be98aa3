// The per-user settings file: named values grouped under keys, kept in the user's configuration
// folder (it stands in for the per-user registry key of the program, e.g. the key "RecentItems"
// with the values "RecentItem0" .. "RecentItem9").
//
// The file is text: "[Key]" lines open a key, "Name=Value" lines hold its values; in names and
// values a backslash, a line feed and a carriage return are written as \\, \n and \r.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zeth {

class TUserSettings {
  public:
    // GetConfigDir() + "Zeth/settings.conf".
    static std::string DefaultFileName();

    explicit TUserSettings(std::string FileName = DefaultFileName());

    // Reads the file; false when it is missing or unreadable, and then no key exists.
    bool Load();
    // Replaces the file as a whole; false when it could not be written (the old file stays).
    bool Save() const;

    bool HasKey(const std::string& Key) const;
    std::optional<std::string> ReadString(const std::string& Key, const std::string& Name) const;
    // A value that is not a decimal 32-bit integer counts as missing.
    std::optional<int32_t> ReadInteger(const std::string& Key, const std::string& Name) const;
    void WriteString(const std::string& Key, const std::string& Name, const std::string& Value);
    void WriteInteger(const std::string& Key, const std::string& Name, int32_t Value);
    // False when the value did not exist.
    bool DeleteValue(const std::string& Key, const std::string& Name);
    // The names of the key's values in sorted order; empty for a missing key.
    std::vector<std::string> ValueNames(const std::string& Key) const;

    const std::string& FileName() const { return fileName_; }

  private:
    std::string fileName_;
    std::map<std::string, std::map<std::string, std::string>> keys_;
};

}  // namespace zeth
