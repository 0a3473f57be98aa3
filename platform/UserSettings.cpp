/*
 * Keeps the settings in memory as a sorted map of keys, each holding a sorted map of names to
 * values. Load fills it from the file and Save writes the whole map back through
 * WriteFileAtomically. Every lookup, write and delete first passes the key through CleanName with
 * ']' and the name with '=', so the same text always finds the same entry. Only values go through
 * Escape on saving and Unescape on loading.
 */
#include "platform/UserSettings.h"

#include "platform/AtomicFile.h"
#include "platform/FileHelpers.h"
#include "platform/Folders.h"

#include <charconv>
#include <sstream>
#include <string_view>

namespace zeth {

namespace {

// The backslash is doubled so Unescape can tell it from an escape: the value C:\x followed by a
// line feed is written as C:\\x\n on a single line.
std::string Escape(const std::string& Text) {
    std::string Result;
    for (char c : Text) {
        if (c == '\\')
            Result += "\\\\";
        else if (c == '\n')
            Result += "\\n";
        else if (c == '\r')
            Result += "\\r";
        else
            Result += c;
    }
    return Result;
}

std::string Unescape(std::string_view Text) {
    std::string Result;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] != '\\' || i + 1 == Text.size()) {
            Result += Text[i];
            continue;
        }
        const char Next = Text[++i];
        Result += Next == 'n' ? '\n' : Next == 'r' ? '\r' : Next;
    }
    return Result;
}

// Names may hold neither '=' nor a line break and keys no ']'; such characters are dropped, so a
// name always reads back as it is looked up.
std::string CleanName(const std::string& Name, char Forbidden) {
    std::string Result;
    for (char c : Name)
        if (c != Forbidden && c != '\n' && c != '\r') Result += c;
    return Result;
}

}  // namespace

std::string TUserSettings::DefaultFileName() {
    return GetConfigDir() + "Zeth/settings.conf";
}

TUserSettings::TUserSettings(std::string FileName) : fileName_(std::move(FileName)) {}

bool TUserSettings::Load() {
    // Clearing comes first, so a failed load leaves no keys rather than the previous contents.
    keys_.clear();
    // Only a regular file of a settings file's size: a FIFO would hang the start, a device such
    // as /dev/zero would never end.
    std::string Text;
    if (ReadRegularFile(fileName_, kMaxSettingsFileSize, Text) != TFileOpenResult::Opened) return false;
    std::map<std::string, std::string>* Current = nullptr;
    for (std::string_view Line : SplitLines(Text)) {
        // Dropping a trailing carriage return lets a file with CR LF line ends read the same as
        // one with LF.
        if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
        if (Line.size() >= 2 && Line.front() == '[' && Line.back() == ']') {
            // Any bracketed line of two or more characters opens a key, so "[]" opens the key with
            // the empty name. A repeated header reopens the same map, and its later values
            // overwrite earlier ones.
            Current = &keys_[std::string(Line.substr(1, Line.size() - 2))];
            continue;
        }
        const auto Equals = Line.find('=');
        // Lines before the first header and lines without '=' are skipped. The first '=' splits
        // the line, so a=b=c gives the name a and the value b=c.
        if (Current == nullptr || Equals == std::string_view::npos) continue;
        (*Current)[std::string(Line.substr(0, Equals))] = Unescape(Line.substr(Equals + 1));
    }
    return true;
}

bool TUserSettings::Save() const {
    std::ostringstream Out;
    // The map order writes keys and names sorted, whatever order they were written in.
    for (const auto& [Key, Values] : keys_) {
        Out << '[' << Key << "]\n";
        for (const auto& [Name, Value] : Values) Out << Name << '=' << Escape(Value) << '\n';
    }
    std::string Error;
    return WriteFileAtomically(fileName_, Out.str(), Error);
}

bool TUserSettings::HasKey(const std::string& Key) const {
    return keys_.contains(CleanName(Key, ']'));
}

std::optional<std::string> TUserSettings::ReadString(const std::string& Key, const std::string& Name) const {
    const auto KeyIt = keys_.find(CleanName(Key, ']'));
    if (KeyIt == keys_.end()) return std::nullopt;
    const auto ValueIt = KeyIt->second.find(CleanName(Name, '='));
    if (ValueIt == KeyIt->second.end()) return std::nullopt;
    return ValueIt->second;
}

std::optional<int32_t> TUserSettings::ReadInteger(const std::string& Key, const std::string& Name) const {
    const std::optional<std::string> Text = ReadString(Key, Name);
    if (!Text || Text->empty()) return std::nullopt;
    int32_t Value = 0;
    const auto [End, Error] = std::from_chars(Text->data(), Text->data() + Text->size(), Value);
    // from_chars takes a leading '-' but not '+' or blanks; "12x" stops short of the end and an
    // out-of-range number sets an error, so both count as missing.
    if (Error != std::errc() || End != Text->data() + Text->size()) return std::nullopt;
    return Value;
}

void TUserSettings::WriteString(const std::string& Key, const std::string& Name, const std::string& Value) {
    // operator[] creates the key when it does not exist yet.
    keys_[CleanName(Key, ']')][CleanName(Name, '=')] = Value;
}

void TUserSettings::WriteInteger(const std::string& Key, const std::string& Name, int32_t Value) {
    WriteString(Key, Name, std::to_string(Value));
}

bool TUserSettings::DeleteValue(const std::string& Key, const std::string& Name) {
    const auto KeyIt = keys_.find(CleanName(Key, ']'));
    // A key stays after its last value is erased, so HasKey still answers true for it.
    return KeyIt != keys_.end() && KeyIt->second.erase(CleanName(Name, '=')) > 0;
}

std::vector<std::string> TUserSettings::ValueNames(const std::string& Key) const {
    std::vector<std::string> Names;
    if (const auto KeyIt = keys_.find(CleanName(Key, ']')); KeyIt != keys_.end())
        for (const auto& Entry : KeyIt->second) Names.push_back(Entry.first);
    return Names;
}

}  // namespace zeth
