/*
 * Runs TPLZList against postal-code tables placed in temporary installation folders. The tables
 * are written with TUniversalList and read back through GetPLZ, GetPLZOrt and GetPLZWindzone.
 * Load(true) reads GetDataDir(true) and Load(false) reads GetDataDir(false). A missing or
 * unreadable file leaves the list empty, returns false and adds one message. A last test points
 * ZETH_PREFIX at the staged directory to check the shipped table.
 */
#include "calc/PLZList.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "objectstore/tests/StoreFixture.h"
#include "platform/Folders.h"
#include "platform/tests/TestEnvironment.h"

using namespace zeth;
namespace fs = std::filesystem;

namespace {

// An installation in temporary folders, without a postal-code table until a test writes one.
class PLZListTest : public zeth::testing::StoreTest {
  protected:
    // Temporary folders stand in for the installation for the lifetime of each test.
    test::TempInstallation Installation;

    // A small table: two complete entries and one without a wind zone.
    static void WriteTable(const std::string& Folder) {
        fs::create_directories(Folder);
        TUniversalList list;
        const struct {
            const char *Plz, *Ort, *Zone;
        } rows[] = {{"10115", "Berlin", "2"}, {"25980", "Sylt", "4b"}, {"80331", "München", nullptr}};
        for (const auto& r : rows) {
            // Each row becomes a node named by its postal code, with code, place and zone as
            // short-text properties.
            TUniversalObject* node = list.AddNew(nullptr, 0, r.Plz);
            node->SetShortText(r.Plz, PropPLZ);
            node->SetShortText(r.Ort, PropPLZOrt);
            // A row without a zone gets no zone property, and GetPLZWindzone then yields "".
            if (r.Zone) node->SetShortText(r.Zone, PropPLZWindzone);
        }
        ASSERT_TRUE(list.SaveToFile(Folder + PLZFileName));
    }
};

}  // namespace

TEST_F(PLZListTest, ReadsTheTableFromTheSharedDataFolder) {
    WriteTable(GetDataDir(true));
    TPLZList plz;
    ASSERT_TRUE(plz.Load(true));
    ASSERT_EQ(plz.Count(), 3);
    EXPECT_EQ(GetPLZ(plz.GetItem(0)), "10115");
    EXPECT_EQ(GetPLZOrt(plz.GetItem(0)), "Berlin");
    EXPECT_EQ(GetPLZWindzone(plz.GetItem(0)), "2");
    EXPECT_EQ(GetPLZWindzone(plz.GetItem(1)), "4b");
    EXPECT_EQ(GetPLZOrt(plz.GetItem(2)), "München");
    EXPECT_EQ(GetPLZWindzone(plz.GetItem(2)), "");
    // A null item yields empty text.
    EXPECT_EQ(GetPLZ(nullptr), "");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PLZListTest, NonLocalInstallationReadsTheUsersSharedFolder) {
    WriteTable(GetDataDir(false));
    TPLZList plz;
    EXPECT_TRUE(plz.Load(false));
    EXPECT_EQ(plz.Count(), 3);
    TPLZList local;
    // The table lies only in GetDataDir(false), so a local load finds nothing.
    EXPECT_FALSE(local.Load(true));
}

TEST_F(PLZListTest, MissingOrDamagedFileLeavesTheTableEmptyWithAMessage) {
    TPLZList plz;
    EXPECT_FALSE(plz.Load(true));
    EXPECT_EQ(plz.Count(), 0);
    ASSERT_EQ(Messages.size(), 1u);

    fs::create_directories(GetDataDir(true));
    std::ofstream(GetDataDir(true) + PLZFileName, std::ios::binary) << "not a list file at all";
    EXPECT_FALSE(plz.Load(true));
    EXPECT_EQ(plz.Count(), 0);
    // Each failed load adds one more message.
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(PLZListTest, ShippedTableHoldsAWindZoneForEveryPostalCode) {
    ::setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 1);
    TPLZList plz;
    ASSERT_TRUE(plz.Load(true));
    ASSERT_GT(plz.Count(), 100);
    const std::set<std::string> zones = {"1", "2", "2a", "3", "3a", "4", "4a", "4b"};
    for (int32_t i = 0; i < plz.Count(); ++i) {
        const TUniversalObject* item = plz.GetItem(i);
        EXPECT_EQ(GetPLZ(item).size(), 5u) << i;
        EXPECT_FALSE(GetPLZOrt(item).empty()) << GetPLZ(item);
        // Each entry must have a five-character code, a place, and a zone from this set.
        EXPECT_TRUE(zones.count(GetPLZWindzone(item))) << GetPLZ(item) << " " << GetPLZWindzone(item);
    }
    EXPECT_TRUE(Messages.empty());
}
