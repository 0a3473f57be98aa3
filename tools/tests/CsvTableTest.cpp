// Reading the readable tables that the shipped list files are written from.
#include "tools/CsvTable.h"

#include <gtest/gtest.h>

namespace zeth {
namespace {

// The comment line, the empty line and ",," are dropped, so three rows remain.
TEST(CsvTable, SplitsQuotedFieldsAndSkipsCommentsAndBlankLines) {
    const std::vector<TCsvRow> rows = ParseCsv(
        "# comment, with a comma\n"
        "a,\"b, c\",\"say \"\"hi\"\"\"\r\n"
        "\n"
        ",,\n"
        "\"two\nlines\",x\n"
        "last");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Line, 2);
    EXPECT_EQ(rows[0].Fields, (std::vector<std::string>{"a", "b, c", "say \"hi\""}));
    EXPECT_EQ(rows[1].Line, 5);
    EXPECT_EQ(rows[1].Fields, (std::vector<std::string>{"two\nlines", "x"}));
    EXPECT_EQ(rows[2].Line, 7);
    EXPECT_EQ(rows[2].Fields, (std::vector<std::string>{"last"}));
}

TEST(CsvTable, RecordsPerRowWithTypedValues) {
    const auto records = ParseRecordTable(
        "id,name,type,6:text:GUID,2:double:d_nom,29:int,40:bool\n"
        "-3,Dübel A,1,{X},8.5,1,1\n"
        ",B,,,,,0\n");
    // In the second row only the bool cell is non-empty, so the record gets no id and a single
    // value, false.
    ASSERT_EQ(records.size(), 2u);
    // A negative id is accepted as it stands.
    EXPECT_EQ(records[0].Id, -3);
    EXPECT_EQ(records[0].Name, "Dübel A");
    EXPECT_EQ(records[0].NodeType, 1);
    ASSERT_EQ(records[0].Values.size(), 4u);
    EXPECT_EQ(records[0].Values[0].PropertyId, 6);
    EXPECT_EQ(records[0].Values[0].Text, "{X}");
    EXPECT_EQ(records[0].Values[1].Kind, TTableKind::Double);
    EXPECT_EQ(records[0].Values[1].Double, 8.5);
    EXPECT_EQ(records[0].Values[2].Int, 1);
    EXPECT_TRUE(records[0].Values[3].Bool);
    // Empty cells write nothing; a missing id leaves the key to the list.
    EXPECT_FALSE(records[1].Id.has_value());
    ASSERT_EQ(records[1].Values.size(), 1u);
    EXPECT_FALSE(records[1].Values[0].Bool);
}

// The quoted header keeps its comma inside the label. The first record's cell for property 36 is
// empty, so that record holds no values.
TEST(CsvTable, PropertyTableHoldsOneRecordPerColumn) {
    const auto records = ParseRecordTable(
        "property,,\n"
        "id,1,2\n"
        "name,first,second\n"
        "\"36:double:N_Rk,s\",,2.5\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Id, 2);
    EXPECT_EQ(records[1].Name, "second");
    ASSERT_EQ(records[1].Values.size(), 1u);
    EXPECT_EQ(records[1].Values[0].Double, 2.5);
    EXPECT_TRUE(records[0].Values.empty());
}

TEST(CsvTable, MalformedTablesAreRefusedWithTheirLine) {
    struct Case {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"", "no header"},
        {"id,colour\n", "line 1, column 2: column \"colour\""},
        {"12:float\n", "line 1, column 1: unknown kind \"float\""},
        {"6:text,6:int\n", "line 1, column 2: column \"6:int\" appears twice"},
        {"id,name\n1,a,b\n", "line 2, column 3: more cells than columns"},
        {"id,2:double\n1,1.5x\n", "line 2, column 2 (\"2:double\"): \"1.5x\" is not a number"},
        {"id,2:double\n1,\"1,5\"\n", "is not a number"},
        {"10:int\n\n2147483648\n", "line 3, column 1 (\"10:int\"): \"2147483648\" is not a whole number"},
        {"40:bool\nyes\n", "is not 0 or 1"},
        {"id\nx\n", "is not a node id"},
        {"name\n\"open\n", "line 2, column 1: quoted field is not closed"},
        // A number that is no number would pass every range test unnoticed.
        {"id,2:double\n1,nan\n", "line 2, column 2 (\"2:double\"): \"nan\" is not a finite number"},
        {"id,name,2:double\n1,a,-inf\n", "line 2, column 3 (\"2:double\"): \"-inf\" is not a finite"},
        {"id,2:double\n1,infinity\n", "is not a finite number"},
        // In a property table a record is a column: the cell is named by its own line and column.
        {"property,,\nid,1,2\n2:double,0.5,NAN\n", "line 3, column 3 (\"2:double\"): \"NAN\""},
    };
    // An exception of any other type escapes the try and fails the test.
    for (const Case& c : cases) {
        try {
            ParseRecordTable(c.Text);
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const TTableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zeth
