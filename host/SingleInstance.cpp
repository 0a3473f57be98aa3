#include "host/SingleInstance.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zeth {

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int AnswerTimeoutMs = 3000;
constexpr int ConnectAttempts = 10;
constexpr qint64 MaxRequestLength = 64;
constexpr int LockPollMs = 100;
constexpr qsizetype MaxLockFileLength = 4096;

QString SystemError(int Error) {
    return QString::fromLocal8Bit(std::strerror(Error));
}

// Whether a lock file's content names a process of this machine, the way the lock file itself
// reads it: a positive process id on the first line, then the program, the host name and the
// machine id, each of the last two empty or this machine's.
bool OwnerReadable(const QByteArray& Content) {
    const QList<QByteArray> Lines = Content.split('\n');
    if (Lines.size() < 2) return false;  // not even the process id's line is complete
    bool Ok = false;
    const qint64 Pid = Lines[0].toLongLong(&Ok);
    if (!Ok || Pid <= 0) return false;
    const QByteArray Host = Lines.size() > 2 ? Lines[2] : QByteArray();
    const QByteArray MachineId = Lines.size() > 3 ? Lines[3] : QByteArray();
    if (!Host.isEmpty() && Host != QSysInfo::machineHostName().toUtf8()) return false;
    if (!MachineId.isEmpty() && !QSysInfo::machineUniqueId().isEmpty() &&
        MachineId != QSysInfo::machineUniqueId())
        return false;
    return true;
}

// Milliseconds since the file was last written, however its clock lies.
qint64 AgeMs(const struct stat& Info) {
    const qint64 Written = qint64(Info.st_mtim.tv_sec) * 1000 + Info.st_mtim.tv_nsec / 1000000;
    return std::llabs(QDateTime::currentMSecsSinceEpoch() - Written);
}

}  // namespace

TSingleInstance::TSingleInstance(QString Folder)
    : FFolder(Folder.isEmpty() ? RuntimeFolder() : std::move(Folder)) {}

TSingleInstance::~TSingleInstance() {
    if (FServer != nullptr) FServer->close();
}

QString TSingleInstance::RuntimeFolder() {
    QString Base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (Base.isEmpty()) Base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return Base.isEmpty() ? QString() : Base + QStringLiteral("/zeth");
}

QString TSingleInstance::LockFileName() const {
    return FFolder + QStringLiteral("/ZethHost.lock");
}

QString TSingleInstance::SocketName() const {
    return FFolder + QStringLiteral("/ZethHost.socket");
}

std::string TSingleInstance::FailureText(const QString& LockFile, const QString& Reason) {
    return "Error: Could not start Zeth Calculation Software\nThe file that keeps the program from running "
           "twice "
           "cannot be used:\n" +
           LockFile.toStdString() + "\nRemove it or log out and in again, then start the program again.\n\n" +
           "Error Information:\n" + Reason.toStdString();
}

TSingleInstance::TResult TSingleInstance::Fail(QString Reason) {
    FFailureReason = std::move(Reason);
    return Failed;
}

TSingleInstance::TResult TSingleInstance::Start(std::function<void()> Activate) {
    if (FFolder.isEmpty()) return Fail(QStringLiteral("No runtime folder is known for this user."));
    if (!QDir().mkpath(FFolder)) return Fail(QStringLiteral("The folder %1 cannot be created.").arg(FFolder));
    // Only the user may reach the lock and the socket.
    QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!ClearUnreadableLock()) return Failed;
    FLock = std::make_unique<QLockFile>(LockFileName());
    // A lock with a readable owner counts as stale only when that process is gone.
    FLock->setStaleLockTime(0);
    if (!FLock->tryLock(0)) {
        switch (FLock->error()) {
            case QLockFile::LockFailedError:
                AskRunningInstance();
                return OtherRunning;
            case QLockFile::PermissionError:
                return Fail(SystemError(EACCES));
            default:
                return Fail(QStringLiteral("The lock file cannot be written."));
        }
    }
    FActivate = std::move(Activate);
    QLocalServer::removeServer(SocketName());
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock alone keeps a second instance away; without the socket it only cannot be fetched
    // to the front.
    if (!FServer->listen(SocketName())) {
        qWarning("The program cannot listen on %s: %s", qPrintable(SocketName()),
                 qPrintable(FServer->errorString()));
        return First;
    }
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::Serve);
    return First;
}

bool TSingleInstance::ClearUnreadableLock() {
    // Looked at before the lock file class opens it, which would wait for ever on a pipe and never
    // take over a lock whose owner it cannot read. A lock file is a regular file; anything else
    // there was not made by this program and is left alone.
    const QByteArray Path = QFile::encodeName(LockFileName());
    for (;;) {
        struct stat Info {};
        if (::lstat(Path.constData(), &Info) != 0) {
            if (errno == ENOENT) return true;
            Fail(SystemError(errno));
            return false;
        }
        if (!S_ISREG(Info.st_mode)) {
            Fail(QStringLiteral("It is not a regular file."));
            return false;
        }
        // Not following a link and not waiting, should the path have changed since.
        const int Fd = ::open(Path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        bool HeldByOwner = false;
        if (Fd >= 0) {
            struct stat Opened {};
            if (::fstat(Fd, &Opened) != 0 || !S_ISREG(Opened.st_mode)) {
                ::close(Fd);
                Fail(QStringLiteral("It is not a regular file."));
                return false;
            }
            QByteArray Content(MaxLockFileLength, Qt::Uninitialized);
            const ssize_t Read = ::read(Fd, Content.data(), static_cast<std::size_t>(MaxLockFileLength));
            Content.truncate(Read > 0 ? Read : 0);
            if (OwnerReadable(Content)) {
                ::close(Fd);
                return true;  // the lock file class finds out whether that process still runs
            }
            // A running instance holds its lock file locked for as long as it runs.
            HeldByOwner = ::flock(Fd, LOCK_EX | LOCK_NB) != 0;
            Info = Opened;
            if (!HeldByOwner && AgeMs(Info) >= UnreadableLockStaleMs) {
                // Removed while it is locked here, so no other start takes it over at the same time.
                const bool Removed = ::unlink(Path.constData()) == 0 || errno == ENOENT;
                const int Error = errno;
                ::close(Fd);
                if (!Removed) {
                    Fail(SystemError(Error));
                    return false;
                }
                return true;
            }
            ::close(Fd);
            if (HeldByOwner) return true;  // a live instance still writing it: it answers below
        } else if (errno == ENOENT) {
            continue;
        } else if (errno == EACCES) {
            // Not even readable: no running instance made it so.
            if (AgeMs(Info) >= UnreadableLockStaleMs) {
                if (::unlink(Path.constData()) == 0 || errno == ENOENT) return true;
                Fail(SystemError(errno));
                return false;
            }
        } else {
            Fail(SystemError(errno));
            return false;
        }
        // Young and unreadable: a start may be writing it right now. Look again until it reads or
        // has grown old.
        QThread::msleep(LockPollMs);
    }
}

bool TSingleInstance::AskRunningInstance() const {
    // The running instance may still be starting: try for a few seconds.
    for (int Attempt = 0; Attempt < ConnectAttempts; ++Attempt) {
        QLocalSocket Socket;
        Socket.connectToServer(SocketName());
        if (Socket.waitForConnected(ConnectTimeoutMs)) {
            Socket.write(QByteArray(ActivationRequest) + '\n');
            Socket.waitForBytesWritten(AnswerTimeoutMs);
            Socket.waitForReadyRead(AnswerTimeoutMs);
            return Socket.readLine(MaxRequestLength).trimmed() == "ok";
        }
        QThread::msleep(300);
    }
    return false;
}

void TSingleInstance::Serve() {
    while (QLocalSocket* Socket = FServer->nextPendingConnection()) {
        connect(Socket, &QLocalSocket::disconnected, Socket, &QObject::deleteLater);
        connect(Socket, &QLocalSocket::readyRead, this, [this, Socket] {
            if (!Socket->canReadLine() && Socket->bytesAvailable() < MaxRequestLength) return;
            const QByteArray Request = Socket->readLine(MaxRequestLength).trimmed();
            if (Request == ActivationRequest) {
                if (FActivate) FActivate();
                Socket->write("ok\n");
                Socket->flush();
            }
            Socket->disconnectFromServer();
        });
    }
}

void BringActiveWindowToFront() {
    QWidget* Window = QApplication::activeModalWidget();
    if (Window == nullptr) {
        for (QWidget* TopLevel : QApplication::topLevelWidgets()) {
            if (!TopLevel->isVisible() || !TopLevel->isWindow()) continue;
            if (qobject_cast<QMainWindow*>(TopLevel) != nullptr) {
                Window = TopLevel;
                break;
            }
            if (Window == nullptr) Window = TopLevel;
        }
    }
    if (Window == nullptr) return;
    Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
    Window->raise();
    Window->activateWindow();
}

}  // namespace zeth
