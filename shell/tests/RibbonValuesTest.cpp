// Values the ribbon derives: the member thickness typed into its combo and the anchor actions
// bound to the facade-plug catalog.
#include "shell/AnchorActions.h"
#include "shell/DarvMainForm.h"

#include <gtest/gtest.h>

#include <QAction>

#include "objectstore/UniversalList.h"
#include "project/BaseObject.h"
#include "project/DuebelCatalogs.h"
#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

// Every non-digit character is dropped and the remaining digits are joined: "2a4b0" gives 240, and
// "-12" gives 12 because the minus is dropped. Leading zeros vanish ("0007" gives 7), no digits at
// all gives 0, and any value above 500, even one beyond int range, gives 500.
TEST(RibbonValues, MemberThicknessKeepsTheDigitsAndSaturatesAt500) {
    // An empty optional means the parser returned no value, which happens for a fractional
    // thickness.
    const std::optional<int32_t> Refused;
    const std::pair<const char*, std::optional<int32_t>> Cases[] = {
        {"240 mm", 240}, {"115", 115}, {"1000 mm", 500}, {"500", 500}, {"501", 500}, {"mm", 0}, {"", 0},
        {"2a4b0", 240}, {"-12", 12}, {"99999999999999999999999", 500}, {"0007", 7},
        // A comma or a point is the decimal separator: whole millimetres pass, a fraction is
        // refused and never joined to the digits before it ("24,0" is no 240, "240,5" no 500).
        {"24,0", 24}, {"240.0 mm", 240}, {"240,", 240}, {"1.000", 1}, {"240,5", Refused}, {"3,65 m", Refused},
        {"240,05", Refused}, {"1.2,0", Refused}};
    for (const auto& [Text, Expected] : Cases)
        EXPECT_EQ(TDarvMainForm::ParseMemberThickness(QString::fromLatin1(Text)), Expected) << Text;
}

// Eight anchor actions over a catalog of five plugs.
struct AnchorActionsTest : testing::Test {
    // The eight actions have All as their Qt parent, so destroying All deletes them; Anchors holds
    // only raw pointers.
    test::TempDir Dir;
    TDBFassadenDuebellist Catalog;
    std::array<QAction*, 8> Anchors{};
    QAction All;
    std::unique_ptr<TAnchorActions> Actions;

    AnchorActionsTest() {
        TUniversalList List;
        for (int i = 0; i < 5; ++i) {
            // The GUID goes into the identity property and " FD<n>" into short-text slot 1. Both
            // show up in the action text, for example "Plug1 FD1 Galvanized".
            TUniversalObject* Node = List.Add(i + 1, 0, 0, "Plug" + std::to_string(i + 1));
            Node->SetShortText(Guid(i), PropIdentityGUID.Id);
            Node->SetShortText(" FD" + std::to_string(i + 1), 1);
        }
        const std::string File = Dir.dir() + "plugs.q_db";
        EXPECT_TRUE(List.SaveToFile(File, true, "", false, 0));
        EXPECT_TRUE(Catalog.LoadFromFile(File));
        for (auto& Action : Anchors) {
            Action = new QAction(&All);
            Action->setCheckable(true);
        }
        All.setCheckable(true);
        Actions = std::make_unique<TAnchorActions>(Anchors, All);
        // The default checks are set before Fill runs, so Fill itself must clear the checks on
        // actions that get no plug.
        Actions->SetDefaultChecks();
        // Id 22004 maps to "Galvanized", the word that ends each action's text.
        const TTextLookup Steel = [](int32_t Id) { return Id == 22004 ? "Galvanized" : "text " + std::to_string(Id); };
        for (int i = 0; i < 8; ++i)
            Actions->Fill(i, &Catalog, "Facade anchor", "Use facade anchor \"%s\" yes/no", Steel);
    }

    // Each i here is a single digit, so the first GUID group stays eight characters long.
    static std::string Guid(int i) { return "{0000000" + std::to_string(i) + "-0000-0000-0000-000000000000}"; }
};

TEST_F(AnchorActionsTest, ActionsWithoutAPlugAreDisabledAndUnchecked) {
    for (int i = 0; i < 8; ++i) {
        // Plugs 1 to 5 enable actions 0 to 4. Actions 5 to 7 stay disabled and carry an empty
        // GUID.
        EXPECT_EQ(Anchors[i]->isEnabled(), i < 5) << i;
        EXPECT_EQ(TAnchorActions::Guid(*Anchors[i]).toStdString(), i < 5 ? Guid(i) : "") << i;
    }
    // The default checks are 3, 4, 7 and 8; 7 and 8 have no plug and lose theirs.
    EXPECT_EQ(Actions->CheckedIds(), Guid(2) + "," + Guid(3));
    EXPECT_EQ(Anchors[0]->text(), QStringLiteral("Plug1 FD1 Galvanized"));
    // The quotes around the name reach the tooltip HTML-escaped as &quot;.
    EXPECT_TRUE(Anchors[0]->toolTip().contains(QStringLiteral("Use facade anchor &quot;Plug1 FD1 Galvanized&quot;")));
}

TEST_F(AnchorActionsTest, AllChecksTheFivePlugsAndFollowsSingleClicks) {
    All.setChecked(true);
    // ApplyAll checks only the actions that have a plug. UpdateAllCheck keeps All checked only
    // while all of those are checked, so unchecking action 1 clears it. CheckedIds joins the GUIDs
    // in action order, separated by commas.
    Actions->ApplyAll();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Anchors[i]->isChecked(), i < 5) << i;
    Actions->UpdateAllCheck();
    EXPECT_TRUE(All.isChecked());
    Anchors[1]->setChecked(false);
    Actions->UpdateAllCheck();
    EXPECT_FALSE(All.isChecked());
    EXPECT_EQ(Actions->CheckedIds(), Guid(0) + "," + Guid(2) + "," + Guid(3) + "," + Guid(4));
}

TEST_F(AnchorActionsTest, TheDocumentsSelectionChecksItsPlugs) {
    // GUIDs listed in any order (4 before 0) check their actions; an empty selection unchecks
    // every action.
    Actions->ShowSelection(Guid(4) + "," + Guid(0));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Anchors[i]->isChecked(), i == 0 || i == 4) << i;
    Actions->ShowSelection("");
    EXPECT_EQ(Actions->CheckedIds(), "");
}

}  // namespace
}  // namespace zeth
