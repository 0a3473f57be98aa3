// Switching to the input page of the main window as the user sees it, beside a plain Qt tab switch
// with the same content size: from the click on the tab until the X server shows the complete page
// (needs an X display, run under xvfb-run). The screen is grabbed on every turn of the event loop,
// nested ones included; the time is the click until the last change of the screen, and the
// counters say how long the page area showed something that was neither the page left nor the
// complete page (black, empty or a drawing not yet fitted: wrong_ms, the longest of the runs
// wrong_max_ms) and when the page area first changed (first_change_ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScreen>
#include <QTabWidget>
#include <QEventLoop>
#include <QWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bench/BenchApplication.h"
#include "platform/ui/CustomEvents.h"
#include "project/ProjectSession.h"
#include "shell/DarvMainForm.h"
#include "shell/Ribbon.h"

namespace {

const QString Stage = QStringLiteral(ZETH_STAGE_DIR);

// Runs the event loop for Ms milliseconds.
void Wait(int Ms) {
    QEventLoop Loop;
    QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
    Loop.exec();
}

void WaitExposed(QWidget& Window) {
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < 5000 && !(Window.windowHandle() != nullptr && Window.windowHandle()->isExposed())) Wait(10);
    Wait(300);
}

bool PrepareScreen(benchmark::State& State) {
    static QString Home;
    if (Home.isEmpty()) {
        Home = QDir::tempPath() + QStringLiteral("/zeth-switch-bench-") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(Home);
        qputenv("XDG_DATA_HOME", (Home + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (Home + QStringLiteral("/config")).toUtf8());
        qputenv("ZETH_PREFIX", Stage.toUtf8());
    }
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        State.SkipWithError("needs an X display (xvfb-run)");
        return false;
    }
    zeth::bench::EnsureApplication();
    return true;
}

QImage OnScreen(const QWidget& Area) {
    const QPoint At = Area.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, At.x(), At.y(), Area.width(), Area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Share of sampled pixels of A near the same pixel of B.
double Alike(const QImage& A, const QImage& B) {
    if (A.size() != B.size() || A.isNull()) return 0;
    long Same = 0, All = 0;
    for (int y = 0; y < A.height(); y += 2) {
        const auto* RowA = reinterpret_cast<const QRgb*>(A.constScanLine(y));
        const auto* RowB = reinterpret_cast<const QRgb*>(B.constScanLine(y));
        for (int x = 0; x < A.width(); x += 2, ++All)
            Same += std::abs(qRed(RowA[x]) - qRed(RowB[x])) <= 24 && std::abs(qGreen(RowA[x]) - qGreen(RowB[x])) <= 24 &&
                    std::abs(qBlue(RowA[x]) - qBlue(RowB[x])) <= 24;
    }
    return double(Same) / double(All);
}

// Share of sampled pixels in the most frequent colour (near 1 for an empty page area) and share
// of sampled pixels near black.
double Plain(const QImage& Image) {
    std::map<QRgb, long> Counts;
    long All = 0;
    for (int y = 0; y < Image.height(); y += 2) {
        const auto* Row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        for (int x = 0; x < Image.width(); x += 2, ++All) ++Counts[Row[x] & 0xF8F8F8];
    }
    long Most = 0;
    for (const auto& Entry : Counts) Most = std::max(Most, Entry.second);
    return All > 0 ? double(Most) / double(All) : 1.0;
}

struct TWatched {
    double CompleteMs = 0;  // the last change of the page area
    double FirstChangeMs = -1;
    double WrongMs = 0;  // neither the page left nor the complete page
};

// Runs Click and grabs Area until it has not changed for 300 ms (and Busy says nothing is pending).
TWatched SwitchAndWatch(QWidget& Area, const std::function<void()>& Click, const std::function<bool()>& Busy) {
    struct TFrame {
        double Ms;
        QImage Picture;
    };
    std::vector<TFrame> Frames;
    QElapsedTimer Clock;
    bool Watching = false;
    const auto Grab = [&] {
        if (!Watching) return;
        QImage Now = OnScreen(Area);
        if (!Frames.empty() && Alike(Now, Frames.back().Picture) >= 0.999) return;
        Frames.push_back({double(Clock.nsecsElapsed()) / 1e6, std::move(Now)});
    };
    const QImage Before = OnScreen(Area);
    Frames.push_back({0, Before});
    QTimer Grabber;
    Grabber.setInterval(0);
    QObject::connect(&Grabber, &QTimer::timeout, Grab);
    Grabber.start();
    Clock.start();
    Click();
    Watching = true;
    Grab();
    // Done once nothing has happened for 300 ms: no new picture, nothing pending, no long turn of
    // the event loop.
    double QuietSince = 0;
    while (Clock.elapsed() < 20000) {
        const size_t Seen = Frames.size();
        const qint64 Start = Clock.elapsed();
        Wait(10);
        Grab();
        const double Now = double(Clock.nsecsElapsed()) / 1e6;
        if (Frames.size() != Seen || Busy() || Clock.elapsed() - Start > 50) QuietSince = Now;
        if (Now - QuietSince > 300) break;
    }
    Watching = false;
    Grabber.stop();
    TWatched Result;
    const QImage& Complete = Frames.back().Picture;
    Result.CompleteMs = Frames.back().Ms;
    for (size_t i = 1; i < Frames.size(); ++i) {
        if (Result.FirstChangeMs < 0 && Alike(Frames[i].Picture, Before) < 0.98) Result.FirstChangeMs = Frames[i].Ms;
        const QImage& Frame = Frames[i].Picture;
        const bool Wrong = Plain(Frame) > 0.97 || (Alike(Frame, Before) < 0.98 && Alike(Frame, Complete) < 0.98);
        if (i + 1 < Frames.size() && Wrong)
            Result.WrongMs += Frames[i + 1].Ms - Frames[i].Ms;
    }
    if (Result.FirstChangeMs < 0) Result.FirstChangeMs = Result.CompleteMs;
    return Result;
}

void Report(benchmark::State& State, const std::vector<TWatched>& Runs) {
    double First = 0, Wrong = 0, WrongMax = 0;
    for (const TWatched& R : Runs) {
        First += R.FirstChangeMs;
        Wrong += R.WrongMs;
        WrongMax = std::max(WrongMax, R.WrongMs);
    }
    const double n = Runs.empty() ? 1 : double(Runs.size());
    State.counters["first_change_ms"] = First / n;
    State.counters["wrong_ms"] = Wrong / n;
    State.counters["wrong_max_ms"] = WrongMax;
}

struct TMainWindow {
    std::unique_ptr<zeth::TProjectSession> Session = std::make_unique<zeth::TProjectSession>();
    std::unique_ptr<zeth::TDarvMainForm> Form = std::make_unique<zeth::TDarvMainForm>(*Session);
    TMainWindow() {
        Form->Startup(0);
        Form->resize(1280, 800);
        Form->show();
        WaitExposed(*Form);
    }
    TWatched Switch(int Tab) {
        return SwitchAndWatch(
            *Form->pnlMain,
            [&] { Form->Ribbon()->SetTabIndex(Tab); },
            [&] { return zeth::RefreshPagePending(Form->CurrentPage()); });
    }
};

// Later visits: from the project page to the input page, the drawing already made once.
void BM_InputPageSwitch(benchmark::State& State) {
    if (!PrepareScreen(State)) return;
    TMainWindow Window;
    Window.Switch(zeth::TDarvMainForm::TabInput);
    std::vector<TWatched> Runs;
    for (auto _ : State) {
        Window.Switch(zeth::TDarvMainForm::TabProject);
        const TWatched R = Window.Switch(zeth::TDarvMainForm::TabInput);
        Runs.push_back(R);
        State.SetIterationTime(R.CompleteMs / 1000.0);
    }
    Report(State, Runs);
}
BENCHMARK(BM_InputPageSwitch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The first visit of the input page in a freshly started main window.
void BM_InputPageFirstVisit(benchmark::State& State) {
    if (!PrepareScreen(State)) return;
    std::vector<TWatched> Runs;
    for (auto _ : State) {
        auto Window = std::make_unique<TMainWindow>();
        const TWatched R = Window->Switch(zeth::TDarvMainForm::TabInput);
        Runs.push_back(R);
        State.SetIterationTime(R.CompleteMs / 1000.0);
        Window.reset();
    }
    Report(State, Runs);
}
BENCHMARK(BM_InputPageFirstVisit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// What a plain Qt tab widget does with the same content: a form page and a page filled by an
// OpenGL view with four samples that clears to white and draws a few triangles.
class TPlainView : public QOpenGLWidget, protected QOpenGLFunctions {
  public:
    TPlainView() {
        QSurfaceFormat Format;
        Format.setSamples(4);
        Format.setDepthBufferSize(24);
        setFormat(Format);
    }

  protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        for (int i = 0; i < 40; ++i) {
            glScissor(40 + i * 15, 40 + i * 10, 300, 8);
            glClearColor(0.2f, 0.2f, 0.2f + float(i) / 80, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
};

void BM_QtTabSwitch(benchmark::State& State) {
    if (!PrepareScreen(State)) return;
    // The main window's page area at 1280 x 800.
    const QSize Content(1280, 673);
    QTabWidget Tabs;
    auto* Form = new QWidget;
    auto* FormLayout = new QVBoxLayout(Form);
    for (int i = 0; i < 12; ++i) FormLayout->addWidget(new QLabel(QStringLiteral("Field %1").arg(i)));
    auto* Page = new QWidget;
    auto* PageLayout = new QVBoxLayout(Page);
    PageLayout->setContentsMargins(0, 0, 0, 0);
    PageLayout->addWidget(new TPlainView);
    Tabs.addTab(Form, QStringLiteral("Project"));
    Tabs.addTab(Page, QStringLiteral("Input"));
    Form->setFixedSize(Content);
    Page->setFixedSize(Content);
    Tabs.show();
    WaitExposed(Tabs);
    const auto Switch = [&](int Index) {
        return SwitchAndWatch(
            *Tabs.widget(0)->parentWidget(),
            [&] { Tabs.setCurrentIndex(Index); },
            [] { return false; });
    };
    Switch(1);
    std::vector<TWatched> Runs;
    for (auto _ : State) {
        Switch(0);
        const TWatched R = Switch(1);
        Runs.push_back(R);
        State.SetIterationTime(R.CompleteMs / 1000.0);
    }
    Report(State, Runs);
}
BENCHMARK(BM_QtTabSwitch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace
