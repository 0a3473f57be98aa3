// The interaction controllers beside a drawing. TCAD_Fang picks objects under the cursor (click,
// Ctrl toggle, preferred groups) and keeps the picked ids the renderer highlights; TCAD_Zoom runs
// the modal window zoom, pan and rotation started from the view's buttons; TCAD_Choose runs window
// selection of entities. TZoomrect is the rubber band of the window interactions and TFangStack
// keeps the pick mode while a modal interaction runs. TCAD_Interaction holds them all for one
// drawing, which they reach through its TCAD_Drawing side only. All work through the CPU camera.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cad/ChooseList.h"
#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/ViewBase.h"
#include "objectstore/NumberLists.h"

namespace zeth::cad {

class TCAD_Interaction;
class TRenderContext;
struct TEntityProjection;
struct TSnapResult;

// The rubber-band rectangle, in viewer pixels.
class TZoomrect {
  public:
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Visible = false;
    void SetFirst(int32_t X, int32_t Y) { X1 = X, Y1 = Y; }
    void SetSecond(int32_t X, int32_t Y) { X2 = X, Y2 = Y; }
    void Show() { Visible = true; }
    void Hide() { Visible = false; }
    // A closed loop in normalised device coordinates, over whatever the view drew.
    void Draw(TRenderContext& RC, int32_t ViewerWidth, int32_t ViewerHeight) const;
};

// Saved pick modes.
class TFangStack {
  public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    void Push(uint8_t PickMode) { FItems.push_back(PickMode); }
    // False on an empty stack.
    bool Pop(uint8_t& PickMode);
    void Clear() { FItems.clear(); }

  private:
    std::vector<uint8_t> FItems;
};

class TCAD_Fang {
  public:
    explicit TCAD_Fang(TCAD_Drawing* Document);
    ~TCAD_Fang();
    TCAD_Fang(const TCAD_Fang&) = delete;
    TCAD_Fang& operator=(const TCAD_Fang&) = delete;

    static constexpr uint8_t kPickBox = cad::kPickBox;

    TCAD_Drawing* Document() const { return FDocument; }
    int32_t MouseX = 0, MouseY = 0;
    // 0 one pixel wider; 1 picked in HighlightColor1, the others in HighlightColor2; 3 picked in
    // HighlightColor1 and one pixel wider.
    uint8_t HighlightMode = 1;
    bool UpdateViewOnPick = true;
    int32_t HighlightColor1 = clRed;
    int32_t HighlightColor2 = clLightGrey;
    // Fired after every click-pick.
    std::function<void(TCAD_Fang& Sender)> OnPick;
    // The reference point of perpendicular snaps, when set.
    const TPoint3D* RefPoint = nullptr;
    TIntegerList& PickedIDs() { return FPickedIDs; }
    const TIntegerList& PickedIDs() const { return FPickedIDs; }
    // Parent ids that narrow a click-pick to one object of a preferred group.
    TIntegerList& PickFilter() { return FPickFilter; }
    TMarkPointList& MarkPoints() { return FMarkPoints; }

    uint8_t PickMode() const { return FPickMode; }
    void MouseMoved(int32_t X, int32_t Y) { MouseX = X, MouseY = Y; }
    // Switching to window selection clears the picked set.
    void SetPickMode(uint8_t Mode);
    void SetHighlightMode(uint8_t Mode) { HighlightMode = Mode; }
    // Picks at the last mouse position; Replace false toggles against the previous set.
    TIntegerList& ClickPick(bool Replace);
    // Hit test with the pick square around (X, Y); appends the ids to Hits when given.
    bool PickObjectsAt(int32_t X, int32_t Y, TIntegerList* Hits);
    // The snap pass at a pixel: the best point of the OSMODE kinds over the visible tree, then the
    // intersections of the entities the pick square met. False when nothing was found.
    bool SnapObjectsAt(int32_t X, int32_t Y, TSnapResult& Result);
    bool IsPicked(int32_t Id) const { return FPickedIDs.IndexOf(Id) >= 0; }
    int16_t OSMode() const;
    // The projection of the view for hit tests and snaps; false without a view.
    bool MakeProjection(TEntityProjection& Projection, TMatrix4D& Matrix) const;

  private:
    void InvalidateView() const;
    TCAD_Drawing* FDocument;
    uint8_t FPickMode = 0;
    TIntegerList FPickedIDs;
    TIntegerList FPickFilter;
    TMarkPointList FMarkPoints;
};

// Modes of the zoom controller.
enum TZoomMode : uint8_t {
    zmNone = 0,
    zmWindowArmed = 1,
    zmWindowFirstCorner = 2,
    zmPanArmed = 3,
    zmPanning = 4,
    zmRotateArmed = 5,
    zmRotating = 6,
};

class TCAD_Zoom {
  public:
    explicit TCAD_Zoom(TCAD_Interaction& Interaction);
    uint8_t Mode = zmNone;
    TPoint3D FirstCorner;
    TViewCursor SavedCursor = TViewCursor::Default;
    TZoomrect Rect;

    void StartZoomWindow();
    void StartPan();
    void StartRotate();
    void ZoomAll();
    void ZoomIn();
    void ZoomOut();
    void ZoomPrevious();
    void CancelModes();
    // Mouse steps of the modes, as the document dispatches them.
    void WindowCorner(int32_t X, int32_t Y);
    void MoveRubberBand(int32_t X, int32_t Y);
    void BeginPanning();
    void EndPanning();
    void BeginRotating(int32_t X, int32_t Y);
    void DragRotation(int32_t X, int32_t Y);
    void EndRotating();
    // Zooms so that the pixel rectangle fills the viewer.
    void ZoomToRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    void EndZoomWindow();

  private:
    TCAD_Interaction& FInteraction;
    TCAD_Drawing* FDocument;
};

class TCAD_Choose {
  public:
    explicit TCAD_Choose(TCAD_Interaction& Interaction);
    uint8_t Mode = 0;  // 0 none, 1 waiting for the first corner, 2 for the second
    TPoint3D FirstCorner;
    TZoomrect Rect;
    TCAD_ChooseList& ChooseList() { return FChooseList; }

    void Start(int32_t X, int32_t Y);
    void MoveRubberBand(int32_t X, int32_t Y);
    // The second corner: selects when it differs from the first in X and Y, then ends.
    void SecondCorner(int32_t X, int32_t Y);
    // Entities of the whole tree (or of the picked objects) inside the rectangle, or crossing it
    // when it was drawn from right to left.
    void Select(const TPoint& First, const TPoint& Second);
    void End();

  private:
    TCAD_Interaction& FInteraction;
    TCAD_Drawing* FDocument;
    TCAD_ChooseList FChooseList;
};

// The controllers of one drawing and the pick modes saved while a modal interaction runs.
class TCAD_Interaction {
  public:
    explicit TCAD_Interaction(TCAD_Drawing& Drawing);
    TCAD_Interaction(const TCAD_Interaction&) = delete;
    TCAD_Interaction& operator=(const TCAD_Interaction&) = delete;

    TCAD_Drawing& Drawing() const { return FDrawing; }
    TCAD_Fang& Fang() { return FFang; }
    const TCAD_Fang& Fang() const { return FFang; }
    TCAD_Zoom& Zoom() { return FZoom; }
    TCAD_Choose& Choose() { return FChoose; }
    TFangStack& StateStack() { return FStateStack; }
    // Saves the pick mode; PopState brings the last saved one back (an empty stack keeps it).
    void PushState();
    void PopState();

  private:
    TCAD_Drawing& FDrawing;
    TCAD_Choose FChoose;
    TCAD_Zoom FZoom;
    TCAD_Fang FFang;
    TFangStack FStateStack;
};

}  // namespace zeth::cad
