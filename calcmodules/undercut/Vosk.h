// The undercut-anchor, cladding-panel and rail checks of one load case: reads the case, its
// anchor record and the project's cladding and rail from the document and writes the results
// into the case. A case that cannot be evaluated is marked faulty with a message instead.
#pragma once

#include <functional>
#include <string>

#include "project/DuebelCatalogs.h"
#include "project/Lastfall.h"
#include "project/Runtimeparameter.h"

namespace zeth {

// The undercut-anchor catalog of one call, from the shared Data folder of the call's folder
// flag. Every case builds a catalog of its own; only the first reads the file, and the others
// read what it read, so a call opens the file once however many cases it computes.
class TAnchorCatalogSource {
  public:
    explicit TAnchorCatalogSource(bool FolderFlag);
    void Load(TDBHinterschnittduebellist& Catalog);

  private:
    std::string FFileName;
    TMemoryStream FImage;
    bool FHasImage = false;
};

class TVosk {
  public:
    // Loads its own undercut-anchor catalog from Catalogs. Text gives the messages stored in
    // faulty cases (the user's language); it may be empty.
    TVosk(TAnchorCatalogSource& Catalogs, const TRuntimeparameter& Document,
          std::function<std::string(int32_t)> Text);

    // The undercut-anchor check of a case of "LastfaelleHS".
    void Calculate(TLastfallParameter& LoadCase);
    void CheckAnchor(TLastfallParameter& LoadCase);
    // The panel bending check of a case of "LastfaelleBekleidung".
    void CheckCladding(TLastfallParameter& LoadCase);
    // The torsion check of the horizontal profile of a case of "LastfaelleAgraffe".
    void CheckRail(TLastfallParameter& LoadCase);

    const TDBHinterschnittDuebelItem* Anchor = nullptr;

  private:
    // Runs Check; a fault marks the case faulty with its message and utilisation 0.
    template <typename TCheck>
    void Guarded(TLastfallParameter& LoadCase, TCheck Check);

    TDBHinterschnittduebellist FAnchors;
    const TRuntimeparameter& FDocument;
    std::function<std::string(int32_t)> FText;
};

// Checks every case of the three cladding sections that is not marked faulty, each with its
// own TVosk and catalog.
void CalculateUndercutAnchors(TRuntimeparameter& Document, bool FolderFlag,
                              const std::function<std::string(int32_t)>& Text);

}  // namespace zeth
