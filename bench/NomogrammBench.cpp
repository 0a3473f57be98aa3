// The facade run builds a moment nomogram and looks it up once per panel load case.
#include "calc/Nomogramm.h"
#include "calc/Windlast.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MomentNomogrammBuildAndLookup(benchmark::State& state) {
    // Edge steps by 7 modulo 200 (0, 7, …, 196, then 3), so the third lookup argument stays within
    // 100 to 299.
    int32_t edge = 0;
    for (auto _ : state) {
        // The nomogram is built anew on each turn, so the time covers the build and one lookup.
        const zeth::TNomogramm n = zeth::CreateMomentNomogramm(zeth::TMomentTable::B);
        benchmark::DoNotOptimize(n.Lookup(1200, 800, 100 + edge, 150));
        edge = (edge + 7) % 200;
    }
}
BENCHMARK(BM_MomentNomogrammBuildAndLookup);

void BM_BerechneWindlast(benchmark::State& state) {
    double z = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zeth::BerechneWindlast(zeth::TGelaendekategorie::ProfilBinnenland, 2, 900, z,
                                                        zeth::TFassadenbereich::BereichA, 2.5, 30, 12,
                                                        false));
        // z climbs in steps of 0.5 from 1; once it reaches 100 it starts again at 1.
        z = z < 100 ? z + 0.5 : 1;
    }
}
BENCHMARK(BM_BerechneWindlast);

}  // namespace
