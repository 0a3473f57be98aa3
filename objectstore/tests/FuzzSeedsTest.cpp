// The seed files of the fuzz targets: written by this test on request, and every stored
// seed (including inputs that once crashed a target) run through the target's body.
//   Rewrite the seeds: ZETH_WRITE_SEEDS=1 build/tests/objectstore_tests --gtest_filter='FuzzSeeds.*'
#include "objectstore/Packer.h"
#include "objectstore/StoreSettings.h"
#include "objectstore/StructuredKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A few kilobytes of text that looks like a parts list: words, numbers and repeats.
Bytes PartsText(std::size_t size) {
    std::string s;
    for (unsigned i = 0; s.size() < size; ++i)
        s += "Wandhalter WH-" + std::to_string(i * 37 % 211) + " Schiene " + std::to_string(i % 13) + ";    ";
    s.resize(size);
    return Text(s);
}

Bytes LzrwBlock(const Bytes& in) {
    TLZR codec;
    Bytes out(in.size() + TLZR::CompressSlack);
    out.resize(codec.Compress(in, out));
    return out;
}

// The LZHUF target reads the size to decode (divided by 4) from its first two bytes.
Bytes LzhufSeed(const Bytes& in) {
    Bytes seed = {static_cast<std::uint8_t>(in.size() / 4 >> 8), static_cast<std::uint8_t>(in.size() / 4)};
    TLZH().Encode(in, seed);
    return seed;
}

// A small tree with a property of every structured kind, saved as a list file.
TMemoryStream StructuredList() {
    TUniversalList list;
    TUniversalObject* node = list.AddNew(nullptr, 1, "Arten");
    TPropertyList& full = node->GetPropertyList();
    for (std::int32_t kind : {17, 18, 19, 20, 21, 22, 23, 28, 30})
        full.Add(kind, "P", static_cast<TPropertyKind>(kind));
    dynamic_cast<TPr_Table&>(*full.GetItem(2)).Value().ColumnList().Add(1, "Spalte", TPropertyKind::pkDouble);
    dynamic_cast<TPr_MultiList&>(*full.GetItem(8))
        .Value()
        .Nodes()
        .AddNew(nullptr, 2, "Innen")
        ->SetShortDouble(1, 2.5);
    TPropertyList_Short& shortList = node->GetShortPropertyList();
    for (std::int32_t kind : {17, 18, 19, 20, 21, 23, 28, 30})
        shortList.Add(nullptr, static_cast<TPropertyKind>(kind));
    dynamic_cast<TPr_Table_Short&>(*shortList.GetItem(2))
        .Value()
        .AddRow(true, -1)
        ->Add(nullptr, TPropertyKind::pkText);
    node->GetChildList().AddNew(&list, 3, "Kind")->SetShortText("Wandhalter", 6);
    TMemoryStream stream;
    list.SaveToStream(stream, false);
    return stream;
}

Bytes PackedList(std::uint8_t method) {
    TMemoryStream input = StructuredList();
    input.SetPosition(0);
    TMemoryStream output;
    Tlzrw1 packer;
    packer.Method = method;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    packer.Compress();
    return output.Bytes();
}

std::map<std::string, std::map<std::string, Bytes>> Seeds() {
    Bytes mixed = PartsText(3000);
    for (std::size_t i = 0; i < 200; ++i) mixed[i * 13] = static_cast<std::uint8_t>(i * 97);
    return {
        {"lzrw1kh_fuzz",
         {{"run.bin", LzrwBlock(Bytes(40, 'A'))},
          {"copies.bin", LzrwBlock(Text("abcabcabxxxxxxabcdefghijklmnopqabcdefghijklmnopq"))},
          {"text.bin", LzrwBlock(PartsText(2000))},
          {"mixed.bin", LzrwBlock(mixed)},
          {"stored.bin", LzrwBlock(Text("0123456789"))}}},
        {"lzhuf_fuzz",
         {{"spaces.bin", LzhufSeed(Bytes(200, ' '))},
          {"text.bin", LzhufSeed(PartsText(2000))},
          {"mixed.bin", LzhufSeed(mixed)}}},
        {"objectstore_listfile_fuzzer",
         {{"structured.q_db", StructuredList().Bytes()},
          {"structured_lzrw1kh.q_db", PackedList(pmLzrw1kh)},
          {"structured_lzhuf.q_db", PackedList(pmLzhuf)}}},
    };
}

TEST(FuzzSeeds, WritesTheSeedsWhenAsked) {
    if (!std::getenv("ZETH_WRITE_SEEDS")) GTEST_SKIP() << "set ZETH_WRITE_SEEDS=1 to rewrite the seed files";
    for (const auto& [target, files] : Seeds()) {
        fs::create_directories(Corpus / target);
        for (const auto& [name, bytes] : files) {
            std::ofstream out(Corpus / target / name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
    }
}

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
