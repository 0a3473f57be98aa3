// The chapter on the undercut anchors, against rows worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

// Sample anchor ZH M6/10: N_Rk,s 13.4 kN, γ 1.87; V_Rk,s 8.2 kN, γ 1.56.
constexpr const char* kAnchorM6 = "{A0EEB033-CD74-48E8-85C1-808CFC14D10B}";

class ReportUndercut : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        FContext.UndercutAnchor = kAnchorM6;
        // Cladding: N_Rk 3 kN, V_Rk 2.5 kN, γ_M = 2.25; 2400 kg/m³.
        Cladding().SetNu5(3);
        Cladding().SetVu5(2.5);
        Cladding().SetDensity(2400);
    }

    // A tension case of the mother panel: N 0.45 kN from W_MP 0.3 kN at a quarter share.
    TLastfallParameter& TensionCase(int32_t Position, int32_t Combination = lcWindsog) {
        TLastfallParameter& c = AddCase(Doc().LastfaelleHS(), Position, Combination);
        c.SetHinterschnittduebelGUID(kAnchorM6);
        c.SetWMotherPanel(0.3);
        c.SetMaxAnchorTension(0.45);
        c.SetNRdAnchor(7.17);
        c.SetNRdPanel(0.9);
        c.SetUtilisation(50);
        return c;
    }

    std::vector<TRow> ProofsOf(int32_t DetailKey) {
        std::vector<TRow> Result;
        for (const TRow& r : Rows(Module().Pipes.ppJITPipeHSNachweise))
            if (r.ParentKey == DetailKey) Result.push_back(r);
        return Result;
    }

    std::string Approval13() const { return Format(Text(2064) + "13", {Text(31)}); }
};

}  // namespace

TEST_F(ReportUndercut, ResistancesUnderTheirOwnGroupThenATensionCase) {
    const TLastfallParameter& c = TensionCase(0);
    Build(BuildUndercutChapter);
    const TReportPipes& p = Module().Pipes;
    // The resistances print under a group of their own, so the first case keeps key 2.
    EXPECT_EQ(Rows(p.ppJITPipeHSMasterKeys),
              (std::vector<TRow>{{"Design values", "", "", 1, 0},
                                 {c.GetPositionText(Session().Resources().Lookup()), "", "", 2, 0}}));
    EXPECT_EQ(Rows(p.ppJITPipeHSDetail), (std::vector<TRow>{{Text(2090), "", "", 1000, 1}, {Text(5026), "", "", 1001, 2}}));
    const std::string Suction = " (" + Text(23005) + ")";
    EXPECT_EQ(ProofsOf(1000),
              (std::vector<TRow>{
                  {R"(N\\{1|R,d})", R"(= N\\{|Rk,S}/\#g\\{|M,S} = 13.4 kN / 1.87 = 7.17 kN)",
                   Text(2046) + " " + Approval13() + Suction, 0, 1000},
                  {R"(N\\{2|R,d})", R"(= N\\{|Rk}/\#g\\{|M} = 3.00 kN / 2.25 = 1.33 kN)",
                   Text(2049) + " " + Approval13() + Suction, 0, 1000},
                  {R"(V\\{1|R,d})", R"(= V\\{|Rk,S}/\#g\\{|M,S} = 8.2 kN / 1.56 = 5.26 kN)", Text(2046) + " " + Approval13(),
                   0, 1000},
                  {R"(V\\{2|R,d})", R"(= V\\{|Rk}/\#g\\{|M} = 2.50 kN / 2.25 = 1.11 kN)", Text(2049) + " " + Approval13(),
                   0, 1000}}));
    // Without restraint the design tension prints on one row (layout 1); only tension, so no
    // oblique pull-out and no interaction block.
    EXPECT_EQ(ProofsOf(1001),
              (std::vector<TRow>{
                  {R"(N\\{|Sd})", R"(= \#g\\{|Q}*W\\{|s,MP}/4 = 1.5 * 1.20 kN / 4 = 0.45 kN)", Text(2045), 0, 1001},
                  {R"(\#b\\{1|N})", R"(= N\\{|Sd}/N\\{1|Rd} = 0.45 / 7.17 = 6.28 %)", Text(1050), 0, 1001},
                  {R"(\#b\\{2|N})", R"(= N\\{|Sd}/N\\{2|Rd} = 0.45 / 0.90 = 50.00 %)", Text(1051), 0, 1001}}));
    EXPECT_EQ(Module().Memos.ppMemoHSSummary.Lines, (std::vector<std::string>{Text(5030), ""}));
    EXPECT_EQ(Module().Labels.pplabelBerechnungHS, Text(8001));
}

TEST_F(ReportUndercut, RestraintKeepsTheSeparateRowAndNonUniformBearingTakesThreeEighths) {
    Doc().Geometrie().SetLagerung(TLagerungsart::Ungleichmaessig);
    TLastfallParameter& c = TensionCase(0);
    c.SetRestraintForce(-0.2);
    Build(BuildUndercutChapter);
    const std::vector<TRow> Tension = ProofsOf(1001);
    ASSERT_EQ(Tension.size(), 4u);
    // W_MP / f = 0.3 / 0.375 = 0.8.
    EXPECT_EQ(Tension[0], (TRow{R"(N\\{|Sd})", R"(= \#g\\{|G}*F\\{|sk,Zw}+\#g\\{|Q}*W\\{|s,MP}*3/8 = 0.45 kN)",
                                Text(2045), 0, 1001}));
    EXPECT_EQ(Tension[1], (TRow{"", "= 1.35 * 0.20 kN + 1.5 * 0.80 kN * 3/8", "", 0, 1001}));
}

TEST_F(ReportUndercut, PressureCase) {
    TLastfallParameter& c = TensionCase(2, lcWinddruck);
    c.SetWMotherPanel(-0.2);
    c.SetMaxAnchorTension(-0.3);
    Build(BuildUndercutChapter);
    EXPECT_EQ(Module().Pipes.ppJITPipeHSDetail.Rows.at(1).Caption, Text(5071));
    EXPECT_EQ(ProofsOf(1001),
              (std::vector<TRow>{
                  {R"(N\\{|Sd})", R"(= -\#g\\{|Q}*W\\{|d,MP}/4 = -1.5 * 0.80 kN / 4 = -0.30 kN)", Text(2045), 0, 1001},
                  {R"(\#b\\{1|N})", R"(= N\\{|Sd}/N\\{1|Rd} = -0.30 / 7.17 = -4.18 %)", Text(1050), 0, 1001},
                  {R"(\#b\\{2|N})", R"(= N\\{|Sd}/N\\{2|Rd} = -0.30 / 0.90 = -33.33 %)", Text(1051), 0, 1001}}));
}

TEST_F(ReportUndercut, ObliquePullAtTheUpperCornerWithALeftRevealPanel) {
    Doc().Geometrie().SetHasLeibungLinks(true);
    TLastfallParameter& c = TensionCase(0);
    c.SetMaxAnchorShear(0.5);
    c.SetGMotherPanel(0.36);
    c.SetGRevealPanelLeft(0.2);
    c.SetWRevealPanelLeft(0.15);
    c.SetVRdAnchor(5.26);
    c.SetVRdPanel(1.11);
    c.SetUtilInteraction(52);
    TSchnittkraftparameter& f = c.AddSchnittkraft();
    f.SetVy(0.2);
    f.SetVz(0.4);
    Build(BuildUndercutChapter);
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeHSDetail).at(2), (TRow{Text(5027), "", "", 1002, 2}));
    // g_LP × A_LP = 30 × 2400 × 9.81 × 10⁻⁶ kN/m² × 0.2 m² = 0.14 kN.
    EXPECT_EQ(
        ProofsOf(1002),
        (std::vector<TRow>{
            {R"(F\\{l|LP,d})", R"(= (a\\{|rL}+a\\{|L})/a\\{|L} *\#g\\{|G}*G\\{|LP,K} = 0.27 kN)", Text(17007), 0, 1002},
            {"", "= (250+500)/500 * 1.35 * 0.14 kN", "", 0, 1002},
            {R"(V\\{y|Sd})", R"(= \#g\\{|Q}*W\\{|s,LP} = 1.5 * 0.15 kN = 0.20 kN)", Text(17004), 0, 1002},
            {R"(V\\{z|Sd})", R"(= \#g\\{|G}*G\\{|MP,K}/2+F\\{l|LP,d} = 0.40 kN)", Text(17003), 0, 1002},
            {"", "= 1.35 * 0.36 kN + 0.27 kN", "", 0, 1002},
            {R"(V\\{|Sd})", R"(= (V\\{y 2|Sd}+V\\{z 2|Sd})\\{0.5|} = (0.20\\{2|} + 0.40\\{2|})\\{0.5|} kN = 0.50 kN)",
             Text(2045), 0, 1002},
            {R"(\#b\\{1|V})", R"(= V\\{|Sd}/V\\{1|Rd} = 0.50 / 5.26 = 9.51 %)", Text(1050), 0, 1002},
            {R"(\#b\\{2|V})", R"(= V\\{|Sd}/V\\{2|Rd} = 0.50 / 1.11 = 45.05 %)", Text(1051), 0, 1002}}));
    EXPECT_EQ(ProofsOf(1003), (std::vector<TRow>{{R"(\#b / 1.2)", R"(= max(\#b\\{i|N}+\#b\\{i|V})/1.2 = 52.00 %)",
                                                  Text(1041), 0, 1003}}));
}

// The vertical shear at an upper fastening point adds the design weight of the cladding, whose
// governing sign takes γ_G: where a reveal panel's relieving share outweighs the mother and lintel
// panels, that share takes the factor and the others count as they are, the lintel with its wind.
TEST_F(ReportUndercut, VerticalShearGivesTheFactorToTheGoverningSign) {
    const struct {
        const char* Name;
        bool Left, Lintel;
        int32_t Position;
        double Mother, Reveal, LintelWeight, LintelWind, Vz;
        std::string Formula, Numbers;
    } Table[] = {
        {"left reveal at the right point", true, false, 1, 0.33, -0.55, 0, 0, -0.41,
         R"(= G\\{|MP,K}/2+\#g\\{|G}*F\\{l|LP,d} = -0.41 kN)", "= 0.33 kN - 1.35 * 0.55 kN"},
        {"right reveal at the left point", false, false, 0, 0.33, -0.55, 0, 0, -0.41,
         R"(= G\\{|MP,K}/2+\#g\\{|G}*F\\{r|RP,d} = -0.41 kN)", "= 0.33 kN - 1.35 * 0.55 kN"},
        {"left reveal and lintel", true, true, 1, 0.16, -0.55, 0.33, 0.24, 0.11,
         R"(= G\\{|MP,K}/2+G\\{|SP,K}/2+\#g\\{|Q}*W\\{|s,SP}/2+\#g\\{|G}*F\\{l|LP,d} = 0.11 kN)",
         "= 0.16 kN + 0.33 kN + 1.5 * 0.24 kN - 1.35 * 0.55 kN"},
        // The positive shares outweigh the relieving one: they take γ_G, the lintel as F_SP,d.
        {"light left reveal and lintel", true, true, 1, 0.16, -0.2, 0.34, 0.24, 0.84,
         R"(= \#g\\{|G}*G\\{|MP,K}/2+F\\{|SP,d}+F\\{l|LP,d} = 0.84 kN)",
         "= 1.35 * 0.16 kN + 0.82 kN - 0.20 kN"},
    };
    for (const auto& t : Table) {
        SCOPED_TRACE(t.Name);
        TGeometrieParameter& g = Doc().Geometrie();
        g.SetHasLeibungLinks(t.Left);
        g.SetHasLeibungRechts(!t.Left);
        g.SetHasSturzPlatte(t.Lintel);
        Doc().LastfaelleHS().Clear();
        TLastfallParameter& c = TensionCase(t.Position);
        c.SetMaxAnchorShear(0.5);
        c.SetGMotherPanel(t.Mother);
        (t.Left ? c.SetGRevealPanelLeft(t.Reveal) : c.SetGRevealPanelRight(t.Reveal));
        (t.Left ? c.SetWRevealPanelLeft(0.15) : c.SetWRevealPanelRight(0.15));
        c.SetGLintelPanel(t.LintelWeight);
        c.SetWLintelPanel(t.LintelWind);
        TSchnittkraftparameter& f = c.AddSchnittkraft();
        f.SetVy(0.2);
        f.SetVz(t.Vz);
        Build(BuildUndercutChapter);
        const std::vector<TRow> Proofs = ProofsOf(1002);
        const auto Vz = std::find_if(Proofs.begin(), Proofs.end(),
                                     [](const TRow& r) { return r.Caption == R"(V\\{z|Sd})"; });
        ASSERT_TRUE(Vz != Proofs.end() && Vz + 1 != Proofs.end());
        EXPECT_EQ(Vz->Formula, t.Formula);
        EXPECT_EQ((Vz + 1)->Formula, t.Numbers);
    }
}

// Zero design resistances and a tension factor of 0 leave quotients without value: they print
// as the dash, and the rows still print.
TEST_F(ReportUndercut, UndefinedQuotientsPrintAsDash) {
    TLastfallParameter& c = TensionCase(0);
    c.SetNRdAnchor(0);
    c.SetTensionFactor(0);
    Build(BuildUndercutChapter);
    const std::vector<TRow> Tension = ProofsOf(1001);
    ASSERT_EQ(Tension.size(), 3u);
    EXPECT_EQ(Tension[1].Formula, R"(= N\\{|Sd}/(0.0*N\\{1|Rd}) = 0.45 / (0.0 * –) = – %)");
    EXPECT_EQ(Tension[2].Formula, R"(= N\\{|Sd}/(0.0*N\\{2|Rd}) = 0.45 / (0.0 * –) = 50.00 %)");

    // A tension factor below 0 prints its own formula.
    c.SetTensionFactor(-0.8);
    c.SetNRdAnchor(7.2);
    Build(BuildUndercutChapter);
    EXPECT_EQ(ProofsOf(1001).at(1).Formula, R"(= N\\{|Sd}/(-k*N\\{1|Rd}) = 0.45 / (-0.8 * -9.00) = 6.25 %)");
}

TEST_F(ReportUndercut, VerdictsAndMissingSelection) {
    TensionCase(0).SetUtilisation(100.0);
    Build(BuildUndercutChapter);
    EXPECT_EQ(Module().Memos.ppMemoHSSummary.Lines.front(), Text(5030));
    TensionCase(1).SetUtilisation(100.01);
    Build(BuildUndercutChapter);
    EXPECT_EQ(Module().Memos.ppMemoHSSummary.Lines.front(), Text(5031));

    // A faulty case fails the chapter even with small utilisations.
    Doc().LastfaelleHS().Clear();
    TensionCase(0).AddMessage("No anchor fits");
    Build(BuildUndercutChapter);
    EXPECT_FALSE(Module().Visible.SubErgebnisHSlang);
    EXPECT_TRUE(Module().Pipes.ppJITPipeHSNachweise.Rows.empty());
    EXPECT_EQ(Module().Memos.ppMemoHSSummary.Lines.back(), "");
    EXPECT_EQ(Module().Memos.ppMemoHSSummary.Lines.at(3), Text(5031));

    // No anchor ticked: notice of no calculation, the table shown, nothing in the lists.
    FContext.UndercutAnchor.clear();
    Module().Visible.SubErgebnisHS = false;
    Build(BuildUndercutChapter);
    EXPECT_TRUE(Module().Pipes.ppJITPipeHSMasterKeys.Rows.empty());
    EXPECT_TRUE(Module().Visible.SubErgebnisHS);
    EXPECT_EQ(Module().Memos.ppMemoHSSummary.Lines, (std::vector<std::string>{Text(5028), ""}));
}
