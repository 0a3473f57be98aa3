// One instance per user: the first start listens, a later one reaches it, a stale lock is taken
// over, and the server answers nothing but its activation request.
#include "host/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>

#include <future>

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

}  // namespace
}  // namespace zeth
