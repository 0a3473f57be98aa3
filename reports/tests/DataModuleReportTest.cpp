// The whole report of a project calculated through the real calculation modules: every printed
// utilisation is the one the calculation stored, or the quotient of the stored values as the
// chapter computes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

#include "calc/CustomCalc.h"
#include "project/tests/ExtremeIntegers.h"
#include "project/tests/SampleFacadeProject.h"
#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

// The sample facade project of the design benchmark (every sample plug, concrete C20/25, lintel
// and left reveal panel) with a member edge 300 mm below.
class CalculatedReport : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        // Calculated once; the later tests load the calculated project.
        if (Calculated().empty()) {
            test::MakeSampleFacadeProject(Doc(), Session().CurrentDuebellist());
            Doc().Geometrie().SetHasRandUnten(true);
            Doc().Geometrie().SetCUnten(300);
            ASSERT_TRUE(TCustomCalc::Calculate(CalcEnvironment(Session())).Succeeded());
            Calculated() = std::filesystem::temp_directory_path() / ("zeth_report_sample_" + std::to_string(getpid()));
            ASSERT_TRUE(Doc().SaveToFile(Calculated().string()));
        } else {
            ASSERT_TRUE(Doc().LoadFromFile(Calculated().string()));
        }
        ASSERT_GT(Doc().Lastfaelle().GetCount(), 0);
        // ZF 10 vz, the first plug that passes its input checks.
        FContext.Anchor = FirstCheckedAnchor(Doc().Lastfaelle(), false);
        ASSERT_EQ(FContext.Anchor, kPlugZF10);
        FContext.UndercutAnchor = FirstCheckedAnchor(Doc().LastfaelleHS(), true);
        Module().ppReportMainBeforePrint();
    }

    static void TearDownTestSuite() {
        std::filesystem::remove(Calculated());
        Calculated().clear();
    }

    static std::filesystem::path& Calculated() {
        static std::filesystem::path File;
        return File;
    }

    // The proof rows of each block of a group, by block caption (the last block of a caption wins).
    static std::map<std::string, std::vector<TPiperecord>> Blocks(const TJITPipe& Details, const TJITPipe& Proofs,
                                                                  int32_t MasterKey) {
        std::map<std::string, std::vector<TPiperecord>> Result;
        for (const TPiperecord& d : Details.Rows) {
            if (d.ParentKey != MasterKey) continue;
            std::vector<TPiperecord>& Rows = Result[d.Caption];
            Rows.clear();
            for (const TPiperecord& p : Proofs.Rows)
                if (p.ParentKey == d.Key) Rows.push_back(p);
        }
        return Result;
    }

    // The formula of the row with Caption, or "" when there is none.
    static std::string FormulaOf(const std::vector<TPiperecord>& Rows, const std::string& Caption) {
        for (const TPiperecord& r : Rows)
            if (r.Caption == Caption) return r.Formula;
        return "";
    }

    static std::string Ends(double Utilisation) { return " = " + Format("%.2f %%", {Utilisation}); }

    static bool EndsWith(const std::string& Text, const std::string& End) {
        return Text.size() >= End.size() && Text.compare(Text.size() - End.size(), End.size(), End) == 0;
    }
};

}  // namespace

TEST_F(CalculatedReport, AgraffeAndPanelRowsPrintTheStoredUtilisation) {
    const TReportPipes& p = Module().Pipes;
    const TLastfaelleParameter& Agraffe = Doc().LastfaelleAgraffe();
    ASSERT_GT(Agraffe.GetCount(), 0);
    for (int32_t i = 0; i < Agraffe.GetCount(); ++i) {
        ASSERT_FALSE(Agraffe.GetItem(i).GetHasErrors());
        const auto b = Blocks(p.ppJITPipeAgraffeDetail, p.ppJITPipeAgraffeNachweise, i + 1);
        EXPECT_PRED2(EndsWith, FormulaOf(b.at(""), R"(\#b)"), Ends(Agraffe.GetItem(i).GetUtilisation())) << i;
    }
    // Panels: the design values are group 1, the cases follow from group 2.
    const TLastfaelleParameter& Panels = Doc().LastfaelleBekleidung();
    ASSERT_GT(Panels.GetCount(), 0);
    for (int32_t i = 0; i < Panels.GetCount(); ++i) {
        ASSERT_FALSE(Panels.GetItem(i).GetHasErrors());
        const auto b = Blocks(p.ppJITPipeErgFassadeDetail, p.ppJITPipeErgFassadeNachweise, i + 2);
        EXPECT_PRED2(EndsWith, FormulaOf(b.at(""), R"(\#b)"), Ends(Panels.GetItem(i).GetUtilisation())) << i;
    }
}

TEST_F(CalculatedReport, PlugBlocksPrintTheStoredChecks) {
    const TReportPipes& p = Module().Pipes;
    const TDBFassadenDuebelItem& Plug = *Session().CurrentDuebellist().FindByGUID(FContext.Anchor);
    int32_t Group = 0, EdgeBlocks = 0;
    for (int32_t i = 0; i < Doc().Lastfaelle().GetCount(); ++i) {
        const TLastfallParameter& c = Doc().Lastfaelle().GetItem(i);
        if (c.GetDuebelGUID() != FContext.Anchor) continue;
        ASSERT_FALSE(c.GetHasErrors());
        const auto b = Blocks(p.ppJITPipeETAG020Detail, p.ppJITPipeETAG020Nachweise, ++Group);
        EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5035)), R"(\#b\\{|N})"), Ends(c.GetUtilTension()));
        EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5036)), R"(\#b\\{|N})"), Ends(c.GetUtilPullout()));
        EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5037)), R"(\#b\\{|N})"), Ends(c.GetUtilPryout()));
        if (c.GetMaxAnchorShear() != 0) {
            EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5038)), R"(\#b\\{|V})"), Ends(c.GetUtilShear()));
        }
        EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5040)), R"(\#b)"), Ends(c.GetUtilMultipleAnchoring()));
        if (c.GetUtilInteractionN() > 0 && c.GetUtilInteractionV() > 0) {
            EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5045)), R"(\#b / 1.2)"), Ends(c.GetUtilInteraction()));
        }
        // Concrete edges: the quotient of the stored action and resistance.
        const std::string Bottom = Text(5039) + " - " + Text(18005);
        if (c.GetVRkCBottom() > 0) {
            ASSERT_EQ(b.count(Bottom), 1u);
            ++EdgeBlocks;
        }
        if (c.GetVRkCBottom() > 0 && c.GetEdgeShearBottom() != 0) {
            EXPECT_PRED2(EndsWith, FormulaOf(b.at(Bottom), R"(\#b\\{|V})"),
                         Ends(100 * c.GetEdgeShearBottom() * Plug.GetGammaMc() / c.GetVRkCBottom()));
        }
    }
    EXPECT_GT(Group, 0);
    EXPECT_GT(EdgeBlocks, 0);
}

TEST_F(CalculatedReport, UndercutRowsPrintTheQuotientsOfTheStoredValues) {
    const TReportPipes& p = Module().Pipes;
    int32_t Group = 1;
    for (int32_t i = 0; i < Doc().LastfaelleHS().GetCount(); ++i) {
        const TLastfallParameter& c = Doc().LastfaelleHS().GetItem(i);
        if (c.GetHinterschnittduebelGUID() != FContext.UndercutAnchor) continue;
        ASSERT_FALSE(c.GetHasErrors());
        const auto b = Blocks(p.ppJITPipeHSDetail, p.ppJITPipeHSNachweise, ++Group);
        const double N = c.GetMaxAnchorTension(), V = c.GetMaxAnchorShear();
        if (N != 0) {
            const auto& Tension = b.at(Text(N > 0 ? 5026 : 5071));
            EXPECT_PRED2(EndsWith, FormulaOf(Tension, R"(\#b\\{1|N})"), Ends(N * 100 / c.GetNRdAnchor())) << i;
            EXPECT_PRED2(EndsWith, FormulaOf(Tension, R"(\#b\\{2|N})"), Ends(N * 100 / c.GetNRdPanel())) << i;
        }
        if (V > 0) {
            EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5027)), R"(\#b\\{1|V})"), Ends(V * 100 / c.GetVRdAnchor()));
            EXPECT_PRED2(EndsWith, FormulaOf(b.at(Text(5027)), R"(\#b\\{2|V})"), Ends(V * 100 / c.GetVRdPanel()));
        }
    }
    EXPECT_GT(Group, 1);
}

// Stored values that leave a quotient undefined print the dash, and the report is still built.
TEST_F(CalculatedReport, UndefinedQuotientsOfStoredValuesPrintAsDash) {
    TLastfallParameter& Undercut = Doc().LastfaelleHS().GetItem(0);
    Undercut.SetMaxAnchorTension(0.5);
    Undercut.SetNRdAnchor(0);
    TLastfallParameter& Plug = Doc().Lastfaelle().GetItem(8);
    Plug.SetGammaPullout(0);
    Module().ppReportMainBeforePrint();
    const TReportPipes& p = Module().Pipes;
    const auto Hs = Blocks(p.ppJITPipeHSDetail, p.ppJITPipeHSNachweise, 2);
    EXPECT_PRED2(EndsWith, FormulaOf(Hs.at(Text(5026)), R"(\#b\\{1|N})"), " = – %");
    const auto Etag = Blocks(p.ppJITPipeETAG020Detail, p.ppJITPipeETAG020Nachweise, 1);
    EXPECT_NE(FormulaOf(Etag.at(Text(5036)), R"(N\\{|R,d})").find("/ 0.00 = – kN"), std::string::npos);
}

// A damaged or hostile project or catalog file may hold any integer where the report reads one
// (positions, kinds, thicknesses, edge distances of the inputs, the parts, every load case and the
// anchors): the report is still built and laid out, with no undefined behaviour (the sanitizer
// build stops at the first).
TEST_F(CalculatedReport, StoredIntegersAtTheEndsOfTheirRangeStillGiveAReport) {
    bool First = true;
    for (const test::TIntegerPattern& Pattern : test::ExtremeIntegerPatterns()) {
        SCOPED_TRACE(Pattern.Name);
        for (const TUniversalList* List :
             {&Doc().List(), &Session().CurrentDuebellist().GetList(),
              &Session().CurrentHinterschnittduebellist().GetList()})
            test::FillIntegers(*List, Pattern.Value);
        Module().ppReportMainBeforePrint();
        EXPECT_FALSE(Module().Pipes.ppJITPipeETAG020Nachweise.Rows.empty());
        if (First) {
            EXPECT_GT(Module().Generate(TDeviceKind::PDF).Count(), 1);
        }
        First = false;
    }
}

TEST_F(CalculatedReport, TwoGenerationsGiveIdenticalRows) {
    const TReportPipes First = Module().Pipes;
    Module().ppReportMainBeforePrint();
    const TReportPipes& Second = Module().Pipes;
    EXPECT_EQ(Second.ppJITPipeETAG020Nachweise.Rows, First.ppJITPipeETAG020Nachweise.Rows);
    EXPECT_EQ(Second.ppJITPipeHSNachweise.Rows, First.ppJITPipeHSNachweise.Rows);
    EXPECT_EQ(Second.ppJITPipeErgFassadeNachweise.Rows, First.ppJITPipeErgFassadeNachweise.Rows);
    EXPECT_EQ(Second.ppJITPipeAgraffeNachweise.Rows, First.ppJITPipeAgraffeNachweise.Rows);
    EXPECT_EQ(Second.ppJITPipeKraftHSNachweise.Rows, First.ppJITPipeKraftHSNachweise.Rows);
}

// A proof written on separate lines (its numbers, or formula and numbers, below its symbol row)
// never starts a page with a line that has no symbol: the lines move on together.
TEST_F(CalculatedReport, LinesOfOneProofShareAPage) {
    const TReportPages Pages = Module().Generate(TDeviceKind::PDF);
    ASSERT_GT(Pages.Count(), 10);
    // In page millimetres: symbol pictures at 22 + 2.4, formula pictures at 22 + 13, both 4.2 high;
    // the symbol picture of a continuing line writes no text.
    int RowsAtTop = 0;
    for (int Page = 1; Page < Pages.Count(); ++Page) {
        std::vector<const TPictureItem*> Row;
        for (const TPictureElement& Element : Pages.Pages[size_t(Page)]->Elements())
            if (const auto* Picture = std::get_if<TPictureItem>(&Element);
                Picture != nullptr && Picture->Target.left() > 24.0 && Picture->Target.left() < 36.0 &&
                Picture->Target.height() < 4.5)
                Row.push_back(Picture);
        if (Row.empty()) continue;
        const double Top = (*std::min_element(Row.begin(), Row.end(), [](const TPictureItem* A, const TPictureItem* B) {
                               return A->Target.top() < B->Target.top();
                           }))->Target.top();
        const bool HasSymbol = std::any_of(Row.begin(), Row.end(), [Top](const TPictureItem* P) {
            return std::abs(P->Target.top() - Top) < 0.5 && P->Target.left() < 25.0 && P->Picture != nullptr &&
                   !P->Picture->Texts().isEmpty();
        });
        EXPECT_TRUE(HasSymbol) << "page " << Page + 1 << " starts its proofs with a line of no symbol";
        ++RowsAtTop;
    }
    EXPECT_GT(RowsAtTop, 5);
}
