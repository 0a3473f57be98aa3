/*
 * Implements the scalar property kinds of the object store: full-length and fixed-length text, the
 * numeric kinds (integer, real, money, date, time, date-time, cardinal) and boolean. Each kind
 * comes as a full property, which has an id, a name and, for numbers, its own minimum and maximum,
 * and as a short property bound to a definition. The short property checks its value against the
 * definition's limits and takes its default from it. Setters check the argument, convert it to the
 * stored type, check the range, store the value and call SetModified. ReadValue must read fields
 * in exactly the order WriteValue writes them, and some fields depend on the stream version.
 * RegisterScalarPropertyKinds puts a full and a short factory for each kind into the kind table.
 */
#include "objectstore/ScalarKinds.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

#include "objectstore/PropertyKindTable.h"
#include "objectstore/StoreDates.h"
#include "objectstore/StreamIO.h"
#include "objectstore/TextCodec.h"

namespace zeth {

namespace {

// Picks the stream writer for the stored type at compile time; any type not listed falls through
// to WriteDouble. ReadNumber below must keep the same mapping, or values read back with the wrong
// width.
template <class T>
void WriteNumber(TStream& Stream, T Value) {
    if constexpr (std::is_same_v<T, uint8_t>)
        Stream.WriteByte(Value);
    else if constexpr (std::is_same_v<T, int16_t>)
        Stream.WriteI16(Value);
    else if constexpr (std::is_same_v<T, int32_t>)
        Stream.WriteI32(Value);
    else if constexpr (std::is_same_v<T, uint32_t>)
        Stream.WriteU32(Value);
    else if constexpr (std::is_same_v<T, int64_t>)
        Stream.WriteI64(Value);
    else if constexpr (std::is_same_v<T, float>)
        Stream.WriteSingle(Value);
    else
        Stream.WriteDouble(Value);
}

template <class T>
T ReadNumber(TStream& Stream) {
    // Mirrors WriteNumber type for type, so a value written with one stored type reads back only
    // with that same type.
    if constexpr (std::is_same_v<T, uint8_t>)
        return Stream.ReadByte();
    else if constexpr (std::is_same_v<T, int16_t>)
        return Stream.ReadI16();
    else if constexpr (std::is_same_v<T, int32_t>)
        return Stream.ReadI32();
    else if constexpr (std::is_same_v<T, uint32_t>)
        return Stream.ReadU32();
    else if constexpr (std::is_same_v<T, int64_t>)
        return Stream.ReadI64();
    else if constexpr (std::is_same_v<T, float>)
        return Stream.ReadSingle();
    else
        return Stream.ReadDouble();
}

// Whether an Integer or Double argument of the virtual setters fits the kind's type.
template <class Traits>
bool InDomain(double X) {
    // Kinds without a case, such as LongInt, Double and the date kinds, accept any argument. Byte
    // and SmallInt truncate toward zero before the check, so 255.9 is tested as 255.
    switch (Traits::Kind) {
        case TPropertyKind::pkByte:
            return IsByteValue(static_cast<int64_t>(X));
        case TPropertyKind::pkSmallInt:
            return IsSmallIntValue(static_cast<int64_t>(X));
        case TPropertyKind::pkSingle:
            return IsSingleValue(X);
        case TPropertyKind::pkMoney:
            return IsMoneyValue(X);
        default:
            return true;
    }
}

// The stored form of a Double argument; for money the amount times 10000, rounded half to even.
// Empty when the scaled amount does not fit 64 bits.
template <class Traits>
std::optional<typename Traits::Type> ToStored(double X) {
    using T = typename Traits::Type;
    if constexpr (std::is_same_v<T, int64_t>) {
        const long double scaled = std::nearbyintl(static_cast<long double>(X) * 10000.0L);
        // A NaN argument fails both comparisons and so also returns empty. Example: X = 12.34567
        // gives 123456.7, which rounds to 123457 and is stored.
        if (!(scaled >= -9223372036854775807.0L && scaled <= 9223372036854775807.0L)) return std::nullopt;
        return static_cast<int64_t>(scaled);
    } else {
        // Non-money kinds take a plain cast, so a Single stores the nearest float to X.
        return static_cast<T>(X);
    }
}

// A stored value in extended precision (money: the amount), to tell whether a setter stored its
// argument exactly.
template <class T>
long double ExactAmount(T Value) {
    if constexpr (std::is_same_v<T, int64_t>)
        return static_cast<long double>(Value) / 10000.0L;
    else
        return static_cast<long double>(Value);
}

// Error texts that RefuseLimit shows when a change to a limit is refused.
const char* const kNewMinimumTooHigh =
    "Der neue Minimalwert ist größer als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen Wert, "
    "bevor der "
    "Minimalwert auf den gewünschten Wert gesetzt werden kann.";
const char* const kNewMaximumTooLow =
    "Der neue Maximalwert ist kleiner als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen Wert, "
    "bevor der "
    "Minimalwert auf den gewünschten Wert gesetzt werden kann.";
const char* const kMaximumBelowMinimum = "Der neue Maximalwert ist kleiner als der neue Minimalwert!";

// The message appears only while RangeMessages() is on. The result is always false, so a setter
// can return it directly as its refusal.
bool RefuseLimit(const char* Text) {
    if (RangeMessages()) ShowStoreMessage(Text, TMsgDlgType::mtError, TMsgDlgButtons::OK, 0);
    return false;
}

// Used to screen sources in AssignValue; an integer property accepts only these three kinds.
bool IsIntegerKind(TPropertyKind Kind) {
    return Kind == TPropertyKind::pkByte || Kind == TPropertyKind::pkSmallInt ||
           Kind == TPropertyKind::pkLongInt;
}

// Includes the integer kinds, so a real property also accepts an integer source, but an integer
// property accepts no real source.
bool IsRealKind(TPropertyKind Kind) {
    return IsIntegerKind(Kind) || Kind == TPropertyKind::pkSingle || Kind == TPropertyKind::pkDouble ||
           Kind == TPropertyKind::pkMoney;
}

// The value a date kind takes from Source: the date (part), the time (part) or the value unchanged.
std::optional<double> DateSourceValue(TPropertyKind Target, const TCustomPropertyObject& Source) {
    // A source with no numeric value yields empty for every target kind.
    const std::optional<double> value = Source.NumericValue();
    if (!value) return std::nullopt;
    const TPropertyKind kind = Source.Kind();
    switch (Target) {
        case TPropertyKind::pkDate:
            if (kind == TPropertyKind::pkDate) return value;
            // A date-time source narrowed to a date keeps only what DateOf returns. A date source
            // offered to a time target, or a time source offered to a date target, yields empty.
            if (kind == TPropertyKind::pkDateTime) return DateOf(*value);
            return std::nullopt;
        case TPropertyKind::pkTime:
            if (kind == TPropertyKind::pkTime) return value;
            if (kind == TPropertyKind::pkDateTime) return TimeOf(*value);
            return std::nullopt;
        case TPropertyKind::pkDateTime:
            if (kind == TPropertyKind::pkDate || kind == TPropertyKind::pkTime ||
                kind == TPropertyKind::pkDateTime)
                return value;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The text of any text kind, full or short.
std::optional<std::string> TextOf(const TCustomPropertyObject& Source) {
    // The kind is checked first. The casts then cover TPr_CharN and TPr_CharN_Short, since they
    // derive from the two text classes.
    if (!IsTextKind(Source.Kind())) return std::nullopt;
    if (const auto* full = dynamic_cast<const TPr_Text*>(&Source)) return full->Text();
    if (const auto* shortText = dynamic_cast<const TPr_Text_Short*>(&Source)) return shortText->Text();
    return std::nullopt;
}

// Gives the starting value of a new number. Only double-typed kinds reach the switch.
template <class T>
T InitialValue(TPropertyKind Kind) {
    if constexpr (std::is_same_v<T, double>) {
        // Only the time kinds start at the clock; reading it for every number made creating
        // documents measurably slower.
        switch (Kind) {
            case TPropertyKind::pkDate:
                return Today();
            case TPropertyKind::pkTime: {
                TDateTime now = Now();
                StripMilliseconds(now);
                return now;
            }
            case TPropertyKind::pkDateTime: {
                TDateTime now = Now();
                StripMillisecondsKeepDate(now);
                return now;
            }
            default:
                return 0.0;
        }
    } else {
        // Integer and money kinds start at a value-initialized zero.
        return T{};
    }
}

// Value is the number in double form (for money, the amount), and Raw is the stored value.
// Example: money stored as 12345 reaches here as Value 1.2345 and hits the money case, so it
// prints through FloatToStrGeneral and not as the integer 12345.
template <class T>
std::string NumberText(TPropertyKind Kind, double Value, T Raw) {
    switch (Kind) {
        case TPropertyKind::pkDate:
            return FormatShortDate(Value);
        case TPropertyKind::pkTime:
            return FormatLongTime(Value);
        case TPropertyKind::pkDateTime:
            return FormatDateTime(Value);
        case TPropertyKind::pkSingle:
        case TPropertyKind::pkDouble:
        case TPropertyKind::pkMoney:
            return FloatToStrGeneral(Value);
        default:
            // Kinds without a case print their raw integer exactly, which keeps a large integer
            // from going through double formatting.
            if constexpr (std::is_integral_v<T>) return std::to_string(Raw);
            return FloatToStrGeneral(Value);
    }
}

// The text fields of the text kinds: the text and, from version 11 on, its attribute.
void WriteTextFields(TStream& Stream, const std::string& Text, int16_t Attribute, int32_t Version) {
    // WriteString gets the version, so how the text is encoded can also depend on it.
    WriteString(Stream, Text, Version);
    Stream.WriteI16(Attribute);
}

void ReadTextFields(TStream& Stream, std::string& Text, int16_t& Attribute, int32_t Version) {
    ReadString(Stream, Text, Version);
    // Streams older than version 11 carry no attribute, so -1 is set in its place.
    Attribute = Version > 10 ? Stream.ReadI16() : -1;
}

// The maximum length of the fixed-length kinds, stored from version 16 on; a stored length beyond
// the 32-bit range keeps the class's length.
void WriteMaxLength(TStream& Stream, int32_t MaxLength, int32_t Version) {
    // MaxLength is written as unsigned; a negative value would be read back as a large number and
    // then ignored by ReadMaxLength.
    if (Version >= 16) Stream.WriteU32(static_cast<uint32_t>(MaxLength));
}

void ReadMaxLength(TStream& Stream, int32_t& MaxLength, int32_t Version) {
    // Before version 16 nothing is stored, so the length set by the constructor from the kind
    // stays.
    if (Version < 16) return;
    const uint32_t length = Stream.ReadU32();
    if (length <= static_cast<uint32_t>(INT32_MAX)) MaxLength = static_cast<int32_t>(length);
}

// Compares under the collation of the current C locale. The result is clamped to -1, 0 or 1, which
// keeps it apart from the -2 that CompareValue returns for a mismatched type.
int32_t CompareTexts(const std::string& A, const std::string& B) {
    const int c = std::strcoll(A.c_str(), B.c_str());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

// Limits the text to MaxLength UTF-16 code units, not UTF-8 bytes. A negative limit counts as 0,
// and text that already fits is returned unchanged without re-encoding.
std::string CutText(const std::string& Text, int32_t MaxLength) {
    if (MaxLength < 0) MaxLength = 0;
    std::u16string wide = Utf8ToUtf16(Text);
    if (wide.size() <= static_cast<size_t>(MaxLength)) return Text;
    size_t n = static_cast<size_t>(MaxLength);
    // If the last kept unit is a high surrogate (0xD800 to 0xDBFF), it is dropped so no half pair
    // remains. Example: MaxLength 3 on text whose third unit starts a surrogate pair keeps 2
    // units.
    if (n > 0 && wide[n - 1] >= 0xD800 && wide[n - 1] <= 0xDBFF) --n;
    wide.resize(n);
    return Utf16ToUtf8(wide);
}

// ---- text ----

TPr_Text::TPr_Text(TUniversalObject* Owner, int32_t Id, std::string Name, TPropertyKind Kind)
    : TPropertyObject(Kind, Owner, Id, std::move(Name)) {}

// Subclasses override this to cut the text, so AssignValue, which goes through SetText, respects
// their limit.
void TPr_Text::SetText(const std::string& Value) {
    FText = Value;
    SetModified();
}

// Accepts any text kind, full or short, and refuses everything else without changing the value.
bool TPr_Text::AssignValue(const TCustomPropertyObject& Source) {
    const std::optional<std::string> text = TextOf(Source);
    if (!text) return false;
    SetText(*text);
    return true;
}

void TPr_Text::Assign(const TPropertyObject& Source) {
    // Demands the exact same dynamic type, so a TPr_CharN cannot be assigned from a plain
    // TPr_Text, or the other way round.
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    const auto& source = static_cast<const TPr_Text&>(Source);
    FText = source.FText;
    FTextAttribute = source.FTextAttribute;
    // The text and attribute are copied directly, not through SetText, so no cutting applies here.
    AssignNamedHeader(Source);
}

int32_t TPr_Text::ValueStreamSize() const {
    // Counts the UTF-16 length of the text, not its UTF-8 bytes, plus a fixed 6.
    return 6 + static_cast<int32_t>(Utf16Length(FText));
}

void TPr_Text::WriteValue(TStream& Stream, int32_t Version) const {
    WriteTextFields(Stream, FText, FTextAttribute, Version);
}

void TPr_Text::ReadValue(TStream& Stream, int32_t Version) {
    ReadTextFields(Stream, FText, FTextAttribute, Version);
}

// The maximum length starts at the length that GetCharNLength gives for the kind; a stream of
// version 16 or later may replace it in ReadValue.
TPr_CharN::TPr_CharN(TUniversalObject* Owner, int32_t Id, std::string Name, TPropertyKind Kind)
    : TPr_Text(Owner, Id, std::move(Name), Kind), FMaxLength(GetCharNLength(Kind)) {}

void TPr_CharN::SetText(const std::string& Value) {
    // Every path through SetText is cut to the current maximum length, including the cross-kind
    // assignment in AssignValue.
    TPr_Text::SetText(CutText(Value, FMaxLength));
}

void TPr_CharN::Assign(const TPropertyObject& Source) {
    // The base Assign throws EInvalidCast unless Source has this exact type, so the cast that
    // follows only ever sees a TPr_CharN.
    TPr_Text::Assign(Source);
    FMaxLength = static_cast<const TPr_CharN&>(Source).FMaxLength;
}

int32_t TPr_CharN::ValueStreamSize() const {
    // Adds the 4 bytes of the unsigned length written by WriteMaxLength.
    return TPr_Text::ValueStreamSize() + 4;
}

void TPr_CharN::WriteValue(TStream& Stream, int32_t Version) const {
    // The text fields come first and the length after them; ReadValue reads them in the same
    // order.
    TPr_Text::WriteValue(Stream, Version);
    WriteMaxLength(Stream, FMaxLength, Version);
}

void TPr_CharN::ReadValue(TStream& Stream, int32_t Version) {
    TPr_Text::ReadValue(Stream, Version);
    ReadMaxLength(Stream, FMaxLength, Version);
}

TPr_Text_Short::TPr_Text_Short(TUniversalObject* Owner, TPropertyObject* Definition, TPropertyKind Kind)
    : TPropertyObject_Short(Kind, Owner, Definition) {}

void TPr_Text_Short::SetText(const std::string& Value) {
    FText = Value;
    SetModified();
}

// The dynamic_cast lets a short text compare with a fixed-length short text as well. Any other
// kind yields -2.
int32_t TPr_Text_Short::CompareValue(const TCustomPropertyObject& Other) const {
    const auto* other = dynamic_cast<const TPr_Text_Short*>(&Other);
    return other ? CompareTexts(FText, other->FText) : -2;
}

bool TPr_Text_Short::AssignValue(const TCustomPropertyObject& Source) {
    const std::optional<std::string> text = TextOf(Source);
    if (!text) return false;
    SetText(*text);
    return true;
}

void TPr_Text_Short::TakeDefault() {
    // Any full text definition qualifies, including a TPr_CharN. With no such definition, the
    // current text and attribute stay as they are.
    if (const auto* definition = dynamic_cast<const TPr_Text*>(Definition())) {
        FText = definition->Text();
        FTextAttribute = definition->TextAttribute();
    }
}

void TPr_Text_Short::Assign(const TPropertyObject_Short& Source) {
    // Requires the exact dynamic type; on a mismatch it throws before anything is copied.
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    const auto& source = static_cast<const TPr_Text_Short&>(Source);
    FText = source.FText;
    FTextAttribute = source.FTextAttribute;
    AssignHeader(Source);
}

int32_t TPr_Text_Short::ValueStreamSize() const {
    return 6 + static_cast<int32_t>(Utf16Length(FText));
}

void TPr_Text_Short::WriteValue(TStream& Stream, int32_t Version) const {
    WriteTextFields(Stream, FText, FTextAttribute, Version);
}

void TPr_Text_Short::ReadValue(TStream& Stream, int32_t Version) {
    ReadTextFields(Stream, FText, FTextAttribute, Version);
}

TPr_CharN_Short::TPr_CharN_Short(TUniversalObject* Owner, TPropertyObject* Definition, TPropertyKind Kind)
    : TPr_Text_Short(Owner, Definition, Kind), FMaxLength(GetCharNLength(Kind)) {}

void TPr_CharN_Short::SetText(const std::string& Value) {
    // Cuts to this short property's own FMaxLength, which comes from the kind and may be replaced
    // from the stream.
    TPr_Text_Short::SetText(CutText(Value, FMaxLength));
}

int32_t TPr_CharN_Short::ValueStreamSize() const {
    return TPr_Text_Short::ValueStreamSize() + 4;
}

void TPr_CharN_Short::WriteValue(TStream& Stream, int32_t Version) const {
    TPr_Text_Short::WriteValue(Stream, Version);
    WriteMaxLength(Stream, FMaxLength, Version);
}

void TPr_CharN_Short::ReadValue(TStream& Stream, int32_t Version) {
    TPr_Text_Short::ReadValue(Stream, Version);
    ReadMaxLength(Stream, FMaxLength, Version);
}

// ---- number bases ----

bool TPr_CustomNumInteger::AssignValue(const TCustomPropertyObject& Source) {
    // Only Byte, SmallInt and LongInt sources qualify. The value is truncated to int32 and passed
    // to the virtual SetValue, which runs the target kind's domain and range checks.
    if (!IsIntegerKind(Source.Kind()) || !Source.NumericValue()) return false;
    SetValue(static_cast<int32_t>(*Source.NumericValue()));
    return true;
}

bool TPr_CustomNumReal::AssignValue(const TCustomPropertyObject& Source) {
    // The double goes to SetValue unchanged, so an integer source is converted by the target's own
    // rules, such as money scaling.
    if (!IsRealKind(Source.Kind()) || !Source.NumericValue()) return false;
    SetValue(*Source.NumericValue());
    return true;
}

bool TPr_CustomNumInteger_Short::AssignValue(const TCustomPropertyObject& Source) {
    if (!IsIntegerKind(Source.Kind()) || !Source.NumericValue()) return false;
    SetValue(static_cast<int32_t>(*Source.NumericValue()));
    return true;
}

bool TPr_CustomNumReal_Short::AssignValue(const TCustomPropertyObject& Source) {
    if (!IsRealKind(Source.Kind()) || !Source.NumericValue()) return false;
    SetValue(*Source.NumericValue());
    return true;
}

// ---- full numbers ----

template <class Traits, class Base>
TPr_RangedNumber<Traits, Base>::TPr_RangedNumber(TUniversalObject* Owner, int32_t Id, std::string Name)
    : Base(Traits::Kind, Owner, Id, std::move(Name)),
      FValue(InitialValue<TValue>(Traits::Kind)),
      FMin(Traits::Low()),
      FMax(Traits::High()) {}

// Brings any stored value onto a double scale for range checks, comparisons and text. An int64
// (money) is divided by 10000 in long double first, so 12345 becomes 1.2345.
template <class Traits, class Base>
double TPr_RangedNumber<Traits, Base>::ToDouble(TValue V) {
    if constexpr (std::is_same_v<TValue, int64_t>)
        return static_cast<double>(static_cast<long double>(V) / 10000.0L);
    else
        return static_cast<double>(V);
}

template <class Traits, class Base>
bool TPr_RangedNumber<Traits, Base>::SetTypedValue(TValue X) {
    // When range checking on store is off, any value of the stored type is accepted. When it is
    // on, a value outside the property's own limits is refused and left unstored.
    if (ChecksRangeOnStore()) {
        if (!CheckMinValue(RangeValueKind(), ToDouble(X), ToDouble(FMin))) return false;
        if (!CheckMaxValue(RangeValueKind(), ToDouble(X), ToDouble(FMax))) return false;
    }
    FValue = X;
    this->SetModified();
    return true;
}

template <class Traits, class Base>
bool TPr_RangedNumber<Traits, Base>::SetTypedMin(TValue X) {
    // Written as a negated comparison so that a NaN limit is refused as well. The new minimum may
    // not lie above the current value.
    if (!(ToDouble(X) <= ToDouble(FValue))) return RefuseLimit(kNewMinimumTooHigh);
    FMin = X;
    this->SetModified();
    return true;
}

template <class Traits, class Base>
bool TPr_RangedNumber<Traits, Base>::SetTypedMax(TValue X) {
    // Same rule as SetTypedMin, mirrored: a new maximum below the current value, or a NaN, is
    // refused with a message.
    if (!(ToDouble(X) >= ToDouble(FValue))) return RefuseLimit(kNewMaximumTooLow);
    FMax = X;
    this->SetModified();
    return true;
}

template <class Traits, class Base>
bool TPr_RangedNumber<Traits, Base>::SetTypedValueAndRange(TValue Value, TValue Min, TValue Max) {
    // All three values are checked before any is stored, so the range can move past the current
    // value in one step. Example: value 5 with limits 0 and 10 cannot take the limits 20 and 30
    // one at a time, but can take value 25 with both limits here.
    if (!(ToDouble(Max) >= ToDouble(Min))) return RefuseLimit(kMaximumBelowMinimum);
    if (!CheckMinValue(RangeValueKind(), ToDouble(Value), ToDouble(Min))) return false;
    if (!CheckMaxValue(RangeValueKind(), ToDouble(Value), ToDouble(Max))) return false;
    FValue = Value;
    FMin = Min;
    FMax = Max;
    this->SetModified();
    return true;
}

template <class Traits, class Base>
void TPr_RangedNumber<Traits, Base>::Assign(const TPropertyObject& Source) {
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    const auto& source = static_cast<const TPr_RangedNumber&>(Source);
    // Going through SetTypedValueAndRange checks the source's value against its limits as a set,
    // instead of raw field copies.
    SetTypedValueAndRange(source.FValue, source.FMin, source.FMax);
    this->NumLong1 = source.NumLong1;
    this->NumLong2 = source.NumLong2;
    this->AssignNamedHeader(Source);
}

template <class Traits, class Base>
std::string TPr_RangedNumber<Traits, Base>::ValueText() const {
    return NumberText(Traits::Kind, ToDouble(FValue), FValue);
}

template <class Traits, class Base>
void TPr_RangedNumber<Traits, Base>::WriteValue(TStream& Stream, int32_t /*Version*/) const {
    // Fixed order: NumLong1, NumLong2, value, minimum, maximum. The version is not used, and
    // ReadValue must keep the same order.
    Stream.WriteU32(this->NumLong1);
    Stream.WriteU32(this->NumLong2);
    WriteNumber(Stream, FValue);
    WriteNumber(Stream, FMin);
    WriteNumber(Stream, FMax);
}

template <class Traits, class Base>
void TPr_RangedNumber<Traits, Base>::ReadValue(TStream& Stream, int32_t /*Version*/) {
    this->NumLong1 = Stream.ReadU32();
    this->NumLong2 = Stream.ReadU32();
    FValue = ReadNumber<TValue>(Stream);
    FMin = ReadNumber<TValue>(Stream);
    FMax = ReadNumber<TValue>(Stream);
}

template <class Traits>
bool TPr_IntegerNumber<Traits>::SetValue(int32_t X) {
    // The argument is checked against the kind's type before the cast, so 300 for a Byte is
    // refused rather than wrapped.
    if (!InDomain<Traits>(X)) return false;
    this->SetTypedValue(static_cast<typename Traits::Type>(X));
    // Reports whether the stored value now equals X. When the range check refuses, the old value
    // stays, and the result is false unless it was already X.
    return this->FValue == X;
}

template <class Traits>
bool TPr_IntegerNumber<Traits>::SetMax(int32_t X) {
    if (!InDomain<Traits>(X)) return false;
    this->SetTypedMax(static_cast<typename Traits::Type>(X));
    // Same pattern as SetValue: the result tells whether FMax now equals X, which SetTypedMax may
    // have refused.
    return this->FMax == X;
}

template <class Traits>
bool TPr_IntegerNumber<Traits>::SetMin(int32_t X) {
    if (!InDomain<Traits>(X)) return false;
    this->SetTypedMin(static_cast<typename Traits::Type>(X));
    return this->FMin == X;
}

template <class Traits>
bool TPr_IntegerNumber<Traits>::SetValueAndRange(int32_t Value, int32_t Min, int32_t Max) {
    // All three arguments must fit the kind before any of them is cast.
    if (!InDomain<Traits>(Value) || !InDomain<Traits>(Min) || !InDomain<Traits>(Max)) return false;
    using T = typename Traits::Type;
    return this->SetTypedValueAndRange(static_cast<T>(Value), static_cast<T>(Min), static_cast<T>(Max));
}

template <class Traits>
bool TPr_RealNumber<Traits>::SetValue(double X) {
    // Domain check first, then conversion. Money refuses amounts whose scaled form does not fit 64
    // bits.
    if (!InDomain<Traits>(X)) return false;
    const auto stored = ToStored<Traits>(X);
    if (!stored) return false;
    this->SetTypedValue(*stored);
    // True only when the stored value equals X exactly. Money 12.34567 is stored as 123457 and
    // reads back as 12.3457, so the result is false although a value was stored. A Single given
    // 0.1 also returns false, because the float differs from the double.
    return ExactAmount(this->FValue) == static_cast<long double>(X);
}

template <class Traits>
bool TPr_RealNumber<Traits>::SetMax(double X) {
    if (!InDomain<Traits>(X)) return false;
    const auto stored = ToStored<Traits>(X);
    if (!stored) return false;
    this->SetTypedMax(*stored);
    return ExactAmount(this->FMax) == static_cast<long double>(X);
}

template <class Traits>
bool TPr_RealNumber<Traits>::SetMin(double X) {
    if (!InDomain<Traits>(X)) return false;
    const auto stored = ToStored<Traits>(X);
    if (!stored) return false;
    this->SetTypedMin(*stored);
    return ExactAmount(this->FMin) == static_cast<long double>(X);
}

template <class Traits>
bool TPr_RealNumber<Traits>::SetValueAndRange(double Value, double Min, double Max) {
    // Any argument outside the domain or beyond 64-bit money refuses the whole call with nothing
    // changed.
    if (!InDomain<Traits>(Value) || !InDomain<Traits>(Min) || !InDomain<Traits>(Max)) return false;
    const auto value = ToStored<Traits>(Value);
    const auto min = ToStored<Traits>(Min);
    const auto max = ToStored<Traits>(Max);
    if (!value || !min || !max) return false;
    return this->SetTypedValueAndRange(*value, *min, *max);
}

template <class Traits>
bool TPr_DateNumber<Traits>::AssignValue(const TCustomPropertyObject& Source) {
    // Only date-family sources give a value, narrowed by DateSourceValue. The value then goes
    // through SetTypedValue and its range check.
    const std::optional<double> value = DateSourceValue(Traits::Kind, Source);
    if (!value) return false;
    this->SetTypedValue(static_cast<typename Traits::Type>(*value));
    return true;
}

TPr_DateTime::TPr_DateTime(TUniversalObject* Owner, int32_t Id, std::string Name)
    : TPr_DateNumber<TDateTimeTraits>(Owner, Id, std::move(Name)) {}

void TPr_DateTime::SetMode(uint8_t Value) {
    // Sets the mode with no check of its value and marks the property modified.
    FMode = Value;
    SetModified();
}

void TPr_DateTime::Assign(const TPropertyObject& Source) {
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    // FMode is copied before the base Assign; the base repeats the exact-type check and copies
    // value, limits and header.
    FMode = static_cast<const TPr_DateTime&>(Source).FMode;
    TPr_DateNumber<TDateTimeTraits>::Assign(Source);
}

std::string TPr_DateTime::ValueText() const {
    return FormatDateTime(FValue);
}

void TPr_DateTime::WriteValue(TStream& Stream, int32_t Version) const {
    TPr_DateNumber<TDateTimeTraits>::WriteValue(Stream, Version);
    // The mode is always written as one byte after the base fields, whatever the version.
    Stream.WriteByte(FMode);
}

void TPr_DateTime::ReadValue(TStream& Stream, int32_t Version) {
    TPr_DateNumber<TDateTimeTraits>::ReadValue(Stream, Version);
    if (Version > 10) {
        FMode = Stream.ReadByte();
    } else {
        // Streams older than version 11 stored the mode as 32 bits; a value above 255 does not fit
        // the byte and becomes 0.
        const uint32_t mode = Stream.ReadU32();
        FMode = mode <= 255 ? static_cast<uint8_t>(mode) : 0;
    }
}

// ---- short numbers ----

template <class Traits, class Base, class TFull>
TPr_Number_Short<Traits, Base, TFull>::TPr_Number_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : Base(Traits::Kind, Owner, Definition), FValue(InitialValue<TValue>(Traits::Kind)) {}

template <class Traits, class Base, class TFull>
bool TPr_Number_Short<Traits, Base, TFull>::SetTypedValue(TValue X) {
    // Range limits come from the definition only when it has the matching full type. Without one,
    // any value of the stored type is accepted.
    if (const TFull* definition = TypedDefinition()) {
        const int32_t kind = definition->RangeValueKind();
        // The definition's RangeValueKind decides how CheckMinValue and CheckMaxValue compare; the
        // short property has no limits of its own.
        if (!CheckMinValue(kind, TFull::ToDouble(X), TFull::ToDouble(definition->GetTypedMin())))
            return false;
        if (!CheckMaxValue(kind, TFull::ToDouble(X), TFull::ToDouble(definition->GetTypedMax())))
            return false;
    }
    FValue = X;
    this->SetModified();
    return true;
}

template <class Traits, class Base, class TFull>
int32_t TPr_Number_Short<Traits, Base, TFull>::CompareValue(const TCustomPropertyObject& Other) const {
    if (typeid(Other) != typeid(*this)) return -2;
    const auto& other = static_cast<const TPr_Number_Short&>(Other);
    return CompareFloat(TFull::ToDouble(FValue), TFull::ToDouble(other.FValue));
}

template <class Traits, class Base, class TFull>
void TPr_Number_Short<Traits, Base, TFull>::TakeDefault() {
    const TFull* definition = TypedDefinition();
    if (!definition) return;
    // Only double-typed kinds whose ValueKind is not rvkNumber can take a default from the clock;
    // all others copy the definition's value.
    if constexpr (std::is_same_v<TValue, double> && Traits::ValueKind != rvkNumber) {
        // With bit 3 of the definition set, the default is taken from the clock instead of the
        // stored value.
        if (definition->IsBitSet(3)) {
            TDateTime value = Now();
            if (Traits::Kind == TPropertyKind::pkDate) value = Today();
            if (Traits::Kind == TPropertyKind::pkTime) value = TimeOf(value);
            if (Traits::Kind == TPropertyKind::pkDateTime) {
                // For a date-time, the definition's RangeValueKind chooses: 1 takes today's date,
                // 2 takes only the time of day, and any other value keeps date and time without
                // milliseconds.
                const int32_t mode = definition->RangeValueKind();
                if (mode == 1)
                    value = Today();
                else if (mode == 2)
                    value = TimeOf(value);
                else
                    StripMillisecondsKeepDate(value);
            }
            // The clock value is clamped into the definition's limits, so a definition whose
            // maximum lies in the past gives that maximum.
            if (value < definition->GetTypedMin()) value = definition->GetTypedMin();
            if (value > definition->GetTypedMax()) value = definition->GetTypedMax();
            // For time, milliseconds are stripped after clamping, so even a value taken from a
            // limit loses them.
            if (Traits::Kind == TPropertyKind::pkTime) StripMilliseconds(value);
            FValue = value;
            return;
        }
    }
    FValue = definition->GetTypedValue();
}

template <class Traits, class Base, class TFull>
void TPr_Number_Short<Traits, Base, TFull>::Assign(const TPropertyObject_Short& Source) {
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    // Copies the value directly with no range check against the definition, then copies the
    // header.
    FValue = static_cast<const TPr_Number_Short&>(Source).FValue;
    this->AssignHeader(Source);
}

template <class Traits, class Base, class TFull>
std::string TPr_Number_Short<Traits, Base, TFull>::ValueText() const {
    return NumberText(Traits::Kind, TFull::ToDouble(FValue), FValue);
}

template <class Traits, class Base, class TFull>
void TPr_Number_Short<Traits, Base, TFull>::WriteValue(TStream& Stream, int32_t /*Version*/) const {
    // Only the value is streamed; the limits belong to the definition and are not repeated in each
    // short property.
    WriteNumber(Stream, FValue);
}

template <class Traits, class Base, class TFull>
void TPr_Number_Short<Traits, Base, TFull>::ReadValue(TStream& Stream, int32_t /*Version*/) {
    FValue = ReadNumber<TValue>(Stream);
}

template <class Traits>
bool TPr_IntegerNumber_Short<Traits>::SetValue(int32_t X) {
    // Same check and result as the full integer SetValue, but the range comes from the definition.
    if (!InDomain<Traits>(X)) return false;
    this->SetTypedValue(static_cast<typename Traits::Type>(X));
    return this->FValue == X;
}

template <class Traits>
bool TPr_RealNumber_Short<Traits>::SetValue(double X) {
    if (!InDomain<Traits>(X)) return false;
    const auto stored = ToStored<Traits>(X);
    if (!stored) return false;
    this->SetTypedValue(*stored);
    // Exact-match result as in the full SetValue: a rounded money amount or a narrowed Single
    // returns false even though a value was stored.
    return ExactAmount(this->FValue) == static_cast<long double>(X);
}

template <class Traits, class TFull>
bool TPr_DateNumber_Short<Traits, TFull>::AssignValue(const TCustomPropertyObject& Source) {
    // Same narrowing as the full date AssignValue, checked against the definition's limits.
    const std::optional<double> value = DateSourceValue(Traits::Kind, Source);
    if (!value) return false;
    this->SetTypedValue(static_cast<typename Traits::Type>(*value));
    return true;
}

// The template members are defined in this file, so every pairing of traits and base that other
// files use must be instantiated here, or linking fails.
template class TPr_RangedNumber<TByteTraits, TPr_CustomNumInteger>;
template class TPr_RangedNumber<TSmallIntTraits, TPr_CustomNumInteger>;
template class TPr_RangedNumber<TLongIntTraits, TPr_CustomNumInteger>;
template class TPr_RangedNumber<TSingleTraits, TPr_CustomNumReal>;
template class TPr_RangedNumber<TDoubleTraits, TPr_CustomNumReal>;
template class TPr_RangedNumber<TMoneyTraits, TPr_CustomNumReal>;
template class TPr_RangedNumber<TDateTraits, TPr_CustomNum>;
template class TPr_RangedNumber<TTimeTraits, TPr_CustomNum>;
template class TPr_RangedNumber<TDateTimeTraits, TPr_CustomNum>;
template class TPr_RangedNumber<TCardinalTraits, TPr_CustomNum>;
template class TPr_IntegerNumber<TByteTraits>;
template class TPr_IntegerNumber<TSmallIntTraits>;
template class TPr_IntegerNumber<TLongIntTraits>;
template class TPr_RealNumber<TSingleTraits>;
template class TPr_RealNumber<TDoubleTraits>;
template class TPr_RealNumber<TMoneyTraits>;
template class TPr_DateNumber<TDateTraits>;
template class TPr_DateNumber<TTimeTraits>;
template class TPr_DateNumber<TDateTimeTraits>;
template class TPr_DateNumber<TCardinalTraits>;
template class TPr_Number_Short<TByteTraits, TPr_CustomNumInteger_Short, TPr_Byte>;
template class TPr_Number_Short<TSmallIntTraits, TPr_CustomNumInteger_Short, TPr_SmallInt>;
template class TPr_Number_Short<TLongIntTraits, TPr_CustomNumInteger_Short, TPr_LongInt>;
template class TPr_Number_Short<TSingleTraits, TPr_CustomNumReal_Short, TPr_Single>;
template class TPr_Number_Short<TDoubleTraits, TPr_CustomNumReal_Short, TPr_Double>;
template class TPr_Number_Short<TMoneyTraits, TPr_CustomNumReal_Short, TPr_Money>;
template class TPr_Number_Short<TDateTraits, TPr_CustomNum_Short, TPr_Date>;
template class TPr_Number_Short<TTimeTraits, TPr_CustomNum_Short, TPr_Time>;
template class TPr_Number_Short<TDateTimeTraits, TPr_CustomNum_Short, TPr_DateTime>;
template class TPr_Number_Short<TCardinalTraits, TPr_CustomNum_Short, TPr_Cardinal>;
template class TPr_IntegerNumber_Short<TByteTraits>;
template class TPr_IntegerNumber_Short<TSmallIntTraits>;
template class TPr_IntegerNumber_Short<TLongIntTraits>;
template class TPr_RealNumber_Short<TSingleTraits>;
template class TPr_RealNumber_Short<TDoubleTraits>;
template class TPr_RealNumber_Short<TMoneyTraits>;
template class TPr_DateNumber_Short<TDateTraits, TPr_Date>;
template class TPr_DateNumber_Short<TTimeTraits, TPr_Time>;
template class TPr_DateNumber_Short<TDateTimeTraits, TPr_DateTime>;
template class TPr_DateNumber_Short<TCardinalTraits, TPr_Cardinal>;

// ---- boolean ----

TPr_Boolean::TPr_Boolean(TUniversalObject* Owner, int32_t Id, std::string Name)
    : TPropertyObject(TPropertyKind::pkBoolean, Owner, Id, std::move(Name)) {}

// Sets the value with no check and marks the property modified.
void TPr_Boolean::SetBoolean(bool Value) {
    FValue = Value;
    SetModified();
}

bool TPr_Boolean::AssignValue(const TCustomPropertyObject& Source) {
    // The source decides which values give a boolean; a source without one refuses the assignment
    // and leaves this value unchanged.
    const std::optional<bool> value = Source.BooleanValue();
    if (!value) return false;
    SetBoolean(*value);
    return true;
}

void TPr_Boolean::Assign(const TPropertyObject& Source) {
    // Exact-type check as in the other Assign methods, so no other kind converts into a boolean
    // here.
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    FValue = static_cast<const TPr_Boolean&>(Source).FValue;
    AssignNamedHeader(Source);
}

void TPr_Boolean::WriteValue(TStream& Stream, int32_t /*Version*/) const {
    // Stored as one byte: 1 for true, 0 for false.
    Stream.WriteByte(FValue ? 1 : 0);
}

void TPr_Boolean::ReadValue(TStream& Stream, int32_t /*Version*/) {
    // Any nonzero byte reads as true, so a stream with 2 reads back as true.
    FValue = Stream.ReadByte() != 0;
}

TPr_Boolean_Short::TPr_Boolean_Short(TUniversalObject* Owner, TPropertyObject* Definition)
    : TPropertyObject_Short(TPropertyKind::pkBoolean, Owner, Definition) {}

void TPr_Boolean_Short::SetBoolean(bool Value) {
    FValue = Value;
    SetModified();
}

int32_t TPr_Boolean_Short::CompareValue(const TCustomPropertyObject& Other) const {
    // Only another short boolean is comparable. True sorts above false, so true against false
    // gives 1.
    if (typeid(Other) != typeid(*this)) return -2;
    const bool other = static_cast<const TPr_Boolean_Short&>(Other).FValue;
    return FValue == other ? 0 : FValue ? 1 : -1;
}

bool TPr_Boolean_Short::AssignValue(const TCustomPropertyObject& Source) {
    const std::optional<bool> value = Source.BooleanValue();
    if (!value) return false;
    SetBoolean(*value);
    return true;
}

void TPr_Boolean_Short::TakeDefault() {
    // A definition that is not a full boolean leaves the current value unchanged.
    if (const auto* definition = dynamic_cast<const TPr_Boolean*>(Definition()))
        FValue = definition->GetBoolean();
}

void TPr_Boolean_Short::Assign(const TPropertyObject_Short& Source) {
    // Requires the exact dynamic type; on a mismatch it throws before the value is copied.
    if (typeid(Source) != typeid(*this)) throw EInvalidCast();
    FValue = static_cast<const TPr_Boolean_Short&>(Source).FValue;
    AssignHeader(Source);
}

void TPr_Boolean_Short::WriteValue(TStream& Stream, int32_t /*Version*/) const {
    // Same one-byte form as the full boolean.
    Stream.WriteByte(FValue ? 1 : 0);
}

void TPr_Boolean_Short::ReadValue(TStream& Stream, int32_t /*Version*/) {
    FValue = Stream.ReadByte() != 0;
}

// ---- kind table ----

namespace {

// Takes the kind as an argument so that one factory serves every fixed-length kind; the instance
// takes its maximum length from that kind.
std::unique_ptr<TPropertyObject> MakeCharN(TPropertyKind Kind, TUniversalObject* Owner, int32_t Id,
                                           const std::string& Name) {
    return std::make_unique<TPr_CharN>(Owner, Id, Name, Kind);
}

std::unique_ptr<TPropertyObject_Short> MakeCharNShort(TPropertyKind Kind, TUniversalObject* Owner,
                                                      TPropertyObject* Definition) {
    return std::make_unique<TPr_CharN_Short>(Owner, Definition, Kind);
}

}  // namespace

// Pairs each kind with its full factory and its short factory. Adding a scalar kind needs an entry
// here.
void RegisterScalarPropertyKinds(TPropertyKindTable& Table) {
    Table.Register(TPropertyKind::pkText, MakeFullProperty<TPr_Text>, MakeShortProperty<TPr_Text_Short>);
    // The kinds numbered 1 through 7 all get the fixed-length text factories, each taking its
    // length from GetCharNLength of its own kind.
    for (uint8_t kind = 1; kind <= 7; ++kind)
        Table.Register(static_cast<TPropertyKind>(kind), MakeCharN, MakeCharNShort);
    Table.Register(TPropertyKind::pkDate, MakeFullProperty<TPr_Date>, MakeShortProperty<TPr_Date_Short>);
    Table.Register(TPropertyKind::pkTime, MakeFullProperty<TPr_Time>, MakeShortProperty<TPr_Time_Short>);
    Table.Register(TPropertyKind::pkByte, MakeFullProperty<TPr_Byte>, MakeShortProperty<TPr_Byte_Short>);
    Table.Register(TPropertyKind::pkSmallInt, MakeFullProperty<TPr_SmallInt>,
                   MakeShortProperty<TPr_SmallInt_Short>);
    Table.Register(TPropertyKind::pkLongInt, MakeFullProperty<TPr_LongInt>,
                   MakeShortProperty<TPr_LongInt_Short>);
    Table.Register(TPropertyKind::pkSingle, MakeFullProperty<TPr_Single>,
                   MakeShortProperty<TPr_Single_Short>);
    Table.Register(TPropertyKind::pkDouble, MakeFullProperty<TPr_Double>,
                   MakeShortProperty<TPr_Double_Short>);
    Table.Register(TPropertyKind::pkMoney, MakeFullProperty<TPr_Money>, MakeShortProperty<TPr_Money_Short>);
    Table.Register(TPropertyKind::pkBoolean, MakeFullProperty<TPr_Boolean>,
                   MakeShortProperty<TPr_Boolean_Short>);
    Table.Register(TPropertyKind::pkDateTime, MakeFullProperty<TPr_DateTime>,
                   MakeShortProperty<TPr_DateTime_Short>);
    Table.Register(TPropertyKind::pkCardinal, MakeFullProperty<TPr_Cardinal>,
                   MakeShortProperty<TPr_Cardinal_Short>);
}

}  // namespace zeth
