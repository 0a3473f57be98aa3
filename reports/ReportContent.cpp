/*
 * Fills a TReportContent from a project document and a report context and sizes picture frames in
 * screen pixels. BuildReportContent zeroes every record count, builds the front matter and
 * substrate chapter, then either the single-anchor chapter or the facade input chapters, then the
 * result chapters.
 */
#include "reports/ReportContent.h"

#include "platform/Rounding.h"
#include "project/Runtimeparameter.h"
#include "reports/ReportChapters.h"

namespace zeth {

QSize ReportFrameSize(double WidthMM, double HeightMM) {
    // At 96 pixels per inch, the 82.6 mm part-drawing width is 82.6 / 25.4 * 96 = 312.2 before
    // rounding.
    auto Pixels = [](double MM) { return static_cast<int>(Round(MM / 25.4 * 96.0)); };
    return {Pixels(WidthMM), Pixels(HeightMM)};
}

std::vector<TJITPipe*> TReportPipes::Lines() {
    return {&ppJITPipeUntergrund, &ppJITPipeEinzelduebelGeometrie, &ppJITPipeEinzelduebelBelastung, &ppJITPipeWindlast,
          &ppJITPipeGebaeude, &ppJITPipeBauteil, &ppJITPipeFassadeGeometrie, &ppJITPipeBekleidung, &ppJITPipeSchienen,
          &ppJITPipeProfile, &ppJITPipeWandhalter, &ppJITPipeWandhalterGleitpkt, &ppJITPipeETAG020,
          &ppJITPipeETAG020Detail, &ppJITPipeETAG020Nachweise, &ppJITPipeHSLegende, &ppJITPipeHSMasterKeys,
          &ppJITPipeHSDetail, &ppJITPipeHSNachweise, &ppJITPipeErgFassadeMasterKeys, &ppJITPipeErgFassadeDetail,
          &ppJITPipeErgFassadeNachweise, &ppJITPipeAgraffeMasterKeys, &ppJITPipeAgraffeDetail,
          &ppJITPipeAgraffeNachweise, &ppJITPipeKraftHSMasterKeys, &ppJITPipeKraftHSNachweise};
}

void TReportPipes::ResetRecordCounts() {
    for (TJITPipe* Pipe : Lines()) Pipe->RecordCount = 0;
    // The undercut-anchor table is not among Lines(), so it is zeroed on its own.
    ppJITPipeHSTabelle.RecordCount = 0;
}

void BuildReportContent(const TRuntimeparameter& Doc, const TReportContext& Context,
                        TReportContent& Content) {
    // Zeroed first so that a pipeline this build does not publish shows no records; its old rows
    // stay until cleared.
    Content.Pipes.ResetRecordCounts();
    BuildFrontMatter(Doc, Context, Content);
    BuildSubstrateChapter(Doc, Context, Content);
    // Exactly one of the two input sub-reports is made visible.
    if (Doc.Bemessung().IsEinzelduebel()) {
        Content.Visible.SubEinzelduebel = true;
        Content.Visible.SubFassade = false;
        BuildSingleAnchorChapter(Doc, Context, Content);
    } else {
        Content.Visible.SubEinzelduebel = false;
        Content.Visible.SubFassade = true;
        BuildFacadeInputChapters(Doc, Context, Content);
    }
    BuildResultChapters(Doc, Context, Content);
}

}  // namespace zeth
