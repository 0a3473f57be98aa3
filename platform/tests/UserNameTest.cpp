/*
 * Checks that GetUserName returns the effective user's login name as the user database records it.
 */
#include "platform/UserName.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

// The test is skipped rather than failed when the user database has no entry for the effective
// user.
TEST(UserName, IsTheLoginNameOfTheEffectiveUser) {
    const passwd* Entry = getpwuid(geteuid());
    if (Entry == nullptr) GTEST_SKIP() << "the user database has no entry for this user";
    EXPECT_EQ(zeth::GetUserName(), Entry->pw_name);
}
