// Writing list files from tables and printing them.
#include "tools/ListTool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/StoreFixture.h"
#include "platform/tests/TestEnvironment.h"

namespace zeth {
namespace {

// Each test gets a fresh temporary folder; Write joins Dir.dir() and the name by plain
// concatenation and returns the resulting path.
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
    // The header names the id, name and type columns, and "number:kind" columns that give each
    // property's number and type. The second record has only a name, so it gets a generated key
    // and no properties.
    const std::string table = Write("t.csv",
                                    "id,name,type,6:text,2:double,29:int,40:bool\n"
                                    "7,Dübel,3,{G},8.5,1,1\n"
                                    ",ohne Id,,,,,\n");
    // The Data folder does not exist beforehand, so a successful write means the writer creates
    // it.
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
    // Property 6 keeps the braces of "{G}" as part of its text.
    EXPECT_EQ(node.ShortText(6), "{G}");
    EXPECT_EQ(node.ShortDouble(2), 8.5);
    EXPECT_EQ(node.ShortLongInt(29), 1);
    EXPECT_TRUE(node.ShortBoolean(40));
    EXPECT_EQ(list.GetItem(1)->Id(), -2);  // next free key
    // Empty cells add no property at all, rather than properties with empty values.
    EXPECT_FALSE(list.GetItem(1)->HasShortProperties());

    // The dump lists the node count, then one line per node with id, page, type and quoted name,
    // then each property indented by two spaces in table column order; a true boolean prints as
    // "Ja".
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

// Neither a bad cell nor a missing table may touch the existing file "old".
TEST_F(ListTool, BadTableLeavesTheOldFile) {
    const std::string file = Write("QBase_fd.q_db", "old");
    std::string error;
    EXPECT_FALSE(WriteTableFile(Write("bad.csv", "id,2:double\n1,x\n"), file, error));
    // The error names the table file and the line of the bad record; the double column holds "x".
    EXPECT_NE(error.find("bad.csv: line 2"), std::string::npos) << error;
    EXPECT_FALSE(WriteTableFile(Dir.dir() + "missing.csv", file, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "old");
    // Exactly the two files this test wrote remain, so a failed write leaves no partial or
    // temporary file beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.path()), {}), 2);
}

TEST_F(ListTool, RefusesTablesWhoseNodesCannotBeTold) {
    struct Case {
        const char* Table;
        const char* Message;
    } cases[] = {
        {"id,name\n7,a\n7,b\n", "line 3, column 1 (\"id\"): node id 7 is taken already at line 2, column 1"},
        // A record without id takes the next free key; a later record may not give it again.
        {"name,id\na,\nb,-2\n", "line 3, column 2 (\"id\"): node id -2 is taken already by the record of line 2"},
        {"property,,\nname,a,b\nid,5,5\n", "line 3, column 3 (\"id\"): node id 5 is taken already at line 3, column 2"},
        {"id,2:double\n1,nan\n", "line 2, column 2 (\"2:double\"): \"nan\" is not a finite number"},
    };
    // All cases write to this same file, and after every refusal it must still read "old".
    const std::string file = Write("QBase_fd.q_db", "old");
    for (const Case& c : cases) {
        std::string error;
        // t.csv is overwritten by each case in turn.
        EXPECT_FALSE(WriteTableFile(Write("t.csv", c.Table), file, error)) << c.Table;
        EXPECT_NE(error.find(c.Message), std::string::npos) << error;
    }
    EXPECT_EQ(Read(file), "old");
}

TEST_F(ListTool, ReadsOnlyRegularTables) {
    const std::string fifo = Dir.dir() + "table.fifo";
    // The FIFO is created with no writer attached.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = Dir.dir() + "out.q_db";
    // A FIFO without writer would block a plain read for good; a folder or device never ends well.
    for (const std::string& table : {fifo, Dir.dir(), std::string("/dev/zero")}) {
        std::string error;
        EXPECT_FALSE(WriteTableFile(table, file, error)) << table;
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    // None of the three inputs may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace zeth
