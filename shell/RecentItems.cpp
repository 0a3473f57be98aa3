/*
 * Keeps the recent paths in FItems, newest first, and mirrors them into the settings key. Load and
 * AddOnTop trim the list to Shown entries. Store writes up to StoredSlots values. Forget searches
 * ForgetSlots values, so it also finds values beyond those Store writes.
 */
#include "shell/RecentItems.h"

#include <algorithm>

namespace zeth {

namespace {

// ValueName(3) gives "RecentItem3".
std::string ValueName(int Index) { return TRecentItems::ValuePrefix + std::to_string(Index); }

}  // namespace

void TRecentItems::Load(const TUserSettings& Settings) {
    if (Settings.HasKey(Key)) {
        // Counting down while inserting at the front leaves value 0 first. With only values 0 and
        // 2 stored, the list becomes [value 0, value 2], ahead of any entries already held.
        for (int i = StoredSlots - 1; i >= 0; --i)
            if (auto Value = Settings.ReadString(Key, ValueName(i))) FItems.insert(FItems.begin(), *Value);
    }
    Trim();
}

void TRecentItems::Trim() {
    if (FItems.size() > Shown) FItems.resize(Shown);
}

void TRecentItems::AddOnTop(const std::string& FileName) {
    auto Found = std::find(FItems.begin(), FItems.end(), FileName);
    if (Found != FItems.end()) FItems.erase(Found);
    FItems.insert(FItems.begin(), FileName);
    Trim();
}

void TRecentItems::Forget(TUserSettings& Settings, const std::string& FileName) {
    if (Settings.HasKey(Key)) {
        for (int i = 0; i < ForgetSlots; ++i) {
            if (Settings.ReadString(Key, ValueName(i)) == FileName) {
                Settings.DeleteValue(Key, ValueName(i));
                Settings.Save();
                break;
            }
        }
    }
    auto Found = std::find(FItems.begin(), FItems.end(), FileName);
    if (Found != FItems.end()) FItems.erase(Found);
}

bool TRecentItems::Store(TUserSettings& Settings) {
    if (FItems.size() > static_cast<size_t>(StoredSlots)) FItems.resize(StoredSlots);
    for (int i = 0; i < StoredSlots; ++i) {
        // Every slot is deleted before writing, so a list shorter than before leaves no old values
        // behind.
        Settings.DeleteValue(Key, ValueName(i));
        if (static_cast<size_t>(i) < FItems.size()) Settings.WriteString(Key, ValueName(i), FItems[static_cast<size_t>(i)]);
    }
    return Settings.Save();
}

}  // namespace zeth
