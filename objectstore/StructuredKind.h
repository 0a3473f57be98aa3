// The frame every structured property kind shares: a full and a short class made from one
// template, differing only in what they hold. A kind is described by its traits:
//
//   Kind          the kind code
//   FullValue     what the full form holds
//   ShortValue    what the short form holds (often the same type)
//   Text          (optional) the fixed text form of the value
//
// A value type is made with its property when its setters must mark the property modified, and has
// StreamSize(), Write(Stream, Version), Read(Stream, Version) and CopyFrom(Value). It may also have
// Text(), AssignFrom(Property) (value transfer), Compare(Property) (short form only),
// BooleanValue(), ResetFlags(...), InMask(Mask) and RowsMatch(Query); the property forwards to
// whichever it has and otherwise behaves as its base class. A short form made with
// TPr_Structured_Short takes its default from its definition through TakeDefault(FullValue).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "objectstore/Property.h"
#include "objectstore/StoreExceptions.h"

namespace zeth {

// The value a property of Traits holds in the form of Base, made with the property when the value
// type takes it.
template <class V>
V MakeStructuredValue(TCustomPropertyObject& Property) {
    if constexpr (std::is_constructible_v<V, TCustomPropertyObject&>)
        return V(Property);
    else
        return V();
}

template <class Traits, class Base = TPropertyObject>
class TPr_Structured : public Base {
  public:
    static constexpr bool IsShort = std::is_base_of_v<TPropertyObject_Short, Base>;
    using TValue = std::conditional_t<IsShort, typename Traits::ShortValue, typename Traits::FullValue>;
    using TAssignSource = std::conditional_t<IsShort, TPropertyObject_Short, TPropertyObject>;

    TPr_Structured(TUniversalObject* Owner, std::int32_t Id, std::string Name) requires(!IsShort)
        : Base(Traits::Kind, Owner, Id, std::move(Name)), FValue(MakeStructuredValue<TValue>(*this)) {}
    TPr_Structured(TUniversalObject* Owner, TPropertyObject* Definition) requires IsShort
        : Base(Traits::Kind, Owner, Definition),
          FValue(MakeStructuredValue<TValue>(*this)) {}

    TValue& Value() { return FValue; }
    const TValue& Value() const { return FValue; }

    // The value, then the header (and, for kinds built on text, the text).
    void Assign(const TAssignSource& Source) override {
        if (typeid(Source) != typeid(*this)) throw EInvalidCast();
        FValue.CopyFrom(static_cast<const TPr_Structured&>(Source).FValue);
        Base::Assign(Source);
    }

    // Only short properties compare.
    std::int32_t CompareValue(const TCustomPropertyObject& Other) const override {
        if constexpr (IsShort && requires { FValue.Compare(Other); })
            return FValue.Compare(Other);
        else
            return Base::CompareValue(Other);
    }

    bool AssignValue(const TCustomPropertyObject& Source) override {
        if constexpr (requires { FValue.AssignFrom(Source); })
            return FValue.AssignFrom(Source);
        else
            return Base::AssignValue(Source);
    }

    std::optional<bool> BooleanValue() const override {
        if constexpr (requires { FValue.BooleanValue(); })
            return FValue.BooleanValue();
        else
            return Base::BooleanValue();
    }

    void ResetFlags(bool SkipTableRows = false, bool WithMultiList = false) override {
        Base::ResetFlags(SkipTableRows, WithMultiList);
        if constexpr (requires { FValue.ResetFlags(SkipTableRows, WithMultiList); })
            FValue.ResetFlags(SkipTableRows, WithMultiList);
    }

    bool InMask(std::uint32_t Mask) const override {
        if constexpr (requires { FValue.InMask(Mask); })
            return Base::InMask(Mask) || FValue.InMask(Mask);
        else
            return Base::InMask(Mask);
    }

  protected:
    std::string ValueText() const override {
        if constexpr (requires { FValue.Text(); })
            return FValue.Text();
        else if constexpr (requires { Traits::Text; })
            return Traits::Text;
        else
            return Base::ValueText();
    }

    bool RowsMatch(std::uint8_t Query) const override {
        if constexpr (requires { FValue.RowsMatch(Query); })
            return FValue.RowsMatch(Query);
        else
            return Base::RowsMatch(Query);
    }

    std::int32_t ValueStreamSize() const override { return Base::ValueStreamSize() + FValue.StreamSize(); }

    void WriteValue(TStream& Stream, std::int32_t Version) const override {
        Base::WriteValue(Stream, Version);
        FValue.Write(Stream, Version);
    }

    void ReadValue(TStream& Stream, std::int32_t Version) override {
        Base::ReadValue(Stream, Version);
        FValue.Read(Stream, Version);
    }

  private:
    TValue FValue;
};

// The short form of a kind whose value has a default: taken from the full property it is linked to.
template <class Traits, class Base = TPropertyObject_Short>
class TPr_Structured_Short : public TPr_Structured<Traits, Base> {
  public:
    using TPr_Structured<Traits, Base>::TPr_Structured;

    void TakeDefault() override {
        if (const auto* definition = dynamic_cast<const TPr_Structured<Traits>*>(this->Definition()))
            this->Value().TakeDefault(definition->Value());
    }
};

// Pieces the values of several structured kinds use.
namespace structured {

// Reading a value never marks a property modified: its flags are the ones just read.
class TKeepFlags {
  public:
    explicit TKeepFlags(TCustomPropertyObject& Property) : FProperty(Property), FFlags(Property.Flags()) {}
    ~TKeepFlags() { FProperty.SetFlags(FFlags); }
    TKeepFlags(const TKeepFlags&) = delete;
    TKeepFlags& operator=(const TKeepFlags&) = delete;

  private:
    TCustomPropertyObject& FProperty;
    std::uint8_t FFlags;
};

// The byte that introduces a nested record; anything else means the data is damaged.
void ExpectMarker(TStream& Stream, std::uint8_t Marker);
// A number list behind its marker; a failure it has reported already ends the read.
void ReadNumberList(TStream& Stream, TCustomNumberList& List);
// The marker of an integer list, then the list.
void ReadIntegerListBlock(TStream& Stream, TIntegerList& List);
// Fills List with one value the way a copy does, so that its change event stays silent.
void SetSingleValue(TIntegerList& List, std::int32_t Value);

}  // namespace structured

}  // namespace zeth
