#include "host/SingleInstance.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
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
constexpr int GuardPollMs = 10;

QString SystemError(int Error) {
    return QString::fromLocal8Bit(std::strerror(Error));
}

QString NotRegularFile() {
    return QStringLiteral("It is not a regular file.");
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

// Makes Folder, and any folder above it that is missing, for the user only: 0, or the system's
// error for the first folder that could not be made. Something in the folder's place that is not
// a folder counts as "not a directory".
int MakeFolder(const QByteArray& Folder) {
    if (::mkdir(Folder.constData(), S_IRWXU) == 0) return 0;
    int Error = errno;
    const qsizetype Slash = Folder.lastIndexOf('/');
    if (Error == ENOENT && Slash > 0) {
        if (const int Above = MakeFolder(Folder.left(Slash)); Above != 0) return Above;
        if (::mkdir(Folder.constData(), S_IRWXU) == 0) return 0;
        Error = errno;
    }
    if (Error != EEXIST) return Error;
    struct stat Info {};
    if (::stat(Folder.constData(), &Info) != 0) return errno;
    return S_ISDIR(Info.st_mode) ? 0 : ENOTDIR;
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

QString TSingleInstance::GuardFileName() const {
    return FFolder + QStringLiteral("/ZethHost.guard");
}

QString TSingleInstance::SocketName() const {
    return FFolder + QStringLiteral("/ZethHost.socket");
}

std::string TSingleInstance::FailureText(TFailure Kind, const QString& Path, const QString& Reason) {
    const char* const What = Kind == FolderUnusable ? "folder" : "file";
    // A lock another process holds is never to be removed by hand: that process may be a running
    // instance, and a second one would start beside it.
    const char* const Remedy = Kind == FileUnusable
                                   ? "Remove it or log out and in again, then start the program again."
                                   : "Log out and in again, then start the program again.";
    return std::string("Error: Could not start Zeth Calculation Software\nThe ") + What +
           " that keeps the program from running twice cannot be used:\n" + Path.toStdString() + "\n" + Remedy +
           "\n\nError Information:\n" + Reason.toStdString();
}

TSingleInstance::TResult TSingleInstance::Fail(QString Reason, QString Path, TFailure Kind) {
    FFailureReason = std::move(Reason);
    FFailedPath = Path.isEmpty() ? LockFileName() : std::move(Path);
    FFailure = Kind;
    return Failed;
}

TSingleInstance::TResult TSingleInstance::Start(std::function<void()> Activate) {
    if (FFolder.isEmpty()) return Fail(QStringLiteral("No runtime folder is known for this user."));
    if (const int Error = MakeFolder(QFile::encodeName(FFolder)); Error != 0)
        return Fail(SystemError(Error), FFolder, FolderUnusable);
    // Only the user may reach the lock and the socket.
    QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TResult Result = Lock();
    if (Result == OtherRunning && !AskRunningInstance()) {
        // Nothing listens for the process that holds the lock. An instance that has just ended
        // has let go of it by now, and this start runs in its place; a lock still held fails the
        // start, for waiting longer would bring no answer.
        if (FTestHook) FTestHook(NobodyListens);
        Result = Lock();
        if (Result == OtherRunning)
            return Fail(QStringLiteral("Another process holds it, but no running Zeth answers."), LockFileName(),
                        LockHeld);
    }
    if (Result != First) return Result;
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

TSingleInstance::TResult TSingleInstance::Lock() {
    // One start at a time looks at the lock, removes one left behind and makes its own, all while
    // it holds the guard: so no start removes a lock another start has just made, and no start
    // finds a lock that is only half made. The guard is let go before anything that takes longer.
    for (;;) {
        const int Guard = TakeGuard();
        if (Guard < 0) return Failed;
        const TLockState State = ClearDamagedLock();
        const TResult Result = State == LockClear ? TakeLock() : Failed;
        ::close(Guard);
        if (State != LockYoung) return Result;
        // Young and unreadable: look again until it reads or has grown old.
        QThread::msleep(LockPollMs);
    }
}

TSingleInstance::TResult TSingleInstance::TakeLock() {
    FLock = std::make_unique<QLockFile>(LockFileName());
    // A lock with a readable owner counts as stale only when that process is gone.
    FLock->setStaleLockTime(0);
    if (FLock->tryLock(0)) return First;
    if (FLock->error() == QLockFile::LockFailedError) return OtherRunning;
    // The lock file class says no more than that the lock could not be made: the reason is asked
    // of the system by making the file once more. No other start makes a lock while the guard is
    // held, so a file made here is this start's own and goes again.
    const QByteArray Path = QFile::encodeName(LockFileName());
    const int Fd = ::open(Path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (Fd < 0) return Fail(SystemError(errno));
    ::close(Fd);
    ::unlink(Path.constData());
    return Fail(QStringLiteral("The lock file cannot be written."));
}

int TSingleInstance::TakeGuard() {
    const QString File = GuardFileName();
    const QByteArray Path = QFile::encodeName(File);
    QElapsedTimer Waited;
    Waited.start();
    bool Told = false;
    for (;;) {
        // Made when missing and never removed; never opened through a link, never waited on.
        const int Fd = ::open(Path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (Fd < 0) {
            const int Error = errno;
            struct stat Info {};
            Fail(::lstat(Path.constData(), &Info) == 0 && !S_ISREG(Info.st_mode) ? NotRegularFile()
                                                                                 : SystemError(Error),
                 File);
            return -1;
        }
        struct stat Opened {};
        if (::fstat(Fd, &Opened) != 0 || !S_ISREG(Opened.st_mode)) {
            ::close(Fd);
            Fail(NotRegularFile(), File);
            return -1;
        }
        if (::flock(Fd, LOCK_EX | LOCK_NB) == 0) {
            // Should the guard have been removed or replaced since it was opened, the file locked
            // here is not the one the next start locks: take the one that is there now.
            struct stat AtPath {};
            if (::lstat(Path.constData(), &AtPath) == 0 && AtPath.st_dev == Opened.st_dev &&
                AtPath.st_ino == Opened.st_ino)
                return Fd;
        } else if (errno != EWOULDBLOCK) {
            const int Error = errno;
            ::close(Fd);
            Fail(SystemError(Error), File);
            return -1;
        }
        ::close(Fd);
        // Another start holds it for a moment; one that does not let go (stopped, or held by
        // something else) ends the wait with the reason rather than a start that never comes.
        if (Waited.elapsed() >= GuardWaitMs) {
            Fail(QStringLiteral("Another process has kept it locked for more than %1 seconds.")
                     .arg(GuardWaitMs / 1000),
                 File);
            return -1;
        }
        if (!Told && FTestHook) FTestHook(GuardBusy);
        Told = true;
        QThread::msleep(GuardPollMs);
    }
}

TSingleInstance::TLockState TSingleInstance::ClearDamagedLock() {
    // Looked at before the lock file class opens it, which would wait for ever on a pipe and never
    // take over a lock whose owner it cannot read. A lock file is a regular file; anything else
    // there was not made by this program and is left alone.
    const QByteArray Path = QFile::encodeName(LockFileName());
    for (;;) {
        struct stat Info {};
        if (::lstat(Path.constData(), &Info) != 0) {
            if (errno == ENOENT) return LockClear;
            Fail(SystemError(errno));
            return LockFailed;
        }
        if (!S_ISREG(Info.st_mode)) {
            Fail(NotRegularFile());
            return LockFailed;
        }
        // Not following a link and not waiting, should the path have changed since.
        const int Fd = ::open(Path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (Fd >= 0) {
            struct stat Opened {};
            if (::fstat(Fd, &Opened) != 0 || !S_ISREG(Opened.st_mode)) {
                ::close(Fd);
                Fail(NotRegularFile());
                return LockFailed;
            }
            QByteArray Content(MaxLockFileLength, Qt::Uninitialized);
            const ssize_t Read = ::read(Fd, Content.data(), static_cast<std::size_t>(MaxLockFileLength));
            Content.truncate(Read > 0 ? Read : 0);
            if (OwnerReadable(Content)) {
                ::close(Fd);
                return LockClear;  // the lock file class finds out whether that process still runs
            }
            if (FTestHook) FTestHook(DamagedLockFound);
            // A running instance holds its lock file locked for as long as it runs, whatever has
            // become of its content; the lock file class then finds it taken.
            const bool HeldByOwner = ::flock(Fd, LOCK_EX | LOCK_NB) != 0;
            if (HeldByOwner || AgeMs(Opened) < UnreadableLockStaleMs) {
                ::close(Fd);
                return HeldByOwner ? LockClear : LockYoung;
            }
            // No other start can make a lock at this path while the guard is held, so the name
            // still belongs to the file looked at here.
            const bool Removed = ::unlink(Path.constData()) == 0 || errno == ENOENT;
            const int Error = errno;
            ::close(Fd);
            if (Removed) return LockClear;
            Fail(SystemError(Error));
            return LockFailed;
        }
        if (errno == ENOENT) continue;
        if (errno != EACCES) {
            Fail(SystemError(errno));
            return LockFailed;
        }
        // Not even readable: no running instance made it so.
        if (AgeMs(Info) < UnreadableLockStaleMs) return LockYoung;
        if (FTestHook) FTestHook(DamagedLockFound);
        if (::unlink(Path.constData()) == 0 || errno == ENOENT) return LockClear;
        Fail(SystemError(errno));
        return LockFailed;
    }
}

bool TSingleInstance::AskRunningInstance() const {
    // The running instance may still be starting: try for a few seconds.
    QLocalSocket::LocalSocketError Error = QLocalSocket::ServerNotFoundError;
    for (int Attempt = 0; Attempt < ConnectAttempts; ++Attempt) {
        QLocalSocket Socket;
        Socket.connectToServer(SocketName());
        if (Socket.waitForConnected(ConnectTimeoutMs)) {
            // Whether it answers in time or not: it may be busy calculating.
            Socket.write(QByteArray(ActivationRequest) + '\n');
            Socket.waitForBytesWritten(AnswerTimeoutMs);
            Socket.waitForReadyRead(AnswerTimeoutMs);
            return true;
        }
        Error = Socket.error();
        QThread::msleep(300);
    }
    // Something that is there but does not let this start in (a full queue of connections, say)
    // counts as a running instance.
    return Error != QLocalSocket::ServerNotFoundError && Error != QLocalSocket::ConnectionRefusedError;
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
