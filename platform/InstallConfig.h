// The machine-wide install configuration: what the installer chose (the language of the first
// start, the installation folder). It is a read-only file of "Name=Value" lines; names are compared
// without regard to case, blank lines and lines starting with '#' or ';' are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zeth {

// $ZETH_INSTALL_CONF when set, else <prefix>/etc/zeth/install.conf.
std::string InstallConfigFile();

// The text of value Name; nothing when the file or the value is missing.
std::optional<std::string> ReadInstallText(std::string_view Name);

// The integer value Name (decimal, optionally signed, within 32 bits); nothing when the file or
// the value is missing or the value is not such a number.
std::optional<int32_t> ReadInstallInteger(std::string_view Name);

}  // namespace zeth
