// The user's part catalogs and the project's part lists with their default parts.
#include "project/PartCatalogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/StoreFixture.h"
#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

namespace fs = std::filesystem;

// A user folder of its own for every test.
class PartCatalogs : public testing::StoreTest {
  protected:
    test::TempDir Home;
    // Pointing XDG_DATA_HOME at the temporary folder puts every catalog under Home's "Zeth/"
    // folder.
    test::ScopedEnv Env{{"XDG_DATA_HOME", Home.dir()}};

    std::string CatalogPath(const char* FileName) const { return Home.dir() + "Zeth/" + FileName; }
};

// The GUIDs of the default fixed and sliding brackets. They are compared with the defaults and
// with what is written to the catalog.
constexpr const char* FixedGUID = "{FA2575F0-9733-4A82-A2DF-96AD8C122036}";
constexpr const char* SlidingGUID = "{6C3113BF-56FB-4CD9-99D7-E8557A23E292}";

TEST_F(PartCatalogs, AddGivesNewKeysAndGUIDs) {
    TWandhalterlist catalog;
    // Loading succeeds although the fresh folder holds no catalog file yet.
    ASSERT_TRUE(catalog.LoadFromFile(CatalogPath(TWandhalterlist::FileName)));
    TWandhalter* first = catalog.Add();
    TWandhalter* second = catalog.Add();
    EXPECT_EQ(first->GetId(), -2);
    EXPECT_EQ(second->GetId(), -3);
    EXPECT_EQ(first->GetName(), "Wandhalter");
    EXPECT_EQ(first->GetNode()->NodeType(), 0);
    // Each Add gives a new GUID; the keys run down from -2 and the default name comes from the
    // part type.
    EXPECT_NE(first->GetGUID(), second->GetGUID());
    EXPECT_EQ(catalog.GetCount(), 2);
    EXPECT_THROW(catalog.GetItem(2), std::out_of_range);

    // Of two entries with one GUID the later one is found; Delete removes exactly the one given.
    second->SetGUID(first->GetGUID());
    EXPECT_EQ(catalog.FindByGUID(first->GetGUID()), second);
    catalog.Delete(first);
    EXPECT_EQ(catalog.GetCount(), 1);
    EXPECT_EQ(catalog.GetItem(0), second);
    EXPECT_EQ(catalog.GetList().GetItem(0), second->GetNode());
    EXPECT_EQ(catalog.FindByGUID("{00000000-0000-0000-0000-000000000000}"), nullptr);
}

TEST_F(PartCatalogs, CatalogsSurviveSaveAndLoad) {
    {
        TUnterkonstruktionList catalog;
        catalog.LoadFromFile(CatalogPath(TUnterkonstruktionList::FileName));
        TUnterkonstruktion* p = catalog.Add();
        p->SetProfileType(TUKProfileType::HollowEnd);
        p->SetA(80);
        ASSERT_TRUE(catalog.Save());
    }
    TUnterkonstruktionList catalog;
    ASSERT_TRUE(catalog.LoadFromFile(CatalogPath(TUnterkonstruktionList::FileName)));
    ASSERT_EQ(catalog.GetItemCount(), 1);
    EXPECT_EQ(catalog.GetItem(0)->GetProfileType(), TUKProfileType::HollowEnd);
    // A part added without a name keeps the default name "UK" through saving and loading.
    EXPECT_EQ(catalog.GetItem(0)->GetName(), "UK");
}

// The project's part lists over the child lists of a document's section.
struct TProjectLists {
    TUniversalList Nodes{nullptr};
    TInternalWandhalterlist Brackets;
    TInternalUKlist Profiles;
    TInternalSchienenlist Rails;
    TInternalBekleidunglist Claddings;

    // Each sub list hangs under a node with key -Type - 1 and type Type; Type 1, for example, gets
    // key -2.
    TUniversalList* SubList(int32_t Type) {
        TUniversalObject* node = Nodes.Add(-Type - 1, 0, Type, "sub");
        return &node->GetChildList();
    }
    // An ASSERT inside this void helper ends only the helper, not the calling test.
    void AttachAll() {
        ASSERT_TRUE(Brackets.Attach(SubList(1)));
        ASSERT_TRUE(Profiles.Attach(SubList(2)));
        ASSERT_TRUE(Rails.Attach(SubList(3)));
        ASSERT_TRUE(Claddings.Attach(SubList(4)));
    }
};

TEST_F(PartCatalogs, EmptyProjectListsReceiveTheDefaultParts) {
    TProjectLists lists;
    lists.AttachAll();
    // Empty lists are filled on Attach: four brackets, two profiles, two rails and one cladding.
    ASSERT_EQ(lists.Brackets.GetCount(), 4);
    ASSERT_EQ(lists.Profiles.GetCount(), 2);
    ASSERT_EQ(lists.Rails.GetCount(), 2);
    EXPECT_TRUE(lists.Brackets.IsComplete());

    // The defaults differ by position: two fixed and two sliding brackets. The second sliding
    // bracket has t = 5 instead of 3.
    struct Bracket {
        int32_t Id;
        const char* Name;
        const char* GUID;
        TWandhalterType Type;
        int32_t B, E;
        double T;
    } brackets[] = {
        {-1, "L-Fest-150*50*150", FixedGUID, TWandhalterType::LFixed, 150, 100, 3},
        {-2, "L-Fest-150*50*150", FixedGUID, TWandhalterType::LFixed, 150, 100, 3},
        {-3, "L-Gleit-150*50*75", SlidingGUID, TWandhalterType::LSliding, 75, 0, 3},
        {-4, "L-Gleit-150*50*75", SlidingGUID, TWandhalterType::LSliding, 75, 0, 5},
    };
    for (int i = 0; i < 4; ++i) {
        const TWandhalter* p = lists.Brackets.GetItem(i);
        const Bracket& b = brackets[i];
        EXPECT_EQ(p->GetId(), b.Id);
        EXPECT_EQ(p->GetName(), b.Name);
        EXPECT_EQ(p->GetGUID(), b.GUID);
        EXPECT_EQ(p->GetBracketType(), b.Type);
        EXPECT_EQ(p->GetA(), 50);
        EXPECT_EQ(p->GetB(), b.B);
        EXPECT_EQ(p->GetC(), 150);
        EXPECT_EQ(p->GetE(), b.E);
        EXPECT_EQ(p->GetF(), 20);
        EXPECT_EQ(p->GetG(), 20);
        EXPECT_EQ(p->GetT(), b.T);
        EXPECT_EQ(p->GetDFloat(), 10.0);
        EXPECT_EQ(p->GetWeight(), 3.0);
        EXPECT_EQ(p->GetDepth(), 130);
    }
    EXPECT_EQ(lists.Profiles.GetItem(0)->GetGUID(), "{44276A6C-57C3-4102-A5DA-950DC6252BED}");
    EXPECT_EQ(lists.Profiles.GetItem(0)->GetName(), "T-100*50 (Middle)");
    EXPECT_EQ(lists.Profiles.GetItem(0)->GetProfileType(), TUKProfileType::TMiddle);
    EXPECT_EQ(lists.Profiles.GetItem(1)->GetGUID(), "{6B1331E0-5F3B-49A0-940A-ED5D482DFC2F}");
    EXPECT_EQ(lists.Profiles.GetItem(1)->GetId(), -2);
    EXPECT_EQ(lists.Profiles.GetItem(1)->GetProfileType(), TUKProfileType::TEnd);
    EXPECT_EQ(lists.Profiles.GetItem(1)->GetDepth(), 80);
    for (int i = 0; i < 2; ++i) {
        const TSchiene* r = lists.Rails.GetItem(i);
        EXPECT_EQ(r->GetId(), -1 - i);
        EXPECT_EQ(r->GetName(), "C");
        EXPECT_EQ(r->GetGUID(), "{97852B45-F007-4146-A504-5FFE897331D8}");
        EXPECT_EQ(r->GetShearCentreDistance(), 1.0);
        EXPECT_EQ(r->GetTorsionInertia(), 1.0);
        EXPECT_EQ(r->GetDepth(), 30);
    }
    const TBekleidung* c = lists.Claddings.GetItem(0);
    EXPECT_EQ(c->GetName(), "default");
    EXPECT_EQ(c->GetGUID(), "{67812219-524B-4495-93A4-5D5BE5CCA63D}");
    EXPECT_EQ(c->GetAnchorageDepth(), 10);
    EXPECT_EQ(c->GetDensity(), 0);
}

TEST_F(PartCatalogs, ProjectListsWrapStoredPartsAndCheckPositions) {
    TProjectLists lists;
    TUniversalList* sub = lists.SubList(1);
    sub->Add(-7, 0, 0, "stored")->SetShortText("{11111111-2222-3333-4444-555555555555}", PropIdentityGUID.Id);
    ASSERT_TRUE(lists.Brackets.Attach(sub));
    EXPECT_EQ(lists.Brackets.GetCount(), 1);
    EXPECT_EQ(lists.Brackets.GetItem(0)->GetName(), "stored");
    // A file with fewer parts than positions is seen before an index runs past the end.
    EXPECT_FALSE(lists.Brackets.IsComplete());
    EXPECT_THROW(lists.Brackets.GetItem(3), std::out_of_range);

    // Clear also deletes the nodes of the sub list, so the next Attach finds it empty and fills in
    // the defaults.
    lists.Brackets.Clear();
    EXPECT_EQ(sub->Count(), 0);
    ASSERT_TRUE(lists.Brackets.Attach(sub));
    EXPECT_EQ(lists.Brackets.GetCount(), 4);

    // Detached, the list answers no parts and leaves the nodes alone; attaching again wraps
    // what the list holds, without the wrappers of before.
    lists.Brackets.Detach();
    EXPECT_EQ(lists.Brackets.GetCount(), 0);
    EXPECT_EQ(sub->Count(), 4);
    ASSERT_TRUE(lists.Brackets.Attach(sub));
    // Attaching twice does not duplicate the wrappers: the count stays 4, and item 3 wraps node 3
    // of the sub list.
    ASSERT_TRUE(lists.Brackets.Attach(sub));
    EXPECT_EQ(lists.Brackets.GetCount(), 4);
    EXPECT_EQ(lists.Brackets.GetItem(3)->GetNode(), sub->GetItem(3));
    EXPECT_THROW(lists.Brackets.GetItem(4), std::out_of_range);
}

// The project's one cladding copies the first entry of the user catalog: its name, GUID and
// density. AnchorageDepth15 becomes a depth of 15.
TEST_F(PartCatalogs, DefaultCladdingIsTheFirstOfTheUserCatalog) {
    {
        TBekleidunglist catalog;
        catalog.LoadFromFile(CatalogPath(TBekleidunglist::FileName));
        TBekleidung* first = catalog.Add();
        first->SetName("Faserzement 12");
        first->SetDensity(1800);
        first->SetAnchorageDepth15(true);
        catalog.Add()->SetName("second");
        ASSERT_TRUE(catalog.Save());
    }
    TBekleidunglist catalog;
    catalog.LoadFromFile(CatalogPath(TBekleidunglist::FileName));
    TProjectLists lists;
    lists.AttachAll();
    const TBekleidung* c = lists.Claddings.GetItem(0);
    EXPECT_EQ(c->GetName(), "Faserzement 12");
    EXPECT_EQ(c->GetGUID(), catalog.GetItem(0)->GetGUID());
    EXPECT_EQ(c->GetDensity(), 1800);
    EXPECT_EQ(c->GetAnchorageDepth(), 15);
    EXPECT_EQ(lists.Claddings.GetCount(), 1);
}

TEST_F(PartCatalogs, MissingPartsAreAddedOnceAndSavedOnce) {
    TProjectLists lists;
    lists.AttachAll();
    const std::string path = CatalogPath(TWandhalterlist::FileName);
    ASSERT_FALSE(fs::exists(path));
    // Asking for missing parts creates the catalog file empty when there is none.
    EXPECT_TRUE(lists.Brackets.HasMissingInCatalog());
    ASSERT_TRUE(fs::exists(path));  // created empty

    lists.Brackets.AddMissingToCatalog();
    TWandhalterlist catalog;
    catalog.LoadFromFile(path);
    // The four default brackets share two GUIDs, so only two entries are added, one fixed and one
    // sliding, with distinct keys.
    ASSERT_EQ(catalog.GetItemCount(), 2);
    EXPECT_EQ(catalog.GetItem(0)->GetName(), "L-Fest-150*50*150");
    EXPECT_EQ(catalog.GetItem(0)->GetGUID(), FixedGUID);
    EXPECT_EQ(catalog.GetItem(1)->GetName(), "L-Gleit-150*50*75");
    EXPECT_EQ(catalog.GetItem(1)->GetGUID(), SlidingGUID);
    EXPECT_EQ(catalog.GetItem(1)->GetB(), 75);
    EXPECT_NE(catalog.GetItem(0)->GetId(), catalog.GetItem(1)->GetId());
    EXPECT_FALSE(lists.Brackets.HasMissingInCatalog());

    // Nothing to add: the file is not written again.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(path, old);
    lists.Brackets.AddMissingToCatalog();
    EXPECT_EQ(fs::last_write_time(path), old);
}

TEST_F(PartCatalogs, DamagedCatalogIsNeitherCheckedNorOverwritten) {
    const std::string path = CatalogPath(TWandhalterlist::FileName);
    fs::create_directories(fs::path(path).parent_path());
    {
        std::ofstream out(path, std::ios::binary);
        out << "not a list file";
    }
    TProjectLists lists;
    lists.AttachAll();
    // A catalog that cannot be read is not checked. The fixture collects a message for it, and
    // AddMissingToCatalog leaves the file as it was.
    EXPECT_FALSE(lists.Brackets.HasMissingInCatalog());
    EXPECT_FALSE(Messages.empty());
    lists.Brackets.AddMissingToCatalog();
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a list file");
}

}  // namespace
}  // namespace zeth
