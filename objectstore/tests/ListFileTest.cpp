/*
 * Pins the exact bytes an unpacked save writes and checks that a save and load keep the tree.
 * SaveUnpacked saves with packing off, so files can be compared byte by byte: kEmptyList is the
 * whole file of an empty list, and the second test spells out a one-node file field by field down
 * to its zero filler. The third test saves and reloads a tree with non-ASCII names and texts, list
 * user values, short values of two kinds and a named double property, and expects no message on
 * the way.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "objectstore/StreamIO.h"
#include "objectstore/UniversalList.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

using testing::StoreTest;
using Bytes = std::vector<uint8_t>;

// Version 0 is passed on unchanged; EXPECT_TRUE marks the test failed but still returns the bytes,
// so the comparison runs too.
Bytes SaveUnpacked(TUniversalList& List, int32_t Version = 0) {
    TMemoryStream stream;
    EXPECT_TRUE(List.SaveToStream(stream, false, "", Version));
    return stream.Bytes();
}

// Laid out as in the one-node file below: the 12 header bytes, the list's date and user values, a
// node count of 0 and the closing 2, 33 bytes in all.
const Bytes kEmptyList = {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11,
                          0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};

class ListFile : public StoreTest {};

TEST_F(ListFile, EmptyListIsExactly33Bytes) {
    TUniversalList list;
    EXPECT_EQ(SaveUnpacked(list), kEmptyList);
}

TEST_F(ListFile, NodeWithOneShortDoubleHasExactRecordAndFiller) {
    TUniversalList list;
    // Id -2, page 0, type 5 and name "N" are the node fields of the expected bytes that follow.
    TUniversalObject* node = list.Add(-2, 0, 5, "N");
    node->SetShortDouble(10, 1.5);
    const Bytes expected = {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x11, 0x00,  // header
                            0x01, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40, 0x00,
                            0x00, 0x00,                                            // list: date, user values
                            0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,        // user long, count 1
                            0x03, 0x01, 0x00, 0x00, 0x00, 0x4E, 0x00,              // node "N"
                            0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x05, 0x00, 0x00, 0x00,  // id -2, page 0, type 5
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00,  // user long 2, 3, words 1, 2
                            0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40, 0x00, 0x00,  // date, user word 3
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00,
                            0x00, 0x00,                                      // kind mask, user long 1, flags
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // parent key, user byte
                            0x09, 0x01, 0x00, 0x00, 0x00,                    // short list, count 1
                            0x0B, 0x0E, 0x0A, 0x00, 0x00, 0x00, 0x09, 0x00,  // short double id 10
                            0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40, 0x00, 0x00,  // date, user word
                            0x00, 0x00, 0x00, 0x00, 0x00,                    // bit set, no extra table
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // 1.5
                            0x0A, 0x04, 0x02,                                // ends
                            0x00, 0x00, 0x00, 0x00, 0x00};                   // filler of the presize
    // Compares the whole file, so any shift of a field, a changed default or a different filler
    // length fails here.
    EXPECT_EQ(SaveUnpacked(list), expected);
}

TEST_F(ListFile, RoundTripKeepsTreeAndListValues) {
    TUniversalList list;
    list.UserWord = 7;
    list.UserLong = 0xDEADBEEF;
    TUniversalObject* root = list.Add(-2, 0, 1, "Wurzel äöü €");
    root->SetShortText("Fassade ✓", 1);
    root->UserLong3 = 33;
    // With nullptr the child gets the next free key below the root's -2, which is why it is looked
    // up as -3 after loading.
    TUniversalObject* child = root->GetChildList().AddNew(nullptr, 2, "Kind");
    child->SetShortLongInt(-5, 3);
    child->AddDoubleProperty("Breite", 4, 2.25);

    TMemoryStream stream;
    ASSERT_TRUE(list.SaveToStream(stream));
    TUniversalList loaded;
    ASSERT_TRUE(loaded.LoadFromStream(stream));
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.UserWord, 7);
    EXPECT_EQ(loaded.UserLong, 0xDEADBEEFu);
    TUniversalObject* r = loaded.GetItem(0);
    EXPECT_EQ(r->Name(), "Wurzel äöü €");
    EXPECT_EQ(r->ShortText(1), "Fassade ✓");
    EXPECT_EQ(r->UserLong3, 33u);
    // The child sits in the root's child list, yet it is found from the top list by its key -3 on
    // page 0.
    TUniversalObject* c = loaded.FindById(-3, 0, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ShortLongInt(3), -5);
    double width = 0;
    EXPECT_NE(c->GetDoubleProperty(4, width), nullptr);
    EXPECT_EQ(width, 2.25);
    // The property keeps its name "Breite" as well as its id and value.
    EXPECT_EQ(c->PropertyList()->GetItem(0)->Name(), "Breite");
    EXPECT_TRUE(Messages.empty());
}

}  // namespace
}  // namespace zeth
