// Rebuilding the drawings' scenes without OpenGL (the facade of a sample project with lintel and
// left reveal, each part drawing), and the facade picture rendered off screen at report size
// and one frame of the facade page's view (OpenGL: run under xvfb-run).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QWidget>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/BenchApplication.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/view/CADView.h"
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
    }
    TScopedMessageDialogHandler Quiet{[](const TMessageDialogRequest&) { return int32_t(mrOk); }};
    TRuntimeparameter Document;
};

void BM_DrawingFacadeRebuild(benchmark::State& State) {
    TSampleProject Project;
    auto Drawing = TCustomGrafik::Make<TGrafikFassade>(nullptr, Project.Document, {});
    for (auto _ : State) Drawing->BuildDrawing();
}
BENCHMARK(BM_DrawingFacadeRebuild)->Unit(benchmark::kMillisecond);

template <class TDrawing, class TGetList>
void PartRebuild(benchmark::State& State, TGetList GetList) {
    TSampleProject Project;
    auto Drawing = TCustomGrafik::Make<TDrawing>(nullptr, nullptr);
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

// OpenGL needs an X display (xvfb-run) and the application object; false skips the benchmark.
bool OpenGLReady(benchmark::State& State) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        State.SkipWithError("needs an X display (xvfb-run)");
        return false;
    }
    bench::EnsureApplication();
    return true;
}

// The facade picture at the size the report asks for its frame (1848 x 1296 pixels), one of a run
// of pictures as in a report.
void BM_DrawingFacadeExport(benchmark::State& State) {
    if (!OpenGLReady(State)) return;
    TSampleProject Project;
    TDataModuleGeneral Materials;
    auto Drawing = TCustomGrafik::Make<TGrafikFassade>(nullptr, Project.Document, {.Materials = &Materials});
    cad::TGLOffscreenRun Run;
    benchmark::DoNotOptimize(Drawing->ExportMetafile(1848, 1296).constBits());  // the run's target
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

// One frame of the facade page's view at 1280 x 800 while the user turns the drawing.
void BM_DrawingFacadeViewFrame(benchmark::State& State) {
    if (!OpenGLReady(State)) return;
    TSampleProject Project;
    TDataModuleGeneral Materials;
    QWidget Panel;
    Panel.resize(1280, 800);
    auto Drawing = CreateGrafikFassade(&Panel, Project.Document, {.Materials = &Materials});
    Panel.show();
    // The window is mapped and exposed by the X server, not at once.
    QElapsedTimer Waited;
    Waited.start();
    while (!(Panel.windowHandle() && Panel.windowHandle()->isExposed()) && Waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Drawing->BuildDrawing();
    Drawing->ZoomExtents();
    auto* View = dynamic_cast<cad::TCAD_View*>(Drawing->ViewWidget());
    if (!View || !View->isVisible()) {
        State.SkipWithError("no view on screen");
        return;
    }
    const int32_t Before = View->FramesPainted();
    for (auto _ : State) {
        const int32_t Frames = View->FramesPainted();
        Drawing->RotateView(1, 1.0);
        View->RepaintNow();
        // The frame is painted when the event loop gets to it.
        QElapsedTimer Frame;
        Frame.start();
        while (View->FramesPainted() == Frames && Frame.elapsed() < 2000) QCoreApplication::processEvents();
    }
    if (View->FramesPainted() == Before) State.SkipWithError("the view painted nothing");
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawingFacadeViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
