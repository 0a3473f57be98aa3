/*
 * Builds seed files for three fuzz targets in memory and writes them under a corpus folder. The
 * compressed seeds come from running the store's own LZRW and LZHUF coders over text that looks
 * like a parts list. The list-file seeds come from saving a small structured tree, once plain and
 * once through the packer with each method. WriteFuzzSeeds calls MakeFuzzSeeds, checks every path
 * it will touch, and only then writes the files one by one.
 */
#include "tools/FuzzSeeds.h"

#include <string_view>
#include <system_error>

#include "objectstore/Lzhuf.h"
#include "objectstore/Lzrw1kh.h"
#include "objectstore/Packer.h"
#include "objectstore/StructuredKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/AtomicFile.h"

namespace zeth {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A few kilobytes of text that looks like a parts list: words, numbers and repeats.
Bytes PartsText(std::size_t size) {
    std::string s;
    // The numbers cycle through i*37 % 211 and i % 13, so words repeat while digits vary, giving
    // the coders both matches and literals. The string is then cut to exactly size bytes.
    for (unsigned i = 0; s.size() < size; ++i)
        s += "Wandhalter WH-" + std::to_string(i * 37 % 211) + " Schiene " + std::to_string(i % 13) + ";    ";
    s.resize(size);
    return Text(s);
}

Bytes LzrwBlock(const Bytes& in) {
    TLZR codec;
    // Output space is the input length plus the codec's slack, then shrunk to the length Compress
    // returns.
    Bytes out(in.size() + TLZR::CompressSlack);
    out.resize(codec.Compress(in, out));
    return out;
}

// The LZHUF target reads the size to decode (divided by 4) from its first two bytes.
Bytes LzhufSeed(const Bytes& in) {
    // Big-endian quarter of the input length: 2000 bytes give 500, stored as 0x01, 0xF4. Encode
    // appends its output after these two bytes.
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
    // GetItem(2) is the third property added, kind 19. The reference dynamic_cast throws
    // std::bad_cast if it is not a TPr_Table; the table then gets one double column.
    dynamic_cast<TPr_Table&>(*full.GetItem(2)).Value().ColumnList().Add(1, "Spalte", TPropertyKind::pkDouble);
    // The ninth property, kind 30, receives a nested node that carries a short double.
    dynamic_cast<TPr_MultiList&>(*full.GetItem(8))
        .Value()
        .Nodes()
        .AddNew(nullptr, 2, "Innen")
        ->SetShortDouble(1, 2.5);
    TPropertyList_Short& shortList = node->GetShortPropertyList();
    // Same kinds as the full list except 22.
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
    // Rewound so the packer reads the saved list from its first byte.
    input.SetPosition(0);
    TMemoryStream output;
    Tlzrw1 packer;
    packer.Method = method;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    packer.Compress();
    return output.Bytes();
}

// Missing, or of the wanted type and not a link.
bool AbsentOr(const fs::path& Path, fs::file_type Wanted, std::string& Error) {
    std::error_code ec;
    // symlink_status does not follow links, so a link reports its own type and fails the type
    // test.
    const fs::file_status status = fs::symlink_status(Path, ec);
    // A missing path is tested before the error code, so it always passes.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec || status.type() != Wanted) {
        Error = Path.string() + " exists and is not a " +
                (Wanted == fs::file_type::directory ? "plain folder" : "seed file") + "; nothing written";
        return false;
    }
    return true;
}

}  // namespace

std::map<std::string, TSeedFiles> MakeFuzzSeeds() {
    Bytes mixed = PartsText(3000);
    // Overwrites every 13th byte up to index 2587 with i*97 truncated to a byte, breaking up the
    // repeats of the text.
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

bool WriteFuzzSeeds(const fs::path& Folder, std::string& Error) {
    const std::map<std::string, TSeedFiles> seeds = MakeFuzzSeeds();
    // Every path is checked before the first file is written.
    if (!AbsentOr(Folder, fs::file_type::directory, Error)) return false;
    for (const auto& [target, files] : seeds) {
        if (!AbsentOr(Folder / target, fs::file_type::directory, Error)) return false;
        for (const auto& [name, bytes] : files)
            if (!AbsentOr(Folder / target / name, fs::file_type::regular, Error)) return false;
    }
    // Reached only when every path passed. A write error stops the loop at once, and the files
    // written before it stay.
    for (const auto& [target, files] : seeds)
        for (const auto& [name, bytes] : files) {
            const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (!WriteFileAtomically((Folder / target / name).string(), view, Error)) return false;
        }
    return true;
}

}  // namespace zeth
