// The scalar property kinds: text and fixed-length text, date, time and date-time, the integer
// and real numbers, money, cardinal and boolean, each in a full form (a named definition with a
// range) and a short form (a bare value, checked against its definition when it has one).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "objectstore/Property.h"
#include "objectstore/StoreMessages.h"
#include "objectstore/ValueHelpers.h"

namespace zeth {

// ---- text ----

class TPr_Text : public TPropertyObject {
  public:
    TPr_Text(TUniversalObject* Owner, int32_t Id, std::string Name,
             TPropertyKind Kind = TPropertyKind::pkText);
    const std::string& Text() const { return FText; }
    void GetText(std::string& Value) const { Value = FText; }
    // Stores the text (fixed-length kinds cut it to MaxLength characters) and marks modified.
    virtual void SetText(const std::string& Value);
    int16_t TextAttribute() const { return FTextAttribute; }
    void SetTextAttribute(int16_t Value) { FTextAttribute = Value; }
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    // With the arguments in the order of the property bases, for kinds built on text.
    TPr_Text(TPropertyKind Kind, TUniversalObject* Owner, int32_t Id, std::string Name)
        : TPr_Text(Owner, Id, std::move(Name), Kind) {}
    std::string ValueText() const override { return FText; }
    int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;
    std::string FText;
    int16_t FTextAttribute = -1;
};

// pkChar5 to pkChar100: text of at most MaxLength characters (UTF-16 code units).
class TPr_CharN : public TPr_Text {
  public:
    TPr_CharN(TUniversalObject* Owner, int32_t Id, std::string Name, TPropertyKind Kind);
    int32_t MaxLength() const { return FMaxLength; }
    void SetText(const std::string& Value) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;

  private:
    int32_t FMaxLength;
};

class TPr_Text_Short : public TPropertyObject_Short {
  public:
    TPr_Text_Short(TUniversalObject* Owner, TPropertyObject* Definition,
                   TPropertyKind Kind = TPropertyKind::pkText);
    const std::string& Text() const { return FText; }
    void GetText(std::string& Value) const { Value = FText; }
    virtual void SetText(const std::string& Value);
    int16_t TextAttribute() const { return FTextAttribute; }
    void SetTextAttribute(int16_t Value) { FTextAttribute = Value; }
    int32_t CompareValue(const TCustomPropertyObject& Other) const override;
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    TPr_Text_Short(TPropertyKind Kind, TUniversalObject* Owner, TPropertyObject* Definition)
        : TPr_Text_Short(Owner, Definition, Kind) {}
    std::string ValueText() const override { return FText; }
    int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;
    std::string FText;
    int16_t FTextAttribute = -1;
};

class TPr_CharN_Short : public TPr_Text_Short {
  public:
    TPr_CharN_Short(TUniversalObject* Owner, TPropertyObject* Definition, TPropertyKind Kind);
    int32_t MaxLength() const { return FMaxLength; }
    void SetText(const std::string& Value) override;

  protected:
    int32_t ValueStreamSize() const override;
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;

  private:
    int32_t FMaxLength;
};

// The first MaxLength UTF-16 code units of a UTF-8 text (never splitting a surrogate pair).
std::string CutText(const std::string& Text, int32_t MaxLength);

// ---- numbers ----

// Base of the numeric and date kinds (full form): two stored user values.
class TPr_CustomNum : public TPropertyObject {
  public:
    uint32_t NumLong1 = 0;
    uint32_t NumLong2 = 0;

  protected:
    using TPropertyObject::TPropertyObject;
};

class TPr_CustomNumInteger : public TPr_CustomNum {
  public:
    virtual int32_t GetValue() const = 0;
    // True when the value now equals X; false (nothing shown) when X lies outside the kind's domain.
    virtual bool SetValue(int32_t X) = 0;
    virtual int32_t GetMax() const = 0;
    virtual bool SetMax(int32_t X) = 0;
    virtual int32_t GetMin() const = 0;
    virtual bool SetMin(int32_t X) = 0;
    virtual bool SetValueAndRange(int32_t Value, int32_t Min, int32_t Max) = 0;
    // From any integer kind, through SetValue.
    bool AssignValue(const TCustomPropertyObject& Source) override;

  protected:
    using TPr_CustomNum::TPr_CustomNum;
    std::string ValueText() const override { return std::to_string(GetValue()); }
};

class TPr_CustomNumReal : public TPr_CustomNum {
  public:
    virtual double GetValue() const = 0;
    virtual bool SetValue(double X) = 0;
    virtual double GetMax() const = 0;
    virtual bool SetMax(double X) = 0;
    virtual double GetMin() const = 0;
    virtual bool SetMin(double X) = 0;
    virtual bool SetValueAndRange(double Value, double Min, double Max) = 0;
    // From any real or integer kind, through SetValue.
    bool AssignValue(const TCustomPropertyObject& Source) override;

  protected:
    using TPr_CustomNum::TPr_CustomNum;
    std::string ValueText() const override { return FloatToStrGeneral(GetValue()); }
};

class TPr_CustomNum_Short : public TPropertyObject_Short {
  protected:
    using TPropertyObject_Short::TPropertyObject_Short;
};

class TPr_CustomNumInteger_Short : public TPr_CustomNum_Short {
  public:
    virtual int32_t GetValue() const = 0;
    virtual bool SetValue(int32_t X) = 0;
    bool AssignValue(const TCustomPropertyObject& Source) override;

  protected:
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
    std::string ValueText() const override { return std::to_string(GetValue()); }
};

class TPr_CustomNumReal_Short : public TPr_CustomNum_Short {
  public:
    virtual double GetValue() const = 0;
    virtual bool SetValue(double X) = 0;
    bool AssignValue(const TCustomPropertyObject& Source) override;

  protected:
    using TPr_CustomNum_Short::TPr_CustomNum_Short;
    std::string ValueText() const override { return FloatToStrGeneral(GetValue()); }
};

// Traits of the numeric and date kinds: value type, kind, range at creation, stream form.
struct TByteTraits {
    using Type = uint8_t;
    static constexpr TPropertyKind Kind = TPropertyKind::pkByte;
    static constexpr int32_t ValueKind = rvkNumber;
    static Type Low() { return 0; }
    static Type High() { return 255; }
};
struct TSmallIntTraits {
    using Type = int16_t;
    static constexpr TPropertyKind Kind = TPropertyKind::pkSmallInt;
    static constexpr int32_t ValueKind = rvkNumber;
    static Type Low() { return -32768; }
    static Type High() { return 32767; }
};
struct TLongIntTraits {
    using Type = int32_t;
    static constexpr TPropertyKind Kind = TPropertyKind::pkLongInt;
    static constexpr int32_t ValueKind = rvkNumber;
    static Type Low() { return -2147483647; }
    static Type High() { return 2147483647; }
};
struct TCardinalTraits {
    using Type = uint32_t;
    static constexpr TPropertyKind Kind = TPropertyKind::pkCardinal;
    static constexpr int32_t ValueKind = rvkNumber;
    static Type Low() { return 0; }
    static Type High() { return 4294967295u; }
};
struct TSingleTraits {
    using Type = float;
    static constexpr TPropertyKind Kind = TPropertyKind::pkSingle;
    static constexpr int32_t ValueKind = rvkNumber;
    static Type Low() { return -3.3E+37f; }
    static Type High() { return 3.4E+37f; }
};
struct TDoubleTraits {
    using Type = double;
    static constexpr TPropertyKind Kind = TPropertyKind::pkDouble;
    static constexpr int32_t ValueKind = rvkNumber;
    static Type Low() { return -1.6E+307; }
    static Type High() { return 1.7E+307; }
};
// Money: the amount times 10000 in a signed 64-bit integer.
struct TMoneyTraits {
    using Type = int64_t;
    static constexpr TPropertyKind Kind = TPropertyKind::pkMoney;
    static constexpr int32_t ValueKind = rvkNumber;
    static Type Low() { return -9100000000000000000LL; }
    static Type High() { return 9100000000000000000LL; }
};
struct TDateTraits {
    using Type = double;
    static constexpr TPropertyKind Kind = TPropertyKind::pkDate;
    static constexpr int32_t ValueKind = rvkDate;
    static Type Low() { return -53688.0; }
    static Type High() { return 2958465.0; }
};
struct TTimeTraits {
    using Type = double;
    static constexpr TPropertyKind Kind = TPropertyKind::pkTime;
    static constexpr int32_t ValueKind = rvkTime;
    static Type Low() { return 0.0; }
    static Type High() { return 0.99999999; }
};
struct TDateTimeTraits {
    using Type = double;
    static constexpr TPropertyKind Kind = TPropertyKind::pkDateTime;
    static constexpr int32_t ValueKind = rvkDateTime;
    static Type Low() { return -53688.0; }
    static Type High() { return 2958465.0; }
};

// A full numeric or date property: Value, Min and Max of the kind's type, guarded stores.
template <class Traits, class Base>
class TPr_RangedNumber : public Base {
  public:
    using TValue = typename Traits::Type;

    TPr_RangedNumber(TUniversalObject* Owner, int32_t Id, std::string Name);
    TValue GetTypedValue() const { return FValue; }
    TValue GetTypedMin() const { return FMin; }
    TValue GetTypedMax() const { return FMax; }
    // Stores X when it lies within Min and Max (else the range warning, nothing changes).
    bool SetTypedValue(TValue X);
    // Stores X as Min when X <= Value (else the new-minimum message).
    bool SetTypedMin(TValue X);
    // Stores X as Max when X >= Value (else the new-maximum message).
    bool SetTypedMax(TValue X);
    // Checks Value against the new Min and Max and stores all three; false when Max < Min or refused.
    bool SetTypedValueAndRange(TValue Value, TValue Min, TValue Max);
    void Assign(const TPropertyObject& Source) override;
    std::optional<double> NumericValue() const override { return ToDouble(FValue); }
    // How the numbers of the range messages are formatted.
    virtual int32_t RangeValueKind() const { return Traits::ValueKind; }
    // Whether SetTypedValue checks the range.
    virtual bool ChecksRangeOnStore() const { return true; }
    static double ToDouble(TValue V);

  protected:
    std::string ValueText() const override;
    int32_t ValueStreamSize() const override { return 8 + 3 * static_cast<int32_t>(sizeof(TValue)); }
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;
    TValue FValue;
    TValue FMin;
    TValue FMax;
};

// The integer kinds with the virtual Integer accessors.
template <class Traits>
class TPr_IntegerNumber : public TPr_RangedNumber<Traits, TPr_CustomNumInteger> {
  public:
    using TPr_RangedNumber<Traits, TPr_CustomNumInteger>::TPr_RangedNumber;
    int32_t GetValue() const override { return this->FValue; }
    bool SetValue(int32_t X) override;
    int32_t GetMax() const override { return this->FMax; }
    bool SetMax(int32_t X) override;
    int32_t GetMin() const override { return this->FMin; }
    bool SetMin(int32_t X) override;
    bool SetValueAndRange(int32_t Value, int32_t Min, int32_t Max) override;
};

// The real kinds with the virtual Double accessors.
template <class Traits>
class TPr_RealNumber : public TPr_RangedNumber<Traits, TPr_CustomNumReal> {
  public:
    using TPr_RangedNumber<Traits, TPr_CustomNumReal>::TPr_RangedNumber;
    double GetValue() const override { return this->ToDouble(this->FValue); }
    bool SetValue(double X) override;
    double GetMax() const override { return this->ToDouble(this->FMax); }
    bool SetMax(double X) override;
    double GetMin() const override { return this->ToDouble(this->FMin); }
    bool SetMin(double X) override;
    bool SetValueAndRange(double Value, double Min, double Max) override;
};

// The date, time and cardinal kinds: value transfer between the date kinds.
template <class Traits>
class TPr_DateNumber : public TPr_RangedNumber<Traits, TPr_CustomNum> {
  public:
    using TPr_RangedNumber<Traits, TPr_CustomNum>::TPr_RangedNumber;
    using TValue = typename Traits::Type;
    bool SetValueAndRange(TValue Value, TValue Min, TValue Max) {
        return this->SetTypedValueAndRange(Value, Min, Max);
    }
    bool AssignValue(const TCustomPropertyObject& Source) override;
};

using TPr_Byte = TPr_IntegerNumber<TByteTraits>;
using TPr_SmallInt = TPr_IntegerNumber<TSmallIntTraits>;
using TPr_LongInt = TPr_IntegerNumber<TLongIntTraits>;
using TPr_Single = TPr_RealNumber<TSingleTraits>;
using TPr_Double = TPr_RealNumber<TDoubleTraits>;
using TPr_Money = TPr_RealNumber<TMoneyTraits>;
using TPr_Date = TPr_DateNumber<TDateTraits>;
using TPr_Time = TPr_DateNumber<TTimeTraits>;
using TPr_Cardinal = TPr_DateNumber<TCardinalTraits>;

// Date and time with a display mode: 1 date, 2 time, 3 date and time, other numbers with three
// decimals. SetTypedValue checks the range only in mode 4.
class TPr_DateTime : public TPr_DateNumber<TDateTimeTraits> {
  public:
    TPr_DateTime(TUniversalObject* Owner, int32_t Id, std::string Name);
    uint8_t Mode() const { return FMode; }
    void SetMode(uint8_t Value);
    int32_t RangeValueKind() const override { return FMode; }
    bool ChecksRangeOnStore() const override { return FMode == 4; }
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override;
    int32_t ValueStreamSize() const override { return 33; }
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;

  private:
    uint8_t FMode = 0;
};

// A short numeric or date property: Value only, checked against the definition TFull when linked.
template <class Traits, class Base, class TFull>
class TPr_Number_Short : public Base {
  public:
    using TValue = typename Traits::Type;

    TPr_Number_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    TValue GetTypedValue() const { return FValue; }
    // With a definition, the range checks of the definition; without one, stored as it is.
    bool SetTypedValue(TValue X);
    // The linked definition when it is of the matching full class.
    const TFull* TypedDefinition() const { return dynamic_cast<const TFull*>(this->Definition()); }
    int32_t CompareValue(const TCustomPropertyObject& Other) const override;
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;
    std::optional<double> NumericValue() const override { return TFull::ToDouble(FValue); }

  protected:
    std::string ValueText() const override;
    int32_t ValueStreamSize() const override { return static_cast<int32_t>(sizeof(TValue)); }
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;
    TValue FValue;
};

template <class Traits>
class TPr_IntegerNumber_Short
    : public TPr_Number_Short<Traits, TPr_CustomNumInteger_Short, TPr_IntegerNumber<Traits>> {
  public:
    using TPr_Number_Short<Traits, TPr_CustomNumInteger_Short, TPr_IntegerNumber<Traits>>::TPr_Number_Short;
    int32_t GetValue() const override { return this->FValue; }
    bool SetValue(int32_t X) override;
};

template <class Traits>
class TPr_RealNumber_Short
    : public TPr_Number_Short<Traits, TPr_CustomNumReal_Short, TPr_RealNumber<Traits>> {
  public:
    using TPr_Number_Short<Traits, TPr_CustomNumReal_Short, TPr_RealNumber<Traits>>::TPr_Number_Short;
    double GetValue() const override { return TPr_RealNumber<Traits>::ToDouble(this->FValue); }
    bool SetValue(double X) override;
};

template <class Traits, class TFull>
class TPr_DateNumber_Short : public TPr_Number_Short<Traits, TPr_CustomNum_Short, TFull> {
  public:
    using TPr_Number_Short<Traits, TPr_CustomNum_Short, TFull>::TPr_Number_Short;
    bool AssignValue(const TCustomPropertyObject& Source) override;
};

using TPr_Byte_Short = TPr_IntegerNumber_Short<TByteTraits>;
using TPr_SmallInt_Short = TPr_IntegerNumber_Short<TSmallIntTraits>;
using TPr_LongInt_Short = TPr_IntegerNumber_Short<TLongIntTraits>;
using TPr_Single_Short = TPr_RealNumber_Short<TSingleTraits>;
using TPr_Double_Short = TPr_RealNumber_Short<TDoubleTraits>;
using TPr_Money_Short = TPr_RealNumber_Short<TMoneyTraits>;
using TPr_Date_Short = TPr_DateNumber_Short<TDateTraits, TPr_Date>;
using TPr_Time_Short = TPr_DateNumber_Short<TTimeTraits, TPr_Time>;
using TPr_DateTime_Short = TPr_DateNumber_Short<TDateTimeTraits, TPr_DateTime>;
using TPr_Cardinal_Short = TPr_DateNumber_Short<TCardinalTraits, TPr_Cardinal>;

// ---- boolean ----

class TPr_Boolean : public TPropertyObject {
  public:
    TPr_Boolean(TUniversalObject* Owner, int32_t Id, std::string Name);
    bool GetBoolean() const { return FValue; }
    void SetBoolean(bool Value);
    std::optional<bool> BooleanValue() const override { return FValue; }
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void Assign(const TPropertyObject& Source) override;

  protected:
    std::string ValueText() const override { return BooleanToText(FValue); }
    int32_t ValueStreamSize() const override { return 1; }
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;

  private:
    bool FValue = false;
};

class TPr_Boolean_Short : public TPropertyObject_Short {
  public:
    TPr_Boolean_Short(TUniversalObject* Owner, TPropertyObject* Definition);
    bool GetBoolean() const { return FValue; }
    void SetBoolean(bool Value);
    std::optional<bool> BooleanValue() const override { return FValue; }
    int32_t CompareValue(const TCustomPropertyObject& Other) const override;
    bool AssignValue(const TCustomPropertyObject& Source) override;
    void TakeDefault() override;
    void Assign(const TPropertyObject_Short& Source) override;

  protected:
    std::string ValueText() const override { return BooleanToText(FValue); }
    int32_t ValueStreamSize() const override { return 1; }
    void WriteValue(TStream& Stream, int32_t Version) const override;
    void ReadValue(TStream& Stream, int32_t Version) override;

  private:
    bool FValue = false;
};

}  // namespace zeth
