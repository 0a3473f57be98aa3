// What the verification report takes from the running program: the plug and the undercut anchor
// the user ticked on the results overview, and the pictures of the facade and single-anchor
// pages' drawings.
#pragma once

#include "reports/ReportContext.h"

namespace zeth {

class TProjectSession;
class TMainFormPages;

class TMainFormReportContext : public TReportContext {
  public:
    // Asks the session's main form (DarvMainForm) for its pages at every call; Session outlives
    // the context.
    explicit TMainFormReportContext(const TProjectSession& Session) : FSession(Session) {}

    std::string GetSelectedAnchorId() const override;
    std::string GetSelectedUndercutAnchorId() const override;
    const TCurrentCatalogs* Catalogs() const override;
    const TGetResources* Texts() const override;
    QImage SnapshotFacade(QSize Size) override;
    QImage SnapshotSingleAnchor(QSize Size) override;
    const TDataModuleGeneral* Materials() const override;

  private:
    // The main form's pages; nullptr while there is no main form.
    const TMainFormPages* Pages() const;
    const TProjectSession& FSession;
};

}  // namespace zeth
