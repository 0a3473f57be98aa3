// Saving and loading a project-sized list tree in memory, and the typed short accessors the
// document calls most.
#include <benchmark/benchmark.h>

#include "objectstore/UniversalList.h"

namespace {

// Adds Nodes nodes with no parent, each carrying 40 short doubles, a text and its own index n, so
// the saved size grows with Nodes.
void FillTree(zeth::TUniversalList& List, int Nodes) {
    for (int n = 0; n < Nodes; ++n) {
        zeth::TUniversalObject* node = List.AddNew(nullptr, 1, "Lastfall");
        for (int p = 0; p < 40; ++p) node->SetShortDouble(p, p * 1.5);
        node->SetShortText("Wandhalter", 100);
        node->SetShortLongInt(n, 101);
    }
}

void BM_SaveToStream(benchmark::State& state) {
    zeth::TUniversalList list;
    FillTree(list, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zeth::TMemoryStream stream;
        // A fresh stream on each turn means every save starts from an empty stream; false asks for
        // the unpacked form.
        benchmark::DoNotOptimize(list.SaveToStream(stream, false));
    }
}
BENCHMARK(BM_SaveToStream)->Arg(100)->Arg(1000);

void BM_LoadFromStream(benchmark::State& state) {
    zeth::TUniversalList list;
    FillTree(list, static_cast<int>(state.range(0)));
    zeth::TMemoryStream stream;
    // The tree is saved once, outside the timing; each turn loads that same stream into a new
    // list.
    list.SaveToStream(stream, false);
    for (auto _ : state) {
        zeth::TUniversalList loaded;
        benchmark::DoNotOptimize(loaded.LoadFromStream(stream));
    }
}
BENCHMARK(BM_LoadFromStream)->Arg(100)->Arg(1000);

void BM_ShortGetters(benchmark::State& state) {
    zeth::TUniversalList list;
    FillTree(list, 1);
    const zeth::TUniversalObject* node = list.GetItem(0);
    for (auto _ : state) {
        double sum = 0;
        // Reads back the 40 doubles of the single node; the sum handed to DoNotOptimize keeps the
        // reads from being dropped.
        for (int p = 0; p < 40; ++p) sum += node->ShortDouble(p);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ShortGetters);

}  // namespace
