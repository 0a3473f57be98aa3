// The drawing's object tree: folders (kind 100) hold groups (101), groups hold objects (102), and
// only objects own an entity list. Every node has a drawing-wide id, a name, a tag the application
// attaches, and visibility and pickability switches. The tree is the unit of picking, highlighting
// and drawing: picking yields object ids, and the renderer draws each object's entities in the
// highlight state that follows from the picked ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/Entity.h"

namespace zeth {
class TIntegerList;
}

namespace zeth::cad {

class TCAD_ChooseList;
class TCAD_EntityList;
class TUniversalCADList;

// Node state bits.
enum TNodeStateBits : uint8_t {
    nsHidden = 1u << 2,
    nsChanged = 1u << 3,
    nsDefault = 1u << 7,
};

class TUniversalCADObject {
  public:
    TUniversalCADObject(int32_t Id, uint8_t Kind, int32_t ParentId, std::string Name, TUniversalCADList* ParentList);
    ~TUniversalCADObject();
    TUniversalCADObject(const TUniversalCADObject&) = delete;
    TUniversalCADObject& operator=(const TUniversalCADObject&) = delete;

    std::string Name;
    int32_t Tag = 0;
    bool Pickable = true;
    bool ZoomOnPick = true;

    int32_t Id() const { return FId; }
    int32_t ParentId() const { return FParentId; }
    uint8_t Kind() const { return FKind; }
    uint8_t State() const { return FState; }
    bool Visible() const { return FVisible; }
    bool IsHidden() const { return (FState & nsHidden) != 0; }
    bool IsDefault() const { return (FState & nsDefault) != 0; }
    TUniversalCADList* ParentList() const { return FParentList; }
    // The node whose sub-list holds this one; null at the root.
    TUniversalCADObject* Parent() const;
    // The entity list of an object (null before CreateContainer) and the children of a folder or group.
    TCAD_EntityList* Entities() const { return FEntities.get(); }
    TUniversalCADList* SubList() const { return FSubList.get(); }
    TCAD_Drawing* GetDocument() const;

    void SetVisible(bool Value);
    // Setting marks the ancestors changed too.
    void SetChanged(bool Value);
    void SetDefault(bool Value);
    bool HasChildren() const;
    // Its own entity list holds entities, or (unless DirectOnly) a descendant's does.
    bool HasEntities(bool DirectOnly) const;
    // An entity list for an object, a sub-list for a folder or group.
    void CreateContainer();
    void GetExtents(TPoint3D& Max, TPoint3D& Min, bool VisibleOnly);
    // The corners of each entity's own extents, of the entities GetExtents counts.
    void AddExtentsCorners(TPointList& Corners, bool VisibleOnly);
    void SelectInside(const TEntityProjection& Projection, const TPoint& Corner1, TCAD_ChooseList& ChooseList,
                      const TPoint& Corner2);
    void SelectCrossing(const TEntityProjection& Projection, const TPoint& Corner1, TCAD_ChooseList& ChooseList,
                        const TPoint& Corner2);
    // Marks the entity lists of this node and of all nodes below it changed.
    void MarkEntityListsChanged();

  private:
    int32_t FId;
    int32_t FParentId;
    uint8_t FKind;
    uint8_t FState = 0;
    bool FVisible = true;
    TUniversalCADList* FParentList;
    std::unique_ptr<TCAD_EntityList> FEntities;
    std::unique_ptr<TUniversalCADList> FSubList;
};

class TUniversalCADList {
  public:
    TUniversalCADList(TUniversalCADObject* OwnerObject, TCAD_Drawing* Document);
    ~TUniversalCADList();
    TUniversalCADList(const TUniversalCADList&) = delete;
    TUniversalCADList& operator=(const TUniversalCADList&) = delete;

    TCAD_Drawing* Document() const { return FDocument; }
    TUniversalCADObject* OwnerObject() const { return FOwnerObject; }
    int32_t Count() const { return static_cast<int32_t>(FNodes.size()); }
    // Null outside 0..Count-1.
    TUniversalCADObject* GetNode(int32_t Index) const;
    TUniversalCADObject* Items(int32_t Index) const { return GetNode(Index); }
    // The owner's id; 0 for the root list.
    int32_t OwnerId() const;
    void Clear();

    // Appends a node and marks it changed.
    TUniversalCADObject* NewNode(int32_t Id, uint8_t Kind, const std::string& Name);
    // A folder with a group "Standard" holding an object "Standard"; all three become current.
    TUniversalCADObject* AddFolder(const std::string& Name);
    // A group with an object "Standard"; group and object become current.
    TUniversalCADObject* AddGroup(const std::string& Name);
    // An object; it becomes current.
    TUniversalCADObject* AddObject(const std::string& Name);
    // The default node "Standard" of a kind, marked default.
    void CreateDefaults(uint8_t Kind);

    // Depth first in list order (a node before its children); null when absent.
    TUniversalCADObject* FindByID(int32_t Id, bool ThisLevelOnly) const;
    TUniversalCADObject* FindByTag(int32_t Tag, bool ThisLevelOnly) const;
    TUniversalCADObject* FindByName(const std::string& Name, bool ThisLevelOnly, bool IgnoreCase) const;
    TCAD_Entity* FindEntityByHandle(const std::string& Handle, bool ThisLevelOnly) const;

    void GetExtents(TPoint3D& Max, TPoint3D& Min, bool VisibleOnly);
    void AddExtentsCorners(TPointList& Corners, bool VisibleOnly);
    // Draws every visible node with its children; state = the low byte of Flags, and state 2 skips
    // picked nodes.
    void Render(TRenderContext& RC, uint16_t Flags, bool Selected);
    void SnapObjects(const TPoint& CursorPixel, const TEntityProjection& Projection, bool StopAtFirst,
                     TSnapResult& Result);
    // Appends the ids of visible, pickable objects one of whose entities (on a visible layer)
    // crosses the rectangle or contains the cursor.
    void PickObjects(const TPoint& CursorPixel, const TEntityProjection& Projection, TIntegerList& Ids,
                     const TPoint& Corner1, const TPoint& Corner2);
    void SelectCrossing(const TEntityProjection& Projection, const TPoint& Corner1, TCAD_ChooseList& ChooseList,
                        const TPoint& Corner2);
    void SelectInside(const TEntityProjection& Projection, const TPoint& Corner1, TCAD_ChooseList& ChooseList,
                      const TPoint& Corner2);
    // Every entity of these nodes and their descendants drops its line-type expansion.
    void DropLineTypeCaches();

    auto begin() const { return FNodes.begin(); }
    auto end() const { return FNodes.end(); }

  private:
    template <class TMatch>
    TUniversalCADObject* Find(const TMatch& Match, bool ThisLevelOnly) const;
    TUniversalCADObject* AddNode(uint8_t Kind, const std::string& Name);

    TCAD_Drawing* FDocument;
    TUniversalCADObject* FOwnerObject;
    std::vector<std::unique_ptr<TUniversalCADObject>> FNodes;
};

// Calls the change handler of every entity of Node and of its descendants.
void TouchObjectTree(TUniversalCADObject& Node);

}  // namespace zeth::cad
