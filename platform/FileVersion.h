// File versions of the program's modules, standing in for the file-version resource.
//
// A module carries its version as the text "ZethFileVersion=Major.Minor.Release.Build" embedded
// in its file (ZETH_EMBED_FILE_VERSION in one of its sources); the version is read from the file
// without loading it.
#pragma once

#include "platform/Version.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Embeds the file version in the module or program whose source uses it (once per module).
#define ZETH_EMBED_FILE_VERSION(Major, Minor, Release, Build)                                     \
    extern "C" __attribute__((used, visibility("hidden"))) const char ZethEmbeddedFileVersion[] = \
        "ZethFileVersion=" #Major "." #Minor "." #Release "." #Build

namespace zeth {

// Fills Buffer with up to Size bytes of what is read and returns how many; fewer than Size only
// at the end (or on an error).
using TReadPiece = std::function<size_t(char* Buffer, size_t Size)>;

// The version of the first marker with a valid version in what Read delivers, reading piece by
// piece (PieceSize bytes each) and no further than that marker; a marker across two pieces is
// found.
std::optional<TFileVersion> FindFileVersion(const TReadPiece& Read, size_t PieceSize = size_t{64} << 10);

// The version embedded in FileName; nothing when the file is missing, unreadable or carries none.
// The file is read only up to its marker.
std::optional<TFileVersion> ReadFileVersion(const std::string& FileName);

}  // namespace zeth
