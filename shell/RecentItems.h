// The recent-documents list of the application menu and where it is kept: the values
// "RecentItem0" (newest) to "RecentItem9" of the key "RecentItems" in the user's settings file.
// The menu shows the five newest; the file keeps what the list held when the program closed.
#pragma once

#include "platform/UserSettings.h"

#include <string>
#include <vector>

namespace zeth {

class TRecentItems {
  public:
    static constexpr const char* Key = "RecentItems";
    static constexpr const char* ValuePrefix = "RecentItem";
    static constexpr size_t Shown = 5;    // entries the menu keeps
    static constexpr int StoredSlots = 10;  // values written on close
    static constexpr int ForgetSlots = 20;  // values looked at when a file is forgotten

    // The full paths, newest first.
    const std::vector<std::string>& Items() const { return FItems; }

    // Reads the values 9 down to 0 (missing ones skipped), each put on top, then trims.
    void Load(const TUserSettings& Settings);
    // Drops entries from the end until at most five remain.
    void Trim();
    // Puts FileName on top, removing an equal entry further down, then trims.
    void AddOnTop(const std::string& FileName);
    // Removes the first stored value among 0 to 19 whose text is exactly FileName (saving the
    // file), then the first list entry equal to it.
    void Forget(TUserSettings& Settings, const std::string& FileName);
    // Writes the list as values 0 to 9 (entries beyond the tenth dropped, other values deleted)
    // and saves the file; false when it could not be written.
    bool Store(TUserSettings& Settings);

  private:
    std::vector<std::string> FItems;
};

}  // namespace zeth
