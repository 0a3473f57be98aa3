// The structured property kinds: every kind in both forms survives a packed list file,
// their older layouts read as the format says, and the table, link and multi-list rules.
#include "objectstore/StructuredKinds.h"
#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "objectstore/tests/StoreFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zeth {
namespace {

using testing::StoreTest;
using Bytes = std::vector<std::uint8_t>;

// Tests the structured property kinds, in full form and short form, through the store fixture. The
// AddFull and AddShort helpers add a property to a node's full or short property list and cast it
// to the expected class. The Full and Short helpers fetch a property back by index. Most tests
// build a node, save its list to a memory stream, load that into a fresh list and compare field by
// field. TBytes assembles records of older format versions byte by byte, so ReadFromStream can be
// fed layouts the current writer no longer produces. The fixture's Messages and LastMessage expose
// what the store reported along the way.
class StructuredKinds : public StoreTest {};

template <class T>
T* AddFull(TUniversalObject* node, std::int32_t id, TPropertyKind kind) {
    // The full list names each property "P" plus its id. dynamic_cast gives null when the list
    // returns an object of another class, and the expectation then records a failure tagged with
    // the id.
    auto* p = dynamic_cast<T*>(node->GetPropertyList().Add(id, "P" + std::to_string(id), kind));
    EXPECT_NE(p, nullptr) << id;
    return p;
}

template <class T>
T* AddShort(TUniversalObject* node, TPropertyKind kind, TPropertyObject* definition = nullptr) {
    // The definition is optional; when given, it links the short property to a full property. The
    // later TakeDefault calls and comparisons rely on that link.
    auto* p = dynamic_cast<T*>(node->GetShortPropertyList().Add(definition, kind));
    EXPECT_NE(p, nullptr);
    return p;
}

template <class T>
T* Full(TUniversalObject* node, std::int32_t index) {
    // Reads through PropertyList(), so the node must already hold a full list; a kind other than T
    // yields null.
    return dynamic_cast<T*>(node->PropertyList()->GetItem(index));
}

template <class T>
T* Short(TUniversalObject* node, std::int32_t index) {
    // Same lookup as Full, but in the short list. The index is the position in the list, not the
    // property id.
    return dynamic_cast<T*>(node->ShortPropertyList()->GetItem(index));
}

// Little-endian byte builder for records of older file versions.
struct TBytes {
    // Accumulates the record in write order; StreamOf wraps it for reading.
    Bytes B;
    TBytes& U8(std::uint8_t v) {
        B.push_back(v);
        return *this;
    }
    // Low byte first, so 0x1234 is written as 34 12; U32 and F64 build on this the same way.
    TBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    TBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Copies the double's bit pattern unchanged into a 64-bit word, then writes the low half
    // before the high half, eight bytes in all.
    TBytes& F64(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        return U32(static_cast<std::uint32_t>(u)).U32(static_cast<std::uint32_t>(u >> 32));
    }
    // A short header of version 4 to 10 after the kind byte: id, flags, mask bit, date,
    // user word, bit set as a byte.
    TBytes& ShortHeaderV10(std::int32_t id) {
        // Seventeen bytes: 4 for the id, 1 each for flags and mask bit, 8 for the date, 2 for the
        // user word and 1 for the bit set. The date is a fixed value that none of these tests
        // check.
        return U32(static_cast<std::uint32_t>(id)).U8(0).U8(0).F64(36526.0).U16(0).U8(0);
    }
    // An ANSI string of versions up to 16.
    TBytes& Ansi(const std::string& s) {
        // A u32 byte count followed by the raw bytes, with no terminator; the count is in bytes,
        // not characters.
        U32(static_cast<std::uint32_t>(s.size()));
        for (char c : s) U8(static_cast<std::uint8_t>(c));
        return *this;
    }
};

// Returns a memory stream over a copy-built buffer, positioned where ReadFromStream starts
// reading.
TMemoryStream StreamOf(const Bytes& b) {
    return TMemoryStream(b);
}

// One node carries nine full and eight short structured properties, each with non-default content.
// Everything must read back after a save and load through a list file.
TEST_F(StructuredKinds, EveryKindSurvivesAPackedListFile) {
    TUniversalList list;
    TUniversalObject* node = list.AddNew(nullptr, 1, "Alle Arten");

    auto* link = AddFull<TPr_Link>(node, 1, TPropertyKind::pkLink);
    link->SetText("Verweis ✓");
    link->Value().SetFields({3, -7, 99});
    auto* image = AddFull<TPr_Image>(node, 2, TPropertyKind::pkImage);
    const TPicture jpeg{TGraphicType::gtJpeg, {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}};
    image->Value().SetPicture(&jpeg);
    image->Value().SetImage({5, 10, 20});
    auto* table = AddFull<TPr_Table>(node, 3, TPropertyKind::pkTable);
    table->Value().ColumnList().Add(1, "Breite", TPropertyKind::pkDouble);
    table->Value().ColumnList().Add(2, "Name", TPropertyKind::pkText);
    table->Value().TableList1().Add(4);
    table->Value().TableList2().Add(0);
    table->Value().TableList2().Add(1);
    table->Value().SetTable({7, 1, 2, 3, 1});
    auto* choose = AddFull<TPr_Choose>(node, 4, TPropertyKind::pkChoose);
    choose->Value().Selection().Add(3);
    choose->Value().Selection().Add(1);
    choose->Value().SetChooseLong(12);
    auto* stream = AddFull<TPr_Stream>(node, 5, TPropertyKind::pkStream);
    const TMemoryStream bytes(Bytes{0, 1, 2, 254, 255});
    stream->Value().SetStream(&bytes);
    // Added with id 0 and an empty name. After loading, the id is expected to be
    // TPr_Error::kErrorId rather than 0.
    auto* error = dynamic_cast<TPr_Error*>(node->GetPropertyList().Add(0, "", TPropertyKind::pkError));
    ASSERT_NE(error, nullptr);
    error->Value().SetFields({1, 2, "Text 1", 3, 4, "Auslastung überschritten", "Text 2"});
    auto* graphic = AddFull<TPr_GraphicLink>(node, 7, TPropertyKind::pkGraphicLink);
    graphic->Value().SetGraphic({1, 2, 3, 4, 5, 6, 7});
    graphic->Value().LinkItems().Add(-9);
    auto* condition = AddFull<TPr_Condition>(node, 8, TPropertyKind::pkCondition);
    condition->Value().SetBoolean(true);
    condition->Value().SetCondition(0, 77);
    auto* multi = AddFull<TPr_MultiList>(node, 9, TPropertyKind::pkMultiList);
    // The multi-list owns a whole node list of its own; the inner node's short double checks that
    // nested nodes survive the file.
    TUniversalObject* inner = multi->Value().Nodes().AddNew(nullptr, 4, "Innen");
    inner->SetShortDouble(1, 0.25);
    multi->Value().Integers().Add(11);
    // Integers2D(2) fixes two columns and adds an empty row; after loading, only the column count
    // is checked.
    multi->Value().Integers2D(2).AddEmptyRow();
    multi->Value().Doubles().Add(1.5);
    multi->Value().Doubles2D(3).AddEmptyRow();
    multi->Value().IntegerDoubles().Add(4, 2.5);

    // Linked to the full link as its definition; its own fields differ, so the loaded value shows
    // the short value was stored, not the default.
    auto* shortLink = AddShort<TPr_Link_Short>(node, TPropertyKind::pkLink, link);
    shortLink->Value().SetFields({2, 8, 9});
    auto* shortImage = AddShort<TPr_Image_Short>(node, TPropertyKind::pkImage);
    shortImage->Value().SetPicture(&jpeg);
    auto* shortTable = AddShort<TPr_Table_Short>(node, TPropertyKind::pkTable, table);
    // AddRow returns the new row, which is itself a property list; the long int added here makes
    // the loaded first row hold one entry.
    shortTable->Value().AddRow(true, -1)->Add(nullptr, TPropertyKind::pkLongInt);
    shortTable->Value().AddRow(true, -1);
    // The row index is part of the stored value and must come back as 1.
    shortTable->Value().SetRowIndex(1);
    auto* shortChoose = AddShort<TPr_Choose_Short>(node, TPropertyKind::pkChoose);
    shortChoose->Value().Selection().Add(5);
    auto* shortStream = AddShort<TPr_Stream_Short>(node, TPropertyKind::pkStream);
    shortStream->Value().SetStream(&bytes);
    auto* shortGraphic = AddShort<TPr_GraphicLink_Short>(node, TPropertyKind::pkGraphicLink);
    shortGraphic->Value().SetGraphic({9, 8, 7, 6, 5, 4, 3});
    auto* shortCondition = AddShort<TPr_Condition_Short>(node, TPropertyKind::pkCondition);
    shortCondition->Value().SetBoolean(true);
    auto* shortMulti = AddShort<TPr_MultiList_Short>(node, TPropertyKind::pkMultiList);
    shortMulti->Value().Doubles().Add(-0.5);
    // Clears the modified and new flags of the node and its properties before saving. The loaded
    // choose and graphic link are then expected to report unmodified.
    node->ClearFlags(true);

    TMemoryStream file;
    ASSERT_TRUE(list.SaveToStream(file));
    TUniversalList loaded;
    ASSERT_TRUE(loaded.LoadFromStream(file));
    TUniversalObject* n = loaded.GetItem(0);
    ASSERT_NE(n, nullptr);
    // The counts show that no record was dropped or merged: 9 full and 8 short.
    ASSERT_EQ(n->PropertyList()->Count(), 9);
    ASSERT_EQ(n->ShortPropertyList()->Count(), 8);

    auto* l = Full<TPr_Link>(n, 0);
    EXPECT_EQ(l->Text(), "Verweis ✓");
    EXPECT_EQ(l->Value().Fields().LinkType, 3);
    EXPECT_EQ(l->Value().Fields().LinkRef1, -7);
    EXPECT_EQ(l->Value().Fields().LinkRef2, 99);
    auto* i = Full<TPr_Image>(n, 1);
    ASSERT_NE(i->Value().GetPicture(), nullptr);
    EXPECT_EQ(i->Value().GetPicture()->Type, TGraphicType::gtJpeg);
    EXPECT_EQ(i->Value().GetPicture()->Data, jpeg.Data);
    EXPECT_EQ(i->Value().Image().SizeY, 20);
    auto* t = Full<TPr_Table>(n, 2);
    ASSERT_EQ(t->Value().GetColumnCount(), 2);
    EXPECT_EQ(t->Value().GetColumn(1)->Name(), "Name");
    EXPECT_EQ(t->Value().TableList2().Items(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(t->Value().Table().TableLong3, 3u);
    // A table's text is the fixed word "Tabelle", whatever its columns and rows hold.
    EXPECT_EQ(t->GetAsText(), "Tabelle");
    auto* c = Full<TPr_Choose>(n, 3);
    EXPECT_EQ(c->Value().Selection().Items(), (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(c->Value().ChooseLong(), 12u);
    EXPECT_FALSE(c->IsModified());
    EXPECT_EQ(Full<TPr_Stream>(n, 4)->Value().GetStream()->Bytes(), bytes.Bytes());
    auto* e = Full<TPr_Error>(n, 5);
    EXPECT_EQ(e->Id(), TPr_Error::kErrorId);
    // An error property's text is its sixth field, the one set to "Auslastung überschritten".
    EXPECT_EQ(e->GetAsText(), "Auslastung überschritten");
    EXPECT_EQ(e->Value().Fields().ErrorText2, "Text 2");
    auto* g = Full<TPr_GraphicLink>(n, 6);
    EXPECT_EQ(g->Value().Graphic().GraphicByte4, 7);
    EXPECT_EQ(g->Value().LinkItems().Items(), (std::vector<std::int32_t>{-9}));
    EXPECT_FALSE(g->IsModified());
    auto* k = Full<TPr_Condition>(n, 7);
    EXPECT_TRUE(k->Value().GetBoolean());
    EXPECT_EQ(k->Value().ConditionLong(), 77u);
    // A true condition reads as "Ja" in its text form.
    EXPECT_EQ(k->GetAsText(), "Ja");
    auto* m = Full<TPr_MultiList>(n, 8);
    ASSERT_NE(m->Value().NodesIfPresent(), nullptr);
    EXPECT_EQ(m->Value().NodesIfPresent()->GetItem(0)->ShortDouble(1), 0.25);
    EXPECT_EQ(m->Value().IntegersIfPresent()->Items(), (std::vector<std::int32_t>{11}));
    EXPECT_EQ(m->Value().Integers2DIfPresent()->Columns(), 2);
    EXPECT_EQ(m->Value().DoublesIfPresent()->Items(), (std::vector<double>{1.5}));
    EXPECT_EQ(m->Value().Doubles2DIfPresent()->Columns(), 3);
    EXPECT_EQ(m->Value().IntegerDoublesIfPresent()->Count(), 1);

    EXPECT_EQ(Short<TPr_Link_Short>(n, 0)->Value().Fields().LinkRef2, 9);
    EXPECT_EQ(Short<TPr_Image_Short>(n, 1)->Value().GetPicture()->Data, jpeg.Data);
    auto* st = Short<TPr_Table_Short>(n, 2);
    ASSERT_EQ(st->Value().RowCount(), 2);
    EXPECT_EQ(st->Value().GetRow(0)->RowLong1(), -1);
    // The first row carries id -1 and the second -2 after loading; the second row also has number
    // 2 in RowWord1.
    EXPECT_EQ(st->Value().GetRow(1)->RowLong1(), -2);
    EXPECT_EQ(st->Value().GetRow(1)->RowWord1, 2);
    EXPECT_EQ(st->Value().GetRow(0)->Count(), 1);
    EXPECT_EQ(st->Value().RowIndex(), 1);
    EXPECT_EQ(Short<TPr_Choose_Short>(n, 3)->Value().Selection().Items(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(Short<TPr_Stream_Short>(n, 4)->Value().GetStream()->Bytes(), bytes.Bytes());
    EXPECT_EQ(Short<TPr_GraphicLink_Short>(n, 5)->Value().Graphic().GraphicLong1, 9u);
    EXPECT_TRUE(Short<TPr_Condition_Short>(n, 6)->Value().GetBoolean());
    EXPECT_EQ(Short<TPr_MultiList_Short>(n, 7)->Value().DoublesIfPresent()->Items(),
              (std::vector<double>{-0.5}));
    // The whole save and load ran without the store reporting anything.
    EXPECT_TRUE(Messages.empty());

    // A change through a bound list marks the property modified.
    c->Value().Selection().Add(8);
    EXPECT_TRUE(c->IsModified());
}

// Covers three things: short properties taking defaults from their definitions, the comparison
// results per kind, and which value transfers AssignValue accepts.
TEST_F(StructuredKinds, DefaultsTransfersAndComparisonsFollowTheKind) {
    TUniversalList list;
    TUniversalObject* node = list.AddNew(nullptr, 1, "Definitionen");
    auto* choose = AddFull<TPr_Choose>(node, 1, TPropertyKind::pkChoose);
    choose->Value().Selection().Add(4);
    auto* condition = AddFull<TPr_Condition>(node, 2, TPropertyKind::pkCondition);
    condition->Value().SetBoolean(true);
    auto* image = AddFull<TPr_Image>(node, 3, TPropertyKind::pkImage);
    const TPicture icon{TGraphicType::gtIcon, {0, 0, 1, 0}};
    image->Value().SetPicture(&icon);
    auto* stream = AddFull<TPr_Stream>(node, 4, TPropertyKind::pkStream);
    const TMemoryStream bytes(Bytes{7, 8});
    stream->Value().SetStream(&bytes);
    auto* graphic = AddFull<TPr_GraphicLink>(node, 5, TPropertyKind::pkGraphicLink);
    graphic->Value().SetGraphic({1, 2, 3, 4, 5, 6, 7});
    auto* link = AddFull<TPr_Link>(node, 6, TPropertyKind::pkLink);
    link->SetText("Ziel");
    link->Value().SetFields({2, 3, 4});

    // A short property takes its definition's value as its default.
    auto* shortChoose = AddShort<TPr_Choose_Short>(node, TPropertyKind::pkChoose, choose);
    auto* shortCondition = AddShort<TPr_Condition_Short>(node, TPropertyKind::pkCondition, condition);
    auto* shortImage = AddShort<TPr_Image_Short>(node, TPropertyKind::pkImage, image);
    auto* shortStream = AddShort<TPr_Stream_Short>(node, TPropertyKind::pkStream, stream);
    auto* shortGraphic = AddShort<TPr_GraphicLink_Short>(node, TPropertyKind::pkGraphicLink, graphic);
    auto* shortLink = AddShort<TPr_Link_Short>(node, TPropertyKind::pkLink, link);
    // Each short property here has a definition, so TakeDefault copies that definition's value,
    // and for the link also its text.
    for (TPropertyObject_Short* p : std::vector<TPropertyObject_Short*>{
             shortChoose, shortCondition, shortImage, shortStream, shortGraphic, shortLink})
        p->TakeDefault();
    EXPECT_EQ(shortChoose->Value().Selection().Items(), (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(shortCondition->Value().GetBoolean());
    EXPECT_EQ(shortImage->Value().GetPicture()->Data, icon.Data);
    EXPECT_EQ(shortStream->Value().GetStream()->Bytes(), bytes.Bytes());
    EXPECT_EQ(shortGraphic->Value().Graphic().GraphicByte4, 7);
    EXPECT_EQ(shortLink->Text(), "Ziel");
    EXPECT_EQ(shortLink->Value().Fields().LinkRef2, 4);

    // Only short properties compare; other kinds are not comparable.
    TPr_Choose_Short otherChoose(nullptr, nullptr);
    otherChoose.Value().Selection().Add(4);
    TPr_Condition_Short otherCondition(nullptr, nullptr);
    // The results are 0 for equal, 1 when the left side is greater and -1 when it is smaller. -2
    // marks pairs that cannot be compared: mixed kinds, full properties and images.
    const struct {
        const TCustomPropertyObject* Left;
        const TCustomPropertyObject* Right;
        std::int32_t Result;
    } comparisons[] = {
        {shortChoose, &otherChoose, 0},
        {shortCondition, &otherCondition, 1},
        {&otherCondition, shortCondition, -1},
        {shortChoose, shortCondition, -2},
        {condition, condition, -2},
        {choose, choose, -2},
        {shortImage, shortImage, -2},
    };
    for (const auto& c : comparisons) EXPECT_EQ(c.Left->CompareValue(*c.Right), c.Result);
    otherChoose.Value().Selection().Add(5);
    // After adding 5, the other selection is {4, 5} against {4}, so the left side is now the
    // smaller one.
    EXPECT_EQ(shortChoose->CompareValue(otherChoose), -1);

    // Values pass between the full and short forms of choose and condition, from a boolean to a
    // condition, and not at all for images.
    EXPECT_TRUE(choose->AssignValue(otherChoose));
    EXPECT_EQ(choose->Value().Selection().Items(), (std::vector<std::int32_t>{4, 5}));
    // A fresh short boolean holds false; assigning it to the condition is accepted and turns the
    // condition false.
    TPr_Boolean_Short no(nullptr, nullptr);
    EXPECT_TRUE(condition->AssignValue(no));
    EXPECT_FALSE(condition->Value().GetBoolean());
    EXPECT_EQ(condition->BooleanValue(), std::optional<bool>(false));
    // Images refuse transfer in both directions, and AssignValue reports this by returning false.
    EXPECT_FALSE(shortImage->AssignValue(*image));
    EXPECT_FALSE(image->AssignValue(*shortImage));
}

// Copies a node, then changes the source. The copy must keep its own nested nodes, its 2D list and
// its table rows.
TEST_F(StructuredKinds, CopiesAreDeep) {
    TUniversalList list;
    TUniversalObject* node = list.AddNew(nullptr, 1, "A");
    auto* multi = AddShort<TPr_MultiList_Short>(node, TPropertyKind::pkMultiList);
    multi->Value().Nodes().AddNew(nullptr, 2, "Innen")->SetShortText("x", 1);
    multi->Value().Integers2D(4).AddEmptyRow();
    auto* table = AddShort<TPr_Table_Short>(node, TPropertyKind::pkTable);
    table->Value().AddRow(true, -5);

    TUniversalObject* copy = list.AddNew(nullptr, 1, "B");
    // Copies the short properties, which the later lookups need. Level 0 copies the whole depth,
    // as the node tests also show.
    copy->Assign(node, true, true, 0);
    auto* multiCopy = Short<TPr_MultiList_Short>(copy, 0);
    // Changes the source's inner node after copying; the copy still reading "x" shows the inner
    // node list was duplicated, not shared.
    multi->Value().Nodes().GetItem(0)->SetShortText("y", 1);
    EXPECT_EQ(multiCopy->Value().NodesIfPresent()->GetItem(0)->ShortText(1), "x");
    EXPECT_EQ(multiCopy->Value().Integers2DIfPresent()->Columns(), 4);
    EXPECT_EQ(Short<TPr_Table_Short>(copy, 1)->Value().GetRow(0)->RowLong1(), -5);
}

// Checks row numbering, the search for free row ids and what happens to rows when AssignValue
// refuses a source.
TEST_F(StructuredKinds, TableRowIdsAndNumbers) {
    TUniversalList list;
    auto* table = AddShort<TPr_Table_Short>(list.AddNew(nullptr, 1, "T"), TPropertyKind::pkTable);
    EXPECT_EQ(table->Value().MaxRowNumber(), 0);
    // AddRow with false still numbers rows from 1 upwards in RowWord1; the ids are set by hand
    // afterwards.
    EXPECT_EQ(table->Value().AddRow(false, -1)->RowWord1, 1);
    EXPECT_EQ(table->Value().AddRow(false, -1)->RowWord1, 2);
    table->Value().GetRow(0)->SetRowLong1(-1);
    table->Value().GetRow(1)->SetRowLong1(-2);
    table->Value().AddRow(false, -1)->SetRowLong1(-4);
    // Ids -1, -2 and -4 are taken. From 0 the search runs down past -1 and -2 and stops at -3. A
    // free start such as -3 is returned as it is, and from -4 the answer is -5.
    EXPECT_EQ(table->Value().NextFreeRowId(0), -3);
    EXPECT_EQ(table->Value().NextFreeRowId(-3), -3);
    EXPECT_EQ(table->Value().NextFreeRowId(-4), -5);
    EXPECT_EQ(table->Value().FindRowById(-4), table->Value().GetRow(2));

    // A value from a text is refused, and the rows are gone all the same.
    TPr_Text_Short text(nullptr, nullptr);
    // A text value is refused, yet the table's rows are cleared anyway, so the row count drops to
    // 0.
    EXPECT_FALSE(table->AssignValue(text));
    EXPECT_EQ(table->Value().RowCount(), 0);
    EXPECT_EQ(table->Value().GetRow(0), nullptr);
    // GetRow(0) on the emptied table returns null and reports the index with a maximum of -1,
    // which is the row count minus one.
    EXPECT_NE(LastMessage().find("Index: 0, Maximal möglicher Wert: -1"), std::string::npos);
}

// The results show that the left operand's link type picks the rule. Type 2 compares the
// references, so "A" and "B" still count as equal. Type 1 compares the text, so "B" is greater
// than "A" even though the references match.
TEST_F(StructuredKinds, ShortLinksCompareByReferencesOrText) {
    TPr_Link_Short byRef(nullptr, nullptr), other(nullptr, nullptr);
    byRef.SetText("A");
    byRef.Value().SetFields({2, 4, 5});
    other.SetText("B");
    other.Value().SetFields({1, 4, 5});
    EXPECT_EQ(byRef.CompareValue(other), 0);
    EXPECT_EQ(other.CompareValue(byRef), 1);
    other.Value().SetFields({1, 4, 6});
    // The second reference now differs, 5 against 6, so the type-2 link compares as smaller.
    EXPECT_EQ(byRef.CompareValue(other), -1);
    TPr_Text_Short text(nullptr, nullptr);
    text.SetText("A");
    // A link can also be compared with a plain text property, and here "A" equals "A".
    EXPECT_EQ(byRef.CompareValue(text), 0);
    TPr_Condition_Short condition(nullptr, nullptr);
    EXPECT_EQ(byRef.CompareValue(condition), -2);
}

// An empty stream and a missing picture must be written and read back using exactly the bytes the
// format gives them.
TEST_F(StructuredKinds, EmptyStreamsAndPicturesHaveTheirStoredForms) {
    TMemoryStream empty;
    TPr_Stream full(nullptr, 1, "S");
    full.Value().SetStream(&empty);
    TPr_Stream_Short shortForm(nullptr, nullptr);
    shortForm.Value().SetStream(&empty);
    TPr_Image_Short image(nullptr, nullptr);
    for (TCustomPropertyObject* p : std::vector<TCustomPropertyObject*>{&full, &shortForm, &image}) {
        TMemoryStream s;
        // Writes the record at the current format version, then rewinds only to just past the
        // first two bytes, because ReadFromStream expects the marker and kind already consumed.
        p->WriteToStream(s, kListFileVersion);
        s.SetPosition(2);  // marker and kind
        p->ReadFromStream(s, kListFileVersion);
        // Nothing left over shows that reading took exactly the bytes that writing produced.
        EXPECT_EQ(s.Remaining(), 0);
        const Bytes& b = s.Bytes();
        // The value ends the record: size 0 for the streams, -1 alone for the image.
        const std::uint32_t last = b[b.size() - 4] | b[b.size() - 3] << 8 | b[b.size() - 2] << 16 |
                                   static_cast<std::uint32_t>(b[b.size() - 1]) << 24;
        // Reassembles the last four bytes as a little-endian u32 to compare them with the expected
        // end value.
        EXPECT_EQ(last, p == &image ? 0xFFFFFFFFu : 0u);
    }
    // The full stream property reads back an empty stream object, while the short stream and the
    // image read back null.
    ASSERT_NE(full.Value().GetStream(), nullptr);
    EXPECT_EQ(full.Value().GetStream()->GetSize(), 0);
    EXPECT_EQ(shortForm.Value().GetStream(), nullptr);
    EXPECT_EQ(image.Value().GetPicture(), nullptr);
}

// A multi-list holding only doubles must write just that one list block, followed by the end byte
// 26.
TEST_F(StructuredKinds, MultiListWritesPresentListsAndTheEndByte) {
    TPr_MultiList_Short multi(nullptr, nullptr);
    multi.Value().Doubles().Add(2.0);
    TMemoryStream s;
    multi.WriteToStream(s, kListFileVersion);
    TMemoryStream doubles;
    // Writes the doubles list on its own with the same call, so its bytes can be found as the tail
    // of the property record.
    multi.Value().DoublesIfPresent()->WriteToStream(doubles, false);
    Bytes expected = doubles.Bytes();
    expected.push_back(26);
    const Bytes& b = s.Bytes();
    ASSERT_GE(b.size(), expected.size());
    EXPECT_EQ(Bytes(b.end() - static_cast<std::ptrdiff_t>(expected.size()), b.end()), expected);
    // The doubles block opens with the marker byte 24.
    EXPECT_EQ(expected.front(), 24);
}

TEST_F(StructuredKinds, OlderLayoutsReadAsTheFormatSays) {
    // Version 10 choose: one u32 instead of the list block.
    TPr_Choose_Short choose(nullptr, nullptr);
    // A version-10 choose holds one u32 instead of a list block, and it reads back as a one-item
    // selection {42}.
    TMemoryStream c = StreamOf(TBytes().ShortHeaderV10(3).U32(42).B);
    choose.ReadFromStream(c, 10);
    EXPECT_EQ(choose.Value().Selection().Items(), (std::vector<std::int32_t>{42}));

    // Version 8 graphic link: the single item, GraphicLong1, no GraphicLong2, two bytes.
    TPr_GraphicLink_Short graphic(nullptr, nullptr);
    // The bytes after the header are the single link item 7, GraphicLong1 = 1 and the two graphic
    // bytes 2 and 3. Version 8 has no GraphicLong2, so it stays 0.
    TMemoryStream g = StreamOf(TBytes().ShortHeaderV10(4).U32(7).U32(1).U8(2).U8(3).B);
    graphic.ReadFromStream(g, 8);
    EXPECT_EQ(graphic.Value().LinkItems().Items(), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(graphic.Value().Graphic().GraphicLong1, 1u);
    EXPECT_EQ(graphic.Value().Graphic().GraphicLong2, 0u);
    EXPECT_EQ(graphic.Value().Graphic().GraphicByte2, 3);
    EXPECT_EQ(g.Remaining(), 0);

    // Version 5 link: text without attribute, no type and no references.
    TPr_Link_Short link(nullptr, nullptr);
    // A version-5 link has only the header and an ANSI text. The link type falls back to 1, and
    // the record is consumed exactly.
    TMemoryStream l = StreamOf(TBytes().ShortHeaderV10(5).Ansi("Alt").B);
    link.ReadFromStream(l, 5);
    EXPECT_EQ(link.Text(), "Alt");
    EXPECT_EQ(link.Value().Fields().LinkType, 1);
    EXPECT_EQ(l.Remaining(), 0);

    // Version 12 table: no second list, so one 0 per column read; a v12 text column.
    TBytes table;
    // The table value block: a column list opened with its marker and a count of 1, followed by
    // one column property record.
    table.U32(30).U8(smPropertyListBegin).U32(1);
    table.U8(smPropertyBegin).U8(0).U32(1).U8(0).U8(0).F64(36526.0).U16(0).U32(0);  // header to bit set
    table.U16(0).Ansi("Spalte").U32(0).U32(0).U32(0).U32(0);                        // name, user longs
    table.U32(0).U8(0).U8(smPropertyValue).Ansi("x").U16(0xFFFF);                   // legacy extras, value
    table.U8(smPropertyListEnd).U8(nlmIntegerList).U32(0).U32(24).U32(64).U32(24).U16(0);
    TBytes record;
    // The outer version-12 full-property record named "Tabelle", whose value bytes are the table
    // block built above.
    record.U32(6).U8(0).U8(0).F64(36526.0).U16(0).U32(0).U16(0).Ansi("Tabelle").U32(0).U32(0).U32(0).U32(0);
    record.U32(0).U8(0).U8(smPropertyValue);
    record.B.insert(record.B.end(), table.B.begin(), table.B.end());
    TPr_Table full(nullptr, 0, "");
    TMemoryStream t = StreamOf(record.B);
    // Version 12 has no second table list, so reading fills TableList2 with one 0 per column: {0}
    // for the single column.
    full.ReadFromStream(t, 12);
    EXPECT_EQ(full.Value().GetColumnCount(), 1);
    EXPECT_EQ(full.Value().TableList2().Items(), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(full.Value().Table().TableIndex, 0);
    EXPECT_EQ(t.Remaining(), 0);
}

}  // namespace
}  // namespace zeth
