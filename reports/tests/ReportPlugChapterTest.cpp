// The chapter on the facade plugs to ETAG 020, against rows worked out by hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

class ReportPlug : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        FContext.Anchor = kPlugZF10;
        Doc().Materials().SetUntergrund(UGMaterialGUID::Concrete);
        Doc().Materials().SetUntergrundDetail(UGMaterialGUID::C20_25);
        Doc().Belastung().SetWindsog(1.0);
        Cladding().SetDensity(2000);
    }

    // A fixed-point case of the facade: mother panel 0.5 kN, two anchors, the upper one in tension.
    TLastfallParameter& FacadeCase() {
        TLastfallParameter& c = AddCase(Doc().Lastfaelle(), 0);
        c.SetDuebelGUID(kPlugZF10);
        c.SetWMotherPanel(0.36);
        c.SetGMotherPanel(0.5);
        c.SetLeverArmCladding(80);
        c.SetGHorizontalProfiles(0.1);
        c.SetLeverArmHorizontalProfiles(50);
        c.SetGVerticalProfiles(0.15);
        c.SetLeverArmVerticalProfiles(40);
        c.SetGWallBracketFixed(0.03);
        c.SetGWallBracketsSliding(0.12);
        c.SetLeverArmWallBracket(30);
        c.SetAnchorDistance(100);
        TSchnittkraftparameter& Upper = c.AddSchnittkraft();
        Upper.SetN(1500);
        Upper.SetVz(700);
        c.AddSchnittkraft();
        c.SetGroupTension(1500);
        c.SetMaxAnchorTension(1500);
        c.SetMaxAnchorShear(700);
        c.SetResultingForce(1656);
        c.SetUtilTension(15.96);
        c.SetNRkP(3.0);
        c.SetGammaPullout(1.8);
        c.SetUtilPullout(90);
        c.SetNRkC(3.0);
        c.SetUtilPryout(90);
        c.SetUtilShear(12.32);
        c.SetUtilMultipleAnchoring(36.8);
        c.SetUtilInteractionN(90);
        c.SetUtilInteractionV(12.32);
        c.SetUtilInteraction(85.27);
        c.SetUtilisation(90);
        return c;
    }

    std::vector<TRow> ProofsOf(int32_t DetailKey) {
        std::vector<TRow> Result;
        for (const TRow& r : Rows(Module().Pipes.ppJITPipeETAG020Nachweise))
            if (r.ParentKey == DetailKey) Result.push_back(r);
        return Result;
    }

    std::vector<std::string> BlockHeadings() {
        std::vector<std::string> Result;
        for (const TPiperecord& r : Module().Pipes.ppJITPipeETAG020Detail.Rows) Result.push_back(r.Caption);
        return Result;
    }

    std::string Annex(const std::string& n) const { return Format(Text(2064) + n, {Text(30)}); }
};

}  // namespace

// Default geometry: a_tot = 3 panels × 1000 mm, 4 bracket spaces along a 3000 mm profile.
TEST_F(ReportPlug, ActionRowsOfAFacadeCase) {
    FacadeCase();
    Build(BuildPlugChapter);
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeETAG020), (std::vector<TRow>{{"Wall bracket top left", "", "", 1, 0}}));
    EXPECT_EQ(ProofsOf(1000),
              (std::vector<TRow>{
                  {R"(W\\{|s,MP})", R"(= a\\{|WH,L}*a\\{|WH,H}*w\\{|s} = 0.36 kN)", Text(23052), 0, 1000},
                  {"", R"(= 600 mm * 600 mm * 1.00 kN/m\\{2|})", "", 0, 1000},
                  {R"(G\\{|MP,K})", R"(= a\\{|tot}*a\\{|WH,L}*d*\#r*g = 0.50 kN)", Text(7034), 0, 1000},
                  {"", R"(= 3000 mm * 600 mm * 30 mm * 2.00 kg/dm\\{3|} * 9.81 m/s\\{2|})", "", 0, 1000},
                  {R"(V\\{z|Bekl,d})", R"(= \#g\\{|G}*G\\{|MP,K} = 1.35 * 0.50 kN = 0.68 kN)", Text(7039), 0, 1000},
                  {R"(M\\{|Bekl,d})", R"(= V\\{z|Bekl,d}*h\\{|Bekl} = 0.68 kN * 80 mm = 54 Nm)", Text(13039), 0, 1000},
                  {R"(G\\{|Sch,K})", R"(= n\\{|Sch}*\#r\\{|Sch}*a\\{|H} = 6 * 0.03 kN/m * 600 mm = 0.10 kN)", Text(7040),
                   0, 1000},
                  {R"(M\\{|Sch,d})", R"(= \#g\\{|G}*G\\{|Sch,K}*h\\{|Sch} = 1.35 * 0.10 kN * 50mm = 7 Nm)", Text(13010),
                   0, 1000},
                  {R"(G\\{|EP,K})", R"(= \#r\\{|EP}*l\\{|EP} = 0.05 kN/m * 3000 mm  = 0.15 kN)", Text(7041), 0, 1000},
                  {R"(M\\{|EP,d})", R"(= \#g\\{|G}*G\\{|EP,K}*h\\{|EP} = 1.35 * 0.15 kN * 40 mm = 8 Nm)", Text(13011),
                   0, 1000},
                  {R"(G\\{|WH,K})", R"(= G\\{|WHFP,k}+n\\{|WHGP}*G\\{|WHGP,k} = 0.15 kN)", Text(7042), 0, 1000},
                  {"", "= 0.03 kN + 4 * 0.03 kN", "", 0, 1000},
                  {R"(M\\{|WH,d})", R"(= \#g\\{|G}*G\\{|WH,K}*h\\{|WH} = 6 Nm)", Text(13012), 0, 1000},
                  {"", "= 1.35 * 0.15 kN * 30 mm", "", 0, 1000},
                  {R"(M\\{|tot,d})", R"(= M\\{|Bekl,d}+M\\{|Sch,d}+M\\{|EP,d}+M\\{|WH,d} = 75 Nm)", Text(13013), 0, 1000},
                  {"", "= 54 Nm + 7 Nm + 8 Nm + 6 Nm", "", 0, 1000},
                  {R"(N\\{1|s,d})", R"(= max(0,\#g\\{|Q}*W\\{|s,MP}/2+M\\{|tot,d}/h) = 1.50 kN)", Text(26004), 0, 1000},
                  {"", "= 1.5 * 0.36 kN / 2 + 75 Nm / 100.0 mm", "", 0, 1000},
                  // The lower anchor carries no tension: its result row alone.
                  {R"(N\\{2|s,d})", R"(= max(0,\#g\\{|Q}*W\\{|s,MP}/2-M\\{|tot}/h) = 0.00 kN)", Text(26005), 0, 1000},
                  {R"(N\\{g|s,d})", R"(= N\\{1|s,d}+N\\{2|s,d} = 1.50 kN + 0.00 kN = 1.50 kN)", Text(26006), 0, 1000},
                  {R"(N\\{h|s,d})", R"(= max(N\\{1|s,d},N\\{2|s,d}) = max(1.50 kN , 0.00 kN) = 1.50 kN)", Text(26007),
                   0, 1000},
                  {R"(V\\{g|Sd})", R"(= V\\{z|Bekl,d}+\#g\\{|G}*(G\\{|Sch,K}+G\\{|EP,K}+G\\{|WH,K}) = 1.40 kN)",
                   Text(17001), 0, 1000},
                  {"", "= 0.68 kN + 1.35 * (0.10 kN + 0.15 kN + 0.15 kN)", "", 0, 1000},
                  {R"(V\\{h|Sd})", R"(= V\\{g|Sd}/2 = 0.70 kN)", Text(17005), 0, 1000},
                  {R"(F\\{|Sd})", R"(= ( N\\{g|s,d}\\{2|} + V\\{g|s,d}\\{2|} )\\{0.5|} = 1.66 kN)", Text(2069), 0,
                   1000}}));
}

namespace {

// A weightless cladding (density 0) at the fixed point: which panels the bracket carries and the
// rows from the mother panel's weight to the cladding's moment.
struct TWeightlessCladding {
    const char* Name;
    bool Reveal, Lintel;
    std::vector<TRow> Rows;
};

void PrintTo(const TWeightlessCladding& c, std::ostream* os) {
    *os << c.Name;
}

const std::string MotherPanelWeightNumbers =
    R"(= 3000 mm * 600 mm * 30 mm * 0.00 kg/dm\\{3|} * 9.81 m/s\\{2|})";

const TRow RevealWind{R"(W\\{|s,LP})", R"(= a\\{|tot}*B\\{|L}*w\\{|s} = 0.60 kN)", "23048", 0, 1000};
const TRow RevealWindNumbers{"", R"(= 3000 mm * 200 mm * 1.0 kN/m\\{2|})", "", 0, 1000};
const TRow LintelWind{R"(W\\{|s,SP})", R"(= B\\{|L}*a\\{|WH,L}*w\\{|s} = 0.12 kN)", "23049", 0, 1000};
const TRow LintelWindNumbers{"", R"(= 200 mm * 600 mm * 1.0 kN/m\\{2|})", "", 0, 1000};

// Comments are written as text ids and looked up when compared.
const TWeightlessCladding WeightlessCases[] = {
    {"RevealAndLintelPanels",
     true,
     true,
     {{R"(G\\{|MP,K})", R"(= a\\{|tot}*a\\{|WH,L}*d*\#r*g = 0.00 kN)", "7034", 0, 1000},
      {"", MotherPanelWeightNumbers, "", 0, 1000},
      RevealWind,
      RevealWindNumbers,
      LintelWind,
      LintelWindNumbers,
      {R"(V\\{z|Bekl,d})", R"(= \#g\\{|Q}*W\\{|s,SP}+\#g\\{|G}*G\\{|MP,K} = 0.18 kN)", "17009", 0, 1000},
      {"", "= 1.5 * 0.12 kN + 1.35 * 0.00 kN", "", 0, 1000},
      {R"(M\\{|Bekl,d})", R"(= V\\{z|Bekl,d}*h\\{|Bekl} = 0.18 kN * 80 mm = 14 Nm)", "13039", 0, 1000}}},
    {"RevealPanelAlone",
     true,
     false,
     {{R"(G\\{|MP,K})", R"(= a\\{|tot}*a\\{|WH,L}*d*\#r*g = 0.00 kN)", "7034", 0, 1000},
      {"", MotherPanelWeightNumbers, "", 0, 1000},
      RevealWind,
      RevealWindNumbers,
      {R"(V\\{z|Bekl,d})", R"(= \#g\\{|G}*G\\{|MP,K} = 0.00 kN)", "17009", 0, 1000},
      {"", "= 1.35 * 0.00 kN", "", 0, 1000},
      {R"(M\\{|Bekl,d})", R"(= V\\{z|Bekl,d}*h\\{|Bekl} = 0.00 kN * 80 mm = 0 Nm)", "13039", 0, 1000}}},
    {"NoRevealOrLintelPanels",
     false,
     false,
     {{R"(G\\{|MP,K})", R"(= a\\{|tot}*a\\{|WH,L}*d*\#r*g = 0.00 kN)", "7034", 0, 1000},
      {"", MotherPanelWeightNumbers, "", 0, 1000},
      {R"(V\\{z|Bekl,d})", R"(= \#g\\{|G}*G\\{|MP,K} = 1.35 * 0.00 kN = 0.00 kN)", "7039", 0, 1000},
      {R"(M\\{|Bekl,d})", R"(= V\\{z|Bekl,d}*h\\{|Bekl} = 0.00 kN * 80 mm = 0 Nm)", "13039", 0, 1000}}},
};

class ReportPlugWeightless : public ReportPlug, public ::testing::WithParamInterface<TWeightlessCladding> {
  protected:
    // The case of the facade with the cladding's density at 0: no panel weighs anything, the
    // panels' winds act as before.
    TLastfallParameter& WeightlessCase() {
        const TWeightlessCladding& p = GetParam();
        Doc().Geometrie().SetHasLeibungLinks(p.Reveal);
        Doc().Geometrie().SetHasSturzPlatte(p.Lintel);
        Cladding().SetDensity(0);
        TLastfallParameter& c = FacadeCase();
        c.SetGMotherPanel(0);
        if (p.Reveal) c.SetWRevealPanelLeft(0.6);
        if (p.Lintel) c.SetWLintelPanel(0.12);
        return c;
    }

    // The action rows from the one after the wind on the mother panel to the cladding's moment.
    std::vector<TRow> PanelRows() {
        const std::vector<TRow> All = ProofsOf(1000);
        std::vector<TRow> Result;
        for (size_t i = 2; i < All.size(); ++i) {
            Result.push_back(All[i]);
            if (All[i].Caption == R"(M\\{|Bekl,d})") break;
        }
        return Result;
    }
};

}  // namespace

// Every symbol the cladding's shear and moment name is a row printed above them, with its numbers
// and value; the zero reveal and lintel weights stay out.
TEST_P(ReportPlugWeightless, PanelRowsDefineWhatTheShearNames) {
    WeightlessCase();
    Build(BuildPlugChapter);
    std::vector<TRow> Expected = GetParam().Rows;
    for (TRow& r : Expected)
        if (!r.Value.empty()) r.Value = Text(std::stoi(r.Value));
    EXPECT_EQ(PanelRows(), Expected);

    // In single-anchor design (whose own cases have one record) a case of two records keeps the
    // rows it had: without weight no panel rows, and the moment only when it is not 0.
    Doc().Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    Build(BuildPlugChapter);
    const std::set<std::string> PanelCaptions{R"(G\\{|MP,K})",  R"(G\\{|LP,K})", R"(W\\{|s,LP})",
                                              R"(G\\{|SP,K})",  R"(W\\{|s,SP})", R"(V\\{z|Bekl,d})",
                                              R"(M\\{|Bekl,d})"};
    std::vector<TRow> SingleAnchor;
    for (const TRow& r : ProofsOf(1000))
        if (PanelCaptions.count(r.Caption) != 0) SingleAnchor.push_back(r);
    // The moment is not 0 where the lintel panel's wind acts.
    std::vector<TRow> Moment;
    if (GetParam().Lintel) Moment.push_back(Expected.back());
    EXPECT_EQ(SingleAnchor, Moment);
}

INSTANTIATE_TEST_SUITE_P(Report, ReportPlugWeightless, ::testing::ValuesIn(WeightlessCases),
                         [](const ::testing::TestParamInfo<TWeightlessCladding>& Info) {
                             return std::string(Info.param.Name);
                         });

// ZF 10 in C20/25: N_Rk,s 14.1 kN / 1.5, V_Rk,s 7.1 kN / 1.25, γ_Mc 1.8, c_cr,N 140 mm.
TEST_F(ReportPlug, CheckBlocksInConcrete) {
    FacadeCase();
    Build(BuildPlugChapter);
    EXPECT_EQ(BlockHeadings(), (std::vector<std::string>{Text(2045), Text(5035), Text(5036), Text(5037), Text(5038),
                                                         Text(5040), Text(5045)}));
    const std::string Rd = Text(2047) + " " + Annex("4");
    EXPECT_EQ(ProofsOf(1001),
              (std::vector<TRow>{
                  {R"(N\\{h|s,d})", "= 1.50 kN", Text(2045), 0, 1001},
                  {R"(N\\{|R,d})", R"(= N\\{|Rk,s}/\#g\\{|Ms} = 14.10 kN / 1.50 = 9.40 kN)", Rd, 0, 1001},
                  {R"(\#b\\{|N})", R"(= N\\{h|s,d}/N\\{|R,d} = 1.50 / 9.40 = 15.96 %)", Text(1035), 0, 1001}}));
    // The characteristic pry-out resistance belongs to the pry-out block.
    EXPECT_EQ(ProofsOf(1003).at(0),
              (TRow{R"(N\\{|Rk,c})", R"(= N\\{|Rk,p}*min(c/c\\{|cr,N},1) = 3.00 kN * 140/140 = 3.00 kN)", Annex("4"),
                    0, 1003}));
    EXPECT_EQ(ProofsOf(1004).at(1),
              (TRow{R"(V\\{|R,d})", R"(= V\\{|Rk,s}/\#g\\{|Ms} = 7.10 kN / 1.25 = 5.68 kN)", Rd, 0, 1004}));
    EXPECT_EQ(ProofsOf(1005),
              (std::vector<TRow>{{R"(F\\{|s,d})", "= 1.66 kN", Text(2045), 0, 1005},
                                 {R"(F\\{|max})", "= 4.50 kN", Text(2068), 0, 1005},
                                 {R"(\#b)", R"(= F\\{g|s,d}/F\\{|max} = 1.66 / 4.50 = 36.80 %)", Text(1040), 0, 1005}}));
    const std::string Etag = Text(2067);
    EXPECT_EQ(ProofsOf(1006),
              (std::vector<TRow>{
                  {R"(\#b\\{|N})", "= 90.00 %", Text(1047) + " " + Etag + " (5.5a)", 0, 1006},
                  {R"(\#b\\{|V})", "= 12.32 %", Text(1048) + " " + Etag + " (5.5b)", 0, 1006},
                  {R"(\#b / 1.2)", "= (90.00 % + 12.32 %) / 1.2 = 85.27 %", Text(1046) + " " + Etag + " (5.5c)", 0,
                   1006}}));
    EXPECT_EQ(Module().Memos.ppMemoETAG020Summary.Lines, (std::vector<std::string>{Text(5033), ""}));

    // With only β_N the interaction block holds that one row.
    Doc().Lastfaelle().GetItem(0).SetUtilInteractionV(0);
    Build(BuildPlugChapter);
    EXPECT_EQ(ProofsOf(1006).size(), 1u);
}

// Edge rows: a factor below 1 shows its numbers inline, a factor of 1 only its result; the
// utilisation is recomputed from the stored action and resistance.
TEST_F(ReportPlug, ConcreteEdgeBlock) {
    Doc().Geometrie().SetHasRandLinks(true);
    Doc().Geometrie().SetHasRandRechts(true);
    TLastfallParameter& c = FacadeCase();
    c.SetEdgeDistanceCalcLeft(200);
    c.SetEdgeDistanceCalcRight(100);
    c.SetEdgeDistanceCalcBottom(500);
    c.SetEdgeDistanceCalcTop(150);
    c.SetVRkCLeft(5.0);
    c.SetEdgeShearLeft(1.2);
    c.SetVRkCRight(7.0);
    c.SetEdgeShearRight(0);
    Build(BuildPlugChapter);
    EXPECT_EQ(BlockHeadings().at(5), Text(5039) + " - " + Text(18002));
    EXPECT_EQ(BlockHeadings().at(6), Text(5039) + " - " + Text(18003));
    EXPECT_EQ(
        ProofsOf(1005),
        (std::vector<TRow>{
            {R"(q\\{|1})", R"(= min( 1, c\\{|2}/(1.5c\\{|1})) = 150 / (1.5*200) = 0.500)", "", 0, 1005},
            {R"(q\\{|2})", R"(= min( 1, d/(1.5c\\{|1})) = 240 / (1.5*200) = 0.800)", "", 0, 1005},
            {R"(V\\{|Rk,c})",
             R"(= 0.45*d\\{ 0.5|nom}*(h\\{|nom}/d\\{|nom})\\{0.2|}*f\\{ 0.5|ck,cube}*c\\{1.5|1}*q\\{0.5|1}*q\\{0.5|2})",
             Text(2067) + " (5.4)", 0, 1005},
            {"", R"(= 0.45*10\\{0.5|}*7.00\\{0.2|}*25\\{0.5|}*200\\{1.5|}*0.500\\{0.5|}*0.800\\{0.5|})",
             Annex("3"), 0, 1005},
            {"", "= 5000 N", "", 0, 1005},
            {R"(V\\{h|s,g})", "= 1.20 kN", Text(2045), 0, 1005},
            {R"(V\\{|R,d})", R"(= V\\{|Rk,c}/\#g\\{|Mc} = 5.00 kN / 1.80 = 2.78 kN)",
             Text(2047) + " " + Annex("4"), 0, 1005},
            {R"(\#b\\{|V})", R"(= V\\{h|s,g}/V\\{|R,d} = 1.20 / 2.78 = 43.20 %)", Text(1039), 0, 1005}}));
    // Right edge: C1 100, C2 150, h 240: both factors 1; no action, so no resistance rows.
    const std::vector<TRow> Right = ProofsOf(1006);
    ASSERT_EQ(Right.size(), 6u);
    EXPECT_EQ(Right[0].Formula, R"(= min( 1, c\\{|2}/(1.5c\\{|1})) = 1.000)");
    EXPECT_EQ(Right[1].Formula, R"(= min( 1, d/(1.5c\\{|1})) = 1.000)");
    EXPECT_EQ(Right[3].Formula, R"(= 0.45*10\\{0.5|}*7.00\\{0.2|}*25\\{0.5|}*100\\{1.5|}*1*1)");
    EXPECT_EQ(Right[5], (TRow{R"(V\\{h|s,g})", "= 0.00 kN", Text(2045), 0, 1006}));
}

TEST_F(ReportPlug, MasonryBlocksAndShearWithLeverArm) {
    Doc().Materials().SetUntergrund(UGMaterialGUID::KsNF);
    Doc().Materials().SetUntergrundDetail(UGMaterialGUID::N20);
    Doc().Materials().SetDickeToleranz(20);
    TLastfallParameter& c = FacadeCase();
    c.SetAttachmentThickness(3);
    c.SetVRkSLeverArm(0.52);
    c.SetFRkObliquePull(2.5);
    c.SetGammaObliquePull(2.5);
    Build(BuildPlugChapter);
    EXPECT_EQ(BlockHeadings(), (std::vector<std::string>{Text(2045), Text(5038), Text(5041), Text(5040)}));
    // l = 10 / 2 + 20 + 3 / 2 = 26.5 mm; both rows print under the shear block.
    const std::vector<TRow> Shear = ProofsOf(1001);
    ASSERT_EQ(Shear.size(), 6u);
    EXPECT_EQ(Shear[0], (TRow{"l", R"(= a\\{|3}+e\\{|1}=d\\{|nom}/2+t\\{|tol}+T\\{|WH}/2 = 26.5 mm)",
                              Text(2067) + " (4.1)", 0, 1001}));
    EXPECT_EQ(Shear[1], (TRow{"", "= (5.0 + 20.0 + 1.5) mm", "", 0, 1001}));
    EXPECT_EQ(Shear[2], (TRow{R"(V\\{|Rk,s})", R"(= M\\{|Rk,s}/l = 15.90 Nm / 26.5 mm = 0.52 kN)",
                              Text(2067) + " (5.3a)", 0, 1001}));
    EXPECT_EQ(Shear[4].Value, Text(2047) + " " + Annex("3"));
    // Masonry has neither the concrete anchor rows nor their blocks.
    for (const TRow& r : ProofsOf(1000)) EXPECT_NE(r.Caption, R"(N\\{h|s,d})");
}

TEST_F(ReportPlug, OneRecordSingleAnchorCase) {
    Doc().Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    TLastfallParameter& c = AddCase(Doc().Lastfaelle(), 11);
    c.SetDuebelGUID(kPlugZF10);
    c.AddSchnittkraft().SetN(1200);
    c.SetMaxAnchorTension(1200);
    c.SetUtilisation(72);
    Build(BuildPlugChapter);
    // Without wind on a mother panel the action block shows only its heading.
    EXPECT_TRUE(ProofsOf(1000).empty());
    EXPECT_EQ(BlockHeadings().front(), Text(2045));
    EXPECT_FALSE(Module().Visible.ppRegionETAG020);

    // With wind it shows the wind and the resulting force.
    c.SetWMotherPanel(0.4);
    Build(BuildPlugChapter);
    EXPECT_EQ(ProofsOf(1000),
              (std::vector<TRow>{
                  {R"(W\\{|s,MP})", R"(= a\\{|WH,L}*a\\{|WH,H}*w\\{|s} = 0.40 kN)", Text(23052), 0, 1000},
                  {"", R"(= 600 mm * 600 mm * 1.00 kN/m\\{2|})", "", 0, 1000},
                  {R"(F\\{|Sd})", R"(= N\\{h|Sd}=N\\{g|Sd}=\#g\\{|Q}*W\\{|s,MP} = 0.60 kN)", Text(2045), 0, 1000},
                  {"", "= 1.5 * 0.40 kN", "", 0, 1000}}));
}

// A case without section-force records reads the anchor forces as 0 instead of failing.
TEST_F(ReportPlug, MissingSectionForcesReadAsZero) {
    TLastfallParameter& c = AddCase(Doc().Lastfaelle(), 0);
    c.SetDuebelGUID(kPlugZF10);
    c.SetNRkP(0);
    c.SetNRkC(1.0);
    Build(BuildPlugChapter);
    std::vector<std::string> Formulas;
    for (const TRow& r : ProofsOf(1000)) Formulas.push_back(r.Formula);
    EXPECT_NE(std::find(Formulas.begin(), Formulas.end(), R"(= N\\{1|s,d}+N\\{2|s,d} = 0.00 kN + 0.00 kN = 0.00 kN)"),
              Formulas.end());
    // N_Rk,p 0 leaves the implied edge distance and the pull-out resistance without value.
    EXPECT_EQ(ProofsOf(1003).at(0).Formula, R"(= N\\{|Rk,p}*min(c/c\\{|cr,N},1) = 0.00 kN * –/140 = 1.00 kN)");
    EXPECT_EQ(ProofsOf(1002).at(1).Formula, R"(= N\\{|Rk,p}/\#g\\{|Mp} = 0.00 kN / 0.00 = – kN)");
}

TEST_F(ReportPlug, VerdictsAndMissingSelection) {
    FacadeCase().SetUtilisation(100.0);
    Build(BuildPlugChapter);
    EXPECT_EQ(Module().Memos.ppMemoETAG020Summary.Lines, (std::vector<std::string>{Text(5033), ""}));
    Doc().Lastfaelle().GetItem(0).SetUtilisation(100.01);
    Build(BuildPlugChapter);
    EXPECT_EQ(Module().Memos.ppMemoETAG020Summary.Lines, (std::vector<std::string>{Text(5034), ""}));

    // The fifth and later groups have no heading; a faulty case empties and hides the lists.
    for (int32_t i = 0; i < 4; ++i) FacadeCase();
    Build(BuildPlugChapter);
    EXPECT_EQ(Module().Pipes.ppJITPipeETAG020.Rows.at(4).Caption, "");
    EXPECT_EQ(Module().Pipes.ppJITPipeETAG020.Rows.at(3).Caption, Text(23018));
    Doc().Lastfaelle().GetItem(1).AddMessage("Edge too close");
    Build(BuildPlugChapter);
    EXPECT_FALSE(Module().Visible.subETAG020_lang);
    EXPECT_TRUE(Module().Pipes.ppJITPipeETAG020Nachweise.Rows.empty());
    EXPECT_EQ(Module().Memos.ppMemoETAG020Summary.Lines,
              (std::vector<std::string>{Text(23016), "Edge too close", "", Text(5034), ""}));

    // A ticked plug without a load case of its own has had nothing checked.
    FContext.Anchor = "{2A3DA60D-3D12-4B74-89B9-083EE1A96F46}";
    Module().Memos.ppMemoErgZusammenfassung.Clear();
    Build(BuildPlugChapter);
    EXPECT_EQ(Module().Memos.ppMemoETAG020Summary.Lines, (std::vector<std::string>{Text(5032), ""}));
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines, std::vector<std::string>{Text(5032)});

    // No plug ticked.
    FContext.Anchor.clear();
    Build(BuildPlugChapter);
    EXPECT_EQ(Module().Memos.ppMemoETAG020Summary.Lines, (std::vector<std::string>{Text(5032), ""}));
    EXPECT_EQ(Module().Memos.ppMemoErgZusammenfassung.Lines, (std::vector<std::string>{Text(5032), "", Text(5032)}));
}
