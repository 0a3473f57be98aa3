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

class TVosk {
  public:
    // Loads the undercut-anchor catalog from the shared Data folder of FolderFlag. Text gives
    // the messages stored in faulty cases (the user's language); it may be empty.
    TVosk(bool FolderFlag, const TRuntimeparameter& Document, std::function<std::string(int32_t)> Text);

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
// own TVosk.
void CalculateUndercutAnchors(TRuntimeparameter& Document, bool FolderFlag,
                              const std::function<std::string(int32_t)>& Text);

}  // namespace zeth
