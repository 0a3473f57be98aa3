// Typed view over one node of the project document: every value is a short
// property with a fixed id, read with a fixed value for a missing property and
// written either silently or with a change notification to the document.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

namespace zeth {

class TUniversalObject;

// Change handler of a section; Kind is the change kind (the sections always pass 0).
using TChangeEvent = std::function<void(int32_t Kind)>;

// Descriptors of stored properties: the id, the value a getter answers when the
// property is missing or holds another kind, and the value SetDefaults writes.
struct TTextProperty {
    int32_t Id;
};
struct TIntProperty {
    int32_t Id;
    int32_t Missing;
    int32_t Default;
};
struct TDoubleProperty {
    int32_t Id;
    double Missing;
    double Default;
};
struct TBoolProperty {
    int32_t Id;
    bool Missing;
    bool Default;
};

using TAnyProperty = std::variant<TTextProperty, TIntProperty, TDoubleProperty, TBoolProperty>;

class TCustomParameter {
  public:
    explicit TCustomParameter(TUniversalObject* Node);
    virtual ~TCustomParameter() = default;
    TCustomParameter(const TCustomParameter&) = delete;
    TCustomParameter& operator=(const TCustomParameter&) = delete;

    // Writes the section's default values; empty in the base class.
    virtual void SetDefaults() {}

    // The wrapped node (owned by the document's node list); nullptr while the
    // document is cleared and not yet bound again. An unbound view reads every
    // value as missing and stores nothing.
    TUniversalObject* Node() const { return FNode; }
    virtual void Bind(TUniversalObject* Node) { FNode = Node; }

    TChangeEvent OnChange;
    // Calls OnChange with Kind when it is assigned.
    void DoChange(int32_t Kind);

  protected:
    std::string Get(TTextProperty Property) const;
    int32_t Get(TIntProperty Property) const { return Find(Property).value_or(Property.Missing); }
    double Get(TDoubleProperty Property) const;
    bool Get(TBoolProperty Property) const;

    // Stores without notifying. A property that exists with another kind keeps
    // its value: the store refuses the kind.
    void Store(TTextProperty Property, const std::string& Value);
    void Store(TIntProperty Property, int32_t Value);
    void Store(TDoubleProperty Property, double Value);
    void Store(TBoolProperty Property, bool Value);

    // Stores, then notifies the document with change kind 0.
    template <typename P, typename V>
    void Change(P Property, const V& Value) {
        Store(Property, Value);
        DoChange(0);
    }

    // Writes the Default of each property in the given order; with Notify each
    // write notifies as a setter does.
    void WriteDefaults(std::initializer_list<TAnyProperty> Properties, bool Notify);

    // The stored value, or nothing when the property is missing or of another kind.
    std::optional<int32_t> Find(TIntProperty Property) const;

  private:
    TUniversalObject* FNode;
};

}  // namespace zeth
