// The sample data files that the build writes into the staged Data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/Folders.h"
#include "platform/Guid.h"
#include "platform/tests/TestEnvironment.h"
#include "project/CurrentCatalogs.h"
#include "project/DuebelCatalogs.h"
#include "project/UGMaterial.h"

namespace zeth {
namespace {

// The staged installation, whatever the environment says; a file that is not there fails the
// test instead of being created empty by the catalog load.
class ShippedData : public ::testing::Test {
  protected:
    // ZETH_PREFIX is set to the staged tree for the lifetime of each test object, so data folders
    // resolve there.
    test::ScopedEnv Env{{"ZETH_PREFIX", ZETH_STAGE_DIR}};

    // EXPECT, not ASSERT, reports a missing file but still returns its path; the caller's ASSERT
    // on the load then stops the test.
    static std::string DataFile(const char* Name) {
        const std::string path = GetDataDir(true) + Name;
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return path;
    }
};

TEST_F(ShippedData, FacadePlugsCoverEveryBaseMaterial) {
    TDBFassadenDuebellist plugs;
    ASSERT_TRUE(plugs.LoadFromFile(DataFile(FassadenDuebelFileName)));
    ASSERT_FALSE(plugs.IsLoadFailed());
    // The default plug selection of a new project takes positions 2, 3, 6 and 7.
    ASSERT_GE(plugs.GetCount(), 8);

    // insert(...).second is false for a GUID already seen, so every plug's GUID must be unique.
    std::set<std::string> guids;
    // Counts, for each block, the plugs that describe it. A block gets a key only when it is
    // counted, so a size of 10 means each of the ten listed blocks is described by at least one
    // plug.
    std::map<TDuebelBlock, int> described;
    for (int32_t i = 0; i < plugs.GetCount(); ++i) {
        const TDBFassadenDuebelItem* p = plugs.GetItem(i);
        EXPECT_TRUE(IsGuidText(p->GetGUID())) << p->GetName();
        EXPECT_TRUE(guids.insert(p->GetGUID()).second) << p->GetName();
        EXPECT_GT(p->GetDNom(), 0) << p->GetName();
        EXPECT_GT(p->GetNRkS(), 0) << p->GetName();
        // The tension safety value must lie above 1, not merely be positive.
        EXPECT_GT(p->GetGammaMsTension(), 1) << p->GetName();
        for (TDuebelBlock b : {TDuebelBlock::C12, TDuebelBlock::C16, TDuebelBlock::Mz10, TDuebelBlock::Mz20,
                               TDuebelBlock::KsNf10, TDuebelBlock::KsNf20, TDuebelBlock::Ks2Ds10,
                               TDuebelBlock::Ks2Ds20, TDuebelBlock::Hlz12, TDuebelBlock::Ksl12}) {
            if (p->IsDescribed(b)) ++described[b];
        }
    }
    EXPECT_EQ(described.size(), 10u);

    // A plug described for KS NF 20 has its necessary values there.
    namespace G = UGMaterialGUID;
    // Position 2 is one of the defaults named above, and this plug must describe KS NF 20 with
    // positive values for thickness, edge distance and spacing.
    const TDBFassadenDuebelItem* plug = plugs.GetItem(2);
    ASSERT_TRUE(plug->IsDescribedKsNf20());
    EXPECT_GT(plug->GetNecessaryThickness(G::KsNF, G::N20), 0);
    EXPECT_GT(plug->GetNecessaryEdgeDistance(G::KsNF, G::N20, 2), 0);
    EXPECT_GT(plug->GetNecessarySpacing2(G::KsNF, G::N20, 2), 0);
}

// Every article must point at an existing plug and product range, and each plug must have an
// article in the first range.
TEST_F(ShippedData, ArticlesLinkToPlugsAndProductRanges) {
    TDBFassadenDuebellist plugs;
    TDBArtikellist articles;
    TDBProduktpalettenlist ranges;
    TDBHinterschnittduebellist anchors;
    ASSERT_TRUE(plugs.LoadFromFile(DataFile(FassadenDuebelFileName)));
    ASSERT_TRUE(articles.LoadFromFile(DataFile(ArtikelFileName)));
    ASSERT_TRUE(ranges.LoadFromFile(DataFile(ProduktpaletteFileName)));
    ASSERT_TRUE(anchors.LoadFromFile(DataFile(HinterschnittDuebelFileName)));
    ASSERT_GE(anchors.GetCount(), 2);
    EXPECT_GT(anchors.GetItem(0)->GetNRkS(), 0);
    ASSERT_GE(ranges.GetCount(), 1);

    std::set<int32_t> plugIds, rangeIds;
    // Ids are collected into sets so that each article's links can be checked with count().
    for (int32_t i = 0; i < plugs.GetCount(); ++i) plugIds.insert(plugs.GetItem(i)->GetId());
    for (int32_t i = 0; i < ranges.GetCount(); ++i) rangeIds.insert(ranges.GetItem(i)->GetId());
    std::set<int32_t> plugsInFirstRange;
    ASSERT_GT(articles.GetCount(), 0);
    for (int32_t i = 0; i < articles.GetCount(); ++i) {
        const TDBArtikelItem* a = articles.GetItem(i);
        EXPECT_TRUE(plugIds.count(a->GetDuebelId())) << a->GetName();
        EXPECT_TRUE(rangeIds.count(a->GetProduktpaletteId())) << a->GetName();
        EXPECT_GT(a->GetTfix(), 0) << a->GetName();
        EXPECT_FALSE(a->GetItemNumber().empty()) << a->GetName();
        // Only articles of the first range add their plug, and the final comparison requires these
        // to be exactly all plug ids.
        if (a->GetProduktpaletteId() == ranges.GetItem(0)->GetId())
            plugsInFirstRange.insert(a->GetDuebelId());
    }
    // The report looks for articles of the selected plug in the first product range.
    EXPECT_EQ(plugsInFirstRange, plugIds);
}

// Each postal code node holds a five-character code in property 10001, a non-empty text in 10004
// and a zone text in 10003.
TEST_F(ShippedData, PostalCodesCoverEveryWindZoneText) {
    TUniversalList table(nullptr);
    ASSERT_TRUE(table.LoadFromFile(DataFile("QPLZ.q_db"), "", false));
    EXPECT_GE(table.Count(), 200);
    std::set<std::string> zones, codes;
    for (int32_t i = 0; i < table.Count(); ++i) {
        const TUniversalObject* node = table.GetItem(i);
        const std::string code = node->ShortText(10001);
        EXPECT_EQ(code.size(), 5u);
        // A repeated code fails insert(), so every postal code appears only once.
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_FALSE(node->ShortText(10004).empty()) << code;
        zones.insert(node->ShortText(10003));
    }
    // The zone texts must form exactly this set of eight: a missing zone or an extra one both
    // fail.
    EXPECT_EQ(zones, (std::set<std::string>{"1", "2", "2a", "3", "3a", "4", "4a", "4b"}));
}

TEST_F(ShippedData, FilesArePackedListFiles) {
    for (const char* name : {FassadenDuebelFileName, HinterschnittDuebelFileName, ArtikelFileName,
                             ProduktpaletteFileName, "QPLZ.q_db"}) {
        std::ifstream in(DataFile(name), std::ios::binary);
        // A file shorter than four bytes leaves zero bytes in magic, and so fails both
        // comparisons.
        std::string magic(4, '\0');
        in.read(magic.data(), 4);
        // Each file must start with one of the two packed markers.
        EXPECT_TRUE(magic == "WRZL" || magic == "!HZL") << name;
    }
}

TEST_F(ShippedData, SharedCatalogsHoldTheShippedAnchorsAndTheBaseMaterials) {
    // The shared catalogs must hold at least as many plugs and undercut anchors as the files
    // checked above require, and six base material groups.
    const TCurrentCatalogs catalogs(true, TTextLookup());
    EXPECT_GE(catalogs.Duebellist().GetCount(), 8);
    EXPECT_GE(catalogs.Hinterschnittduebellist().GetCount(), 2);
    EXPECT_EQ(catalogs.UGMateriallist().GetGroupCount(), 6);
}

}  // namespace
}  // namespace zeth
