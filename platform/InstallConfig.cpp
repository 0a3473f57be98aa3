/*
 * Finds named values in the install configuration file. The file is chosen by an environment
 * variable, else by a path under the install prefix. Each lookup reads the whole file again, skips
 * blank and comment lines, and compares names with ASCII case folding. ReadInstallInteger builds a
 * strict integer parse on top of the text lookup.
 */
#include "platform/InstallConfig.h"

#include "platform/FileHelpers.h"
#include "platform/Folders.h"

#include <charconv>
#include <cstdlib>

namespace zeth {

namespace {

// Carriage returns are stripped too, so files with CRLF line endings give the same names and
// values. A line of only blanks gives an empty view.
std::string_view Trim(std::string_view Text) {
    const auto First = Text.find_first_not_of(" \t\r");
    if (First == std::string_view::npos) return {};
    const auto Last = Text.find_last_not_of(" \t\r");
    return Text.substr(First, Last - First + 1);
}

// Only A to Z are folded; other bytes, including non-ASCII ones, must match exactly.
bool SameName(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i) {
        auto Lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (Lower(A[i]) != Lower(B[i])) return false;
    }
    return true;
}

}  // namespace

std::string InstallConfigFile() {
    // An empty variable counts as unset.
    if (const char* Value = std::getenv("ZETH_INSTALL_CONF"); Value != nullptr && Value[0] != '\0')
        return Value;
    return InstallPrefix() + "etc/zeth/install.conf";
}

std::optional<std::string> ReadInstallText(std::string_view Name) {
    std::string Text;
    ReadRegularFile(InstallConfigFile(), kMaxSettingsFileSize, Text);
    std::optional<std::string> Result;
    for (const std::string_view Line : SplitLines(Text)) {
        const std::string_view Entry = Trim(Line);
        if (Entry.empty() || Entry.front() == '#' || Entry.front() == ';') continue;
        const auto Equals = Entry.find('=');
        if (Equals == std::string_view::npos) continue;
        // The last of several entries of one name wins, as a later write would.
        if (SameName(Trim(Entry.substr(0, Equals)), Name))
            Result = std::string(Trim(Entry.substr(Equals + 1)));
    }
    return Result;
}

std::optional<int32_t> ReadInstallInteger(std::string_view Name) {
    const std::optional<std::string> Text = ReadInstallText(Name);
    if (!Text || Text->empty()) return std::nullopt;
    const char* First = Text->data();
    const char* Last = First + Text->size();
    // from_chars does not accept a leading '+', so it is skipped here first.
    if (*First == '+') ++First;
    int32_t Value = 0;
    const auto [End, Error] = std::from_chars(First, Last, Value);
    // Trailing text ("12abc"), a lone "+" and values beyond 32 bits all give nothing.
    if (Error != std::errc() || End != Last) return std::nullopt;
    return Value;
}

}  // namespace zeth
