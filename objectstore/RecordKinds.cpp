/*
 * Implements the value records of link, condition and error properties. Each value object keeps a
 * reference to its property and marks it modified when set through its setter, but not when copied
 * or read. Each writes and reads its fields in one fixed order. Links also compare and assign
 * across the full and short forms, with LinkOf finding the link behind either. The full condition
 * record writes the short flag first and then its two extra fields.
 */
#include "objectstore/RecordKinds.h"

#include "objectstore/StreamIO.h"
#include "objectstore/TextCodec.h"

namespace zeth {

namespace {

// The text and link value of a full or short link; null for any other property.
const TLinkValue* LinkOf(const TCustomPropertyObject& Property, std::string& Text) {
    // The full form is tried first, then the short. The found link's text is written into Text, so
    // a caller that passes its own text has it overwritten only when Source is a link.
    if (const auto* full = dynamic_cast<const TPr_Link*>(&Property)) {
        Text = full->Text();
        return &full->Value();
    }
    if (const auto* shortLink = dynamic_cast<const TPr_Link_Short*>(&Property)) {
        Text = shortLink->Text();
        return &shortLink->Value();
    }
    return nullptr;
}

// Size estimate of a written string: 4 plus two bytes per UTF-16 code unit, so "abc" gives 4 + 6 =
// 10.
std::int32_t TextSize(const std::string& Text) {
    return 4 + 2 * static_cast<std::int32_t>(Utf16Length(Text));
}

}  // namespace

// ---- link ----

void TLinkValue::SetFields(const TLinkFields& Value) {
    FFields = Value;
    // Only the setter marks the property modified; CopyFrom and Read change FFields without
    // touching the flags.
    FProperty.SetModified();
}

void TLinkValue::Write(TStream& Stream, std::int32_t /*Version*/) const {
    // Type byte and two 32-bit references, the 9 bytes StreamSize reports.
    Stream.WriteByte(FFields.LinkType);
    Stream.WriteI32(FFields.LinkRef1);
    Stream.WriteI32(FFields.LinkRef2);
}

void TLinkValue::Read(TStream& Stream, std::int32_t Version) {
    // The fields are reset first, so fields absent from older records keep their defaults. Below
    // version 6 nothing is read (type 1, references 0). Version 6 reads the type and the first
    // reference, and 7 and later also read the second.
    FFields = TLinkFields{};
    if (Version > 5) {
        FFields.LinkType = Stream.ReadByte();
        FFields.LinkRef1 = Stream.ReadI32();
    }
    if (Version > 6) FFields.LinkRef2 = Stream.ReadI32();
}

bool TPr_Link::AssignValue(const TCustomPropertyObject& Source) {
    // FText changes only when Source is a link, and the copied fields do not mark the property
    // modified.
    const TLinkValue* link = LinkOf(Source, FText);
    if (link) Value().CopyFrom(*link);
    return link != nullptr;
}

std::int32_t TPr_Link_Short::CompareValue(const TCustomPropertyObject& Other) const {
    const TLinkFields& fields = Value().Fields();
    const auto* link = dynamic_cast<const TPr_Link_Short*>(&Other);
    // Only this link's own type decides the text fallback. The reference comparison answers 0 or
    // -1, never 1.
    if (link && fields.LinkType != 1 && fields.LinkType != 5)
        return fields.LinkRef1 == link->Value().Fields().LinkRef1 &&
                       fields.LinkRef2 == link->Value().Fields().LinkRef2
                   ? 0
                   : -1;
    // By text against any short text kind, links of types 1 and 5 included.
    return TPr_Text_Short::CompareValue(Other);
}

bool TPr_Link_Short::AssignValue(const TCustomPropertyObject& Source) {
    const TLinkValue* link = LinkOf(Source, FText);
    if (link) Value().CopyFrom(*link);
    return link != nullptr;
}

void TPr_Link_Short::TakeDefault() {
    // Without a full link as definition, nothing changes.
    if (const auto* definition = dynamic_cast<const TPr_Link*>(Definition())) {
        FText = definition->Text();
        Value().CopyFrom(definition->Value());
    }
}

// ---- condition ----

void TConditionValue::SetBoolean(bool Value) {
    FValue = Value;
    FProperty.SetModified();
}

bool TConditionValue::AssignFrom(const TCustomPropertyObject& Source) {
    // Any kind that has a boolean value is accepted, and SetBoolean then marks the property
    // modified.
    const std::optional<bool> value = Source.BooleanValue();
    if (!value) return false;
    SetBoolean(*value);
    return true;
}

std::int32_t TConditionValue::Compare(const TCustomPropertyObject& Other) const {
    const auto* condition = dynamic_cast<const TPr_Condition_Short*>(&Other);
    // Anything that is not a short condition answers -2.
    if (!condition) return -2;
    if (FValue == condition->Value().FValue) return 0;
    return FValue ? 1 : -1;
}

void TConditionValue::Write(TStream& Stream, std::int32_t /*Version*/) const {
    // Stored as 0 or 1; Read takes any non-zero byte as true.
    Stream.WriteByte(FValue ? 1 : 0);
}

void TConditionValue::Read(TStream& Stream, std::int32_t /*Version*/) {
    FValue = Stream.ReadByte() != 0;
}

void TConditionRecord::SetCondition(std::uint8_t Flag, std::uint32_t Long) {
    FConditionFlag = Flag;
    FConditionLong = Long;
    FProperty.SetModified();
}

void TConditionRecord::Write(TStream& Stream, std::int32_t Version) const {
    // The short part comes first, so a full record is the flag byte, the condition flag byte and
    // the 32-bit number: 6 bytes.
    TConditionValue::Write(Stream, Version);
    Stream.WriteByte(FConditionFlag);
    Stream.WriteU32(FConditionLong);
}

void TConditionRecord::Read(TStream& Stream, std::int32_t Version) {
    TConditionValue::Read(Stream, Version);
    FConditionFlag = Stream.ReadByte();
    FConditionLong = Stream.ReadU32();
}

void TConditionRecord::CopyFrom(const TConditionRecord& Source) {
    // Copies all three fields without marking the property modified.
    TConditionValue::CopyFrom(Source);
    FConditionFlag = Source.FConditionFlag;
    FConditionLong = Source.FConditionLong;
}

// ---- error ----

void TErrorValue::SetFields(const TErrorFields& Value) {
    FFields = Value;
    FProperty.SetModified();
}

std::int32_t TErrorValue::StreamSize() const {
    // Adds the three strings' estimated sizes to a fixed part.
    return 14 + TextSize(FFields.ErrorText1) + TextSize(FFields.ErrorMessage) + TextSize(FFields.ErrorText2);
}

void TErrorValue::Write(TStream& Stream, std::int32_t Version) const {
    // Read below must take the fields in this same order; the strings are the third, sixth and
    // seventh fields.
    Stream.WriteU32(FFields.ErrorLong1);
    Stream.WriteByte(FFields.ErrorByte1);
    WriteString(Stream, FFields.ErrorText1, Version);
    Stream.WriteByte(FFields.ErrorByte2);
    Stream.WriteU32(FFields.ErrorLong2);
    WriteString(Stream, FFields.ErrorMessage, Version);
    WriteString(Stream, FFields.ErrorText2, Version);
}

void TErrorValue::Read(TStream& Stream, std::int32_t Version) {
    // Fields are overwritten one by one with no reset first, unlike the link read.
    FFields.ErrorLong1 = Stream.ReadU32();
    FFields.ErrorByte1 = Stream.ReadByte();
    ReadString(Stream, FFields.ErrorText1, Version);
    FFields.ErrorByte2 = Stream.ReadByte();
    FFields.ErrorLong2 = Stream.ReadU32();
    ReadString(Stream, FFields.ErrorMessage, Version);
    ReadString(Stream, FFields.ErrorText2, Version);
}

}  // namespace zeth
