// Writing a whole file so that readers see either the old or the new content, never a part.
#pragma once

#include <string>
#include <string_view>

namespace zeth {

// Writes Bytes to a temporary file beside FileName, flushes it to disk, renames it over FileName
// and flushes the folder, so that after a power loss either the old or the new file is there;
// missing folders are created. When writing fails the old file is untouched, no temporary file is
// left behind, and the answer is false with Error set; when only the final folder flush fails, the
// new file is in place and the answer is false all the same.
//
// A FileName that is a symbolic link (or a chain of them) to a regular file, or to nothing yet, is
// followed: the file it ends at is the one replaced, beside it, and the link stays a link. A name
// that ends, links followed, at something that is not a regular file (a folder, a FIFO, a socket,
// a device) is refused before anything is written, with Error naming the file and saying it is not
// a regular file; the link and what it leads to stay as they are. A replaced regular file keeps its
// permission bits (mode & 0777: no set-user-ID, set-group-ID or sticky bit) and, where the system
// allows it, its owner and group; a new file gets 0666 less the user's umask (or what the folder's
// default access list gives). The temporary file is named AtomicTemporaryPrefix(name) plus six
// random letters or digits; after a successful write such files beside the written one that are
// older than ten minutes (what a save that was killed before its rename leaves) are removed.
// Younger ones may be another session's save in progress and stay.
bool WriteFileAtomically(const std::string& FileName, std::string_view Bytes, std::string& Error);

// Whether FileName leads, links followed, to a regular file that is there: the file
// WriteFileAtomically would replace. A save asks before its overwrite question only then: a name
// that leads to nothing yet needs no question, and one that leads to anything else (a folder, a
// FIFO, a device) or whose links cannot be followed is refused by the write itself, with the
// reason.
bool ReplacesExistingFile(const std::string& FileName);

// The start of the name of the temporary file that WriteFileAtomically writes for a file named
// Name (without folder): Name and ".zeth-save-", the name shortened at a character boundary when
// the whole would exceed the longest file name a folder holds.
std::string AtomicTemporaryPrefix(const std::string& Name);

}  // namespace zeth
