/*
 * Holds the list, the remembered file name and the load-failed flag that gates Save. Every load
 * that fills the list ends in ListLoaded, so derived catalogs rebuild their items.
 */
#include "project/BaseList.h"

#include <filesystem>

namespace zeth {

TBaseList::TBaseList() : List(std::make_unique<TUniversalList>(nullptr)) {}

TBaseList::~TBaseList() = default;

int32_t TBaseList::GetCount() const {
    return List->Count();
}

bool TBaseList::LoadFromFile(const std::string& Name) {
    FileName = Name;
    LoadFailed = false;
    std::error_code error;
    bool result = true;
    // A failed existence test leaves error set and counts as missing, so the list is then saved
    // under that name.
    if (std::filesystem::exists(Name, error))
        // The object store shows (or raises) its own message when the file cannot be read.
        LoadFailed = !List->LoadFromFile(Name);
    else
        result = List->SaveToFile(Name);
    if (result) ListLoaded();
    return result;
}

bool TBaseList::LoadFromImage(const std::string& Name, const TMemoryStream& Image) {
    FileName = Name;
    TMemoryStream copy(Image.Bytes());
    // Reading goes through a copy, so Image stays untouched; ListLoaded runs even when reading
    // failed.
    LoadFailed = !List->LoadFromStream(copy, "", true);
    ListLoaded();
    return !LoadFailed;
}

bool TBaseList::Save() {
    if (LoadFailed) return false;
    return List->SaveToFile(FileName);
}

}  // namespace zeth
