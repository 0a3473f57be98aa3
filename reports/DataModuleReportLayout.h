// The verification report's layout on the report layer: page header and footer, the sub-report
// tree of the chapters with their bands and components, and the 28 data pipelines that hand the
// module's rows to it. Every caption, memo, shown flag and picture of the content is bound to its
// component once, when the layout is built; after each rebuild of the content Apply copies them.
#pragma once

#include <array>
#include <memory>

#include "reports/Report.h"
#include "reports/ReportPipeline.h"

namespace zeth {

class TDataModule_Report;

class TDataModuleLayout {
  public:
    explicit TDataModuleLayout(TDataModule_Report& Module);
    ~TDataModuleLayout();
    TDataModuleLayout(const TDataModuleLayout&) = delete;
    TDataModuleLayout& operator=(const TDataModuleLayout&) = delete;

    TReport Report;

    // Copies what the builders set into the components and publishes the record counts.
    void Apply();

    // The pipeline of that name (nullptr for an unknown name).
    TJITPipeline* Pipeline(const QString& Name) const;

    // Whether the row after Pipe's current one continues it: a line of the same block without a
    // symbol of its own (the numbers or formula line of a proof written on separate lines).
    bool NextRowContinues(const TJITPipeline& Pipe) const;

  private:
    struct TParts;
    TDataModule_Report& FModule;
    std::unique_ptr<TParts> FParts;
};

}  // namespace zeth
