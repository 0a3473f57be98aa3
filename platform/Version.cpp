#include "platform/Version.h"

namespace zeth {

TFileVersion ProgramVersion() { return TFileVersion{1, 0, 0, 0}; }

std::string VersionText(const TFileVersion& v) {
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Release) + "." +
           std::to_string(v.Build);
}

}  // namespace zeth
