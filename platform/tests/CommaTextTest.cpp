/*
 * Tests joining items into comma text and splitting it back: which items get quoted, how blanks,
 * empty fields, doubled quotes and unclosed quotes split, and that joined messages come back
 * unchanged.
 */
#include "platform/CommaText.h"

#include <gtest/gtest.h>

using Items = std::vector<std::string>;

TEST(CommaText, JoinQuotesItemsWithBlanksControlsCommasAndQuotes) {
    EXPECT_EQ(zeth::JoinCommaText({}), "");
    EXPECT_EQ(zeth::JoinCommaText({""}), "\"\"");
    // Empty items among others stay unquoted because the commas keep their places; only a lone
    // empty item needs "" to differ from no items at all.
    EXPECT_EQ(zeth::JoinCommaText({"a", "", "b"}), "a,,b");
    EXPECT_EQ(zeth::JoinCommaText({"plain", "two words", "x,y", "say \"hi\"", "tab\there"}),
              "plain,\"two words\",\"x,y\",\"say \"\"hi\"\"\",\"tab\there\"");
    EXPECT_EQ(zeth::JoinCommaText({"Dübel überlastet"}), "\"Dübel überlastet\"");
}

TEST(CommaText, SplitFollowsTheStringListDialect) {
    // Outside quotes a blank separates like a comma, a trailing comma adds an empty item, text
    // after a closing quote starts a new item, and a NUL ends the text.
    const std::vector<std::pair<std::string, Items>> Cases = {
        {"", {}},
        {"   ", {}},
        {"\"\"", {""}},
        {"a,b", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"  a ,  b  ", {"a", "b"}},
        {"a,", {"a", ""}},
        {",,", {"", "", ""}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"\"unclosed, rest", {"unclosed, rest"}},
        {std::string("a\0b", 3), {"a"}},
    };
    for (const auto& [Text, Expected] : Cases) EXPECT_EQ(zeth::SplitCommaText(Text), Expected) << Text;
}

TEST(CommaText, MessagesComeBackWhole) {
    const Items Messages = {"Der Randabstand ist zu klein, bitte prüfen.", "", "\"quoted\"", "end ",
                            "line\r\nbreak"};
    EXPECT_EQ(zeth::SplitCommaText(zeth::JoinCommaText(Messages)), Messages);
}
