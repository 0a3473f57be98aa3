// The results overview and the postal-code search as the user meets them: the overview of a
// document with 2,000 load cases built and sorted once, and the postal-code table filtered per
// keystroke over 10,000 rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "pages/ErgebnisModel.h"
#include "pages/PLZTable.h"
#include "project/Runtimeparameter.h"

namespace {

using namespace zeth;

// A document with 2,000 load cases spread over the four sections: groups of ten fastening points
// per plug, every seventh case without result.
void FillResultsDocument(TRuntimeparameter& Doc) {
    const auto Dir = std::filesystem::temp_directory_path() / "zeth-pages-bench";
    std::filesystem::create_directories(Dir);
    ::setenv("XDG_DATA_HOME", Dir.c_str(), 1);
    Doc.BeginUpdate();
    Doc.SetDefaults();
    Doc.EndUpdate();
    TLastfaelleParameter* Sections[] = {&Doc.Lastfaelle(), &Doc.LastfaelleHS(), &Doc.LastfaelleBekleidung(),
                                        &Doc.LastfaelleAgraffe()};
    for (int Index = 0; Index < 2000; ++Index) {
        TLastfallParameter& Case = Sections[Index < 1400 ? 0 : Index % 3 + 1]->Add();
        Case.SetDefaults();
        Case.SetDuebelGUID("{5CBCBD68-56B9-4A78-A9DD-7D6119E409A8}");
        Case.SetGroupNo(Index / 10);
        Case.SetPosition(Index % 23);
        Case.SetUtilisation((Index * 37) % 130);
        Case.SetUtilTension((Index * 11) % 90);
        Case.SetUtilPullout((Index * 13) % 95);
        if (Index % 7 == 0) Case.AddMessage("Edge distance too small, c = " + std::to_string(Index) + " mm");
    }
}

std::string BenchText(int32_t Id) { return "Text " + std::to_string(Id); }

void BM_FillResultsAndSort(benchmark::State& State) {
    TRuntimeparameter Doc;
    FillResultsDocument(Doc);
    TErgebnisModel Model;
    for (auto _ : State) {
        Model.SetTree(BuildErgebnisTree(Doc, nullptr, BenchText));
        Model.SortRows(3, true);
        benchmark::DoNotOptimize(Model.rowCount());
    }
}
BENCHMARK(BM_FillResultsAndSort)->Unit(benchmark::kMillisecond);

// 10,000 postal codes with invented towns; one keystroke refilters the whole table.
void BM_PostalCodeFilterKeystroke(benchmark::State& State) {
    std::vector<TPLZRow> Rows;
    Rows.reserve(10000);
    for (int Index = 0; Index < 10000; ++Index)
        Rows.push_back({QString::number(10000 + Index * 7 % 89999).rightJustified(5, u'0'),
                        QStringLiteral("Town %1 am See").arg(Index * 31 % 10000), "2a"});
    TPLZTableModel Model;
    Model.SetRows(std::move(Rows));
    const QString Typed[] = {QStringLiteral("4"), QStringLiteral("45"), QStringLiteral("456"), QString()};
    size_t Key = 0;
    for (auto _ : State) {
        Model.SetFilter(Typed[Key++ % 4]);
        benchmark::DoNotOptimize(Model.rowCount());
    }
}
BENCHMARK(BM_PostalCodeFilterKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
