// The chapter on the cladding panels and the anchor-force formulas it shares with the undercut
// anchors, against rows worked out by hand.
#include <gtest/gtest.h>

#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

// Fixture for the panel-chapter tests. Every test starts from the same cladding and wind suction,
// so the hand-worked numbers in the expected rows hold unless a test overrides them.
class ReportPanel : public ReportTest {
  protected:
    void SetUp() override {
        // The base set-up runs first so that the values below are written on top of whatever it
        // prepares.
        ReportTest::SetUp();
        // Cladding 2400 kg/m³, σ_u5% 12 N/mm² (α_exp 1, γ_M = 1.8 × 1.25 = 2.25), w_s 0.5 kN/m².
        Cladding().SetDensity(2400);
        // This strength yields σ_Rd = 12 / 2.25 = 6.00 N/mm², which the bending case's stress of
        // 6.00 meets at exactly 100 %.
        Cladding().SetSigmaU5(12);
        // The wind suction gives q_d = 0.5 × 1.5 = 750 N/m² and is the divisor of α1. Setting it
        // to 0 is what makes α1 undefined in the dash test.
        Doc().Belastung().SetWindsog(0.5);
    }

    // "according to <approval of the panel checks>, Annex <n>".
    std::string Annex(const std::string& n) const { return Format(Text(2064) + n, {Text(31)}); }

    // A bending case of the mother panel (position 12) with a lintel panel above.
    TLastfallParameter& BendingCase(double Utilisation) {
        // With the lintel flag the chapter gets the design-values and case detail rows. The test
        // without reveal and lintel shows that only the resistance detail remains otherwise.
        Doc().Geometrie().SetHasSturzPlatte(true);
        // AddCase hands back a reference into the document's cladding case list, so the setters
        // below change the stored case that the chapter later reads.
        TLastfallParameter& c = AddCase(Doc().LastfaelleBekleidung(), 12);
        // With w_s 0.5 this gives α1 = 0.4 / 0.5 = 0.8 and m_Sk,w = 0.8 × 0.5 kN/m² × 1 m × 1 m =
        // 400 N.
        c.SetWMotherPanel(0.4);
        // This value is printed as m_Sk,Zw = 0.500 × 0.1 kN = 50 N.
        c.SetRestraintForce(0.05);
        // This value is printed as m_Sk,wL = 300 N. The substituted numbers on the row below it
        // are shown beside that result, not multiplied into it.
        c.SetWLintelPanel(0.3);
        // The stored moment is what the chapter prints as m_Sd = 900 N, and it drives σ_Sd = 6 ×
        // 900 N / (30 mm)² = 6.00 N/mm².
        c.SetDesignMoment(0.9);
        c.SetPanelThickness(30);
        c.SetBendingStress(6.0);
        c.SetBendingStrength(6.0);
        // The verdict depends only on this value. 100 counts as suitable, while 100.01 already
        // fails.
        c.SetUtilisation(Utilisation);
        return c;
    }
};

}  // namespace

// d_L 30, ρ 2400, w_s 0.5: g_K = 706 N/m², g_d = 954 N/m², q_d = 750 N/m²; then the bending of the
// mother panel with α1 = 0.4 / 0.5 = 0.8, α2 = 0.5, α4 = 1.5 and w = 500 + 1.4 × 706.32 = 1489.
TEST_F(ReportPanel, DesignValuesAndMotherPanelBending) {
    // The case is kept as a reference so the expected master row can use its position text as the
    // chapter renders it.
    const TLastfallParameter& c = BendingCase(100.0);
    Build(BuildPanelChapter);
    const TReportPipes& p = Module().Pipes;
    // There are two master rows: the design values under key 1 and the case under key 2.
    EXPECT_EQ(Rows(p.ppJITPipeErgFassadeMasterKeys),
              (std::vector<TRow>{{"Design values", "", "", 1, 0},
                                 {c.GetPositionText(Session().Resources().Lookup()), "", "", 2, 0}}));
    // The detail keys 1000 to 1002 hang under the masters through their parent keys. The first two
    // belong to master 1 and the case block belongs to master 2.
    EXPECT_EQ(Rows(p.ppJITPipeErgFassadeDetail), (std::vector<TRow>{{Text(2091), "", "", 1000, 1},
                                                                     {Text(2047), "", "", 1001, 1},
                                                                     {"", "", "", 1002, 2}}));
    // Each proof row names its detail through the last field. Rows with an empty caption carry the
    // substituted numbers of the row above.
    EXPECT_EQ(
        Rows(p.ppJITPipeErgFassadeNachweise),
        (std::vector<TRow>{
            {R"(g\\{|K})", R"(= d\\{|L}*\#r*g = 706 N/m\\{2|})", Text(18009), 0, 1000},
            {"", R"(= 30 mm * 2.40 kg/dm\\{3|} * 9.81 m/s\\{2|})", "", 0, 1000},
            {R"(g\\{|d})", R"(= g\\{|K}*\#g\\{|G} = 706 N/m\\{2|} * 1.35 = 954 N/m\\{2|})", Text(18007), 0, 1000},
            {R"(q\\{|d})", R"(= w\\{|s}*\#g\\{|Q} = 0.50 kN/m\\{2|} * 1.50 = 750 N/m\\{2|})", Text(18008), 0, 1000},
            {R"(\#s\\{|Rd})", R"(= \#s\\{|Rk}/\#g\\{|M} = 12.00 N/mm\\{2|} / 2.25 = 6.00 N/mm\\{2|})",
             Text(2047) + " " + Annex("5"), 0, 1001},
            {R"(m\\{|Sk,w})", R"(= \#a\\{|1}*w\\{|s}*L*H = 400 N)", Annex("14 (5a)"), 0, 1002},
            {"", R"(= 0.800 * 0.50 kN/m\\{2|} * 1000 mm * 1000 mm)", "", 0, 1002},
            {R"(m\\{|Sk,Zw})", R"(= \#a\\{|2}*F\\{|Sk,Zw} = 0.500 * 0.1 kN = 50 N)", Annex("14 (6)"), 0, 1002},
            {"w", R"(= n*w\\{|s}+1.4*g\\{|K} = 1489 N/m\\{2|})", Text(23050), 0, 1002},
            {"", R"(= 1 * 500 N/m\\{2|} + 1.4 * 706 N/m\\{2|})", "", 0, 1002},
            {R"(m\\{|Sk,wL})", R"(= \#a\\{|4}*w*B\\{|L}*(B\\{|L}+d)/2 = 300 N)", Annex("15 (8a)"), 0, 1002},
            {"", R"(= 1.500 * 1489 N/m\\{2|} * 200 mm * 230 mm / 2)", "", 0, 1002},
            {R"(m\\{|Sd})", R"(= (m\\{|Sk,w}+m\\{|Sk,wL})*\#g\\{|F}+(m\\{|Sk,gL}+m\\{|Sk,Zw})*\#g\\{|G} = 900 N)",
             Text(13014), 0, 1002},
            {"", "= (400 N + 300 N) * 1.50 + (0 N + 50 N) * 1.35", "", 0, 1002},
            {R"(\#s\\{|Sd})", R"(= 6m\\{|Sd}/d\\{2|} = 6 * 900 N / (30 mm)\\{2|} = 6.00 N/mm\\{2|})", Text(2045), 0,
             1002},
            {R"(\#b)", R"(= \#s\\{|Sd}/\#s\\{|Rd} = 6.00 / 6.00 = 100.00 %)", Text(1052), 0, 1002}}));
    // This checks that the pipe's record count agrees with the sixteen rows listed.
    EXPECT_EQ(p.ppJITPipeErgFassadeNachweise.RecordCount, 16);
    // Exactly 100 % is suitable.
    EXPECT_EQ(Module().Memos.ppMemoErgFassadeSummary.Lines, (std::vector<std::string>{Text(5068), ""}));
    // The overall summary gets the same verdict, but without the blank line that follows it in the
    // chapter memo.
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines, std::vector<std::string>{Text(5068)});
}

TEST_F(ReportPanel, VerdictAboveHundredPercent) {
    BendingCase(100.01);
    // A line already in the overall summary shows how a new verdict joins existing text.
    Module().Memos.ppMemoErgZusammenfassung.Add("earlier verdict");
    Build(BuildPanelChapter);
    EXPECT_EQ(Module().Memos.ppMemoErgFassadeSummary.Lines, (std::vector<std::string>{Text(5069), ""}));
    // The chapter's own memo holds only its verdict, whereas the overall summary keeps the earlier
    // text and appends a blank line and the new verdict.
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines,
              (std::vector<std::string>{"earlier verdict", "", Text(5069)}));
}

TEST_F(ReportPanel, WithoutRevealAndLintelOnlyTheResistanceDetail) {
    // Position 19 with neither lintel nor reveal flag set has no design-values block.
    TLastfallParameter& c = AddCase(Doc().LastfaelleBekleidung(), 19);
    c.SetBendingStrength(5.33);
    Build(BuildPanelChapter);
    const std::vector<TRow> Details = Rows(Module().Pipes.ppJITPipeErgFassadeDetail);
    ASSERT_EQ(Details.size(), 2u);
    // With only one detail, the resistance block takes key 1000 instead of 1001.
    EXPECT_EQ(Details[0], (TRow{Text(2047), "", "", 1000, 1}));
    // The resistance is that of the first case.
    EXPECT_NE(Module().Pipes.ppJITPipeErgFassadeNachweise.Rows.at(0).Formula.find("= 5.33 N/mm"), std::string::npos);
}

TEST_F(ReportPanel, FaultyCaseHidesTheProofsAndFails) {
    BendingCase(10.0);
    // Position 13 carries messages, while the cases at 12 and 14 are well within their limits.
    TLastfallParameter& Faulty = AddCase(Doc().LastfaelleBekleidung(), 13);
    Faulty.AddMessage("Panel too thin");
    Faulty.AddMessage("Check, the edge");
    AddCase(Doc().LastfaelleBekleidung(), 14).SetUtilisation(10);
    Build(BuildPanelChapter);
    // A single faulty case hides the long section and empties both lists, even though the other
    // cases are fine.
    EXPECT_FALSE(Module().Visible.SubErgFassadeLang);
    EXPECT_TRUE(Module().Pipes.ppJITPipeErgFassadeDetail.Rows.empty());
    EXPECT_TRUE(Module().Pipes.ppJITPipeErgFassadeNachweise.Rows.empty());
    // Only the faulty case appears: its position, then each message in order, a blank line, and
    // the failing verdict.
    EXPECT_EQ(Module().Memos.ppMemoErgFassadeSummary.Lines,
              (std::vector<std::string>{Faulty.GetPositionText(Session().Resources().Lookup()),
                                        "Panel too thin", "Check, the edge", "", Text(5069), ""}));
}

TEST_F(ReportPanel, NoPanelCases) {
    Build(BuildPanelChapter);
    EXPECT_TRUE(Module().Pipes.ppJITPipeErgFassadeMasterKeys.Rows.empty());
    // Without any cladding case the chapter reports its own text 5067 instead of a verdict.
    EXPECT_EQ(Module().Memos.ppMemoErgFassadeSummary.Lines, (std::vector<std::string>{Text(5067), ""}));
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines, std::vector<std::string>{Text(5067)});
}

// α1 divides by w_s: without wind the coefficient has no value and prints as the dash.
TEST_F(ReportPanel, UndefinedCoefficientsPrintAsDash) {
    Doc().Belastung().SetWindsog(0);
    // A panel width of 0 shows as L = 0 mm in the m_Sk,w numbers and, per the message below,
    // leaves α4 without value as well.
    Doc().Geometrie().SetBreiteBekleidung(0);
    BendingCase(10.0);
    Build(BuildPanelChapter);
    std::vector<std::string> Formulas;
    // All formulas are collected so that the dash rows can be found wherever they land and every
    // row can be checked for inf and nan.
    for (const TPiperecord& r : Module().Pipes.ppJITPipeErgFassadeNachweise.Rows) Formulas.push_back(r.Formula);
    EXPECT_NE(std::find(Formulas.begin(), Formulas.end(), R"(= – * 0.00 kN/m\\{2|} * 0 mm * 1000 mm)"),
              Formulas.end());
    EXPECT_NE(std::find(Formulas.begin(), Formulas.end(), R"(= – * 989 N/m\\{2|} * 200 mm * 230 mm / 2)"),
              Formulas.end())
        << "α4 with L = 0; without wind w = 1.4 × 706.32 = 989";
    // No division by zero may reach the text as inf or nan.
    for (const std::string& f : Formulas) {
        EXPECT_EQ(f.find("inf"), std::string::npos) << f;
        EXPECT_EQ(f.find("nan"), std::string::npos) << f;
    }
}

TEST_F(ReportPanel, CornerBreakingAtTheRevealPanel) {
    Doc().Geometrie().SetHasLeibungLinks(true);
    // Position 13 is a top corner under wind first, then temperature. That order decides which
    // term carries ψ0.
    TLastfallParameter& c = AddCase(Doc().LastfaelleBekleidung(), 13, lcWindsogTemperatur);
    c.SetGRevealPanelLeft(0.1);
    c.SetWRevealPanelLeft(0.15);
    c.SetRestraintForce(0.2);
    c.SetDesignMoment(0.05);
    TSchnittkraftparameter& f = c.AddSchnittkraft();
    f.SetN(0.3);
    f.SetVy(0.4);
    // This gives F = √(0.3² + 0.4² + 1.2²) = √1.69 = 1.3 kN, the 1300 N of the F_Sd row.
    f.SetVz(1.2);  // F = 1.3 kN
    Build(BuildPanelChapter);
    std::vector<TRow> Case;
    // Only the rows of the case block, key 1002, are kept, so the indices below count from that
    // block's first row.
    for (const TRow& r : Rows(Module().Pipes.ppJITPipeErgFassadeNachweise))
        if (r.ParentKey == 1002) Case.push_back(r);
    // The guard makes the indices up to 8 valid. Row 5 is left unchecked.
    ASSERT_GE(Case.size(), 9u);
    // N in three rows; h_W1 = 100 / 34.17 = 2.93, h_W2 = 41 / 16.67 = 2.46, h_G2 = 60 / 600 = 0.10.
    EXPECT_EQ(Case[0], (TRow{R"(N\\{|Sd})", "= 0.30 kN", Text(14003), 0, 1002}));
    EXPECT_EQ(Case[1].Formula,
              R"(= h\\{|1}*\#g\\{|Q}*W\\{|s,LP}/2+h\\{|2}*(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})+h\\{|G2}*\#g\\{|G}*G\\{|LP,K})");
    // At the top corner the compensating weight adds, with its partial factor.
    EXPECT_EQ(Case[2].Formula,
              "= 2.93 * 1.5 * 0.30 kN / 2 + 2.46 *(1.35 * 0.20 kN / 2 + 1.5 * 0.6 * 0.20 kN) + 0.10 * 1.35 * 0.20 kN");
    EXPECT_EQ(Case[3], (TRow{R"(V\\{y|Sd})", R"(= \#g\\{|Q}*W\\{|s,LP}/2 = 1.5 * 0.30 kN / 2 = 0.40 kN)", Text(17004),
                             0, 1002}));
    EXPECT_EQ(Case[4], (TRow{R"(V\\{z|Sd})", R"(= \#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP} = 1.20 kN)",
                             Text(17003), 0, 1002}));
    EXPECT_EQ(Case[6], (TRow{R"(F\\{|Sd})", R"(= (N\\{2|Sd}+V\\{y 2|Sd}+V\\{z 2|Sd})\\{0.5|} = 1300 N)", Text(2045),
                             0, 1002}));
    EXPECT_EQ(Case[7].Formula, R"(= (300\\{2|} + 400\\{2|} + 1200\\{2|})\\{0.5|} N)");
    // α5 = 0.575 − 200 × 1.5 / 1000 = 0.275 (b_rH of a reveal panel).
    EXPECT_EQ(Case[8], (TRow{R"(m\\{|Sd})", R"(= \#a\\{|5}*F\\{|Sd} = 0.275 * 1300 N = 50 N)", Text(13014), 0, 1002}));
}

// Each row of the table gives a position, its load combination and the formulas and layout
// expected for N, V_y and V_z of that anchor position.
TEST_F(ReportPanel, AnchorForceFormulasByPosition) {
    struct Case {
        int32_t Position, Combination;
        int32_t NLayout;
        const char* NFormula;
        const char* VyFormula;
        const char* VzFormula;
    } Cases[] = {
        {5, lcWindsogTemperatur, plStacked,
         R"(h\\{|1}*(\#g\\{|G}*G\\{|SP,K}/2+\#g\\{|Q}*W\\{|s,SP}/2)+h\\{|2}*\#g\\{|Q}*\#y\\{|0}*V\\{|T,SP})",
         R"(\#g\\{|Q}*\#y\\{|0}*V\\{|T,SP})", R"(\#g\\{|G}*G\\{|SP}/2+\#g\\{|Q}*WS\\{|SP}/2)"},
        {18, lcTemperaturWindsog, plSeparate, R"(\#g\\{|G}*G\\{|SP,K}/2+\#g\\{|Q}*\#y\\{|0}*W\\{|s,SP}/2)", "",
         R"(\#g\\{|Q}*V\\{|T,SP})"},
        {7, lcWindsogTemperatur, plStacked,
         R"(h\\{|1}*\#g\\{|Q}*W\\{|s,LP}/2+h\\{|2}*(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})+h\\{|G2}*\#g\\{|G}*G\\{|LP,K})",
         R"(\#g\\{|Q}*W\\{|s,LP}/2)", R"(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})"},
        // The compensating weight adds at the top corners (7, 13) and relieves at the bottom ones.
        {13, lcTemperaturWindsog, plStacked,
         R"(h\\{|1}*\#g\\{|Q}*\#y\\{|0}*W\\{|s,LP}/2+h\\{|2}*(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*V\\{|T,LP})+h\\{|G2}*\#g\\{|G}*G\\{|LP,K})",
         R"(\#g\\{|Q}*\#y\\{|0}*W\\{|s,LP}/2)", R"(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*V\\{|T,LP})"},
        {8, lcWindsogTemperatur, plStacked,
         R"(h\\{|1}*\#g\\{|Q}*W\\{|s,LP}/2+h\\{|2}*(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})-h\\{|G2}*G\\{|LP,K})",
         R"(\#g\\{|Q}*W\\{|s,LP}/2)", R"(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})"},
        {14, lcWindsogTemperatur, plStacked,
         R"(h\\{|1}*\#g\\{|Q}*W\\{|s,LP}/2+h\\{|2}*(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})-h\\{|G2}*G\\{|LP,K})",
         R"(\#g\\{|Q}*W\\{|s,LP}/2)", R"(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})"},
        // The reveal panel's own anchors carry its weight as a positive horizontal shear.
        {10, lcWindsogTemperatur, plSeparate, R"(\#g\\{|Q}*W\\{|s,LP}/2)", R"(h\\{|G2}*\#g\\{|G}*G\\{|LP,K})",
         R"(\#g\\{|G}*G\\{|LP,K}/2+\#g\\{|Q}*\#y\\{|0}*V\\{|T,LP})"},
        // Other load combinations print without the factors of wind and restraint.
        {9, lcWindsog, plSeparate, R"(*W\\{|s,LP}/2)", R"(h\\{|G2}*\#g\\{|G}*G\\{|LP,K})",
         R"(\#g\\{|G}*G\\{|LP,K}/2+*V\\{|T,LP})"},
        {11, lcWindsogTemperatur, plSeparate, "", "", ""},
        {12, lcWindsogTemperatur, plSeparate, "", "", ""},
        {2, lcWindsog, plSeparate, "", "", ""},
    };
    for (const Case& c : Cases) {
        // The cases go into the anchor case list, not the cladding list. No report is built,
        // because BuildAnchorForceFormulas reads the document and the case directly.
        TLastfallParameter& LoadCase = AddCase(Doc().LastfaelleHS(), c.Position, c.Combination);
        // Every position gets the same reveal-panel weight so that only position and combination
        // differ between rows.
        LoadCase.SetGRevealPanelLeft(0.1);
        const TAnchorForceFormulas f = BuildAnchorForceFormulas(Doc(), LoadCase);
        // The position is streamed with each failure so that a failing table row can be
        // identified.
        EXPECT_EQ(f.NLayout, c.NLayout) << c.Position;
        EXPECT_EQ(f.NFormula, c.NFormula) << c.Position;
        EXPECT_EQ(f.VyFormula, c.VyFormula) << c.Position;
        EXPECT_EQ(f.VzFormula, c.VzFormula) << c.Position;
        // Whatever the position, V_y is laid out inline and V_z on its own line.
        EXPECT_EQ(f.VyLayout, plInline);
        EXPECT_EQ(f.VzLayout, plSeparate);
        if (c.Position == 10) {
            // Only position 10 has its substituted V_y numbers checked.
            EXPECT_EQ(f.VySubstituted, "0.10 * 1.35 * 0.20 kN");
        }
    }
}
