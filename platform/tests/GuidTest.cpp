/*
 * Checks that CreateGuidText yields distinct braced upper-case GUID texts of version 4, and that
 * IsGuidText accepts only that exact form.
 */
#include "platform/Guid.h"

#include <gtest/gtest.h>

#include <set>

TEST(Guid, NewGuidsHaveTheRegistryFormAndDiffer) {
    std::set<std::string> Seen;
    for (int i = 0; i < 100; ++i) {
        const std::string Text = zeth::CreateGuidText();
        // 38 characters: two braces, 32 hex digits and four hyphens. Index 15 is the first digit
        // of the third group, which holds the version.
        ASSERT_EQ(Text.size(), 38u);
        EXPECT_TRUE(zeth::IsGuidText(Text)) << Text;
        EXPECT_EQ(Text[15], '4') << "random GUIDs carry version 4";
        Seen.insert(Text);
    }
    EXPECT_EQ(Seen.size(), 100u);
}

TEST(Guid, RecognisesOnlyTheExactRegistryForm) {
    EXPECT_TRUE(zeth::IsGuidText("{0123ABCD-4567-89EF-0123-456789ABCDEF}"));
    for (const char* Bad : {"0123ABCD-4567-89EF-0123-456789ABCDEF", "{0123abcd-4567-89EF-0123-456789ABCDEF}",
                            "{0123ABCD-4567-89EF-0123-456789ABCDE}", "{0123ABCD+4567-89EF-0123-456789ABCDEF}",
                            "{0123ABCD-4567-89EF-0123-456789ABCDEG}", ""})
        EXPECT_FALSE(zeth::IsGuidText(Bad)) << Bad;
}
