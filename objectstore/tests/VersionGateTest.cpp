// Each older format version read from a hand-built fixture (made with ByteBuilder, field by field
// as the version lays it out).
#include <gtest/gtest.h>

#include "objectstore/ScalarKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/tests/ByteBuilder.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

using testing::ByteBuilder;

class VersionGate : public testing::StoreTest {
  protected:
    TUniversalObject* Load(const ByteBuilder& b, TUniversalList& list) {
        TMemoryStream stream(b.bytes());
        EXPECT_TRUE(list.LoadFromStream(stream)) << LastMessage();
        return list.Count() > 0 ? list.GetItem(0) : nullptr;
    }
};

// Node fields up to UserByte; Flags is a byte before version 15.
void NodeHead(ByteBuilder& b, int16_t Version, const std::string& Name, bool Wide = false) {
    b.u8(3);
    Wide ? b.wide(Name) : b.ansi(Name);
    b.i32(-2).u8(0).i32(7);
    if (Version >= 3) b.u32(2);
    if (Version >= 9) b.u32(3);
    b.u16(0).u16(0).f64(36526.0).u16(0).u32(0).u32(0);
    Version >= 15 ? b.u32(0) : b.u8(0);
    b.i32(0).u8(0).u8(0);
}

TEST_F(VersionGate, Version2ReadsAnsiTextsWithoutLaterFields) {
    ByteBuilder b;
    b.header(2).listHead(1);
    NodeHead(b, 2, "Alt \xE4");
    b.u8(9).u32(1).u8(11).u8(0).i32(5).u8(0).u8(0).ansi("Gr\xFC\xDF").u8(10).u8(4).u8(2);
    TUniversalList list;
    TUniversalObject* node = Load(b, list);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Name(), "Alt ä");
    EXPECT_EQ(node->NodeType(), 7);
    EXPECT_EQ(node->UserLong2, 0u);
    EXPECT_EQ(node->ShortText(5), "Grüß");
    auto* text = dynamic_cast<TPr_Text_Short*>(node->FindShortProperty(5));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextAttribute(), -1);
    EXPECT_EQ(text->Date(), 36526.0);
}

TEST_F(VersionGate, Version3ShortRecordCarriesItsBitSetBehindTheHeader) {
    ByteBuilder b;
    b.header(3).listHead(1);
    NodeHead(b, 3, "N");
    b.u8(9).u32(1).u8(11).u8(12).i32(1).u8(0).u8(0).f64(40000.0).u16(9).u32(0x55).i32(-8).u8(10).u8(4).u8(2);
    TUniversalList list;
    TUniversalObject* node = Load(b, list);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->UserLong2, 2u);
    EXPECT_EQ(node->ShortLongInt(1), -8);
    EXPECT_EQ(node->FindShortProperty(1)->BitSet(), 0x55u);
    EXPECT_EQ(node->FindShortProperty(1)->UserWord(), 9);
}

TEST_F(VersionGate, Version10ReadsDateTimeModeAsFourBytes) {
    ByteBuilder b;
    b.header(10).listHead(1);
    NodeHead(b, 10, "N");
    b.u8(5).u32(2);
    // Full date-time: header with a one-byte bit set, user word 2, name, two user longs, marker 8.
    b.u8(7).u8(27).i32(1).u8(0).u8(0).f64(36526.0).u16(0).u8(0).u16(0).ansi("Zeit").u32(0).u32(0).u8(8);
    b.u32(0).u32(0).f64(40000.5).f64(-53688.0).f64(2958465.0).u32(300);
    b.u8(7).u8(27).i32(2).u8(0).u8(0).f64(36526.0).u16(0).u8(0).u16(0).ansi("Zeit2").u32(0).u32(0).u8(8);
    b.u32(0).u32(0).f64(40000.5).f64(-53688.0).f64(2958465.0).u32(3);
    b.u8(6).u8(4).u8(2);
    TUniversalList list;
    TUniversalObject* node = Load(b, list);
    ASSERT_NE(node, nullptr);
    auto* first = dynamic_cast<TPr_DateTime*>(node->FindProperty(1));
    auto* second = dynamic_cast<TPr_DateTime*>(node->FindProperty(2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Mode(), 0);
    EXPECT_EQ(second->Mode(), 3);
    EXPECT_EQ(second->GetTypedValue(), 40000.5);
    EXPECT_EQ(second->Name(), "Zeit2");
}

TEST_F(VersionGate, Version14LegacyExtrasBecomeExtraAttributeOne) {
    ByteBuilder b;
    b.header(14).listHead(1);
    NodeHead(b, 14, "N");
    b.u8(5).u32(1);
    b.u8(7).u8(14).i32(4).u8(0).u8(0).f64(36526.0).u16(0).u32(0).u16(0).ansi("D").u32(0).u32(0).u32(0).u32(0);
    b.u32(11).u8(12).u8(13).u32(14);                // legacy extras, columns 1 to 4
    b.u8(20).u32(1).u8(0).u32(0).u32(0).u32(0);     // a retired attribute table, skipped
    b.u8(8).u32(0).u32(0).f64(2.5).f64(0).f64(10);  // marker 8 and the double
    b.u8(6);
    b.u8(9).u32(1).u8(11).u8(16).i32(6).u8(0).u8(0).f64(36526.0).u16(0).u32(0).u32(77).u8(1);
    b.u8(10).u8(4).u8(2);
    TUniversalList list;
    TUniversalObject* node = Load(b, list);
    ASSERT_NE(node, nullptr);
    double value = 0;
    TPropertyObject* full = node->GetDoubleProperty(4, value);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(value, 2.5);
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(full->GetExtraAttribute(1, column), 10 + column);
    EXPECT_TRUE(node->ShortBoolean(6));
    EXPECT_EQ(node->FindShortProperty(6)->GetExtraAttribute(1, 1), 77);
    EXPECT_EQ(node->FindShortProperty(6)->ExtraAttributes()->Columns(), 2);
}

TEST_F(VersionGate, Version16ReadsAnsiStringsAndFixedLengths) {
    ByteBuilder b;
    b.header(16).listHead(1);
    NodeHead(b, 16, "N");
    b.u8(9).u32(1).u8(11).u8(3).i32(1).u8(0).u8(0).f64(36526.0).u16(0).u32(0).u8(0);
    b.ansi("\x80uro").i16(4).u32(20);
    b.u8(10).u8(4).u8(2);
    TUniversalList list;
    TUniversalObject* node = Load(b, list);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->UserLong3, 3u);
    EXPECT_EQ(node->ShortText(1), "€uro");
    auto* text = dynamic_cast<TPr_CharN_Short*>(node->FindShortProperty(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->MaxLength(), 20);
    EXPECT_EQ(text->TextAttribute(), 4);
}

TEST_F(VersionGate, SavedVersionsWriteTheirStringEncoding) {
    TUniversalList list;
    list.Add(-2, 0, 0, "Maß")->SetShortText("Ω", 1);
    for (const int32_t version : {15, 16, 17}) {
        TMemoryStream stream;
        ASSERT_TRUE(list.SaveToStream(stream, false, "", version));
        EXPECT_EQ(stream.Bytes()[10], version);
        TUniversalList loaded;
        ASSERT_TRUE(loaded.LoadFromStream(stream));
        EXPECT_EQ(loaded.GetItem(0)->Name(), "Maß");
        // The Greek capital omega has no code in the single-byte code page.
        EXPECT_EQ(loaded.GetItem(0)->ShortText(1), version == 17 ? "Ω" : "?") << version;
    }
}

TEST_F(VersionGate, FixedLengthKeepsItsClassLengthWhenVersion15HasNone) {
    TUniversalList list;
    TUniversalObject* node = list.Add(-2, 0, 0, "N");
    auto* text =
        dynamic_cast<TPr_CharN_Short*>(node->GetShortPropertyList().Add(nullptr, TPropertyKind::pkChar35));
    ASSERT_NE(text, nullptr);
    text->SetText("kurz");
    TMemoryStream stream;
    ASSERT_TRUE(list.SaveToStream(stream, false, "", 15));
    TUniversalList loaded;
    ASSERT_TRUE(loaded.LoadFromStream(stream));
    auto* back = dynamic_cast<TPr_CharN_Short*>(loaded.GetItem(0)->FindShortProperty(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->MaxLength(), 35);
    EXPECT_EQ(back->Text(), "kurz");
}

}  // namespace
}  // namespace zeth
