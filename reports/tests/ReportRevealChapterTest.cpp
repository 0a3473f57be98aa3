// The chapter "Actions": characteristic loads on the panels and the lever ratios.
#include <gtest/gtest.h>

#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

// Each test starts from 2400 kg/m³ cladding, 0.5 kN/m² wind suction, 0.4 kN/m² wind pressure and
// one cladding case at position 12; the chapter is only built while such a case exists.
class ReportReveal : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        Cladding().SetDensity(2400);
        Doc().Belastung().SetWindsog(0.5);
        Doc().Belastung().SetWinddruck(0.4);
        AddCase(Doc().LastfaelleBekleidung(), 12);
    }

    // Only rows with a caption name a symbol; the row of numbers that follows each symbol row has
    // an empty caption and is skipped, so the order of symbols stays that of the pipe.
    std::vector<std::string> Symbols() {
        std::vector<std::string> Result;
        for (const TPiperecord& r : Module().Pipes.ppJITPipeKraftHSNachweise.Rows)
            if (!r.Caption.empty()) Result.push_back(r.Caption);
        return Result;
    }
};

}  // namespace

// A lintel panel only and no gap: no wind-pressure rows, and the lever group without h_G2.
// ρg = 2400 × 9.81 × 10⁻⁶ kN/(m² mm); A_MP = 1 m², A_SP = 0.2 m².
TEST_F(ReportReveal, LintelOnlyWithoutGap) {
    TGeometrieParameter& g = Doc().Geometrie();
    g.SetHasSturzPlatte(true);
    g.SetSpalt(0);
    Build(BuildRevealChapter);
    EXPECT_TRUE(Module().Visible.SubErgKraftHS_Main);
    EXPECT_EQ(Module().Labels.ppLabelKraftHS, "Actions");
    // The last field of each proof row points at a master key: 1 for the load rows, 2 for the
    // lever-arm group.
    EXPECT_EQ(Rows(Module().Pipes.ppJITPipeKraftHSMasterKeys),
              (std::vector<TRow>{{Text(3024), "", "", 1, 0}, {"Lever arms", "", "", 2, 0}}));
    EXPECT_EQ(
        Rows(Module().Pipes.ppJITPipeKraftHSNachweise),
        (std::vector<TRow>{
            {R"(G\\{|MP,K})", R"(= L*H*d*\#r*g = 0.71 kN)", Text(7034), 0, 1},
            {"", R"(= 1000 mm * 1000 mm * 30 mm * 2.40 kg/dm\\{3|} * 9.81 m/s\\{2|})", "", 0, 1},
            {R"(W\\{|s,MP})", R"(= L*H*w\\{|s} = 0.50 kN)", Text(23052), 0, 1},
            {"", R"(= 1000 mm * 1000 mm * 0.50 kN/m\\{2|})", "", 0, 1},
            {R"(G\\{|SP,K})", R"(= L*B\\{|L}*d*\#r*g = 0.14 kN)", Text(7038), 0, 1},
            {"", R"(= 1000 mm * 200 mm * 30 mm * 2.40 kg/dm\\{3|} * 9.81 m/s\\{2|})", "", 0, 1},
            {R"(W\\{|s,SP})", R"(= L*B\\{|L}*w\\{|s} = 0.10 kN)", Text(23049), 0, 1},
            {"", R"(= 1000 mm * 200 mm * 0.50 kN/m\\{2|})", "", 0, 1},
            // 1.2 MN/m × 0.01 mm/(m K) × 35 K × 300 mm = 0.126 kN.
            {R"(V\\{T,SP})", R"(= c\\{q}*(0.5*L-b\\{rL})*\#a\\{T}*\#DT = 0.13 kN)", Text(20010), 0, 1},
            {"", "= 1.20 MN/m * 300 mm * 0.01 mm/mK * 35 K", "", 0, 1},
            // h_W1 = 100 / 34.17, h_W2 = 41 / 16.67.
            {R"(h\\{W1})", R"(= (B\\{L}/2) / (5*(b\\{2}+s\\{L})/6) = 100 / 34 = 2.93)", Text(8056), 0, 2},
            {R"(h\\{W2})", R"(= ((b\\{2}+s\\{L}) / (5*a/12) = 41 / 17 = 2.46)", Text(8057), 0, 2}}));
}

TEST_F(ReportReveal, BothRevealsWithGapGiveOneSetOfRevealRows) {
    TGeometrieParameter& g = Doc().Geometrie();
    g.SetHasLeibungLinks(true);
    g.SetHasLeibungRechts(true);
    g.SetSpalt(2);
    Build(BuildRevealChapter);
    // With a gap, wind-pressure rows W_d appear; the reveal rows appear once, under LP, though
    // both sides have a reveal.
    EXPECT_EQ(Symbols(), (std::vector<std::string>{R"(G\\{|MP,K})", R"(W\\{|s,MP})", R"(W\\{|d,MP})", R"(G\\{|LP,k})",
                                                   R"(W\\{|s,LP})", R"(W\\{|d,LP})", R"(V\\{T,LP})", R"(h\\{G2})",
                                                   R"(h\\{W1})", R"(h\\{W2})"}));
    // h_G2 = (100 − 40) / 600.
    EXPECT_EQ(Module().Pipes.ppJITPipeKraftHSNachweise.Rows.at(14).Formula,
              R"(= (B\\{L}/2-b\\{2}) / (H-2*b\\{rH}) = 60 / 600 = 0.10)");
}

TEST_F(ReportReveal, WithoutRevealOnlyTheMotherPanelAndNoCasesNoChapter) {
    Build(BuildRevealChapter);
    EXPECT_EQ(Symbols(), (std::vector<std::string>{R"(G\\{|MP,K})", R"(W\\{|s,MP})", R"(W\\{|d,MP})"}));
    // Without a reveal no lever ratios are printed, so only one master group remains.
    EXPECT_EQ(Module().Pipes.ppJITPipeKraftHSMasterKeys.Rows.size(), 1u);

    // Clearing the cases and building again checks that the rebuild drops the rows of the previous
    // build.
    Doc().LastfaelleBekleidung().Clear();
    Build(BuildRevealChapter);
    EXPECT_FALSE(Module().Visible.SubErgKraftHS_Main);
    EXPECT_TRUE(Module().Pipes.ppJITPipeKraftHSMasterKeys.Rows.empty());
    EXPECT_TRUE(Module().Pipes.ppJITPipeKraftHSNachweise.Rows.empty());
    // The record count is reset too, so the report does not walk stale records of the earlier
    // build.
    EXPECT_EQ(Module().Pipes.ppJITPipeKraftHSNachweise.RecordCount, 0);
}
