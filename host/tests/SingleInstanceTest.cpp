// One instance per user: the first start listens, a later one reaches it, a stale or damaged lock
// is taken over, but never one that a process holds; something else in the lock's place or a
// folder that cannot be made fails the start, and the server answers nothing but its activation
// request.
#include "host/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>

#include <cstring>
#include <functional>
#include <future>
#include <memory>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

// Runs Work on another thread while this one keeps serving events.
template <typename F>
auto WhileServing(F Work) {
    auto Result = std::async(std::launch::async, std::move(Work));
    while (Result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return Result.get();
}

// While it lives, the calling thread (and no other) lacks the super-user's right to open any file
// whatever its permissions, so that a file without read permission is unreadable to it as to a
// user. For a user it changes nothing.
class NoFileOverride {
  public:
    NoFileOverride() {
        if (::syscall(SYS_capget, &Header, Saved) != 0) return;
        __user_cap_data_struct Lowered[2] = {Saved[0], Saved[1]};
        Lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        Lowered_ = ::syscall(SYS_capset, &Header, Lowered) == 0;
    }
    ~NoFileOverride() {
        if (Lowered_) ::syscall(SYS_capset, &Header, Saved);
    }
    NoFileOverride(const NoFileOverride&) = delete;
    NoFileOverride& operator=(const NoFileOverride&) = delete;

  private:
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2]{};
    bool Lowered_ = false;
};

struct SingleInstanceTest : testing::Test {
    test::TempDir Runtime;
    QString Folder = QString::fromStdString(Runtime.dir() + "zeth");
    QString LockFile = Folder + QStringLiteral("/ZethHost.lock");

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folder)); }

    // A lock file with Content, last written AgeSeconds ago.
    void WriteLock(const QByteArray& Content, int AgeSeconds) const {
        QFile Lock(LockFile);
        ASSERT_TRUE(Lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Lock.write(Content);
        ASSERT_TRUE(Lock.flush());  // written before the time is set, which the write would renew
        ASSERT_TRUE(Lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-AgeSeconds),
                                     QFileDevice::FileModificationTime));
    }

    static bool Readable(const QString& File) {
        const int Fd = ::open(QFile::encodeName(File).constData(), O_RDONLY | O_CLOEXEC);
        if (Fd >= 0) ::close(Fd);
        return Fd >= 0;
    }
};

TEST_F(SingleInstanceTest, ALaterStartReachesTheFirstAndBringsItForward) {
    int Activations = 0;
    TSingleInstance First(Folder);
    ASSERT_EQ(First.Start([&] { ++Activations; }), TSingleInstance::First);
    EXPECT_EQ(QFile::permissions(Folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);

    const auto Second = WhileServing([this] {
        TSingleInstance Later(Folder);
        return Later.Start([] {});
    });
    EXPECT_EQ(Second, TSingleInstance::OtherRunning);
    EXPECT_EQ(Activations, 1);
}

TEST_F(SingleInstanceTest, TheServerAnswersOnlyItsActivationRequest) {
    int Activations = 0;
    TSingleInstance First(Folder);
    ASSERT_EQ(First.Start([&] { ++Activations; }), TSingleInstance::First);
    const QByteArray Answer = WhileServing([&] {
        QLocalSocket Socket;
        Socket.connectToServer(First.SocketName());
        if (!Socket.waitForConnected(3000)) return QByteArray("no connection");
        Socket.write("open /etc/passwd\n");
        Socket.waitForBytesWritten(3000);
        Socket.waitForDisconnected(3000);
        return Socket.readAll();
    });
    EXPECT_EQ(Answer, QByteArray());
    EXPECT_EQ(Activations, 0);
}

TEST_F(SingleInstanceTest, ALockLeftByACrashedRunIsTakenOver) {
    QProcess Gone;
    Gone.start(QStringLiteral("true"));
    ASSERT_TRUE(Gone.waitForFinished());
    const qint64 DeadPid = Gone.processId();
    {
        TSingleInstance Probe(Folder);
        ASSERT_EQ(Probe.Start([] {}), TSingleInstance::First);
    }
    QFile Lock(Folder + QStringLiteral("/ZethHost.lock"));
    ASSERT_TRUE(Lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Lock.write(QByteArray::number(Gone.processId() != 0 ? DeadPid : 999999) + "\nZethHost\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    Lock.close();
    TSingleInstance Restarted(Folder);
    EXPECT_EQ(Restarted.Start([] {}), TSingleInstance::First);
}

// What a run that died while writing its lock leaves: nobody holds it and its owner cannot be read.
TEST_F(SingleInstanceTest, ALockWhoseOwnerCannotBeReadIsTakenOverOnceItIsAFewSecondsOld) {
    struct Case {
        const char* Name;
        QByteArray Content;
        bool Readable;
    };
    const Case Cases[] = {
        {"empty", QByteArray(), true},
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), true},
        {"process id cut off", QByteArray("4711"), true},
        {"program without a process id", QByteArray("\nZethHost\n"), true},
        {"another machine's", QByteArray("1\nZethHost\nsome-other-machine-name\n"), true},
        {"not readable", QByteArray("1\nZethHost\n"), false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteLock(C.Content, 10);
        if (!C.Readable) {
            ASSERT_TRUE(QFile::setPermissions(LockFile, QFileDevice::WriteOwner));
        }
        NoFileOverride AsAUser;
        ASSERT_EQ(C.Readable, Readable(LockFile));
        TSingleInstance Restarted(Folder);
        EXPECT_EQ(Restarted.Start([] {}), TSingleInstance::First) << Restarted.FailureReason().toStdString();
    }
}

// Two starts meet a lock that a crash left behind, and the second one runs exactly while the first
// has found the lock damaged and not yet removed it: the second must not take it over in that gap
// only to have its own fresh lock removed by the first, which would run the program twice.
TEST_F(SingleInstanceTest, TwoStartsMeetingALeftBehindLockRunOneInstance) {
    struct Case {
        const char* Name;
        QByteArray Content;
        bool Readable;
    };
    const Case Cases[] = {
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), true},
        {"not readable", QByteArray("1\nZethHost\n"), false},
    };
    QThread* const TestThread = QThread::currentThread();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteLock(C.Content, 10);
        if (!C.Readable) {
            ASSERT_TRUE(QFile::setPermissions(LockFile, QFileDevice::WriteOwner));
        }
        struct Outcome {
            TSingleInstance::TResult Result;
            std::unique_ptr<TSingleInstance> Instance;  // kept, so that a lock it took stays held
        };
        std::future<Outcome> Second;
        int Activations = 0;
        TSingleInstance First(Folder);
        First.SetTestHook([&](TSingleInstance::THookPoint Point) {
            if (Point != TSingleInstance::DamagedLockFound || Second.valid()) return;
            // The second start runs on a thread of its own; this one goes on once the second has
            // ended or waits for this one.
            auto Stopped = std::make_shared<std::promise<void>>();
            std::future<void> StoppedOrDone = Stopped->get_future();
            Second = std::async(std::launch::async, [this, Stopped, TestThread] {
                NoFileOverride AsAUser;
                auto Later = std::make_unique<TSingleInstance>(Folder);
                bool Told = false;
                const auto Tell = [&] {
                    if (!Told) Stopped->set_value();
                    Told = true;
                };
                Later->SetTestHook([&](TSingleInstance::THookPoint Reached) {
                    if (Reached == TSingleInstance::GuardBusy) Tell();
                });
                const auto Result = Later->Start([] {});
                Tell();
                Later->moveToThread(TestThread);
                return Outcome{Result, std::move(Later)};
            });
            StoppedOrDone.wait();
        });
        TSingleInstance::TResult FirstResult;
        {
            NoFileOverride AsAUser;
            ASSERT_EQ(C.Readable, Readable(LockFile));
            FirstResult = First.Start([&] { ++Activations; });
        }
        ASSERT_TRUE(Second.valid()) << "the first start did not find the lock damaged";
        while (Second.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        const Outcome Other = Second.get();
        EXPECT_EQ(FirstResult, TSingleInstance::First) << First.FailureReason().toStdString();
        EXPECT_EQ(Other.Result, TSingleInstance::OtherRunning)
            << Other.Instance->FailureReason().toStdString();
        EXPECT_EQ(Activations, 1);
    }
}

// A lock whose owner cannot be read is never taken from a process that holds it. When nothing
// listens for that process the start fails and names the lock, unless the lock has been let go
// by the time nobody has answered.
TEST_F(SingleInstanceTest, AnUnreadableLockIsNotTakenFromAProcessThatHoldsIt) {
    const struct {
        const char* Name;
        bool LetGo;
        TSingleInstance::TResult Result;
    } Cases[] = {{"held", false, TSingleInstance::Failed}, {"let go meanwhile", true, TSingleInstance::First}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteLock(QByteArray(), 10);
        const QByteArray Path = QFile::encodeName(LockFile);
        int Held = ::open(Path.constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(Held, 0);
        ASSERT_EQ(::flock(Held, LOCK_EX | LOCK_NB), 0);
        const auto LetGo = [&Held] {
            if (Held >= 0) ::close(Held);
            Held = -1;
        };
        auto Later = std::make_unique<TSingleInstance>(Folder);
        Later->SetTestHook([&](TSingleInstance::THookPoint Point) {
            if (Point == TSingleInstance::NobodyListens && C.LetGo) LetGo();
        });
        EXPECT_EQ(Later->Start([] {}), C.Result);
        EXPECT_TRUE(QFile::exists(LockFile));
        if (C.Result == TSingleInstance::Failed) {
            EXPECT_EQ(Later->Failure(), TSingleInstance::LockHeld);
            EXPECT_EQ(Later->FailedPath(), LockFile);
            EXPECT_EQ(Later->FailureReason(),
                      QStringLiteral("Another process holds it, but no running Zeth answers."));
        }
        Later.reset();
        LetGo();
    }
}

TEST_F(SingleInstanceTest, AYoungUnreadableLockIsTakenOverOnlyWhenItHasGrownOld) {
    WriteLock(QByteArray(), 0);
    QElapsedTimer Clock;
    Clock.start();
    TSingleInstance Restarted(Folder);
    EXPECT_EQ(Restarted.Start([] {}), TSingleInstance::First);
    EXPECT_GE(Clock.elapsed(), TSingleInstance::UnreadableLockStaleMs - 1000);
}

// Nothing this program writes: never opened (a pipe would block the start for good), never removed.
TEST_F(SingleInstanceTest, SomethingElseInTheLocksPlaceFailsTheStartWithTheReason) {
    struct Case {
        const char* Name;
        std::function<bool(const QByteArray&)> Make;
    };
    const Case Cases[] = {
        {"folder", [](const QByteArray& Path) { return ::mkdir(Path.constData(), 0700) == 0; }},
        {"pipe", [](const QByteArray& Path) { return ::mkfifo(Path.constData(), 0600) == 0; }},
        {"link", [](const QByteArray& Path) { return ::symlink("/dev/zero", Path.constData()) == 0; }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QByteArray Path = QFile::encodeName(LockFile);
        ASSERT_TRUE(C.Make(Path));
        TSingleInstance Start(Folder);
        EXPECT_EQ(Start.Start([] {}), TSingleInstance::Failed);
        EXPECT_EQ(Start.FailureReason(), QStringLiteral("It is not a regular file."));
        struct stat Info {};
        EXPECT_EQ(::lstat(Path.constData(), &Info), 0) << "left in place";
        ASSERT_TRUE(::rmdir(Path.constData()) == 0 || ::unlink(Path.constData()) == 0);
    }
}

// The guard beside the lock: something else in its place, or a guard that cannot be opened, fails
// the start with the reason and the guard's name, and is left in place; no lock is made.
TEST_F(SingleInstanceTest, AGuardThatCannotBeUsedFailsTheStartWithTheReason) {
    struct Case {
        const char* Name;
        std::function<bool(const QByteArray&)> Make;
        QString Reason;
    };
    const QString NotRegular = QStringLiteral("It is not a regular file.");
    const Case Cases[] = {
        {"folder", [](const QByteArray& Path) { return ::mkdir(Path.constData(), 0700) == 0; }, NotRegular},
        {"pipe", [](const QByteArray& Path) { return ::mkfifo(Path.constData(), 0600) == 0; }, NotRegular},
        {"link", [](const QByteArray& Path) { return ::symlink("/dev/zero", Path.constData()) == 0; },
         NotRegular},
        {"link to nothing",
         [](const QByteArray& Path) { return ::symlink("/nonexistent/guard", Path.constData()) == 0; },
         NotRegular},
        {"not readable",
         [](const QByteArray& Path) {
             const int Fd = ::open(Path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0);
             return Fd >= 0 && ::close(Fd) == 0;
         },
         QString::fromLocal8Bit(std::strerror(EACCES))},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSingleInstance Start(Folder);
        const QByteArray Path = QFile::encodeName(Start.GuardFileName());
        ASSERT_TRUE(C.Make(Path));
        NoFileOverride AsAUser;
        EXPECT_EQ(Start.Start([] {}), TSingleInstance::Failed);
        EXPECT_EQ(Start.FailureReason(), C.Reason);
        EXPECT_EQ(Start.FailedPath(), Start.GuardFileName());
        struct stat Info {};
        EXPECT_EQ(::lstat(Path.constData(), &Info), 0) << "left in place";
        EXPECT_FALSE(QFile::exists(LockFile));
        ASSERT_TRUE(::rmdir(Path.constData()) == 0 || ::unlink(Path.constData()) == 0);
    }
}

// A guard that another process keeps locked (a start stopped in its step, say) holds a start up
// for a few seconds only: then it fails with the reason instead of waiting for ever.
TEST_F(SingleInstanceTest, AStartWaitsForAGuardHeldElsewhereOnlyAFewSeconds) {
    TSingleInstance Start(Folder);
    const QByteArray Path = QFile::encodeName(Start.GuardFileName());
    const int Held = ::open(Path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(Held, 0);
    ASSERT_EQ(::flock(Held, LOCK_EX | LOCK_NB), 0);
    int Waits = 0;
    Start.SetTestHook([&](TSingleInstance::THookPoint Point) {
        if (Point == TSingleInstance::GuardBusy) ++Waits;
    });
    QElapsedTimer Clock;
    Clock.start();
    EXPECT_EQ(Start.Start([] {}), TSingleInstance::Failed);
    EXPECT_GE(Clock.elapsed(), TSingleInstance::GuardWaitMs);
    EXPECT_EQ(Waits, 1);
    EXPECT_EQ(Start.FailureReason(),
              QStringLiteral("Another process has kept it locked for more than 10 seconds."));
    EXPECT_EQ(Start.FailedPath(), Start.GuardFileName());
    EXPECT_FALSE(QFile::exists(LockFile));
    ::close(Held);
}

// The runtime folder that cannot be made: the start fails, naming the folder with the system's
// reason for it.
TEST_F(SingleInstanceTest, AFolderThatCannotBeMadeFailsTheStartNamingIt) {
    const QString File = QString::fromStdString(Runtime.dir() + "file");
    const QString ReadOnly = QString::fromStdString(Runtime.dir() + "read-only");
    {
        QFile Made(File);
        ASSERT_TRUE(Made.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(ReadOnly));
    ASSERT_TRUE(QFile::setPermissions(ReadOnly, QFile::ReadOwner | QFile::ExeOwner));
    const struct {
        const char* Name;
        QString Folder;
        int Error;
    } Cases[] = {
        {"a file in its place", File, ENOTDIR},
        {"under a file", File + QStringLiteral("/zeth"), ENOTDIR},
        {"under a file, missing folders between", File + QStringLiteral("/a/b/zeth"), ENOTDIR},
        {"in a folder without write permission", ReadOnly + QStringLiteral("/zeth"), EACCES},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        NoFileOverride AsAUser;
        TSingleInstance Start(C.Folder);
        EXPECT_EQ(Start.Start([] {}), TSingleInstance::Failed);
        EXPECT_EQ(Start.Failure(), TSingleInstance::FolderUnusable);
        EXPECT_EQ(Start.FailedPath(), C.Folder);
        EXPECT_EQ(Start.FailureReason(), QString::fromLocal8Bit(std::strerror(C.Error)));
    }
}

TEST(SingleInstanceText, TheFailureNamesWhatCannotBeUsedAndTheReason) {
    const struct {
        TSingleInstance::TFailure Kind;
        const char* Path;
        const char* Reason;
        const char* Text;
    } Cases[] = {
        {TSingleInstance::FileUnusable, "/run/user/1000/zeth/ZethHost.lock", "It is not a regular file.",
         "Error: Could not start Zeth Calculation Software\nThe file that keeps the program from running twice "
         "cannot be used:\n/run/user/1000/zeth/ZethHost.lock\nRemove it or log out and in again, then start "
         "the program again.\n\nError Information:\nIt is not a regular file."},
        {TSingleInstance::FolderUnusable, "/run/user/1000/zeth", "Read-only file system",
         "Error: Could not start Zeth Calculation Software\nThe folder that keeps the program from running "
         "twice cannot be used:\n/run/user/1000/zeth\nLog out and in again, then start the program "
         "again.\n\nError Information:\nRead-only file system"},
        {TSingleInstance::LockHeld, "/run/user/1000/zeth/ZethHost.lock",
         "Another process holds it, but no running Zeth answers.",
         "Error: Could not start Zeth Calculation Software\nThe file that keeps the program from running twice "
         "cannot be used:\n/run/user/1000/zeth/ZethHost.lock\nLog out and in again, then start the program "
         "again.\n\nError Information:\nAnother process holds it, but no running Zeth answers."},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Path);
        EXPECT_EQ(TSingleInstance::FailureText(C.Kind, QString::fromUtf8(C.Path), QString::fromUtf8(C.Reason)),
                  C.Text);
    }
}

}  // namespace
}  // namespace zeth
