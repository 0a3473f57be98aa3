// The seed inputs of the object store's fuzz targets: small valid inputs of each target, made by
// the store's own writers and packers so that they follow the formats exactly. zeth_fuzz_seeds
// writes them into a corpus folder; a test checks that the stored seeds are still what it makes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zeth {

using TSeedFiles = std::map<std::string, std::vector<std::uint8_t>>;

// Target name (the subfolder) -> file name -> bytes.
std::map<std::string, TSeedFiles> MakeFuzzSeeds();

// Writes every seed to Folder/<target>/<name>, creating the folders. Only seed files are ever
// replaced: when a target folder or a seed's path exists as anything but a plain folder or plain
// file (a link, a device, a folder in place of a file), nothing is written and the answer is
// false with Error set. Other files in the folders (found crash inputs) are left alone.
bool WriteFuzzSeeds(const std::filesystem::path& Folder, std::string& Error);

}  // namespace zeth
