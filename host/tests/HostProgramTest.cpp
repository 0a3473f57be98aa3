// The host program as the user starts it, on an X screen of its own: one main window however
// often it is started, also after a crash left a damaged lock; the reinstall error without a
// registered control; the message when the runtime folder or the lock cannot be used or nothing
// answers for the process that holds the lock; and the main window's look checked on a screenshot.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QImage>
#include <QLocalServer>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "host/SingleInstance.h"
#include "host/ZethAppHostForm.h"
#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

const QString Stage = QStringLiteral(ZETH_STAGE_DIR);
const QString MainTitle = QStringLiteral("unnamed.zeth - Zeth Design Software");

// An X server of the test's own, so no other test's window covers the one looked at.
// The server picks a free display number itself and writes it once it accepts connections.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        FServer.setStandardErrorFile(QProcess::nullDevice());
        FServer.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-noreset")});
        // A loaded machine may take its time to start the server.
        QByteArray Number;
        QElapsedTimer Clock;
        Clock.start();
        while (!Number.endsWith('\n') && Clock.elapsed() < 60000 && FServer.state() != QProcess::NotRunning)
            if (FServer.waitForReadyRead(1000)) Number += FServer.readAll();
        if (Number.endsWith('\n')) FName = QStringLiteral(":") + QString::fromLatin1(Number.trimmed());
    }
    ~PrivateDisplay() {
        FServer.terminate();
        FServer.waitForFinished(5000);
    }
    const QString& Name() const { return FName; }

  private:
    QProcess FServer;
    QString FName;
};

struct HostProgramTest : testing::Test {
    test::TempDir Home;
    // Only the tests that look at windows start an X server; the others run on Qt's offscreen
    // platform, which also spares them the start of the software OpenGL.
    std::unique_ptr<PrivateDisplay> Display;

    QProcessEnvironment Environment() const {
        QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
        const QString Dir = QString::fromStdString(Home.dir());
        if (Display != nullptr) {
            Env.insert(QStringLiteral("DISPLAY"), Display->Name());
            Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        } else {
            Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        Env.insert(QStringLiteral("XDG_CONFIG_HOME"), Dir + QStringLiteral("config"));
        Env.insert(QStringLiteral("XDG_DATA_HOME"), Dir + QStringLiteral("data"));
        Env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Dir + QStringLiteral("runtime"));
        Env.insert(QStringLiteral("ZETH_MESSAGE_BOXES"), QStringLiteral("stderr"));
        Env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // Mesa and the X libraries keep memory until the end; only the tests' own leaks count.
        Env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return Env;
    }

    void Prepare(QProcess& Process) const {
        Process.setProcessEnvironment(Environment());
        QDir().mkpath(QString::fromStdString(Home.dir()) + QStringLiteral("runtime"));
        QFile::setPermissions(QString::fromStdString(Home.dir()) + QStringLiteral("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The exit code, or -1 when Program did not end within TimeoutMs (it is killed then).
    int Run(const QString& Program, const QStringList& Arguments, QByteArray* Output = nullptr,
            int TimeoutMs = 60000) const {
        QProcess Process;
        Prepare(Process);
        Process.start(Program, Arguments);
        if (!Process.waitForFinished(TimeoutMs)) return -1;
        if (Output != nullptr) *Output = Process.readAllStandardError() + Process.readAllStandardOutput();
        return Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    }

    // The program's runtime folder, where its lock lives.
    QString Runtime() const { return QString::fromStdString(Home.dir()) + QStringLiteral("runtime/zeth"); }

    // A lock file with Content as a run that crashed a while ago leaves it.
    void LeaveLock(const QByteArray& Content) const {
        QDir().mkpath(Runtime());
        QFile Lock(Runtime() + QStringLiteral("/ZethHost.lock"));
        ASSERT_TRUE(Lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Lock.write(Content);
        ASSERT_TRUE(Lock.flush());  // written before the time is set, which the write would renew
        ASSERT_TRUE(Lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-10),
                                     QFileDevice::FileModificationTime));
    }

    void Register() const {
        ASSERT_EQ(
            Run(Stage + QStringLiteral("/bin/zeth_regsvr"), {Stage + QStringLiteral("/lib/ZethCalcX.so")}),
            0);
    }

    // Top-level windows of the screen with Title.
    int WindowsTitled(const QString& Title) const {
        QByteArray Tree;
        Run(QStringLiteral("xwininfo"),
            {QStringLiteral("-display"), Display->Name(), QStringLiteral("-root"), QStringLiteral("-tree")},
            &Tree);
        return static_cast<int>(Tree.count(QByteArray("\"") + Title.toUtf8() + "\""));
    }

    QImage Screenshot() const {
        const QString File = QString::fromStdString(Home.dir()) + QStringLiteral("screen.png");
        if (Run(Stage + QStringLiteral("/bin/zeth_screengrab"), {File}) != 0) return QImage();
        return QImage(File);
    }
};

// The first start finds the empty lock a crash left behind while writing it, a few seconds ago.
TEST_F(HostProgramTest, StartsOnceShowsTheMainWindowAndASecondStartEndsAtOnce) {
    Display = std::make_unique<PrivateDisplay>();
    ASSERT_FALSE(Display->Name().isEmpty());
    Register();
    LeaveLock(QByteArray());
    QProcess Host;
    Prepare(Host);
    Host.start(Stage + QStringLiteral("/bin/ZethHost"), {});
    ASSERT_TRUE(Host.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return WindowsTitled(MainTitle) == 1; }, 60000))
        << Host.readAllStandardError().toStdString();

    QByteArray Second;
    EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Second), 0) << Second.toStdString();
    EXPECT_EQ(WindowsTitled(MainTitle), 1);
    EXPECT_EQ(Host.state(), QProcess::Running);

    // The main window covers the screen: a ribbon of many colours over the grey page area. It is
    // on the screen before it is painted, so the screen is looked at until the paint has come.
    QSet<QRgb> RibbonColours;
    QColor Page;
    const auto Painted = [&] {
        const QImage Screen = Screenshot();
        if (Screen.isNull()) return false;
        RibbonColours.clear();
        for (int y = 2; y < 120; y += 3)
            for (int x = 0; x < 700; x += 7) RibbonColours.insert(Screen.pixel(x, y));
        Page = Screen.pixelColor(640, 760);
        const auto Grey = [](int Value) { return std::abs(Value - 0xEE) <= 6; };
        return RibbonColours.size() > 20 && Grey(Page.red()) && Grey(Page.green()) && Grey(Page.blue());
    };
    EXPECT_TRUE(QTest::qWaitFor(Painted, 60000))
        << RibbonColours.size() << " ribbon colours, page " << Page.name().toStdString();

    Host.kill();
    Host.waitForFinished(10000);
}

// A garbage lock left by a crash stops no start: the start goes on to the control (not registered
// here, so the reinstall error shows that it got past the lock).
TEST_F(HostProgramTest, ADamagedLockLeftByACrashIsTakenOver) {
    for (const QByteArray& Content : {QByteArray(), QByteArray("\x7f"
                                                               "ELF\x02\x01\x01\0\0garbage\xff",
                                                               17)}) {
        SCOPED_TRACE(Content.size());
        LeaveLock(Content);
        QByteArray Output;
        EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Output), 1);
        EXPECT_TRUE(Output.contains("Error Information:\nClass not registered")) << Output.toStdString();
    }
}

// Something that is not a lock file in the lock's place, or in the place of the guard beside it: the
// start neither hangs nor ends silently, and the message names the file.
TEST_F(HostProgramTest, ALockPathThatCannotBeUsedStopsTheStartWithAMessage) {
    const QString Lock = Runtime() + QStringLiteral("/ZethHost.lock");
    const QString Guard = Runtime() + QStringLiteral("/ZethHost.guard");
    const auto MakeFolder = [](const QByteArray& Path) { return ::mkdir(Path.constData(), 0700) == 0; };
    const auto MakePipe = [](const QByteArray& Path) { return ::mkfifo(Path.constData(), 0600) == 0; };
    const struct {
        QString File;
        std::function<bool(const QByteArray&)> Make;
    } Cases[] = {{Guard, MakeFolder}, {Lock, MakeFolder}, {Lock, MakePipe}};  // the guard before it is made
    for (const auto& C : Cases) {
        const QByteArray Path = QFile::encodeName(C.File);
        QDir().mkpath(Runtime());
        ASSERT_TRUE(C.Make(Path));
        SCOPED_TRACE((C.File + (QFileInfo(C.File).isDir() ? " folder" : " pipe")).toStdString());
        QByteArray Output;
        EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Output, 30000), 1);
        EXPECT_TRUE(
            Output.contains(("Error: Could not start Zeth Calculation Software\nThe file that keeps the "
                             "program from running twice cannot be used:\n" +
                             C.File + QStringLiteral("\n"))
                                .toUtf8()))
            << Output.toStdString();
        EXPECT_TRUE(Output.contains("Error Information:\nIt is not a regular file.")) << Output.toStdString();
        ASSERT_TRUE(::rmdir(Path.constData()) == 0 || ::unlink(Path.constData()) == 0);
    }
}

// An instance that runs but does not answer (this test holds the lock and serves no events): the
// start ends without a window and without a message.
TEST_F(HostProgramTest, ARunningInstanceThatDoesNotAnswerEndsTheStartQuietly) {
    QDir().mkpath(Runtime());
    TSingleInstance Running(Runtime());
    ASSERT_EQ(Running.Start([] {}), TSingleInstance::First);
    QByteArray Output;
    EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Output), 0);
    EXPECT_FALSE(Output.contains("Error")) << Output.toStdString();
}

// A damaged lock that another process keeps locked: when nothing listens for that process (no
// socket, or one whose connection is refused) the start says so and ends with an error, without
// telling to remove the lock; a socket that takes the request but does not answer is an instance
// busy calculating, and the start ends quietly. The lock is left as it is.
TEST_F(HostProgramTest, ALockHeldWhileNothingListensStopsTheStartWithAMessage) {
    const QString Lock = Runtime() + QStringLiteral("/ZethHost.lock");
    const QByteArray Socket = QFile::encodeName(Runtime() + QStringLiteral("/ZethHost.socket"));
    // A socket file that nothing listens at, as a process that was killed leaves it.
    const auto Refusing = [&] {
        sockaddr_un Address{};
        Address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(Socket.size()) >= sizeof(Address.sun_path)) return false;
        std::memcpy(Address.sun_path, Socket.constData(), static_cast<std::size_t>(Socket.size()));
        const int Fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool Bound = ::bind(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0;
        ::close(Fd);
        return Bound;
    };
    // The connection is taken by the system; this test serves no events until the start has ended.
    QLocalServer Silent;
    const struct {
        const char* Name;
        std::function<bool()> Listen;
        int ExitCode;
    } Cases[] = {
        {"no socket", [] { return true; }, 1},
        {"connection refused", Refusing, 1},
        {"taken but not answered", [&] { return Silent.listen(QString::fromLocal8Bit(Socket)); }, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        LeaveLock(QByteArray());
        const int Held = ::open(QFile::encodeName(Lock).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(Held, 0);
        ASSERT_EQ(::flock(Held, LOCK_EX | LOCK_NB), 0);
        ASSERT_TRUE(C.Listen());
        QByteArray Output;
        EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Output), C.ExitCode) << Output.toStdString();
        if (C.ExitCode == 0) {
            EXPECT_FALSE(Output.contains("Error")) << Output.toStdString();
        } else {
            EXPECT_TRUE(Output.contains(("Error: Could not start Zeth Calculation Software\nThe file that keeps "
                                         "the program from running twice cannot be used:\n" +
                                         Lock +
                                         "\nLog out and in again, then start the program again.\n\nError "
                                         "Information:\nAnother process holds it, but no running Zeth answers.")
                                            .toUtf8()))
                << Output.toStdString();
        }
        EXPECT_TRUE(QFile::exists(Lock));
        Silent.close();
        ::unlink(Socket.constData());
        ::close(Held);
    }
}

// The runtime folder cannot be made where a file stands in the way: the message names the folder
// and gives the system's reason.
TEST_F(HostProgramTest, ARuntimeFolderThatCannotBeMadeStopsTheStartWithAMessage) {
    {
        QFile InTheWay(QString::fromStdString(Home.dir()) + QStringLiteral("runtime"));
        ASSERT_TRUE(InTheWay.open(QIODevice::WriteOnly));
    }
    QByteArray Output;
    EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Output), 1);
    EXPECT_TRUE(Output.contains(("Error: Could not start Zeth Calculation Software\nThe folder that keeps the "
                                 "program from running twice cannot be used:\n" +
                                 Runtime() +
                                 "\nLog out and in again, then start the program again.\n\nError "
                                 "Information:\nNot a directory")
                                    .toUtf8()))
        << Output.toStdString();
}

// On a read-only file system the message gives that reason, for the folder that cannot be made as
// for a lock that cannot be made beside a guard that is already there. The program runs in a
// mount namespace of its own, where the runtime folder is mounted read-only.
TEST_F(HostProgramTest, OnAReadOnlyFileSystemTheMessageSaysSo) {
    const QString Base = QString::fromStdString(Home.dir()) + QStringLiteral("runtime");
    const QString Mount = QStringLiteral("mount -t tmpfs tmpfs \"$1\"");
    if (Run(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), Mount,
                                        QStringLiteral("sh"), Base}) != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    const struct {
        const char* Name;
        QString Made;  // what is made on the file system before it turns read-only
        const char* What;
        QString Path;
    } Cases[] = {
        {"the folder", QString(), "folder", Runtime()},
        {"the lock", QStringLiteral(" && mkdir -m 700 \"$1/zeth\" && : > \"$1/zeth/ZethHost.guard\""), "file",
         Runtime() + QStringLiteral("/ZethHost.lock")},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QByteArray Output;
        EXPECT_EQ(Run(QStringLiteral("unshare"),
                      {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                       Mount + C.Made + QStringLiteral(" && mount -o remount,ro \"$1\" && exec \"$2\""),
                       QStringLiteral("sh"), Base, Stage + QStringLiteral("/bin/ZethHost")},
                      &Output),
                  1);
        EXPECT_TRUE(Output.contains((QStringLiteral("The ") + QString::fromLatin1(C.What) +
                                     QStringLiteral(" that keeps the program from running twice cannot be "
                                                    "used:\n") +
                                     C.Path)
                                        .toUtf8()))
            << Output.toStdString();
        EXPECT_TRUE(Output.contains("Error Information:\nRead-only file system")) << Output.toStdString();
    }
}

TEST_F(HostProgramTest, WithoutARegisteredControlTheErrorIsShownAndTheHostEnds) {
    QByteArray Output;
    EXPECT_EQ(Run(Stage + QStringLiteral("/bin/ZethHost"), {}, &Output), 1);
    EXPECT_TRUE(
        Output.contains("Error: Could not start Zeth Calculation Software\nPlease reinstall Zeth Calculation "
                        "Software.\n\nError Information:\nClass not registered"))
        << Output.toStdString();
}

TEST(HostForm, TheErrorTextCarriesTheReason) {
    EXPECT_EQ(
        TZethAppHostForm::StartErrorText("broken"),
        "Error: Could not start Zeth Calculation Software\nPlease reinstall Zeth Calculation Software.\n\n"
        "Error Information:\nbroken");
}

}  // namespace
}  // namespace zeth
