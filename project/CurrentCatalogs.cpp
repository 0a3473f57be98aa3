#include "project/CurrentCatalogs.h"

#include <stdexcept>

#include "platform/Folders.h"

namespace zeth {

TDBUGMateriallist* CurrentUGMateriallist = nullptr;

TCurrentCatalogs::TCurrentCatalogs(bool FolderFlag)
    : FUGMateriallist(std::make_unique<TDBUGMateriallist>()),
      FDuebellist(std::make_unique<TDBFassadenDuebellist>()),
      FHinterschnittduebellist(std::make_unique<TDBHinterschnittduebellist>()) {
    if (CurrentUGMateriallist) throw std::logic_error("the shared catalogs exist already");
    const std::string data = GetDataDir(FolderFlag);
    FDuebellist->LoadFromFile(data + FassadenDuebelFileName);
    FHinterschnittduebellist->LoadFromFile(data + HinterschnittDuebelFileName);
    CurrentUGMateriallist = FUGMateriallist.get();
}

TCurrentCatalogs::~TCurrentCatalogs() {
    CurrentUGMateriallist = nullptr;
}

}  // namespace zeth
