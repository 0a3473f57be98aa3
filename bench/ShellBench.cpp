// The shell: the main form's start-up, a change of language, and the host program from its start
// to the main window on the screen (on an X server of its own; skipped when Xvfb or xwininfo is
// missing). Start-up and language switch run on Qt's offscreen platform when no display is set.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <memory>

#include "bench/BenchApplication.h"
#include "project/ProjectSession.h"
#include "shell/DarvMainForm.h"

namespace {

const QString Stage = QStringLiteral(ZETH_STAGE_DIR);

// The application object and a user of the benchmark's own in a temporary folder.
void PrepareShell() {
    static QString Home;
    if (Home.isEmpty()) {
        Home = QDir::tempPath() + QStringLiteral("/zeth-shell-bench-") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(Home);
        qputenv("XDG_DATA_HOME", (Home + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (Home + QStringLiteral("/config")).toUtf8());
        qputenv("ZETH_PREFIX", Stage.toUtf8());
    }
    zeth::bench::EnsureApplication();
}

// Creation and start-up of the main form: settings, text module, catalogs, document, pages and
// translation (the form is freed outside the timing).
void ShellStartup(benchmark::State& State) {
    PrepareShell();
    for (auto _ : State) {
        auto Session = std::make_unique<zeth::TProjectSession>();
        auto Form = std::make_unique<zeth::TDarvMainForm>(*Session);
        Form->Startup(0);
        State.PauseTiming();
        Form.reset();
        Session.reset();
        State.ResumeTiming();
    }
}
BENCHMARK(ShellStartup)->Unit(benchmark::kMillisecond);

// One change of language with every page translated: German and English in turn.
void ShellLanguageSwitch(benchmark::State& State) {
    PrepareShell();
    zeth::TProjectSession Session;
    zeth::TDarvMainForm Form(Session);
    Form.Startup(0);
    bool German = false;
    for (auto _ : State) {
        German = !German;
        (German ? Form.actLangDEU : Form.actLangGBR)->trigger();
    }
}
BENCHMARK(ShellLanguageSwitch)->Unit(benchmark::kMillisecond);

// The host program from its start until the main window exists on the screen, the one-second
// splash included; the program is ended after each run.
void HostStartToMainWindow(benchmark::State& State) {
    PrepareShell();
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) {
        State.SkipWithError("needs Xvfb and xwininfo");
        return;
    }
    QProcess Server;
    Server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    if (!Server.waitForReadyRead(10000)) {
        State.SkipWithError("Xvfb did not start");
        return;
    }
    const QString Display = QStringLiteral(":") + QString::fromLatin1(Server.readLine().trimmed());
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("DISPLAY"), Display);
    Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Env.insert(QStringLiteral("ZETH_MESSAGE_BOXES"), QStringLiteral("stderr"));
    Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromUtf8(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/run"));
    QDir().mkpath(Env.value(QStringLiteral("XDG_RUNTIME_DIR")));
    QProcess::execute(Stage + QStringLiteral("/bin/zeth_regsvr"), {Stage + QStringLiteral("/lib/ZethCalcX.so")});

    auto MainWindowShown = [&] {
        QProcess Info;
        Info.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), Display, QStringLiteral("-root"),
                                                QStringLiteral("-tree")});
        Info.waitForFinished();
        return Info.readAllStandardOutput().contains("\"unnamed.zeth - Zeth Design Software\"");
    };
    for (auto _ : State) {
        QProcess Host;
        Host.setProcessEnvironment(Env);
        QElapsedTimer Clock;
        Clock.start();
        Host.start(Stage + QStringLiteral("/bin/ZethHost"), {});
        while (!MainWindowShown() && Clock.elapsed() < 60000) QThread::msleep(10);
        State.SetIterationTime(static_cast<double>(Clock.nsecsElapsed()) / 1e9);
        Host.kill();
        Host.waitForFinished();
    }
    Server.terminate();
    Server.waitForFinished();
}
BENCHMARK(HostStartToMainWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
