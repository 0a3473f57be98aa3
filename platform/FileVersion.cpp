#include "platform/FileVersion.h"

#include "platform/FileHelpers.h"

#include <algorithm>
#include <charconv>

namespace zeth {

namespace {

// Larger files are not modules of this program.
constexpr uint64_t MaxModuleSize = uint64_t{512} << 20;

constexpr std::string_view Marker = "ZethFileVersion=";

// The longest version text looked at after a marker: "65535.65535.65535.65535" and its NUL need 24
// bytes; anything longer (runs of leading zeros) is no version a build writes.
constexpr size_t MaxVersionText = 64;

enum class TParse { Valid, Invalid, Incomplete };

// Reads "N.N.N.N" at the start of Text, each number decimal digits within 16 bits, ended by NUL.
// Incomplete when Text ends before it could tell.
TParse ParseVersion(std::string_view Text, TFileVersion& Version) {
    int Numbers[4] = {};
    const char* At = Text.data();
    const char* End = Text.data() + Text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (At == End) return TParse::Incomplete;
            if (*At != '.') return TParse::Invalid;
            ++At;
        }
        if (At == End) return TParse::Incomplete;
        if (*At < '0' || *At > '9') return TParse::Invalid;
        const auto [Next, Error] = std::from_chars(At, End, Numbers[i]);
        if (Error != std::errc() || Numbers[i] > 0xFFFF) return TParse::Invalid;
        At = Next;
    }
    if (At == End) return TParse::Incomplete;
    if (*At != '\0') return TParse::Invalid;
    Version = TFileVersion{Numbers[0], Numbers[1], Numbers[2], Numbers[3]};
    return TParse::Valid;
}

}  // namespace

std::optional<TFileVersion> FindFileVersion(const TReadPiece& Read, size_t PieceSize) {
    PieceSize = std::max<size_t>(PieceSize, 1);
    // Window holds the bytes not yet searched, the last few of the piece before (a marker may
    // begin there), and from a marker on whose version runs past the piece read so far.
    std::string Window;
    for (;;) {
        const size_t Old = Window.size();
        Window.resize(Old + PieceSize);
        const size_t Got = Read(Window.data() + Old, PieceSize);
        Window.resize(Old + std::min(Got, PieceSize));
        const bool AtEnd = Got < PieceSize;
        const std::string_view Bytes(Window);
        size_t Keep = Bytes.size() > Marker.size() - 1 ? Bytes.size() - (Marker.size() - 1) : 0;
        for (size_t At = Bytes.find(Marker); At != std::string_view::npos; At = Bytes.find(Marker, At + 1)) {
            const std::string_view Text = Bytes.substr(At + Marker.size());
            TFileVersion Version;
            const TParse Result = ParseVersion(Text.substr(0, MaxVersionText), Version);
            if (Result == TParse::Valid) return Version;
            if (Result == TParse::Incomplete && !AtEnd && Text.size() < MaxVersionText) {
                Keep = std::min(Keep, At);
                break;
            }
        }
        if (AtEnd) return std::nullopt;
        Window.erase(0, Keep);
    }
}

std::optional<TFileVersion> ReadFileVersion(const std::string& FileName) {
    // The name comes from the user's class registration, so it may be anything: only a regular
    // file of a module's size is read, and only up to the marker (a library with debug
    // information is many megabytes; the marker sits in its data, near the start).
    TRegularFile File(FileName, MaxModuleSize);
    if (!File.IsOpen()) return std::nullopt;
    // Up to the size the file had when opened, so the limit holds for a file that grows.
    uint64_t Left = File.Size();
    return FindFileVersion([&File, &Left](char* Buffer, size_t Size) {
        const size_t Got = File.Read(Buffer, size_t(std::min<uint64_t>(Size, Left)));
        Left -= Got;
        return Got;
    });
}

}  // namespace zeth
