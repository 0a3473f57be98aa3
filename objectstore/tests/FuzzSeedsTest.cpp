// The seed files of the fuzz targets (written by zeth_fuzz_seeds): every stored seed, including
// inputs that once crashed a target, runs through the target's body.
#include "objectstore/StoreErrorPolicy.h"
#include "objectstore/StoreMessages.h"
#include "objectstore/StoreSettings.h"
#include "objectstore/UniversalList.h"
#include "objectstore/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zeth {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path Corpus = fs::path(ZETH_TEST_SOURCE_DIR).parent_path() / "fuzz" / "corpus";

// The list-file target loads its input in both reporting modes; a seed must do the same
// without crashing and leave the list idle.
void LoadListInBothModes(const std::uint8_t* data, std::size_t size) {
    for (const bool messageMode : {true, false}) {
        ResetStoreSettings();
        MessageHook = [](const std::string&, TMsgDlgType, TMsgDlgButtons, std::int32_t) { return 1; };
        const TScopedStoreErrorPolicy policy({.MessageMode = messageMode});
        TUniversalList list;
        TMemoryStream stream(Bytes(data, data + size));
        try {
            list.LoadFromStream(stream);
        } catch (const ETarvexError&) {
        }
        EXPECT_EQ(list.State(), lsIdle);
    }
    ResetStoreSettings();
}

const std::map<std::string, std::function<void(const std::uint8_t*, std::size_t)>> Targets = {
    {"lzrw1kh_fuzz", fuzz::Lzrw1khBlock},
    {"lzhuf_fuzz", fuzz::LzhufStream},
    {"objectstore_listfile_fuzzer", LoadListInBothModes},
};

TEST(FuzzSeeds, EveryStoredSeedRunsCleanly) {
    for (const auto& [target, body] : Targets) {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(Corpus / target)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            body(bytes.data(), bytes.size());
            ++files;
        }
        EXPECT_GT(files, 0) << target;
    }
}

}  // namespace
}  // namespace zeth
