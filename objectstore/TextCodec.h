// Conversions between the UTF-8 texts the program keeps in memory and the encodings of list files:
// UTF-16 (version 17 on) and the Windows-1252 code page (older versions).
#pragma once

#include <string>
#include <string_view>

namespace zeth {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view Text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view Text);
// Characters without a cp1252 code become '?'.
std::string Utf8ToCp1252(std::string_view Text);
std::string Cp1252ToUtf8(std::string_view Text);
// Number of UTF-16 code units of a UTF-8 text.
size_t Utf16Length(std::string_view Text);

}  // namespace zeth
