// Typed view over one node of the project document: every value is a short property with a
// fixed id, read through the section's own descriptors (TypedProperty.h), with a fixed value for
// a missing property, and written either silently or with a change notification to the document.
#pragma once

#include <cstdint>
#include <functional>

#include "project/TypedProperty.h"

namespace zeth {

class TUniversalObject;

// Change handler of a section; Kind is the change kind (the sections always pass 0).
using TChangeEvent = std::function<void(int32_t Kind)>;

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
    // The nodes TTypedView reads and writes: both the bound node, so an unbound view stores nothing.
    TUniversalObject* ValueNode() const { return FNode; }
    TUniversalObject* WritableNode() const { return FNode; }

  private:
    TUniversalObject* FNode;
};

// A section whose values are the descriptors of List.
template <class List>
using TSection = TTypedView<List, TCustomParameter>;

}  // namespace zeth
