/*
 * Checks that VersionText joins the four fields with points and that the program's major version
 * is 1.
 */
#include "platform/Version.h"

#include <gtest/gtest.h>

TEST(Version, TextJoinsAllFourFields) {
    EXPECT_EQ(zeth::VersionText({1, 2, 3, 4}), "1.2.3.4");
    EXPECT_EQ(zeth::VersionText(zeth::ProgramVersion()).substr(0, 2), "1.");
}
