// The work of zeth_listtool: list files from readable tables, and list files as readable text.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/CsvTable.h"

namespace zeth {

class TUniversalList;

// Appends one top-level node per record: its id (or the next free key of the list), page 0,
// its node type and name, and its values as short properties. A given id that a node of the list
// holds already raises TTableError with the id's line and column.
void FillList(const std::vector<TTableRecord>& Records, TUniversalList& List);

// Prints every node (key, type, name) with its short properties (id, kind, value), child
// lists indented below their node.
void DumpList(const TUniversalList& List, std::ostream& Out);

// Reads the table file (a regular file only), builds the list and writes it as a packed list file in one step, so a
// failure never leaves a half-written file. False with Error set on failure.
bool WriteTableFile(const std::string& TableFile, const std::string& ListFile, std::string& Error);

}  // namespace zeth
