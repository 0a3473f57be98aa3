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
std::unique_ptr<TPropertyObject> MakeFullStructured(TPropertyKind, TUniversalObject* Owner, std::int32_t Id,
                                                    const std::string& Name) {
    return std::make_unique<TFull>(Owner, Id, Name);
}

template <class TShort>
std::unique_ptr<TPropertyObject_Short> MakeShortStructured(TPropertyKind, TUniversalObject* Owner,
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
    Table.Register(TPropertyKind::pkLink, MakeFullStructured<TPr_Link>, MakeShortStructured<TPr_Link_Short>);
    Table.Register(TPropertyKind::pkImage, MakeFullStructured<TPr_Image>,
                   MakeShortStructured<TPr_Image_Short>);
    Table.Register(TPropertyKind::pkTable, MakeFullStructured<TPr_Table>,
                   MakeShortStructured<TPr_Table_Short>);
    Table.Register(TPropertyKind::pkChoose, MakeFullStructured<TPr_Choose>,
                   MakeShortStructured<TPr_Choose_Short>);
    Table.Register(TPropertyKind::pkStream, MakeFullStructured<TPr_Stream>,
                   MakeShortStructured<TPr_Stream_Short>);
    Table.Register(TPropertyKind::pkError, MakeError, nullptr);
    Table.Register(TPropertyKind::pkGraphicLink, MakeGraphicLink, MakeShortStructured<TPr_GraphicLink_Short>);
    Table.Register(TPropertyKind::pkCondition, MakeFullStructured<TPr_Condition>,
                   MakeShortStructured<TPr_Condition_Short>);
    Table.Register(TPropertyKind::pkMultiList, MakeFullStructured<TPr_MultiList>,
                   MakeShortStructured<TPr_MultiList_Short>);
}

}  // namespace zeth
