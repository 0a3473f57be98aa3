// Every chapter builder of the report from a project document and a report context alone, into
// content of its own: no report module, no layout, no page. The document is the sample facade
// project as the program saved it after its design run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/ReportChapters.h"
#include "reports/tests/ReportFixture.h"

namespace zeth::testing {
namespace {

// One row of the parameterised test: a name used as the test-name suffix, the chapter builder, a
// pointer to the label the chapter must fill as its caption, and pointers to the pipelines it
// owns; an empty Pipes list means the chapter must leave every pipeline empty.
struct TChapterCase {
    const char* Name;
    TReportChapter Build;
    std::string TReportLabels::*Caption;
    std::vector<TJITPipe TReportPipes::*> Pipes;  // the pipelines the chapter fills
};

using P = TReportPipes;
using L = TReportLabels;

// FrontMatter and AnchorInfo name no pipelines, so the test expects both to add no rows at all;
// each other chapter must add at least one row across the pipelines it lists.
const TChapterCase Chapters[] = {
    {"FrontMatter", BuildFrontMatter, &L::ppLabelProjektinfo, {}},
    {"Substrate", BuildSubstrateChapter, &L::pplabelUntergrund, {&P::ppJITPipeUntergrund}},
    {"SingleAnchor", BuildSingleAnchorChapter, &L::pplabelEinzelduebelHeader,
     {&P::ppJITPipeEinzelduebelGeometrie, &P::ppJITPipeEinzelduebelBelastung}},
    {"WindLoad", BuildWindLoadTable, &L::pplabelWindlastHeader, {&P::ppJITPipeWindlast}},
    {"Building", BuildBuildingTable, &L::pplabelFassadeGebaeude, {&P::ppJITPipeGebaeude}},
    {"Member", BuildMemberTable, &L::pplabelBauteilHeader, {&P::ppJITPipeBauteil}},
    {"FacadeGeometry", BuildFacadeGeometryTable, &L::pplabelFassadeGeometrieHeader, {&P::ppJITPipeFassadeGeometrie}},
    {"Cladding", BuildCladdingTable, &L::pplabelBekleidungHeader, {&P::ppJITPipeBekleidung}},
    {"Rails", BuildRailTable, &L::pplabelSchienenHeader, {&P::ppJITPipeSchienen}},
    {"Profiles", BuildProfileTable, &L::pplabelProfileHeader, {&P::ppJITPipeProfile}},
    {"WallBrackets", BuildWallBracketTables, &L::pplabelWandhalterHeader,
     {&P::ppJITPipeWandhalter, &P::ppJITPipeWandhalterGleitpkt}},
    {"AnchorInfo", BuildAnchorInfo, &L::pplabelDuebelInfoName, {}},
    {"Panels", BuildPanelChapter, &L::ppLabelBerechnungFassade,
     {&P::ppJITPipeErgFassadeMasterKeys, &P::ppJITPipeErgFassadeDetail, &P::ppJITPipeErgFassadeNachweise}},
    {"UndercutAnchors", BuildUndercutChapter, &L::pplabelBerechnungHS,
     {&P::ppJITPipeHSMasterKeys, &P::ppJITPipeHSDetail, &P::ppJITPipeHSNachweise}},
    {"Agraffes", BuildAgraffeChapter, &L::ppLabelBerechnungAgraffe,
     {&P::ppJITPipeAgraffeMasterKeys, &P::ppJITPipeAgraffeDetail, &P::ppJITPipeAgraffeNachweise}},
    {"Actions", BuildRevealChapter, &L::ppLabelKraftHS, {&P::ppJITPipeKraftHSMasterKeys, &P::ppJITPipeKraftHSNachweise}},
    {"FacadePlugs", BuildPlugChapter, &L::pplabelETAG020,
     {&P::ppJITPipeETAG020, &P::ppJITPipeETAG020Detail, &P::ppJITPipeETAG020Nachweise}},
};

// Chapters are built from Sample, the saved sample project, and not from the fixture's fresh
// default document.
class ReportChapter : public ReportTest, public ::testing::WithParamInterface<TChapterCase> {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        const std::filesystem::path File =
            std::filesystem::path(ZETH_TEST_SOURCE_DIR) / "../../project/tests/fixtures/sample_facade_calculated.zeth";
        // ASSERT in SetUp ends the test before the body runs when the sample file cannot be
        // loaded.
        ASSERT_TRUE(Sample.LoadFromFile(File.string()));
    }
    TRuntimeparameter Sample;
};

// Copies the rows of every pipeline, in the order Lines() gives them, so a later build into the
// same content cannot change the snapshot being compared.
std::vector<TPipearray> RowsOf(TReportPipes& Pipes) {
    std::vector<TPipearray> Rows;
    for (TJITPipe* Pipe : Pipes.Lines()) Rows.push_back(Pipe->Rows);
    return Rows;
}

}  // namespace

// The chapter fills its own pipelines and publishes their counts, sets its caption, leaves every
// other pipeline empty, and builds the same rows again over its own earlier content.
TEST_P(ReportChapter, BuildsFromDocumentAndContextAlone) {
    const TChapterCase& Case = GetParam();
    // The selection is the first checked anchor of the ordinary load cases and of the HS load
    // cases of the sample, so chapters that depend on a selected anchor have one.
    TFixedReportContext Context(FirstCheckedAnchor(Sample.Lastfaelle(), false),
                                FirstCheckedAnchor(Sample.LastfaelleHS(), true), Session().Catalogs(),
                                &Session().Resources());
    // A bare TReportContent with no report module, so anything the chapter needs must come through
    // the document and the context.
    TReportContent Content;
    Case.Build(Sample, Context, Content);
    EXPECT_FALSE((Content.Labels.*Case.Caption).empty());
    size_t Rows = 0;
    for (TJITPipe TReportPipes::*Pipe : Case.Pipes) {
        const TJITPipe& Own = Content.Pipes.*Pipe;
        // The published count must match the rows actually added, pipeline by pipeline.
        EXPECT_EQ(Own.RecordCount, static_cast<int32_t>(Own.Rows.size()));
        Rows += Own.Rows.size();
    }
    EXPECT_EQ(Rows > 0, !Case.Pipes.empty());
    size_t Elsewhere = 0;
    // Sums the rows of all pipelines; if this total exceeds the chapter's own total, the chapter
    // wrote somewhere it does not own.
    for (TJITPipe* Pipe : Content.Pipes.Lines()) Elsewhere += Pipe->Rows.size();
    EXPECT_EQ(Elsewhere, Rows) << "rows outside the chapter's pipelines";

    const std::vector<TPipearray> First = RowsOf(Content.Pipes);
    // A second build over the same content must give equal rows: a builder that appended would
    // turn, for example, 5 rows into 10 and fail here.
    Case.Build(Sample, Context, Content);
    EXPECT_EQ(RowsOf(Content.Pipes), First);
}

// The name generator turns each case's Name into the test suffix, for example .../Substrate, so
// every Name must be unique and a valid test name.
INSTANTIATE_TEST_SUITE_P(Chapters, ReportChapter, ::testing::ValuesIn(Chapters),
                         [](const ::testing::TestParamInfo<TChapterCase>& Info) { return std::string(Info.param.Name); });

// The input chapters ask for the page drawings; the report module answers them for its device.
TEST_F(ReportTest, InputChaptersRequestTheirDrawings) {
    // Empty anchor ids: no anchor is selected for either section.
    TFixedReportContext Context("", "", Session().Catalogs(), &Session().Resources());
    TReportContent Content;
    BuildFacadeGeometryTable(Doc(), Context, Content);
    BuildSingleAnchorChapter(Doc(), Context, Content);
    // 616 × 432 is the screen size the single-anchor image also gets in
    // ReportInput.SingleAnchorInputAndSnapshot.
    const QSize Frame(616, 432);
    EXPECT_EQ(Content.Drawings.ppImageFassadeGeometrie, (TReportDrawingRequest{TReportDrawing::Facade, Frame}));
    EXPECT_EQ(Content.Drawings.ppImageEinzelduebel, (TReportDrawingRequest{TReportDrawing::SingleAnchor, Frame}));
    // Building only records the request; the image stays null until the module answers it, as
    // FacadeGeometryWithoutEdges does with AnswerDrawingRequests.
    EXPECT_TRUE(Content.Images.ppImageFassadeGeometrie.isNull());
}

}  // namespace zeth::testing
