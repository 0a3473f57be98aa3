/*
 * Builds the program's drawings on the CAD kit. Create either places the kit's host form on a
 * panel, which owns document and view, or makes a headless document with an 800 x 600 base view.
 * It then routes the document's pick and mouse callbacks to the drawing's virtual steps and ends
 * with the concrete drawing's ResetView. FDocument and FView are shared by every method; when the
 * host form is destroyed they go null, and the view and hover calls then return early. The entity
 * and dimension builders write into the document's current object, so a concrete drawing sets up
 * its groups and objects with AddGroup and AddObject before adding entities, usually after
 * BuildDrawing has cleared the document.
 */
#include "drawings/CustomGrafik.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>

#include "cad/Document.h"
#include "cad/EntityList.h"
#include "cad/Geometry.h"
#include "cad/LineEntity.h"
#include "cad/Matrices.h"
#include "cad/ObjectTree.h"
#include "cad/ViewBase.h"
#include "cad/FixedMetricsFont.h"
#include "cad/gl/GLFonts.h"
#include "cad/view/CADMainForm.h"
#include "cad/view/CADView.h"
#include "drawings/Darv_DataModule.h"
#include "drawings/KitEntities.h"
#include "platform/ui/PendingEvents.h"

namespace zeth {

using namespace cad;
using namespace drawings;

namespace {

// HighlightObject treats objects in a group of this name as dimensions and lights up their
// companions instead.
constexpr const char* kMaszketten = "Maszketten";
// DoMouseMove prefers objects in a group of this name when several objects lie under the mouse.
constexpr const char* kMassketten = "Massketten";

// A text on a plane shows on both of its faces: one unlit copy per face, each turned toward its own viewer (the
// view culls the copy that shows its back), so it never reads mirrored. Turned over, the plane's own x axis
// turns with it, so the back copy keeps the reading direction and the upright look with the opposite angle,
// and its attachment swaps left and right. Lift moves each copy that far off the plane toward its viewer.
TCAD_Entity* NewTwoSidedMText(TCAD_EntityList& List, const std::string& Text, const TPoint3D& At,
                              const TPoint3D& Normal, int32_t Attachment, double Height, double Angle, double Lift) {
    // With Lift 0 both copies lie on the plane itself; AddMText passes 0, and AddTextBox passes
    // h/25.
    const TPoint3D Off = VectorScale(VectorNormalize(Normal), Lift);
    // The nine attachments form three rows of three columns, so column 0 is left, 1 centre and 2
    // right.
    const int32_t Column = (Attachment - 1) % 3;
    // Mirrors the column and keeps the row: 1 becomes 3, 2 stays 2, 4 becomes 6 and 9 becomes 7.
    // Values outside 1..9 are passed on unchanged, which also keeps a negative modulo from being
    // used.
    const int32_t BackAttachment = Attachment >= 1 && Attachment <= 9 ? Attachment + 2 - 2 * Column : Attachment;
    // The text position is converted into the object system of the face's normal, as the kit's
    // text entities expect.
    TCAD_Entity* Front = NewMText(List, Text, WorldToObject(Normal, VectorAdd(At, Off)), Normal, Attachment, Height,
                                  Angle, 1000.0);
    // The back copy sits on the negated normal and on the other side of the plane (At - Off).
    const TPoint3D Back = VectorNegate(Normal);
    TCAD_Entity* Behind = NewMText(List, Text, WorldToObject(Back, VectorSub(At, Off)), Back, BackAttachment, Height,
                                   Angle == 0.0 ? 0.0 : -Angle, 1000.0);
    // Either copy may fail to be made; only the existing ones are set unlit.
    for (TCAD_Entity* E : {Front, Behind})
        if (E) E->SetLighted(false);
    // Callers get only the front copy; the back copy stays in the list without being returned.
    return Front;
}

// The narrow characters count a third of the others.
bool IsNarrow(char32_t C) {
    switch (C) {
        case U' ': case U'!': case U'\'': case U',': case U'.': case U':': case U';': case U'I':
        case U'^': case U'`': case U'i': case U'j': case U'l': case U'|': case 176:
            return true;
        default:
            return false;
    }
}

// The code points of a UTF-8 text; a broken sequence counts one character per byte.
std::u32string CodePoints(const std::string& Text) {
    std::u32string Out;
    for (size_t i = 0; i < Text.size();) {
        const auto B = static_cast<unsigned char>(Text[i]);
        // The lead byte decides how many continuation bytes follow: 3 from 0xF0, 2 from 0xE0, 1
        // from 0xC0, otherwise none.
        int Extra = B >= 0xF0 ? 3 : B >= 0xE0 ? 2 : B >= 0xC0 ? 1 : 0;
        // A sequence that would run past the end is cut back to its lead byte alone. For example,
        // a lone 0xC3 at the end gives i + 1 >= size, so 0xC3 is kept as one character. With Extra
        // 0 the test can never hold.
        if (i + static_cast<size_t>(Extra) >= Text.size() + (Extra == 0 ? 1 : 0)) Extra = 0;
        // The lead byte keeps 5, 4 or 3 payload bits (0x1F, 0x0F, 0x07). For example, C3 A9 gives
        // (0x03 << 6) | 0x29 = 0xE9.
        char32_t C = Extra == 0 ? B : (B & (0x3F >> Extra));
        for (int k = 1; k <= Extra; ++k) C = (C << 6) | (static_cast<unsigned char>(Text[i + k]) & 0x3F);
        Out.push_back(C);
        // Skips the lead byte plus the continuation bytes that were consumed.
        i += static_cast<size_t>(Extra) + 1;
    }
    return Out;
}

// Only finite points reach an entity; a degenerate piece is left out instead.
bool AllFinite(std::initializer_list<TPoint3D> Points) {
    // Stops at the first non-finite point; an empty list counts as finite.
    for (const TPoint3D& P : Points)
        if (!IsFinitePoint(P)) return false;
    return true;
}

}  // namespace

double EstimateTextWidth(const std::string& Text) {
    double Width = 0.0;
    // For example, "Il1" gives 9 + 9 + 27 = 45 units, which AddTextBox turns into 45 * h / 50.
    for (char32_t C : CodePoints(Text)) Width += IsNarrow(C) ? 9.0 : 27.0;
    return Width;
}

TCustomGrafik::TCustomGrafik() = default;

// The document's callbacks capture this, and on a panel the document can outlive the drawing, so
// they are cleared first.
TCustomGrafik::~TCustomGrafik() {
    if (FDocument) {
        FDocument->Fang().OnPick = nullptr;
        FDocument->OnMouseDown = nullptr;
        FDocument->OnMouseMove = nullptr;
        FDocument->OnMouseUp = nullptr;
    }
    // The host form owns document and view; a panel freed before the drawing took it along already.
    if (FHostForm) {
        // Disconnected before the delete, so destroying the form does not run the lambda that
        // writes into this half-destroyed drawing.
        QObject::disconnect(FHostFormGone);
        // QPointer is already null when the panel destroyed the form earlier.
        delete FHostForm.data();
    }
}

namespace {

// Headless drawings measure and draw their texts with outline fonts where a GUI application can
// make them, else with fixed glyph metrics.
std::unique_ptr<TFontManager> HeadlessFontManager() {
    // Outline fonts need a QGuiApplication; a plain core application falls back to fixed metrics.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::make_unique<TGLFontManager>();
    return std::make_unique<TFixedMetricsFontManager>();
}

}  // namespace

// Must run after construction, as the factory does, so that the callbacks below and the closing
// ResetView reach the concrete drawing's overrides.
void TCustomGrafik::Create(QWidget* Owner) {
    if (Owner) {
        // The kit's borderless host form, filling the panel; it owns the document and its view.
        FHostForm = new TCADMainForm(Owner);
        FHostForm->InitDocument(false, 0);
        FDocument = FHostForm->Document();
        TCAD_View* ViewWidget = FHostForm->View();
        FView = ViewWidget;
        ViewWidget->SetSamples(4);
        // A zero-margin layout is added only when the panel has none, so that the form fills the
        // panel.
        if (!Owner->layout()) {
            auto* Layout = new QVBoxLayout(Owner);
            Layout->setContentsMargins(0, 0, 0, 0);
            Layout->setSpacing(0);
        }
        Owner->layout()->addWidget(FHostForm);
        FHostForm->resize(Owner->size());
        FHostForm->show();
        // Nulls the shared pointers when the form dies, so every later call that checks FDocument
        // or FView returns early.
        FHostFormGone = QObject::connect(FHostForm, &QObject::destroyed, [this] {
            FDocument = nullptr;
            FView = nullptr;
        });
    } else {
        // A headless drawing owns its document; its view is handed to the document below, and
        // FView stays a non-owning pointer into it.
        FOwnedDocument = std::make_unique<TCAD_Document>();
        FDocument = FOwnedDocument.get();
        FDocument->SetFontManager(HeadlessFontManager());
        FDocument->Clear(true);
        auto Headless = std::make_unique<TCAD_ViewBase>();
        // A fixed viewer size gives zooming a viewport when no widget exists.
        Headless->SetViewerSize(800, 600);
        FView = Headless.get();
        FDocument->AttachView(std::move(Headless));
    }
    TCAD_Fang& Fang = FDocument->Fang();
    Fang.UpdateViewOnPick = false;
    FView->ResetView();
    // Without a materials module the view keeps its plain colours.
    if (FSources.Materials) FView->MaterialLibrary().AssignMaterials(&FSources.Materials->GLMaterialLibrary);
    Fang.SetPickMode(1);
    Fang.SetHighlightMode(3);
    Fang.OnPick = [this](TCAD_Fang&) { DoPick(); };
    FDocument->OnMouseMove = [this](TShiftState, int32_t X, int32_t Y) { DoMouseMove(X, Y); };
    FDocument->OnMouseUp = [this](TMouseButton Button, TShiftState, int32_t X, int32_t Y) { DoMouseUp(Button, X, Y); };
    FDocument->OnMouseDown = [this](TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
        DoMouseDown(Button, X, Y);
    };
    // No group has id 0, so a click keeps every object it picked.
    Fang.PickFilter().Add(0);
    // ResetView is pure virtual here, so the concrete drawing's camera and ZoomExtents run last.
    ResetView();
}

QWidget* TCustomGrafik::ViewWidget() const {
    // Null for a headless drawing and once the host form is gone.
    return FHostForm && FView ? FHostForm->View() : nullptr;
}

void TCustomGrafik::InvalidateView() {
    if (FView) FView->Invalidate();
}

void TCustomGrafik::SetCursorHand(bool Hand) {
    if (FView) FView->SetViewerCursor(Hand ? TViewCursor::HandPoint : TViewCursor::Default);
}

// ---- view commands ----

void TCustomGrafik::SetPanMode(bool Value) {
    FPanArmed = Value;
    SetCursorHand(Value);
}

// The mode is stored even without a document, so ApplyRenderSettings can apply it later. Modes
// other than 0 and 1 leave the fill mode untouched.
void TCustomGrafik::SetRenderMode(uint8_t Mode) {
    RenderMode = Mode;
    if (!FDocument) return;
    if (Mode == 0)
        FDocument->Globals().SetFillMode(1);
    else if (Mode == 1)
        FDocument->Globals().SetFillMode(0);
    InvalidateView();
}

// Expects a document; unlike the view calls it does not check FDocument.
void TCustomGrafik::ApplyRenderSettings(double LTScale) {
    FDocument->Globals().SetLTScale(LTScale);
    if (RenderMode == 0)
        FDocument->Globals().SetFillMode(1);
    else if (RenderMode == 1)
        FDocument->Globals().SetFillMode(0);
}

void TCustomGrafik::ClearHighlight() {
    if (!FDocument) return;
    FDocument->Fang().PickedIDs().Clear();
    InvalidateView();
}

// Clears the highlight first, so an unknown tag leaves nothing highlighted.
void TCustomGrafik::HighlightObject(int32_t Tag) {
    if (!FDocument) return;
    TIntegerList& Picked = FDocument->Fang().PickedIDs();
    Picked.Clear();
    TUniversalCADObject* Obj = FDocument->Objects().FindByTag(Tag, false);
    if (!Obj) {
        InvalidateView();
        return;
    }
    TUniversalCADObject* Group = Obj->Parent();
    // An ordinary object is highlighted itself. A dimension is shown only through its "_LINES" and
    // "_BG" siblings, found by name in its parent list.
    if (!Group || Group->Name != kMaszketten) {
        Picked.Add(Obj->Id());
    } else {
        for (const char* Suffix : {"_LINES", "_BG"})
            if (TUniversalCADObject* C = Obj->ParentList()->FindByName(Obj->Name + Suffix, true, false))
                Picked.Add(C->Id());
    }
    InvalidateView();
}

void TCustomGrafik::ZoomExtents() {
    if (!FDocument) return;
    // A perspective camera is fitted twice; each pass lets a pending resize settle first.
    const int Passes = FView->Camera().CameraStyle == TCameraStyle::Perspective ? 2 : 1;
    for (int i = 0; i < Passes; ++i) {
        // A view just resized gets its final size first; mouse and keys wait until the handling
        // that asked for the zoom is over.
        if (FHostForm) ProcessPendingEvents();
        FDocument->Zoom().ZoomAll();
    }
}

void TCustomGrafik::ZoomIn() {
    // The steps are not exact inverses: ZoomIn followed by ZoomOut leaves a factor of 1.03 * 0.97
    // = 0.9991.
    if (FView) FView->ZoomByFactor(1.03);
}

void TCustomGrafik::ZoomOut() {
    if (FView) FView->ZoomByFactor(0.97);
}

// ---- mouse ----

void TCustomGrafik::DoMouseDown(TMouseButton Button, int32_t, int32_t) {
    if (!FView) return;
    // The press position is not used. Right or middle button always pans, and the left button pans
    // only when armed.
    if (FPanArmed || Button == TMouseButton::mbRight || Button == TMouseButton::mbMiddle) {
        SetCursorHand(true);
        FView->SetPanMode(true);
    }
}

void TCustomGrafik::DoMouseUp(TMouseButton, int32_t, int32_t) {
    // A release ends only a pan that is running, and it disarms a pan armed by SetPanMode, so that
    // arming lasts for one drag.
    if (!FView || !FView->PanMode()) return;
    SetCursorHand(false);
    FView->SetPanMode(false);
    FPanArmed = false;
}

void TCustomGrafik::DoMouseMove(int32_t X, int32_t Y) {
    if (!FDocument) return;
    // Any movement hides the hint until a hit below shows it again.
    if (X != FLastMouseX || Y != FLastMouseY) FShowHint = false;
    // Hover picking runs only while no zoom mode is active; the last position is updated only
    // here.
    if (FDocument->Zoom().Mode == zmNone) {
        TIntegerList Hits;
        FDocument->Fang().PickObjectsAt(X, Y, &Hits);
        TUniversalCADObject* Found = nullptr;
        if (Hits.Count() == 1) {
            Found = FDocument->Objects().FindByID(Hits.Items()[0], false);
        } else if (Hits.Count() > 1) {
            // A dimension wins over what lies behind it; ids gone since a rebuild are skipped.
            for (int32_t i = 0; i < Hits.Count() && !Found; ++i) {
                // The first hit that belongs to the dimension group wins; ids that no longer
                // resolve are skipped.
                TUniversalCADObject* Obj = FDocument->Objects().FindByID(Hits.Items()[static_cast<size_t>(i)], false);
                if (Obj && Obj->Parent() && Obj->Parent()->Name == kMassketten) Found = Obj;
            }
            // Falls back to the first hit that still exists.
            for (int32_t i = 0; i < Hits.Count() && !Found; ++i) Found = FDocument->Objects().FindByID(Hits.Items()[static_cast<size_t>(i)], false);
        }
        // Hits that all failed to resolve leave the hint text and cursor as they were.
        if (Hits.Count() == 0) {
            FShowHint = false;
            SetCursorHand(false);
        } else if (Found) {
            std::string Text;
            // The base GetObjectHint empties Text, so drawings that do not override it show an
            // empty hint.
            GetObjectHint(*Found, Text);
            FHint = Text;
            SetCursorHand(true);
            FShowHint = true;
        }
        FLastMouseX = X;
        FLastMouseY = Y;
    }
    // An armed pan keeps the hand cursor even over empty space.
    if (FPanArmed) SetCursorHand(true);
    // Only the host form's view widget shows hints; a headless drawing only keeps FHint and
    // FShowHint.
    if (FHostForm && FView) {
        FHostForm->View()->SetHint(QString::fromStdString(FHint));
        FHostForm->View()->SetShowHint(FShowHint);
    }
}

// Clears Text in the base class.
void TCustomGrafik::GetObjectHint(TUniversalCADObject&, std::string& Text) { Text.clear(); }

void TCustomGrafik::HintByTag(const TUniversalCADObject& Obj, std::initializer_list<std::pair<int32_t, int32_t>> Table,
                              std::string& Text) const {
    // A later matching entry overwrites an earlier one. No match leaves Text unchanged, and a
    // missing text source gives an empty text.
    for (const auto& [Tag, Id] : Table)
        if (Obj.Tag == Tag) Text = FSources.Texts ? FSources.Texts(Id) : std::string();
}

void TCustomGrafik::SetDimensionStyle(double Height, double Gap, double Tick, double Diameter) {
    TextHeight = Height;
    TextGap = Gap;
    TickSize = Tick;
    LineDiameter = Diameter;
}

// ---- picking ----

TUniversalCADObject* TCustomGrafik::ResolvePick(const std::string& GroupName, bool WithCompanions) {
    TIntegerList& Picked = FDocument->Fang().PickedIDs();
    if (Picked.Count() == 0) return nullptr;
    for (int32_t i = 0; i < Picked.Count(); ++i) {
        TUniversalCADObject* Obj = FDocument->Objects().FindByID(Picked.Items()[static_cast<size_t>(i)], false);
        // Skips ids that no longer resolve and objects outside GroupName.
        if (!Obj || !Obj->Parent() || Obj->Parent()->Name != GroupName) continue;
        // The picked list is replaced by the dimension's parts. With companions the dimension
        // itself is left out and only its "_LINES" and "_BG" objects light up, yet the dimension
        // is still returned.
        Picked.Clear();
        if (!WithCompanions) Picked.Add(Obj->Id());
        for (const char* Suffix : {"_LINES", "_BG"})
            if (TUniversalCADObject* C = Obj->ParentList()->FindByName(Obj->Name + Suffix, true, false))
                Picked.Add(C->Id());
        return Obj;
    }
    // No dimension: the first picked object that still exists.
    TUniversalCADObject* First = nullptr;
    // This fallback looks the ids up through GetObjectByID rather than the object list's FindByID.
    for (int32_t i = 0; i < Picked.Count() && !First; ++i) First = FDocument->GetObjectByID(Picked.Items()[static_cast<size_t>(i)]);
    // The list is narrowed to at most one id; it ends empty when none resolves.
    Picked.Clear();
    if (First) Picked.Add(First->Id());
    return First;
}

void TCustomGrafik::PickAndReport(const std::string& GroupName, bool WithCompanions) {
    if (!FDocument) return;
    TUniversalCADObject* Obj = ResolvePick(GroupName, WithCompanions);
    // Repaints even when nothing resolved, because the picked list may have been cleared.
    InvalidateView();
    if (Obj && OnObjectClick) OnObjectClick(Obj->Tag);
}

// ---- building ----

void TCustomGrafik::BuildDrawing() {
    if (!FDocument) return;
    // Concrete drawings call this first and then fill the emptied document.
    FDocument->Clear(true);
}

TUniversalCADObject* TCustomGrafik::AddGroup(const std::string& Name) {
    TUniversalCADObject* Level = FDocument->CurrentLevel();
    return Level->SubList()->AddGroup(Name);
}

TUniversalCADObject* TCustomGrafik::AddObject(const std::string& Name, int32_t Tag, bool Pickable) {
    // The object is added to the document's current group.
    TUniversalCADObject* Obj = FDocument->CurrentGroup()->SubList()->AddObject(Name);
    // Tag 0 leaves the object's own tag as it is.
    if (Tag != 0) Obj->Tag = Tag;
    Obj->Pickable = Pickable;
    return Obj;
}

void TCustomGrafik::AddLights(const std::vector<TDrawingLight>& Lights) {
    AddGroup("Light");
    TUniversalCADObject* Obj = AddObject("Light1");
    // Every light goes into the one object "Light1"; an empty list still creates the group and
    // object.
    for (const TDrawingLight& L : Lights) NewLight(*Obj->Entities(), L);
}

// ---- entities ----

namespace {
TCAD_EntityList* CurrentList(TCAD_Document& Doc) {
    TUniversalCADObject* Obj = Doc.CurrentObject();
    // Null when no object is current; each entity operation then returns without drawing.
    return Obj ? Obj->Entities() : nullptr;
}
}  // namespace

TCAD_Entity* TCustomGrafik::AddCircle(int16_t Color, const TPoint3D& Center, double Radius) {
    TCAD_EntityList* List = CurrentList(*FDocument);
    // Only finiteness is checked; the circle lies in the XY plane at elevation 0.
    if (!List || !IsFinitePoint(Center) || !std::isfinite(Radius)) return nullptr;
    FDocument->CurrentColor = Color;
    return NewCircle(*List, kZAxis, 0.0, Center, Radius);
}

TCAD_Entity* TCustomGrafik::AddLine(int16_t Color, const TPoint3D& P1, const TPoint3D& P2, bool Dashed) {
    TCAD_EntityList* List = CurrentList(*FDocument);
    if (!List || !AllFinite({P1, P2})) return nullptr;
    FDocument->CurrentColor = Color;
    TCAD_LTypeList& LTypes = FDocument->LTypes();
    // Line type 1 is used for dashed lines and 0 for solid ones, and type 0 is restored below so
    // that later entities are not dashed.
    FDocument->SetCurrentLType(LTypes.GetLType(Dashed ? 1 : 0));
    TLine_* Line = List->AddLine(1, false, 1.0, kZAxis, 0.0, P1, P2);
    FDocument->SetCurrentLType(LTypes.GetLType(0));
    return Line;
}

TCAD_Entity* TCustomGrafik::AddPolyline(int16_t Color, const TPoint3D& Extrusion, const TPointList& Points,
                                        const std::vector<double>& Bulges, double Thickness) {
    TCAD_EntityList* List = CurrentList(*FDocument);
    // Returns null for no points or any non-finite value.
    if (!List || Points.empty() || !IsFinitePoint(Extrusion) || !std::isfinite(Thickness)) return nullptr;
    for (const TPoint3D& P : Points)
        if (!IsFinitePoint(P)) return nullptr;
    FDocument->CurrentColor = Color;
    TPointList Vertices;
    Vertices.reserve(Points.size());
    // The vertices lose their Z. The first point's Z becomes the elevation of the whole outline,
    // so (0,0,5) and (10,0,7) both draw at elevation 5.
    for (const TPoint3D& P : Points) Vertices.push_back({P.X, P.Y, 0.0});
    return NewClosedPolyline(*List, Extrusion, Thickness, Vertices, Bulges, Points.front().Z);
}

TCAD_Entity* TCustomGrafik::AddSolid(int16_t Color, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                                     const TPoint3D& P4) {
    TCAD_EntityList* List = CurrentList(*FDocument);
    if (!List || !AllFinite({P1, P2, P3, P4})) return nullptr;
    // The normal follows the winding of P1, P2 and P4: P2 = (1,0,0), P4 = (0,1,0) from the origin
    // gives (0,0,1), and reversing the order flips it.
    const TPoint3D Cross = VectorCross(VectorSub(P2, P1), VectorSub(P4, P1));
    // A face of no area has no normal: it is left out rather than given a NaN extrusion.
    if (VectorLength(Cross) < 1e-12) return nullptr;
    const TPoint3D N = VectorNormalize(Cross);
    FDocument->CurrentColor = Color;
    // A face already facing +Z keeps its world points; any other face is converted into its
    // normal's object system.
    if (PointsEqual(N, kZAxis, 1e-10)) return NewSolid(*List, P1, P2, P3, P4, N, 0.0);
    return NewSolid(*List, WorldToObject(N, P1), WorldToObject(N, P2), WorldToObject(N, P3), WorldToObject(N, P4), N,
                    0.0);
}

TCAD_Entity* TCustomGrafik::AddMText(const std::string& Text, const TPoint3D& Position, const TPoint3D& Normal,
                                     int32_t Attachment, double Height, double Rotation) {
    TCAD_EntityList* List = CurrentList(*FDocument);
    if (!List || !AllFinite({Position, Normal}) || VectorLength(Normal) < 1e-12) return nullptr;
    // Texts are always drawn in colour 7, with no lift off the plane.
    FDocument->CurrentColor = 7;
    return NewTwoSidedMText(*List, kMTextPrefix + Text, Position, Normal, Attachment, Height, Rotation, 0.0);
}

TCAD_Entity* TCustomGrafik::AddCylinder(const TPoint3D& Start, const TPoint3D& Direction, double Diameter,
                                        double Length, int16_t Color) {
    TCAD_EntityList* List = CurrentList(*FDocument);
    if (!List || !AllFinite({Start, Direction}) || VectorLength(Direction) < 1e-12 || !std::isfinite(Length)) return nullptr;
    FDocument->CurrentColor = Color;
    // A circle extruded by Length along Direction forms the cylinder; the start point goes into
    // the direction's object system.
    TCAD_Entity* E = NewCircle(*List, Direction, Length, WorldToObject(Direction, Start), Diameter / 2.0);
    if (E) {
        E->SetFlags(1);
        E->SetLighted(false);
    }
    return E;
}

void TCustomGrafik::AddTextBox(const TPoint3D& Position, const TPoint3D& Normal, int16_t TextColor,
                               const std::string& Text, std::array<TPoint3D, 4> Corners, uint8_t Attachment,
                               double Angle, bool Background, int16_t BackgroundColor, bool Border,
                               int16_t BorderColor, bool ComputeBox) {
    TCAD_EntityList* List = CurrentList(*FDocument);
    if (!List || !AllFinite({Position, Normal}) || VectorLength(Normal) < 1e-12) return;
    const double h = TextHeight;
    // A background colour of 0 is replaced by 255.
    if (BackgroundColor == 0) BackgroundColor = 255;
    // Both copies stand a little off the plane, in front of the background on their side.
    auto Texts = [&](const TPoint3D& At, int32_t Attach) {
        FDocument->CurrentColor = TextColor;
        NewTwoSidedMText(*List, kMTextPrefix + Text, At, Normal, Attach, h, Angle, h / 25.0);
    };
    // Without a frame the text keeps the caller's position and attachment, and no companion
    // objects are made.
    if (!Background && !Border) {
        Texts(Position, Attachment);
        return;
    }
    if (ComputeBox) {
        // For example, with h = 50 and "120": s = 52.5 and w = 3 * 27 * 50 / 50 = 81.
        const double s = 1.05 * h;
        const double w = EstimateTextWidth(Text) * h / 50.0;
        const TPoint3D r = WorldToObject(Normal, {1.0, 0.0, 0.0});
        // u is the in-plane up direction, normal cross r.
        const TPoint3D u = VectorNormalize(VectorCross(Normal, r));
        const TPoint3D us = VectorScale(u, s), us2 = VectorScale(u, s / 2.0);
        const TPoint3D rw = VectorScale(r, w), rw2 = VectorScale(r, w / 2.0);
        TPoint3D C0 = Position;
        // Finds the lower-left corner from the attachment. Rows 1 to 3 are top, so the full height
        // is subtracted; rows 4 to 6 are middle, so half of it; rows 7 to 9 are bottom. Left,
        // centre and right columns subtract 0, w/2 or w. Attachment 7, and any value outside 1 to
        // 9, uses Position itself as the corner.
        switch (Attachment) {
            case 1: C0 = VectorSub(Position, us); break;
            case 2: C0 = VectorSub(VectorSub(Position, us), rw2); break;
            case 3: C0 = VectorSub(VectorSub(Position, us), rw); break;
            case 4: C0 = VectorSub(Position, us2); break;
            case 5: C0 = VectorSub(VectorSub(Position, us2), rw2); break;
            case 6: C0 = VectorSub(VectorSub(Position, us2), rw); break;
            case 8: C0 = VectorSub(Position, rw2); break;
            case 9: C0 = VectorSub(Position, rw); break;
            default: break;
        }
        // The corners run 0 to 3 around the box: right by w, up by s, then back left.
        Corners[0] = C0;
        Corners[1] = VectorAdd(Corners[0], rw);
        Corners[2] = VectorAdd(Corners[1], us);
        Corners[3] = VectorSub(Corners[2], rw);
    }
    // A framed text is always centred in its box, whatever the attachment was.
    Texts(MidPoint(Corners[0], Corners[2]), 5);

    // The background and border objects go next to the current object, which is made current again
    // at the end.
    TUniversalCADObject* Remembered = FDocument->CurrentObject();
    const std::string Name = Remembered ? Remembered->Name : std::string();
    // "_BG" and "_BORDER" are created even when unused and are not pickable; HighlightObject and
    // ResolvePick find "_BG" by name.
    AddObject(Name + "_BG", 0, false);
    if (Background && AllFinite({Corners[0], Corners[1], Corners[2], Corners[3]})) {
        FDocument->CurrentColor = BackgroundColor;
        // The solid goes into the "_BG" object just added, not into the labelled object.
        if (TCAD_Entity* E = NewSolid(*CurrentList(*FDocument), WorldToObject(Normal, Corners[0]),
                                      WorldToObject(Normal, Corners[1]), WorldToObject(Normal, Corners[2]),
                                      WorldToObject(Normal, Corners[3]), Normal, 0.0))
            E->SetFlags(7);
    }
    AddObject(Name + "_BORDER", 0, false);
    if (Border) {
        for (int i = 0; i < 4; ++i)
            if (TCAD_Entity* E = AddLine(BorderColor, Corners[i], Corners[(i + 1) % 4], false)) {
                E->SetLineWeight(2);
                E->SetLighted(false);
            }
    }
    // The labelled object is found again by name in the current group; the remembered pointer is
    // used only when no object of that name is found.
    if (TUniversalCADObject* Again = FDocument->CurrentGroup()->SubList()->FindByName(Name, true, false))
        FDocument->SetCurrentObject(Again);
    else
        FDocument->SetCurrentObject(Remembered);
}

void TCustomGrafik::AddDimensionChain(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& OffsetDir,
                                      const TPoint3D& TextUp, const TPoint3D& Normal, double Offset, int32_t Value,
                                      bool Framed, const std::string& Text, int32_t Placement, double Angle) {
    if (!FDocument || !FDocument->CurrentObject()) return;
    // An empty Text shows the value's digits.
    const std::string Shown = Text.empty() ? std::to_string(Value) : Text;
    const double g = 1.08 * TextHeight;
    // For example, TextHeight 18 and "1250" give m = 4 * 18 / 1.8 = 40 and g = 19.44.
    const double m = static_cast<double>(CodePoints(Shown).size()) * TextHeight / 1.8;
    // The full gap applies only when TextUp points exactly along OffsetDir; any other direction
    // uses 2.5 times less.
    const double t = PointsEqual(VectorNormalize(TextUp), VectorNormalize(OffsetDir), 1e-10) ? TextGap : TextGap / 2.5;
    const double Length = PointDistance(P1, P2);
    // A chain of length 0 keeps its text, placed as along X, and draws no lines.
    const TPoint3D dir = Length > 1e-12 ? VectorScale(VectorSub(P2, P1), 1.0 / Length) : TPoint3D{1.0, 0.0, 0.0};
    const TPoint3D Q1 = VectorAdd(P1, VectorScale(OffsetDir, Offset));
    const TPoint3D Q2 = VectorAdd(P2, VectorScale(OffsetDir, Offset));
    // An angle of 0 means the text follows the chain's direction.
    if (Angle == 0.0) Angle = VectorAngle(dir).Value;

    TPoint3D C0;
    // Placement 1 ends the box t before Q1, 2 starts it t after Q2, and any other value centres
    // it. For example, Length 1000 and m 40 put corner 0 at Q1 + 480 * dir.
    switch (Placement) {
        case 1: C0 = VectorSub(Q1, VectorScale(dir, m + t)); break;
        case 2: C0 = VectorAdd(Q2, VectorScale(dir, t)); break;
        default: C0 = VectorAdd(Q1, VectorScale(dir, Length / 2.0 - m / 2.0)); break;
    }
    C0 = VectorAdd(C0, VectorScale(TextUp, t));
    std::array<TPoint3D, 4> Corners;
    Corners[0] = C0;
    Corners[1] = VectorAdd(Corners[0], VectorScale(dir, m));
    Corners[2] = VectorAdd(Corners[1], VectorScale(TextUp, g));
    Corners[3] = VectorSub(Corners[2], VectorScale(dir, m));
    // The box is given ready-made (ComputeBox false) with attachment 5; Framed turns on both
    // background and border.
    AddTextBox(MidPoint(Corners[0], Corners[2]), Normal, 7, Shown, Corners, 5, Angle, Framed, 0, Framed, 7, false);

    // Read after AddTextBox has made the labelled object current again; the lines below go into
    // the new "_LINES" object.
    const std::string Name = FDocument->CurrentObject()->Name;
    AddObject(Name + "_LINES", 0, false);
    const TPoint3D Cross = VectorCross(VectorSub(Q2, Q1), VectorSub(P1, Q1));
    // With Offset 0, or P1 equal to P2, Q1, Q2 and P1 span no plane and the ticks are left out.
    const bool HasNormal = VectorLength(Cross) > 1e-12;
    const TPoint3D n = HasNormal ? VectorNormalize(Cross) : TPoint3D{};
    const double d = LineDiameter;
    if (HasNormal) {
        // Each tick is a cylinder of length 2 * TickSize centred on Q1 or Q2 across the chain.
        AddCylinder(VectorSub(Q1, VectorScale(n, TickSize)), n, d, 2.0 * TickSize, 7);
        AddCylinder(VectorSub(Q2, VectorScale(n, TickSize)), n, d, 2.0 * TickSize, 7);
    }
    const TPoint3D Tick = VectorScale(OffsetDir, TickSize);
    // The extension lines overshoot the dimension line by one tick: Offset 100 with TickSize 5 and
    // a unit OffsetDir gives a length of 105.
    AddCylinder(P1, OffsetDir, d, PointDistance(P1, VectorAdd(Q1, Tick)), 7);
    AddCylinder(P2, OffsetDir, d, PointDistance(P2, VectorAdd(Q2, Tick)), 7);
    // The dimension line overshoots both ends by TickSize; a zero-length chain gets none.
    if (Length > 1e-12) AddCylinder(VectorSub(Q1, VectorScale(dir, TickSize)), dir, d, PointDistance(Q1, Q2) + 2.0 * TickSize, 7);
}

// ---- 3D base ----

void TCustomGrafik_3D::Create(QWidget* Owner) {
    TCustomGrafik::Create(Owner);
    // Set after the base creation steps, whose ResetView already ran SetupCamera directly.
    View()->OnZoomOriginal = [this] { SetupCamera(); };
}

void TCustomGrafik_3D::RotateView(uint8_t Axis, double Angle) {
    if (View()) View()->RotateView(Axis, TDegrees{Angle});
}

void TCustomGrafik_3D::SetupCamera() {
    if (!View()) return;
    // The camera is reset before it is made orthogonal, so earlier rotations are dropped.
    View()->ResetView();
    View()->Camera().CameraStyle = TCameraStyle::Orthogonal;
    InvalidateView();
}

void TCustomGrafik::SetupCameraTurned(double Pitch, double Turn, bool Perspective) {
    // Uses View() without a null check, so it needs a created drawing.
    View()->ResetView();
    // The angles say where the viewer goes; the kit's view rotation turns the scene in front of a
    // fixed viewer, so the scene turns the other way (else the single labels read mirrored).
    View()->RotateView(0, TDegrees{-Pitch});
    // The turn comes after the pitch; swapping the two calls gives a different view for nonzero
    // angles.
    View()->RotateView(1, TDegrees{-Turn});
    View()->Camera().CameraStyle = Perspective ? TCameraStyle::Perspective : TCameraStyle::Orthogonal;
    InvalidateView();
}

void TCustomGrafik_3D::ResetView() {
    // The camera is set first so that ZoomExtents fits the scene for that camera.
    SetupCamera();
    ZoomExtents();
}

}  // namespace zeth
