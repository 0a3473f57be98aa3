#include "platform/FileVersion.h"

#include "platform/FileHelpers.h"

#include <charconv>

namespace zeth {

namespace {

// Larger files are not modules of this program.
constexpr uint64_t MaxModuleSize = uint64_t{512} << 20;

// Reads "N.N.N.N" at the start of Text, each number within 16 bits, ended by NUL.
std::optional<TFileVersion> ParseVersion(std::string_view Text) {
    int Numbers[4] = {};
    const char* At = Text.data();
    const char* End = Text.data() + Text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (At == End || *At != '.') return std::nullopt;
            ++At;
        }
        const auto [Next, Error] = std::from_chars(At, End, Numbers[i]);
        if (Error != std::errc() || Numbers[i] < 0 || Numbers[i] > 0xFFFF) return std::nullopt;
        At = Next;
    }
    if (At == End || *At != '\0') return std::nullopt;
    return TFileVersion{Numbers[0], Numbers[1], Numbers[2], Numbers[3]};
}

}  // namespace

std::optional<TFileVersion> ReadFileVersion(const std::string& FileName) {
    // The name comes from the user's class registration, so it may be anything: only a regular
    // file of a module's size is read.
    std::string Bytes;
    if (ReadRegularFile(FileName, MaxModuleSize, Bytes) != TFileOpenResult::Opened) return std::nullopt;
    const std::string_view Marker = "ZethFileVersion=";
    for (size_t At = Bytes.find(Marker); At != std::string::npos; At = Bytes.find(Marker, At + 1))
        if (auto Version = ParseVersion(std::string_view(Bytes).substr(At + Marker.size()))) return Version;
    return std::nullopt;
}

}  // namespace zeth
