/*
 * Layer and style tables own their items, reject a name already present under any case, give each
 * new item the smallest number none of its siblings uses, and set their modified mark when an add
 * succeeds. Layers report each real change of a field through their owning list. The model-space
 * list holds at most one item and Clear recreates the default one; it and the layout list report
 * changes through OnChange. ReportTableOutOfMemory is the message AppendTableItem shows when an
 * append runs out of memory.
 */
#include "cad/Tables.h"

#include "cad/Drawing.h"
#include "cad/TableHelpers.h"
#include "platform/MessageDialog.h"

namespace zeth::cad {

// Called from AppendTableItem when the append throws bad_alloc.
void ReportTableOutOfMemory() { MessageDlg("Not enought memory", TMsgDlgType::mtError, TMsgDlgButtons::OK); }

// ---- layers --------------------------------------------------------------------------------------------------

TCAD_Layer::TCAD_Layer(std::string Name, TCAD_LayerList* List) : FName(std::move(Name)), FList(List) {}

void TCAD_Layer::Modified() {
    // A layer without a list marks nothing.
    if (FList) FList->SetModified(true);
}

void TCAD_Layer::SetName(const std::string& Value) {
    // The comma operator keeps both the assignment and Modified under the condition, so setting an
    // equal value marks nothing.
    if (Value != FName) FName = Value, Modified();
}
void TCAD_Layer::SetNumber(int32_t Value) {
    if (Value != FNumber) FNumber = Value, Modified();
}
void TCAD_Layer::SetVisible(bool Value) {
    if (Value != FVisible) FVisible = Value, Modified();
}
void TCAD_Layer::SetColor(uint8_t Value) {
    if (Value != FColor) FColor = Value, Modified();
}
void TCAD_Layer::SetLType(int32_t Value) {
    if (Value != FLType) FLType = Value, Modified();
}

TCAD_LayerList::TCAD_LayerList(TCAD_Drawing* Document) : FDocument(Document) {}
TCAD_LayerList::~TCAD_LayerList() = default;

TCAD_Layer* TCAD_LayerList::Items(int32_t Index) const {
    // Any index outside 0..Count-1, including the -1 the lookups return, gives null.
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

TCAD_Layer* TCAD_LayerList::GetLayer(int32_t Index) const {
    TCAD_Layer* Layer = Items(Index);
    // The hook receives the bad index and the table's name.
    if (!Layer && FDocument && FDocument->OnTableError) FDocument->OnTableError({Index, "Layerlist"});
    return Layer;
}

void TCAD_LayerList::Clear(bool Defaults) {
    FItems.clear();
    if (Defaults) {
        Add("0");
        // The default layer, always at index 0 after the clear, becomes the document's current
        // layer.
        if (FDocument) FDocument->CurrentLayer = Items(0);
    }
    // Marked modified in every case, even when no defaults were added.
    SetModified(true);
}

int32_t TCAD_LayerList::Add(const std::string& Name) {
    if (Name.empty()) {
        MessageDlg("Invalid layer name", TMsgDlgType::mtWarning, TMsgDlgButtons::OK);
        return -1;
    }
    // A duplicate name is refused without any message.
    if (IndexOfName(Name) >= 0) return -1;
    const int32_t Index = AppendTableItem(FItems, [&] {
        auto Layer = std::make_unique<TCAD_Layer>(Name, this);
        // Computed before the push, so the new layer is not yet in the list; e.g. numbers {0,1,3}
        // give 2, and {1,0} give 2 after two rescans.
        Layer->SetNumber(SmallestFreeNumber(FItems, [](const TCAD_Layer& L) { return L.Number(); }));
        return Layer;
    });
    // A failed append leaves the mark as it was.
    if (Index >= 0) SetModified(true);
    return Index;
}

int32_t TCAD_LayerList::IndexOfName(const std::string& Name) const {
    return IndexByName(FItems, Name, [](const TCAD_Layer& L) -> const std::string& { return L.Name(); });
}

int32_t TCAD_LayerList::IndexOfNumber(int32_t Number) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Number() == Number) return static_cast<int32_t>(i);
    return -1;
}

bool TCAD_LayerList::IsLayerVisible(int32_t Number) const {
    const TCAD_Layer* L = Items(IndexOfNumber(Number));
    // An unknown number gives index -1, so Items returns null and the layer counts as hidden.
    return L && L->Visible();
}

// ---- text styles -------------------------------------------------------------------------------------------------

TCAD_StyleList::TCAD_StyleList(TCAD_Drawing* Document) : FDocument(Document) {}
TCAD_StyleList::~TCAD_StyleList() = default;

TCAD_Style* TCAD_StyleList::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

void TCAD_StyleList::Clear(bool Defaults) {
    // Clearing styles sets no modified mark itself; only the Add of the default style does.
    FItems.clear();
    if (Defaults) {
        Add("Standard");
        if (FDocument) FDocument->SetCurrentTextStyle(Items(0));
    }
}

int32_t TCAD_StyleList::Add(const std::string& Name) {
    if (IndexOfName(Name) >= 0) return -1;
    const int32_t Index = AppendTableItem(FItems, [&] {
        auto Style = std::make_unique<TCAD_Style>(Name, this);
        // As for layers: the number is taken before the new style is in the list.
        Style->Number = SmallestFreeNumber(FItems, [](const TCAD_Style& S) { return S.Number; });
        return Style;
    });
    if (Index >= 0) SetModified(true);
    return Index;
}

int32_t TCAD_StyleList::IndexOfName(const std::string& Name) const {
    return IndexByName(FItems, Name, [](const TCAD_Style& S) -> const std::string& { return S.Name; });
}

// Null when no style matches, through Items(-1).
TCAD_Style* TCAD_StyleList::FindByName(const std::string& Name) const { return Items(IndexOfName(Name)); }

// ---- spaces and layouts ----------------------------------------------------------------------------------------

void TCAD_ModelSpace::SetName(const std::string& Value) {
    // OnChange fires only for a real rename.
    if (Value == FName) return;
    FName = Value;
    if (OnChange) OnChange(*this);
}

TCAD_ModelSpaceList::TCAD_ModelSpaceList(TCAD_Drawing* Document) : TCAD_SpaceTable(Document) {
    Add(kDefaultModelSpaceName);
}

TCAD_ModelSpace* TCAD_ModelSpaceList::Add(const std::string& Name) {
    // Only the first call creates a space; later names are ignored and the existing last one is
    // returned.
    if (FItems.empty()) {
        FItems.push_back(std::make_unique<TCAD_ModelSpace>(Name));
        // The list owns the space, so the captured list outlives the callback.
        FItems.back()->OnChange = [this](TCAD_ModelSpace&) { Changed(); };
    }
    Changed();
    return FItems.back().get();
}

void TCAD_ModelSpaceList::Clear() {
    FItems.clear();
    // Recreating the default also fires Changed through Add.
    Add(kDefaultModelSpaceName);
}

TCAD_Layout* TCAD_LayoutList::Add(const std::string& Name) {
    // Layout names are not checked, so duplicates are kept.
    FItems.push_back(std::make_unique<TCAD_Layout>(TCAD_Layout{Name}));
    Changed();
    return FItems.back().get();
}

void TCAD_LayoutList::Clear() {
    FItems.clear();
    Changed();
}

}  // namespace zeth::cad
