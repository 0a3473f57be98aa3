// The base of the program's drawings (facade, building, single anchor, one part). A drawing owns a
// kit document with its view: on a panel the kit's borderless host form (document and view widget)
// fills the panel; without a panel the drawing is headless (tests, pictures for the report). Pages, editors and the main form use the
// view calls below; concrete drawings fill the document in BuildDrawing through the entity and
// dimension operations, and answer clicks by the tag of the picked object.
//
// Drawings are made by their factories only: a constructor cannot reach the overrides of the
// concrete drawing, so the factory constructs it first and then runs the creation steps, which end
// with the drawing's own camera.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "cad/CADKit.h"
#include "cad/view/CADMainForm.h"
#include "drawings/DrawingSources.h"

class QImage;

namespace zeth {

class TDataModuleGeneral;
class TFassadenteil;
class TRuntimeparameter;

namespace cad {
class TCAD_Document;
class TCAD_ViewBase;
class TCAD_Entity;
class TUniversalCADObject;
}  // namespace cad

// One light of a scene: spot (with cut-off and direction) or omni.
struct TDrawingLight {
    bool Spot = true;
    cad::TPoint3D Position;
    cad::TPoint3D Direction;
    float CutOff = 180.0f;
    float ConstAttenuation = 1.0f;
    float LinearAttenuation = 0.0f;
};

// Width of a text in units of 1/50 text height: 9 for the narrow characters, 27 for the others.
double EstimateTextWidth(const std::string& Text);

class TCustomGrafik {
  public:
    TCustomGrafik();
    virtual ~TCustomGrafik();
    TCustomGrafik(const TCustomGrafik&) = delete;
    TCustomGrafik& operator=(const TCustomGrafik&) = delete;

    // Fired with the tag of an object the user picked, after that object was highlighted.
    std::function<void(int32_t Tag)> OnObjectClick;
    // Asked for the part to draw whenever a part drawing builds; nullptr draws nothing.
    std::function<TFassadenteil*()> OnGetPart;
    // The project document a project drawing (facade, building, single anchor) builds from, given
    // when it is made; nullptr for a part drawing, or a project drawing that draws nothing.
    const TRuntimeparameter* Project() const { return FProject; }

    // Dimension style, set by each concrete drawing (drawing units: mm, metres for the building).
    double TextHeight = 0.0;
    double TextGap = 0.0;
    double TickSize = 0.0;
    double LineDiameter = 0.0;
    uint8_t RenderMode = 0;  // 0 shaded, 1 wire frame

    // ---- overridable steps ----
    // Hover: hint text and cursor of the object under the mouse.
    virtual void DoMouseMove(int32_t X, int32_t Y);
    // The drawing's own starting camera, then ZoomExtents.
    virtual void ResetView() = 0;
    // A click picked objects (the picked ids are the document's); concrete drawings answer it.
    virtual void DoPick() {}
    // The hint of an object under the mouse; leaves Text as it is unless the drawing knows the object.
    virtual void GetObjectHint(cad::TUniversalCADObject& Obj, std::string& Text);
    // Empties the drawing; concrete drawings then build it anew from the project (or the part).
    virtual void BuildDrawing();
    // Rebuilds, fits the view and renders it into an image of Width x Height pixels (needs OpenGL;
    // a null image when none can be made).
    virtual QImage ExportMetafile(int32_t Width, int32_t Height);

    // ---- view calls of pages, editors and the main form ----
    // 0 shaded, 1 wire frame; repaints.
    virtual void SetRenderMode(uint8_t Mode);
    // Highlights the object carrying Tag (a dimension through its lines and box) in place of what
    // was highlighted; an unknown tag only clears the highlight.
    virtual void HighlightObject(int32_t Tag);
    virtual void ClearHighlight();
    // Fits the view to everything drawn (twice for a perspective camera).
    virtual void ZoomExtents();
    virtual void ZoomIn();
    virtual void ZoomOut();
    // Arms (true) or disarms panning with the left mouse button; one pan disarms it again.
    virtual void SetPanMode(bool Value);

    // ---- kit access (null for a drawing that was never created by a factory) ----
    cad::TCAD_Document* Document() const { return FDocument; }
    cad::TCAD_ViewBase* View() const { return FView; }
    // The kit's host form on the panel and its view widget; null for a headless drawing.
    cad::TCADMainForm* HostForm() const { return FHostForm; }
    QWidget* ViewWidget() const;
    bool PanArmed() const { return FPanArmed; }
    // The hover hint as the view shows it.
    const std::string& Hint() const { return FHint; }
    bool ShowHint() const { return FShowHint; }

    // ---- mouse events of the view (wired by the creation steps; tests call them too) ----
    void DoMouseDown(cad::TMouseButton Button, int32_t X, int32_t Y);
    void DoMouseUp(cad::TMouseButton Button, int32_t X, int32_t Y);

    // Constructs T and runs the creation steps: on Owner (the view fills it) or headless. The view
    // copies the named materials of Materials (nullptr: plain colours). A project drawing is given
    // the document it shows and what else it reads, which must outlive it.
    template <class T>
    static std::unique_ptr<T> Make(QWidget* Owner, const TDataModuleGeneral* Materials) {
        return MakeDrawing<T>(Owner, nullptr, TDrawingSources{.Materials = Materials});
    }
    template <class T>
    static std::unique_ptr<T> Make(QWidget* Owner, const TRuntimeparameter& Project, TDrawingSources Sources) {
        return MakeDrawing<T>(Owner, &Project, std::move(Sources));
    }

    // ---- entity operations: into the current object of the document ----
    cad::TCAD_Entity* AddCircle(int16_t Color, const cad::TPoint3D& Center, double Radius);
    cad::TCAD_Entity* AddLine(int16_t Color, const cad::TPoint3D& P1, const cad::TPoint3D& P2, bool Dashed);
    // A closed outline; the points are in the object system of Extrusion already. Null when empty.
    cad::TCAD_Entity* AddPolyline(int16_t Color, const cad::TPoint3D& Extrusion, const cad::TPointList& Points,
                                  const std::vector<double>& Bulges, double Thickness);
    cad::TCAD_Entity* AddSolid(int16_t Color, const cad::TPoint3D& P1, const cad::TPoint3D& P2,
                               const cad::TPoint3D& P3, const cad::TPoint3D& P4);
    cad::TCAD_Entity* AddMText(const std::string& Text, const cad::TPoint3D& Position, const cad::TPoint3D& Normal,
                               int32_t Attachment, double Height, double Rotation);
    cad::TCAD_Entity* AddCylinder(const cad::TPoint3D& Start, const cad::TPoint3D& Direction, double Diameter,
                                  double Length, int16_t Color);
    // A label: plain (front and back text) or framed (text centred in a box with background object
    // "<name>_BG" and border object "<name>_BORDER"); the current object stays current.
    void AddTextBox(const cad::TPoint3D& Position, const cad::TPoint3D& Normal, int16_t TextColor,
                    const std::string& Text, std::array<cad::TPoint3D, 4> Corners, uint8_t Attachment, double Angle,
                    bool Background, int16_t BackgroundColor, bool Border, int16_t BorderColor, bool ComputeBox);
    // A dimension: its text box in the current object and the lines and ticks in "<name>_LINES".
    void AddDimensionChain(const cad::TPoint3D& P1, const cad::TPoint3D& P2, const cad::TPoint3D& OffsetDir,
                           const cad::TPoint3D& TextUp, const cad::TPoint3D& Normal, double Offset, int32_t Value,
                           bool Framed, const std::string& Text, int32_t Placement, double Angle);

    // The prefix of every text: font Arial, upright, normal weight.
    static constexpr const char* kMTextPrefix = "\\fArial|b0|i0|c0|p34;";

    // A group of the current folder and an object of the current group; each becomes current.
    cad::TUniversalCADObject* AddGroup(const std::string& Name);
    cad::TUniversalCADObject* AddObject(const std::string& Name, int32_t Tag = 0, bool Pickable = true);
    // Group "Light", object "Light1" and the scene's lights.
    void AddLights(const std::vector<TDrawingLight>& Lights);

  protected:
    // The creation steps (document, view, pick and highlight modes, mouse wiring), then ResetView.
    virtual void Create(QWidget* Owner);
    // FILLMODE from the render mode and the line-type scale, as every scene does before building.
    void ApplyRenderSettings(double LTScale);
    // The dimension among the picked objects (group GroupName), else the first picked object; the
    // picked list is narrowed to what lights up. Null when nothing usable was picked.
    cad::TUniversalCADObject* ResolvePick(const std::string& GroupName, bool WithCompanions);
    // Fires OnObjectClick with the tag of the resolved pick.
    void PickAndReport(const std::string& GroupName, bool WithCompanions);
    void SetDimensionStyle(double Height, double Gap, double Tick, double Diameter);
    // The base-material table the drawing was given; nullptr for none.
    const TDBUGMateriallist* BaseMaterials() const { return FSources.BaseMaterials; }
    // Text := the language text of the tag's entry, when the table has the object's tag.
    void HintByTag(const cad::TUniversalCADObject& Obj, std::initializer_list<std::pair<int32_t, int32_t>> Table,
                   std::string& Text) const;
    // Sets the camera to its reset state turned by pitch then turn, in the given style.
    void SetupCameraTurned(double Pitch, double Turn, bool Perspective);
    void InvalidateView();

  private:
    template <class T>
    static std::unique_ptr<T> MakeDrawing(QWidget* Owner, const TRuntimeparameter* Project, TDrawingSources Sources) {
        auto Drawing = std::make_unique<T>();
        static_cast<TCustomGrafik&>(*Drawing).FProject = Project;
        static_cast<TCustomGrafik&>(*Drawing).FSources = std::move(Sources);
        static_cast<TCustomGrafik&>(*Drawing).Create(Owner);
        return Drawing;
    }
    void SetCursorHand(bool Hand);
    // On a panel the host form owns document and view; a headless drawing owns its document.
    QPointer<cad::TCADMainForm> FHostForm;
    QMetaObject::Connection FHostFormGone;
    const TRuntimeparameter* FProject = nullptr;
    // What the drawing reads besides its document; the creation steps copy Materials into the view.
    TDrawingSources FSources;
    std::unique_ptr<cad::TCAD_Document> FOwnedDocument;
    cad::TCAD_Document* FDocument = nullptr;
    cad::TCAD_ViewBase* FView = nullptr;
    bool FPanArmed = false;
    int32_t FLastMouseX = -1, FLastMouseY = -1;
    std::string FHint;
    bool FShowHint = false;
};

class TCustomGrafik_3D : public TCustomGrafik {
  public:
    // Turns the camera about its target by Angle degrees: axis 0 pitch, 1 turn, 2 roll.
    virtual void RotateView(uint8_t Axis, double Angle);
    // The drawing's camera: orthogonal in this base.
    virtual void SetupCamera();
    void ResetView() override;

  protected:
    void Create(QWidget* Owner) override;
};

// The drawings of facade parts, with what the main form's view actions show of them, and the
// builders of brackets, profiles, rails and anchors.
class TCustomGrafik_Fassade : public TCustomGrafik_3D {
  public:
    bool ShowWandhalter = true;
    bool ShowUK = true;
    bool ShowBekleidung = true;
    bool ShowSchienen = true;
    bool ShowHS = true;  // undercut anchors

    void SetupCamera() override;

    void AddBracketShape(const class TWandhalter* Bracket, const cad::TPoint3D& Origin);
    void AddProfileShape(const class TUnterkonstruktion* Profile, const cad::TPoint3D& Origin, double Length);
    void AddRailShape(const class TSchiene* Rail, const cad::TPoint3D& Origin, double Length);
    void AddAnchorShape(const cad::TPoint3D& Center, double Radius);

  protected:
    // A bolt: a filled cylinder of radius 3 running from C along +X.
    void AddBolt(const cad::TPoint3D& C, double Length);
    // A closed outline of a part (colour 7, flags 7, material "Halter").
    void AddPartOutline(const cad::TPoint3D& Extrusion, const cad::TPointList& Points, const std::vector<double>& Bulges,
                        double Thickness, double Elevation = 0.0);
    void AddPartSolid(const cad::TPoint3D& Origin, const cad::TPoint3D (&Corners)[4], double Thickness);
};

// One factory per drawing: the drawing made on Owner (its view filling it), or headless for a null
// Owner.
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikFassade(QWidget* Owner, const TRuntimeparameter& Project,
                                                           const TDrawingSources& Sources);
std::unique_ptr<TCustomGrafik_3D> CreateGrafikGebaeude(QWidget* Owner, const TRuntimeparameter& Project,
                                                       const TDrawingSources& Sources);
std::unique_ptr<TCustomGrafik_3D> CreateGrafikEinzelduebel(QWidget* Owner, const TRuntimeparameter& Project,
                                                           const TDrawingSources& Sources);
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikUnterkonstruktion(QWidget* Owner,
                                                                     const TDataModuleGeneral* Materials);
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikSchiene(QWidget* Owner,
                                                           const TDataModuleGeneral* Materials);
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikWandhalter(QWidget* Owner,
                                                              const TDataModuleGeneral* Materials);

}  // namespace zeth
