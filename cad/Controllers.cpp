/*
 * Drives the mouse interaction of one drawing: picking and snapping (TCAD_Fang), zooming, panning
 * and arcball rotation (TCAD_Zoom), and window selection (TCAD_Choose), all owned by
 * TCAD_Interaction. Each zoom, pan or rotate mode starts by pushing the current pick mode and
 * setting it to 0. The matching End call pops it back, so starts and ends must pair. Both rubber
 * bands are drawn by TZoomrect in normalised device coordinates over the scene.
 */
#include "cad/Controllers.h"

#include <cmath>
#include <optional>

#include "cad/Globals.h"
#include "cad/ObjectTree.h"
#include "cad/ViewBase.h"
#include "platform/Rounding.h"

namespace zeth::cad {

// ---- rubber band and state stack --------------------------------------------------------------------------------

void TZoomrect::Draw(TRenderContext& RC, int32_t ViewerWidth, int32_t ViewerHeight) const {
    // A zero viewer size would divide by zero in Ndc below.
    if (!Visible || ViewerWidth <= 0 || ViewerHeight <= 0) return;
    // Both matrices are reset so the vertices below are taken directly as device coordinates; they
    // are popped in reverse order at the end.
    RC.MatrixMode(TMatrixMode::ModelView);
    RC.PushMatrix();
    RC.LoadIdentity();
    RC.MatrixMode(TMatrixMode::Projection);
    RC.PushMatrix();
    RC.LoadIdentity();
    // Lighting is off so the plain colour shows, and it is switched back on unconditionally
    // afterwards.
    RC.Disable(TCapability::Lighting);
    RC.Color({0.5f, 0.5f, 1.0f, 0.0f});
    RC.LineWidth(1.0f);
    auto Ndc = [&](int32_t x, int32_t y) {
        // Pixel to device coordinates with y flipped. Example: width 800 and x 200 give -0.5;
        // height 600 and y 150 give 0.5.
        return TPoint3D{2.0 * x / ViewerWidth - 1.0, 1.0 - 2.0 * y / ViewerHeight, 0.0};
    };
    RC.Begin(TPrimitive::LineLoop);
    RC.Vertex(Ndc(X1, Y1));
    RC.Vertex(Ndc(X1, Y2));
    RC.Vertex(Ndc(X2, Y2));
    RC.Vertex(Ndc(X2, Y1));
    RC.End();
    RC.Enable(TCapability::Lighting);
    RC.PopMatrix();
    RC.MatrixMode(TMatrixMode::ModelView);
    RC.PopMatrix();
}

bool TFangStack::Pop(uint8_t& PickMode) {
    // An empty stack leaves PickMode untouched, which PopState relies on.
    if (FItems.empty()) return false;
    PickMode = FItems.back();
    FItems.pop_back();
    return true;
}

// ---- picking ----------------------------------------------------------------------------------------------------

TCAD_Fang::TCAD_Fang(TCAD_Drawing* Document) : FDocument(Document) {
    // Adding or deleting a pick touches the object-tree node of that id, if the drawing still
    // knows it.
    auto Touch = [this](TIntegerList& List, int32_t Index) {
        if (TUniversalCADObject* Node = FDocument->GetObjectByID(List.Items()[static_cast<size_t>(Index)]))
            TouchObjectTree(*Node);
    };
    FPickedIDs.OnChange = [this](TIntegerList&) { InvalidateView(); };
    FPickedIDs.OnAdd = Touch;
    // Deletions of picks are never refused.
    FPickedIDs.OnDelete = [Touch](TIntegerList& List, int32_t Index, bool& Allow) {
        Touch(List, Index);
        Allow = true;
    };
}

TCAD_Fang::~TCAD_Fang() {
    // The tree may be gone already: the list's last events must not reach it.
    FPickedIDs.OnChange = nullptr;
    FPickedIDs.OnAdd = nullptr;
    FPickedIDs.OnDelete = nullptr;
}

void TCAD_Fang::InvalidateView() const { FDocument->Invalidate(); }

int16_t TCAD_Fang::OSMode() const { return FDocument->Globals().OSMode(); }

void TCAD_Fang::SetPickMode(uint8_t Mode) {
    if (Mode == FPickMode) return;
    FPickMode = Mode;
    // Mode 2 drops every pick, but only on an actual change of mode.
    if (Mode == 2) FPickedIDs.Clear();
}

// The projection keeps a pointer to Matrix, so the caller's Matrix must outlive every use of
// Projection.
bool TCAD_Fang::MakeProjection(TEntityProjection& Projection, TMatrix4D& Matrix) const {
    TCAD_ViewBase* View = FDocument->View();
    if (!View) return false;
    Matrix = View->GetViewMatrix();
    Projection.Project = View->MakeProjector();
    Projection.Matrix = &Matrix;
    Projection.RefPoint = RefPoint;
    return true;
}

bool TCAD_Fang::PickObjectsAt(int32_t X, int32_t Y, TIntegerList* Hits) {
    TEntityProjection Projection;
    TMatrix4D Matrix;
    if (!MakeProjection(Projection, Matrix)) return false;
    // Integer half of the pick box gives a square centred on the cursor.
    const int32_t h = kPickBox / 2;
    TIntegerList Local;
    TIntegerList& Ids = Hits ? *Hits : Local;
    // Hits are appended, so the result reports only whether new ids arrived, not whether the list
    // is non-empty.
    const int32_t Before = Ids.Count();
    FDocument->Objects().PickObjects({X, Y}, Projection, Ids, {X - h, Y - h}, {X + h, Y + h});
    return Ids.Count() > Before;
}

bool TCAD_Fang::SnapObjectsAt(int32_t X, int32_t Y, TSnapResult& Result) {
    TEntityProjection Projection;
    TMatrix4D Matrix;
    Result = TSnapResult();
    if (!MakeProjection(Projection, Matrix)) return false;
    FDocument->Objects().SnapObjects({X, Y}, Projection, false, Result);
    // The candidates are copied so the loop stays stable while IntersectionSnap writes into
    // Result. The first candidate that returns non-zero ends the search, and each gets its list
    // position as StartIndex.
    const std::vector<TCAD_Entity*> Candidates = Result.Candidates;
    for (size_t i = 0; i < Candidates.size(); ++i)
        if (Candidates[i]->IntersectionSnap({X, Y}, static_cast<int32_t>(i), Result, Projection) != 0) break;
    return Result.Entity != nullptr;
}

// Replaces the picks with the hits under the cursor, toggles them against the previous set when
// Replace is false, and then applies the pick filter.
TIntegerList& TCAD_Fang::ClickPick(bool Replace) {
    std::vector<int32_t> Old = FPickedIDs.Items();
    const bool WasPicked = !Old.empty();
    FPickedIDs.Clear();
    try {
        PickObjectsAt(MouseX, MouseY, &FPickedIDs);
    } catch (...) {
        // If picking throws after the previous picks were cleared, the view is redrawn before the
        // exception is rethrown.
        if (WasPicked && FPickedIDs.Count() == 0) InvalidateView();
        throw;
    }
    if (!Replace) {
        // Ctrl: the previous set toggled by the hits.
        for (const int32_t Id : Old) {
            const int32_t i = FPickedIDs.IndexOf(Id);
            if (i >= 0)
                FPickedIDs.Delete(i);
            else
                FPickedIDs.Add(Id);
        }
    }
    auto Fire = [this] {
        if (OnPick) OnPick(*this);
    };
    // A missing node or a missing parent gives no value, and no value never equals a filter group.
    auto ParentId = [this](int32_t Id) -> std::optional<int32_t> {
        const TUniversalCADObject* Node = FDocument->GetObjectByID(Id);
        const TUniversalCADObject* Parent = Node ? Node->Parent() : nullptr;
        return Parent ? std::optional<int32_t>(Parent->Id()) : std::nullopt;
    };
    bool Matched = false;
    if (FPickFilter.Count() == 0) {
        if (UpdateViewOnPick && FPickedIDs.Count() > 0) InvalidateView();
        Fire();
    } else {
        // Filter groups are tried in order, and the first group with a pick whose parent is that
        // group wins.
        for (const int32_t Group : FPickFilter.Items()) {
            if (FPickedIDs.Count() == 0) break;
            const std::vector<int32_t> Ids = FPickedIDs.Items();
            int32_t Match = -1;
            // The search runs from the end of the list, so the last matching pick is chosen.
            for (int32_t i = static_cast<int32_t>(Ids.size()) - 1; i >= 0 && Match < 0; --i)
                if (ParentId(Ids[static_cast<size_t>(i)]) == Group) Match = i;
            if (Match < 0) continue;
            if (Replace) {
                const int32_t Keep = Ids[static_cast<size_t>(Match)];
                FPickedIDs.Clear();
                FPickedIDs.Add(Keep);
            } else {
                // Deleting from the highest index down keeps the lower indices valid. Only picks
                // before the match with another parent go; picks after it stay.
                for (int32_t i = Match - 1; i >= 0; --i)
                    if (ParentId(Ids[static_cast<size_t>(i)]) != Group) FPickedIDs.Delete(i);
            }
            Matched = true;
            Fire();
            break;
        }
        if (!Matched) {
            if (FPickedIDs.Count() > 0) InvalidateView();
            Fire();
        }
    }
    // The view is redrawn on every path, whatever was invalidated above.
    InvalidateView();
    return FPickedIDs;
}

// ---- zoom, pan and rotation ----------------------------------------------------------------------------------------

TCAD_Zoom::TCAD_Zoom(TCAD_Interaction& Interaction)
    : FInteraction(Interaction), FDocument(&Interaction.Drawing()) {}

void TCAD_Zoom::StartZoomWindow() {
    if (TCAD_ViewBase* View = FDocument->View()) View->SetZoomButtonDown(TZoomButton::ZoomFenster, true);
    Mode = zmWindowArmed;
    // The pick mode is saved before it is set to 0; EndZoomWindow restores it.
    FInteraction.PushState();
    FInteraction.Fang().SetPickMode(0);
}

void TCAD_Zoom::StartPan() {
    TCAD_ViewBase* View = FDocument->View();
    if (View) View->SetZoomButtonDown(TZoomButton::Pan, true);
    Mode = zmPanArmed;
    FInteraction.PushState();
    FInteraction.Fang().SetPickMode(0);
    if (View) {
        SavedCursor = View->ViewerCursor();
        View->SetViewerCursor(TViewCursor::HandPoint);
    }
}

void TCAD_Zoom::StartRotate() {
    Mode = zmRotateArmed;
    FInteraction.PushState();
    FInteraction.Fang().SetPickMode(0);
    if (TCAD_ViewBase* View = FDocument->View()) {
        View->Invalidate();
        SavedCursor = View->ViewerCursor();
        View->SetViewerCursor(TViewCursor::HandPoint);
    }
}

void TCAD_Zoom::ZoomAll() {
    if (TCAD_ViewBase* View = FDocument->View()) View->ZoomAll();
}

void TCAD_Zoom::ZoomIn() {
    CancelModes();
    if (TCAD_ViewBase* View = FDocument->View()) View->ZoomIn();
}

void TCAD_Zoom::ZoomOut() {
    CancelModes();
    if (TCAD_ViewBase* View = FDocument->View()) View->ZoomOut();
}

void TCAD_Zoom::ZoomPrevious() {
    CancelModes();
    if (TCAD_ViewBase* View = FDocument->View()) View->ZoomPrevious();
}

void TCAD_Zoom::CancelModes() {
    // After the first End call Mode is zmNone, so at most one End runs and only one saved state is
    // popped.
    if (Mode == zmWindowArmed || Mode == zmWindowFirstCorner) EndZoomWindow();
    if (Mode == zmPanArmed || Mode == zmPanning) EndPanning();
    if (Mode == zmRotateArmed || Mode == zmRotating) EndRotating();
    Mode = zmNone;
    if (TCAD_ViewBase* View = FDocument->View()) {
        View->SetZoomButtonDown(TZoomButton::Pan, false);
        View->Camera().Arcball().EndDrag();
    }
}

void TCAD_Zoom::WindowCorner(int32_t X, int32_t Y) {
    // The first click in the armed mode only records the corner; the next one ends the mode and
    // zooms.
    if (Mode == zmWindowArmed) {
        FirstCorner = {double(X), double(Y), 0.0};
        Rect.SetFirst(X, Y);
        Mode = zmWindowFirstCorner;
        return;
    }
    const TPoint First{static_cast<int32_t>(Round(FirstCorner.X)), static_cast<int32_t>(Round(FirstCorner.Y))};
    // Both coordinates must differ, so a click or a drag along one axis ends the mode without
    // zooming.
    const bool Differs = std::fabs(X - FirstCorner.X) > 1e-10 && std::fabs(Y - FirstCorner.Y) > 1e-10;
    // The mode ends before the zoom, so the pick mode is restored even when no zoom follows.
    EndZoomWindow();
    if (!Differs) return;
    TPoint TL, BR;
    NormalizeRect(First, {X, Y}, TL, BR);
    ZoomToRect(TL.X, TL.Y, BR.X, BR.Y);
}

void TCAD_Zoom::MoveRubberBand(int32_t X, int32_t Y) {
    Rect.SetSecond(X, Y);
    Rect.Show();
    if (TCAD_ViewBase* View = FDocument->View()) View->Invalidate();
}

void TCAD_Zoom::ZoomToRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    TCAD_ViewBase* View = FDocument->View();
    if (!View || Right <= Left || Bottom <= Top) return;
    const double W = View->ViewerWidth(), H = View->ViewerHeight();
    // The scale fits the rectangle's width and shrinks to fit the height when needed. Example:
    // viewer 800x600 and rectangle 100x200 give 8, but 200*8 exceeds 600, so the factor becomes 3.
    double Factor = W / (Right - Left);
    if (H < (Bottom - Top) * Factor) Factor = H / (Bottom - Top);
    const TPoint C{static_cast<int32_t>(Round(Left + (Right - Left) / 2.0)),
                   static_cast<int32_t>(Round(Top + (Bottom - Top) / 2.0))};
    const TPoint Centre{View->ViewerWidth() / 2, View->ViewerHeight() / 2};
    TCADCamera& Camera = View->Camera();
    TPoint3D Delta;
    if (Camera.CameraStyle == TCameraStyle::Orthogonal) {
        Delta = VectorSub(View->ScreenToWorld(C), View->ScreenToWorld(Centre));
    } else {
        TPoint3D A, B;
        // Ground-plane hits take y from the bottom, hence H minus the pixel y; the centre moves
        // only when both rays hit.
        if (View->RayHitsGroundPlane(C.X, H - C.Y, A) && View->RayHitsGroundPlane(Centre.X, H - Centre.Y, B)) {
            // The difference is a direction: the root's rotation turns it, its position does not move it.
            const TPoint3D d = VectorSub(A, B);
            const TMatrix4D& R = Camera.Root().Matrix;
            Delta = {d.X * R[0][0] + d.Y * R[1][0] + d.Z * R[2][0], d.X * R[0][1] + d.Y * R[1][1] + d.Z * R[2][1],
                     d.X * R[0][2] + d.Y * R[1][2] + d.Z * R[2][2]};
        }
    }
    // Only X and Y of the camera move, by the offset from the viewer centre to the rectangle
    // centre.
    Camera.Position.X += Delta.X;
    Camera.Position.Y += Delta.Y;
    Camera.SceneScale *= Factor;
    View->AdjustDepthOfView();
    // The view matrix is cached after the camera changes, so later picks and snaps use the new
    // view.
    View->CacheViewMatrix();
    View->UpdateScrollBars();
    View->Invalidate();
}

void TCAD_Zoom::EndZoomWindow() {
    TCAD_ViewBase* View = FDocument->View();
    if (View) View->SetZoomButtonDown(TZoomButton::ZoomFenster, false);
    Mode = zmNone;
    if (View) View->SetPanMode(false);
    FInteraction.PopState();
    Rect.Hide();
}

void TCAD_Zoom::BeginPanning() {
    if (TCAD_ViewBase* View = FDocument->View()) View->SetPanMode(true);
    Mode = zmPanning;
}

// Undoes StartPan: releases the button, leaves pan mode, restores the pick mode and the cursor
// saved when panning started.
void TCAD_Zoom::EndPanning() {
    TCAD_ViewBase* View = FDocument->View();
    if (View) View->SetZoomButtonDown(TZoomButton::Pan, false);
    Mode = zmNone;
    if (View) View->SetPanMode(false);
    FInteraction.PopState();
    if (View) View->SetViewerCursor(SavedCursor);
}

void TCAD_Zoom::BeginRotating(int32_t X, int32_t Y) {
    if (TCAD_ViewBase* View = FDocument->View()) {
        // The drag starts where the button went down, not where the last one ended.
        View->Camera().Arcball().MouseMove(X, Y);
        View->Camera().Arcball().BeginDrag();
    }
    Mode = zmRotating;
}

void TCAD_Zoom::DragRotation(int32_t X, int32_t Y) {
    TCAD_ViewBase* View = FDocument->View();
    if (!View) return;
    View->Camera().Arcball().MouseMove(X, Y);
    View->AdjustDepthOfView();
    View->Invalidate();
}

void TCAD_Zoom::EndRotating() {
    TCAD_ViewBase* View = FDocument->View();
    // Undoes StartRotate: ends the arcball drag, restores the pick mode and the cursor saved at
    // the start.
    if (View) View->SetZoomButtonDown(TZoomButton::ZoomRotate, false);
    Mode = zmNone;
    if (View) View->Camera().Arcball().EndDrag();
    FInteraction.PopState();
    if (View) {
        View->Invalidate();
        View->SetViewerCursor(SavedCursor);
    }
}

// ---- window selection -------------------------------------------------------------------------------------------------

TCAD_Choose::TCAD_Choose(TCAD_Interaction& Interaction)
    : FInteraction(Interaction), FDocument(&Interaction.Drawing()) {}

void TCAD_Choose::Start(int32_t X, int32_t Y) {
    Mode = 1;
    FirstCorner = {double(X), double(Y), 0.0};
    Rect.SetFirst(X, Y);
    Mode = 2;
}

void TCAD_Choose::MoveRubberBand(int32_t X, int32_t Y) {
    Rect.SetSecond(X, Y);
    Rect.Show();
    if (TCAD_ViewBase* View = FDocument->View()) View->Invalidate();
}

void TCAD_Choose::SecondCorner(int32_t X, int32_t Y) {
    const TPoint First{static_cast<int32_t>(Round(FirstCorner.X)), static_cast<int32_t>(Round(FirstCorner.Y))};
    // A selection needs both coordinates to differ; End runs in every case.
    if (X != First.X && Y != First.Y) Select(First, {X, Y});
    End();
}

void TCAD_Choose::Select(const TPoint& First, const TPoint& Second) {
    FChooseList.Clear();
    TEntityProjection Projection;
    TMatrix4D Matrix;
    if (!FInteraction.Fang().MakeProjection(Projection, Matrix)) return;
    // Dragging right to left selects by crossing, left to right only what lies inside.
    const bool Crossing = Second.X < First.X;
    const auto& Picked = FInteraction.Fang().PickedIDs().Items();
    // Without picks the whole object list is searched; with picks only the picked nodes are
    // searched, and ids the drawing no longer knows are skipped.
    if (Picked.empty()) {
        if (Crossing)
            FDocument->Objects().SelectCrossing(Projection, First, FChooseList, Second);
        else
            FDocument->Objects().SelectInside(Projection, First, FChooseList, Second);
        return;
    }
    for (const int32_t Id : std::vector<int32_t>(Picked)) {
        TUniversalCADObject* Node = FDocument->GetObjectByID(Id);
        if (!Node) continue;
        if (Crossing) Node->SelectCrossing(Projection, First, FChooseList, Second);
        Node->SelectInside(Projection, First, FChooseList, Second);
    }
}

void TCAD_Choose::End() {
    Mode = 0;
    TCAD_ViewBase* View = FDocument->View();
    if (View) View->SetPanMode(false);
    Rect.Hide();
    if (View) View->Invalidate();
}

// ---- the controllers of one drawing -------------------------------------------------------------------------------

TCAD_Interaction::TCAD_Interaction(TCAD_Drawing& Drawing)
    : FDrawing(Drawing), FChoose(*this), FZoom(*this), FFang(&Drawing) {}

void TCAD_Interaction::PushState() { FStateStack.Push(FFang.PickMode()); }

void TCAD_Interaction::PopState() {
    uint8_t Mode = 0;
    // An empty stack leaves the pick mode as it is.
    if (FStateStack.Pop(Mode)) FFang.SetPickMode(Mode);
}

}  // namespace zeth::cad
