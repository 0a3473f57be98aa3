// Shared steps of the catalog editor tests: user catalogs with chosen parts in the temporary user
// folder, and the editor's rows.
#pragma once

#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "drawings/CustomGrafik.h"
#include "pages/Form_PartEditors.h"
#include "platform/Folders.h"
#include "project/PartCatalogs.h"

namespace zeth::test {

// Writes a catalog of Kind holding one part per name; Setup shapes each part.
template <class TCatalog, class TSetup>
void WriteCatalog(std::initializer_list<const char*> Names, TSetup Setup) {
    std::filesystem::create_directories(GetUserDir());
    TCatalog Catalog;
    Catalog.LoadFromFile(UserCatalogPath(TCatalog::FileName));
    for (const char* Name : Names) {
        auto* Part = Catalog.Add();
        Part->SetName(Name);
        Setup(*Part);
    }
    ASSERT_TRUE(Catalog.Save());
}

template <class TCatalog>
int32_t CatalogCountOnDisk() {
    TCatalog Catalog;
    Catalog.LoadFromFile(UserCatalogPath(TCatalog::FileName));
    return Catalog.GetItemCount();
}

// While it lives, the part editors draw nothing (their drawings need OpenGL).
class NoPartDrawings {
  public:
    NoPartDrawings() { TfrmPartEditor::GrafikFactory() = [](QWidget*) { return nullptr; }; }
    ~NoPartDrawings() { TfrmPartEditor::GrafikFactory() = nullptr; }
    NoPartDrawings(const NoPartDrawings&) = delete;
    NoPartDrawings& operator=(const NoPartDrawings&) = delete;
};

inline QStringList RowNames(const QTreeWidget& Tree) {
    QStringList Names;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) Names << Tree.topLevelItem(i)->text(0);
    return Names;
}

}  // namespace zeth::test
