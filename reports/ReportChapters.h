// The chapter builders of the verification report. Each builds its chapter from the project
// document and the report context alone into the content: it empties the pipelines it fills,
// writes their rows, sets its captions, memo lines and what it shows, asks for the drawings it
// needs, and publishes its record counts. None touches a layout component, a page or the shell,
// and none renders: the context is only read, the drawings are answered after the build.
#pragma once

#include <string>

#include "reports/ReportContent.h"
#include "reports/ReportContext.h"

namespace zeth {

class TLastfallParameter;
class TRuntimeparameter;

// A chapter builder.
using TReportChapter = void (*)(const TRuntimeparameter& Doc, const TReportContext& Context,
                                TReportContent& Content);

// The whole report: front matter, substrate, the input of the design mode, the results.
void BuildReportContent(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);

// Front matter, substrate and input chapters.
void BuildFrontMatter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildSubstrateChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                           TReportContent& Content);
void BuildSingleAnchorChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                              TReportContent& Content);
void BuildFacadeInputChapters(const TRuntimeparameter& Doc, const TReportContext& Context,
                              TReportContent& Content);
void BuildWindLoadTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildBuildingTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildMemberTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildFacadeGeometryTable(const TRuntimeparameter& Doc, const TReportContext& Context,
                              TReportContent& Content);
void BuildCladdingTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildRailTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildProfileTable(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildWallBracketTables(const TRuntimeparameter& Doc, const TReportContext& Context,
                            TReportContent& Content);

// The anchor-information block of the facade-plug results and the clamping thickness it chooses
// the article by.
void BuildAnchorInfo(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
double GetNeededClampingThickness(const TRuntimeparameter& Doc);

// Result chapters.
void BuildResultChapters(const TRuntimeparameter& Doc, const TReportContext& Context,
                         TReportContent& Content);
void BuildPanelChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildUndercutChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                          TReportContent& Content);
void BuildUndercutLists(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content,
                        bool& AnyCaseFailed, double& MaxUtilisation);
void BuildAgraffeChapter(const TRuntimeparameter& Doc, const TReportContext& Context,
                         TReportContent& Content);
void BuildRevealChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);
void BuildPlugChapter(const TRuntimeparameter& Doc, const TReportContext& Context, TReportContent& Content);

// The formulas of the tension N and the shears V_y and V_z at an anchor of a panel load case,
// with the layouts of their proof lines.
struct TAnchorForceFormulas {
    std::string NFormula, NSubstituted;
    int32_t NLayout = plSeparate;
    std::string VyFormula, VySubstituted;
    int32_t VyLayout = plInline;
    std::string VzFormula, VzSubstituted;
    int32_t VzLayout = plSeparate;
};
TAnchorForceFormulas BuildAnchorForceFormulas(const TRuntimeparameter& Doc, const TLastfallParameter& Case);

// The date of generation in the short date format.
std::string ReportDateText(const TReportContext& Context);

}  // namespace zeth
