// The rules that tie the project document's values together, in one place: which values follow
// from others, which limits hold between them, when the stored wind follows the computation and
// what a change of the input clears. The pages call them from the handlers that set them off and
// only show what they answer, so every rule works, and is tested, on a document alone.
#pragma once

#include <cstdint>
#include <functional>

#include "project/ProjectSections.h"

namespace zeth {

class TRuntimeparameter;

// ---- Spacings of the undercut anchors ----

// a_L = L − 2·a_rL [mm], from the panel width L and the horizontal edge distance a_rL: stored,
// and answered for showing. Runs after a_rL or the panel width was stored.
int32_t UpdateAL(TRuntimeparameter& Doc);
// a_H = H − 2·a_rH [mm], from the panel height H and the vertical edge distance a_rH: stored, and
// answered for showing. Runs after a_rH or the panel height was stored.
int32_t UpdateAH(TRuntimeparameter& Doc);

// ---- The stored wind ----

// The wind computation for a document (it lives above the document, with the engineering
// calculations).
using TWindComputation = std::function<TWindlast(const TRuntimeparameter&)>;

// Typing a wind value by hand, or closing the wind assistant without OK, makes the stored wind
// the user's own: it no longer follows the panel size.
void SetWindTypedByHand(TRuntimeparameter& Doc);
// Stores the wind computed for the document's current inputs: suction, then pressure.
TWindlast StoreComputedWind(TRuntimeparameter& Doc, const TWindComputation& Compute);
// After the panel width or height was stored: unless the wind is typed by hand, the wind computed
// for the new panel area is stored. True when it was.
bool UpdateWindAfterPanelSize(TRuntimeparameter& Doc, const TWindComputation& Compute);
// The wind assistant closed with OK: the wind follows the computation again, the assistant's
// values are stored (suction, then pressure), then the wind computed from the document is stored
// over them.
void AcceptAssistantWind(TRuntimeparameter& Doc, const TWindlast& Assistant, const TWindComputation& Compute);

// ---- Building and facade area ----

// The installation height z never lies above the building height H [m]: Value limited to H.
double LimitEinbauhoehe(const TRuntimeparameter& Doc, double Value);
// After the building height was stored: a stored installation height above it comes down to it.
// True when it did.
bool LowerEinbauhoehe(TRuntimeparameter& Doc);
// The facade area is one the building offers (A always; B and C while their zone is wider than 0):
// a stored B or C whose zone the building no longer has falls back to A, stored. Answers the
// area that holds afterwards.
TFassadenbereich OfferedFassadenbereich(TRuntimeparameter& Doc, bool HasBereichB, bool HasBereichC);

// ---- Results ----

// Every notifying change of the input clears the results: the document's change handler empties
// the four load-case sections (facade plugs, undercut anchors, cladding panels, agraffes) with
// everything computed in them. Load-case setters never notify, so what a design run writes stays.
void ClearResults(TRuntimeparameter& Doc);

}  // namespace zeth
