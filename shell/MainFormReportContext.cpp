#include "shell/MainFormReportContext.h"

#include "project/Runtimeparameter.h"

namespace zeth {

// The results overview is not yet part of the program: until it is, the anchor of the first load
// case that passed its checks stands in for the one ticked there.
std::string TMainFormReportContext::GetSelectedAnchorId() const {
    return CurrentRuntimeparameter != nullptr ? FirstCheckedAnchor(CurrentRuntimeparameter->Lastfaelle(), false)
                                              : std::string();
}

std::string TMainFormReportContext::GetSelectedUndercutAnchorId() const {
    return CurrentRuntimeparameter != nullptr ? FirstCheckedAnchor(CurrentRuntimeparameter->LastfaelleHS(), true)
                                              : std::string();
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
