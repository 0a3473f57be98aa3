/*
 * Reads report texts through the context's text source and picks the anchor a report shows when
 * none is ticked.
 */
#include "reports/ReportContext.h"

#include "project/GetResources.h"
#include "project/Lastfall.h"

namespace zeth {

std::string TReportContext::Text(int32_t Id) const {
    const TGetResources* Source = Texts();
    return Source != nullptr ? Source->Text(Id) : std::string();
}

std::string FirstCheckedAnchor(const TLastfaelleParameter& Cases, bool Undercut) {
    auto Anchor = [Undercut](const TLastfallParameter& Case) {
        return Undercut ? Case.GetHinterschnittduebelGUID() : Case.GetDuebelGUID();
    };
    // When every case has errors, the first case's anchor is used.
    for (int32_t i = 0; i < Cases.GetCount(); ++i)
        if (!Cases.GetItem(i).GetHasErrors()) return Anchor(Cases.GetItem(i));
    return Cases.GetCount() > 0 ? Anchor(Cases.GetItem(0)) : std::string();
}

}  // namespace zeth
