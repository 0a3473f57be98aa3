// The postal-code table: zone texts, the filter while typing and the order by city.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/PLZList.h"
#include "pages/PLZTable.h"
#include "pages/tests/PagesFixture.h"

using namespace zeth;

namespace {

// Six rows in no particular order: two share the code 02345 (zones "2" and "3"), "hamburg" is
// lower case, "München" has a non-ASCII letter, and "Unbekannt" holds zone text "5", which
// WindzoneOfText maps to 0.
std::vector<TPLZRow> SampleRows() {
    return {
        {"20095", "hamburg", "4"}, {"12345", "Ort2", "2a"},  {"02345", "Berlin", "2"},
        {"80331", "München", "1"}, {"02345", "Zweite", "3"}, {"99999", "Unbekannt", "5"},
    };
}

using Codes = std::vector<std::string>;

// Collects the codes of the rows the model shows, in their shown order, so one comparison checks
// both the filter and the sort.
Codes VisibleCodes(const TPLZTableModel& Model) {
    Codes Codes;
    for (int i = 0; i < Model.rowCount(); ++i) Codes.push_back(Model.VisibleRow(i).PLZ.toStdString());
    return Codes;
}

}  // namespace

// Only a digit from 1 to 4, alone or with a lower-case suffix from these cases, gives a zone. Any
// other text gives 0, including "5", the empty text, upper-case "2A", a leading space and "1b".
TEST(PLZTable, ZoneTexts) {
    const std::pair<const char*, int32_t> Cases[] = {{"1", 1},  {"2", 2},  {"2a", 2}, {"3", 3}, {"3a", 3},
                                                     {"4", 4},  {"4a", 4}, {"4b", 4}, {"5", 0}, {"", 0},
                                                     {"2A", 0}, {" 2", 0}, {"1b", 0}};
    for (const auto& [Text, Zone] : Cases) EXPECT_EQ(WindzoneOfText(Text), Zone) << Text;
}

TEST(PLZTable, OrderedByCityOrdinallyUpperCaseFirst) {
    TPLZTableModel Model;
    Model.SetRows(SampleRows());
    // The order compares code points, so every upper-case city comes before "hamburg": Berlin,
    // München, Ort2, Unbekannt, Zweite, then hamburg.
    EXPECT_EQ(VisibleCodes(Model), (Codes{"02345", "80331", "12345", "99999", "02345", "20095"}));
    EXPECT_EQ(Model.data(Model.index(0, 1), Qt::DisplayRole).toString(), "Berlin");
}

TEST(PLZTable, FilterByCodePrefixOrCityIgnoringCase) {
    TPLZTableModel Model;
    Model.SetRows(SampleRows());
    const std::pair<const char*, Codes> Cases[] = {
        {"2", {"12345", "20095"}},  // city contains 2, code begins with 2
        {"HAM", {"20095"}},         // city ignoring case
        {"0234", {"02345", "02345"}},
        {"345", {}},  // not a prefix of any code
        {"", {"02345", "80331", "12345", "99999", "02345", "20095"}},
        {"ü", {"80331"}},
    };
    // Each case sets a new filter on the same model, so each case also checks that the filter
    // before it is dropped. "2" finds 12345 through the city Ort2 and 20095 through the code
    // prefix. "345" occurs inside codes but starts none of them.
    for (const auto& [Text, Codes] : Cases) {
        Model.SetFilter(QString::fromUtf8(Text));
        EXPECT_EQ(VisibleCodes(Model), Codes) << Text;
    }
}

TEST(PLZTable, TheFirstExactCodeDecidesTheZone) {
    TPLZTableModel Model;
    Model.SetRows(SampleRows());
    // 02345 occurs twice. Berlin's row, with zone "2", comes before Zweite's row (zone "3") in
    // both the sample and the sorted order, and it decides.
    EXPECT_EQ(Model.FindWindzone("02345"), 2);
    EXPECT_EQ(Model.FindWindzone("12345"), 2);
    // "1234" is only the start of a code, not a whole code, so no zone is found.
    EXPECT_EQ(Model.FindWindzone("1234"), 0);
    EXPECT_EQ(Model.FindWindzone("99999"), 0);  // unknown zone text
}

class PLZTableFile : public test::PagesTest {};

// Reads the table from the fixture's staged installation. Every row must have a zone text that
// WindzoneOfText maps above 0.
TEST_F(PLZTableFile, ReadsTheInstalledTable) {
    TPLZList List;
    List.Load(true);
    const std::vector<TPLZRow> Rows = ReadPLZRows(List);
    ASSERT_GT(Rows.size(), 100u);
    EXPECT_EQ(Rows[0].PLZ, "01643");
    EXPECT_EQ(Rows[0].Ort, QString::fromUtf8("Norderweidendorf"));
    for (const TPLZRow& Row : Rows) EXPECT_GT(WindzoneOfText(Row.Windzone), 0) << Row.PLZ.toStdString();
}
