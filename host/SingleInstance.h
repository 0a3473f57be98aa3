// One running program per user: a lock file and a local socket in the user's runtime folder
// (user-only access). The first start holds the lock and listens; a later start asks it to bring
// its active window to the front and ends. A lock left by a crashed run is taken over, and so is
// one whose owner cannot be read (a run that died while writing it) once it is a few seconds old
// and no process holds it. Something at the lock's path that is not a regular file is never opened
// (a pipe would block the start for good): the start fails with the reason instead. So does a lock
// held by a process that nothing listens for, while one that listens but is too busy to answer
// ends the start quietly.
// Starts that meet take their turns: each looks at the lock, clears one left behind and makes its
// own while it holds a guard file beside it (never removed), so that no start removes a lock
// another has just made. The guard is held for that moment only; a start waits a few seconds at
// most for it, and a guard that is not a regular file or cannot be opened fails the start.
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

    // What a failed start could not use; the message names it (FailedPath).
    enum TFailure {
        FileUnusable,    // the lock or its guard
        FolderUnusable,  // the runtime folder
        LockHeld,        // the lock, which a process holds that nothing listens for
    };

    // How old a lock whose owner cannot be read must be before it counts as left behind: a start
    // that is just writing its lock is not robbed of it.
    static constexpr int UnreadableLockStaleMs = 3000;

    // How long a start waits for the guard before it gives up with a message.
    static constexpr int GuardWaitMs = 10000;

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
    QString GuardFileName() const;
    QString SocketName() const;
    // Why Start failed, for the user, and the file or folder that could not be used.
    const QString& FailureReason() const { return FFailureReason; }
    const QString& FailedPath() const { return FFailedPath; }
    TFailure Failure() const { return FFailure; }

    // The message shown when the program cannot start because its folder, its lock or the lock's
    // guard cannot be used.
    static std::string FailureText(TFailure Kind, const QString& Path, const QString& Reason);

    // Points of a start at which a test lets another start run.
    enum THookPoint {
        DamagedLockFound,  // a lock naming no process was found; what follows may remove it
        GuardBusy,         // another start is taking or clearing the lock; this one waits for it
        NobodyListens,     // the lock is held and nothing listens; what follows looks at it again
    };
    // For tests: called at each of the points above.
    void SetTestHook(std::function<void(THookPoint)> Hook) { FTestHook = std::move(Hook); }

  private:
    enum TLockState {
        LockClear,   // no lock is left behind in the way: the lock file class may try
        LockYoung,   // a lock naming no process is too young to be taken over: look again
        LockFailed,  // the start fails (see FailureReason)
    };

    TResult Fail(QString Reason, QString Path = QString(), TFailure Kind = FileUnusable);
    // First when this start holds the lock now, OtherRunning when another process holds it.
    TResult Lock();
    // The guard's descriptor, locked; -1 when the start fails.
    int TakeGuard();
    TLockState ClearDamagedLock();
    // With the guard held, once nothing is left in the lock's way.
    TResult TakeLock();
    // Asks the instance that holds the lock to come to the front; false when nothing listens for it.
    bool AskRunningInstance() const;
    void Serve();

    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    QLocalServer* FServer = nullptr;
    std::function<void()> FActivate;
    QString FFailureReason;
    QString FFailedPath;
    TFailure FFailure = FileUnusable;
    std::function<void(THookPoint)> FTestHook;
};

// Brings the application's active window to the front: a modal dialog when one is open, else
// the main window (the first visible top-level window other than a hidden host).
void BringActiveWindowToFront();

}  // namespace zeth
