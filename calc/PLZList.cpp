// The postal-code table.
#include "calc/PLZList.h"

#include "platform/Folders.h"

namespace zeth {

bool TPLZList::Load(bool FolderFlag) {
    // The folder from GetDataDir and the fixed file name are joined by plain concatenation and
    // then read by LoadFromFile.
    return LoadFromFile(GetDataDir(FolderFlag) + PLZFileName);
}

namespace {

// Shared by the three getters below: a null node gives an empty text without calling ShortText.
std::string Text(const TUniversalObject* Item, int32_t Id) {
    return Item ? Item->ShortText(Id) : std::string();
}

}  // namespace

std::string GetPLZ(const TUniversalObject* Item) {
    return Text(Item, PropPLZ);
}

std::string GetPLZOrt(const TUniversalObject* Item) {
    return Text(Item, PropPLZOrt);
}

std::string GetPLZWindzone(const TUniversalObject* Item) {
    return Text(Item, PropPLZWindzone);
}

}  // namespace zeth
