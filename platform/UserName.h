// The name of the user who runs the program, as the system knows it.
#pragma once

#include <string>

namespace zeth {

// The login name of the effective user; $USER or $LOGNAME when the user database has no entry;
// the empty text when nothing names the user.
std::string GetUserName();

}  // namespace zeth
