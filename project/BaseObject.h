// Typed view over one object-store node: the common frame of catalog items and facade parts.
// The node belongs to its node list; the view only refers to it. Identity is the GUID text
// in short property 6 (registry form with braces), never the name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/TypedProperty.h"

namespace zeth {

class TUniversalObject;

class TBaseObject;

// Short property that holds the identity of every catalog item and part.
inline constexpr TTextPropertyOf<TBaseObject> PropIdentityGUID{6};

class TBaseObject {
  public:
    TBaseObject() = default;
    virtual ~TBaseObject() = default;
    TBaseObject(const TBaseObject&) = delete;
    TBaseObject& operator=(const TBaseObject&) = delete;

    // Attaches the node this view reads and writes (not owned).
    void SetNode(TUniversalObject* Node) { FNode = Node; }
    TUniversalObject* GetNode() const { return FNode; }

    std::string GetName() const;
    // Renames the node and marks it modified.
    void SetName(const std::string& Name);
    int32_t GetId() const;

    // The GUID text of property 6; empty when the node has no text property 6.
    std::string GetGUID() const;
    void SetGUID(const std::string& Text);
    // Gives the item a new identity from the system's GUID generator.
    void NewGUID();

    // Deep copy of Source's node (name, key, header fields, both property lists and all
    // child levels) into this node, which then takes the next free id of the node list that
    // holds it. The GUID travels with the properties; call NewGUID for a new identity.
    virtual void Assign(const TBaseObject& Source);

  protected:
    // The nodes TTypedView reads and writes; writing through a view without a node is a
    // programming error and throws std::logic_error.
    TUniversalObject* ValueNode() const { return FNode; }
    TUniversalObject* WritableNode() const;

  private:
    TUniversalObject* FNode = nullptr;
};

// A part or catalog record whose values are the descriptors of List.
template <class List>
using TRecord = TTypedView<List, TBaseObject>;

// The last item of Items whose GUID equals GUID exactly (of two with one GUID the later one),
// nullptr when none.
template <class TItem>
TItem* FindLastByGUID(const std::vector<std::unique_ptr<TItem>>& Items, const std::string& GUID) {
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
        if ((*it)->GetGUID() == GUID) return it->get();
    }
    return nullptr;
}

}  // namespace zeth
