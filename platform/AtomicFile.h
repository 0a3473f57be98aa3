// Writing a whole file so that readers see either the old or the new content, never a part.
#pragma once

#include <string>
#include <string_view>

namespace zeth {

// Writes Bytes to a temporary file beside FileName, flushes it to disk and renames it over
// FileName; missing folders are created. On failure the old file is untouched, no temporary file
// is left behind, and the answer is false with Error set.
bool WriteFileAtomically(const std::string& FileName, std::string_view Bytes, std::string& Error);

}  // namespace zeth
