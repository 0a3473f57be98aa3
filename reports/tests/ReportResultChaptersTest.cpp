// The result dispatch with the report's summary, and the chapter on the horizontal profile under
// the agraffes.
#include <gtest/gtest.h>

#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

class ReportResults : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        // Cladding 2400 kg/m³, 30 mm: g_A = 0.70632 kN/m²; rail with e 2.5 cm, I_T 3 cm⁴ and
        // c = (20 + 45) / 10 = 6.5 cm.
        Cladding().SetDensity(2400);
        TSchiene& Rail = *Doc().Bemessung().GetSchienenlist().GetItem(0);
        Rail.SetShearCentreDistance(2.5);
        Rail.SetTorsionInertia(3.0);
    }

    TLastfallParameter& AgraffeCase(int32_t Position, double GMotherPanel, double Utilisation) {
        TLastfallParameter& c = AddCase(Doc().LastfaelleAgraffe(), Position, lcAgraffe);
        c.SetGMotherPanel(GMotherPanel);
        c.SetMinTorsionInertia(1.2);
        c.SetUtilisation(Utilisation);
        return c;
    }
};

}  // namespace

// Without reveal and lintel: three proof lines in four rows (the torsion line writes its numbers
// on a second row).
TEST_F(ReportResults, AgraffeCaseWithoutRevealAndLintel) {
    const TLastfallParameter& c = AgraffeCase(0, 0.36, 45.5);
    Build(BuildAgraffeChapter);
    const TReportPipes& p = Module().Pipes;
    EXPECT_EQ(Module().Labels.ppLabelBerechnungAgraffe, Text(19031));
    EXPECT_EQ(Rows(p.ppJITPipeAgraffeMasterKeys),
              (std::vector<TRow>{{c.GetPositionText(Session().Resources().Lookup()), "", "", 1, 0}}));
    EXPECT_EQ(Rows(p.ppJITPipeAgraffeDetail), (std::vector<TRow>{{"", "", "", 1000, 1}}));
    EXPECT_EQ(
        Rows(p.ppJITPipeAgraffeNachweise),
        (std::vector<TRow>{
            {R"(Q\\{|D)", R"(= \#g\\{|G}*G\\{|MP,K}/2 = 1.35 * 0.71 kN / 2 = 0.49 kN)", Text(5075), 0, 1000},
            {R"(min I\\{|T})", R"(= |Q\\{|D}|*e*a\\{|H}*c/270 = 1.20 cm\\{4|})", Text(13015), 0, 1000},
            {"", R"(= 0.49 * 2.5 * 30.0 * 6.5 cm\\{4|} / 270)", "", 0, 1000},
            {R"(\#b)", R"(= (min I\\{|T})/I\\{|T} = 1.20 / 3.00 = 45.50 %)", Text(1053), 0, 1000}}));
    EXPECT_EQ(Module().Memos.ppMemoErgAgraffeSummary.Lines, (std::vector<std::string>{Text(5073), ""}));
}

// A lintel and a left reveal panel at the right fastening point: the reveal share relieves the
// agraffe. While the positive shares outweigh it, they take the partial factor and the relieving
// share enters with its absolute value; once it outweighs them, it takes the factor and they count
// as they are. The rail's torsion takes the design load's magnitude either way.
TEST_F(ReportResults, AgraffeNegativeRevealShare) {
    const struct {
        const char* Name;
        double Reveal;
        std::string Formula, Numbers, TorsionNumbers;
    } Table[] = {
        // Q_D = -0.05 + 1.35 × 0.43 = 0.53 kN.
        {"positive shares govern", -0.05,
         R"(= \#g\\{|G}*Q\\{|MP,K}+\#g\\{|G}*Q\\{|SP,K}+Q\\{l|LP,K} = 0.53 kN)",
         "= (1.35 * 0.36 + 1.35 * 0.07 - 0.05) kN", R"(= 0.53 * 2.5 * 30.0 * 6.5 cm\\{4|} / 270)"},
        // Q_D = 0.43 - 1.35 × 0.55 = -0.31 kN.
        {"negative share governs", -0.55, R"(= Q\\{|MP,K}+Q\\{|SP,K}+\#g\\{|G}*Q\\{l|LP,K} = -0.31 kN)",
         "= (0.36 + 0.07 - 1.35 * 0.55) kN", R"(= 0.31 * 2.5 * 30.0 * 6.5 cm\\{4|} / 270)"},
    };
    TGeometrieParameter& g = Doc().Geometrie();
    g.SetHasSturzPlatte(true);
    g.SetHasLeibungLinks(true);
    for (const auto& t : Table) {
        SCOPED_TRACE(t.Name);
        Doc().LastfaelleAgraffe().Clear();
        TLastfallParameter& c = AgraffeCase(1, 0.36, 100.0);
        c.SetGLintelPanel(0.07);
        c.SetGRevealPanelLeft(t.Reveal);
        Build(BuildAgraffeChapter);
        const std::vector<TRow> Proofs = Rows(Module().Pipes.ppJITPipeAgraffeNachweise);
        ASSERT_EQ(Proofs.size(), 8u);
        EXPECT_EQ(Proofs[0],
                  (TRow{R"(Q\\{|MP,K)", R"(= G\\{MP,K}/2 = 0.71 kN / 2 = 0.36 kN)", Text(17010), 0, 1000}));
        EXPECT_EQ(Proofs[1],
                  (TRow{R"(Q\\{|SP,K)", R"(= G\\{SP,K}/2 = 0.14 kN / 2 = 0.07 kN)", Text(17006), 0, 1000}));
        EXPECT_EQ(Proofs[2], (TRow{R"(Q\\{l|LP,K})",
                                   R"(= -a\\{|rL}/a\\{|L} *G\\{|LP,K} = -250/500 * 0.14 kN = )" +
                                       Format("%.2f kN", {t.Reveal}),
                                   Text(17007), 0, 1000}));
        EXPECT_EQ(Proofs[3], (TRow{R"(Q\\{|D})", t.Formula, Text(5075), 0, 1000}));
        EXPECT_EQ(Proofs[4], (TRow{"", t.Numbers, "", 0, 1000}));
        EXPECT_EQ(Proofs[5].Formula, R"(= |Q\\{|D}|*e*a\\{|H}*c/270 = 1.20 cm\\{4|})");
        EXPECT_EQ(Proofs[6].Formula, t.TorsionNumbers);
        // Exactly 100 % keeps the profile suitable.
        EXPECT_EQ(Module().Memos.ppMemoErgAgraffeSummary.Lines, (std::vector<std::string>{Text(5073), ""}));
    }
}

TEST_F(ReportResults, AgraffeOwnRevealPositionAndVerdicts) {
    Doc().Geometrie().SetHasLeibungRechts(true);
    TLastfallParameter& c = AgraffeCase(1, 0.36, 100.01);
    c.SetGRevealPanelRight(0.2);
    Build(BuildAgraffeChapter);
    const std::vector<TRow> Proofs = Rows(Module().Pipes.ppJITPipeAgraffeNachweise);
    ASSERT_GE(Proofs.size(), 3u);
    EXPECT_EQ(Proofs[1], (TRow{R"(Q\\{r|LP,K)", R"(= (a\\{|rL}+a\\{|L})/a\\{|L} *G\\{|LP,K} = 0.20 kN)", Text(17008),
                               0, 1000}));
    EXPECT_EQ(Proofs[2], (TRow{"", "= (250+500)/500 * 0.14 kN", "", 0, 1000}));
    EXPECT_EQ(Module().Memos.ppMemoErgAgraffeSummary.Lines, (std::vector<std::string>{Text(5074), ""}));

    Doc().LastfaelleAgraffe().Clear();
    Build(BuildAgraffeChapter);
    EXPECT_TRUE(Module().Pipes.ppJITPipeAgraffeMasterKeys.Rows.empty());
    EXPECT_EQ(Module().Memos.ppMemoErgAgraffeSummary.Lines, (std::vector<std::string>{Text(5072), ""}));
}

// An uncalculated facade project with no plug ticked: each chapter's notice of no calculation,
// in the order panels, undercut anchors, agraffes, plugs, each after an empty line, then the
// pre-design notice.
TEST_F(ReportResults, SummaryOfAnUncalculatedFacadeProject) {
    Module().ppReportMainBeforePrint();
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines,
              (std::vector<std::string>{Text(5067), "", Text(5028), "", Text(5072), "", Text(5032), "", Text(5078), ""}));
    const TReportVisibility& v = Module().Visible;
    EXPECT_TRUE(v.SubErgZusammenfassung);
    EXPECT_TRUE(v.SubErgFassade_Main && v.SubErgebnisHS_Main && v.SubErgAgraffe_Main);
    EXPECT_TRUE(v.SubErgebnisHS);
    // No panel or undercut-anchor cases: the chapter of actions is hidden.
    EXPECT_FALSE(v.SubErgKraftHS_Main);
    EXPECT_FALSE(v.SubDuebelInfo);
    EXPECT_EQ(Module().Labels.pplabelErgebnisse, "Results");
}

TEST_F(ReportResults, SingleAnchorDesignShowsOnlyThePlugChapter) {
    Doc().Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    AgraffeCase(0, 0.36, 45.5);
    Module().ppReportMainBeforePrint();
    const TReportVisibility& v = Module().Visible;
    EXPECT_FALSE(v.SubErgebnisHS_Main || v.SubErgFassade_Main || v.SubErgAgraffe_Main || v.SubErgKraftHS_Main);
    EXPECT_TRUE(Module().Pipes.ppJITPipeAgraffeMasterKeys.Rows.empty());
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines,
              (std::vector<std::string>{Text(5032), "", Text(5078), ""}));
}

TEST_F(ReportResults, TwoGenerationsGiveIdenticalRows) {
    Doc().Geometrie().SetHasSturzPlatte(true);
    AgraffeCase(0, 0.36, 45.5);
    AddCase(Doc().LastfaelleBekleidung(), 12).SetUtilisation(20);
    Module().ppReportMainBeforePrint();
    const TReportPipes First = Module().Pipes;
    const TReportMemos Memos = Module().Memos;
    Module().ppReportMainBeforePrint();
    const TReportPipes& Second = Module().Pipes;
    EXPECT_EQ(Second.ppJITPipeAgraffeNachweise.Rows, First.ppJITPipeAgraffeNachweise.Rows);
    EXPECT_EQ(Second.ppJITPipeErgFassadeNachweise.Rows, First.ppJITPipeErgFassadeNachweise.Rows);
    EXPECT_EQ(Second.ppJITPipeKraftHSNachweise.Rows, First.ppJITPipeKraftHSNachweise.Rows);
    EXPECT_EQ(Second.ppJITPipeBekleidung.Rows, First.ppJITPipeBekleidung.Rows);
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines, Memos.ppMemoErgZusammenfassung.Lines);
    EXPECT_EQ(Second.ppJITPipeAgraffeNachweise.RecordCount, static_cast<int32_t>(First.ppJITPipeAgraffeNachweise.Rows.size()));
}
