/*
 * Implements the document: it builds the tables and controllers, wires an attached view's
 * callbacks to document methods, empties and rebuilds the drawing, and hands out object ids that
 * count downward. Each view callback is a lambda capturing this. Through these lambdas the view's
 * requests for extents, its render and overlay passes, its buttons and its mouse events come back
 * here. Rendering draws the tree once normally or with the picked nodes highlighted according to
 * Fang's HighlightMode. A mouse-down goes to exactly one controller, chosen by a fixed priority
 * over the zoom, choose and pick modes.
 */
#include "cad/Document.h"

#include <cmath>

#include "cad/EntityList.h"
#include "cad/ViewBase.h"

namespace zeth::cad {

// Members initialise in declaration order, so FInteraction receives *this before any table or the
// header variables exist.
TCAD_Document::TCAD_Document()
    : FInteraction(*this),
      FGlobals(std::make_unique<TCAD_Globals>(this)),
      FObjects(std::make_unique<TUniversalCADList>(nullptr, this)),
      FLayers(std::make_unique<TCAD_LayerList>(this)),
      FTextStyles(std::make_unique<TCAD_StyleList>(this)),
      FDimStyles(std::make_unique<TCAD_DimStyleList>(this)),
      FLTypes(std::make_unique<TCAD_LTypeList>(this)),
      FBlocks(std::make_unique<TCAD_BlockList>(this)),
      FPaperSpaces(std::make_unique<TCAD_PaperSpaceList>(this)),
      FModelSpaces(std::make_unique<TCAD_ModelSpaceList>(this)),
      FLayouts(std::make_unique<TCAD_LayoutList>(this)) {
    // Runs once every table exists; afterwards only Clear(true) runs it again.
    FGlobals->Init();
}

TCAD_Document::~TCAD_Document() {
    // Detaching first clears the view's callbacks, which capture this, before the tree is freed.
    DetachView();
    // The selection lets go of its entities before the tree frees them.
    Choose().ChooseList().Clear();
    Fang().PickedIDs().Clear();
    FObjects->Clear();
    // These raw pointers would dangle once the tree and tables go.
    FCurrentSpace = nullptr;
    CurrentLayer = nullptr;
}

void TCAD_Document::SetFontManager(std::unique_ptr<TFontManager> Manager) { FFontManager = std::move(Manager); }

// ---- view ---------------------------------------------------------------------------------------------------------

void TCAD_Document::AttachView(TCAD_ViewBase& View) {
    // Only one view is wired at a time; the previous one is unwired first.
    DetachView();
    FView = &View;
    WireView();
}

void TCAD_Document::AttachView(std::unique_ptr<TCAD_ViewBase> View) {
    DetachView();
    FOwnedView = std::move(View);
    FView = FOwnedView.get();
    // A null view leaves the document detached.
    if (FView) WireView();
}

void TCAD_Document::DetachView() {
    if (FView) {
        // A view that outlives the document must not call lambdas bound to it.
        FView->ClearCallbacks();
        FView->RemoveLights();
    }
    FView = nullptr;
    FOwnedView.reset();
}

void TCAD_Document::WireView() {
    TCAD_ViewBase& V = *FView;
    V.OnGetExtents = [this](int32_t Mode, TCAD_ViewDimensions& Dims) { GetExtents(Mode, Dims); };
    V.OnGetExtentsCorners = [this](TPointList& Corners) {
        Corners.clear();
        // Without a current space the corner list stays empty.
        if (FCurrentSpace) FObjects->AddExtentsCorners(Corners, true);
    };
    V.OnRepaint = [this] { Invalidate(); };
    V.OnStartZoomWindow = [this] { Zoom().StartZoomWindow(); };
    V.OnStartPan = [this] { Zoom().StartPan(); };
    V.OnCancelInteraction = [this] { Zoom().CancelModes(); };
    V.OnMouseDown = [this](TMouseButton B, TShiftState S, int32_t X, int32_t Y) { ViewMouseDown(B, S, X, Y); };
    V.OnMouseMove = [this](TShiftState S, int32_t X, int32_t Y) { ViewMouseMove(S, X, Y); };
    V.OnMouseUp = [this](TMouseButton B, TShiftState S, int32_t X, int32_t Y) { ViewMouseUp(B, S, X, Y); };
    V.OnRender = [this](TRenderContext& RC) { RenderObjects(RC); };
    V.OnAfterRender = [this](TRenderContext& RC) { RenderOverlays(RC); };
    V.OnRotateButton = [this](bool Down) { ToggleRotate(Down); };
    V.OnZoomAllButton = [this] { Zoom().ZoomAll(); };
    V.OnPreviousViewButton = [this] { Zoom().ZoomPrevious(); };
    V.OnZoomOutButton = [this] { Zoom().ZoomOut(); };
    V.OnZoomInButton = [this] { Zoom().ZoomIn(); };
    // The view is reset before ZoomAll fits the extents to it.
    V.OnZoomOriginal = [this] {
        FView->ResetView();
        Zoom().ZoomAll();
    };
}

void TCAD_Document::Invalidate() {
    if (FView) FView->Invalidate();
}

// ---- clearing -------------------------------------------------------------------------------------------------------

void TCAD_Document::Clear(bool Defaults) {
    FCurrentSpace = nullptr;
    // The selection first: it must never hold entities the tree is about to free.
    Choose().ChooseList().Clear();
    Fang().PickedIDs().Clear();
    FObjects->Clear();
    ClearCurrentNodes();
    // Ids restart from idFirstObject and count downward through NextFreeID.
    FNextID = idFirstObject;
    if (FView) {
        // Clearing the camera's view memory keeps ZoomPrevious from returning to views of the old
        // drawing.
        FView->SetPanMode(false);
        FView->Camera().ViewMemory().Clear();
    }
    FGlobals->Clear();
    if (Defaults) FGlobals->Init();
    FBlocks->Clear();
    FLayers->Clear(Defaults);
    FLTypes->Clear(Defaults);
    FTextStyles->Clear(Defaults);
    FDimStyles->Clear(Defaults);
    FPaperSpaces->Clear();
    FModelSpaces->Clear();
    FCurrentSpace = FModelSpaces->Items(0);
    FLayouts->Clear();
    CurrentColor = clByLayer;
    FExtentsDirty = true;
    // A placeholder box of ±200 until GetExtents measures the new tree; FExtentsDirty records
    // that.
    FExtents.SetExtents(200, 200, 200, -200, -200, -200);
    if (Defaults) {
        FObjects->CreateDefaults(nkFolder);
        // The first layer, which Clear(Defaults) on the layer table has just rebuilt.
        CurrentLayer = FLayers->Items(0);
        if (FLTypes->Count() > 0) SetCurrentLType(FLTypes->Items(0));
    } else {
        CurrentLayer = nullptr;
        ClearCurrentNodes();
    }
    Invalidate();
}

// ---- object tree ------------------------------------------------------------------------------------------------------

TUniversalCADObject* TCAD_Document::GetObjectByID(int32_t Id) const { return FObjects->FindByID(Id, false); }

int32_t TCAD_Document::NextFreeID() {
    // Walks down from FNextID past the document's and the three tables' ids and past ids in use.
    // For example, with FNextID = n, where n is in use and n-1 is free, the call returns n-1 and
    // leaves FNextID at n-2.
    int32_t n = FNextID;
    while (n == ID || n == TCAD_LayerList::ID || n == TCAD_LTypeList::ID || n == TCAD_BlockList::ID || GetObjectByID(n))
        --n;
    FNextID = n - 1;
    return n;
}

void TCAD_Document::DropLineTypeCaches() {
    FObjects->DropLineTypeCaches();
    // Block entity lists are not part of the object tree, so their caches are dropped separately.
    for (int32_t i = 0; i < FBlocks->Count(); ++i) FBlocks->GetBlock(i)->Entities().DropLineTypeCaches();
}

// ---- interaction state ---------------------------------------------------------------------------------------------------

void TCAD_Document::ToggleRotate(bool Down) {
    if (Down) {
        Zoom().StartRotate();
    } else {
        // The rotation ends before the modes reset.
        Zoom().EndRotating();
        Zoom().CancelModes();
    }
}

// ---- extents and rendering -------------------------------------------------------------------------------------------------

void TCAD_Document::GetExtents(int32_t Mode, TCAD_ViewDimensions& Dims) {
    // Without a view or a current space, Dims is left untouched.
    if (!FView || !FCurrentSpace) return;
    TPoint3D Max{-double(kMaxInt), -double(kMaxInt), -double(kMaxInt)};
    TPoint3D Min{double(kMaxInt), double(kMaxInt), double(kMaxInt)};
    FObjects->GetExtents(Max, Min, true);
    // Extremes still at their start values mean the tree had no extents, and the ±200 box stands
    // in.
    if (Min.X != double(kMaxInt) && Max.Y != -double(kMaxInt))
        FExtents.SetExtents(Max.X, Max.Y, Max.Z, Min.X, Min.Y, Min.Z);
    else
        FExtents.SetExtents(200, 200, 200, -200, -200, -200);
    FExtentsDirty = false;
    // Mode 1 sends the box's corners through the view matrix and returns their bounding box, so a
    // turned view fits the turned drawing.
    if (Mode != 1) {
        Dims.Assign(FExtents);
        return;
    }
    TPointList Corners;
    ExtentsCorners(FExtents, Corners);
    const TMatrix4D M = FView->GetViewMatrix();
    TPoint3D AMax{-1e308, -1e308, -1e308}, AMin{1e308, 1e308, 1e308};
    for (const auto& C : Corners) {
        const TPoint3D P = TransformPoint(C, M);
        MaxPoint(AMax, P);
        MinPoint(AMin, P);
    }
    Dims.SetExtents(AMax.X, AMax.Y, AMax.Z, AMin.X, AMin.Y, AMin.Z);
}

void TCAD_Document::RenderNode(TUniversalCADObject& Node, TRenderContext& RC, uint8_t State) {
    if (Node.HasEntities(true)) Node.Entities()->Render(RC, State, false);
    // Children are drawn with the 0x100 bit added to the same state, as the normal pass uses.
    if (Node.HasChildren()) Node.SubList()->Render(RC, static_cast<uint16_t>(0x100 | State), false);
}

void TCAD_Document::RenderObjects(TRenderContext& RC) {
    constexpr uint16_t kNormalPass = 0x100;
    // A copy, so the rendering cannot disturb the walk over the picked ids.
    const std::vector<int32_t> Picked = Fang().PickedIDs().Items();
    if (Picked.empty()) {
        FObjects->Render(RC, kNormalPass, false);
        return;
    }
    int32_t Count = 0;
    bool TreeDrawn = false;
    switch (Fang().HighlightMode) {
        // Picked nodes first in hsPicked, then the whole tree in hsOthersPicked; Count tallies the
        // picked nodes actually drawn.
        case 1:
            for (const int32_t Id : Picked) {
                TUniversalCADObject* Node = GetObjectByID(Id);
                if (!Node || !Node->Visible()) continue;
                RenderNode(*Node, RC, hsPicked);
                ++Count;
            }
            FObjects->Render(RC, kNormalPass | hsOthersPicked, false);
            break;
        // The tree first, then each visible picked node again in hsPicked on top of it.
        case 0:
            FObjects->Render(RC, kNormalPass, false);
            TreeDrawn = true;
            for (const int32_t Id : Picked)
                if (TUniversalCADObject* Node = GetObjectByID(Id); Node && Node->Visible()) RenderNode(*Node, RC, hsPicked);
            break;
        // Only the normal tree pass; no separate pass for the picked nodes here.
        case 3:
            FObjects->Render(RC, kNormalPass, false);
            TreeDrawn = true;
            break;
        default: break;
    }
    // Only when nothing showed the tree yet: mode 1 without a visible picked node, or an unknown mode.
    if (Count == 0 && !TreeDrawn) FObjects->Render(RC, kNormalPass, false);
}

void TCAD_Document::RenderOverlays(TRenderContext& RC) {
    if (!FView) return;
    // Each rubber band shows only while its second corner is awaited, drawn after the scene.
    if (Zoom().Mode == zmWindowFirstCorner) Zoom().Rect.Draw(RC, FView->ViewerWidth(), FView->ViewerHeight());
    if (Choose().Mode == 2) Choose().Rect.Draw(RC, FView->ViewerWidth(), FView->ViewerHeight());
}

// ---- mouse ---------------------------------------------------------------------------------------------------------------------

void TCAD_Document::ViewMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // The hook sees every button before any controller does.
    if (OnMouseDown) OnMouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft) return;
    // The first matching branch wins. A zoom window or pan in progress beats a window choice,
    // which beats rotation, which beats picking. Ctrl with pick mode 1 calls ClickPick(false),
    // which toggles against the previous set.
    const uint8_t ZoomMode = Zoom().Mode;
    if (ZoomMode == zmWindowArmed || ZoomMode == zmWindowFirstCorner)
        Zoom().WindowCorner(X, Y);
    else if (ZoomMode == zmPanArmed)
        Zoom().BeginPanning();
    else if (ZoomMode == zmPanning)
        Zoom().EndPanning();
    else if (Choose().Mode == 1)
        Choose().Start(X, Y);
    else if (Choose().Mode == 2)
        Choose().SecondCorner(X, Y);
    else if (ZoomMode == zmRotateArmed)
        Zoom().BeginRotating(X, Y);
    else if (ZoomMode == zmRotating)
        Zoom().EndRotating();
    else if (Fang().PickMode() == 1)
        Fang().ClickPick(!(Shift & ssCtrl));
    else if (Fang().PickMode() == 2)
        Choose().Start(X, Y);
}

void TCAD_Document::ViewMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    // Moves before the view is created are dropped; otherwise Fang records the position that
    // ClickPick later uses.
    if (!FView || !FView->Created()) return;
    Fang().MouseMoved(X, Y);
    if (OnMouseMove) OnMouseMove(Shift, X, Y);
    // Dragging rotates only while the left button is held.
    if (Zoom().Mode == zmRotating && (Shift & ssLeft)) Zoom().DragRotation(X, Y);
    if (Zoom().Mode == zmWindowFirstCorner) Zoom().MoveRubberBand(X, Y);
    if (Choose().Mode == 2) Choose().MoveRubberBand(X, Y);
}

void TCAD_Document::ViewMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // Releasing the button ends rotation even if it was only armed.
    if (Zoom().Mode == zmRotateArmed || Zoom().Mode == zmRotating) {
        Zoom().EndRotating();
    } else if (Zoom().Mode == zmWindowFirstCorner &&
               (std::fabs(X - Zoom().FirstCorner.X) > 1e-10 || std::fabs(Y - Zoom().FirstCorner.Y) > 1e-10)) {
        // A release away from the first corner completes a drag-zoom. For example, press at
        // (10,10) and release at (50,40) zooms, while a release at (10,10) keeps waiting for a
        // second click.
        Zoom().WindowCorner(X, Y);
    }
    // Unlike mouse-down, the hook runs after the controllers.
    if (OnMouseUp) OnMouseUp(Button, Shift, X, Y);
}

}  // namespace zeth::cad
