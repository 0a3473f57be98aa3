#include "project/CurrentCatalogs.h"

#include <stdexcept>

#include "platform/Folders.h"

namespace zeth {

TDBUGMateriallist* CurrentUGMateriallist = nullptr;
TDBFassadenDuebellist* CurrentDuebellist = nullptr;
TDBHinterschnittduebellist* CurrentHinterschnittduebellist = nullptr;

TCurrentCatalogs::TCurrentCatalogs(bool FolderFlag)
    : FUGMateriallist(std::make_unique<TDBUGMateriallist>()),
      FDuebellist(std::make_unique<TDBFassadenDuebellist>()),
      FHinterschnittduebellist(std::make_unique<TDBHinterschnittduebellist>()) {
    if (CurrentUGMateriallist || CurrentDuebellist || CurrentHinterschnittduebellist)
        throw std::logic_error("the shared catalogs exist already");
    const std::string data = GetDataDir(FolderFlag);
    FDuebellist->LoadFromFile(data + FassadenDuebelFileName);
    FHinterschnittduebellist->LoadFromFile(data + HinterschnittDuebelFileName);
    CurrentUGMateriallist = FUGMateriallist.get();
    CurrentDuebellist = FDuebellist.get();
    CurrentHinterschnittduebellist = FHinterschnittduebellist.get();
}

TCurrentCatalogs::~TCurrentCatalogs() {
    CurrentUGMateriallist = nullptr;
    CurrentDuebellist = nullptr;
    CurrentHinterschnittduebellist = nullptr;
}

}  // namespace zeth
