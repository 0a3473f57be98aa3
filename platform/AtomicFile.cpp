#include "platform/AtomicFile.h"

#include "platform/FileHelpers.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace zeth {

namespace {

namespace fs = std::filesystem;

// What marks a temporary file as one of ours: nobody names a file of their own like this, so a
// leftover can be removed without asking.
constexpr std::string_view TemporaryMarker = ".zeth-save-";
// The temporary name ends in six random letters or digits.
constexpr size_t RandomLength = 6;
// Names tried before giving up when each is taken already: with 62^6 names this happens only when
// something else makes files of our names on purpose.
constexpr int MaxNameTries = 100;
// Links followed before giving up with the system's "too many levels of symbolic links".
constexpr int MaxLinkSteps = 40;
// A temporary file this old is no save in progress any more: even the largest project is written
// and renamed in seconds.
constexpr time_t LeftoverAgeSeconds = 10 * 60;

bool WriteAll(int Fd, std::string_view Bytes) {
    while (!Bytes.empty()) {
        const ssize_t Written = write(Fd, Bytes.data(), Bytes.size());
        if (Written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Bytes.remove_prefix(static_cast<size_t>(Written));
    }
    return true;
}

// Flushes the folder entry of a renamed file, so that after a power loss the folder holds the new
// file and not neither. File systems that cannot sync a folder answer EINVAL; that is no failure.
bool SyncFolder(const std::string& FileName) {
    const fs::path Parent = fs::path(FileName).parent_path();
    const std::string Folder = Parent.empty() ? std::string(".") : Parent.string();
    const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return false;
    const bool Synced = fsync(Fd) == 0 || errno == EINVAL;
    const int SyncErrno = errno;
    close(Fd);
    errno = SyncErrno;
    return Synced;
}

// The file that FileName stands for: FileName itself, or where the symbolic links it is made of
// lead (the end need not exist yet: a dangling link is written through, too). A relative link is
// read from the folder of the link, as the system does. Renaming over a link would replace the
// link and leave the file it points to with the old content. False with errno set when the chain
// is endless or a link cannot be read.
bool FollowLinks(const std::string& FileName, std::string& Target) {
    fs::path Current(FileName);
    for (int Step = 0; Step < MaxLinkSteps; ++Step) {
        struct stat Info {};
        if (lstat(Current.c_str(), &Info) != 0 || !S_ISLNK(Info.st_mode)) {
            Target = Current.string();
            return true;
        }
        std::error_code Failure;
        const fs::path Next = fs::read_symlink(Current, Failure);
        if (Failure) {
            errno = Failure.value();
            return false;
        }
        Current = Next.is_absolute() ? Next : Current.parent_path() / Next;
    }
    errno = ELOOP;
    return false;
}

std::string CouldNotWrite(const std::string& FileName, const std::string& Reason) {
    return "The file \"" + FileName + "\" could not be written: " + Reason;
}

// Where WriteFileAtomically puts the new content: the end of the links FileName is made of, when
// that is a regular file or nothing yet. Anything else that is there (a folder, a FIFO, a socket, a
// device) is never replaced, neither through a link nor under its own name: renaming over it would
// destroy a device node or a FIFO some program reads from. False with Error set then, and when the
// links cannot be followed.
bool FileToReplace(const std::string& FileName, std::string& Target, std::string& Error) {
    if (!FollowLinks(FileName, Target)) {
        Error = CouldNotWrite(FileName, std::strerror(errno));
        return false;
    }
    struct stat Info {};
    if (lstat(Target.c_str(), &Info) == 0 && !S_ISREG(Info.st_mode)) {
        Error = CouldNotWrite(FileName, "It is not a regular file.");
        return false;
    }
    return true;
}

constexpr std::string_view LettersAndDigits =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Bits for a temporary name. Without the kernel's random numbers the clock, the process and a
// counter keep the names of concurrent saves apart; the exclusive create guards against a clash
// either way.
uint64_t RandomBits() {
    uint64_t Bits = 0;
    if (getrandom(&Bits, sizeof Bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof Bits)) return Bits;
    static std::atomic<uint64_t> Counter{0};
    const auto Ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (Ticks * 0x9E3779B97F4A7C15ULL) ^ (static_cast<uint64_t>(getpid()) << 32) ^ ++Counter;
}

// Makes a new, empty file named Prefix plus six random letters or digits and opens it for
// writing. The create is exclusive and does not follow a link, so nothing that is already there
// is ever opened. Mode goes to the kernel, which takes the user's umask (or the folder's default
// access list) off it, as for any new file. The descriptor, or -1 with errno set.
int CreateTemporary(const std::string& Prefix, mode_t Mode, std::string& Name) {
    for (int Try = 0; Try < MaxNameTries; ++Try) {
        uint64_t Bits = RandomBits();
        Name = Prefix;
        for (size_t i = 0; i < RandomLength; ++i) {
            Name += LettersAndDigits[Bits % LettersAndDigits.size()];
            Bits /= LettersAndDigits.size();
        }
        const int Fd = open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
        if (Fd >= 0 || errno != EEXIST) return Fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the new file the owner and group of the file it replaces; true when at least the group is
// the old one. Only the superuser may give a file away; an ordinary user may still give it the old
// group when they belong to it. What the system does not allow stays as for any new file of the
// saver's: that is no reason to lose the save.
bool KeepOwner(int Fd, const struct stat& Old) {
    return fchown(Fd, Old.st_uid, Old.st_gid) == 0 || fchown(Fd, static_cast<uid_t>(-1), Old.st_gid) == 0;
}

bool IsLetterOrDigit(char C) {
    return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

// Removes the temporary files of saves of FileName that were killed before their rename: regular
// files named exactly like ours and older than ten minutes. Anything else beside the file, and a
// temporary file being written just now by another session, stays. Failures are no concern of the
// save that just succeeded and are passed over.
void RemoveLeftovers(const std::string& FileName) {
    const fs::path Path(FileName);
    const fs::path Folder = Path.has_parent_path() ? Path.parent_path() : fs::path(".");
    const std::string Prefix = AtomicTemporaryPrefix(Path.filename().string());
    const time_t Now = time(nullptr);
    std::error_code Failure;
    fs::directory_iterator Entries(Folder, Failure);
    if (Failure) return;
    for (; Entries != fs::directory_iterator(); Entries.increment(Failure)) {
        if (Failure) return;
        const fs::directory_entry& Entry = *Entries;
        const std::string Name = Entry.path().filename().string();
        if (Name.size() != Prefix.size() + RandomLength || Name.compare(0, Prefix.size(), Prefix) != 0) continue;
        bool Ours = true;
        for (size_t i = Prefix.size(); i < Name.size(); ++i) Ours = Ours && IsLetterOrDigit(Name[i]);
        if (!Ours) continue;
        struct stat Info {};
        if (lstat(Entry.path().c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) continue;
        if (Now - Info.st_mtime <= LeftoverAgeSeconds) continue;
        unlink(Entry.path().c_str());
    }
}

}  // namespace

std::string AtomicTemporaryPrefix(const std::string& Name) {
    // Shortened so that the marker and the random letters still fit into the longest file name.
    const std::string Marker(TemporaryMarker);
    return ShortenFileName(Name, Marker + std::string(RandomLength, 'X')) + Marker;
}

bool ReplacesExistingFile(const std::string& FileName) {
    struct stat Info {};
    return stat(FileName.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool WriteFileAtomically(const std::string& FileName, std::string_view Bytes, std::string& Error) {
    std::string Target;
    if (!FileToReplace(FileName, Target, Error)) return false;
    const fs::path Path(FileName);
    std::error_code Failure;
    if (Path.has_parent_path()) fs::create_directories(Path.parent_path(), Failure);
    // A replaced file keeps its permission bits and, where the system lets the saver give them,
    // its owner and group, so that a project in a shared folder stays readable to those it was
    // shared with. Set-user-ID, set-group-ID and sticky bits are not carried over: a project file
    // is no program. A new file gets what the user gives every new file, 0666 less the umask, as
    // any editor's does. The temporary file is made private while it is written over a file that
    // was there, and gets that file's owner and mode before anything is written.
    struct stat Old {};
    const bool KeepMode = lstat(Target.c_str(), &Old) == 0 && S_ISREG(Old.st_mode);
    // The temporary file goes beside the real file, so that the rename stays on its file system.
    const fs::path TargetPath(Target);
    const std::string Prefix =
        (TargetPath.parent_path() / AtomicTemporaryPrefix(TargetPath.filename().string())).string();
    std::string Temporary;
    const int Fd = CreateTemporary(Prefix, KeepMode ? 0600 : 0666, Temporary);
    if (Fd < 0) {
        Error = CouldNotWrite(FileName, std::strerror(errno));
        return false;
    }
    if (KeepMode) KeepOwner(Fd, Old);
    bool Ok = (!KeepMode || fchmod(Fd, Old.st_mode & 0777) == 0) && WriteAll(Fd, Bytes) && fsync(Fd) == 0;
    const int WriteErrno = errno;
    Ok = (close(Fd) == 0) && Ok;
    if (Ok && rename(Temporary.c_str(), Target.c_str()) == 0) {
        if (SyncFolder(Target)) {
            RemoveLeftovers(Target);
            return true;
        }
        // The new content is in place but may not survive a power loss.
        Error = "The file \"" + FileName +
                "\" was written, but its folder could not be flushed to disk: " + std::strerror(errno);
        return false;
    }
    Error = CouldNotWrite(FileName, std::strerror(Ok ? errno : WriteErrno));
    unlink(Temporary.c_str());
    return false;
}

}  // namespace zeth
