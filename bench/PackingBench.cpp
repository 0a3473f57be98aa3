// Throughput of the packer's two codecs beside zlib's deflate (levels 1 and 6) on the same
// data in the same run, and the save and load of a large tree, unpacked and packed.
// Counters: packed_pct is the packed size in percent of the input; vs_zlib1 is the speed
// relative to zlib at level 1 in the same direction on the same data (above 1: faster).
#include "objectstore/Packer.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zeth {
namespace {

using Bytes = std::vector<std::uint8_t>;

enum class TCodec { Lzrw1kh, Lzhuf, Zlib1, Zlib6 };
enum class TData { ListFile, MixedText };

const char* CodecName(TCodec c) {
    switch (c) {
        case TCodec::Lzrw1kh: return "Lzrw1kh";
        case TCodec::Lzhuf: return "Lzhuf";
        case TCodec::Zlib1: return "Zlib1";
        case TCodec::Zlib6: return "Zlib6";
    }
    return "";
}

// A tree like a catalog or a project: nodes with texts, numbers, flags and dates, some
// with child nodes.
void FillTree(TUniversalList& list, int nodes) {
    std::mt19937 gen(11);
    const char* words[] = {"Wandhalter", "Schiene", "Bekleidung", "Unterkonstruktion", "Fassadenplatte",
                           "Agraffe", "Hinterschnittanker", "Duebel", "Lastfall", "Festpunkt", "Gleitpunkt"};
    int made = 0;
    while (made < nodes) {
        TUniversalObject* parent = list.AddNew(nullptr, 1, words[gen() % 11]);
        ++made;
        const int children = static_cast<int>(gen() % 20);
        for (int c = 0; c < children && made < nodes; ++c, ++made) {
            TUniversalObject* node = parent->GetChildList().AddNew(&list, 2, words[gen() % 11]);
            node->SetShortText(std::string(words[gen() % 11]) + " " + std::to_string(gen() % 400), 1);
            node->SetShortText("{" + std::to_string(gen()) + "-4A1F-" + std::to_string(gen() % 9000 + 1000) + "}", 6);
            node->SetShortDouble(10, static_cast<double>(gen() % 100000) / 100.0);
            node->SetShortDouble(11, 2.5);
            node->SetShortLongInt(static_cast<std::int32_t>(gen() % 50), 12);
            node->SetShortBoolean(gen() % 2 == 0, 13);
            node->SetShortDate(14, 45000.0 + gen() % 365);
        }
    }
}

Bytes ListFileBytes() {
    TUniversalList list;
    FillTree(list, 4000);
    TMemoryStream stream;
    if (!list.SaveToStream(stream, false)) throw std::runtime_error("list file could not be saved");
    return stream.Bytes();
}

// 10 MB of text mixing words, numbers, units, separators and a little noise.
Bytes MixedText() {
    std::mt19937 gen(12);
    const char* words[] = {"Wandhalter", "Schiene", "Bemessung", "Windsog", "Winddruck", "Ankerkraft",
                           "Auslastung", "Randabstand", "Plattendicke", "Fassade", "Lastfall", "kN", "mm",
                           "N/mm²", "=", ";", "\n", "  "};
    Bytes out;
    out.reserve(10 << 20);
    while (out.size() < (10u << 20)) {
        std::string piece = words[gen() % 18];
        if (gen() % 3 == 0) piece += " " + std::to_string(gen() % 100000 / 100.0);
        if (gen() % 64 == 0) piece += static_cast<char>(gen());
        piece += ' ';
        out.insert(out.end(), piece.begin(), piece.end());
    }
    out.resize(10u << 20);
    return out;
}

const Bytes& Data(TData d) {
    static const Bytes list = ListFileBytes();
    static const Bytes text = MixedText();
    return d == TData::ListFile ? list : text;
}

Bytes Pack(TCodec c, const Bytes& in) {
    if (c == TCodec::Zlib1 || c == TCodec::Zlib6) {
        uLongf size = compressBound(in.size());
        Bytes out(size);
        compress2(out.data(), &size, in.data(), in.size(), c == TCodec::Zlib1 ? 1 : 6);
        out.resize(size);
        return out;
    }
    TMemoryStream input(in);
    TMemoryStream output;
    Tlzrw1 packer;
    packer.Method = c == TCodec::Lzrw1kh ? pmLzrw1kh : pmLzhuf;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    packer.Compress();
    return output.Bytes();
}

Bytes Unpack(TCodec c, const Bytes& packed, std::size_t size) {
    if (c == TCodec::Zlib1 || c == TCodec::Zlib6) {
        Bytes out(size);
        uLongf n = size;
        uncompress(out.data(), &n, packed.data(), packed.size());
        return out;
    }
    TMemoryStream input(packed);
    TMemoryStream output;
    Tlzrw1 packer;
    packer.InputStream = &input;
    packer.OutputStream = &output;
    packer.Decompress();
    return output.Bytes();
}

// Seconds zlib at level 1 takes for one pass in the given direction (best of three).
double ZlibLevel1Seconds(TData d, bool packing) {
    static std::map<std::pair<TData, bool>, double> cache;
    const auto key = std::make_pair(d, packing);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const Bytes& in = Data(d);
    const Bytes packed = Pack(TCodec::Zlib1, in);
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(packing ? Pack(TCodec::Zlib1, in) : Unpack(TCodec::Zlib1, packed, in.size()));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return cache[key] = best;
}

void SetCounters(benchmark::State& state, TData d, bool packing, std::size_t packedSize) {
    const double bytes = static_cast<double>(Data(d).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["packed_pct"] = 100.0 * static_cast<double>(packedSize) / bytes;
    // zlib's seconds per pass over ours: the counter divides by our seconds per pass.
    state.counters["vs_zlib1"] =
        benchmark::Counter(ZlibLevel1Seconds(d, packing), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Pack(benchmark::State& state, TCodec c, TData d) {
    const Bytes& in = Data(d);
    std::size_t packedSize = 0;
    for (auto _ : state) {
        const Bytes out = Pack(c, in);
        packedSize = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    SetCounters(state, d, true, packedSize);
}

void BM_Unpack(benchmark::State& state, TCodec c, TData d) {
    const Bytes& in = Data(d);
    const Bytes packed = Pack(c, in);
    for (auto _ : state) {
        const Bytes out = Unpack(c, packed, in.size());
        if (out.size() != in.size()) state.SkipWithError("unpacked size differs");
        benchmark::DoNotOptimize(out.data());
    }
    SetCounters(state, d, false, packed.size());
}

// Save and load of a tree of 100,000 nodes as a list stream, unpacked and packed.
TUniversalList& LargeTree() {
    static TUniversalList list;
    if (list.Count() == 0) FillTree(list, 100000);
    return list;
}

void BM_SaveTree(benchmark::State& state, bool packed) {
    TUniversalList& list = LargeTree();
    TMemoryStream stream;
    for (auto _ : state) {
        if (!list.SaveToStream(stream, packed)) state.SkipWithError("save failed");
    }
    state.counters["file_MB"] = static_cast<double>(stream.GetSize()) / 1e6;
}

void BM_LoadTree(benchmark::State& state, bool packed) {
    TMemoryStream stream;
    LargeTree().SaveToStream(stream, packed);
    TUniversalList loaded;
    for (auto _ : state) {
        if (!loaded.LoadFromStream(stream)) state.SkipWithError("load failed");
    }
    state.counters["file_MB"] = static_cast<double>(stream.GetSize()) / 1e6;
}

const bool registered = [] {
    for (TData d : {TData::ListFile, TData::MixedText}) {
        const std::string data = d == TData::ListFile ? "ListFile" : "MixedText10MB";
        for (TCodec c : {TCodec::Lzrw1kh, TCodec::Zlib1, TCodec::Zlib6, TCodec::Lzhuf}) {
            benchmark::RegisterBenchmark(("Pack/" + data + "/" + CodecName(c)).c_str(), BM_Pack, c, d)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Unpack/" + data + "/" + CodecName(c)).c_str(), BM_Unpack, c, d)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (bool packed : {false, true}) {
        const std::string form = packed ? "Packed" : "Unpacked";
        benchmark::RegisterBenchmark(("SaveTree100k/" + form).c_str(), BM_SaveTree, packed)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoadTree100k/" + form).c_str(), BM_LoadTree, packed)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace zeth
