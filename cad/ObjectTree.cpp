/*
 * Maintains a drawing's object tree. Folder and group nodes hold a sub-list of nodes, and object
 * nodes hold an entity list; CreateContainer makes the right container from the node's kind. Each
 * list owns its nodes through unique_ptr, and a node reaches its parent and document through the
 * list holding it. Extents, selection, picking, snapping, rendering and line type cache drops
 * recurse down through sub-lists, while SetChanged climbs up to the root. Adding a folder adds a
 * default group, and adding a group adds a default object, so each new branch ends in a node that
 * can take entities.
 */
#include "cad/ObjectTree.h"

#include <stdexcept>

#include "cad/ChooseList.h"
#include "cad/Drawing.h"
#include "cad/EntityList.h"
#include "cad/KitText.h"
#include "objectstore/NumberLists.h"

namespace zeth::cad {

// ---- nodes ----------------------------------------------------------------------------------------------------

TUniversalCADObject::TUniversalCADObject(int32_t Id, uint8_t Kind, int32_t ParentId, std::string AName,
                                         TUniversalCADList* ParentList)
    : Name(std::move(AName)), FId(Id), FParentId(ParentId), FKind(Kind), FParentList(ParentList) {
    // Only nodes created in a list that has a document take its DefaultTag.
    if (TCAD_Drawing* Doc = GetDocument()) Tag = Doc->DefaultTag;
}

TUniversalCADObject::~TUniversalCADObject() = default;

// The parent is the owner of the list holding this node. A top-level list has none, and that ends
// SetChanged's climb.
TUniversalCADObject* TUniversalCADObject::Parent() const { return FParentList ? FParentList->OwnerObject() : nullptr; }

TCAD_Drawing* TUniversalCADObject::GetDocument() const { return FParentList ? FParentList->Document() : nullptr; }

void TUniversalCADObject::SetVisible(bool Value) {
    // An unchanged value raises no changed flags.
    if (Value == FVisible) return;
    FVisible = Value;
    SetChanged(true);
}

void TUniversalCADObject::SetChanged(bool Value) {
    // Clearing affects this node alone. Setting marks every ancestor too, so a change deep down
    // shows at the root.
    if (!Value) {
        FState &= static_cast<uint8_t>(~nsChanged);
        return;
    }
    for (TUniversalCADObject* Node = this; Node; Node = Node->Parent()) Node->FState |= nsChanged;
}

void TUniversalCADObject::SetDefault(bool Value) {
    FState = Value ? (FState | nsDefault) : static_cast<uint8_t>(FState & ~nsDefault);
    SetChanged(true);
}

bool TUniversalCADObject::HasChildren() const { return FSubList && FSubList->Count() > 0; }

// With DirectOnly only the node's own list counts; otherwise sub-lists are searched depth-first
// and the first hit returns.
bool TUniversalCADObject::HasEntities(bool DirectOnly) const {
    if (FEntities && FEntities->Count() > 0) return true;
    if (DirectOnly || !FSubList) return false;
    for (const auto& Child : *FSubList)
        if (Child->HasEntities(false)) return true;
    return false;
}

void TUniversalCADObject::CreateContainer() {
    // Must run after the node is in a list, since the container takes its document from it;
    // AddNode keeps that order. A second call, or a node of another kind, creates nothing.
    if ((FKind == nkFolder || FKind == nkGroup) && !FSubList) {
        FSubList = std::make_unique<TUniversalCADList>(this, GetDocument());
    } else if (FKind == nkObject && !FEntities) {
        FEntities = std::make_unique<TCAD_EntityList>(GetDocument(), lkPlain);
        FEntities->SetOwnerObjectId(FId);
    }
}

void TUniversalCADObject::GetExtents(TPoint3D& Max, TPoint3D& Min, bool VisibleOnly) {
    // With VisibleOnly a hidden node skips its whole subtree.
    if (!FVisible && VisibleOnly) return;
    if (HasEntities(true)) FEntities->GetExtents(Max, Min);
    if (FSubList) FSubList->GetExtents(Max, Min, VisibleOnly);
}

void TUniversalCADObject::AddExtentsCorners(TPointList& Corners, bool VisibleOnly) {
    if (!FVisible && VisibleOnly) return;
    if (HasEntities(true)) FEntities->AddExtentsCorners(Corners);
    if (FSubList) FSubList->AddExtentsCorners(Corners, VisibleOnly);
}

namespace {

// Tests only the node's own entities. An entity on a hidden layer is skipped even when it matches.
template <class TTest>
void SelectWhere(TUniversalCADObject& Node, TCAD_ChooseList& ChooseList, const TTest& Test) {
    if (!Node.Visible()) return;
    if (TCAD_EntityList* L = Node.Entities())
        for (const auto& E : *L)
            if (Test(*E) && E->IsOnVisibleLayer()) ChooseList.Add(E.get());
}

}  // namespace

void TUniversalCADObject::SelectInside(const TEntityProjection& Projection, const TPoint& Corner1,
                                       TCAD_ChooseList& ChooseList, const TPoint& Corner2) {
    // Checked here as well so that a hidden node's sub-list is not entered.
    if (!FVisible) return;
    SelectWhere(*this, ChooseList, [&](TCAD_Entity& E) { return E.InsideWindow(Projection, Corner1, Corner2); });
    if (FSubList) FSubList->SelectInside(Projection, Corner1, ChooseList, Corner2);
}

void TUniversalCADObject::SelectCrossing(const TEntityProjection& Projection, const TPoint& Corner1,
                                         TCAD_ChooseList& ChooseList, const TPoint& Corner2) {
    if (!FVisible) return;
    SelectWhere(*this, ChooseList, [&](TCAD_Entity& E) { return E.Crossing(Projection, Corner1, Corner2); });
    if (FSubList) FSubList->SelectCrossing(Projection, Corner1, ChooseList, Corner2);
}

// Touches the entity lists of this node and every descendant, visible or not.
void TUniversalCADObject::MarkEntityListsChanged() { TouchObjectTree(*this); }

// ---- lists -----------------------------------------------------------------------------------------------------

TUniversalCADList::TUniversalCADList(TUniversalCADObject* OwnerObject, TCAD_Drawing* Document)
    : FDocument(Document), FOwnerObject(OwnerObject) {}

TUniversalCADList::~TUniversalCADList() { Clear(); }

TUniversalCADObject* TUniversalCADList::GetNode(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FNodes[static_cast<size_t>(Index)].get() : nullptr;
}

// 0 for a list without an owner; new nodes record it as their parent id.
int32_t TUniversalCADList::OwnerId() const { return FOwnerObject ? FOwnerObject->Id() : 0; }

// Nodes are destroyed from last to first, each taking its own subtree with it.
void TUniversalCADList::Clear() {
    while (!FNodes.empty()) FNodes.pop_back();
}

TUniversalCADObject* TUniversalCADList::NewNode(int32_t Id, uint8_t Kind, const std::string& Name) {
    // NewNode creates no container, and SetChanged marks the owner chain above the new node.
    FNodes.push_back(std::make_unique<TUniversalCADObject>(Id, Kind, OwnerId(), Name, this));
    TUniversalCADObject* Node = FNodes.back().get();
    Node->SetChanged(true);
    return Node;
}

TUniversalCADObject* TUniversalCADList::AddNode(uint8_t Kind, const std::string& Name) {
    // Without a document, ids count down: the first node gets idFirstObject, the next
    // idFirstObject - 1.
    const int32_t Id = FDocument ? FDocument->NextFreeID() : idFirstObject - Count();
    TUniversalCADObject* Node = NewNode(Id, Kind, Name);
    Node->CreateContainer();
    return Node;
}

TUniversalCADObject* TUniversalCADList::AddObject(const std::string& Name) {
    TUniversalCADObject* Node = AddNode(nkObject, Name);
    // Count() already includes the new node, so the first object of a list becomes its default.
    if (Count() == 1) Node->SetDefault(true);
    if (FDocument) FDocument->SetCurrentObject(Node);
    return Node;
}

TUniversalCADObject* TUniversalCADList::AddGroup(const std::string& Name) {
    TUniversalCADObject* Node = AddNode(nkGroup, Name);
    if (Count() == 1) Node->SetDefault(true);
    Node->SubList()->AddObject("Standard")->SetDefault(true);
    if (FDocument) FDocument->SetCurrentGroup(Node);
    return Node;
}

TUniversalCADObject* TUniversalCADList::AddFolder(const std::string& Name) {
    TUniversalCADObject* Node = AddNode(nkFolder, Name);
    // After AddFolder the document's current level, group and object are the new folder, its
    // default group and that group's default object, each set as it is created.
    if (FDocument) FDocument->SetCurrentLevel(Node);
    Node->SubList()->AddGroup("Standard")->SetDefault(true);
    return Node;
}

// Any other kind adds nothing.
void TUniversalCADList::CreateDefaults(uint8_t Kind) {
    TUniversalCADObject* Node = nullptr;
    if (Kind == nkFolder) Node = AddFolder("Standard");
    if (Kind == nkGroup) Node = AddGroup("Standard");
    if (Kind == nkObject) Node = AddObject("Standard");
    if (Node) Node->SetDefault(true);
}

template <class TMatch>
TUniversalCADObject* TUniversalCADList::Find(const TMatch& Match, bool ThisLevelOnly) const {
    for (const auto& Node : FNodes) {
        if (Match(*Node)) return Node.get();
        if (!ThisLevelOnly && Node->HasChildren())
            if (TUniversalCADObject* Hit = Node->SubList()->Find(Match, false)) return Hit;
    }
    return nullptr;
}

TUniversalCADObject* TUniversalCADList::FindByID(int32_t Id, bool ThisLevelOnly) const {
    return Find([Id](const TUniversalCADObject& N) { return N.Id() == Id; }, ThisLevelOnly);
}

TUniversalCADObject* TUniversalCADList::FindByTag(int32_t Tag, bool ThisLevelOnly) const {
    return Find([Tag](const TUniversalCADObject& N) { return N.Tag == Tag; }, ThisLevelOnly);
}

TUniversalCADObject* TUniversalCADList::FindByName(const std::string& Name, bool ThisLevelOnly, bool IgnoreCase) const {
    return Find([&](const TUniversalCADObject& N) { return IgnoreCase ? SameText(N.Name, Name) : N.Name == Name; },
                ThisLevelOnly);
}

// A node's own entities are searched before its sub-list.
TCAD_Entity* TUniversalCADList::FindEntityByHandle(const std::string& Handle, bool ThisLevelOnly) const {
    for (const auto& Node : FNodes) {
        if (Node->Entities())
            if (TCAD_Entity* E = Node->Entities()->FindByHandle(Handle)) return E;
        if (!ThisLevelOnly && Node->SubList())
            if (TCAD_Entity* E = Node->SubList()->FindEntityByHandle(Handle, false)) return E;
    }
    return nullptr;
}

void TUniversalCADList::GetExtents(TPoint3D& Max, TPoint3D& Min, bool VisibleOnly) {
    for (const auto& Node : FNodes) Node->GetExtents(Max, Min, VisibleOnly);
}

void TUniversalCADList::AddExtentsCorners(TPointList& Corners, bool VisibleOnly) {
    for (const auto& Node : FNodes) Node->AddExtentsCorners(Corners, VisibleOnly);
}

void TUniversalCADList::Render(TRenderContext& RC, uint16_t Flags, bool Selected) {
    // The low byte is the highlight state given to entity lists; sub-lists receive the full Flags.
    const auto State = static_cast<uint8_t>(Flags & 0xFF);
    for (const auto& Node : FNodes) {
        if (!Node->Visible() || Node->IsHidden()) continue;
        // Skips a picked node together with its whole subtree.
        if (State == hsOthersPicked && FDocument && FDocument->IsPicked(Node->Id())) continue;
        if (Node->HasEntities(true)) Node->Entities()->Render(RC, State, Selected);
        if (Node->HasChildren()) Node->SubList()->Render(RC, Flags, Selected);
    }
}

void TUniversalCADList::SnapObjects(const TPoint& CursorPixel, const TEntityProjection& Projection, bool StopAtFirst,
                                    TSnapResult& Result) {
    for (const auto& Node : FNodes) {
        if (!Node->Visible()) continue;
        if (Node->HasEntities(true)) {
            Node->Entities()->SnapAll(CursorPixel, Projection, Result);
            if (StopAtFirst && Result.Entity) return;
        }
        if (Node->HasChildren()) Node->SubList()->SnapObjects(CursorPixel, Projection, StopAtFirst, Result);
        if (StopAtFirst && Result.Entity) return;
    }
}

void TUniversalCADList::PickObjects(const TPoint& CursorPixel, const TEntityProjection& Projection, TIntegerList& Ids,
                                    const TPoint& Corner1, const TPoint& Corner2) {
    // A node's id is added at most once (the break), but a node and its descendants can each add
    // their own ids.
    for (const auto& Node : FNodes) {
        if (!Node->Visible() || !Node->Pickable || Node->IsHidden()) continue;
        if (Node->HasEntities(true)) {
            for (const auto& E : *Node->Entities()) {
                if (!E->Visible() || !E->IsOnVisibleLayer()) continue;
                // An entity counts when it crosses the window or the cursor pixel lies inside it.
                if (E->Crossing(Projection, Corner1, Corner2) || E->PointInside(CursorPixel, Projection)) {
                    Ids.Add(Node->Id());
                    break;
                }
            }
        }
        if (Node->HasChildren()) Node->SubList()->PickObjects(CursorPixel, Projection, Ids, Corner1, Corner2);
    }
}

void TUniversalCADList::SelectCrossing(const TEntityProjection& Projection, const TPoint& Corner1,
                                       TCAD_ChooseList& ChooseList, const TPoint& Corner2) {
    for (const auto& Node : FNodes) Node->SelectCrossing(Projection, Corner1, ChooseList, Corner2);
}

void TUniversalCADList::SelectInside(const TEntityProjection& Projection, const TPoint& Corner1,
                                     TCAD_ChooseList& ChooseList, const TPoint& Corner2) {
    for (const auto& Node : FNodes) Node->SelectInside(Projection, Corner1, ChooseList, Corner2);
}

void TUniversalCADList::DropLineTypeCaches() {
    // Runs over every node, whether visible or not.
    for (const auto& Node : FNodes) {
        if (Node->Entities()) Node->Entities()->DropLineTypeCaches();
        if (Node->SubList()) Node->SubList()->DropLineTypeCaches();
    }
}

void TouchObjectTree(TUniversalCADObject& Node) {
    // Recurses through sub-lists, so every entity list in the subtree is touched.
    if (TCAD_EntityList* L = Node.Entities()) L->TouchAll(*L);
    if (TUniversalCADList* Sub = Node.SubList())
        for (const auto& Child : *Sub) TouchObjectTree(*Child);
}

}  // namespace zeth::cad
