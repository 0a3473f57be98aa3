// The container of entities: it owns them, creates them by type code (through the factory
// registry, so new kinds plug in without a central switch) or through one factory per commonly
// drawn kind that fills in the drawing's current colour, layer and line type, hands out handles,
// draws its visible entities with the highlight state of its object, gathers extents, runs
// snapping and moving, and passes change notifications on to the view.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/Entity.h"

namespace zeth::cad {

class TLine_;
class TPoint_;

// Creators of default entities by type code. A kind registers its creator once, from its own
// header (an inline variable), so every program that uses the kind can also copy it by code.
class TEntityFactory {
  public:
    using TCreator = std::function<std::unique_ptr<TCAD_Entity>(const TEntitySettings& Settings)>;
    // Returns true so it can initialise a registration variable.
    static bool Register(uint8_t TypeCode, TCreator Creator);
    // A default entity of the code (origin points, empty texts, line weight 1), null for a code
    // without a creator.
    static std::unique_ptr<TCAD_Entity> Create(uint8_t TypeCode, TCAD_EntityList* Owner);
    static bool IsRegistered(uint8_t TypeCode);

  private:
    static std::array<TCreator, 256>& Creators();
};

class TCAD_EntityList : public TCAD_EntityOwner {
  public:
    TCAD_EntityList(TCAD_Drawing* Document, uint8_t ListKind);
    ~TCAD_EntityList();

    // ---- fields (the document, kind, highlight state, block colour and placement are the owner's) ----
    int32_t PathFlags = 0;
    // The id of the tree object whose entities these are: the list draws picked when that id is.
    void SetOwnerObjectId(int32_t ObjectId) { FOwnerObjectId = ObjectId; }
    int32_t UpdateCount() const { return FUpdateCount; }
    // Hooks for users of the list.
    std::function<void(const void* Sender)> OnChange;
    std::function<void(const void* Sender)> OnStructureChange;

    // ---- contents ----
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // Null outside 0..Count-1.
    TCAD_Entity* GetEntity(int32_t Index) const;
    // Takes the entity: hooks its change event and gives it a handle when it has none.
    TCAD_Entity* Add(std::unique_ptr<TCAD_Entity> Entity);
    // A default entity of the code, added; null for a code without a creator.
    TCAD_Entity* CreateByCode(uint8_t TypeCode);
    // Frees the entity (it leaves every selection first); false when it is not in the list.
    bool Remove(TCAD_Entity* Entity);
    // Takes the entity out without freeing it; it leaves every selection.
    std::unique_ptr<TCAD_Entity> Extract(TCAD_Entity* Entity);
    void Clear();
    // Replaces the contents by copies of Source's entities (and takes its document and states).
    void Assign(const TCAD_EntityList* Source);
    // A copy of Source made by its type code; null for a code without a creator.
    TCAD_Entity* AddCopy(const TCAD_Entity& Source);
    void AddCopies(const TCAD_EntityList& Source);
    // First entity whose handle equals Handle exactly.
    TCAD_Entity* FindByHandle(const std::string& Handle) const;

    // ---- traversals ----
    // Draws the entities on visible layers; State 3 keeps the current highlight state, and the list
    // of a picked object always draws picked.
    void Render(TRenderContext& RC, uint8_t State, bool Selected);
    bool GetExtents(TPoint3D& Max, TPoint3D& Min);
    // Appends the eight corners of every entity's own extents that GetExtents counts.
    void AddExtentsCorners(TPointList& Corners);
    void SnapAll(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result);
    void MoveAll(const TPoint3D& Offset);
    void DropLineTypeCaches();
    void TouchAll(const TCAD_EntityList& Source);

    // ---- what entities ask of their list (besides the owner's part) ----
    // The drawing's current colour, layer number and line-type number (the first layer and line type
    // become current when there is none); the handle is left empty.
    void GetCurrentSettings(int16_t& Color, int32_t& Layer, std::string& Handle, int32_t& LineType);
    void EntityChanged(const void* Sender);
    void NotifyChange(const void* Sender);
    void NotifyStructure(const void* Sender);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() { --FUpdateCount; }

    // ---- factories ----
    // Builds a kind with the drawing's current colour, layer and line type inside an update bracket
    // and adds it. The kinds' own factories (AddLine and those of later kinds) use it.
    template <class TKind, class... TArgs>
    TKind* AddNew(TEntitySettings Settings, TArgs&&... Own) {
        BeginUpdate();
        struct TEnd {
            TCAD_EntityList* L;
            ~TEnd() { L->EndUpdate(); }
        } End{this};
        std::string Handle;
        GetCurrentSettings(Settings.Color, Settings.Layer, Handle, Settings.LineType);
        Settings.OwnerList = this;
        auto Entity = std::make_unique<TKind>(Settings, std::forward<TArgs>(Own)...);
        TKind* Raw = Entity.get();
        Add(std::move(Entity));
        return Raw;
    }
    // A point with line weight 1, and a line. They are defined with their kinds (PointEntity.cpp,
    // LineEntity.cpp), so the line-type expansion makes its pieces through the list alone. Factories
    // of the kinds drawn later are declared by those kinds.
    TPoint_* AddPoint(bool Hidden, const TPoint3D& Extrusion, double LineTypeScale, double Thickness,
                      TDegrees Rotation, const TPoint3D& Position);
    TLine_* AddLine(uint8_t LineWeight, bool Hidden, double LineTypeScale, const TPoint3D& Extrusion, double Thickness,
                    const TPoint3D& StartPoint, const TPoint3D& EndPoint);

    // Entities in order, for range-for.
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

  private:
    int32_t FUpdateCount = 0;
    // None for a list outside the object tree (blocks, paper spaces, line-type caches).
    std::optional<int32_t> FOwnerObjectId;
    std::vector<std::unique_ptr<TCAD_Entity>> FItems;
};

}  // namespace zeth::cad
