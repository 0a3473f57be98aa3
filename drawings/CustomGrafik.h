// What pages, editors and the main form need of a drawing: the calls behind the view buttons,
// the highlight of the object that belongs to the field being edited, rebuilding after an edit,
// and the click on a drawn object reported by its tag. The concrete drawings (facade, building,
// single anchor, one part) implement it; each factory answers the drawing built on a panel, or
// nothing while that drawing is not available, and callers then leave the panel empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace zeth {

class TFassadenteil;

class TCustomGrafik {
  public:
    TCustomGrafik() = default;
    virtual ~TCustomGrafik() = default;
    TCustomGrafik(const TCustomGrafik&) = delete;
    TCustomGrafik& operator=(const TCustomGrafik&) = delete;

    // Fired with the tag of an object the user picked, after that object was highlighted.
    std::function<void(int32_t Tag)> OnObjectClick;
    // Asked for the part to draw whenever a part drawing builds; nullptr draws nothing.
    std::function<TFassadenteil*()> OnGetPart;

    // Empties the drawing and builds it anew from the current project document (or the part).
    virtual void BuildDrawing() = 0;
    // 0 shaded, 1 wire frame; repaints.
    virtual void SetRenderMode(uint8_t Mode) = 0;
    // Highlights the object carrying tag Id (a dimension with its companions) in place of what
    // was highlighted; an unknown tag only clears the highlight.
    virtual void HighlightObject(int32_t Id) = 0;
    virtual void ClearHighlight() = 0;
    // Fits the view to everything drawn.
    virtual void ZoomExtents() = 0;
    // One zoom step: scale times 1.03 and times 0.97.
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    // Arms (true) or disarms panning with the mouse; a finished pan disarms it again.
    virtual void SetPanMode(bool Value) = 0;
    // The drawing's own starting camera, then ZoomExtents.
    virtual void ResetView() = 0;
};

class TCustomGrafik_3D : public TCustomGrafik {
  public:
    // Turns the camera about its target by Angle degrees: axis 0 pitch, 1 turn, 2 roll.
    virtual void RotateView(uint8_t Axis, double Angle) = 0;
};

// The drawings of facade parts, with what the main form's view actions show of them.
class TCustomGrafik_Fassade : public TCustomGrafik_3D {
  public:
    bool ShowWandhalter = true;
    bool ShowUK = true;
    bool ShowBekleidung = true;
    bool ShowSchienen = true;
    bool ShowHS = true;  // undercut anchors
};

// One factory per drawing: the drawing made on Owner (filling it), or nullptr while the drawing
// is not available.
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikFassade(QWidget* Owner);
std::unique_ptr<TCustomGrafik_3D> CreateGrafikGebaeude(QWidget* Owner);
std::unique_ptr<TCustomGrafik_3D> CreateGrafikEinzelduebel(QWidget* Owner);
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikUnterkonstruktion(QWidget* Owner);
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikSchiene(QWidget* Owner);
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikWandhalter(QWidget* Owner);

}  // namespace zeth
