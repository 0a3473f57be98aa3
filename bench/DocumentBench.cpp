// Saving and loading a project document with 2,000 load cases, each with its
// inputs, results, messages and two section forces, as the design runs and the
// calculation modules exchange it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "project/Runtimeparameter.h"

namespace {

using namespace zeth;

// A document with defaults and Count facade-plug load cases.
void FillDocument(TRuntimeparameter& Doc, int Count) {
    Doc.BeginUpdate();
    Doc.SetDefaults();
    Doc.EndUpdate();
    for (int Index = 0; Index < Count; ++Index) {
        TLastfallParameter& Case = Doc.Lastfaelle().Add();
        Case.SetDefaults();
        Case.SetDuebelGUID("{5CBCBD68-56B9-4A78-A9DD-7D6119E409A8}");
        Case.SetPosition(Index % 23);
        Case.SetLoadCombination(Index % 2 + 1);
        Case.SetGMotherPanel(0.25 * Index);
        Case.SetUtilisation(Index % 120);
        if (Index % 10 == 0) Case.AddMessage("Edge distance too small, c = " + std::to_string(Index) + " mm");
        for (const double PosY : {50.0, -50.0}) {
            TSchnittkraftparameter& Force = Case.AddSchnittkraft();
            Force.SetDefaults();
            Force.SetPosY(PosY);
            Force.SetN(1000.0 + Index);
            Force.SetVz(-250.0);
        }
    }
}

// The user folder in a temporary place, so the default cladding lookup does not read the user's catalog.
std::filesystem::path PinFolders() {
    const auto Dir = std::filesystem::temp_directory_path() / "zeth-document-bench";
    std::filesystem::create_directories(Dir);
    ::setenv("XDG_DATA_HOME", Dir.c_str(), 1);
    return Dir;
}

void BM_DocumentSaveToStream(benchmark::State& State) {
    PinFolders();
    TRuntimeparameter Doc;
    FillDocument(Doc, 2000);
    for (auto _ : State) {
        TMemoryStream Stream;
        benchmark::DoNotOptimize(Doc.SaveToStream(Stream));
        State.counters["bytes"] = static_cast<double>(Stream.GetSize());
    }
}
BENCHMARK(BM_DocumentSaveToStream)->Unit(benchmark::kMillisecond);

void BM_DocumentLoadFromStream(benchmark::State& State) {
    PinFolders();
    TRuntimeparameter Doc;
    FillDocument(Doc, 2000);
    TMemoryStream Stream;
    Doc.SaveToStream(Stream);
    TRuntimeparameter Loaded;
    for (auto _ : State) benchmark::DoNotOptimize(Loaded.LoadFromStream(Stream));
}
BENCHMARK(BM_DocumentLoadFromStream)->Unit(benchmark::kMillisecond);

void BM_DocumentFileRoundTrip(benchmark::State& State) {
    const std::string FileName = (PinFolders() / "bench.zeth").string();
    TRuntimeparameter Doc;
    FillDocument(Doc, 2000);
    TRuntimeparameter Loaded;
    for (auto _ : State) {
        Doc.SaveToFile(FileName);
        benchmark::DoNotOptimize(Loaded.LoadFromFile(FileName));
    }
    std::filesystem::remove(FileName);
}
BENCHMARK(BM_DocumentFileRoundTrip)->Unit(benchmark::kMillisecond);

// Filling a document with 1,000 to 8,000 load cases: a new case finds its key without a walk over
// the others, so the time grows linearly with the count (the fitted complexity is printed last).
void BM_DocumentFillLoadCases(benchmark::State& State) {
    PinFolders();
    for (auto _ : State) {
        TRuntimeparameter Doc;
        FillDocument(Doc, static_cast<int>(State.range(0)));
        benchmark::DoNotOptimize(Doc.Lastfaelle().GetCount());
    }
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_DocumentFillLoadCases)
    ->RangeMultiplier(2)
    ->Range(1000, 8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
