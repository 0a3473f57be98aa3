// Speed of the safe formatter on the templates the result tables and reports fill most often.
#include "platform/CommaText.h"
#include "platform/Format.h"

#include <benchmark/benchmark.h>

// Value grows by 0.001 on each turn, so no two calls format quite the same number; the "%%" in the
// template must come out as a single percent sign.
static void BM_FormatUtilisation(benchmark::State& State) {
    double Value = 87.125;
    for (auto _ : State) {
        benchmark::DoNotOptimize(zeth::Format("%.2f %%", {Value}));
        Value += 0.001;
    }
}
BENCHMARK(BM_FormatUtilisation);

static void BM_FormatMessage(benchmark::State& State) {
    for (auto _ : State)
        benchmark::DoNotOptimize(zeth::Format("Load case %d: %s exceeds %.1f kN", {12, "N_Sd", 3.25}));
}
BENCHMARK(BM_FormatMessage);

static void BM_CommaTextRoundTrip(benchmark::State& State) {
    // Eight equal messages, each holding a comma and a non-ASCII letter, are joined into one comma
    // text and split back on each turn.
    const std::vector<std::string> Messages(8, "Der Randabstand ist zu klein, bitte prüfen.");
    for (auto _ : State) benchmark::DoNotOptimize(zeth::SplitCommaText(zeth::JoinCommaText(Messages)));
}
BENCHMARK(BM_CommaTextRoundTrip);
