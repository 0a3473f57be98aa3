// The program's version, standing in for the file-version resource of each deliverable.
#pragma once

#include <string>

namespace zeth {

struct TFileVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

// The version every deliverable of this build carries.
TFileVersion ProgramVersion();

// "Major.Minor.Release.Build", the form the about box and the splash show.
std::string VersionText(const TFileVersion& v);

}  // namespace zeth
