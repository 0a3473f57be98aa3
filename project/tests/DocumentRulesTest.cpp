// The document's rules worked on a document alone: what each stores, in which order, and when it
// leaves the document untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "project/DocumentRules.h"
#include "project/tests/DocumentFixture.h"

namespace zeth::test {
namespace {

using DocumentRules = DocumentTest;

// What the load section holds of the wind at one notification.
struct TWindState {
    bool Manuell;
    double Suction;
    double Pressure;
    bool operator==(const TWindState&) const = default;
};

// Width and height get the same edge distance, so each case checks size minus twice the edge: 1000
// − 2·100 = 800, 600 − 2·300 = 0 and 300 − 2·200 = −100.
TEST_F(DocumentRules, SpacingsAreThePanelSizeLessTwiceTheEdgeDistance) {
    // Panel size, edge distance, spacing [mm]; nothing keeps the spacing from going negative.
    const std::tuple<int32_t, int32_t, int32_t> Cases[] = {{1000, 100, 800}, {600, 300, 0}, {300, 200, -100}};
    for (const auto& [Size, Edge, Spacing] : Cases) {
        Doc->Geometrie().SetBreiteBekleidung(Size);
        Doc->Geometrie().SetArL(Edge);
        // The height is one larger than the width, so AH must come out one above AL; a rule that
        // mixed up width and height would fail here.
        Doc->Geometrie().SetHoeheBekleidung(Size + 1);
        Doc->Geometrie().SetArH(Edge);
        // Reset after the four setters, so only the stores made by UpdateAL and UpdateAH are
        // counted.
        Changes = 0;
        EXPECT_EQ(UpdateAL(*Doc), Spacing);
        EXPECT_EQ(UpdateAH(*Doc), Spacing + 1);
        EXPECT_EQ(Doc->Geometrie().GetAL(), Spacing);
        EXPECT_EQ(Doc->Geometrie().GetAH(), Spacing + 1);
        EXPECT_EQ(Changes, 2);  // each spacing is stored through its notifying setter
    }
}

// Each case would leave the int32 range without clamping: INT32_MIN − 2 falls below it, INT32_MAX
// − 2·INT32_MIN and 0 − 2·INT32_MAX go far past its ends. The last case, INT32_MAX − 0, must come
// out exact rather than clamped one step early.
TEST_F(DocumentRules, SpacingsFromExtremeFileValuesHoldToTheIntegerRange) {
    // Sizes and edge distances as a damaged file can hold them; the spacing saturates instead of
    // overflowing.
    const std::tuple<int32_t, int32_t, int32_t> Cases[] = {{INT32_MIN, 1, INT32_MIN},
                                                           {INT32_MAX, INT32_MIN, INT32_MAX},
                                                           {0, INT32_MAX, INT32_MIN},
                                                           {INT32_MAX, 0, INT32_MAX}};
    for (const auto& [Size, Edge, Spacing] : Cases) {
        Doc->Geometrie().SetBreiteBekleidung(Size);
        Doc->Geometrie().SetArL(Edge);
        Doc->Geometrie().SetHoeheBekleidung(Size);
        Doc->Geometrie().SetArH(Edge);
        EXPECT_EQ(UpdateAL(*Doc), Spacing);
        EXPECT_EQ(UpdateAH(*Doc), Spacing);
    }
}

TEST_F(DocumentRules, ThePanelSizeMovesTheWindOnlyWhileItIsNotTypedByHand) {
    int Computed = 0;
    // Counts its calls and returns suction 1.25 and pressure 0.75, values that differ from the
    // stored 0.5 and 0.25, so every store shows in the results.
    const TWindComputation Compute = [&Computed](const TRuntimeparameter&) {
        ++Computed;
        return TWindlast{1.25, 0.75};
    };
    Doc->Belastung().SetWindsog(0.5);
    Doc->Belastung().SetWinddruck(0.25);

    // While the wind is marked as typed by hand, the rule returns false without calling the
    // computation or storing anything, and both stored values stay as they were.
    SetWindTypedByHand(*Doc);
    EXPECT_TRUE(Doc->Belastung().IsWindManuell());
    Changes = 0;
    EXPECT_FALSE(UpdateWindAfterPanelSize(*Doc, Compute));
    EXPECT_EQ(Computed, 0);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Doc->Belastung().GetWindsog(), 0.5);
    EXPECT_EQ(Doc->Belastung().GetWinddruck(), 0.25);

    // The flag is cleared before OnChange is replaced, so its own notification is not recorded in
    // Seen.
    Doc->Belastung().SetWindManuell(false);
    std::vector<TWindState> Seen;
    Doc->OnChange = [&](int32_t) {
        const TBelastungsParameter& B = Doc->Belastung();
        Seen.push_back({B.IsWindManuell(), B.GetWindsog(), B.GetWinddruck()});
    };
    EXPECT_TRUE(UpdateWindAfterPanelSize(*Doc, Compute));
    EXPECT_EQ(Computed, 1);
    // Two notifications, suction stored before pressure: at the first one the pressure still holds
    // its old 0.25.
    EXPECT_EQ(Seen, (std::vector<TWindState>{{false, 1.25, 0.25}, {false, 1.25, 0.75}}));  // suction first
}

// The expected order is: clear the hand-typed flag, store the assistant's suction and pressure,
// compute from them, then store the computed suction and pressure over them. That makes five
// notifications, and the flag is false in every one.
TEST_F(DocumentRules, TheAssistantsOkStoresItsWindThenTheComputedWindOverIt) {
    Doc->Belastung().SetWindManuell(true);
    Doc->Belastung().SetWindsog(0.5);
    Doc->Belastung().SetWinddruck(0.25);
    std::vector<TWindState> Seen;
    Doc->OnChange = [&](int32_t) {
        const TBelastungsParameter& B = Doc->Belastung();
        Seen.push_back({B.IsWindManuell(), B.GetWindsog(), B.GetWinddruck()});
    };
    std::vector<TWindState> SeenByComputation;
    const TWindComputation Compute = [&](const TRuntimeparameter& D) {
        SeenByComputation.push_back(
            {D.Belastung().IsWindManuell(), D.Belastung().GetWindsog(), D.Belastung().GetWinddruck()});
        return TWindlast{1.25, 0.75};
    };

    AcceptAssistantWind(*Doc, {2.0, 1.5}, Compute);

    EXPECT_EQ(Seen, (std::vector<TWindState>{{false, 0.5, 0.25},
                                             {false, 2.0, 0.25},
                                             {false, 2.0, 1.5},
                                             {false, 1.25, 1.5},
                                             {false, 1.25, 0.75}}));
    // The computation runs once, after both of the assistant's values are stored, and it already
    // sees the flag cleared.
    EXPECT_EQ(SeenByComputation, (std::vector<TWindState>{{false, 2.0, 1.5}}));
}

// A height above the building is lowered to the building's height, for example 12.5 to 10. A
// height that is lower or equal stays, with no store and no notification. A building height of 0
// pulls 3 down to 0.
TEST_F(DocumentRules, TheInstallationHeightStaysWithinTheBuilding) {
    // Building height, installation height before, after [m]; whether the rule stored.
    const std::tuple<double, double, double, bool> Cases[] = {
        {10, 12.5, 10, true}, {10, 8, 8, false}, {10, 10, 10, false}, {0, 3, 0, true}};
    for (const auto& [Building, Before, After, Lowered] : Cases) {
        Doc->Geometrie().SetGebaeudehoehe(Building);
        // LimitEinbauhoehe is checked on the value alone, before it is stored; LowerEinbauhoehe
        // then applies the same limit to the stored value.
        EXPECT_EQ(LimitEinbauhoehe(*Doc, Before), After);
        Doc->Belastung().SetEinbauhoehe(Before);
        Changes = 0;
        EXPECT_EQ(LowerEinbauhoehe(*Doc), Lowered) << Building << " " << Before;
        EXPECT_EQ(Doc->Belastung().GetEinbauhoehe(), After);
        EXPECT_EQ(Changes, Lowered ? 1 : 0);
    }
}

// Area A always stays. B stays only while B is offered, and C only while C is offered; in every
// other case A is stored.
TEST_F(DocumentRules, AFacadeAreaTheBuildingDoesNotOfferFallsBackToA) {
    using enum TFassadenbereich;
    // Stored area, zones B and C offered, area that holds afterwards.
    const std::tuple<TFassadenbereich, bool, bool, TFassadenbereich> Cases[] = {
        {BereichA, false, false, BereichA}, {BereichB, true, false, BereichB}, {BereichB, false, true, BereichA},
        {BereichC, true, true, BereichC},   {BereichC, true, false, BereichA}, {BereichC, false, false, BereichA}};
    for (const auto& [Stored, HasB, HasC, Holds] : Cases) {
        Doc->Belastung().SetFassadenbereich(Stored);
        Changes = 0;
        // The returned area is also the one left in the document, so the caller and the stored
        // value never disagree.
        EXPECT_EQ(OfferedFassadenbereich(*Doc, HasB, HasC), Holds);
        EXPECT_EQ(Doc->Belastung().GetFassadenbereich(), Holds);
        EXPECT_EQ(Changes, Holds != Stored ? 1 : 0);  // an area that stays is not stored again
    }
}

TEST_F(DocumentRules, EveryNotifyingChangeOfTheInputClearsTheResults) {
    // The handler empties the result sections, so the count of items left in them shows whether a
    // change notified.
    Doc->OnChange = [this](int32_t) { ClearResults(*Doc); };
    TLastfaelleParameter* Sections[] = {&Doc->Lastfaelle(), &Doc->LastfaelleHS(), &Doc->LastfaelleBekleidung(),
                                        &Doc->LastfaelleAgraffe()};
    const auto Fill = [&] {
        for (TLastfaelleParameter* Section : Sections) Section->Add().SetUtilisation(42.0);
    };
    const auto Counts = [&] {
        std::vector<int32_t> Result;
        for (TLastfaelleParameter* Section : Sections) Result.push_back(Section->GetCount());
        return Result;
    };
    const std::vector<int32_t> Kept{1, 1, 1, 1};

    Fill();
    // Three changes that leave the results: a setter that does not notify, a change to a result,
    // and a change between BeginUpdate and EndUpdate. The last one shows that EndUpdate does not
    // notify it afterwards either.
    Doc->Belastung().SetGelaendekategorie(TGelaendekategorie::KategorieII);  // does not notify
    Doc->Lastfaelle().GetItem(0).SetUtilisation(50.0);                     // a result, never notifies
    Doc->BeginUpdate();
    Doc->Geometrie().SetAbstandX(700);
    Doc->EndUpdate();
    EXPECT_EQ(Counts(), Kept);

    // The value is unchanged at 700, yet the setter still notifies, and all four sections are
    // emptied.
    Doc->Geometrie().SetAbstandX(700);  // the same value still counts as a change
    EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 0}));

    Fill();
    // A change to the project section's notes clears the load-case results too.
    Doc->Project().SetHinweise("x");
    EXPECT_EQ(Counts(), (std::vector<int32_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace zeth::test
