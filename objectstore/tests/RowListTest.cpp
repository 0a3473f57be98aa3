/*
 * Checks the short row property list. Its row fields, flags, mask bit and one property survive a
 * write and read at version 17, and a version 4 record read from raw bytes comes back marked new
 * and modified.
 */
#include <gtest/gtest.h>

#include "objectstore/ScalarKinds.h"
#include "objectstore/tests/ByteBuilder.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

class RowList : public testing::StoreTest {};

TEST_F(RowList, RowRecordRoundTripsItsFields) {
    TRowPropertyList_Short row(nullptr, nullptr);
    row.Add(nullptr, TPropertyKind::pkLongInt)->SetId(4);
    row.SetRowLong1(-3);
    row.RowWord1 = 2;
    row.RowLong2 = 11;
    row.RowMaskBit = 5;
    row.ResetFlags();
    row.SetRowChanged();
    TMemoryStream stream;
    row.WriteToStream(stream, 17);
    stream.SetPosition(0);
    // The writer puts the byte 9 before the row, and ReadFromStream starts after it, so the test
    // reads that byte first. Remaining() of zero then shows the reader took exactly the rest.
    ASSERT_EQ(stream.ReadByte(), 9);
    TRowPropertyList_Short back(nullptr, nullptr);
    back.ReadFromStream(stream, 17);
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(back.Count(), 1);
    EXPECT_EQ(back.RowLong1(), -3);
    EXPECT_EQ(back.RowWord1, 2);
    EXPECT_EQ(back.RowLong2, 11);
    EXPECT_TRUE(back.IsRowChanged());
    EXPECT_FALSE(back.IsRowNew());
    // RowMaskBit 5 stands for the mask bit 1 << 5.
    EXPECT_TRUE(back.RowInMask(1u << 5));
    EXPECT_TRUE(back.AnyPropertyMatches(32));
    EXPECT_FALSE(back.AnyPropertyMatches(30));
}

TEST_F(RowList, Version4RowsGetTheirCreationFlags) {
    // Count 1, a short long-int of version 4 (one-byte bit set), marker 10, row word 1, the two row longs.
    testing::ByteBuilder b;
    b.u32(1).u8(11).u8(12).i32(4).u8(0).u8(0).f64(36526.0).u16(0).u8(0).i32(99).u8(10).u16(3).i32(-2).i32(-1);
    TMemoryStream stream(b.bytes());
    TRowPropertyList_Short row(nullptr, nullptr);
    row.ReadFromStream(stream, 4);
    EXPECT_EQ(row.RowWord1, 3);
    EXPECT_EQ(row.RowLong1(), -2);
    // Rows of version 4 are read as both new and modified, and the date below is read from the
    // record's 36526.0.
    EXPECT_TRUE(row.IsRowNew());
    EXPECT_TRUE(row.IsRowModified());
    EXPECT_EQ(row.RowDate, 36526.0);
    EXPECT_EQ(row.FindById(4)->GetAsText(), "99");
}

}  // namespace
}  // namespace zeth
