#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zeth {

namespace {

namespace fs = std::filesystem;

// What marks a temporary file as one of ours: nobody names a file of their own like this, so a
// leftover can be removed without asking.
constexpr std::string_view TemporaryMarker = ".zeth-save-";
// mkstemp replaces six X by letters and digits.
constexpr size_t RandomLength = 6;
// The longest file name (without folder) the usual Linux file systems hold, in bytes.
constexpr size_t MaxNameLength = 255;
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

// Where WriteFileAtomically puts the new content. A link that leads to something other than a
// regular file (a device, a FIFO, a folder) is not followed: renaming over a device would destroy
// it, so the link itself is replaced by the file, as a plain name in that place would be.
bool FileToReplace(const std::string& FileName, std::string& Target) {
    if (!FollowLinks(FileName, Target)) return false;
    struct stat Info {};
    if (Target != FileName && lstat(Target.c_str(), &Info) == 0 && !S_ISREG(Info.st_mode)) Target = FileName;
    return true;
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
    const size_t Room = MaxNameLength - TemporaryMarker.size() - RandomLength;
    size_t Length = Name.size();
    if (Length > Room) {
        // Never inside a UTF-8 sequence, so that the shortened name still reads as text.
        Length = Room;
        while (Length > 0 && (static_cast<unsigned char>(Name[Length]) & 0xC0) == 0x80) --Length;
    }
    return Name.substr(0, Length) + std::string(TemporaryMarker);
}

bool WriteFileAtomically(const std::string& FileName, std::string_view Bytes, std::string& Error) {
    const fs::path Path(FileName);
    std::error_code Failure;
    if (Path.has_parent_path()) fs::create_directories(Path.parent_path(), Failure);
    std::string Target;
    if (!FileToReplace(FileName, Target)) {
        Error = "The file \"" + FileName + "\" could not be written: " + std::strerror(errno);
        return false;
    }
    // The temporary file goes beside the real file, so that the rename stays on its file system.
    const fs::path TargetPath(Target);
    const std::string Template =
        (TargetPath.parent_path() / AtomicTemporaryPrefix(TargetPath.filename().string())).string() +
        std::string(RandomLength, 'X');
    std::vector<char> Name(Template.begin(), Template.end());
    Name.push_back('\0');
    const int Fd = mkstemp(Name.data());
    if (Fd < 0) {
        Error = "The file \"" + FileName + "\" could not be written: " + std::strerror(errno);
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat Old {};
    const mode_t Mode = stat(Target.c_str(), &Old) == 0 ? (Old.st_mode & 07777) : 0644;
    bool Ok = fchmod(Fd, Mode) == 0 && WriteAll(Fd, Bytes) && fsync(Fd) == 0;
    const int WriteErrno = errno;
    Ok = (close(Fd) == 0) && Ok;
    if (Ok && rename(Name.data(), Target.c_str()) == 0) {
        if (SyncFolder(Target)) {
            RemoveLeftovers(Target);
            return true;
        }
        // The new content is in place but may not survive a power loss.
        Error = "The file \"" + FileName +
                "\" was written, but its folder could not be flushed to disk: " + std::strerror(errno);
        return false;
    }
    Error = "The file \"" + FileName + "\" could not be written: " + std::strerror(Ok ? errno : WriteErrno);
    unlink(Name.data());
    return false;
}

}  // namespace zeth
