// File versions of the program's modules, standing in for the file-version resource.
//
// A module carries its version as the text "ZethFileVersion=Major.Minor.Release.Build" embedded
// in its file (ZETH_EMBED_FILE_VERSION in one of its sources); the version is read from the file
// without loading it.
#pragma once

#include "platform/Version.h"

#include <optional>
#include <string>

// Embeds the file version in the module or program whose source uses it (once per module).
#define ZETH_EMBED_FILE_VERSION(Major, Minor, Release, Build)                                     \
    extern "C" __attribute__((used, visibility("hidden"))) const char ZethEmbeddedFileVersion[] = \
        "ZethFileVersion=" #Major "." #Minor "." #Release "." #Build

namespace zeth {

// The version embedded in FileName; nothing when the file is missing, unreadable or carries none.
std::optional<TFileVersion> ReadFileVersion(const std::string& FileName);

}  // namespace zeth
