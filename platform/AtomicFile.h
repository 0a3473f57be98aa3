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
bool WriteFileAtomically(const std::string& FileName, std::string_view Bytes, std::string& Error);

}  // namespace zeth
