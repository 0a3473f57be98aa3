/*
 * Runs the anchor, panel and rail checks over the document's load cases and writes each result
 * back into its case. CalculateUndercutAnchors walks three case lists and builds one TVosk per
 * case. All of them share one TAnchorCatalogSource, which reads the catalog file once and fills
 * later catalogs from an in-memory image. Every check body runs inside Guarded, which turns an
 * ECheckFault into utilisation 0 plus a message. Cladding and rail data are taken from the first
 * item of the document's lists.
 */
#include "calcmodules/undercut/Vosk.h"

#include "calc/CheckFault.h"
#include "calcmodules/undercut/UndercutChecks.h"
#include "platform/Folders.h"
#include "project/PartCatalogs.h"

namespace zeth {

namespace {

// The project's cladding is the first item of the cladding list.
const TBekleidung& ProjectCladding(const TRuntimeparameter& Document) {
    return *Document.Bemessung().GetBekleidunglist().GetItem(0);
}

}  // namespace

TAnchorCatalogSource::TAnchorCatalogSource(bool FolderFlag)
    : FFileName(GetDataDir(FolderFlag) + HinterschnittDuebelFileName) {}

void TAnchorCatalogSource::Load(TDBHinterschnittduebellist& Catalog) {
    // Once one load has succeeded, every later catalog is filled from the saved image, and the
    // file is not opened again.
    if (FHasImage) {
        Catalog.LoadFromImage(FFileName, FImage);
        return;
    }
    // A file that is missing (and so created empty) or damaged behaves as it always does.
    Catalog.LoadFromFile(FFileName);
    // An image is kept only after a load that did not fail and whose save succeeded. A damaged
    // file is therefore read again, and fails again, for every case, while an empty catalog from a
    // missing file is imaged like any other.
    if (!Catalog.IsLoadFailed()) FHasImage = Catalog.GetList().SaveToStream(FImage, false);
}

TVosk::TVosk(TAnchorCatalogSource& Catalogs, const TRuntimeparameter& Document,
             std::function<std::string(int32_t)> Text)
    : FDocument(Document), FText(std::move(Text)) {
    Catalogs.Load(FAnchors);
}

// Only ECheckFault is caught; any other exception leaves the case untouched and propagates to the
// caller.
template <typename TCheck>
void TVosk::Guarded(TLastfallParameter& LoadCase, TCheck Check) {
    try {
        Check();
    } catch (const ECheckFault& fault) {
        LoadCase.SetUtilisation(0);
        LoadCase.AddMessage(fault.Message(FText));
    }
}

// Utilisation is reset before the lookup so that a case never keeps a value from an earlier run. A
// missing anchor is raised inside Guarded so that it is reported like any other fault.
void TVosk::Calculate(TLastfallParameter& LoadCase) {
    LoadCase.SetUtilisation(0);
    Anchor = FAnchors.FindByGUID(LoadCase.GetHinterschnittduebelGUID());
    if (Anchor != nullptr)
        CheckAnchor(LoadCase);
    else
        Guarded(LoadCase, [] { throw ECheckFault(TCheckFaultKind::UndercutAnchorNotFound); });
}

// Dereferences Anchor without a check, so Anchor must already be set, as Calculate does before
// calling it.
void TVosk::CheckAnchor(TLastfallParameter& LoadCase) {
    Guarded(LoadCase, [&] {
        LoadCase.SetUtilisation(0);
        // Only the first set of section forces is checked.
        if (LoadCase.GetSchnittkraftCount() == 0) throw ECheckFault(TCheckFaultKind::NoSectionForces);
        const TSchnittkraftparameter& forces = LoadCase.GetSchnittkraft(0);
        const TBekleidung& cladding = ProjectCladding(FDocument);
        const double n = forces.GetN(), v = forces.GetV();  // kN
        // The braced values follow the field order of TAnchorResistance; swapping two would
        // silently pair a resistance with the wrong factor.
        const undercut::TAnchorResult r = undercut::CheckAnchor(
            n, v, LoadCase.GetTensionFactor(),
            {Anchor->GetNRkS(), Anchor->GetGammaMsTension(), Anchor->GetVRkS(), Anchor->GetGammaMsShear(),
             cladding.GetNRk(), cladding.GetVRk(), cladding.GetGammaM()});
        // The setters run only after the pure check has returned, so a faulting case gets none of
        // these values written.
        LoadCase.SetMaxAnchorTension(n);
        LoadCase.SetNRdAnchor(r.NRdAnchor);
        LoadCase.SetNRdPanel(r.NRdPanel);
        LoadCase.SetUtilTension(r.UtilTension);
        LoadCase.SetMaxAnchorShear(v);
        LoadCase.SetVRdAnchor(r.VRdAnchor);
        LoadCase.SetVRdPanel(r.VRdPanel);
        LoadCase.SetUtilShear(r.UtilShear);
        LoadCase.SetUtilInteractionN(r.UtilInteractionN);
        LoadCase.SetUtilInteractionV(r.UtilInteractionV);
        LoadCase.SetUtilInteraction(r.UtilInteraction);
        LoadCase.SetUtilisation(r.Utilisation);
    });
}

void TVosk::CheckCladding(TLastfallParameter& LoadCase) {
    Guarded(LoadCase, [&] {
        const TBekleidung& cladding = ProjectCladding(FDocument);
        const undercut::TCladdingResult r =
            undercut::CheckCladding(LoadCase.GetDesignMoment(), LoadCase.GetPanelThickness(),
                                    cladding.GetSigmaRk(), cladding.GetGammaM());
        LoadCase.SetBendingStrength(r.BendingStrength);
        LoadCase.SetBendingStress(r.BendingStress);
        LoadCase.SetUtilisation(r.Utilisation);
    });
}

void TVosk::CheckRail(TLastfallParameter& LoadCase) {
    Guarded(LoadCase, [&] {
        // The available I_T is that of the first rail in the document.
        const double torsionInertia = FDocument.Bemessung().GetSchienenlist().GetItem(0)->GetTorsionInertia();
        LoadCase.SetUtilisation(undercut::RailUtilisation(LoadCase.GetMinTorsionInertia(), torsionInertia));
    });
}

void CalculateUndercutAnchors(TRuntimeparameter& Document, bool FolderFlag,
                              const std::function<std::string(int32_t)>& Text) {
    // Each case gets its own check object with a freshly loaded catalog.
    TAnchorCatalogSource catalogs(FolderFlag);
    const auto each = [&](TLastfaelleParameter& Cases, void (TVosk::*Check)(TLastfallParameter&)) {
        for (int32_t i = 0; i < Cases.GetCount(); ++i) {
            TLastfallParameter& loadCase = Cases.GetItem(i);
            // Cases already marked faulty are skipped and keep their current values.
            if (loadCase.GetHasErrors()) continue;
            // A fresh TVosk per case means a fresh catalog, but only the first construction in a
            // call reads the file.
            TVosk vosk(catalogs, Document, Text);
            (vosk.*Check)(loadCase);
        }
    };
    each(Document.LastfaelleHS(), &TVosk::Calculate);
    each(Document.LastfaelleBekleidung(), &TVosk::CheckCladding);
    each(Document.LastfaelleAgraffe(), &TVosk::CheckRail);
}

}  // namespace zeth
