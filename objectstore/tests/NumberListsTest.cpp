/*
 * Exercises the integer, double and integer-double lists and their fixed-width tables: sorted
 * insertion and the order of its events, the duplicate and delete vetoes, assignment, sorting and
 * moving, and the byte form on streams. Events are watched through lambdas stored in OnAdd,
 * OnChange and OnDelete that capture the test's locals. Each list's stream form is preceded by a
 * marker byte, which the reader takes with ReadByte before calling ReadFromStream. Damaged input
 * must leave the list empty with a message, or throw ETarvexReadError once UseExceptions has been
 * called.
 */
#include <gtest/gtest.h>

#include "objectstore/NumberLists.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

class NumberLists : public testing::StoreTest {};

TEST_F(NumberLists, SortedIntegerListKeepsOrderAndReportsWhereValuesWereAppended) {
    TIntegerList list;
    list.Sorted = true;
    std::vector<int32_t> added;
    int changes = 0;
    // OnAdd gets the index where the value was appended, before sorting moves it, so 5, 3 and 4
    // report 0, 1 and 2.
    list.OnAdd = [&](TIntegerList&, int32_t Index) { added.push_back(Index); };
    list.OnChange = [&](TIntegerList& Sender) {
        ++changes;
        EXPECT_LE(Sender.Count(), 3);
    };
    for (const int32_t v : {5, 3, 4}) EXPECT_TRUE(list.Add(v));
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(added, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(changes, 5);  // once per add, and again after each of the two moves
}

TEST_F(NumberLists, DuplicatesAreRefusedWithoutEvents) {
    TIntegerList list;
    list.AllowDuplicates = false;
    list.Add(3);
    bool fired = false;
    // The handlers are set only after the first 3, so only the refused second Add is observed, and
    // it must fire neither event.
    list.OnChange = [&](TIntegerList&) { fired = true; };
    list.OnAdd = [&](TIntegerList&, int32_t) { fired = true; };
    EXPECT_FALSE(list.Add(3));
    EXPECT_FALSE(fired);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(NumberLists, DeleteHandlerStopsDeleteButNotClear) {
    TIntegerList list;
    for (const int32_t v : {1, 2, 3}) list.Add(v);
    std::vector<int32_t> asked;
    list.OnDelete = [&](TIntegerList&, int32_t Index, bool& Allow) {
        asked.push_back(Index);
        Allow = false;
    };
    // Delete asks the handler with index 1 and obeys its veto; Clear asks again for indexes 0, 1
    // and 2 but removes everything anyway, which gives the recorded 1, 0, 1, 2.
    EXPECT_FALSE(list.Delete(1));
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(asked, (std::vector<int32_t>{1, 0, 1, 2}));
}

TEST_F(NumberLists, AssignFiresAddAndDeleteButNotChange) {
    // The counters outlive the lists, whose destructors still fire the delete event.
    int adds = 0, deletes = 0, changes = 0;
    TIntegerList source, target;
    for (const int32_t v : {7, 8}) source.Add(v);
    target.Add(1);
    target.OnAdd = [&](TIntegerList&, int32_t) { ++adds; };
    target.OnDelete = [&](TIntegerList&, int32_t, bool&) { ++deletes; };
    target.OnChange = [&](TIntegerList&) { ++changes; };
    // Assign removes the one old item and adds both source items through the events, yet fires no
    // change event and ends in the state ilsIdle.
    target.Assign(&source);
    EXPECT_TRUE(target.Equals(source));
    EXPECT_EQ(adds, 2);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(target.State(), ilsIdle);
    TIntegerList reversed;
    for (const int32_t v : {8, 7}) reversed.Add(v);
    // Equals compares order, so the same values reversed are not equal.
    EXPECT_FALSE(reversed.Equals(source));
}

TEST_F(NumberLists, SortRemoveDuplicatesMoveAndCustomOrder) {
    TIntegerList list;
    for (const int32_t v : {4, 1, 4, 3, 1, 9}) list.Add(v);
    // RemoveDuplicates keeps each first occurrence in place: 4, 1, 4, 3, 1, 9 becomes 4, 1, 3, 9.
    list.RemoveDuplicates();
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{4, 1, 3, 9}));
    list.Sort();
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{1, 3, 4, 9}));
    // With a < b as the comparator, SortBy yields descending order, the reverse of Sort.
    list.SortBy([](int32_t a, int32_t b) { return a < b; });
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{9, 4, 3, 1}));
    // Move takes 9 from index 0 and puts it at index 3, shifting the other three forward.
    list.Move(0, 3);
    EXPECT_EQ(list.Items(), (std::vector<int32_t>{4, 3, 1, 9}));
    EXPECT_EQ(list.IndexOf(1), 2);
    EXPECT_EQ(list.IndexOf(42), -1);
    EXPECT_EQ(list.GetItem(4), 0);
    EXPECT_FALSE(Messages.empty());
}

TEST_F(NumberLists, StreamFormsRoundTripWithTheirExactLayout) {
    TIntegerDoubleList pairs;
    pairs.Add(-1, 0.5);
    TMemoryStream stream;
    // The marker 23 is written even though the second argument is false.
    pairs.WriteToStream(stream, false);
    // Marker, count 1, key -1, four zero bytes, 0.5.
    const std::vector<uint8_t> expected = {23, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0,   0,
                                           0,  0, 0, 0, 0, 0,    0,    0,    0xE0, 0x3F};
    EXPECT_EQ(stream.Bytes(), expected);

    TIntegerList2D table(3);
    table.Sorted = true;
    table.AllowDuplicates = false;
    TIntegerList row;
    for (const int32_t v : {9, 8, 7}) row.Add(v);
    table.Add(row);
    row.SetItem(0, 1);
    // Add stores a copy: changing row afterwards makes a second, different row, so both survive
    // with duplicates refused, and sorting puts 1, 8, 7 first.
    table.Add(row);
    TDoubleList doubles;
    doubles.Add(2.5);
    doubles.Add(2.5);
    TMemoryStream all;
    table.WriteToStream(all, true);
    doubles.WriteToStream(all, false);
    all.SetPosition(0);
    TIntegerList2D tableBack(1);
    TDoubleList doublesBack;
    ASSERT_EQ(all.ReadByte(), nlmIntegerList2D);
    ASSERT_TRUE(tableBack.ReadFromStream(all));
    ASSERT_EQ(all.ReadByte(), nlmDoubleList);
    ASSERT_TRUE(doublesBack.ReadFromStream(all));
    EXPECT_EQ(tableBack.Columns(), 3);
    EXPECT_TRUE(tableBack.Sorted);
    EXPECT_FALSE(tableBack.AllowDuplicates);
    ASSERT_EQ(tableBack.Count(), 2);
    EXPECT_EQ(tableBack.GetRow(0)->Items(), (std::vector<int32_t>{1, 8, 7}));
    EXPECT_EQ(doublesBack.Items(), (std::vector<double>{2.5, 2.5}));
}

TEST_F(NumberLists, DamagedStreamFormsClearTheListAndReport) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {5, 0, 0, 0, 1, 0, 0, 0},  // five integers announced, one present
        {0xFF, 0xFF, 0xFF, 0xFF},  // four billion integers in four bytes
    };
    for (const auto& bytes : damaged) {
        Messages.clear();
        TIntegerList list;
        // The item added beforehand shows that a failed read clears the list instead of keeping
        // its old content.
        list.Add(1);
        TMemoryStream stream(bytes);
        EXPECT_FALSE(list.ReadFromStream(stream));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(LastMessage(),
                  "Beim Laden des Memory-Streams der IntegerListe ist ein Fehler aufgetreten.");
    }
    UseExceptions();
    TDoubleList2D table(2);
    // Two columns declared, a row of one value.
    TMemoryStream row(
        std::vector<uint8_t>{2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 24, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_THROW(table.ReadFromStream(row), ETarvexReadError);
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(NumberLists, TablesCheckRowLengthAndFindRows) {
    TDoubleList2D table(3);
    TDoubleList shortRow;
    shortRow.Add(1.0);
    shortRow.Add(2.0);
    // A row whose length differs from the column count is refused with nullptr and a message
    // naming the required columns; the table stays empty.
    EXPECT_EQ(table.Add(shortRow), nullptr);
    EXPECT_EQ(LastMessage(),
              "Das gegebene Listenelement hat nicht die richtige Länge! ( 3 Spalten sind erforderlich)");
    EXPECT_EQ(table.Count(), 0);
    TIntegerList2D ints(2);
    // AddEmptyRow returns the new row so it can be filled in place: row 0 gets 5 in column 1, row
    // 1 gets 5 in column 0.
    TIntegerList* r = ints.AddEmptyRow();
    r->SetItem(1, 5);
    ints.AddEmptyRow()->SetItem(0, 5);
    // FindRow(value, column) gives the index of the row holding value in that column, and -1 for a
    // column the table lacks.
    EXPECT_EQ(ints.FindRow(5, 0), 1);
    EXPECT_EQ(ints.FindRow(5, 1), 0);
    EXPECT_EQ(ints.FindRow(5, 2), -1);
    ints.SortByColumn(0);
    EXPECT_EQ(ints.GetRow(1)->GetItem(0), 5);
}

TEST_F(NumberLists, DoubleListAssignFromNothingEmptiesIt) {
    TDoubleList list;
    list.Add(1.0);
    list.Assign(nullptr);
    EXPECT_EQ(list.Count(), 0);
    TIntegerDoubleList pairs;
    pairs.Add(2, 1.0);
    pairs.Add(1, 2.0);
    pairs.Sort();
    TIntegerDoubleEntry entry;
    EXPECT_TRUE(pairs.GetEntry(0, entry));
    EXPECT_EQ(entry.Key, 1);
    // A failed GetEntry resets the entry, so the key 1 from the earlier call reads as 0 again.
    EXPECT_FALSE(pairs.GetEntry(2, entry));
    EXPECT_EQ(entry.Key, 0);
}

}  // namespace
}  // namespace zeth
