// The rows of the results overview from load cases built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/ErgebnisRows.h"
#include "pages/tests/PagesFixture.h"
#include "project/DuebelCatalogs.h"
#include "project/PartCatalogs.h"

using namespace zeth;

namespace {

// This plug GUID is found in the session's current plug list; AddCase uses it by default.
constexpr const char* kPlugZF10 = "{14D6AA1F-AF73-4B3F-A862-6C4BF58E207A}";
// This GUID is absent from the plug catalog and is used to test how an unknown plug is listed.
constexpr const char* kUnknownPlug = "{00000000-0000-0000-0000-00000000000A}";

class ErgebnisRows : public test::PagesTest {
  protected:
    // A case is appended to the given section with defaults, then group number, utilisation and
    // plug are set; the returned reference lets a test set more on it.
    TLastfallParameter& AddCase(TLastfaelleParameter& Section, int32_t Group, double Utilisation,
                                const std::string& Plug = kPlugZF10) {
        TLastfallParameter& Case = Section.Add();
        Case.SetDefaults();
        Case.SetGroupNo(Group);
        Case.SetUtilisation(Utilisation);
        Case.SetDuebelGUID(Plug);
        return Case;
    }
    // The tree is built from the fixture document, the session's current plug list and the
    // resource lookup; it is used through -> as an owner of the root row.
    TErgebnisTree Build() const {
        return BuildErgebnisTree(*Doc, &Session.CurrentDuebellist(), Session.Resources().Lookup());
    }
};

// Only the direct children of Parent are read, in their order, for one column.
std::vector<std::string> Column(const TErgebnisRow& Parent, int32_t ColumnIndex) {
    std::vector<std::string> Texts;
    for (const auto& Row : Parent.Children) Texts.push_back(Row->CellText(ColumnIndex));
    return Texts;
}

}  // namespace

TEST_F(ErgebnisRows, NoLoadCasesGiveNoHeadings) {
    EXPECT_TRUE(Build()->Children.empty());
}

// The cases are added in one order, but the headings come in a fixed order per section: facade
// panels, mounting profile, facade anchor.
TEST_F(ErgebnisRows, SectionsComeInTheirOrderWithHeadingsShownEmpty) {
    AddCase(Doc->Lastfaelle(), 0, 10);
    AddCase(Doc->LastfaelleAgraffe(), 0, 10);
    AddCase(Doc->LastfaelleBekleidung(), 0, 10);
    const TErgebnisTree Tree = Build();
    EXPECT_EQ(Column(*Tree, 0), (std::vector<std::string>{"Calculation of facade panels",
                                                          "Head displacement of horizontal mounting profile",
                                                          "Facade anchor"}));
    // Headings have an empty utilisation column.
    EXPECT_EQ(Column(*Tree, 3), (std::vector<std::string>{"", "", ""}));
    const TErgebnisRow& Rails = *Tree->Children[1];
    // The rails group row is named after the project's first rail and has no radio.
    EXPECT_EQ(Rails.Children[0]->Name, Doc->Bemessung().GetSchienenlist().GetItem(0)->GetName());
    EXPECT_FALSE(Rails.Children[0]->HasRadio);
}

// Groups 2, 1 and 3 in that order: group 2 opens a row, group 1 joins it because it is not
// greater, and group 3 opens a second row. The first row therefore holds two cases and shows the
// larger of 40 and 60.
TEST_F(ErgebnisRows, AGroupRowIsMadeOnlyForAGreaterGroupNumber) {
    AddCase(Doc->LastfaelleBekleidung(), 2, 40);
    AddCase(Doc->LastfaelleBekleidung(), 1, 60);
    AddCase(Doc->LastfaelleBekleidung(), 3, 120);
    const TErgebnisTree Tree = Build();
    const TErgebnisRow& Heading = *Tree->Children[0];
    ASSERT_EQ(Heading.Children.size(), 2u);
    const TErgebnisRow& First = *Heading.Children[0];
    EXPECT_EQ(First.Name, Doc->Bemessung().GetBekleidunglist().GetItem(0)->GetName());
    EXPECT_EQ(First.Children.size(), 2u);
    EXPECT_EQ(First.CellText(3), "60.00 %");  // the larger of its cases
    EXPECT_TRUE(First.Admissible);
    const TErgebnisRow& Second = *Heading.Children[1];
    EXPECT_EQ(Second.CellText(3), "120.00 %");
    // At 120 % both the group and its case are not admissible.
    EXPECT_FALSE(Second.Admissible);
    EXPECT_FALSE(Second.Children[0]->Admissible);
}

// The first case failed, with utilisation 0 and two messages, so its group shows "-" even though
// the second case reaches 50 %.
TEST_F(ErgebnisRows, AGroupWhoseFirstCaseFailedKeepsTheDash) {
    TLastfallParameter& Failed = AddCase(Doc->LastfaelleHS(), 0, 0);
    Failed.SetHinterschnittduebelGUID("{HS}");
    Failed.AddMessage("first reason");
    Failed.AddMessage("second reason");
    AddCase(Doc->LastfaelleHS(), 0, 50);
    const TErgebnisTree Tree = Build();
    const TErgebnisRow& Group = *Tree->Children[0]->Children[0];
    EXPECT_EQ(Group.Name, "Vosk");
    EXPECT_EQ(Group.UndercutAnchorId, "{HS}");
    EXPECT_TRUE(Group.HasRadio);
    EXPECT_EQ(Group.CellText(3), "-");
    EXPECT_FALSE(Group.Admissible);
    const TErgebnisRow& FailedRow = *Group.Children[0];
    EXPECT_EQ(FailedRow.CellText(3), "-");
    // Each message of the failed case becomes a child row whose utilisation is also "-".
    EXPECT_EQ(Column(FailedRow, 0), (std::vector<std::string>{"first reason", "second reason"}));
    EXPECT_EQ(Column(FailedRow, 3), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(Group.Children[1]->CellText(3), "50.00 %");
}

// A case at exactly 100 % is admissible, while a partial tension check at exactly 100 is not. A
// pullout of 0.001 gets no row, but a shear of 0.0011 does, so four partial rows remain.
TEST_F(ErgebnisRows, ACaseAtExactly100PassesAndAPartialCheckAtExactly100Fails) {
    TLastfallParameter& Case = AddCase(Doc->Lastfaelle(), 0, 100);
    Case.SetUtilTension(100);
    Case.SetUtilPullout(0.001);  // not worth a row
    Case.SetUtilShear(0.0011);
    Case.SetUtilShearLeverArm(20);
    Case.SetUtilInteraction(99.99);
    const TErgebnisTree Tree = Build();
    const TErgebnisRow& Row = *Tree->Children[0]->Children[0];
    EXPECT_EQ(Row.Name, Session.CurrentDuebellist().FindByGUID(kPlugZF10)->GetName());
    EXPECT_EQ(Row.FacadeAnchorId, kPlugZF10);
    EXPECT_FALSE(Row.Type.empty());
    EXPECT_TRUE(Row.Admissible);
    EXPECT_EQ(Column(Row, 0), (std::vector<std::string>{"Analysis of filling material failure",
                                                        "Analysis of filling material failure – shear force",
                                                        "Analysis of filling material failure – shear force",
                                                        "Analysis of interaction"}));
    std::vector<bool> Admissible;
    for (const auto& Partial : Row.Children) Admissible.push_back(Partial->Admissible);
    EXPECT_EQ(Admissible, (std::vector<bool>{false, true, true, true}));
}

// Group 1 has two cases, numbered as fastening points 1 and 2, and shows their larger value of 30
// %; group 2 starts again at point 1.
TEST_F(ErgebnisRows, FasteningPointsAreCountedPerGroup) {
    AddCase(Doc->Lastfaelle(), 1, 10);
    AddCase(Doc->Lastfaelle(), 1, 30).SetUtilPryout(30);
    AddCase(Doc->Lastfaelle(), 2, 20);
    const TErgebnisTree Tree = Build();
    const TErgebnisRow& Heading = *Tree->Children[0];
    ASSERT_EQ(Heading.Children.size(), 2u);
    EXPECT_EQ(Column(*Heading.Children[0], 0),
              (std::vector<std::string>{"Fastening point 1", "Fastening point 2"}));
    EXPECT_EQ(Heading.Children[0]->CellText(3), "30.00 %");
    EXPECT_EQ(Heading.Children[0]->Children[1]->Children.size(), 1u);  // the pry-out check
    EXPECT_EQ(Column(*Heading.Children[1], 0), (std::vector<std::string>{"Fastening point 1"}));
}

// Without a catalog entry, the row's name and id are the GUID itself and its type is empty; groups
// 0 and 1 still give two rows.
TEST_F(ErgebnisRows, APlugMissingFromTheCatalogIsListedUnderItsGUID) {
    AddCase(Doc->Lastfaelle(), 0, 10, kUnknownPlug);
    AddCase(Doc->Lastfaelle(), 1, 20, kUnknownPlug);
    const TErgebnisTree Tree = Build();
    const TErgebnisRow& Heading = *Tree->Children[0];
    ASSERT_EQ(Heading.Children.size(), 2u);
    for (const auto& Row : Heading.Children) {
        EXPECT_EQ(Row->Name, kUnknownPlug);
        EXPECT_EQ(Row->Type, "");
        EXPECT_EQ(Row->FacadeAnchorId, kUnknownPlug);
    }
}

// Sorting is numeric, so 9 < 9.5 < 10 < 100 (as text, 10 and 100 would come before 9). The failed
// "-" case sorts last ascending and first descending.
TEST_F(ErgebnisRows, UtilisationsSortAsNumbersWithFailedCasesWorst) {
    for (double Value : {10.0, 9.0, 100.0}) AddCase(Doc->Lastfaelle(), 0, Value);
    AddCase(Doc->Lastfaelle(), 0, 0).AddMessage("no result");
    AddCase(Doc->Lastfaelle(), 0, 9.5);
    TErgebnisTree Tree = Build();
    SortErgebnisTree(*Tree, 3, true);
    EXPECT_EQ(Column(*Tree->Children[0], 3),
              (std::vector<std::string>{"9.00 %", "9.50 %", "10.00 %", "100.00 %", "-"}));
    SortErgebnisTree(*Tree, 3, false);
    EXPECT_EQ(Column(*Tree->Children[0], 3),
              (std::vector<std::string>{"-", "100.00 %", "10.00 %", "9.50 %", "9.00 %"}));
}

// Sorting by column 0 is ordinal, so "B" comes before "a". The two "b" rows are told apart by
// their types, and their order in column 1 shows that equal rows keep their order.
TEST_F(ErgebnisRows, TextsSortOrdinallyAndEqualRowsKeepTheirOrder) {
    TErgebnisRow Root;
    TErgebnisRow& Heading = Root.Add(TErgebnisRowKind::Heading, "h");
    for (const char* Name : {"b", "B", "a", "b"}) Heading.Add(TErgebnisRowKind::Case, Name).Type = Name;
    Heading.Children[3]->Type = "second b";
    SortErgebnisTree(Root, 0, true);
    EXPECT_EQ(Column(Heading, 1), (std::vector<std::string>{"B", "a", "b", "second b"}));
}

// Heading 0 holds the undercut anchor, and heading 1 holds the plug groups 1 and 2. The first
// radio in each heading starts checked, so kPlugZF10 is selected.
TEST_F(ErgebnisRows, TheFirstRadioPerHeadingIsCheckedAndFocusWalksUpToTheNearest) {
    AddCase(Doc->LastfaelleHS(), 0, 10).SetHinterschnittduebelGUID("{HS1}");
    AddCase(Doc->Lastfaelle(), 1, 10, kPlugZF10);
    AddCase(Doc->Lastfaelle(), 2, 10, kUnknownPlug).SetUtilTension(10);
    TErgebnisTree Tree = Build();
    EXPECT_EQ(SelectedAnchorId(*Tree), kPlugZF10);
    EXPECT_EQ(SelectedUndercutAnchorId(*Tree), "{HS1}");

    // The path runs heading 1, the second group (the unknown plug), its first case, and that
    // case's first partial check (the tension of 10).
    TErgebnisRow* Partial = Tree->Children[1]->Children[1]->Children[0]->Children[0].get();
    ASSERT_EQ(Partial->Kind, TErgebnisRowKind::PartialCheck);
    // From the partial check, NearestRadioRow walks up to its group row. Checking it selects the
    // unknown plug and unchecks the first group, while the other heading's undercut anchor stays
    // selected.
    TErgebnisRow* Radio = NearestRadioRow(Partial);
    ASSERT_NE(Radio, nullptr);
    CheckRadioRow(*Radio);
    EXPECT_EQ(SelectedAnchorId(*Tree), kUnknownPlug);
    EXPECT_FALSE(Tree->Children[1]->Children[0]->Checked);
    EXPECT_EQ(SelectedUndercutAnchorId(*Tree), "{HS1}");
    EXPECT_EQ(NearestRadioRow(Tree->Children[0].get()), nullptr);  // a heading has none
}
