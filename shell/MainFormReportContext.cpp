#include "shell/MainFormReportContext.h"

#include "drawings/CustomGrafik.h"
#include "pages/Form_Einzelduebel.h"
#include "pages/Form_Ergebnisuebersicht.h"
#include "pages/Form_Fassade.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "reports/ReportDrawings.h"
#include "shell/DarvMainForm.h"
#include "shell/MainFormPages.h"

namespace zeth {

namespace {

QImage Snapshot(TGrafikPage* Page, QSize Size) {
    TCustomGrafik_3D* Drawing = Page != nullptr ? Page->Grafik3D() : nullptr;
    return Drawing != nullptr ? ExportDrawing(*Drawing, Size) : QImage();
}

}  // namespace

const TMainFormPages* TMainFormReportContext::Pages() const {
    return FSession.DarvMainForm != nullptr ? &FSession.DarvMainForm->Pages() : nullptr;
}

// The anchors ticked on the results overview. Without a main form or results page (a program
// built without them) the anchor of the first load case that passed its checks stands in.
std::string TMainFormReportContext::GetSelectedAnchorId() const {
    std::string Id;
    if (TfrmErgebnisuebersicht* Results = Pages() != nullptr ? Pages()->Ergebnisuebersicht.get() : nullptr) {
        Results->GetSelectedAnchorId(Id);
        return Id;
    }
    return FSession.HasDocument() ? FirstCheckedAnchor(FSession.CurrentRuntimeparameter().Lastfaelle(), false) : Id;
}

const TCurrentCatalogs* TMainFormReportContext::Catalogs() const { return FSession.Catalogs(); }

const TGetResources* TMainFormReportContext::Texts() const {
    return FSession.HasResources() ? &FSession.Resources() : nullptr;
}

std::string TMainFormReportContext::GetSelectedUndercutAnchorId() const {
    std::string Id;
    if (TfrmErgebnisuebersicht* Results = Pages() != nullptr ? Pages()->Ergebnisuebersicht.get() : nullptr) {
        Results->GetSelectedUndercutAnchorId(Id);
        return Id;
    }
    return FSession.HasDocument() ? FirstCheckedAnchor(FSession.CurrentRuntimeparameter().LastfaelleHS(), true)
                                  : Id;
}

// The pages' own drawings, rebuilt from the current project with the show flags and render mode
// in force; a null image while a page has no drawing.
QImage TMainFormReportContext::SnapshotFacade(QSize Size) {
    return Snapshot(Pages() != nullptr ? Pages()->Fassade.get() : nullptr, Size);
}

QImage TMainFormReportContext::SnapshotSingleAnchor(QSize Size) {
    return Snapshot(Pages() != nullptr ? Pages()->Einzelduebel.get() : nullptr, Size);
}

// The session's material library, for the part drawings the report makes itself.
const TDataModuleGeneral* TMainFormReportContext::Materials() const {
    return FSession.DataModuleGeneral;
}

}  // namespace zeth
