// The verification report of the calculated sample facade project (lintel, left reveal, every
// sample plug): building its rows alone, the whole report from the loaded document to PDF bytes,
// and the preview's first page on the screen. Without drawings the pictures stay empty. Runs on
// Qt's offscreen platform when no display is set; under xvfb-run the whole report is also timed
// with its drawings rendered (the facade and every part picture).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "bench/BenchApplication.h"
#include "calc/CustomCalc.h"
#include "platform/MessageDialog.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/tests/SampleFacadeProject.h"
#include "drawings/Darv_DataModule.h"
#include "reports/DataModuleReport.h"
#include "reports/ReportDrawings.h"

namespace {

using namespace zeth;

// The calculated sample project with its report module, made for one benchmark and freed after
// it: the session's catalogs exist once per process, so they must not outlive the benchmark (the
// shell's benchmarks make their own session).
struct TCalculatedSample {
    // Edit changes the sample project before it is calculated.
    explicit TCalculatedSample(const std::function<void(TRuntimeparameter&)>& Edit = {}) {
        const auto Folder = std::filesystem::temp_directory_path() / "zeth-report-bench";
        std::filesystem::create_directories(Folder);
        setenv("XDG_DATA_HOME", Folder.c_str(), 1);
        setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 1);
        bench::EnsureApplication();
        Session.LoadResources(2, true);
        Session.LoadCatalogs(true);
        TRuntimeparameter& Document = Session.CreateDocument();
        test::MakeSampleFacadeProject(Document, Session.CurrentDuebellist());
        if (Edit) Edit(Document);
        Calculated = TCustomCalc::Calculate(CalcEnvironment(Session)).Succeeded();
        Context = std::make_unique<TFixedReportContext>(FirstCheckedAnchor(Document.Lastfaelle(), false),
                                                        FirstCheckedAnchor(Document.LastfaelleHS(), true),
                                                        Session.Catalogs(), &Session.Resources());
        Module = std::make_unique<TDataModule_Report>(nullptr, Session, *Context);
    }
    TCalculatedSample(const TCalculatedSample&) = delete;
    TCalculatedSample& operator=(const TCalculatedSample&) = delete;

    TScopedMessageDialogHandler Quiet{[](const TMessageDialogRequest&) { return int32_t(mrOk); }};
    TProjectSession Session;
    bool Calculated = false;
    std::unique_ptr<TFixedReportContext> Context;
    std::unique_ptr<TDataModule_Report> Module;
};

void BM_ReportRows(benchmark::State& State) {
    TCalculatedSample S;
    if (!S.Calculated) State.SkipWithError("the sample design failed");
    for (auto _ : State) S.Module->ppReportMainBeforePrint();
    State.counters["proof_rows"] = static_cast<double>(S.Module->Pipes.ppJITPipeETAG020Nachweise.Rows.size() +
                                                       S.Module->Pipes.ppJITPipeHSNachweise.Rows.size() +
                                                       S.Module->Pipes.ppJITPipeErgFassadeNachweise.Rows.size() +
                                                       S.Module->Pipes.ppJITPipeAgraffeNachweise.Rows.size());
}
BENCHMARK(BM_ReportRows)->Unit(benchmark::kMillisecond);

// Times making the sample's report as PDF bytes and counts its pages.
void TimeReportToPdfBytes(benchmark::State& State, TCalculatedSample& S) {
    if (!S.Calculated) State.SkipWithError("the sample design failed");
    int Pages = 0;
    for (auto _ : State) {
        const TReportPages Generated = S.Module->Generate(TDeviceKind::PDF);
        benchmark::DoNotOptimize(PdfBytes(Generated));
        Pages = Generated.Count();
    }
    State.counters["pages"] = Pages;
}

void BM_ReportToPdfBytes(benchmark::State& State) {
    TCalculatedSample S;
    TimeReportToPdfBytes(State, S);
}
BENCHMARK(BM_ReportToPdfBytes)->Unit(benchmark::kMillisecond);

void BM_ReportPreviewFirstPage(benchmark::State& State) {
    TCalculatedSample S;
    if (!S.Calculated) State.SkipWithError("the sample design failed");
    for (auto _ : State) {
        const TReportPages Generated = S.Module->Generate(TDeviceKind::Screen);
        benchmark::DoNotOptimize(RenderPage(*Generated.Pages.front(), 100.0));
    }
}
BENCHMARK(BM_ReportPreviewFirstPage)->Unit(benchmark::kMillisecond);

// The sample report with 100,000 characters without a blank in every text the user types: the
// project's name, originator, addresses and notes and the names of its cladding, rails, profiles
// and brackets.
void BM_ReportLongTextsToPdfBytes(benchmark::State& State) {
    int Fields = 0;
    TCalculatedSample S([&Fields](TRuntimeparameter& Document) {
        std::string Text;
        for (int I = 0; I < 100000; ++I) Text += "Musterstrasse12-14"[I % 18];
        TProjectParameter& Project = Document.Project();
        for (const auto Set : {&TProjectParameter::SetProjektbezeichnung, &TProjectParameter::SetErsteller,
                               &TProjectParameter::SetAdresseProjekt, &TProjectParameter::SetAdressePlaner,
                               &TProjectParameter::SetHinweise}) {
            (Project.*Set)(Text);
            ++Fields;
        }
        const auto Rename = [&](auto& List) {
            for (int32_t I = 0; I < List.GetCount(); ++I) {
                List.GetItem(I)->SetName(Text);
                ++Fields;
            }
        };
        Rename(Document.Bemessung().GetBekleidunglist());
        Rename(Document.Bemessung().GetSchienenlist());
        Rename(Document.Bemessung().GetUKlist());
        Rename(Document.Bemessung().GetWandhalterlist());
    });
    TimeReportToPdfBytes(State, S);
    State.counters["fields"] = Fields;
}
BENCHMARK(BM_ReportLongTextsToPdfBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same report with its drawings: the facade at 1848 x 1296 pixels and each part picture at
// three times its frame, rendered off screen (OpenGL: needs an X display).
void BM_ReportWithDrawingsToPdfBytes(benchmark::State& State) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        State.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    TCalculatedSample S;
    if (!S.Calculated) State.SkipWithError("the sample design failed");
    TDataModuleGeneral Materials;
    TDrawingReportContext Context(
        S.Session.CurrentRuntimeparameter(),
        FirstCheckedAnchor(S.Session.CurrentRuntimeparameter().Lastfaelle(), false),
        FirstCheckedAnchor(S.Session.CurrentRuntimeparameter().LastfaelleHS(), true), S.Session.Catalogs(),
        &S.Session.Resources(), &Materials);
    TDataModule_Report Module(nullptr, S.Session, Context);
    int Pictures = 0;
    for (auto _ : State) {
        const TReportPages Generated = Module.Generate(TDeviceKind::PDF);
        benchmark::DoNotOptimize(PdfBytes(Generated));
        Pictures = static_cast<int>(!Module.Images.ppImageFassadeGeometrie.isNull());
    }
    if (Pictures == 0) State.SkipWithError("no facade picture (no OpenGL)");
}
BENCHMARK(BM_ReportWithDrawingsToPdfBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
