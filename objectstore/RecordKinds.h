// Structured kinds whose value is a small record: link (a text with a type and two references),
// condition (a flag with two further fields in the full form) and error (a full property only).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "objectstore/ScalarKinds.h"
#include "objectstore/StructuredKind.h"

namespace zeth {

// ---- link ----

// What a link adds to its text: its type and two references. Types 1 and 5 compare by their
// text, all others by the two references.
struct TLinkFields {
    std::uint8_t LinkType = 1;
    std::int32_t LinkRef1 = 0;
    std::int32_t LinkRef2 = 0;
};

class TLinkValue {
  public:
    explicit TLinkValue(TCustomPropertyObject& Property) : FProperty(Property) {}
    const TLinkFields& Fields() const { return FFields; }
    // Stores the type and references and marks the property modified.
    void SetFields(const TLinkFields& Value);
    std::int32_t StreamSize() const { return 9; }
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TLinkValue& Source) { FFields = Source.FFields; }

  private:
    TCustomPropertyObject& FProperty;
    TLinkFields FFields;
};

struct TLinkTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkLink;
    using FullValue = TLinkValue;
    using ShortValue = TLinkValue;
};

// A link is a text kind too: the text kinds take its text as theirs.
class TPr_Link : public TPr_Structured<TLinkTraits, TPr_Text> {
  public:
    TPr_Link(TUniversalObject* Owner, std::int32_t Id, std::string Name)
        : TPr_Structured(Owner, Id, std::move(Name)) {}
    // From a link (full or short) only: text, type and references, without marking modified.
    bool AssignValue(const TCustomPropertyObject& Source) override;
};

class TPr_Link_Short : public TPr_Structured<TLinkTraits, TPr_Text_Short> {
  public:
    TPr_Link_Short(TUniversalObject* Owner, TPropertyObject* Definition)
        : TPr_Structured(Owner, Definition) {}
    // Against a short link: by text for types 1 and 5, else 0 when both references agree and
    // -1 otherwise; against another short text: by text; else -2.
    std::int32_t CompareValue(const TCustomPropertyObject& Other) const override;
    bool AssignValue(const TCustomPropertyObject& Source) override;
    // Text, type and references of the definition (not its text attribute).
    void TakeDefault() override;
};

// ---- condition ----

// A condition as the short form holds it: the flag alone.
class TConditionValue {
  public:
    explicit TConditionValue(TCustomPropertyObject& Property) : FProperty(Property) {}
    bool GetBoolean() const { return FValue; }
    void SetBoolean(bool Value);
    std::optional<bool> BooleanValue() const { return FValue; }
    std::string Text() const { return BooleanToText(FValue); }
    // From a condition or a boolean (full or short).
    bool AssignFrom(const TCustomPropertyObject& Source);
    // Against a short condition: 0 when equal, 1 when this one is true, else -1; -2 for others.
    std::int32_t Compare(const TCustomPropertyObject& Other) const;
    void TakeDefault(const TConditionValue& Definition) { FValue = Definition.FValue; }
    std::int32_t StreamSize() const { return 1; }
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TConditionValue& Source) { FValue = Source.FValue; }

  protected:
    TCustomPropertyObject& FProperty;
    bool FValue = false;
};

// The full form adds a flag byte and a number.
class TConditionRecord : public TConditionValue {
  public:
    using TConditionValue::TConditionValue;
    std::uint8_t ConditionFlag() const { return FConditionFlag; }
    std::uint32_t ConditionLong() const { return FConditionLong; }
    void SetCondition(std::uint8_t Flag, std::uint32_t Long);
    std::int32_t StreamSize() const { return 6; }
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TConditionRecord& Source);

  private:
    std::uint8_t FConditionFlag = 1;
    std::uint32_t FConditionLong = 0;
};

struct TConditionTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkCondition;
    using FullValue = TConditionRecord;
    using ShortValue = TConditionValue;
};

using TPr_Condition = TPr_Structured<TConditionTraits>;
using TPr_Condition_Short = TPr_Structured_Short<TConditionTraits>;

// ---- error ----

struct TErrorFields {
    std::uint32_t ErrorLong1 = 0;
    std::uint8_t ErrorByte1 = 0;
    std::string ErrorText1;
    std::uint8_t ErrorByte2 = 0;
    std::uint32_t ErrorLong2 = 0;
    std::string ErrorMessage;
    std::string ErrorText2;
};

class TErrorValue {
  public:
    explicit TErrorValue(TCustomPropertyObject& Property) : FProperty(Property) {}
    const TErrorFields& Fields() const { return FFields; }
    void SetFields(const TErrorFields& Value);
    std::string Text() const { return FFields.ErrorMessage; }
    std::int32_t StreamSize() const;
    void Write(TStream& Stream, std::int32_t Version) const;
    void Read(TStream& Stream, std::int32_t Version);
    void CopyFrom(const TErrorValue& Source) { FFields = Source.FFields; }

  private:
    TCustomPropertyObject& FProperty;
    TErrorFields FFields;
};

struct TErrorTraits {
    static constexpr TPropertyKind Kind = TPropertyKind::pkError;
    using FullValue = TErrorValue;
    using ShortValue = void;  // the kind has no short form
};

// An error record; created with the id 999 and the name "Fehler".
class TPr_Error : public TPr_Structured<TErrorTraits> {
  public:
    static constexpr std::int32_t kErrorId = 999;
    explicit TPr_Error(TUniversalObject* Owner) : TPr_Structured(Owner, kErrorId, "Fehler") {}
};

}  // namespace zeth
