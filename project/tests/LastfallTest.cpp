// Load cases and section forces: node keys, values without defaults, the
// position table, composite getters and the stored messages.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "objectstore/UniversalObject.h"
#include "platform/CommaText.h"
#include "project/tests/DocumentFixture.h"

namespace zeth::test {
namespace {

using LastfallTest = DocumentTest;

// A new case takes the key one below the lowest key in the section, counting the forces of earlier
// cases. After the first case (-2) and its forces (-2, -3), the second case gets -4, while its own
// force list starts again at -2.
TEST_F(LastfallTest, NodeKeysRunDownwardsAcrossSubLists) {
    TLastfaelleParameter& Section = Doc->LastfaelleHS();
    TLastfallParameter& First = Section.Add();
    EXPECT_EQ(First.Node()->Id(), -2);
    EXPECT_EQ(First.Node()->Name(), "Lastfall");
    // Each AddSchnittkraft call adds a force, so GetSchnittkraft(1) is the second one.
    EXPECT_EQ(First.AddSchnittkraft().Node()->Id(), -2);
    EXPECT_EQ(First.AddSchnittkraft().Node()->Id(), -3);
    EXPECT_EQ(First.GetSchnittkraft(1).Node()->Name(), "Schnittkraft");
    TLastfallParameter& Second = Section.Add();
    EXPECT_EQ(Second.Node()->Id(), -4);
    EXPECT_EQ(Second.AddSchnittkraft().Node()->Id(), -2);
    EXPECT_EQ(Section.GetCount(), 2);
    // An index past the end, or a negative one, throws std::out_of_range.
    EXPECT_THROW(Section.GetItem(2), std::out_of_range);
    EXPECT_THROW(First.GetSchnittkraft(-1), std::out_of_range);
}

TEST_F(LastfallTest, CaseWithoutDefaultsReadsItsMissingValues) {
    TLastfallParameter& Case = Doc->Lastfaelle().Add();
    // A new case stores no short properties, so each getter below returns its own fallback value.
    EXPECT_FALSE(Case.Node()->HasShortProperties());
    EXPECT_EQ(Case.GetAnchorArrangement(), 1);
    EXPECT_DOUBLE_EQ(Case.GetTensionFactor(), 1.0);
    EXPECT_EQ(Case.GetPosition(), PositionNone);
    EXPECT_EQ(Case.GetPanelKind(), NoPanelKind);
    EXPECT_EQ(Case.GetCarrierPanelKind(), NoCarrierPanelKind);

    // Each calculated edge distance falls back to its plain edge distance unless it is set itself:
    // only the top is set, and 77 wins over 130.
    Case.SetEdgeDistanceLeft(100);
    Case.SetEdgeDistanceRight(110);
    Case.SetEdgeDistanceBottom(120);
    Case.SetEdgeDistanceTop(130);
    Case.SetEdgeDistanceCalcTop(77);
    EXPECT_EQ(Case.GetEdgeDistanceCalcLeft(), 100);
    EXPECT_EQ(Case.GetEdgeDistanceCalcRight(), 110);
    EXPECT_EQ(Case.GetEdgeDistanceCalcBottom(), 120);
    EXPECT_EQ(Case.GetEdgeDistanceCalcTop(), 77);
}

// SetDefaults clears the results (utilisation, messages, error flag, anchor arrangement) and keeps
// the load shares and the position. NRdPanel is left unstored.
TEST_F(LastfallTest, SetDefaultsResetsResultsButKeepsLoadShares) {
    TLastfallParameter& Case = Doc->Lastfaelle().Add();
    Case.SetGMotherPanel(2.5);
    Case.SetPosition(3);
    Case.SetUtilisation(80.0);
    Case.AddMessage("x");
    Case.SetAnchorArrangement(4);
    Case.SetDefaults();
    EXPECT_DOUBLE_EQ(Case.GetGMotherPanel(), 2.5);
    EXPECT_EQ(Case.GetPosition(), 3);
    EXPECT_DOUBLE_EQ(Case.GetUtilisation(), 0.0);
    EXPECT_FALSE(Case.GetHasErrors());
    EXPECT_EQ(Case.GetMessages(), "");
    EXPECT_EQ(Case.GetAnchorArrangement(), 1);
    EXPECT_EQ(Case.Node()->FindShortProperty(TLastfallParameter::NRdPanel.Id), nullptr);
}

TEST_F(LastfallTest, PositionCodes) {
    TLastfallParameter& Case = Doc->Lastfaelle().Add();
    struct Case_ {
        int32_t Index, Stored;
        uint8_t Panel, Carrier;
    };
    // Each row gives a position index, the code stored for it, and the panel and carrier kinds
    // read back. Index 4 stores 34. Indexes outside the table (11, 30, -3) store -1 and read back
    // as kinds 3 and 4.
    for (const Case_ C : {Case_{0, 0, 0, 0},
                          {4, 34, 0, 0},
                          {5, 4, 1, 0},
                          {6, 6, 1, 1},
                          {8, 9, 2, 0},
                          {10, 11, 2, 2},
                          {11, -1, 3, 4},
                          {12, 16, 0, 0},
                          {14, 18, 2, 0},
                          {15, 19, 1, 0},
                          {19, 23, 2, 2},
                          {22, 28, 1, 1},
                          {30, -1, 3, 4},
                          {-3, -1, 3, 4}}) {
        Case.SetPosition(C.Index);
        // The raw stored value is read straight from the node, bypassing GetPosition.
        int32_t Stored = 0;
        Case.Node()->GetShortLongInt(TLastfallParameter::Position.Id, Stored);
        EXPECT_EQ(Stored, C.Stored) << C.Index;
        EXPECT_EQ(Case.GetPanelKind(), C.Panel) << C.Index;
        EXPECT_EQ(Case.GetCarrierPanelKind(), C.Carrier) << C.Index;
    }
    // Stored codes that no index in the table above maps to read back as PositionNone.
    for (const int32_t Unknown : {5, 7, 12, 24}) {
        Case.Node()->SetShortLongInt(Unknown, TLastfallParameter::Position.Id);
        EXPECT_EQ(Case.GetPosition(), PositionNone) << Unknown;
    }
}

TEST_F(LastfallTest, PositionTextWithCombinationSuffix) {
    const std::map<int32_t, std::string> Texts = {
        {8013, "top right"}, {12028, "suction"}, {12031, "temp+suction"}};
    // Unknown ids answer "?", so any unexpected id would show in the result.
    const TTextLookup Lookup = [&](int32_t Id) { return Texts.count(Id) ? Texts.at(Id) : "?"; };
    TLastfallParameter& Case = Doc->Lastfaelle().Add();
    Case.SetPosition(1);
    EXPECT_EQ(Case.GetPositionText(Lookup), "top right");
    Case.SetLoadCombination(lcWindsog);
    EXPECT_EQ(Case.GetPositionText(Lookup), "top right suction");
    Case.SetPosition(PositionNone);
    Case.SetLoadCombination(lcTemperaturWindsog);
    // With no position the position part is empty, but the separating blank still comes before the
    // combination text.
    EXPECT_EQ(Case.GetPositionText(Lookup), " temp+suction");
    Case.SetLoadCombination(lcBekleidung);
    // lcBekleidung adds no suffix, and with no position the text is empty.
    EXPECT_EQ(Case.GetPositionText(Lookup), "");
}

TEST_F(LastfallTest, CombinationFactors) {
    TLastfallParameter& Case = Doc->Lastfaelle().Add();
    struct Case_ {
        int32_t Combination;
        double Wind, Temperature;
    };
    // Combination 11 gives wind 1.0 and temperature 0.6, 12 the reverse, and 1 to 4 give zero for
    // both.
    for (const Case_ C : {Case_{11, 1.0, 0.6}, {12, 0.6, 1.0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}) {
        Case.SetLoadCombination(C.Combination);
        EXPECT_DOUBLE_EQ(Case.GetPsiWind(), C.Wind) << C.Combination;
        EXPECT_DOUBLE_EQ(Case.GetPsiTemperature(), C.Temperature) << C.Combination;
    }
}

TEST_F(LastfallTest, CompositeLoadsAndMoments) {
    TLastfallParameter& Case = Doc->Lastfaelle().Add();
    // The governing sign takes γ_G; at equal sums the negative shares govern.
    struct Shares {
        double Mother, Right, Left, Lintel, Design;
        bool NegativeGovern;
    };
    // The positive shares are summed apart from the negative ones, and the governing sum is
    // multiplied by 1.35. Row 1: positive 2, negative -1, so -1 + 1.35 × 2 = 1.7. Row 2: positive
    // 1, negative -3, so 1 + 1.35 × -3 = -3.05. In row 5 both sums are 0.5, so the negative shares
    // govern.
    for (const Shares S : {Shares{2, -1, 0, 0, 1.7, false},
                           {-3, 1, 0, 0, -3.05, true},
                           {0, 0, 0, 0, 0, true},
                           {0.33, 0, -0.55, 0.2, 0.53 - 1.35 * 0.55, true},
                           {0.25, 0, -0.5, 0.25, 0.5 - 1.35 * 0.5, true},
                           {0.25, 0, -0.5, 0.2501, -0.5 + 1.35 * 0.5001, false},
                           {1, 1, -2, 0, -0.7, true}}) {
        Case.SetGMotherPanel(S.Mother);
        Case.SetGRevealPanelRight(S.Right);
        Case.SetGRevealPanelLeft(S.Left);
        Case.SetGLintelPanel(S.Lintel);
        EXPECT_NEAR(Case.GetCladdingWeightDesign(), S.Design, 1e-12)
            << S.Mother << " " << S.Left << " " << S.Lintel;
        EXPECT_EQ(Case.GetNegativeSharesGovern(), S.NegativeGovern)
            << S.Mother << " " << S.Left << " " << S.Lintel;
    }
    // Shares 1 + 1 - 2 + 0 = 0 kN; then profiles, brackets and lever arms in kN and mm.
    Case.SetGLintelPanel(0.5);
    Case.SetLeverArmCladding(100);
    Case.SetGHorizontalProfiles(0.2);
    Case.SetLeverArmHorizontalProfiles(50);
    Case.SetGVerticalProfiles(0.3);
    Case.SetLeverArmVerticalProfiles(60);
    Case.SetGWallBracketFixed(0.1);
    Case.SetGWallBracketsSliding(0.05);
    Case.SetLeverArmWallBracket(40);
    Case.SetWLintelPanel(0.4);
    // The cladding weight is the plain sum of the shares: 1 + 1 - 2 + 0.5 = 0.5 kN.
    EXPECT_DOUBLE_EQ(Case.GetCladdingWeight(), 0.5);
    EXPECT_DOUBLE_EQ(Case.GetTotalWeight(), 0.5 + 0.2 + 0.3 + 0.1 + 0.05);
    // 0.5 kN × 100 mm = 50.
    EXPECT_DOUBLE_EQ(Case.GetCladdingMomentK(), 50.0);
    // Horizontal profiles 0.2 × 50 = 10, vertical profiles 0.3 × 60 = 18, and both brackets (0.1 +
    // 0.05) × 40 = 6.
    EXPECT_DOUBLE_EQ(Case.GetTotalMomentK(), 10.0 + 50.0 + 18.0 + 6.0);
    // Positive 2.5 outweighs negative -2: design weight -2 + 1.35 × 2.5 = 1.375 kN.
    EXPECT_DOUBLE_EQ(Case.GetCladdingMomentDesign(), (1.5 * 0.4 + 1.375) * 100);
    EXPECT_DOUBLE_EQ(Case.GetHorizontalProfilesMomentDesign(), 1.35 * 10.0);
    EXPECT_DOUBLE_EQ(Case.GetVerticalProfilesMomentDesign(), 1.35 * 18.0);
    EXPECT_DOUBLE_EQ(Case.GetWallBracketMomentDesign(), 1.35 * 6.0);
    // The other three characteristic moments, 10 + 18 + 6 = 34, each take factor 1.35.
    EXPECT_DOUBLE_EQ(Case.GetTotalMomentDesign(), 197.5 + 1.35 * 34.0);
}

TEST_F(LastfallTest, SectionForces) {
    TSchnittkraftparameter& Force = Doc->Lastfaelle().Add().AddSchnittkraft();
    EXPECT_FALSE(Force.Node()->HasShortProperties());
    Force.SetN(3);
    Force.SetVy(4);
    // F is the root of N² + Vy² + Vz² and V the root of Vy² + Vz². With 3 and 4 this gives 5, and
    // with Vz = 3 added it gives √34.
    EXPECT_DOUBLE_EQ(Force.GetF(), 5.0);
    Force.SetVz(3);
    EXPECT_DOUBLE_EQ(Force.GetV(), 5.0);
    EXPECT_DOUBLE_EQ(Force.GetF(), std::sqrt(34.0));
    Force.SetDefaults();
    EXPECT_DOUBLE_EQ(Force.GetF(), 0.0);
    // SetDefaults writes its zeros into the node instead of leaving the values absent.
    EXPECT_TRUE(Force.Node()->FindShortProperty(TSchnittkraftparameter::Value5.Id) != nullptr);
}

TEST_F(LastfallTest, MessagesAreCommaTextAndMarkTheCaseFaulty) {
    TLastfallParameter& Case = Doc->Lastfaelle().Add();
    Case.SetDefaults();
    Case.AddMessage("Edge distance c = 40 mm, too small");
    // Each message is quoted in the comma text. Splitting it back returns the second message with
    // its inner quotes intact.
    EXPECT_EQ(Case.GetMessages(), "\"Edge distance c = 40 mm, too small\"");
    EXPECT_TRUE(Case.GetHasErrors());
    Case.AddMessage("Plug \"X\" missing");
    EXPECT_EQ(SplitCommaText(Case.GetMessages()),
              (std::vector<std::string>{"Edge distance c = 40 mm, too small", "Plug \"X\" missing"}));
    EXPECT_EQ(Case.GetMessageList().size(), 2u);
}

TEST_F(LastfallTest, ClearFreesCasesAndNodes) {
    TLastfaelleParameter& Section = Doc->LastfaelleBekleidung();
    Section.Add().AddSchnittkraft();
    Section.Add();
    Section.Clear();
    EXPECT_EQ(Section.GetCount(), 0);
    // Clear removes the case nodes from the section too, so new keys start at -2 again.
    EXPECT_EQ(Section.Node()->GetChildList().Count(), 0);
    EXPECT_EQ(Section.Add().Node()->Id(), -2);
}

}  // namespace
}  // namespace zeth::test
