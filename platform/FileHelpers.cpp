/*
 * Answers small questions about files and folders through stat, which follows symbolic links, and
 * opens a file the user may name only through TRegularFile. TRegularFile refuses anything but a
 * regular file within a size limit before any read could block. ReadRegularFile builds on it: it
 * opens the file, allocates the size seen at open and reads exactly that many bytes.
 * Utf8CharacterAt decodes one UTF-8 sequence, and ShortenFileName walks a name with it so that a
 * cut never falls inside a character.
 */
#include "platform/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace zeth {

bool DirectoryExists(const std::string& Folder) {
    struct stat st {};
    return ::stat(Folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Parents are created first by recursion: "/a/b/c/" is trimmed to "/a/b/c", then "/a" and "/a/b"
// are forced before "/a/b/c" is made; a slash at index 0 ends the recursion at the root.
bool ForceDirectories(const std::string& Folder) {
    if (Folder.empty()) return false;
    std::string path = Folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (DirectoryExists(path)) return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !ForceDirectories(path.substr(0, slash))) return false;
    // EEXIST counts as success only when a folder now stands there, which covers another process
    // creating it in between; a plain file of that name still fails.
    return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(path));
}

bool IsFileReadOnly(const std::string& FileName) {
    struct stat st {};
    // A name that cannot be looked at is not read-only. Only permission bits are tested, not
    // whether this process may write.
    if (::stat(FileName.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsRegularFile(const std::string& FileName) {
    struct stat st {};
    return ::stat(FileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderOf(const std::string& FileName) {
    const size_t slash = FileName.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : FileName.substr(0, slash);
}

TFileStamp FileStampOf(const std::string& FileName) {
    struct stat st {};
    TFileStamp Stamp;
    // A dangling link stats as missing, so its stamp equals that of a file that is not there.
    if (::stat(FileName.c_str(), &st) != 0) return Stamp;
    Stamp.Exists = true;
    Stamp.Size = static_cast<uint64_t>(st.st_size);
    Stamp.ModifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    Stamp.ModifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return Stamp;
}

std::vector<std::string_view> SplitLines(std::string_view Text) {
    std::vector<std::string_view> Lines;
    for (size_t Start = 0; Start < Text.size();) {
        // find gives npos for a last line without a line feed; min clamps it to the end. "a\n\nb"
        // gives "a", "" and "b"; "a\n" gives only "a".
        const size_t End = std::min(Text.find('\n', Start), Text.size());
        Lines.push_back(Text.substr(Start, End - Start));
        Start = End + 1;
    }
    return Lines;
}

TRegularFile::TRegularFile(const std::string& FileName, uint64_t MaxSize) {
    // A special file is not even opened (opening a device may act on it); what is opened is tested
    // again, in case the name was given to something else meanwhile. The open is non-blocking, so
    // that a FIFO put there returns at once instead of waiting for a writer; a regular file reads
    // the same either way.
    struct stat named {};
    // A failed stat falls through to open, whose error then tells why.
    if (::stat(FileName.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        FResult = TFileOpenResult::NotRegular;
        return;
    }
    FDescriptor = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (FDescriptor < 0) {
        FError = errno;
        struct stat st {};
        if (FError == ENOENT || FError == ENOTDIR)
            FResult = TFileOpenResult::Missing;
        else if (::stat(FileName.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            FResult = TFileOpenResult::NotRegular;
        else
            FResult = TFileOpenResult::Unreadable;
        return;
    }
    struct stat st {};
    if (::fstat(FDescriptor, &st) != 0) {
        FError = errno;
        FResult = TFileOpenResult::Unreadable;
    } else if (!S_ISREG(st.st_mode))
        FResult = TFileOpenResult::NotRegular;
    else if (static_cast<uint64_t>(st.st_size) > MaxSize)
        FResult = TFileOpenResult::TooLarge;
    else
        FResult = TFileOpenResult::Opened;
    // The size is kept for TooLarge too, so a caller can report how large the file was.
    if (FResult == TFileOpenResult::Opened || FResult == TFileOpenResult::TooLarge)
        FSize = static_cast<uint64_t>(st.st_size);
    // Every result but Opened closes the descriptor, so IsOpen and a live descriptor always go
    // together.
    if (FResult != TFileOpenResult::Opened) {
        ::close(FDescriptor);
        FDescriptor = -1;
    }
}

TRegularFile::~TRegularFile() {
    if (FDescriptor >= 0) ::close(FDescriptor);
}

size_t TRegularFile::Read(void* Buffer, size_t Count) {
    size_t done = 0;
    while (FDescriptor >= 0 && done < Count) {
        const ssize_t n = ::read(FDescriptor, static_cast<char*>(Buffer) + done, Count - done);
        // An interrupted read is retried; an error or end of file stops and returns the bytes read
        // so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

int TRegularFile::Release() {
    const int descriptor = FDescriptor;
    // From here on the destructor leaves the descriptor alone.
    FDescriptor = -1;
    return descriptor;
}

// Pos must be below Text.size(). C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, at least Least 0x80, so 2
// bytes with U+00E9; C0 80 decodes to 0, below 0x80, so it counts as one stray byte.
size_t Utf8CharacterAt(std::string_view Text, size_t Pos, char32_t& CodePoint) {
    const auto Lead = static_cast<unsigned char>(Text[Pos]);
    CodePoint = kNoCodePoint;
    size_t Length = 0;
    char32_t Value = 0;
    char32_t Least = 0;
    if (Lead < 0x80) {
        CodePoint = Lead;
        return 1;
    }
    if ((Lead & 0xE0) == 0xC0) {
        Length = 2, Value = Lead & 0x1Fu, Least = 0x80;
    } else if ((Lead & 0xF0) == 0xE0) {
        Length = 3, Value = Lead & 0x0Fu, Least = 0x800;
    } else if ((Lead & 0xF8) == 0xF0) {
        Length = 4, Value = Lead & 0x07u, Least = 0x10000;
    } else {
        return 1;
    }
    if (Pos + Length > Text.size()) return 1;
    for (size_t i = 1; i < Length; ++i) {
        const auto Next = static_cast<unsigned char>(Text[Pos + i]);
        if ((Next & 0xC0) != 0x80) return 1;
        Value = (Value << 6) | (Next & 0x3Fu);
    }
    if (Value < Least || Value > 0x10FFFF || (Value >= 0xD800 && Value <= 0xDFFF)) return 1;
    CodePoint = Value;
    return Length;
}

std::string ShortenFileName(const std::string& Name, std::string_view Extension) {
    // An extension of 255 bytes or more leaves no room, and the name comes back empty.
    const size_t Room = Extension.size() < kMaxFileNameBytes ? kMaxFileNameBytes - Extension.size() : 0;
    size_t End = 0;
    while (End < Name.size()) {
        char32_t CodePoint = 0;
        const size_t Length = Utf8CharacterAt(Name, End, CodePoint);
        // With ".pdf", Room is 251; a two-byte character starting at byte 250 would end at 252, so
        // the name is cut to 250 bytes.
        if (End + Length > Room) break;
        End += Length;
    }
    return Name.substr(0, End);
}

TFileOpenResult ReadRegularFile(const std::string& FileName, uint64_t MaxSize, std::string& Bytes) {
    Bytes.clear();
    TRegularFile File(FileName, MaxSize);
    if (!File.IsOpen()) return File.Result();
    // Size is at most MaxSize here, so the cast and the allocation stay within that limit.
    std::string content(static_cast<size_t>(File.Size()), '\0');
    // A file that grows meanwhile is read up to the size it had when opened, so the limit holds;
    // one that cannot be read to that size (an I/O error, or cut short meanwhile) is unreadable.
    if (File.Read(content.data(), content.size()) != content.size()) return TFileOpenResult::Unreadable;
    Bytes = std::move(content);
    return TFileOpenResult::Opened;
}

}  // namespace zeth
