#include "calc/PLZList.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "objectstore/tests/StoreFixture.h"
#include "platform/Folders.h"

using namespace zeth;
namespace fs = std::filesystem;

namespace {

// Points the install prefix and the user's data folder at a fresh temporary folder.
class PLZListTest : public zeth::testing::StoreTest {
  protected:
    PLZListTest() {
        Root = fs::temp_directory_path() / ("zeth-plz-" + std::to_string(::getpid()));
        fs::remove_all(Root);
        SaveEnv("ZETH_PREFIX", Root / "prefix");
        SaveEnv("XDG_DATA_HOME", Root / "data");
    }
    ~PLZListTest() override {
        for (const auto& [name, value] : Saved)
            value.empty() ? ::unsetenv(name.c_str()) : ::setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(Root);
    }

    void SaveEnv(const std::string& Name, const fs::path& Value) {
        const char* old = std::getenv(Name.c_str());
        Saved.emplace_back(Name, old ? old : "");
        ::setenv(Name.c_str(), Value.c_str(), 1);
    }

    // A small table: two complete entries and one without a wind zone.
    static void WriteTable(const std::string& Folder) {
        fs::create_directories(Folder);
        TUniversalList list;
        const struct {
            const char *Plz, *Ort, *Zone;
        } rows[] = {{"10115", "Berlin", "2"}, {"25980", "Sylt", "4b"}, {"80331", "München", nullptr}};
        for (const auto& r : rows) {
            TUniversalObject* node = list.AddNew(nullptr, 0, r.Plz);
            node->SetShortText(r.Plz, PropPLZ);
            node->SetShortText(r.Ort, PropPLZOrt);
            if (r.Zone) node->SetShortText(r.Zone, PropPLZWindzone);
        }
        ASSERT_TRUE(list.SaveToFile(Folder + PLZFileName));
    }

    fs::path Root;
    std::vector<std::pair<std::string, std::string>> Saved;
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
    EXPECT_EQ(GetPLZ(nullptr), "");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(PLZListTest, NonLocalInstallationReadsTheUsersSharedFolder) {
    WriteTable(GetDataDir(false));
    TPLZList plz;
    EXPECT_TRUE(plz.Load(false));
    EXPECT_EQ(plz.Count(), 3);
    TPLZList local;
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
        EXPECT_TRUE(zones.count(GetPLZWindzone(item))) << GetPLZ(item) << " " << GetPLZWindzone(item);
    }
    EXPECT_TRUE(Messages.empty());
}
