#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zeth {

namespace {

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
    const std::filesystem::path Parent = std::filesystem::path(FileName).parent_path();
    const std::string Folder = Parent.empty() ? std::string(".") : Parent.string();
    const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Fd < 0) return false;
    const bool Synced = fsync(Fd) == 0 || errno == EINVAL;
    const int SyncErrno = errno;
    close(Fd);
    errno = SyncErrno;
    return Synced;
}

}  // namespace

bool WriteFileAtomically(const std::string& FileName, std::string_view Bytes, std::string& Error) {
    namespace fs = std::filesystem;
    const fs::path Path(FileName);
    std::error_code Failure;
    if (Path.has_parent_path()) fs::create_directories(Path.parent_path(), Failure);
    std::string Template = FileName + ".XXXXXX";
    std::vector<char> Name(Template.begin(), Template.end());
    Name.push_back('\0');
    const int Fd = mkstemp(Name.data());
    if (Fd < 0) {
        Error = "The file \"" + FileName + "\" could not be written: " + std::strerror(errno);
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat Old {};
    const mode_t Mode = stat(FileName.c_str(), &Old) == 0 ? (Old.st_mode & 07777) : 0644;
    bool Ok = fchmod(Fd, Mode) == 0 && WriteAll(Fd, Bytes) && fsync(Fd) == 0;
    const int WriteErrno = errno;
    Ok = (close(Fd) == 0) && Ok;
    if (Ok && rename(Name.data(), FileName.c_str()) == 0) {
        if (SyncFolder(FileName)) return true;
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
