// The rows of the plausibility list and the warning marker's text.
#include <gtest/gtest.h>

#include "pages/PlausibilityRows.h"
#include "pages/tests/PagesFixture.h"

using namespace zeth;

namespace {

class PlausibilityRowsTest : public test::PagesTest {
  protected:
    // Each call builds its own TErrorInfo from the session's resource lookup. The order argument
    // sets the sequence of the returned failures, and the first test compares the two orders on
    // the same document.
    std::vector<TPlausibilityFailure> Run(TCheckOrder Order) {
        TErrorInfo Info(Session.Resources().Lookup());
        return RunPlausibilityChecks(Info, *Doc, Order);
    }
};

// Returns the index of the first failure whose MessageId equals Id, or -1 when none matches.
int32_t IndexOfMessage(const std::vector<TPlausibilityFailure>& Failures, int32_t Id) {
    for (size_t i = 0; i < Failures.size(); ++i)
        if (Failures[i].MessageId == Id) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace

TEST_F(PlausibilityRowsTest, SuctionBeforePressureInTheListAndTheOtherWayOnThePage) {
    // Both wind loads are set to 0 before either run, so both orders check the same document
    // state.
    Doc->Belastung().SetWindsog(0);
    Doc->Belastung().SetWinddruck(0);
    const auto List = Run(TCheckOrder::PlausibilityList);
    EXPECT_LT(IndexOfMessage(List, 16036), IndexOfMessage(List, 16057));
    const auto Page = Run(TCheckOrder::FacadePage);
    EXPECT_GT(IndexOfMessage(Page, 16036), IndexOfMessage(Page, 16057));

    // The test indexes Rows with a position taken from List. The size check is what allows that:
    // it expects one row per failure, in the same order.
    const auto Rows = PlausibilityRows(List, "complete");
    ASSERT_EQ(Rows.size(), List.size());
    const auto Suction = Rows[static_cast<size_t>(IndexOfMessage(List, 16036))];
    EXPECT_EQ(Suction.Text, "The wind suction cannot be 0 kN/m².");
    EXPECT_EQ(Suction.Category, 1);
}

TEST_F(PlausibilityRowsTest, MessagesCarryActualAndLimitValues) {
    // The expected text shows 4.00 m² for these two values: 2000 × 2000 = 4,000,000, which the
    // message scales to 4.00 m² against a 3 m² limit.
    Doc->Geometrie().SetBreiteBekleidung(2000);
    Doc->Geometrie().SetHoeheBekleidung(2000);
    const auto Rows = PlausibilityRows(Run(TCheckOrder::PlausibilityList), "");
    bool Found = false;
    for (const auto& Row : Rows)
        if (Row.Text ==
            "The current panel size (4.00 m²) is larger than the maximum allowed panel size (3 m²).") {
            Found = true;
            EXPECT_EQ(Row.Category, 2);
        }
    EXPECT_TRUE(Found);
}

TEST_F(PlausibilityRowsTest, SingleAnchorDesignIsAlwaysComplete) {
    // With the single-anchor design type, even a zero wind suction leaves exactly one row. That
    // row carries the text passed in as the second argument, with category 0.
    Doc->Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    Doc->Belastung().SetWindsog(0);
    const auto Rows =
        PlausibilityRows(Run(TCheckOrder::PlausibilityList), Session.Resources().Text(TextInputComplete));
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].Text, "Input complete");
    EXPECT_EQ(Rows[0].Category, 0);
}

TEST(PlausibilityText, MessagesAreJoinedByBlankLines) {
    std::vector<TPlausibilityFailure> Failures(3);
    Failures[0].Text = "one";
    Failures[1].Text = "";
    Failures[2].Text = "three";
    // A worked join: "one", then "\n\n", the empty middle text, another "\n\n", then "three".
    // Every separator is kept even around an empty text, and no failures give an empty string.
    EXPECT_EQ(JoinFailureTexts(Failures), "one\n\n\n\nthree");
    EXPECT_EQ(JoinFailureTexts({}), "");
}
