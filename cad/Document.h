// One drawing: the document holds the drawing itself (the object tree with its entity lists, the
// tables: layers, text styles, dimension styles, line types, blocks, paper and model spaces,
// layouts; the header variables) and, beside it, the interaction controllers. Once a view is
// attached it is the hub between the view and the drawing: the view asks for extents, lets the
// document render the tree and forwards every mouse event, which the document dispatches to the
// controllers and to the hooks of the program's drawings. The drawing's parts know the document
// only as its TCAD_Drawing side. A drawing lives in memory only and is rebuilt after Clear(true).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cad/BlockList.h"
#include "cad/Controllers.h"
#include "cad/DimStyles.h"
#include "cad/Drawing.h"
#include "cad/Globals.h"
#include "cad/LineTypes.h"
#include "cad/ObjectTree.h"
#include "cad/PaperSpaces.h"
#include "cad/RenderContext.h"
#include "cad/Tables.h"

namespace zeth::cad {

class TCAD_Document final : public TCAD_Drawing {
  public:
    TCAD_Document();
    ~TCAD_Document() override;

    // ---- the drawing ----
    TUniversalCADList& Objects() override { return *FObjects; }
    TCAD_LayerList& Layers() override { return *FLayers; }
    TCAD_StyleList& TextStyles() override { return *FTextStyles; }
    TCAD_DimStyleList& DimStyles() override { return *FDimStyles; }
    TCAD_LTypeList& LTypes() override { return *FLTypes; }
    TCAD_BlockList& Blocks() override { return *FBlocks; }
    TCAD_PaperSpaceList& PaperSpaces() override { return *FPaperSpaces; }
    TCAD_ModelSpaceList& ModelSpaces() { return *FModelSpaces; }
    TCAD_LayoutList& Layouts() { return *FLayouts; }
    TCAD_Globals& Globals() override { return *FGlobals; }
    TCAD_ViewDimensions& Extents() { return FExtents; }
    bool ExtentsDirty() const { return FExtentsDirty; }
    TCAD_ViewBase* View() const override { return FView; }
    // The outline-font slot; the view half fills it with its OpenGL fonts.
    TFontManager* FontManager() const override { return FFontManager.get(); }
    void SetFontManager(std::unique_ptr<TFontManager> Manager);
    TCAD_ModelSpace* CurrentSpace() const { return FCurrentSpace; }

    // ---- the controllers beside it ----
    TCAD_Fang& Fang() { return FInteraction.Fang(); }
    TCAD_Choose& Choose() { return FInteraction.Choose(); }
    TCAD_Zoom& Zoom() { return FInteraction.Zoom(); }
    TFangStack& StateStack() { return FInteraction.StateStack(); }
    bool IsPicked(int32_t Id) const override { return FInteraction.Fang().IsPicked(Id); }
    uint8_t HighlightMode() const override { return FInteraction.Fang().HighlightMode; }
    int32_t HighlightColor1() const override { return FInteraction.Fang().HighlightColor1; }
    int32_t HighlightColor2() const override { return FInteraction.Fang().HighlightColor2; }
    const TPoint3D* SnapRefPoint() const override { return FInteraction.Fang().RefPoint; }

    // ---- hooks of the program's drawings ----
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseDown;
    std::function<void(TShiftState, int32_t X, int32_t Y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseUp;

    // ---- lifetime ----
    // Empties the drawing; with Defaults the tables get their defaults and the tree its "Standard"
    // folder, group and object, which become current.
    void Clear(bool Defaults);
    // Wires the view's callbacks to this document. The view stays the caller's; detach it (or free
    // the document) before freeing it.
    void AttachView(TCAD_ViewBase& View);
    // The same with a view the document owns from now on.
    void AttachView(std::unique_ptr<TCAD_ViewBase> View);
    // Unwires the view and removes its lights; frees it when the document owns it.
    void DetachView();

    // ---- object tree ----
    TUniversalCADObject* GetObjectByID(int32_t Id) const override;
    int32_t NextFreeID() override;
    int32_t NextObjectId() { return NextFreeID(); }
    std::string NextHandle() override { return FGlobals->NextHandle(); }
    void DropLineTypeCaches() override;

    // ---- interaction state ----
    void PushState() { FInteraction.PushState(); }
    void PopState() { FInteraction.PopState(); }
    // The rotate button went down (start rotating) or up (end rotating and cancel).
    void ToggleRotate(bool Down);

    // ---- what the view calls ----
    // Mode 0: the drawing's extents; 1: the box of their corners turned by the view matrix.
    void GetExtents(int32_t Mode, TCAD_ViewDimensions& Dims);
    void Invalidate() override;
    void RenderObjects(TRenderContext& RC);
    void RenderOverlays(TRenderContext& RC);
    void ViewMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void ViewMouseMove(TShiftState Shift, int32_t X, int32_t Y);
    void ViewMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    // Draws one node and its subtree in a highlight state.
    void RenderNode(TUniversalCADObject& Node, TRenderContext& RC, uint8_t State);

  private:
    void WireView();
    void ClearCurrentNodes() {
        SetCurrentLevel(nullptr);
        SetCurrentGroup(nullptr);
        SetCurrentObject(nullptr);
    }

    std::unique_ptr<TFontManager> FFontManager;
    TCAD_ViewDimensions FExtents;
    bool FExtentsDirty = true;
    TCAD_Interaction FInteraction;
    std::unique_ptr<TCAD_Globals> FGlobals;
    std::unique_ptr<TUniversalCADList> FObjects;
    std::unique_ptr<TCAD_LayerList> FLayers;
    std::unique_ptr<TCAD_StyleList> FTextStyles;
    std::unique_ptr<TCAD_DimStyleList> FDimStyles;
    std::unique_ptr<TCAD_LTypeList> FLTypes;
    std::unique_ptr<TCAD_BlockList> FBlocks;
    std::unique_ptr<TCAD_PaperSpaceList> FPaperSpaces;
    std::unique_ptr<TCAD_ModelSpaceList> FModelSpaces;
    std::unique_ptr<TCAD_LayoutList> FLayouts;
    TCAD_ModelSpace* FCurrentSpace = nullptr;
    int32_t FNextID = idFirstObject;
    TCAD_ViewBase* FView = nullptr;
    std::unique_ptr<TCAD_ViewBase> FOwnedView;
};

}  // namespace zeth::cad
