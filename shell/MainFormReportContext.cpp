#include "shell/MainFormReportContext.h"

#include "pages/Form_Ergebnisuebersicht.h"
#include "project/Runtimeparameter.h"
#include "shell/DarvMainForm.h"
#include "shell/MainFormPages.h"

namespace zeth {

namespace {

TfrmErgebnisuebersicht* ResultsPage() {
    return DarvMainForm != nullptr ? DarvMainForm->Pages().Ergebnisuebersicht.get() : nullptr;
}

}  // namespace

// The anchors ticked on the results overview. Without a main form or results page (a program
// built without them) the anchor of the first load case that passed its checks stands in.
std::string TMainFormReportContext::GetSelectedAnchorId() const {
    std::string Id;
    if (TfrmErgebnisuebersicht* Results = ResultsPage()) {
        Results->GetSelectedAnchorId(Id);
        return Id;
    }
    return CurrentRuntimeparameter != nullptr ? FirstCheckedAnchor(CurrentRuntimeparameter->Lastfaelle(), false)
                                              : Id;
}

std::string TMainFormReportContext::GetSelectedUndercutAnchorId() const {
    std::string Id;
    if (TfrmErgebnisuebersicht* Results = ResultsPage()) {
        Results->GetSelectedUndercutAnchorId(Id);
        return Id;
    }
    return CurrentRuntimeparameter != nullptr ? FirstCheckedAnchor(CurrentRuntimeparameter->LastfaelleHS(), true)
                                              : Id;
}

// The pages' drawings cannot render themselves into images yet; the report's frames stay empty
// until they can.
QImage TMainFormReportContext::SnapshotFacade(QSize) {
    return {};
}

QImage TMainFormReportContext::SnapshotSingleAnchor(QSize) {
    return {};
}

QImage TMainFormReportContext::RenderPart(TReportPartKind, const TReportPartGetter&, QSize) {
    return {};
}

}  // namespace zeth
