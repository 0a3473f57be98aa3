// Writing list files from tables and printing them.
#include "tools/ListTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/StoreFixture.h"
#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

class ListTool : public testing::StoreTest {
  protected:
    test::TempDir Dir;

    std::string Write(const std::string& Name, const std::string& Text) {
        const std::string path = Dir.dir() + Name;
        std::ofstream(path, std::ios::binary) << Text;
        return path;
    }
    static std::string Read(const std::string& Path) {
        std::ifstream in(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(ListTool, WritesTheTableAsListFile) {
    const std::string table = Write("t.csv",
                                    "id,name,type,6:text,2:double,29:int,40:bool\n"
                                    "7,Dübel,3,{G},8.5,1,1\n"
                                    ",ohne Id,,,,,\n");
    const std::string file = Dir.dir() + "Data/out.q_db";
    std::string error;
    ASSERT_TRUE(WriteTableFile(table, file, error)) << error;

    TUniversalList list;
    ASSERT_TRUE(list.LoadFromFile(file));
    ASSERT_EQ(list.Count(), 2);
    const TUniversalObject& node = *list.GetItem(0);
    EXPECT_EQ(node.Id(), 7);
    EXPECT_EQ(node.NodeType(), 3);
    EXPECT_EQ(node.Name(), "Dübel");
    EXPECT_EQ(node.ShortText(6), "{G}");
    EXPECT_EQ(node.ShortDouble(2), 8.5);
    EXPECT_EQ(node.ShortLongInt(29), 1);
    EXPECT_TRUE(node.ShortBoolean(40));
    EXPECT_EQ(list.GetItem(1)->Id(), -2);  // next free key
    EXPECT_FALSE(list.GetItem(1)->HasShortProperties());

    std::ostringstream dump;
    DumpList(list, dump);
    EXPECT_EQ(dump.str(),
              "2 top-level nodes\n"
              "node 7 page 0 type 3 \"Dübel\"\n"
              "  6 pkText {G}\n"
              "  2 pkDouble 8.5\n"
              "  29 pkLongInt 1\n"
              "  40 pkBoolean Ja\n"
              "node -2 page 0 type 0 \"ohne Id\"\n");
}

TEST_F(ListTool, BadTableLeavesTheOldFile) {
    const std::string file = Write("QBase_fd.q_db", "old");
    std::string error;
    EXPECT_FALSE(WriteTableFile(Write("bad.csv", "id,2:double\n1,x\n"), file, error));
    EXPECT_NE(error.find("bad.csv: line 2"), std::string::npos) << error;
    EXPECT_FALSE(WriteTableFile(Dir.dir() + "missing.csv", file, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.path()), {}), 2);
}

}  // namespace
}  // namespace zeth
