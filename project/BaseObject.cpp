/*
 * Reads tolerate a view without a node and answer empty values or 0, while every write goes
 * through Writable and throws std::logic_error instead. Assign copies one node over another, then
 * renumbers the target so it does not keep Source's id.
 */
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
    return typedvalue::FindText(FNode, PropIdentityGUID.Id).value_or(std::string());
}

void TBaseObject::SetGUID(const std::string& Text) {
    typedvalue::StoreText(Writable(FNode), PropIdentityGUID.Id, Text);
}

void TBaseObject::NewGUID() {
    SetGUID(CreateGuidText());
}

void TBaseObject::Assign(const TBaseObject& Source) {
    TUniversalObject& node = Writable(FNode);
    if (!Source.FNode) throw std::logic_error("typed view copied from a view without a node");
    // A view assigned from itself is left as it is and keeps its id.
    if (Source.FNode == FNode) return;
    node.Assign(Source.FNode, true, true, 0);
    // A node that is not held by any list keeps the id copied from Source.
    if (TUniversalList* owner = node.OwnerList()) node.SetId(owner->GetNextFreeId());
}

TUniversalObject* TBaseObject::WritableNode() const {
    return &Writable(FNode);
}

}  // namespace zeth
