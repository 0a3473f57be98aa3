// GUIDs in their registry text form: 38 characters, "{8-4-4-4-12}" upper-case hexadecimal digits.
// Catalog items and parts are identified by this text.
#pragma once

#include <string>
#include <string_view>

namespace zeth {

// A new random (version 4) GUID in registry form, from the system's random source.
std::string CreateGuidText();

// True when Text has the registry form exactly (braces, hyphens, upper-case digits).
bool IsGuidText(std::string_view Text);

}  // namespace zeth
