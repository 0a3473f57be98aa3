// Reading the version of the control library, as the splash, the information box and every
// report do: a library with debug information of 80 MB, its marker in the data near the start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileVersion.h"

namespace {

void BM_ReadFileVersionOfALargeLibrary(benchmark::State& State) {
    const auto File = std::filesystem::temp_directory_path() / "zeth-bench-version.so";
    {
        std::ofstream Out(File, std::ios::binary | std::ios::trunc);
        const std::string Code(1 << 20, 'c');
        Out << Code << std::string("ZethFileVersion=1.0.1.4\0", 24);
        for (int I = 0; I < 79; ++I) Out << Code;
    }
    for (auto _ : State) benchmark::DoNotOptimize(zeth::ReadFileVersion(File.string()));
    std::filesystem::remove(File);
}
BENCHMARK(BM_ReadFileVersionOfALargeLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
