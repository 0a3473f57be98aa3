/*
 * Asks the user database for the effective user's name, then tries $USER and $LOGNAME in that
 * order; an empty name counts as none at each step.
 */
#include "platform/UserName.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace zeth {

std::string GetUserName() {
    long Size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no size limit, and a 16384-byte buffer is used then.
    std::vector<char> Buffer(Size > 0 ? static_cast<size_t>(Size) : 16384);
    passwd Entry{};
    passwd* Found = nullptr;
    if (getpwuid_r(geteuid(), &Entry, Buffer.data(), Buffer.size(), &Found) == 0 && Found != nullptr &&
        Found->pw_name != nullptr && Found->pw_name[0] != '\0')
        return Found->pw_name;
    for (const char* Variable : {"USER", "LOGNAME"})
        if (const char* Value = std::getenv(Variable); Value != nullptr && Value[0] != '\0') return Value;
    return {};
}

}  // namespace zeth
