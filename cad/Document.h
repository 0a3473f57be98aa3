// One drawing: the object tree with its entity lists, the tables (layers, text styles, dimension
// styles, line types, blocks, paper and model spaces, layouts), the header variables and the
// interaction controllers; once a view is attached, the hub between it and the drawing: the view
// asks for extents, lets the document render the tree and forwards every mouse event, which the
// document dispatches to the controllers and to the hooks of the program's drawings. A drawing
// lives in memory only and is rebuilt after Clear(true).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cad/BlockList.h"
#include "cad/Controllers.h"
#include "cad/DimStyles.h"
#include "cad/Globals.h"
#include "cad/LineTypes.h"
#include "cad/ObjectTree.h"
#include "cad/RenderContext.h"
#include "cad/Tables.h"

namespace zeth::cad {

class TCAD_ViewBase;
struct TTextureImage;

class TCAD_Document {
  public:
    TCAD_Document();
    ~TCAD_Document();
    TCAD_Document(const TCAD_Document&) = delete;
    TCAD_Document& operator=(const TCAD_Document&) = delete;

    static constexpr int32_t ID = idDocument;
    static constexpr int32_t KindMask = kKindMaskAll;

    // ---- parts ----
    TUniversalCADList& Objects() { return *FObjects; }
    TCAD_LayerList& Layers() { return *FLayers; }
    TCAD_StyleList& TextStyles() { return *FTextStyles; }
    TCAD_DimStyleList& DimStyles() { return *FDimStyles; }
    TCAD_LTypeList& LTypes() { return *FLTypes; }
    TCAD_BlockList& Blocks() { return *FBlocks; }
    TCAD_PaperSpaceList& PaperSpaces() { return *FPaperSpaces; }
    TCAD_ModelSpaceList& ModelSpaces() { return *FModelSpaces; }
    TCAD_LayoutList& Layouts() { return *FLayouts; }
    TCAD_Globals& Globals() { return *FGlobals; }
    TCAD_Fang& Fang() { return *FFang; }
    TCAD_Choose& Choose() { return *FChoose; }
    TCAD_Zoom& Zoom() { return *FZoom; }
    TFangStack& StateStack() { return FStateStack; }
    TCAD_ViewDimensions& Extents() { return FExtents; }
    bool ExtentsDirty() const { return FExtentsDirty; }
    TCAD_ViewBase* View() const { return FView; }
    // The outline-font slot; the view half fills it with its OpenGL fonts.
    TFontManager* FontManager() const { return FFontManager.get(); }
    void SetFontManager(std::unique_ptr<TFontManager> Manager);

    // ---- current settings of new entities ----
    int16_t CurrentColor = clByLayer;
    TCAD_Layer* CurrentLayer = nullptr;
    TCAD_ModelSpace* CurrentSpace() const { return FCurrentSpace; }
    TUniversalCADObject* CurrentLevel() const { return FCurrentLevel; }
    TUniversalCADObject* CurrentGroup() const { return FCurrentGroup; }
    TUniversalCADObject* CurrentObject() const { return FCurrentObject; }
    TCAD_LType* CurrentLType() const { return FCurrentLType; }
    TCAD_Style* CurrentTextStyle() const { return FCurrentTextStyle; }
    TCAD_DimStyle* CurrentDimStyle() const { return FCurrentDimStyle; }
    void SetCurrentLevel(TUniversalCADObject* Obj) { FCurrentLevel = Obj; }
    void SetCurrentGroup(TUniversalCADObject* Obj) { FCurrentGroup = Obj; }
    void SetCurrentObject(TUniversalCADObject* Obj) { FCurrentObject = Obj; }
    void SetCurrentLType(TCAD_LType* LType) { FCurrentLType = LType; }
    void SetCurrentTextStyle(TCAD_Style* Style) { FCurrentTextStyle = Style; }
    void SetCurrentDimStyle(TCAD_DimStyle* Style) { FCurrentDimStyle = Style; }
    // The tag every new tree node takes.
    int32_t DefaultTag = 0;

    // ---- hooks of the program's drawings ----
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseDown;
    std::function<void(TShiftState, int32_t X, int32_t Y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseUp;
    // Receives the record of an index a table refused (in place of a window message).
    std::function<void(const Ttkerrorarray& Error)> OnTableError;
    // Loads a texture by name when no library material has it (a file or a built-in image); the view
    // half installs it.
    std::function<std::shared_ptr<const TTextureImage>(const std::string& Name)> OnLoadTexture;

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
    TUniversalCADObject* GetObjectByID(int32_t Id) const;
    // The next id from -100 downwards not used by the document, its tables or a tree node.
    int32_t NextFreeID();
    int32_t NextObjectId() { return NextFreeID(); }

    // ---- interaction state ----
    void PushState();
    void PopState();
    // The rotate button went down (start rotating) or up (end rotating and cancel).
    void ToggleRotate(bool Down);

    // ---- what the view calls ----
    // Mode 0: the drawing's extents; 1: the box of their corners turned by the view matrix.
    void GetExtents(int32_t Mode, TCAD_ViewDimensions& Dims);
    void Invalidate();
    void RenderObjects(TRenderContext& RC);
    void RenderOverlays(TRenderContext& RC);
    void ViewMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void ViewMouseMove(TShiftState Shift, int32_t X, int32_t Y);
    void ViewMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    // Draws one node and its subtree in a highlight state.
    void RenderNode(TUniversalCADObject& Node, TRenderContext& RC, uint8_t State);

  private:
    void WireView();

    std::unique_ptr<TFontManager> FFontManager;
    TCAD_ViewDimensions FExtents;
    bool FExtentsDirty = true;
    std::unique_ptr<TCAD_Choose> FChoose;
    std::unique_ptr<TCAD_Zoom> FZoom;
    std::unique_ptr<TCAD_Fang> FFang;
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
    TFangStack FStateStack;
    TCAD_ModelSpace* FCurrentSpace = nullptr;
    int32_t FNextID = idFirstObject;
    TUniversalCADObject* FCurrentLevel = nullptr;
    TUniversalCADObject* FCurrentGroup = nullptr;
    TUniversalCADObject* FCurrentObject = nullptr;
    TCAD_LType* FCurrentLType = nullptr;
    TCAD_Style* FCurrentTextStyle = nullptr;
    TCAD_DimStyle* FCurrentDimStyle = nullptr;
    TCAD_ViewBase* FView = nullptr;
    std::unique_ptr<TCAD_ViewBase> FOwnedView;
};

}  // namespace zeth::cad
