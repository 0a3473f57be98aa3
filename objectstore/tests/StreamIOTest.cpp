/*
 * Checks the low-level stream helpers: versioned string encoding, code page 1252 and UTF-16
 * conversion, optional blocks and pictures, the bounds of a short row of extra attributes, and the
 * memory stream's size and position rules.
 */
#include <gtest/gtest.h>

#include "objectstore/ScalarKinds.h"
#include "objectstore/StreamIO.h"
#include "objectstore/TextCodec.h"
#include "objectstore/tests/StoreFixture.h"

namespace zeth {
namespace {

class StreamIO : public testing::StoreTest {};

// Each string is written as a four-byte little-endian length followed by the text. Version 17
// writes UTF-16LE units, so 𝄞 is one surrogate pair of length 2. Version 16 writes one code page
// 1252 byte per character, so € is 0x80. Version 2 writes Ω as '?'. ReadString answers the length
// field, which here equals the first byte.
TEST_F(StreamIO, StringsByVersion) {
    struct Case {
        std::string Text;
        int32_t Version;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"", 17, {0, 0, 0, 0}},
        {"Aä", 17, {2, 0, 0, 0, 'A', 0, 0xE4, 0}},
        {"𝄞", 17, {2, 0, 0, 0, 0x34, 0xD8, 0x1E, 0xDD}},
        {"Aä€", 16, {3, 0, 0, 0, 'A', 0xE4, 0x80}},
        {"Ω", 2, {1, 0, 0, 0, '?'}},
    };
    for (const Case& c : cases) {
        TMemoryStream stream;
        WriteString(stream, c.Text, c.Version);
        EXPECT_EQ(stream.Bytes(), c.Bytes) << c.Text;
        stream.SetPosition(0);
        std::string back;
        EXPECT_EQ(ReadString(stream, back, c.Version), static_cast<int32_t>(c.Bytes[0]));
        EXPECT_EQ(back, c.Text == "Ω" ? "?" : c.Text);
    }
    // A length beyond the stream is a read error, not an allocation.
    TMemoryStream hostile(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 'x'});
    std::string text;
    EXPECT_THROW(ReadString(hostile, text, 17), EReadError);
}

// Every byte from 1 to 255 survives the trip through UTF-8 and back. A lone surrogate becomes
// U+FFFD. Utf16Length counts units: 'a' is 1 and the emoji 2, so 3.
TEST_F(StreamIO, Cp1252CoversTheWholeCodePage) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), byte) << b;
    }
    EXPECT_EQ(Cp1252ToUtf8("\x80\x9F"), "€Ÿ");
    EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // a lone surrogate
    EXPECT_EQ(Utf16Length("a😀"), 3u);
}

TEST_F(StreamIO, BlocksAndPictures) {
    TMemoryStream stream;
    TMemoryStream block(std::vector<uint8_t>{7, 8, 9});
    // A null block is written so that ReadStreamBlock answers -1 and leaves its pointer null. A
    // read block comes back positioned at 0.
    WriteStreamBlock(stream, &block);
    WriteStreamBlock(stream, nullptr);
    TPicture jpeg{TGraphicType::gtJpeg, {0xFF, 0xD8, 0xFF}};
    WritePicture(stream, &jpeg);
    WritePicture(stream, nullptr);
    TPicture other{TGraphicType::gtOther, {1}};
    WritePicture(stream, &other);
    stream.SetPosition(0);

    std::unique_ptr<TMemoryStream> back;
    EXPECT_EQ(ReadStreamBlock(stream, back), 3);
    EXPECT_EQ(back->Bytes(), block.Bytes());
    EXPECT_EQ(back->GetPosition(), 0);
    std::unique_ptr<TMemoryStream> none;
    EXPECT_EQ(ReadStreamBlock(stream, none), -1);
    EXPECT_EQ(none, nullptr);
    std::unique_ptr<TPicture> picture;
    // Only the JPEG comes back as a picture. Remaining() of zero shows the null and gtOther
    // entries were still read past, so each read consumed what its write produced.
    ReadPicture(stream, picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Type, TGraphicType::gtJpeg);
    EXPECT_EQ(picture->Data, jpeg.Data);
    ReadPicture(stream, picture);
    EXPECT_EQ(picture, nullptr);
    ReadPicture(stream, picture);
    EXPECT_EQ(picture, nullptr);  // type 10 reads as no picture
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST_F(StreamIO, ExtraAttributesNeverWritePastTheirRow) {
    TPr_Boolean_Short p(nullptr, nullptr);
    p.SetExtra1(5);
    p.ResetFlags();
    // Neither the column outside the row nor the id column changes anything, so the row keeps the
    // id 1 and the Extra1 value 5. Neither call marks the property modified or shows a message.
    p.SetExtraAttribute(1, 3, 9, 2);  // a short row has columns 0 and 1 only
    p.SetExtraAttribute(1, 0, 9, 2);  // column 0 is the attribute id
    EXPECT_EQ(p.ExtraAttributes()->GetRow(0)->Items(), (std::vector<int32_t>{1, 5}));
    EXPECT_FALSE(p.IsModified());
    EXPECT_TRUE(Messages.empty());
}

// SetSize fills new bytes with zeros, and writing at position 6 grows the stream to 7. Shrinking
// to 2 pulls the position back to 2, so the next read is at the end and throws EReadError.
TEST_F(StreamIO, MemoryStreamSemantics) {
    TMemoryStream s;
    s.SetSize(4);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
    s.SetPosition(6);
    s.WriteByte(1);
    EXPECT_EQ(s.GetSize(), 7);
    s.SetSize(2);
    EXPECT_EQ(s.GetPosition(), 2);
    EXPECT_THROW(s.ReadByte(), EReadError);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadU16(), 0);
}

}  // namespace
}  // namespace zeth
