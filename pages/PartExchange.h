// Passing parts between installations: the user's four part catalogs, and exchange files that
// hold copies of chosen catalog parts (one top-level node per part, its node type the part kind).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "project/PartCatalogs.h"
#include "project/TextLookup.h"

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

// A part of an exchange file that was not imported: its name, and the property that no part can
// hold with the value found there (the GUID property 6 for an identity not in registry form).
struct TPartRefusal {
    std::string Name;
    int32_t PropertyId = 0;
    std::string Value;
};

struct TPartImportResult {
    bool Loaded = false;  // the file could be read
    bool Saved = false;   // every catalog was saved
    int32_t Parts = 0;    // nodes of the four kinds in the file
    int32_t Added = 0;
    std::vector<TPartRefusal> Refused;
};

// Adds the parts of an exchange file that their catalog lacks (by GUID) to Catalogs and saves
// all four catalogs. Only top-level nodes of the four kinds are parts; they are taken without
// their children, each with a fresh id in its catalog, and their values as stored. A part whose
// GUID its catalog holds is skipped without a word; one without a registry-form GUID, with a
// type code its kind does not define or with a number that is not finite is refused.
TPartImportResult ImportPartExchangeFile(const std::string& FileName, TUserPartCatalogs& Catalogs);

// The name of a part property in a refusal message ("T", "Type", …); words from Texts.
std::string PartPropertyName(const TTextLookup& Texts, int32_t PropertyId);

}  // namespace zeth
