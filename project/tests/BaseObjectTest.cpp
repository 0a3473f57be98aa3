// Typed views over nodes: identity by GUID, copies and the list files behind catalogs.
#include "project/BaseObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/StoreFixture.h"
#include "platform/Guid.h"
#include "platform/tests/TestEnvironment.h"
#include "project/BaseList.h"

namespace zeth {
namespace {

namespace fs = std::filesystem;

// Until NewGUID the node has no identity text; name and id come straight from the node.
TEST(TBaseObject, IdentityIsTheTextOfProperty6) {
    TUniversalList list(nullptr);
    TBaseObject item;
    item.SetNode(list.Add(-2, 0, 0, "Halter"));
    EXPECT_EQ(item.GetGUID(), "");
    EXPECT_EQ(item.GetName(), "Halter");
    EXPECT_EQ(item.GetId(), -2);

    item.NewGUID();
    const std::string first = item.GetGUID();
    item.NewGUID();
    // Each NewGUID gives a new, well-formed GUID text.
    EXPECT_TRUE(IsGuidText(item.GetGUID()));
    EXPECT_NE(item.GetGUID(), first);

    item.SetName("Halter 2");
    EXPECT_EQ(item.GetNode()->Name(), "Halter 2");

    // A property 6 of another kind is no identity.
    TBaseObject other;
    other.SetNode(list.Add(-3, 0, 0, "other"));
    // A long int under the identity id is not read as a GUID.
    other.GetNode()->SetShortLongInt(7, PropIdentityGUID.Id);
    EXPECT_EQ(other.GetGUID(), "");
}

TEST(TBaseObject, AssignCopiesEverythingButTheKey) {
    TUniversalList list(nullptr);
    TBaseObject source;
    source.SetNode(list.Add(-2, 0, 5, "source"));
    source.NewGUID();
    // A property, a child and a grandchild are set up so the copy can be checked to take them all.
    source.GetNode()->SetShortDouble(168, 3.5);
    source.GetNode()->GetChildList().Add(-9, 0, 0, "child")->GetChildList().Add(-10, 0, 0, "grandchild");

    TBaseObject a, b;
    a.SetNode(list.Add(-3, 0, 0, "a"));
    b.SetNode(list.Add(-4, 0, 0, "b"));
    a.Assign(source);
    b.Assign(source);
    EXPECT_EQ(a.GetName(), "source");
    EXPECT_EQ(a.GetGUID(), source.GetGUID());
    EXPECT_EQ(b.GetGUID(), source.GetGUID());
    EXPECT_EQ(a.GetNode()->NodeType(), 5);
    EXPECT_EQ(a.GetNode()->ShortDouble(168), 3.5);
    ASSERT_EQ(a.GetNode()->GetChildList().Count(), 1);
    EXPECT_EQ(a.GetNode()->GetChildList().GetItem(0)->GetChildList().Count(), 1);
    // Each copy takes a key of its own in the list that holds it.
    EXPECT_NE(a.GetId(), source.GetId());
    EXPECT_NE(a.GetId(), b.GetId());
    // Both copies take ids below -10, the lowest id in the tree after the grandchild.
    EXPECT_LT(a.GetId(), -10);
    b.NewGUID();
    EXPECT_NE(b.GetGUID(), a.GetGUID());
}

// StoreTest provides LastMessage; each test gets its own temporary folder.
class BaseListFile : public testing::StoreTest {
  protected:
    test::TempDir Dir;
};

TEST_F(BaseListFile, MissingFileIsCreatedEmptyWithItsFolder) {
    // Neither a nor b exists yet; LoadFromFile creates them along with an empty file.
    const std::string path = Dir.dir() + "a/b/QWallHolder.q_db";
    TBaseList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(list.GetFileName(), path);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsLoadFailed());

    list.GetList().Add(-2, 0, 0, "x");
    ASSERT_TRUE(list.Save());
    // A second list reads the saved node back from the file.
    TBaseList again;
    ASSERT_TRUE(again.LoadFromFile(path));
    EXPECT_EQ(again.GetCount(), 1);
}

// Without a load there is no file name, so Save fails with the store's message.
TEST_F(BaseListFile, SaveBeforeLoadFails) {
    TBaseList list;
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(LastMessage(), "Ein Dateiname muß mindestens aus einem Buchstaben bestehen!");
}

TEST_F(BaseListFile, UncreatableFileAnswersFalse) {
    // A plain file as parent makes the path uncreatable.
    const std::string blocker = Dir.dir() + "file";
    std::ofstream(blocker) << "x";
    TBaseList list;
    EXPECT_FALSE(list.LoadFromFile(blocker + "/QSheathing.q_db"));
}

TEST_F(BaseListFile, UnreadableFileIsNeverSavedOver) {
    const std::string path = Dir.dir() + "QSheathing.q_db";
    std::ofstream(path, std::ios::binary) << "damaged";
    TBaseList list;
    // A damaged file still loads as true, but IsLoadFailed marks it.
    EXPECT_TRUE(list.LoadFromFile(path));
    EXPECT_TRUE(list.IsLoadFailed());
    EXPECT_EQ(LastMessage(), "Diese Datei ist keine gültige UniversalListe !");
    list.GetList().Add(-2, 0, 0, "x");
    // Save refuses after a failed load, so the damaged bytes stay on disk unchanged.
    EXPECT_FALSE(list.Save());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "damaged");
}

}  // namespace
}  // namespace zeth
