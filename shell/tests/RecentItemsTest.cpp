// The recent-documents list against a settings file in a temporary folder.
#include "shell/RecentItems.h"

#include <gtest/gtest.h>

#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

using Items = std::vector<std::string>;

struct RecentItemsTest : testing::Test {
    test::TempDir Dir;
    TUserSettings Settings{Dir.dir() + "settings.conf"};
    TRecentItems Recent;

    void Store(int Index, const std::string& File) {
        Settings.WriteString(TRecentItems::Key, "RecentItem" + std::to_string(Index), File);
    }
};

TEST_F(RecentItemsTest, AFirstStartHasNoItemsAndTheNewestFiveAreKept) {
    Recent.Load(Settings);
    EXPECT_TRUE(Recent.Items().empty());
    for (const char* File : {"/p/1.zeth", "/p/2.zeth", "/p/3.zeth", "/p/4.zeth", "/p/5.zeth"}) Recent.AddOnTop(File);
    EXPECT_EQ(Recent.Items(), (Items{"/p/5.zeth", "/p/4.zeth", "/p/3.zeth", "/p/2.zeth", "/p/1.zeth"}));
    Recent.AddOnTop("/p/6.zeth");
    EXPECT_EQ(Recent.Items(), (Items{"/p/6.zeth", "/p/5.zeth", "/p/4.zeth", "/p/3.zeth", "/p/2.zeth"}));
    // A file already listed moves to the top without a duplicate.
    Recent.AddOnTop("/p/3.zeth");
    EXPECT_EQ(Recent.Items(), (Items{"/p/3.zeth", "/p/6.zeth", "/p/5.zeth", "/p/4.zeth", "/p/2.zeth"}));
}

// Load reads the slots in index order and skips the missing ones (1, 4, 6 and 7). It ignores slot
// 12, which lies beyond the ten stored slots. It then keeps only five items, so slot 9 is dropped
// as well and the list ends at 8.
TEST_F(RecentItemsTest, LoadPutsIndexZeroOnTopSkipsGapsAndTrims) {
    for (int i : {0, 2, 3, 5, 8, 9}) Store(i, "/p/" + std::to_string(i) + ".zeth");
    Store(12, "/p/12.zeth");  // beyond the ten stored slots
    Recent.Load(Settings);
    EXPECT_EQ(Recent.Items(), (Items{"/p/0.zeth", "/p/2.zeth", "/p/3.zeth", "/p/5.zeth", "/p/8.zeth"}));
}

// "/p/gone.zeth" sits in slots 15 and 17, and an upper-case "GONE" sits in slot 2. Forget deletes
// only slot 15, the first exact, case-sensitive match, and writes the settings file so that Reread
// sees the change. It also drops the entry from the in-memory list.
TEST_F(RecentItemsTest, ForgetRemovesTheFirstEqualValueAndTheListEntry) {
    Store(1, "/p/a.zeth");
    Store(15, "/p/gone.zeth");
    Store(17, "/p/gone.zeth");
    Store(2, "/p/GONE.zeth");
    ASSERT_TRUE(Settings.Save());
    Recent.AddOnTop("/p/gone.zeth");
    Recent.AddOnTop("/p/a.zeth");
    Recent.Forget(Settings, "/p/gone.zeth");
    EXPECT_EQ(Recent.Items(), (Items{"/p/a.zeth"}));
    TUserSettings Reread(Settings.FileName());
    ASSERT_TRUE(Reread.Load());
    EXPECT_FALSE(Reread.ReadString(TRecentItems::Key, "RecentItem15"));
    EXPECT_EQ(Reread.ReadString(TRecentItems::Key, "RecentItem17"), "/p/gone.zeth");
    EXPECT_EQ(Reread.ReadString(TRecentItems::Key, "RecentItem2"), "/p/GONE.zeth");
}

// Store replaces all ten old slots, so only RecentItem0 and RecentItem1 remain, holding the list
// top first. A fresh Load over the reread file gives back the same order.
TEST_F(RecentItemsTest, StoreWritesTheListAsSlotsZeroToNine) {
    for (int i = 0; i < 10; ++i) Store(i, "/old/" + std::to_string(i));
    Recent.AddOnTop("/p/b.zeth");
    Recent.AddOnTop("/p/a.zeth");
    ASSERT_TRUE(Recent.Store(Settings));
    TUserSettings Reread(Settings.FileName());
    ASSERT_TRUE(Reread.Load());
    EXPECT_EQ(Reread.ValueNames(TRecentItems::Key), (Items{"RecentItem0", "RecentItem1"}));
    TRecentItems Next;
    Next.Load(Reread);
    EXPECT_EQ(Next.Items(), (Items{"/p/a.zeth", "/p/b.zeth"}));
}

}  // namespace
}  // namespace zeth
