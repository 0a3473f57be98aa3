// The drawing kit on OpenGL (run under xvfb-run; Mesa's software renderer): a facade-sized scene
// turning by one degree per frame in a 1280 x 800 view with four samples, redrawn and zoomed on a
// timer as a held zoom button does, the same scene rendered into a picture of 3508 x 2480 pixels
// (A4 landscape at 300 dots per inch), and building the glyph display lists of one font.
#include <benchmark/benchmark.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "bench/BenchApplication.h"
#include "cad/CircleEntity.h"
#include "cad/Document.h"
#include "cad/FaceEntity.h"
#include "cad/LWPolylineEntity.h"
#include "cad/LightEntity.h"
#include "cad/LineEntity.h"
#include "cad/Matrices.h"
#include "cad/TextEntity.h"
#include "cad/gl/DrawingPicture.h"
#include "cad/gl/GLFonts.h"
#include "cad/gl/GLOffscreen.h"
#include "cad/view/CADMainForm.h"
#include "cad/view/CADView.h"

namespace {

using namespace zeth;
using namespace zeth::cad;

bool HasDisplay(benchmark::State& State) {
    if (qEnvironmentVariableIsSet("DISPLAY")) return true;
    State.SkipWithError("needs an X display (xvfb-run)");
    return false;
}

// A facade of 12 x 5 m (units are millimetres): 60 glass panels, 200 rounded extruded profiles
// behind them, 80 dimension chains of five thin cylinders, two labels, a box, two lights and
// dashed edges along the panel joints.
void BuildFacadeScene(TCAD_Document& Doc, TCAD_View& View) {
    TCAD_Material* Glass = View.MaterialLibrary().Add("Glass");
    Glass->Blending = TBlendingMode::Transparency;
    Glass->Front.Diffuse.SetComponent(3, 0.4f);
    Glass->Back.Diffuse.SetComponent(3, 0.4f);
    TCAD_LType* Dashed = Doc.LTypes().AddNew("Joint");
    Dashed->Style().DashCount = 2;
    Dashed->Style().PatternLength = 60;
    Dashed->Style().Dashes.Add(40);
    Dashed->Style().Dashes.Add(-20);

    TCAD_EntityList& List = *Doc.CurrentObject()->Entities();
    constexpr double W = 1180, H = 810, Gap = 20;
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 6; ++r) {
            const double X = c * (W + Gap), Y = r * (H + Gap);
            TSolid_* Panel = AddSolid(List, 1, false, 1.0, {X, Y, 0}, {X + W, Y, 0}, {X + W, Y + H, 0}, {X, Y + H, 0},
                                      kZAxis, 8.0);
            Panel->SetMaterialName("Glass");
            TLine_* Joint = List.AddLine(1, false, 1.0, kZAxis, 0.0, {X + W + Gap / 2, Y, 10}, {X + W + Gap / 2, Y + H, 10});
            Joint->LineType = Dashed->Number();
        }
    for (int i = 0; i < 200; ++i) {
        const double X = (i % 20) * 600.0, Y = (i / 20) * 500.0;
        const TPointList Outline{{X, Y, 0}, {X + 80, Y, 0}, {X + 80, Y + 60, 0}, {X, Y + 60, 0}};
        TLWPolyline_* Profile =
            AddLWPolyline(List, 1, false, 1.0, kZAxis, 120.0, Outline, TBulgelist{0.3, 0.0, 0.3, 0.0}, -150.0, 0.0, 1);
        Profile->SetFlags(efFilled | efThicknessWalls | efShadedWalls);
    }
    for (int Chain = 0; Chain < 80; ++Chain) {
        const double Y = -400.0 - (Chain % 40) * 60.0;
        const double Z = Chain < 40 ? 50.0 : -50.0;
        for (int k = 0; k < 5; ++k) {
            // A dimension piece along X: a cylinder whose axis is the X axis.
            const TPoint3D Start = WorldToObject(kXAxis, {k * 2400.0, Y, Z});
            AddCircle(List, 1, false, 1.0, kXAxis, 2350.0, 0.0, Start, 6.0);
        }
    }
    AddMText(List, 1, false, 1.0, kZAxis, 0.0, TDegrees(0), {0, 5200, 0}, {0, 5200, 0},
             "\\fArial|b0|i0|c0|p34;Facade north, axis A-K", 150, 1000, 1.0, 7, 0, 0);
    AddMText(List, 1, false, 1.0, kZAxis, 0.0, TDegrees(0), {6000, -3000, 0}, {6000, -3000, 0},
             "\\fArial|b0|i0|c0|p34;12000 mm", 100, 1000, 1.0, 2, 0, 0);
    AddSolid(List, 1, false, 1.0, {-800, 0, 0}, {-200, 0, 0}, {-200, 600, 0}, {-800, 600, 0}, kZAxis, 600.0);
    AddLight(List, 1, false, 1.0, {6000, 2500, 8000}, true, 0, 0, 180, 0, 1, 0xFFFFFF, 0xFFFFFF, 0x202020,
             TLightStyle::Omni, {0, 0, -1});
    AddLight(List, 1, false, 1.0, {-5000, 8000, 6000}, true, 0, 0, 180, 0, 1, 0x000000, 0x808080, 0x000000,
             TLightStyle::Parallel, {1, -1, -1});
}

// The host form with its scene, shown at 1280 x 800.
struct TFacadeWindow {
    TFacadeWindow() {
        Form.resize(1280, 800);
        Form.InitDocument(false, 0);
        BuildFacadeScene(*Form.Document(), *Form.View());
        Form.show();
        QElapsedTimer Waited;
        Waited.start();
        while (!(Form.windowHandle() && Form.windowHandle()->isExposed()) && Waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        Ready = Form.windowHandle() && Form.windowHandle()->isExposed();
        Form.View()->ResetView();
        Form.View()->ZoomAll();
    }
    // The application comes before the form.
    struct TApplication {
        TApplication() { bench::EnsureApplication(); }
    } Application;
    TCADMainForm Form;
    bool Ready = false;
};

// Waits until the view has painted a frame after it had painted Before: a repaint only asks for
// one, which the event loop may bring later.
bool WaitForFrame(const TCAD_View& View, int32_t Before) {
    QElapsedTimer Frame;
    Frame.start();
    while (View.FramesPainted() == Before && Frame.elapsed() < 2000) QCoreApplication::processEvents();
    return View.FramesPainted() != Before;
}

// The window's view once it has painted its first frame (which builds the fonts and
// tessellations); null, with the benchmark skipped, when it cannot paint.
TCAD_View* PaintedView(benchmark::State& State, TFacadeWindow& Window) {
    TCAD_View& View = *Window.Form.View();
    if (!Window.Ready || !static_cast<QOpenGLWidget*>(View.Viewer())->isValid()) {
        State.SkipWithError("no OpenGL window");
        return nullptr;
    }
    const int32_t Before = View.FramesPainted();
    View.RepaintNow();
    if (!WaitForFrame(View, Before)) {
        State.SkipWithError("the view painted nothing");
        return nullptr;
    }
    return &View;
}

void CadViewRotatingFacade(benchmark::State& State) {
    if (!HasDisplay(State)) return;
    TFacadeWindow Window;
    TCAD_View* View = PaintedView(State, Window);
    if (View == nullptr) return;
    auto* Viewer = static_cast<QOpenGLWidget*>(View->Viewer());
    for (auto _ : State) {
        View->RotateView(1, TDegrees(1));
        const int32_t Before = View->FramesPainted();
        View->RepaintNow();
        WaitForFrame(*View, Before);
        // Wait for the frame itself, not only for its commands to be queued.
        Viewer->makeCurrent();
        Viewer->context()->functions()->glFinish();
        Viewer->doneCurrent();
    }
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
    State.counters["width"] = Viewer->width();
    State.counters["height"] = Viewer->height();
}
BENCHMARK(CadViewRotatingFacade)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Posts an event to the main thread every 5 ms from a thread of its own, as the window system's
// reader thread hands over mouse and keys, and records how long each waited for the event loop.
class TInputProbe : public QObject {
  public:
    TInputProbe() : FType(static_cast<QEvent::Type>(QEvent::registerEventType())) {}
    ~TInputProbe() override { Stop(); }

    void Start() {
        FRunning = true;
        FPoster = std::thread([this] {
            while (FRunning) {
                QCoreApplication::postEvent(this, new TStamped(FType));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    // Stops posting and takes what is still queued.
    void Stop() {
        if (!FPoster.joinable()) return;
        FRunning = false;
        FPoster.join();
        QCoreApplication::sendPostedEvents(this, FType);
    }
    double MaxMs() const { return FMax; }
    double MeanMs() const { return FCount > 0 ? FSum / double(FCount) : 0.0; }

  protected:
    bool event(QEvent* Event) override {
        if (Event->type() != FType) return QObject::event(Event);
        const double Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                    static_cast<TStamped*>(Event)->Posted)
                              .count();
        FMax = std::max(FMax, Ms);
        FSum += Ms;
        ++FCount;
        return true;
    }

  private:
    struct TStamped : QEvent {
        explicit TStamped(Type T) : QEvent(T) {}
        std::chrono::steady_clock::time_point Posted = std::chrono::steady_clock::now();
    };
    const QEvent::Type FType;
    std::atomic<bool> FRunning{false};
    std::thread FPoster;
    double FMax = 0, FSum = 0;
    int64_t FCount = 0;
};

// Runs the event loop for Ms milliseconds, as the program does between the user's actions.
void RunEventLoop(int Ms) {
    QEventLoop Loop;
    QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
    Loop.exec();
}

// Repaint requests from a 20 ms timer, as a held zoom button makes them, while the event loop runs
// for four seconds; then the timer stops and the loop runs two seconds more. With Zoom each tick
// also zooms by 3 %, as the buttons under a drawing do (ten ticks in, then ten out, so the scale
// stays bounded); without, it only asks for a repaint. Qt brings one frame for all repaints asked
// for since the last one. fps counts the frames painted while the timer ran, ticks_per_frame how
// many ticks a frame shows (a tick that falls due while a frame is drawn waits for it),
// frames_after_release the frames that came once the timer stopped (one at most: requests never
// queue up behind the frames), input_max_ms and input_mean_ms how long an event handed over by
// another thread waited for the event loop while the timer ran.
void TimedRepaints(benchmark::State& State, bool Zoom) {
    if (!HasDisplay(State)) return;
    TFacadeWindow Window;
    TCAD_View* View = PaintedView(State, Window);
    if (View == nullptr) return;
    constexpr int HoldMs = 4000, AfterMs = 2000;
    int64_t Ticks = 0, Frames = 0, After = 0;
    double HeldSeconds = 0, InputMax = 0, InputMean = 0;
    for (auto _ : State) {
        int Tick = 0;
        QTimer Timer;
        Timer.setInterval(20);
        QObject::connect(&Timer, &QTimer::timeout, [&] {
            if (Zoom)
                View->ZoomByFactor((Tick / 10) % 2 == 0 ? 1.03 : 1 / 1.03);
            else
                View->Invalidate();
            ++Tick;
        });
        TInputProbe Probe;
        const int32_t Start = View->FramesPainted();
        QElapsedTimer Held;
        Held.start();
        Probe.Start();
        Timer.start();
        RunEventLoop(HoldMs);
        Timer.stop();
        Probe.Stop();
        HeldSeconds += Held.elapsed() / 1000.0;
        const int32_t Released = View->FramesPainted();
        RunEventLoop(AfterMs);
        Ticks += Tick;
        Frames += Released - Start;
        After = std::max<int64_t>(After, View->FramesPainted() - Released);
        InputMax = std::max(InputMax, Probe.MaxMs());
        InputMean += Probe.MeanMs();
    }
    State.counters["fps"] = static_cast<double>(Frames) / HeldSeconds;
    State.counters["ticks_per_s"] = static_cast<double>(Ticks) / HeldSeconds;
    State.counters["ticks_per_frame"] =
        Frames > 0 ? static_cast<double>(Ticks) / static_cast<double>(Frames) : 0.0;
    State.counters["frames_after_release"] = static_cast<double>(After);
    State.counters["input_max_ms"] = InputMax;
    State.counters["input_mean_ms"] = InputMean / static_cast<double>(State.iterations());
}
void CadViewTimedRepaint(benchmark::State& State) { TimedRepaints(State, false); }
void CadViewHeldZoom(benchmark::State& State) { TimedRepaints(State, true); }
BENCHMARK(CadViewTimedRepaint)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(CadViewHeldZoom)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

bool RenderFacadePicture(benchmark::State& State, TFacadeWindow& Window) {
    TDrawingPicture Picture;
    if (!RenderToMetafile(*Window.Form.Document(), Picture, QSize(3508, 2480))) {
        State.SkipWithError("no offscreen OpenGL target");
        return false;
    }
    benchmark::DoNotOptimize(Picture.Image.constBits());
    return true;
}

// A picture of a run (a report, an export of several sheets): the pictures share one offscreen
// target, which the run's first picture (made before the timing) allocated.
void CadViewFacadePicture(benchmark::State& State) {
    if (!HasDisplay(State)) return;
    TFacadeWindow Window;
    TGLOffscreenRun Run;
    if (!RenderFacadePicture(State, Window)) return;
    for (auto _ : State)
        if (!RenderFacadePicture(State, Window)) break;
}
BENCHMARK(CadViewFacadePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// A picture on its own: its offscreen target made and freed with it.
void CadViewFacadePictureAlone(benchmark::State& State) {
    if (!HasDisplay(State)) return;
    TFacadeWindow Window;
    for (auto _ : State)
        if (!RenderFacadePicture(State, Window)) break;
}
BENCHMARK(CadViewFacadePictureAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Display lists of characters 0..255 of one font in a context of its own (a fresh share group, so
// nothing is reused from an earlier iteration but the glyph outlines). The first run of a style
// also computes and tessellates the outlines: CadViewGlyphListsCold takes a style no other
// benchmark draws and runs once.
void GlyphLists(benchmark::State& State, uint8_t Style, bool WarmOutlines) {
    if (!HasDisplay(State)) return;
    bench::EnsureApplication();
    QOffscreenSurface Surface;
    Surface.create();
    TGLFontManager Fonts;
    if (WarmOutlines) {
        const auto Font = Fonts.GetFont("Arial", Style, 0.0f, 0.0f, 0, 255);
        for (uint16_t c = 0; c < 256; ++c) benchmark::DoNotOptimize(Font->Metrics(c));
    }
    for (auto _ : State) {
        State.PauseTiming();
        auto Context = std::make_unique<QOpenGLContext>();
        const bool Made = Context->create() && Context->makeCurrent(&Surface);
        State.ResumeTiming();
        if (!Made) {
            State.SkipWithError("no OpenGL context");
            break;
        }
        const auto Font = Fonts.GetFont("Arial", Style, 0.0f, 0.0f, 0, 255);
        benchmark::DoNotOptimize(Font->ListBase());
        Context->functions()->glFinish();
        State.PauseTiming();
        Context->doneCurrent();
        Context.reset();
        Fonts.Clear();
        State.ResumeTiming();
    }
}
void CadViewGlyphLists(benchmark::State& State) { GlyphLists(State, 0, true); }
void CadViewGlyphListsCold(benchmark::State& State) { GlyphLists(State, 3, false); }
BENCHMARK(CadViewGlyphListsCold)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CadViewGlyphLists)->Unit(benchmark::kMillisecond);

}  // namespace
