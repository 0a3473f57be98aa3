// The full facade design: forming every load case, packing the document, both module calls
// with their reloads, for a default project with every sample plug selected.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "calc/CustomCalc.h"
#include "platform/CommaText.h"
#include "platform/MessageDialog.h"
#include "project/CurrentCatalogs.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"

namespace {

using namespace zeth;

// Session, document and settings are built once, outside the timing; each iteration times only
// TCustomCalc::Calculate on that same session and document.
void BM_CalculateFacadeDesign(benchmark::State& State) {
    const auto folder = std::filesystem::temp_directory_path() / "zeth-calculate-bench";
    std::filesystem::create_directories(folder);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    ::setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 1);
    // Answers every message dialog with OK at once, so no run waits on one; the handler holds
    // while quiet is in scope.
    const TScopedMessageDialogHandler quiet([](const TMessageDialogRequest&) { return int32_t(mrOk); });
    TProjectSession session;
    session.LoadResources(2, true);
    session.LoadCatalogs(true);
    TRuntimeparameter& document = session.CreateDocument();
    // All settings go between BeginUpdate and EndUpdate, so each setter must come before
    // EndUpdate.
    document.BeginUpdate();
    document.SetDefaults();
    std::vector<std::string> plugs;
    // Selects every plug of the current list, joined as comma text.
    for (int32_t i = 0; i < session.CurrentDuebellist().GetItemCount(); ++i)
        plugs.push_back(session.CurrentDuebellist().GetItem(i)->GetGUID());
    document.Bemessung().SetDuebelauswahl(JoinCommaText(plugs));
    document.Materials().SetUntergrund(UGMaterialGUID::Concrete);
    document.Materials().SetUntergrundDetail(UGMaterialGUID::C20_25);
    document.Belastung().SetWindsog(1.0);
    document.Belastung().SetWinddruck(0.8);
    document.Geometrie().SetHasSturzPlatte(true);
    document.Geometrie().SetHasLeibungLinks(true);
    // Relies on SetDefaults having left at least one cladding in the list.
    TBekleidung& cladding = *document.Bemessung().GetBekleidunglist().GetItem(0);
    cladding.SetDensity(2000);
    cladding.SetNu5(3);
    cladding.SetVu5(2.5);
    cladding.SetSigmaU5(12);
    document.EndUpdate();

    int64_t cases = 0;
    for (auto _ : State) {
        // A failed calculation marks the benchmark skipped with its error text.
        if (const TCalcResult result = TCustomCalc::Calculate(CalcEnvironment(session)); !result)
            State.SkipWithError(result.ErrorText.c_str());
        // The sum of the four load-case lists after a run, e.g. 100 + 20 + 10 + 5 = 135.
        cases = document.Lastfaelle().GetCount() + document.LastfaelleHS().GetCount() +
                document.LastfaelleBekleidung().GetCount() + document.LastfaelleAgraffe().GetCount();
    }
    State.counters["load_cases"] = static_cast<double>(cases);
    // Rate with kInvert gives seconds per case: 135 cases over 10 iterations in 2 s give 2 / 1350,
    // about 1.5 ms.
    State.counters["time_per_case"] =
        benchmark::Counter(static_cast<double>(cases) * State.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculateFacadeDesign)->Unit(benchmark::kMillisecond);

}  // namespace
