// The catalogs the whole application shares: the base-material table and the facade-plug and
// undercut-anchor catalogs, made once at start-up (or once per calculation in a module) and
// handed by their owner to whoever reads them.
#pragma once

#include <memory>

#include "project/DuebelCatalogs.h"
#include "project/UGMaterial.h"

namespace zeth {

// Owns the three catalogs; what it hands out lives as long as it does.
class TCurrentCatalogs {
  public:
    // Builds the base-material table with the names Texts gives, then loads "QBase_fd.q_db" and
    // "QBase_hd.q_db" from the shared Data folder of FolderFlag (a missing file yields an empty
    // catalog).
    TCurrentCatalogs(bool FolderFlag, const TTextLookup& Texts);
    TCurrentCatalogs(const TCurrentCatalogs&) = delete;
    TCurrentCatalogs& operator=(const TCurrentCatalogs&) = delete;

    TDBUGMateriallist& UGMateriallist() const { return *FUGMateriallist; }
    TDBFassadenDuebellist& Duebellist() const { return *FDuebellist; }
    TDBHinterschnittduebellist& Hinterschnittduebellist() const { return *FHinterschnittduebellist; }

  private:
    std::unique_ptr<TDBUGMateriallist> FUGMateriallist;
    std::unique_ptr<TDBFassadenDuebellist> FDuebellist;
    std::unique_ptr<TDBHinterschnittduebellist> FHinterschnittduebellist;
};

}  // namespace zeth
