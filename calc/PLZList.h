// The postal-code table: the wind zone of each German postal code, read from the list file
// "QPLZ.q_db" in the shared data folder. The program only reads it.
#pragma once

#include <cstdint>
#include <string>

#include "objectstore/UniversalList.h"

namespace zeth {

// Short text properties of a postal-code node.
inline constexpr int32_t PropPLZ = 10001;
inline constexpr int32_t PropPLZWindzone = 10003;  // "1", "2", "2a", "3", "3a", "4", "4a", "4b"
inline constexpr int32_t PropPLZOrt = 10004;

// The file name of the table in the shared data folder.
inline constexpr const char* PLZFileName = "QPLZ.q_db";

// One node per postal code, in the order of the file.
class TPLZList : public TUniversalList {
  public:
    // Loads GetDataDir(FolderFlag) + "QPLZ.q_db" without pass phrase. A missing or damaged file is
    // reported by the list-file reader and leaves the list empty or partly read; the result is the
    // reader's.
    bool Load(bool FolderFlag);
};

// The texts of a postal-code node; empty when the node or the property is missing.
std::string GetPLZ(const TUniversalObject* Item);
std::string GetPLZOrt(const TUniversalObject* Item);
std::string GetPLZWindzone(const TUniversalObject* Item);

}  // namespace zeth
