// What the verification report takes from the running program: the plug and the undercut anchor
// the user ticked on the results overview, and the pictures of the facade and single-anchor
// pages' drawings.
#pragma once

#include "reports/ReportContext.h"

namespace zeth {

class TProjectSession;

class TMainFormReportContext : public TReportContext {
  public:
    // Session outlives the context.
    explicit TMainFormReportContext(const TProjectSession& Session) : FSession(Session) {}

    std::string GetSelectedAnchorId() const override;
    std::string GetSelectedUndercutAnchorId() const override;
    QImage SnapshotFacade(QSize Size) override;
    QImage SnapshotSingleAnchor(QSize Size) override;
    QImage RenderPart(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size) override;

  private:
    const TProjectSession& FSession;
};

}  // namespace zeth
