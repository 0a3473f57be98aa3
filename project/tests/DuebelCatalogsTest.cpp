// The facade-plug, undercut-anchor, article and product-range catalogs and the base
// materials.
#include "project/DuebelCatalogs.h"

#include <gtest/gtest.h>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "project/GetResources.h"
#include "project/UGMaterial.h"
#include "objectstore/tests/StoreFixture.h"
#include "platform/tests/TestEnvironment.h"
#include "project/tests/NodeFixture.h"

namespace zeth {
namespace {

namespace G = UGMaterialGUID;

// A record reads only descriptors of its own list and of the kind they name.
template <class Record, class Property>
concept ReadsValue = requires(const Record& R, Property P) { R.GetValue(P); };
// Compile-time checks: a facade-plug record's GetValue accepts plug and general dowel descriptors.
// It rejects an article descriptor and a facade-part descriptor, so a lookup with the wrong kind
// of key does not build.
static_assert(ReadsValue<TDBFassadenDuebelItem, TDBDuebelItem::TIntProperty>);
static_assert(ReadsValue<TDBFassadenDuebelItem, decltype(DuebelProp::GammaMc)>);
static_assert(!ReadsValue<TDBFassadenDuebelItem, decltype(ArtikelProp::DuebelId)>);
static_assert(!ReadsValue<TDBFassadenDuebelItem, TIntPropertyOf<class TFassadenteil>>);

// Concrete C12/15 gets its own block; every other concrete detail, even an empty one, falls to
// C16. Mz NF at 12 N/mm² joins the 20 N/mm² block. HLz 2DS and KSL 8DF each have a single block
// whatever the detail. An empty group, or one not in the table, gives None.
TEST(TDBFassadenDuebelItem, BlockChoiceForConcreteAndEachMasonryDetail) {
    struct Case {
        const char* Group;
        const char* Detail;
        TDuebelBlock Block;
    } cases[] = {
        {G::Concrete, G::C12_15, TDuebelBlock::C12},
        {G::Concrete, G::C16_20, TDuebelBlock::C16},
        {G::Concrete, G::C50_60, TDuebelBlock::C16},
        {G::Concrete, "", TDuebelBlock::C16},
        {G::MzNF, G::N10, TDuebelBlock::Mz10},
        {G::MzNF, G::N20, TDuebelBlock::Mz20},
        {G::MzNF, G::N12, TDuebelBlock::Mz20},
        {G::KsNF, G::N10, TDuebelBlock::KsNf10},
        {G::KsNF, G::N20, TDuebelBlock::KsNf20},
        {G::Ks2DS, G::N10, TDuebelBlock::Ks2Ds10},
        {G::Ks2DS, G::N20, TDuebelBlock::Ks2Ds20},
        {G::HLz2DS, G::N12, TDuebelBlock::Hlz12},
        {G::HLz2DS, G::N10, TDuebelBlock::Hlz12},
        {G::KSL8DF, G::C12_15, TDuebelBlock::Ksl12},
        {"", G::N10, TDuebelBlock::None},
        {"{D4470F2E-5189-4609-95DA-BE081D11660c}", G::C12_15, TDuebelBlock::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectDuebelBlock(c.Group, c.Detail), c.Block) << c.Group << " " << c.Detail;
}

// Filling ids 40 to 125 with their own numbers makes each answer the property id it was read from.
TEST(TDBFassadenDuebelItem, NecessaryValuesComeFromTheChosenBlock) {
    test::TPartNode<TDBFassadenDuebelItem> plug;
    TUniversalObject& n = *plug->GetNode();
    // Each id holds its own number, so the answer names the id it came from.
    for (int32_t id = 40; id <= 125; ++id) n.SetShortLongInt(id, id);

    EXPECT_EQ(plug->GetNecessaryThickness(G::Concrete, G::C12_15), 43);
    EXPECT_EQ(plug->GetNecessaryThickness(G::Concrete, G::C25_30), 50);
    EXPECT_EQ(plug->GetNecessaryEdgeDistance(G::Concrete, G::C12_15, 1), 45);
    EXPECT_EQ(plug->GetNecessaryEdgeDistance(G::Concrete, G::C20_25, 7), 52);
    // In concrete the arrangement does not change the id: arrangements 1, 2 and 13 all read 46 for
    // C12/15.
    for (int32_t arrangement : {1, 2, 13}) {
        EXPECT_EQ(plug->GetNecessarySpacing1(G::Concrete, G::C12_15, arrangement), 46);
        EXPECT_EQ(plug->GetNecessarySpacing2(G::Concrete, G::C12_15, arrangement), 46);
        EXPECT_EQ(plug->GetNecessarySpacing2(G::Concrete, G::C16_20, arrangement), 53);
    }
    // Mz NF with 12 N/mm² takes the 20 N/mm² block (63); KSL 8DF always block 117.
    EXPECT_EQ(plug->GetNecessaryThickness(G::MzNF, G::N12), 65);
    // In masonry the arrangement picks different ids: arrangement 2 reads 70 where arrangement 1
    // reads 67, and KSL 8DF arrangement 3 reads 122 and 123 where arrangement 1 reads 120 for both
    // spacings.
    EXPECT_EQ(plug->GetNecessaryEdgeDistance(G::MzNF, G::N12, 1), 67);
    EXPECT_EQ(plug->GetNecessaryEdgeDistance(G::MzNF, G::N12, 2), 70);
    EXPECT_EQ(plug->GetNecessarySpacing1(G::KSL8DF, G::N20, 1), 120);
    EXPECT_EQ(plug->GetNecessarySpacing2(G::KSL8DF, G::N20, 1), 120);
    EXPECT_EQ(plug->GetNecessarySpacing1(G::KSL8DF, G::N20, 3), 122);
    EXPECT_EQ(plug->GetNecessarySpacing2(G::KSL8DF, G::N20, 3), 123);
    EXPECT_EQ(plug->GetNecessaryThickness(G::KsNF, G::N10), 74);
    // A group not in the table, or an empty group and detail, gives no block and so 0.
    EXPECT_EQ(plug->GetNecessaryThickness("{unknown}", G::N10), 0);
    EXPECT_EQ(plug->GetNecessarySpacing1("", "", 1), 0);
}

TEST(TDBFassadenDuebelItem, DescribedFlagsAndSteel) {
    test::TPartNode<TDBFassadenDuebelItem> plug;
    EXPECT_FALSE(plug->IsDescribedC12());
    // Arguments are value, then id: booleans at ids 117 and 47 mark the KSL 12 and C16 blocks as
    // described. Hlz12 stays undescribed, and None is never described.
    plug->GetNode()->SetShortBoolean(true, 117);
    plug->GetNode()->SetShortBoolean(true, 47);
    EXPECT_TRUE(plug->IsDescribedKsl12());
    EXPECT_TRUE(plug->IsDescribedC16());
    EXPECT_FALSE(plug->IsDescribedHlz12());
    EXPECT_FALSE(plug->IsDescribed(TDuebelBlock::None));

    // Here the id comes first: 10.0 stored at id 2 reads back as a maximum hole diameter of 10.5.
    plug->GetNode()->SetShortDouble(2, 10.0);
    EXPECT_EQ(plug->GetMaxHoleDiameter(), 10.5);
    // Only a stored 1 reads as steel 1; 0, 2 and −1 all read as 0.
    for (const auto& [stored, steel] : {std::pair{1, 1}, {0, 0}, {2, 0}, {-1, 0}}) {
        plug->GetNode()->SetShortLongInt(stored, DuebelProp::Steel.Id);
        EXPECT_EQ(plug->GetSteel(), steel) << stored;
    }
    // Both C12 values read the same id, 44, so one stored 140 answers both.
    plug->GetNode()->SetShortLongInt(140, 44);
    EXPECT_EQ(plug->GetCcrNC12(), 140);
    EXPECT_EQ(plug->GetNRkPC12(), 140);
}

class DuebelCatalogFile : public testing::StoreTest {
  protected:
    test::TempDir Dir;
};

TEST_F(DuebelCatalogFile, ItemsByIndexAndLaterOfTwoEqualGUIDs) {
    // Three entries, where the first and the third share the GUID {A}.
    const std::string path = Dir.dir() + FassadenDuebelFileName;
    {
        TUniversalList list(nullptr);
        list.Add(1, 0, 0, "first")->SetShortText("{A}", PropIdentityGUID.Id);
        list.Add(2, 0, 0, "second")->SetShortText("{B}", PropIdentityGUID.Id);
        list.Add(3, 0, 0, "third")->SetShortText("{A}", PropIdentityGUID.Id);
        ASSERT_TRUE(list.SaveToFile(path, true, "", false, 0));
    }
    TDBFassadenDuebellist catalog;
    ASSERT_TRUE(catalog.LoadFromFile(path));
    EXPECT_EQ(catalog.GetCount(), 3);
    // Indexes below 0 or at the count give null rather than failing.
    EXPECT_EQ(catalog.GetItem(-1), nullptr);
    EXPECT_EQ(catalog.GetItem(3), nullptr);
    EXPECT_EQ(catalog.GetItem(1)->GetName(), "second");
    // With two equal GUIDs the later entry, id 3, wins. The match is case-sensitive, so {a} finds
    // nothing.
    EXPECT_EQ(catalog.FindByGUID("{A}")->GetId(), 3);
    EXPECT_EQ(catalog.FindByGUID("{a}"), nullptr);

    // A missing catalog is an empty one, with an empty file in its place.
    TDBHinterschnittduebellist missing;
    ASSERT_TRUE(missing.LoadFromFile(Dir.dir() + "Data/" + HinterschnittDuebelFileName));
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_EQ(missing.GetItem(0), nullptr);
}

// There are six groups, and the concrete flag holds for group 0 but not for group 5. GetGroup
// returns null outside 0 to 5. FindGroup does not match a detail GUID, while FindDetail carries
// its group's concrete flag.
TEST(TDBUGMateriallist, GroupsAndDetails) {
    TDBUGMateriallist table{TTextLookup()};
    ASSERT_EQ(table.GetGroupCount(), 6);
    EXPECT_EQ(table.GetGroup(0)->GUID, G::Concrete);
    EXPECT_TRUE(table.GetGroup(0)->IsConcrete);
    EXPECT_FALSE(table.GetGroup(5)->IsConcrete);
    EXPECT_EQ(table.GetGroup(6), nullptr);
    EXPECT_EQ(table.GetGroup(-1), nullptr);
    EXPECT_EQ(table.FindGroup(G::HLz2DS), table.GetGroup(4));
    EXPECT_EQ(table.FindGroup(G::C12_15), nullptr);
    ASSERT_NE(table.FindDetail(G::C50_60), nullptr);
    EXPECT_TRUE(table.FindDetail(G::C50_60)->IsConcrete);
    EXPECT_FALSE(table.FindDetail(G::N12)->IsConcrete);

    // Concrete lists nine details from C12/15 to C50_60; KS NF has two and KSL 8DF one. An empty
    // or unknown group gives an empty list.
    const auto concrete = table.FillDetails(G::Concrete);
    ASSERT_EQ(concrete.size(), 9u);
    EXPECT_EQ(concrete.front().Item->GUID, G::C12_15);
    EXPECT_EQ(concrete.back().Item->GUID, G::C50_60);
    const auto masonry = table.FillDetails(G::KsNF);
    ASSERT_EQ(masonry.size(), 2u);
    EXPECT_EQ(masonry[1].Item->GUID, G::N20);
    EXPECT_EQ(table.FillDetails(G::KSL8DF).size(), 1u);
    EXPECT_TRUE(table.FillDetails("").empty());
    EXPECT_TRUE(table.FillDetails("{unknown}").empty());
    EXPECT_EQ(table.FillGroups().size(), 6u);
}

TEST(TDBUGMateriallist, RebuildKeepsTheEntriesHandedOut) {
    TDBUGMateriallist table{TTextLookup()};
    const auto groups = table.FillGroups();
    const TDBUGMaterialDetailItem* detail = table.FindDetail(G::N10);
    // The lookup turns a text id into its digits, so the name "18" shows that the N10 detail's
    // name comes from text id 18.
    table.BuildTable([](int32_t Id) { return std::to_string(Id); });
    EXPECT_EQ(detail->Name, "18");
    // Rebuilding renames the entries in place: the group and detail pointers taken before it still
    // point at the same entries, and their GUIDs are kept.
    EXPECT_EQ(table.FillGroups()[3].Item, groups[3].Item);
    EXPECT_EQ(table.FindDetail(G::N10), detail);
    EXPECT_EQ(detail->GUID, G::N10);
}

// Names come from the text module; a change of language renames the entries in place.
TEST(TDBUGMateriallist, NamesFollowTheLanguage) {
    // ZETH_PREFIX points at the staged install, where CreateGetResources finds the text module;
    // HasTexts guards against running without it.
    test::ScopedEnv env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};
    const auto resources = CreateGetResources(2, true);
    ASSERT_TRUE(resources->HasTexts());
    TDBUGMateriallist table(resources->Lookup());
    const TDBUGMaterialItem* concrete = table.GetGroup(0);
    EXPECT_EQ(concrete->Name, "Concrete");
    EXPECT_EQ(table.FillDetails(G::Concrete).front().Name, "C12/15");
    EXPECT_EQ(table.FillDetails(G::MzNF).front().Name, "10 N/mm²");

    // After the change of language and a rebuild, the same group entry carries the German name.
    resources->SetLanguage(false);
    table.BuildTable(resources->Lookup());
    EXPECT_EQ(table.GetGroup(0), concrete);
    EXPECT_EQ(concrete->Name, "Beton");
    EXPECT_EQ(table.FillGroups()[0].Name, "Beton");
}

TEST(TDBDuebelItem, SteelText) {
    test::ScopedEnv env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};
    const auto resources = CreateGetResources(2, true);
    test::TPartNode<TDBHinterschnittDuebelItem> anchor;
    // With no steel stored the text is the galvanized one; a stored 1 gives A4.
    EXPECT_EQ(anchor->GetSteelText(resources->Lookup()), "Galvanized");
    anchor->GetNode()->SetShortLongInt(1, DuebelProp::Steel.Id);
    EXPECT_EQ(anchor->GetSteelText(resources->Lookup()), "A4");
}

}  // namespace
}  // namespace zeth
