// Passing parts between installations: the user's four part catalogs, and exchange files that
// hold copies of chosen catalog parts (one top-level node per part, its node type the part kind).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "project/PartCatalogs.h"

namespace zeth {

// Part kinds, also the node types of an exchange file.
enum TPartKind : int32_t { pkWandhalter = 1, pkUK = 2, pkSchiene = 3, pkBekleidung = 4 };
inline constexpr std::array<TPartKind, 4> PartKinds = {pkWandhalter, pkUK, pkSchiene, pkBekleidung};

// The user's four catalogs, loaded from the user folder (a missing file gives an empty catalog).
struct TUserPartCatalogs {
    TUserPartCatalogs();
    ~TUserPartCatalogs();
    TWandhalterlist Wandhalter;
    TUnterkonstruktionList UK;
    TSchienenList Schienen;
    TBekleidunglist Bekleidung;

    int32_t Count(TPartKind Kind) const;
    TFassadenteil* Item(TPartKind Kind, int32_t Index) const;
    TBaseList& List(TPartKind Kind);
};

// True for a GUID text in registry form: "{" 8-4-4-4-12 hexadecimal digits "}".
bool IsRegistryGUID(const std::string& Text);

// Writes Parts (each with its kind, in the given order) packed into FileName. Nothing is written
// for no parts (false).
bool WritePartExchangeFile(const std::string& FileName,
                           const std::vector<std::pair<TPartKind, const TFassadenteil*>>& Parts);

struct TPartImportResult {
    bool Loaded = false;  // the file could be read
    bool Saved = false;   // every catalog was saved
    int32_t Added = 0;
};

// Adds the parts of an exchange file that their catalog lacks (by GUID) to Catalogs and saves
// all four catalogs. Only top-level nodes of the four kinds with a registry-form GUID are taken,
// without their children; each gets a fresh id in its catalog.
TPartImportResult ImportPartExchangeFile(const std::string& FileName, TUserPartCatalogs& Catalogs);

}  // namespace zeth
