// What the report tool's test suites share: running a program and collecting what it printed,
// and a private folder with the environment the staged tool reads its data and settings from.
#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zeth::test {

struct TRun {
    int ExitCode = -1;  // -1 when the program did not end normally within two minutes
    QString Output;     // standard output and error merged
};

inline TRun RunProgram(const QString& Program, const QStringList& Arguments) {
    QProcess Process;
    Process.setProcessChannelMode(QProcess::MergedChannels);
    Process.start(Program, Arguments);
    TRun Result;
    const bool Done = Process.waitForFinished(120000);
    if (Done && Process.exitStatus() == QProcess::NormalExit) Result.ExitCode = Process.exitCode();
    Result.Output = QString::fromUtf8(Process.readAll());
    return Result;
}

// Makes the application object once, an empty folder named after Prefix and the process, and points
// the staged tree, the user's data and the settings of every program started from here at it.
inline std::filesystem::path PrepareReportToolSuite(const std::string& Prefix) {
    static int Argc = 1;
    static char Name[] = "report_writer_tests";
    static char* Argv[] = {Name, nullptr};
    if (QCoreApplication::instance() == nullptr) static QCoreApplication Application(Argc, Argv);
    const std::filesystem::path Root = std::filesystem::temp_directory_path() / (Prefix + std::to_string(getpid()));
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root);
    setenv("ZETH_PREFIX", ZETH_STAGE_DIR, 1);
    setenv("XDG_DATA_HOME", (Root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Root / "config").c_str(), 1);
    return Root;
}

}  // namespace zeth::test
