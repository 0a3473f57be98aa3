/*
 * Builds the three catalogs; only the two plug catalogs are read from files, while the
 * base-material table is made from Texts alone.
 */
#include "project/CurrentCatalogs.h"

#include "platform/Folders.h"

namespace zeth {

TCurrentCatalogs::TCurrentCatalogs(bool FolderFlag, const TTextLookup& Texts)
    : FUGMateriallist(std::make_unique<TDBUGMateriallist>(Texts)),
      FDuebellist(std::make_unique<TDBFassadenDuebellist>()),
      FHinterschnittduebellist(std::make_unique<TDBHinterschnittduebellist>()) {
    const std::string data = GetDataDir(FolderFlag);
    FDuebellist->LoadFromFile(data + FassadenDuebelFileName);
    FHinterschnittduebellist->LoadFromFile(data + HinterschnittDuebelFileName);
}

}  // namespace zeth
