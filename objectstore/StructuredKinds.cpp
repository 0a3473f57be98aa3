#include "objectstore/StructuredKinds.h"

#include "objectstore/PropertyKindTable.h"

namespace zeth {

namespace structured {

void ExpectMarker(TStream& Stream, std::uint8_t Marker) {
    if (Stream.ReadByte() != Marker) throw EReadError("Stream read error");
}

void ReadNumberList(TStream& Stream, TCustomNumberList& List) {
    List.Clear();
    if (!List.ReadFromStream(Stream)) throw ETarvexReportedError();
}

void ReadIntegerListBlock(TStream& Stream, TIntegerList& List) {
    ExpectMarker(Stream, nlmIntegerList);
    ReadNumberList(Stream, List);
}

void SetSingleValue(TIntegerList& List, std::int32_t Value) {
    TIntegerList one;
    one.Add(Value);
    List.Assign(&one);
}

}  // namespace structured

namespace {

template <class TFull>
std::unique_ptr<TPropertyObject> MakeFull(TPropertyKind, TUniversalObject* Owner, std::int32_t Id,
                                          const std::string& Name) {
    return std::make_unique<TFull>(Owner, Id, Name);
}

template <class TShort>
std::unique_ptr<TPropertyObject_Short> MakeShort(TPropertyKind, TUniversalObject* Owner,
                                                 TPropertyObject* Definition) {
    return std::make_unique<TShort>(Owner, Definition);
}

std::unique_ptr<TPropertyObject> MakeError(TPropertyKind, TUniversalObject* Owner, std::int32_t,
                                           const std::string&) {
    return std::make_unique<TPr_Error>(Owner);
}

std::unique_ptr<TPropertyObject> MakeGraphicLink(TPropertyKind, TUniversalObject* Owner, std::int32_t Id,
                                                 const std::string&) {
    return std::make_unique<TPr_GraphicLink>(Owner, Id, std::string());
}

}  // namespace

void RegisterStructuredPropertyKinds(TPropertyKindTable& Table) {
    Table.Register(TPropertyKind::pkLink, MakeFull<TPr_Link>, MakeShort<TPr_Link_Short>);
    Table.Register(TPropertyKind::pkImage, MakeFull<TPr_Image>, MakeShort<TPr_Image_Short>);
    Table.Register(TPropertyKind::pkTable, MakeFull<TPr_Table>, MakeShort<TPr_Table_Short>);
    Table.Register(TPropertyKind::pkChoose, MakeFull<TPr_Choose>, MakeShort<TPr_Choose_Short>);
    Table.Register(TPropertyKind::pkStream, MakeFull<TPr_Stream>, MakeShort<TPr_Stream_Short>);
    Table.Register(TPropertyKind::pkError, MakeError, nullptr);
    Table.Register(TPropertyKind::pkGraphicLink, MakeGraphicLink, MakeShort<TPr_GraphicLink_Short>);
    Table.Register(TPropertyKind::pkCondition, MakeFull<TPr_Condition>, MakeShort<TPr_Condition_Short>);
    Table.Register(TPropertyKind::pkMultiList, MakeFull<TPr_MultiList>, MakeShort<TPr_MultiList_Short>);
}

}  // namespace zeth
