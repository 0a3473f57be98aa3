// Throughput of the packer's two codecs beside zlib's deflate (levels 1 and 6) on the same
// data in the same run, and the save and load of a large tree, unpacked and packed.
// Counters: packed_pct is the packed size in percent of the input; vs_zlib1 is the speed
// relative to zlib at level 1 in the same direction on the same data (above 1: faster),
// measured in the same iterations.
#include "objectstore/Packer.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/SampleTree.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zeth {
namespace {

using Bytes = std::vector<std::uint8_t>;

enum class TCodec { Lzrw1kh, Lzhuf, Zlib1, Zlib6 };
enum class TData { ListFile, MixedText };

const char* CodecName(TCodec c) {
    switch (c) {
        case TCodec::Lzrw1kh:
            return "Lzrw1kh";
        case TCodec::Lzhuf:
            return "Lzhuf";
        case TCodec::Zlib1:
            return "Zlib1";
        case TCodec::Zlib6:
            return "Zlib6";
    }
    return "";
}

std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view part : parts) s.append(part);
    return s;
}

Bytes ListFileBytes() {
    TUniversalList list;
    testing::FillSampleTree(list, 4000);
    TMemoryStream stream;
    if (!list.SaveToStream(stream, false)) throw std::runtime_error("list file could not be saved");
    return stream.Bytes();
}

// 10 MB of text mixing words, numbers, units, separators and a little noise.
Bytes MixedText() {
    std::mt19937 gen(12);
    const char* words[] = {"Wandhalter", "Schiene",    "Bemessung",   "Windsog",      "Winddruck",
                           "Ankerkraft", "Auslastung", "Randabstand", "Plattendicke", "Fassade",
                           "Lastfall",   "kN",         "mm",          "N/mm²",        "=",
                           ";",          "\n",         "  "};
    Bytes out;
    out.reserve(10 << 20);
    while (out.size() < (10u << 20)) {
        std::string piece = words[gen() % 18];
        if (gen() % 3 == 0) piece = Joined({piece, " ", std::to_string(gen() % 100000 / 100.0)});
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

bool IsZlib(TCodec c) {
    return c == TCodec::Zlib1 || c == TCodec::Zlib6;
}

// One direction of one codec over prepared data; streams and buffers are kept between
// runs, so a run measures the codec and not the harness.
class TCodecRun {
  public:
    TCodecRun(TCodec Codec, const Bytes& Unpacked, bool Packing)
        : FCodec(Codec), FPacking(Packing), FSize(Unpacked.size()) {
        if (Packing) {
            FInput.Assign(Unpacked);
        } else {
            TCodecRun packer(Codec, Unpacked, true);
            packer.Run();
            FInput.Assign(packer.Result());
        }
    }

    // Runs once and answers the number of bytes produced.
    std::size_t Run() {
        if (IsZlib(FCodec)) return FPacking ? Deflate() : Inflate();
        FInput.SetPosition(0);
        FOutput.SetSize(0);
        FOutput.SetPosition(0);
        Tlzrw1 packer;
        packer.Method = FCodec == TCodec::Lzrw1kh ? pmLzrw1kh : pmLzhuf;
        packer.InputStream = &FInput;
        packer.OutputStream = &FOutput;
        FLast = static_cast<std::size_t>(FPacking ? packer.Compress() : packer.Decompress());
        return FLast;
    }

    std::size_t PackedSize() const { return FPacking ? FLast : static_cast<std::size_t>(FInput.GetSize()); }

  private:
    std::vector<std::uint8_t> Result() const {
        if (!IsZlib(FCodec)) return FOutput.Bytes();
        return Bytes(FBuffer.begin(), FBuffer.begin() + static_cast<std::ptrdiff_t>(FLast));
    }

    std::size_t Deflate() {
        uLongf size = compressBound(FSize);
        FBuffer.resize(size);
        compress2(FBuffer.data(), &size, FInput.Memory(), FSize, FCodec == TCodec::Zlib1 ? 1 : 6);
        return FLast = size;
    }

    std::size_t Inflate() {
        FBuffer.resize(FSize);
        uLongf size = FSize;
        uncompress(FBuffer.data(), &size, FInput.Memory(), static_cast<uLong>(FInput.GetSize()));
        return FLast = size;
    }

    TCodec FCodec;
    bool FPacking;
    std::size_t FSize;
    std::size_t FLast = 0;
    TMemoryStream FInput;
    TMemoryStream FOutput;
    Bytes FBuffer;
};

// Processor time of the calling thread in seconds: unlike the wall clock, it does not count
// the time other programs hold the processor.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the codec and, untimed in between, zlib at level 1 on the same data, so that the
// ratio vs_zlib1 compares both under the same load of the machine.
void RunCodec(benchmark::State& state, TCodec c, TData d, bool packing) {
    const Bytes& data = Data(d);
    TCodecRun ours(c, data, packing);
    TCodecRun zlib(TCodec::Zlib1, data, packing);
    // One untimed run each first: this machine charges much for memory touched the first time.
    ours.Run();
    zlib.Run();
    double oursSeconds = 0;
    double zlibSeconds = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        const std::size_t produced = ours.Run();
        oursSeconds += ThreadSeconds() - t0;
        state.PauseTiming();
        const double t1 = ThreadSeconds();
        zlib.Run();
        zlibSeconds += ThreadSeconds() - t1;
        state.ResumeTiming();
        if (!packing && produced != data.size()) state.SkipWithError("unpacked size differs");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    state.counters["packed_pct"] =
        100.0 * static_cast<double>(ours.PackedSize()) / static_cast<double>(data.size());
    state.counters["vs_zlib1"] = zlibSeconds / oursSeconds;
}

void BM_Pack(benchmark::State& state, TCodec c, TData d) {
    RunCodec(state, c, d, true);
}

void BM_Unpack(benchmark::State& state, TCodec c, TData d) {
    RunCodec(state, c, d, false);
}

// Save and load of a tree of 100,000 nodes as a list stream, unpacked and packed.
TUniversalList& LargeTree() {
    static TUniversalList list;
    if (list.Count() == 0) testing::FillSampleTree(list, 100000);
    return list;
}

void BM_SaveTree(benchmark::State& state, bool packed) {
    TUniversalList& list = LargeTree();
    TMemoryStream stream;
    list.SaveToStream(stream, packed);  // untimed, as in RunCodec
    for (auto _ : state) {
        if (!list.SaveToStream(stream, packed)) state.SkipWithError("save failed");
    }
    state.counters["file_MB"] = static_cast<double>(stream.GetSize()) / 1e6;
}

void BM_LoadTree(benchmark::State& state, bool packed) {
    TMemoryStream stream;
    LargeTree().SaveToStream(stream, packed);
    TUniversalList loaded;
    loaded.LoadFromStream(stream);  // untimed, as in RunCodec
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
        benchmark::RegisterBenchmark(("SaveTree100k/" + form).c_str(), BM_SaveTree, packed)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoadTree100k/" + form).c_str(), BM_LoadTree, packed)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace zeth
