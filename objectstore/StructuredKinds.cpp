/*
 * Provides the reading helpers the structured kinds share, then registers a full and a short
 * factory for each structured kind in the property kind table. The error kind gets its own full
 * factory and no short one, and the graphic link gets its own full factory.
 */
#include "objectstore/StructuredKinds.h"

#include "objectstore/PropertyKindTable.h"

namespace zeth {

namespace structured {

void ExpectMarker(TStream& Stream, std::uint8_t Marker) {
    // One byte is consumed whatever it holds, so after a mismatch the stream stands just past the
    // wrong byte.
    if (Stream.ReadByte() != Marker) throw EReadError("Stream read error");
}

void ReadNumberList(TStream& Stream, TCustomNumberList& List) {
    List.Clear();
    // A false result means the list has already reported the failure, so this exception carries no
    // report of its own.
    if (!List.ReadFromStream(Stream)) throw ETarvexReportedError();
}

void ReadIntegerListBlock(TStream& Stream, TIntegerList& List) {
    ExpectMarker(Stream, nlmIntegerList);
    ReadNumberList(Stream, List);
}

void SetSingleValue(TIntegerList& List, std::int32_t Value) {
    // The one-item list is assigned to List as a whole rather than added to it value by value.
    TIntegerList one;
    one.Add(Value);
    List.Assign(&one);
}

}  // namespace structured

namespace {

std::unique_ptr<TPropertyObject> MakeError(TPropertyKind, TUniversalObject* Owner, std::int32_t,
                                           const std::string&) {
    // Kind, id and name are ignored; the error property receives only its owner.
    return std::make_unique<TPr_Error>(Owner);
}

std::unique_ptr<TPropertyObject> MakeGraphicLink(TPropertyKind, TUniversalObject* Owner, std::int32_t Id,
                                                 const std::string&) {
    // The id is kept and the name is always empty.
    return std::make_unique<TPr_GraphicLink>(Owner, Id, std::string());
}

}  // namespace

void RegisterStructuredPropertyKinds(TPropertyKindTable& Table) {
    Table.Register(TPropertyKind::pkLink, MakeFullProperty<TPr_Link>, MakeShortProperty<TPr_Link_Short>);
    Table.Register(TPropertyKind::pkImage, MakeFullProperty<TPr_Image>, MakeShortProperty<TPr_Image_Short>);
    Table.Register(TPropertyKind::pkTable, MakeFullProperty<TPr_Table>, MakeShortProperty<TPr_Table_Short>);
    Table.Register(TPropertyKind::pkChoose, MakeFullProperty<TPr_Choose>,
                   MakeShortProperty<TPr_Choose_Short>);
    Table.Register(TPropertyKind::pkStream, MakeFullProperty<TPr_Stream>,
                   MakeShortProperty<TPr_Stream_Short>);
    // The null short factory leaves the error kind without a short form.
    Table.Register(TPropertyKind::pkError, MakeError, nullptr);
    Table.Register(TPropertyKind::pkGraphicLink, MakeGraphicLink, MakeShortProperty<TPr_GraphicLink_Short>);
    Table.Register(TPropertyKind::pkCondition, MakeFullProperty<TPr_Condition>,
                   MakeShortProperty<TPr_Condition_Short>);
    Table.Register(TPropertyKind::pkMultiList, MakeFullProperty<TPr_MultiList>,
                   MakeShortProperty<TPr_MultiList_Short>);
}

}  // namespace zeth
