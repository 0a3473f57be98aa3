// Rebuilding the drawings' scenes without OpenGL (the facade of a sample project with lintel and
// left reveal, each part drawing), and the facade picture rendered off screen at report size
// (OpenGL: run under xvfb-run).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "drawings/Darv_DataModule.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/Grafik_Unterkonstruktion.h"
#include "drawings/Grafik_Wandhalter.h"
#include "platform/MessageDialog.h"
#include "project/PartCatalogs.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"

namespace {

using namespace zeth;

// The sample project of the design benchmark: defaults with a lintel and a left reveal.
struct TSampleProject {
    TSampleProject() {
        const auto Folder = std::filesystem::temp_directory_path() / "zeth-drawing-bench";
        std::filesystem::create_directories(Folder);
        ::setenv("XDG_DATA_HOME", Folder.c_str(), 1);
        Document.BeginUpdate();
        Document.SetDefaults();
        Document.Geometrie().SetHasSturzPlatte(true);
        Document.Geometrie().SetHasLeibungLinks(true);
        Document.EndUpdate();
        CurrentRuntimeparameter = &Document;
    }
    ~TSampleProject() { CurrentRuntimeparameter = nullptr; }
    TScopedMessageDialogHandler Quiet{[](const TMessageDialogRequest&) { return int32_t(mrOk); }};
    TRuntimeparameter Document;
};

void BM_DrawingFacadeRebuild(benchmark::State& State) {
    TSampleProject Project;
    auto Drawing = TCustomGrafik::Make<TGrafikFassade>(nullptr);
    for (auto _ : State) Drawing->BuildDrawing();
}
BENCHMARK(BM_DrawingFacadeRebuild)->Unit(benchmark::kMillisecond);

template <class TDrawing, class TGetList>
void PartRebuild(benchmark::State& State, TGetList GetList) {
    TSampleProject Project;
    auto Drawing = TCustomGrafik::Make<TDrawing>(nullptr);
    TFassadenteil* Part = GetList(Project.Document.Bemessung()).GetItem(0);
    Drawing->OnGetPart = [Part] { return Part; };
    for (auto _ : State) Drawing->BuildDrawing();
}

void BM_DrawingBracketRebuild(benchmark::State& State) {
    PartRebuild<TGrafikWandhalter>(State, [](TBemessungsParameter& B) -> auto& { return B.GetWandhalterlist(); });
}
void BM_DrawingProfileRebuild(benchmark::State& State) {
    PartRebuild<TGrafikUnterkonstruktion>(State, [](TBemessungsParameter& B) -> auto& { return B.GetUKlist(); });
}
void BM_DrawingRailRebuild(benchmark::State& State) {
    PartRebuild<TGrafikSchiene>(State, [](TBemessungsParameter& B) -> auto& { return B.GetSchienenlist(); });
}
BENCHMARK(BM_DrawingBracketRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawingProfileRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawingRailRebuild)->Unit(benchmark::kMicrosecond);

// The facade picture at the size the report asks for its frame (1848 x 1296 pixels).
void BM_DrawingFacadeExport(benchmark::State& State) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        State.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    static int Argc = 1;
    static char Name[] = "zeth_bench";
    static char* Argv[] = {Name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(Argc, Argv);
    TSampleProject Project;
    TDataModuleGeneral Materials;
    auto Drawing = TCustomGrafik::Make<TGrafikFassade>(nullptr);
    for (auto _ : State) {
        const QImage Picture = Drawing->ExportMetafile(1848, 1296);
        if (Picture.isNull()) {
            State.SkipWithError("no OpenGL");
            break;
        }
        benchmark::DoNotOptimize(Picture.constBits());
    }
}
BENCHMARK(BM_DrawingFacadeExport)->Unit(benchmark::kMillisecond);

}  // namespace
