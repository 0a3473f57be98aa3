// Small questions and steps about files and folders, and the one way the program reads a file the
// user can name or replace: only regular files are opened, and only up to a size limit, so that a
// FIFO, a folder or a device put where a file is expected can neither hang nor swamp the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zeth {

// The folder exists.
bool DirectoryExists(const std::string& Folder);
// Creates Folder with all missing parents; false when that failed.
bool ForceDirectories(const std::string& Folder);
// The file exists and has no write permission bit.
bool IsFileReadOnly(const std::string& FileName);
// The file exists and is a regular file.
bool IsRegularFile(const std::string& FileName);
// The folder part of FileName without its last '/'; empty for a name without a folder or directly
// below the root.
std::string FolderOf(const std::string& FileName);

// What tells whether a file was written since it was last looked at: its size and modification
// time (to the nanosecond), read through links. Missing, nothing was there to look at.
struct TFileStamp {
    bool Exists = false;
    uint64_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;
    bool operator==(const TFileStamp&) const = default;
};
TFileStamp FileStampOf(const std::string& FileName);

// The longest file name, without its folder, that the usual Linux file systems hold, in bytes.
inline constexpr size_t kMaxFileNameBytes = 255;

// What Utf8CharacterAt gives as the code point of a byte that is no part of a well-formed character.
inline constexpr char32_t kNoCodePoint = 0xFFFFFFFF;
// The length in bytes of the character that begins at Pos of Text, with its code point in
// CodePoint. A byte that begins no well-formed UTF-8 sequence (a lone continuation byte, a cut or
// overlong sequence, a surrogate, a value beyond U+10FFFF) is a character of one byte with
// kNoCodePoint.
size_t Utf8CharacterAt(std::string_view Text, size_t Pos, char32_t& CodePoint);

// Name cut at the end of a character (never inside a UTF-8 sequence) so that Name followed by
// Extension (with its full stop, e.g. ".pdf") fits kMaxFileNameBytes; a shorter Name as it is. A
// byte that is no part of a well-formed character counts as a character of its own.
std::string ShortenFileName(const std::string& Name, std::string_view Extension);

// The lines of Text without their line feeds; a last line without one counts, an empty end does not.
std::vector<std::string_view> SplitLines(std::string_view Text);

// The most any list file (project, catalog, exchange file, settings) may hold: far beyond every real
// one, and small enough that refusing more keeps a mistaken pick from freezing the window.
inline constexpr uint64_t kMaxListFileSize = uint64_t{256} << 20;
// The most a text settings file (recent items, registered classes, install configuration) may hold.
inline constexpr uint64_t kMaxSettingsFileSize = uint64_t{4} << 20;

enum class TFileOpenResult : uint8_t {
    Opened = 0,
    Missing = 1,     // nothing under that name (or a dangling link)
    NotRegular = 2,  // a folder, FIFO, socket or device
    TooLarge = 3,    // a regular file above the reader's limit
    Unreadable = 4,  // there, but it cannot be opened or read (permissions, I/O error)
};

// A regular file open for reading. Opening never waits: a FIFO without a writer, a terminal or any
// other special file is refused before a read could block, and the size limit is tested against
// the opened file itself, so a file swapped after a check is caught too.
class TRegularFile {
  public:
    TRegularFile(const std::string& FileName, uint64_t MaxSize);
    ~TRegularFile();
    TRegularFile(const TRegularFile&) = delete;
    TRegularFile& operator=(const TRegularFile&) = delete;

    TFileOpenResult Result() const { return FResult; }
    bool IsOpen() const { return FResult == TFileOpenResult::Opened; }
    // The system's error number when it could not be opened (0 when it was, or when it was
    // refused for its kind or size).
    int Error() const { return FError; }
    // The size when it was opened (or found too large).
    uint64_t Size() const { return FSize; }
    // Reads up to Count bytes from the current position; fewer only at the end or on an error.
    size_t Read(void* Buffer, size_t Count);
    // Gives up the descriptor to the caller, who closes it from then on.
    int Release();

  private:
    int FDescriptor = -1;
    int FError = 0;
    uint64_t FSize = 0;
    TFileOpenResult FResult = TFileOpenResult::Missing;
};

// Reads the whole file into Bytes when it is a regular file of at most MaxSize bytes; Bytes stays
// empty otherwise.
TFileOpenResult ReadRegularFile(const std::string& FileName, uint64_t MaxSize, std::string& Bytes);

}  // namespace zeth
