// Cross-section values of the default parts, as the facade load-case formation asks for them
// for every load case (depth and centroid of bracket, support profile and rail).
#include <benchmark/benchmark.h>

#include "objectstore/UniversalList.h"
#include "project/PartCatalogs.h"

namespace {

using namespace zeth;

void BM_PartLeverArms(benchmark::State& State) {
    TUniversalList Brackets, Profiles, Rails;
    TInternalWandhalterlist BracketList;
    TInternalUKlist ProfileList;
    TInternalSchienenlist RailList;
    BracketList.Attach(&Brackets);
    ProfileList.Attach(&Profiles);
    RailList.Attach(&Rails);
    const TWandhalter& Bracket = *BracketList.GetItem(0);
    const TUnterkonstruktion& Profile = *ProfileList.GetItem(0);
    const TSchiene& Rail = *RailList.GetItem(0);
    for (auto _ : State) {
        const double T = Bracket.GetT();
        benchmark::DoNotOptimize(Rail.GetDepth() + Profile.GetDepth() + Bracket.GetDepth() - T / 2);
        benchmark::DoNotOptimize(Profile.GetDepth() + Rail.GetCentroidX() + Bracket.GetDepth() - T / 2);
        benchmark::DoNotOptimize(Bracket.GetDepth() + Profile.GetCentroidX() - T / 2);
        benchmark::DoNotOptimize(Bracket.GetCentroidX() - T / 2);
    }
}
BENCHMARK(BM_PartLeverArms);

}  // namespace
