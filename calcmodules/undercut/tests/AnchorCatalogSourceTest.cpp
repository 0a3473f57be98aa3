// One call's undercut-anchor catalogs: each case gets a catalog of its own with the file's
// records, though only the first reads the file.
#include "calcmodules/undercut/Vosk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "objectstore/tests/StoreFixture.h"
#include "platform/Folders.h"
#include "platform/tests/TestEnvironment.h"

using namespace zeth;
namespace fs = std::filesystem;

namespace {

// Collects the GUIDs in catalog order so that two catalogs can be compared record by record.
std::vector<std::string> GUIDs(const TDBHinterschnittduebellist& Catalog) {
    std::vector<std::string> guids;
    for (int32_t i = 0; i < Catalog.GetItemCount(); ++i) guids.push_back(Catalog.GetItem(i)->GetGUID());
    return guids;
}

class AnchorCatalogSource : public zeth::testing::StoreTest {
  protected:
    test::TempInstallation Installation;
    // The tests rely on GetDataDir(true) resolving to this installation's data folder, so File is
    // the path that TAnchorCatalogSource(true) reads.
    const std::string File = Installation.DataDir() + HinterschnittDuebelFileName;
};

}  // namespace

TEST_F(AnchorCatalogSource, LaterCatalogsOfACallHoldTheFileRecordsWithoutReadingIt) {
    fs::copy_file(std::string(ZETH_STAGE_DIR) + "/share/Zeth shared/Data/" + HinterschnittDuebelFileName,
                  File);
    TAnchorCatalogSource source(true);
    TDBHinterschnittduebellist first;
    source.Load(first);
    ASSERT_GT(first.GetItemCount(), 0);
    EXPECT_FALSE(first.GetItem(0)->GetTypeDesignation().empty());

    // With the file gone, the second catalog can only come from the image kept by the first load.
    fs::remove(File);
    TDBHinterschnittduebellist second;
    source.Load(second);
    EXPECT_EQ(GUIDs(second), GUIDs(first));
    EXPECT_EQ(second.GetItem(0)->GetDNom(), first.GetItem(0)->GetDNom());
    // Different item addresses show the second catalog holds copies, not the first catalog's
    // records.
    EXPECT_NE(second.GetItem(0), first.GetItem(0));  // a catalog of its own
    EXPECT_FALSE(fs::exists(File));
    EXPECT_TRUE(Messages.empty());
}

// The first load creates the missing file empty; the empty catalog is imaged, so the second load
// does not touch the file again.
TEST_F(AnchorCatalogSource, MissingFileIsCreatedEmptyOnceAndDamagedFileFailsEveryCase) {
    TAnchorCatalogSource missing(true);
    for (int i = 0; i < 2; ++i) {
        TDBHinterschnittduebellist catalog;
        missing.Load(catalog);
        EXPECT_EQ(catalog.GetItemCount(), 0);
    }
    EXPECT_TRUE(fs::exists(File));

    fs::remove(File);
    // Bytes that cannot be parsed, so the load fails and no image is kept.
    std::ofstream(File, std::ios::binary) << "not a catalog";
    TAnchorCatalogSource damaged(true);
    for (int i = 0; i < 2; ++i) {
        TDBHinterschnittduebellist catalog;
        damaged.Load(catalog);
        EXPECT_TRUE(catalog.IsLoadFailed());
    }
    // One message per load: with no image, each Load reads the damaged file again.
    EXPECT_EQ(Messages.size(), 2u);
}
