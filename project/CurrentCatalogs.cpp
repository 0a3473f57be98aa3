#include "project/CurrentCatalogs.h"

#include "platform/Folders.h"

namespace zeth {

TCurrentCatalogs::TCurrentCatalogs(bool FolderFlag)
    : FUGMateriallist(std::make_unique<TDBUGMateriallist>()),
      FDuebellist(std::make_unique<TDBFassadenDuebellist>()),
      FHinterschnittduebellist(std::make_unique<TDBHinterschnittduebellist>()) {
    const std::string data = GetDataDir(FolderFlag);
    FDuebellist->LoadFromFile(data + FassadenDuebelFileName);
    FHinterschnittduebellist->LoadFromFile(data + HinterschnittDuebelFileName);
}

}  // namespace zeth
