// Typed stored values: descriptors and the one path that reads and writes them.
//
// Every value of the project document, of its parts and of the catalogs is a short property of a
// node, found by an integer id. A descriptor names that id with the kind of its value, the value
// a getter answers when the property is missing or holds another kind, and the value a section
// writes as its default. Each descriptor belongs to one list of ids (List: the class that owns
// them), and a view's accessors take only the descriptors of its own list, so an id can be read
// neither as the wrong kind nor through the accessors of another list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace zeth {

class TUniversalObject;

template <class List>
struct TTextPropertyOf {
    int32_t Id;
};
template <class List>
struct TIntPropertyOf {
    int32_t Id;
    int32_t Missing = 0;
    int32_t Default = 0;
};
template <class List>
struct TDoublePropertyOf {
    int32_t Id;
    double Missing = 0;
    double Default = 0;
};
template <class List>
struct TBoolPropertyOf {
    int32_t Id;
    bool Missing = false;
    bool Default = false;
};
// A date as a day count; read as nothing when missing.
template <class List>
struct TDatePropertyOf {
    int32_t Id;
};

// Reading and writing by id, shared by every view: nothing when the node is missing or the
// property is missing or holds another kind; a write to an id that holds another kind stores
// nothing.
namespace typedvalue {
std::optional<std::string> FindText(const TUniversalObject* Node, int32_t Id);
std::optional<int32_t> FindInt(const TUniversalObject* Node, int32_t Id);
std::optional<double> FindDouble(const TUniversalObject* Node, int32_t Id);
std::optional<bool> FindBool(const TUniversalObject* Node, int32_t Id);
std::optional<double> FindDate(const TUniversalObject* Node, int32_t Id);
void StoreText(TUniversalObject& Node, int32_t Id, const std::string& Value);
void StoreInt(TUniversalObject& Node, int32_t Id, int32_t Value);
void StoreDouble(TUniversalObject& Node, int32_t Id, double Value);
void StoreBool(TUniversalObject& Node, int32_t Id, bool Value);
void StoreDate(TUniversalObject& Node, int32_t Id, double Value);
}  // namespace typedvalue

// The typed accessors of a view (Base: a section or a part or catalog record) for the
// descriptors of List. Base answers the node to read (ValueNode, nullptr when unbound) and the
// node to write (WritableNode: nullptr makes a write store nothing; a base may refuse by
// throwing instead).
template <class List, class Base>
class TTypedView : public Base {
  public:
    using Base::Base;

    using TTextProperty = TTextPropertyOf<List>;
    using TIntProperty = TIntPropertyOf<List>;
    using TDoubleProperty = TDoublePropertyOf<List>;
    using TBoolProperty = TBoolPropertyOf<List>;
    using TDateProperty = TDatePropertyOf<List>;
    using TAnyProperty = std::variant<TTextProperty, TIntProperty, TDoubleProperty, TBoolProperty>;

  protected:
    std::string Get(TTextProperty P) const {
        return typedvalue::FindText(this->ValueNode(), P.Id).value_or(std::string());
    }
    int32_t Get(TIntProperty P) const { return Find(P).value_or(P.Missing); }
    double Get(TDoubleProperty P) const { return Find(P).value_or(P.Missing); }
    bool Get(TBoolProperty P) const {
        return typedvalue::FindBool(this->ValueNode(), P.Id).value_or(P.Missing);
    }

    std::optional<int32_t> Find(TIntProperty P) const { return typedvalue::FindInt(this->ValueNode(), P.Id); }
    std::optional<double> Find(TDoubleProperty P) const {
        return typedvalue::FindDouble(this->ValueNode(), P.Id);
    }
    std::optional<double> Find(TDateProperty P) const {
        return typedvalue::FindDate(this->ValueNode(), P.Id);
    }

    void Store(TTextProperty P, const std::string& Value) {
        if (TUniversalObject* node = this->WritableNode()) typedvalue::StoreText(*node, P.Id, Value);
    }
    void Store(TIntProperty P, int32_t Value) {
        if (TUniversalObject* node = this->WritableNode()) typedvalue::StoreInt(*node, P.Id, Value);
    }
    void Store(TDoubleProperty P, double Value) {
        if (TUniversalObject* node = this->WritableNode()) typedvalue::StoreDouble(*node, P.Id, Value);
    }
    void Store(TBoolProperty P, bool Value) {
        if (TUniversalObject* node = this->WritableNode()) typedvalue::StoreBool(*node, P.Id, Value);
    }
    void Store(TDateProperty P, double Value) {
        if (TUniversalObject* node = this->WritableNode()) typedvalue::StoreDate(*node, P.Id, Value);
    }

    // Stores, then notifies the document with change kind 0 (sections only).
    template <typename P, typename V>
    void Change(P Property, const V& Value) {
        Store(Property, Value);
        this->DoChange(0);
    }

    // Writes the Default of each property in the given order (texts: empty); with Notify each
    // write notifies as a setter does (sections only).
    void WriteDefaults(std::initializer_list<TAnyProperty> Properties, bool Notify) {
        for (const TAnyProperty& Property : Properties) {
            std::visit(
                [this](const auto& P) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(P)>, TTextProperty>)
                        this->Store(P, std::string());
                    else
                        this->Store(P, P.Default);
                },
                Property);
            if (Notify) this->DoChange(0);
        }
    }
};

}  // namespace zeth
