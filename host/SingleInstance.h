// One running program per user: a lock file and a local socket in the user's runtime folder
// (user-only access). The first start holds the lock and listens; a later start asks it to bring
// its active window to the front and ends. A lock left by a crashed run is taken over, and so is
// one whose owner cannot be read (a run that died while writing it) once it is a few seconds old
// and no process holds it. Something at the lock's path that is not a regular file is never opened
// (a pipe would block the start for good): the start fails with the reason instead.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace zeth {

class TSingleInstance : public QObject {
    Q_OBJECT

  public:
    enum TResult {
        First,         // this process is the one instance; it listens for activation requests
        OtherRunning,  // another instance runs (and was asked to come to the front)
        Failed,        // the runtime folder or the lock could not be used (see FailureReason)
    };

    // How old a lock whose owner cannot be read must be before it counts as left behind: a start
    // that is just writing its lock is not robbed of it.
    static constexpr int UnreadableLockStaleMs = 3000;

    // The one request the server answers.
    static constexpr const char* ActivationRequest = "activate";

    // Folder: where lock and socket live (the user's runtime folder when empty).
    explicit TSingleInstance(QString Folder = QString());
    ~TSingleInstance() override;

    // Takes the lock or reaches the running instance. Activate runs in the first instance for
    // every activation request.
    TResult Start(std::function<void()> Activate);

    // The user's runtime folder for the program: $XDG_RUNTIME_DIR (or Qt's runtime location)
    // followed by "zeth", made with user-only access.
    static QString RuntimeFolder();
    QString LockFileName() const;
    QString SocketName() const;
    // Why Start failed, for the user.
    const QString& FailureReason() const { return FFailureReason; }

    // The message shown when the program cannot start because its lock cannot be used.
    static std::string FailureText(const QString& LockFile, const QString& Reason);

  private:
    TResult Fail(QString Reason);
    bool ClearUnreadableLock();
    bool AskRunningInstance() const;
    void Serve();

    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
    std::function<void()> FActivate;
    QString FFailureReason;
};

// Brings the application's active window to the front: a modal dialog when one is open, else
// the main window (the first visible top-level window other than a hidden host).
void BringActiveWindowToFront();

}  // namespace zeth
