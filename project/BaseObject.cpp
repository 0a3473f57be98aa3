#include "project/BaseObject.h"

#include <stdexcept>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/Guid.h"

namespace zeth {

namespace {

// Writing through a view that has no node is a programming error, never a silent no-op.
TUniversalObject& Writable(TUniversalObject* Node) {
    if (!Node) throw std::logic_error("typed view written without a node");
    return *Node;
}

}  // namespace

std::string TBaseObject::GetName() const {
    return FNode ? FNode->Name() : std::string();
}

void TBaseObject::SetName(const std::string& Name) {
    Writable(FNode).SetName(Name);
}

int32_t TBaseObject::GetId() const {
    return FNode ? FNode->Id() : 0;
}

std::string TBaseObject::GetGUID() const {
    return ReadText(PropIdentityGUID);
}

void TBaseObject::SetGUID(const std::string& Text) {
    WriteText(PropIdentityGUID, Text);
}

void TBaseObject::NewGUID() {
    SetGUID(CreateGuidText());
}

void TBaseObject::Assign(const TBaseObject& Source) {
    TUniversalObject& node = Writable(FNode);
    if (!Source.FNode) throw std::logic_error("typed view copied from a view without a node");
    if (Source.FNode == FNode) return;
    node.Assign(Source.FNode, true, true, 0);
    if (TUniversalList* owner = node.OwnerList()) node.SetId(owner->GetNextFreeId());
}

std::optional<int32_t> TBaseObject::FindInt(int32_t Id) const {
    int32_t value = 0;
    if (FNode && FNode->GetShortLongInt(Id, value)) return value;
    return std::nullopt;
}

std::optional<double> TBaseObject::FindDouble(int32_t Id) const {
    double value = 0.0;
    if (FNode && FNode->GetShortDouble(Id, value)) return value;
    return std::nullopt;
}

std::optional<double> TBaseObject::FindDate(int32_t Id) const {
    TDateTime value = 0.0;
    if (FNode && FNode->GetShortDate(Id, value)) return value;
    return std::nullopt;
}

bool TBaseObject::ReadBool(int32_t Id) const {
    return FNode && FNode->ShortBoolean(Id);
}

std::string TBaseObject::ReadText(int32_t Id) const {
    return FNode ? FNode->ShortText(Id) : std::string();
}

void TBaseObject::WriteInt(int32_t Id, int32_t Value) {
    Writable(FNode).SetShortLongInt(Value, Id);
}

void TBaseObject::WriteDouble(int32_t Id, double Value) {
    Writable(FNode).SetShortDouble(Id, Value);
}

void TBaseObject::WriteDate(int32_t Id, double Value) {
    Writable(FNode).SetShortDate(Id, Value);
}

void TBaseObject::WriteBool(int32_t Id, bool Value) {
    Writable(FNode).SetShortBoolean(Value, Id);
}

void TBaseObject::WriteText(int32_t Id, const std::string& Value) {
    Writable(FNode).SetShortText(Value, Id);
}

}  // namespace zeth
