// Typed reading and writing of a section's short properties.
#include "project/CustomParameter.h"

#include <type_traits>

#include "objectstore/UniversalObject.h"

namespace zeth {

TCustomParameter::TCustomParameter(TUniversalObject* Node) : FNode(Node) {}

void TCustomParameter::DoChange(int32_t Kind) {
    if (OnChange) OnChange(Kind);
}

std::string TCustomParameter::Get(TTextProperty Property) const {
    std::string Value;
    if (FNode) FNode->GetShortText(Property.Id, Value);
    return Value;
}

std::optional<int32_t> TCustomParameter::Find(TIntProperty Property) const {
    int32_t Value = 0;
    if (FNode && FNode->GetShortLongInt(Property.Id, Value)) return Value;
    return std::nullopt;
}

double TCustomParameter::Get(TDoubleProperty Property) const {
    double Value = 0.0;
    if (FNode && FNode->GetShortDouble(Property.Id, Value)) return Value;
    return Property.Missing;
}

bool TCustomParameter::Get(TBoolProperty Property) const {
    bool Value = false;
    if (FNode && FNode->GetShortBoolean(Property.Id, Value)) return Value;
    return Property.Missing;
}

void TCustomParameter::Store(TTextProperty Property, const std::string& Value) {
    if (FNode) FNode->SetShortText(Value, Property.Id);
}

void TCustomParameter::Store(TIntProperty Property, int32_t Value) {
    if (FNode) FNode->SetShortLongInt(Value, Property.Id);
}

void TCustomParameter::Store(TDoubleProperty Property, double Value) {
    if (FNode) FNode->SetShortDouble(Property.Id, Value);
}

void TCustomParameter::Store(TBoolProperty Property, bool Value) {
    if (FNode) FNode->SetShortBoolean(Value, Property.Id);
}

void TCustomParameter::WriteDefaults(std::initializer_list<TAnyProperty> Properties, bool Notify) {
    for (const TAnyProperty& Property : Properties) {
        std::visit(
            [this](const auto& P) {
                if constexpr (std::is_same_v<std::decay_t<decltype(P)>, TTextProperty>)
                    Store(P, std::string());
                else
                    Store(P, P.Default);
            },
            Property);
        if (Notify) DoChange(0);
    }
}

}  // namespace zeth
