#include "host/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace zeth {

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int AnswerTimeoutMs = 3000;
constexpr int ConnectAttempts = 10;
constexpr qint64 MaxRequestLength = 64;

}  // namespace

TSingleInstance::TSingleInstance(QString Folder) : FFolder(Folder.isEmpty() ? RuntimeFolder() : std::move(Folder)) {}

TSingleInstance::~TSingleInstance() {
    if (FServer != nullptr) FServer->close();
}

QString TSingleInstance::RuntimeFolder() {
    QString Base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (Base.isEmpty()) Base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return Base.isEmpty() ? QString() : Base + QStringLiteral("/zeth");
}

QString TSingleInstance::LockFileName() const { return FFolder + QStringLiteral("/ZethHost.lock"); }

QString TSingleInstance::SocketName() const { return FFolder + QStringLiteral("/ZethHost.socket"); }

TSingleInstance::TResult TSingleInstance::Start(std::function<void()> Activate) {
    if (FFolder.isEmpty() || !QDir().mkpath(FFolder)) return Failed;
    // Only the user may reach the lock and the socket.
    QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FLock = std::make_unique<QLockFile>(LockFileName());
    // A lock counts as stale only when the process that holds it is gone.
    FLock->setStaleLockTime(0);
    if (!FLock->tryLock(0)) {
        if (FLock->error() != QLockFile::LockFailedError) return Failed;
        AskRunningInstance();
        return OtherRunning;
    }
    FActivate = std::move(Activate);
    QLocalServer::removeServer(SocketName());
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(SocketName())) return Failed;
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::Serve);
    return First;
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
