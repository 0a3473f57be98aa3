// One instance per user: the first start listens, a later one reaches it, a stale or damaged lock
// is taken over, something else in the lock's place fails the start, and the server answers
// nothing but its activation request.
#include "host/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>

#include <future>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
        if (!C.Readable && ::geteuid() == 0) continue;  // nothing is unreadable to the super-user
        WriteLock(C.Content, 10);
        if (!C.Readable) {
            ASSERT_TRUE(QFile::setPermissions(LockFile, QFileDevice::WriteOwner));
        }
        TSingleInstance Restarted(Folder);
        EXPECT_EQ(Restarted.Start([] {}), TSingleInstance::First) << Restarted.FailureReason().toStdString();
    }
}

TEST_F(SingleInstanceTest, AnUnreadableLockIsNotTakenFromAnInstanceThatHoldsIt) {
    WriteLock(QByteArray(), 10);
    const QByteArray Path = QFile::encodeName(LockFile);
    const int Held = ::open(Path.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(Held, 0);
    ASSERT_EQ(::flock(Held, LOCK_EX | LOCK_NB), 0);
    TSingleInstance Later(Folder);
    EXPECT_EQ(Later.Start([] {}), TSingleInstance::OtherRunning);
    EXPECT_TRUE(QFile::exists(LockFile));
    ::close(Held);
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

TEST(SingleInstanceText, TheFailureNamesTheLockAndTheReason) {
    EXPECT_EQ(
        TSingleInstance::FailureText(QStringLiteral("/run/user/1000/zeth/ZethHost.lock"),
                                     QStringLiteral("It is not a regular file.")),
        "Error: Could not start Zeth Calculation Software\nThe file that keeps the program from running "
        "twice "
        "cannot be used:\n/run/user/1000/zeth/ZethHost.lock\nRemove it or log out and in again, then start "
        "the program again.\n\nError Information:\nIt is not a regular file.");
}

}  // namespace
}  // namespace zeth
