/*
 * Implements the entity container and the type-code factory registry it uses. Creators live in a
 * 256-slot table indexed by type code; Create passes each creator settings holding only the code
 * and owner list, and CreateByCode and AddCopy go through it. Add takes ownership, routes the
 * entity's change event to EntityChanged and gives it a document handle when it has none. Mutating
 * methods open a BeginUpdate/EndUpdate bracket, and NotifyChange invalidates the view only while
 * no bracket is open.
 */
#include "cad/EntityList.h"

#include <algorithm>

#include "cad/Drawing.h"
#include "cad/LineTypes.h"
#include "cad/Tables.h"
#include "cad/ViewBase.h"

namespace zeth::cad {

// A function-local static is built on first use, so a header's inline registration variable can
// safely register before any other code runs.
std::array<TEntityFactory::TCreator, 256>& TEntityFactory::Creators() {
    static std::array<TCreator, 256> Table;
    return Table;
}

bool TEntityFactory::Register(uint8_t TypeCode, TCreator Creator) {
    // A second registration for the same code replaces the first creator. The result is always
    // true.
    Creators()[TypeCode] = std::move(Creator);
    return true;
}

// An empty std::function converts to false.
bool TEntityFactory::IsRegistered(uint8_t TypeCode) { return static_cast<bool>(Creators()[TypeCode]); }

// Settings other than code and owner keep their defaults, so the creator decides everything else.
std::unique_ptr<TCAD_Entity> TEntityFactory::Create(uint8_t TypeCode, TCAD_EntityList* Owner) {
    const TCreator& Creator = Creators()[TypeCode];
    if (!Creator) return nullptr;
    TEntitySettings S;
    S.TypeCode = TypeCode;
    S.OwnerList = Owner;
    return Creator(S);
}

void TEntityListDeleter::operator()(TCAD_EntityList* List) const { delete List; }

TCAD_EntityList::TCAD_EntityList(TCAD_Drawing* Document, uint8_t ListKind) : TCAD_EntityOwner(Document, ListKind) {}

// The hooks are cleared before Clear, so destroying the contents never calls back into users of a
// list that is going away.
TCAD_EntityList::~TCAD_EntityList() {
    BeginUpdate();
    OnChange = nullptr;
    OnStructureChange = nullptr;
    Clear();
    EndUpdate();
}

TCAD_Entity* TCAD_EntityList::GetEntity(int32_t Index) const {
    // The range check comes before the cast, so a negative index cannot wrap to a huge size_t.
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

TCAD_Entity* TCAD_EntityList::Add(std::unique_ptr<TCAD_Entity> Entity) {
    if (!Entity) return nullptr;
    BeginUpdate();
    // The guard closes the bracket on every exit, including an exception from push_back or
    // SetHandle.
    struct TEnd {
        TCAD_EntityList* L;
        ~TEnd() { L->EndUpdate(); }
    } End{this};
    TCAD_Entity* Raw = Entity.get();
    Raw->FOwnerList = this;
    Raw->OnOwnerChange = [this](const void* Sender) { EntityChanged(Sender); };
    FItems.push_back(std::move(Entity));
    // A handle is drawn only when the entity has none and the list has a document; without a
    // document the handle stays empty.
    if (Raw->EntityHandle().empty() && FDocument) Raw->SetHandle(FDocument->NextHandle());
    NotifyChange(this);
    NotifyStructure(this);
    return Raw;
}

TCAD_Entity* TCAD_EntityList::CreateByCode(uint8_t TypeCode) {
    BeginUpdate();
    // An unknown code yields null from Create, and Add returns null for it, so nothing is added.
    TCAD_Entity* E = Add(TEntityFactory::Create(TypeCode, this));
    if (E) NotifyChange(this);
    EndUpdate();
    return E;
}

std::unique_ptr<TCAD_Entity> TCAD_EntityList::Extract(TCAD_Entity* Entity) {
    // The search is by pointer identity. A pointer not in the list returns null without opening a
    // bracket or notifying.
    const auto It = std::find_if(FItems.begin(), FItems.end(), [&](const auto& P) { return P.get() == Entity; });
    if (It == FItems.end()) return nullptr;
    BeginUpdate();
    // The entity is moved out before erase, so it survives the removal of its slot.
    std::unique_ptr<TCAD_Entity> Taken = std::move(*It);
    FItems.erase(It);
    Taken->LeaveSelections();
    Taken->OnOwnerChange = nullptr;
    NotifyChange(this);
    NotifyStructure(this);
    EndUpdate();
    return Taken;
}

// The returned owner is a temporary, so a found entity is freed right here.
bool TCAD_EntityList::Remove(TCAD_Entity* Entity) { return Extract(Entity) != nullptr; }

void TCAD_EntityList::Clear() {
    BeginUpdate();
    // Freed one by one from the back, so an entity never sees a half-emptied list.
    while (!FItems.empty()) {
        // The slot is popped before E is destroyed at the end of the iteration.
        std::unique_ptr<TCAD_Entity> E = std::move(FItems.back());
        FItems.pop_back();
    }
    NotifyChange(this);
    NotifyStructure(this);
    EndUpdate();
}

void TCAD_EntityList::Assign(const TCAD_EntityList* Source) {
    BeginUpdate();
    while (!FItems.empty()) FItems.pop_back();
    if (Source && Source != this) {
        FItems.reserve(static_cast<size_t>(Source->Count()));
        // The document is taken before copying, so Add can give each copy a handle from the
        // source's drawing.
        FDocument = Source->FDocument;
        FHighlightState = Source->FHighlightState;
        FBlockColor = Source->FBlockColor;
        PathFlags = Source->PathFlags;
        for (const auto& E : Source->FItems) AddCopy(*E);
    }
    NotifyStructure(this);
    NotifyChange(this);
    EndUpdate();
}

TCAD_Entity* TCAD_EntityList::AddCopy(const TCAD_Entity& Source) {
    BeginUpdate();
    TCAD_Entity* Copy = CreateByCode(Source.TypeCode());
    if (Copy) {
        Copy->AssignEntity(Source);
        // The hook is set again after AssignEntity, which keeps the copy's change event routed to
        // this list.
        Copy->OnOwnerChange = [this](const void* Sender) { EntityChanged(Sender); };
        NotifyChange(this);
    }
    EndUpdate();
    return Copy;
}

void TCAD_EntityList::AddCopies(const TCAD_EntityList& Source) {
    // Unlike Assign, existing entities stay, and each AddCopy opens its own bracket.
    FDocument = Source.FDocument;
    for (const auto& E : Source.FItems) AddCopy(*E);
}

TCAD_Entity* TCAD_EntityList::FindByHandle(const std::string& Handle) const {
    for (const auto& E : FItems)
        if (E->EntityHandle() == Handle) return E.get();
    return nullptr;
}

void TCAD_EntityList::Render(TRenderContext& RC, uint8_t State, bool Selected) {
    // hsInitial keeps the stored state. A picked owner object then overrides any state.
    if (State != hsInitial) FHighlightState = State;
    if (FOwnerObjectId && FDocument && FDocument->IsPicked(*FOwnerObjectId)) FHighlightState = hsPicked;
    for (const auto& E : FItems) {
        if (!E->Visible() || !E->IsOnVisibleLayer()) continue;
        RenderWrapped(*E, RC, Selected);
    }
}

bool TCAD_EntityList::GetExtents(TPoint3D& Max, TPoint3D& Min) {
    bool Any = false;
    // The caller must seed Max and Min. The result is true when at least one entity extended them.
    for (const auto& E : FItems) Any |= E->GetExtents(Max, Min);
    return Any;
}

void TCAD_EntityList::AddExtentsCorners(TPointList& Corners) {
    TPointList Box;
    for (const auto& E : FItems) {
        // Each entity gets fresh seeds, so every box holds only that entity's own extents.
        TPoint3D Max{-double(kMaxInt), -double(kMaxInt), -double(kMaxInt)};
        TPoint3D Min{double(kMaxInt), double(kMaxInt), double(kMaxInt)};
        if (!E->GetExtents(Max, Min)) continue;
        BoxCorners(Max, Min, Box);
        Corners.insert(Corners.end(), Box.begin(), Box.end());
    }
}

void TCAD_EntityList::SnapAll(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    for (const auto& E : FItems) E->SnapAt(CursorPixel, Projection, Result);
}

void TCAD_EntityList::MoveAll(const TPoint3D& Offset) {
    for (const auto& E : FItems) E->Move(Offset);
}

void TCAD_EntityList::DropLineTypeCaches() {
    for (const auto& E : FItems) E->DropLineTypeCache();
}

void TCAD_EntityList::TouchAll(const TCAD_EntityList& Source) {
    BeginUpdate();
    // The senders are Source's entities, not this list's. Inside the bracket OnChange still fires,
    // but the view is not invalidated.
    for (const auto& E : Source.FItems) EntityChanged(E.get());
    EndUpdate();
}

void TCAD_EntityList::GetCurrentSettings(int16_t& Color, int32_t& Layer, std::string& Handle, int32_t& LineType) {
    Handle.clear();
    if (!FDocument) {
        Color = clByLayer, Layer = 0, LineType = 0;
        return;
    }
    Color = FDocument->CurrentColor;
    // This has a side effect: with no current layer, the first layer becomes current and 0 is
    // reported. Line types are handled the same way below.
    if (!FDocument->CurrentLayer) {
        Layer = 0;
        FDocument->CurrentLayer = FDocument->Layers().Items(0);
    } else {
        Layer = FDocument->CurrentLayer->Number();
    }
    if (!FDocument->CurrentLType()) {
        LineType = 0;
        FDocument->SetCurrentLType(FDocument->LTypes().Items(0));
    } else {
        LineType = FDocument->CurrentLType()->Number();
    }
}

void TCAD_EntityList::EntityChanged(const void* Sender) { NotifyChange(Sender); }

void TCAD_EntityList::NotifyChange(const void* Sender) {
    if (OnChange) OnChange(Sender);
    // Line-type cache lists never invalidate. A document and a view are also required.
    if (FUpdateCount == 0 && FListKind != lkLineTypeCache && FDocument && FDocument->View())
        FDocument->View()->Invalidate();
}

void TCAD_EntityList::NotifyStructure(const void* Sender) {
    // Only the structure hook is called; the view is never invalidated here.
    if (OnStructureChange) OnStructureChange(Sender);
}

}  // namespace zeth::cad
