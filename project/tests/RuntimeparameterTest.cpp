// The project document as a whole: its root nodes, saving and loading through
// file and stream, and what a failed save or load leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "objectstore/StoreErrorPolicy.h"
#include "objectstore/UniversalObject.h"
#include "project/CurrentCatalogs.h"
#include "project/PartCatalogs.h"
#include "project/tests/DocumentFixture.h"

namespace zeth::test {
namespace {

// Reads the whole file in binary mode, so no line-end translation alters the bytes. A missing file
// gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

using RuntimeparameterTest = DocumentTest;

// Saving and loading first makes the checks see what is actually stored rather than the in-memory
// sections. The roots carry ids -1 down to -9 in this order and hold no short properties. Only
// Bemessung (index 1) and the four load-case roots (5 to 8) own a child list.
TEST_F(RuntimeparameterTest, FreshDocumentHasNineBareRootNodesInIdOrder) {
    const char* Names[] = {"Project",          "Bemessung",  "Materials",    "Belastung",
                           "Geometrie",        "Lastfaelle", "LastfaelleHS", "LastfaelleBekleidung",
                           "LastfaelleAgraffe"};
    ASSERT_TRUE(Doc->SaveToFile(File("fresh.zeth")));
    TRuntimeparameter Loaded;
    ASSERT_TRUE(Loaded.LoadFromFile(File("fresh.zeth")));
    TUniversalList& List = Loaded.List();
    ASSERT_EQ(List.Count(), 9);
    for (int32_t Index = 0; Index < 9; ++Index) {
        TUniversalObject* Node = List.GetItem(Index);
        EXPECT_EQ(Node->Id(), -1 - Index);
        EXPECT_EQ(Node->Name(), Names[Index]);
        EXPECT_FALSE(Node->HasShortProperties()) << Names[Index];
        const bool WithChildren = Index == 1 || Index >= 5;
        EXPECT_EQ((Node->ChildList() != nullptr), WithChildren) << Names[Index];
    }
    EXPECT_EQ(List.GetItem(1)->GetChildList().Count(), 4);
    // The part lists wrap the stored parts and add no defaults.
    EXPECT_EQ(Loaded.Bemessung().GetWandhalterlist().GetCount(), 4);
    EXPECT_EQ(Loaded.Bemessung().GetUKlist().GetCount(), 2);
    EXPECT_EQ(Loaded.Bemessung().GetSchienenlist().GetCount(), 2);
    EXPECT_EQ(Loaded.Bemessung().GetBekleidunglist().GetCount(), 1);
}

// The project name with an en dash and quotes makes both writers encode the same non-ASCII and
// quoted text. File and memory stream must match byte for byte, starting with the four-character
// signature.
TEST_F(RuntimeparameterTest, FileAndStreamHoldTheSameBytes) {
    Doc->BeginUpdate();
    Doc->SetDefaults();
    Doc->EndUpdate();
    Doc->Project().SetProjektbezeichnung("Hall 7 – Nord, \"Fassade\"");
    ASSERT_TRUE(Doc->SaveToFile(File("a.zeth")));
    TMemoryStream Stream;
    ASSERT_TRUE(Doc->SaveToStream(Stream));
    const std::vector<uint8_t> Bytes = ReadBytes(File("a.zeth"));
    EXPECT_EQ(Stream.Bytes(), Bytes);
    // Packed with LZRW1/KH.
    ASSERT_GE(Bytes.size(), 4u);
    EXPECT_EQ(std::string(Bytes.begin(), Bytes.begin() + 4), "WRZL");
}

TEST_F(RuntimeparameterTest, SaveClearsModifiedOnlyWhenWritten) {
    Doc->Geometrie().SetAL(450);
    ASSERT_TRUE(Doc->Modified());
    // A trailing slash inside a missing folder makes the path unwritable. The failure returns
    // false, keeps Modified set and is shown exactly once through the fixture's Shown list.
    EXPECT_FALSE(Doc->SaveToFile(File("missing-folder/x/../p.zeth/")));
    EXPECT_TRUE(Doc->Modified());
    EXPECT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Doc->SaveToFile(File("p.zeth")));
    EXPECT_FALSE(Doc->Modified());
}

TEST_F(RuntimeparameterTest, LoadCasesRoundTripThroughTheStream) {
    TLastfallParameter& Case = Doc->LastfaelleAgraffe().Add();
    Case.SetDefaults();
    Case.SetPosition(7);
    Case.SetUtilisation(87.25);
    Case.SetLoadCombination(lcWindsogTemperatur);
    Case.AddMessage("a, b");
    Case.AddMessage("c");
    TSchnittkraftparameter& Force = Case.AddSchnittkraft();
    Force.SetDefaults();
    Force.SetVz(-12.5);
    Force.SetExcludeZ(true);
    Doc->Lastfaelle().Add().SetDuebelGUID("{X}");

    TMemoryStream Stream;
    ASSERT_TRUE(Doc->SaveToStream(Stream));
    // The bytes are copied before loading so the next check can show that LoadFromStream leaves
    // the stream's content as it was.
    const std::vector<uint8_t> Sent = Stream.Bytes();
    TRuntimeparameter Loaded;
    ASSERT_TRUE(Loaded.LoadFromStream(Stream));
    EXPECT_EQ(Stream.Bytes(), Sent);
    ASSERT_EQ(Loaded.LastfaelleAgraffe().GetCount(), 1);
    const TLastfallParameter& Back = Loaded.LastfaelleAgraffe().GetItem(0);
    EXPECT_EQ(Back.GetPosition(), 7);
    EXPECT_DOUBLE_EQ(Back.GetUtilisation(), 87.25);
    // The wind Psi factor was never set explicitly and still reads 1.0 after the round trip.
    EXPECT_DOUBLE_EQ(Back.GetPsiWind(), 1.0);
    // A message containing a comma comes back whole, so the stored list is not split at its
    // commas, and the case reads as having errors.
    EXPECT_EQ(Back.GetMessageList(), (std::vector<std::string>{"a, b", "c"}));
    EXPECT_TRUE(Back.GetHasErrors());
    ASSERT_EQ(Back.GetSchnittkraftCount(), 1);
    EXPECT_DOUBLE_EQ(Back.GetSchnittkraft(0).GetVz(), -12.5);
    EXPECT_TRUE(Back.GetSchnittkraft(0).GetExcludeZ());
    ASSERT_EQ(Loaded.Lastfaelle().GetCount(), 1);
    EXPECT_EQ(Loaded.Lastfaelle().GetItem(0).GetDuebelGUID(), "{X}");
    EXPECT_EQ(Loaded.LastfaelleHS().GetCount(), 0);
    // The next case continues below the stored keys, its section force's included.
    EXPECT_EQ(Loaded.LastfaelleAgraffe().Add().Node()->Id(), -3);
}

// Loading matches each root by id, not by position. The foreign Geometrie and Project values
// arrive, and the extra root -42 is kept and written out again on the next save. Missing roots are
// created with their names and child lists, Bemessung with its four brackets. The earlier load
// case goes away because the file has none. The load itself shows no message, sends no
// notification and leaves the document unmodified.
TEST_F(RuntimeparameterTest, RootNodesAreFoundByIdAndMissingOnesCreated) {
    // A file with the roots in another order, an extra root and no "Lastfaelle" roots at all.
    TUniversalList Foreign(nullptr);
    Foreign.Add(-5, 0, 0, "Geometrie")->SetShortLongInt(777, TGeometrieParameter::AbstandX.Id);
    Foreign.Add(-42, 0, 3, "Extra")->SetShortText("kept", 1);
    Foreign.Add(-1, 0, 0, "Project")->SetShortText("P", TProjectParameter::Projektbezeichnung.Id);
    ASSERT_TRUE(Foreign.SaveToFile(File("foreign.zeth"), true, "", false, 0));

    Doc->Lastfaelle().Add();
    EXPECT_TRUE(Doc->LoadFromFile(File("foreign.zeth")));
    EXPECT_EQ(Doc->Geometrie().GetAbstandX(), 777);
    EXPECT_EQ(Doc->Project().GetProjektbezeichnung(), "P");
    EXPECT_EQ(Doc->Lastfaelle().GetCount(), 0);
    EXPECT_TRUE(Doc->LastfaelleHS().Node()->ChildList() != nullptr);
    EXPECT_EQ(Doc->LastfaelleHS().Node()->Name(), "LastfaelleHS");
    EXPECT_EQ(Doc->Bemessung().GetWandhalterlist().GetCount(), 4);
    // Nine standard roots plus the extra one.
    EXPECT_EQ(Doc->List().Count(), 10);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Doc->Modified());

    ASSERT_TRUE(Doc->SaveToFile(File("again.zeth")));
    TRuntimeparameter Again;
    ASSERT_TRUE(Again.LoadFromFile(File("again.zeth")));
    TUniversalObject* Extra = Again.List().FindById(-42, 0, true);
    ASSERT_NE(Extra, nullptr);
    std::string Text;
    Extra->GetShortText(1, Text);
    EXPECT_EQ(Text, "kept");
}

// Two files fail to load: one that is missing, and one whose signature is followed by content that
// is not a valid list. Both make LoadFromFile return false. In each case the open project's name,
// its load case and the Modified flag survive, and the update count returns to 0.
TEST_F(RuntimeparameterTest, FailedLoadKeepsTheOpenProjectAndReportsFailure) {
    Doc->Project().SetProjektbezeichnung("open project");
    Doc->Lastfaelle().Add().SetUtilisation(50.0);
    {
        std::ofstream Out(File("damaged.zeth"), std::ios::binary);
        Out << "WRZL\x10\x00\x00\x00garbage";
    }
    for (const std::string& Name : {File("does-not-exist.zeth"), File("damaged.zeth")}) {
        EXPECT_FALSE(Doc->LoadFromFile(Name)) << Name;
        EXPECT_TRUE(Doc->Modified()) << Name;
        EXPECT_EQ(Doc->Project().GetProjektbezeichnung(), "open project");
        ASSERT_EQ(Doc->Lastfaelle().GetCount(), 1);
        EXPECT_DOUBLE_EQ(Doc->Lastfaelle().GetItem(0).GetUtilisation(), 50.0);
        EXPECT_EQ(Doc->UpdateCount(), 0);
    }
    // Each failure was shown once, by the store itself.
    ASSERT_EQ(Shown.size(), 2u);
    // The first message names the file that could not be opened.
    EXPECT_NE(Shown[0].find("does-not-exist.zeth"), std::string::npos);
}

// With MessageMode off, the store shows nothing and the document raises EProjectLoadError instead.
// The update bracket is still closed, and the nine roots remain.
TEST_F(RuntimeparameterTest, LoadWithoutUserInterfaceRaises) {
    TMemoryStream Damaged;
    const std::string Bytes = "not a list file";
    Damaged.Write(Bytes.data(), Bytes.size());
    {
        const TScopedStoreErrorPolicy Policy({.MessageMode = false});
        EXPECT_THROW(Doc->LoadFromStream(Damaged), EProjectLoadError);
    }
    EXPECT_EQ(Doc->UpdateCount(), 0);
    EXPECT_EQ(Doc->List().Count(), 9);
}

// Clear drops the root nodes and leaves each section without a node: getters read their fallbacks,
// counts read 0, and adding a load case throws std::logic_error. BindSections recreates the nine
// roots, and with them the two substructure parts.
TEST_F(RuntimeparameterTest, ClearLeavesUnboundSectionsThatReadMissingValues) {
    Doc->Geometrie().SetAbstandX(650);
    Doc->Lastfaelle().Add();
    Doc->Clear();
    EXPECT_EQ(Doc->Geometrie().Node(), nullptr);
    EXPECT_EQ(Doc->Geometrie().GetAbstandX(), 0);
    EXPECT_EQ(Doc->Lastfaelle().GetCount(), 0);
    EXPECT_THROW(Doc->Lastfaelle().Add(), std::logic_error);
    Doc->BindSections();
    EXPECT_EQ(Doc->List().Count(), 9);
    EXPECT_EQ(Doc->Lastfaelle().Add().Node()->Id(), -2);
    EXPECT_EQ(Doc->Bemessung().GetUKlist().GetCount(), 2);
}

// Loading the same file twice must wrap each stored part once, not append. That leaves four
// brackets with the last id -4, index 4 out of range, and still four children under Bemessung.
TEST_F(RuntimeparameterTest, ReloadingWrapsEachStoredPartOnce) {
    ASSERT_TRUE(Doc->SaveToFile(File("parts.zeth")));
    for (int Pass = 0; Pass < 2; ++Pass) ASSERT_TRUE(Doc->LoadFromFile(File("parts.zeth")));
    const TInternalWandhalterlist& Brackets = Doc->Bemessung().GetWandhalterlist();
    EXPECT_EQ(Brackets.GetCount(), 4);
    EXPECT_EQ(Brackets.GetItem(3)->GetId(), -4);
    EXPECT_THROW(Brackets.GetItem(4), std::out_of_range);
    EXPECT_THROW(Doc->Bemessung().GetBekleidunglist().GetItem(1), std::out_of_range);
    EXPECT_EQ(Doc->Bemessung().Node()->GetChildList().Count(), 4);
}

// SetDefaults empties the load cases, both their wrapper list and the root's child nodes, and
// resets the parts to the four brackets. Inside the bracket none of this notifies.
TEST_F(RuntimeparameterTest, NewProjectResetsPartsAndEmptiesLoadCases) {
    Doc->Lastfaelle().Add().AddSchnittkraft();
    Doc->BeginUpdate();
    Doc->SetDefaults();
    Doc->EndUpdate();
    EXPECT_EQ(Doc->Lastfaelle().GetCount(), 0);
    EXPECT_EQ(Doc->Lastfaelle().Node()->GetChildList().Count(), 0);
    EXPECT_EQ(Doc->Bemessung().GetWandhalterlist().GetCount(), 4);
    EXPECT_EQ(Doc->Bemessung().Node()->GetChildList().Count(), 4);
    EXPECT_EQ(Changes, 0);
}

// Builds a five-plug catalog whose GUIDs sit in short text 6 of each node. With it attached,
// SetDefaults selects positions 2 and 3, the only positions of DefaultDuebelauswahl's choice that
// exist.
TEST_F(RuntimeparameterTest, NewProjectSelectsPlugsFromTheCatalog) {
    TUniversalList Plugs(nullptr);
    for (int32_t Index = 0; Index < 5; ++Index)
        Plugs.Add(-2 - Index, 0, 0, "Plug")->SetShortText("{P" + std::to_string(Index) + "}", 6);
    ASSERT_TRUE(Plugs.SaveToFile(File("plugs.q_db")));
    TDBFassadenDuebellist Catalog;
    ASSERT_TRUE(Catalog.LoadFromFile(File("plugs.q_db")));
    Doc->Bemessung().SetPlugCatalog(&Catalog);
    Doc->SetDefaults();
    EXPECT_EQ(Doc->Bemessung().GetDuebelauswahl(), "{P2},{P3}");
}

}  // namespace
}  // namespace zeth::test
