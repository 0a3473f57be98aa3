/*
 * Resolves how each entity is drawn from its own settings, its owner list and the drawing, and
 * implements the half of the entity protocol that every kind shares. Render sets the polygon mode
 * and applies the colour (ResolveColor, then a palette entry or a material). It sets the owner's
 * line width and calls BuildList once, then again for as long as UnapplyColor asks. FStateFlags
 * ties the caches together: Changed marks the coordinate system and the extents stale,
 * GetObjectCoords rebuilds the system and marks the extents stale again, and CalcExtents clears
 * that flag. Most setters go through ChangeField, so a changed value runs Changed and then
 * DoChange.
 */
#include "cad/Entity.h"

#include <algorithm>
#include <cmath>

#include "cad/Colors.h"
#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/Globals.h"
#include "cad/KitText.h"
#include "cad/LineTypes.h"
#include "cad/Materials.h"
#include "cad/Tables.h"
#include "cad/ViewBase.h"

namespace zeth::cad {

// ---- what an entity asks of its list ------------------------------------------------------------------------

uint8_t TCAD_EntityOwner::EffectiveLineWidth(const TCAD_Entity& Entity, bool Selected) const {
    // At most one pixel comes from selection: in block-insert and line-type-cache lists the
    // caller's Selected flag counts, and otherwise, or when Selected is false, the entity's own
    // efSelected flag counts.
    int32_t w = Entity.LineWeight();
    if ((FListKind == lkBlockInsert || FListKind == lkLineTypeCache) && Selected)
        ++w;
    else if (Entity.IsSelected())
        ++w;
    // Highlight modes 0 and 3 widen every entity of a picked list by one more pixel: weight 1,
    // selected, picked, mode 3 gives 3.
    if (FHighlightState == hsPicked && FDocument) {
        const uint8_t Mode = FDocument->HighlightMode();
        if (Mode == 0 || Mode == 3) ++w;
    }
    // Saturates rather than wraps: weight 255 selected and picked is 257, stored as 255.
    return static_cast<uint8_t>(std::min(w, 255));
}

const TCAD_LType* TCAD_EntityOwner::EffectiveLineType(const TCAD_Entity& Entity) const {
    if (!FDocument) return nullptr;
    TCAD_LTypeList& Table = FDocument->LTypes();
    // When the entity's number finds no entry, entry 0 of the table stands in.
    const TCAD_LType* LType = Table.Items(Table.IndexOfNumber(Entity.LineType));
    if (!LType) LType = Table.Items(0);
    // ByLayer takes the line type of the entity's layer; a missing layer or line type falls back
    // to entry 0.
    if (LType && SameText(LType->Name(), "ByLayer")) {
        const int32_t i = FDocument->Layers().IndexOfNumber(Entity.Layer);
        const TCAD_Layer* Layer = FDocument->Layers().Items(i);
        const TCAD_LType* ByLayer = Layer ? Table.Items(Layer->LType()) : nullptr;
        LType = ByLayer ? ByLayer : Table.Items(0);
    }
    // Runs after the ByLayer step, so a layer whose line type is ByBlock is resolved here as well.
    // ByBlock means the drawing's current line type only inside a block insert; everywhere else it
    // means entry 0.
    if (LType && SameText(LType->Name(), "ByBlock"))
        LType = FListKind == lkBlockInsert && FDocument->CurrentLType() ? FDocument->CurrentLType() : Table.Items(0);
    return LType;
}

// ---- the entity ------------------------------------------------------------------------------------------------

TCAD_Entity::TCAD_Entity(const TEntitySettings& S)
    : FExtrusion(S.Extrusion),
      FTypeCode(S.TypeCode),
      FOwnerList(S.OwnerList),
      FLineTypeScale(S.LineTypeScale == 0.0 ? 1.0 : S.LineTypeScale),
      FVisible(S.Visible),
      FLineWeight(S.LineWeight),
      FHandle(S.Handle),
      FThickness(S.Thickness) {
    // Layer and LineType are public fields and are set in the body. The inverted box from
    // ResetExtents lets the first ExtendExtents set both corners.
    Layer = S.Layer;
    LineType = S.LineType;
    ObjectStyle |= osDirectDraw;
    FColor = S.Color;
    ResetExtents();
}

// Removes the entity from every selection before it goes, so no set keeps a dangling pointer.
TCAD_Entity::~TCAD_Entity() { LeaveSelections(); }

TCAD_Drawing* TCAD_Entity::Document() const { return FOwnerList ? FOwnerList->Document() : nullptr; }

void TCAD_Entity::LeaveSelections() {
    // Forget may run while a selection clears itself, so work on a copy.
    const auto Selections = FSelections;
    // Clearing before the calls leaves nothing in FSelections for a Forget to walk back into.
    FSelections.clear();
    for (TCAD_EntitySet* S : Selections) S->Forget(this);
}

// Base behaviour for open shapes: the cursor is never inside.
bool TCAD_Entity::PointInside(const TPoint&, const TEntityProjection&) { return false; }

// The base moves no points; it only invalidates the caches and notifies.
void TCAD_Entity::Move(const TPoint3D&) { Changed(this); }

int32_t TCAD_Entity::IntersectionSnap(const TPoint&, int32_t, TSnapResult&, const TEntityProjection&) { return 0; }

bool TCAD_Entity::LineTypeOutline(TLineTypeOutline&) { return false; }

TPolygonMode TCAD_Entity::GetPolygonMode() const {
    TCAD_Drawing* Doc = Document();
    return Doc && Doc->Globals().FillMode() != 0 ? TPolygonMode::Fill : TPolygonMode::Line;
}

// Line weight, handle, flags, type code and owner are not copied. Only the colour setter compares
// values; everything else is assigned directly, and the final Changed invalidates the caches once.
void TCAD_Entity::AssignEntity(const TCAD_Entity& Source) {
    FLineTypeScale = Source.FLineTypeScale;
    FVisible = Source.FVisible;
    SetColor(Source.FColor);
    Layer = Source.Layer;
    LineType = Source.LineType;
    FExtrusion = Source.FExtrusion;
    FMaterialName = Source.FMaterialName;
    FThickness = Source.FThickness;
    TGLPumoSceneObject::Assign(Source);
    Changed(this);
}

// Points, splines and leaders always use the world Z system whatever their extrusion; the old
// matrix is dropped so SetObjectCoords allocates a new one.
void TCAD_Entity::BuildObjectCoords() {
    FObjectCoords.reset();
    const bool WorldSystem = FTypeCode == etPoint || FTypeCode == etSpline || FTypeCode == etLeader;
    SetObjectCoords(WorldSystem ? kZAxis : FExtrusion);
}

// Except for lines, this also overwrites FExtrusion with Normal, so a point, spline or leader ends
// up with extrusion kZAxis.
void TCAD_Entity::SetObjectCoords(const TPoint3D& Normal) {
    if (!FObjectCoords) FObjectCoords = std::make_unique<TMatrix4D>();
    *FObjectCoords = kIdentityMatrix;
    // Lines keep the identity matrix and their extrusion unchanged.
    if (FTypeCode == etLine) return;  // lines keep world coordinates
    FExtrusion = Normal;
    *FObjectCoords = ObjectCoordinateSystem(Normal);
}

// Lazily rebuilt: extents are world points derived from this system, so a rebuild marks them
// stale.
const TMatrix4D& TCAD_Entity::GetObjectCoords() {
    if ((FStateFlags & sfCoordsInvalid) || !FObjectCoords) {
        BuildObjectCoords();
        FStateFlags = static_cast<uint8_t>((FStateFlags & ~sfCoordsInvalid) | sfExtentsInvalid);
    }
    return *FObjectCoords;
}

void TCAD_Entity::ResetExtents() {
    // An inverted box at plus and minus kMaxInt, so any real point replaces both corners.
    FExtentsMax = {-double(kMaxInt), -double(kMaxInt), -double(kMaxInt)};
    FExtentsMin = {double(kMaxInt), double(kMaxInt), double(kMaxInt)};
}

void TCAD_Entity::ExtendExtents(const TPoint3D& World) {
    MaxPoint(FExtentsMax, World);
    MinPoint(FExtentsMin, World);
}

bool TCAD_Entity::GetExtents(TPoint3D& Max, TPoint3D& Min) {
    // Hidden entities and entities on hidden layers leave the caller's box untouched.
    if (!IsOnVisibleLayer() || !FVisible) return false;
    // Inserts recompute their extents on every call.
    if (FTypeCode == etInsert) FStateFlags |= sfExtentsInvalid;
    if (FStateFlags & sfExtentsInvalid) {
        GetObjectCoords();  // a stale system marks the extents stale again; build it first
        ResetExtents();
        CalcExtents();
    }
    // A kind whose CalcExtents leaves the flag set contributes no extents.
    if (FStateFlags & sfExtentsInvalid) return false;
    // Widens the caller's box, so the caller starts with an inverted box or with extents already
    // gathered.
    MaxPoint(Max, FExtentsMax);
    MinPoint(Min, FExtentsMin);
    return true;
}

TMatrix4D TCAD_Entity::ScreenMatrix(const TEntityProjection& Projection) {
    const TMatrix4D& Coords = GetObjectCoords();
    // The object system is applied first, then the projection's model-view; a null Matrix uses the
    // object system alone.
    return Projection.Matrix ? MatrixMultiply(Coords, *Projection.Matrix) : Coords;
}

bool TCAD_Entity::ProjectPoint(const TEntityProjection& Projection, const TMatrix4D& Screen, const TPoint3D& P,
                               TPoint& Pixel) const {
    // A projection without a Project function never yields a pixel.
    return Projection.Project && Projection.Project(P, &Screen, Pixel);
}

bool TCAD_Entity::OfferSnapPoint(const TPoint& CandidatePixel, const TPoint& CursorPixel, const TPoint3D& WorldPoint,
                                 int32_t Kind, TSnapResult& Result) {
    // Strictly closer only, so a tie keeps the earlier candidate. The first offer competes against
    // the initial 1e10.
    const double d = PixelDistanceSqr(CandidatePixel, CursorPixel);
    if (!(d < Result.Distance)) return false;
    Result.Distance = d;
    Result.Kind = Kind;
    Result.Point = WorldPoint;
    return true;
}

int32_t TCAD_Entity::SnapMode() const {
    TCAD_Drawing* Doc = Document();
    return Doc ? Doc->Globals().OSMode() : 0;
}

bool TCAD_Entity::SnapPoints(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result,
                             const std::vector<TSnapPoint>& Points) {
    // A half side of 5: cursor (100,200) tests the square (105,195) to (95,205).
    const int32_t h = kPickBox / 2;
    if (!Crossing(Projection, {CursorPixel.X + h, CursorPixel.Y - h}, {CursorPixel.X - h, CursorPixel.Y + h})) return false;
    // The entity counts as a candidate whenever the square crosses it, even when none of its
    // points wins; this list is what IntersectionSnap later walks.
    Result.Candidates.push_back(this);
    const TMatrix4D Screen = ScreenMatrix(Projection);
    TMatrix4D World = GetObjectCoords();
    // Snap points are reported in world coordinates, so entities of a block insert also take the
    // insert's placement.
    if (FOwnerList && FOwnerList->ListKind() == lkBlockInsert) World = MatrixMultiply(World, FOwnerList->Matrix);
    const int32_t Mode = SnapMode();
    for (const auto& S : Points) {
        // OSMODE is a bit mask of snap kinds. Without a drawing it is 0, so nothing is offered,
        // yet the entity stays a candidate and true is returned.
        if (!(Mode & S.Kind)) continue;
        TPoint Pixel;
        if (!ProjectPoint(Projection, Screen, S.Point, Pixel)) continue;
        // Result.Entity changes only when this point became the best so far.
        if (OfferSnapPoint(Pixel, CursorPixel, TransformPoint(S.Point, World), S.Kind, Result)) Result.Entity = this;
    }
    return true;
}

bool TCAD_Entity::IsOnVisibleLayer() const {
    TCAD_Drawing* Doc = Document();
    // With no drawing, or when the layer lookup throws, the entity counts as visible.
    if (!Doc) return true;
    try {
        return Doc->Layers().IsLayerVisible(Layer);
    } catch (...) {
        return true;
    }
}

// ---- colour, material and line width -------------------------------------------------------------------

int32_t TCAD_Entity::ResolveColor(bool& Lit) const {
    TCAD_Drawing* Doc = Document();
    // Without a drawing, mode 1 applies; without an owner, the state is hsInitial.
    const uint8_t M = Doc ? Doc->HighlightMode() : 1;
    const uint8_t S = FOwnerList ? FOwnerList->HighlightState() : hsInitial;
    const bool InBlock = FOwnerList && FOwnerList->ListKind() == lkBlockInsert;
    auto LayerColor = [&]() -> int32_t {
        const int32_t i = Doc ? Doc->Layers().IndexOfNumber(Layer) : -1;
        return i >= 0 ? Doc->Layers().Items(i)->Color() : clBlack;
    };
    auto Plain = [&]() -> int32_t {
        if (FColor == clByLayer) return LayerColor();
        if (FColor == clByBlock && InBlock) return FOwnerList->BlockColor();
        // -2 means the entity's own FColor, or its material when it has one.
        return -2;
    };
    switch (M) {
        // Mode 0 highlights by width only, so colours stay unchanged.
        case 0: return Plain();
        case 1:
            if (S == hsNormal) {
                // In mode 1 ByBlock outside a block draws black; in modes 0 and 3 it gives -2,
                // which ApplyColor turns into black.
                if (FColor == clByBlock && !InBlock) return clBlack;
                return Plain();
            }
            Lit = false;
            // Every state but hsNormal draws unlit in a highlight colour: picked lists take colour
            // 1, and others-picked and initial lists take colour 2.
            return S == hsPicked ? Doc->HighlightColor1() : Doc->HighlightColor2();
        case 3:
            if (S == hsNormal || S == hsOthersPicked) return Plain();
            if (S == hsPicked) {
                Lit = false;
                return Doc->HighlightColor1();
            }
            // In mode 3 an hsInitial list keeps its own colour.
            return -2;
        default: return -2;
    }
}

const TCAD_Material* TCAD_Entity::Material() const {
    TCAD_Drawing* Doc = Document();
    // A material needs a name, a drawing and an attached view whose library holds it.
    if (FMaterialName.empty() || !Doc || !Doc->View()) return nullptr;
    return Doc->View()->MaterialLibrary().FindByName(FMaterialName);
}

void TCAD_Entity::ApplyEntry(TRenderContext& RC, const TPumoCADColor& Entry, const TCAD_Material* AlphaFrom,
                             bool Lit) const {
    // Alphas taken over from a material go into the applied colours only: the palette entry is shared.
    auto Front = [&](const TGLPumoColor& C, const TGLPumoColor* MaterialColor) {
        TColorF V = C.Color();
        if (MaterialColor) V.A = MaterialColor->Alpha();
        return V;
    };
    const TGLPumoFaceProperties* M = AlphaFrom ? &AlphaFrom->Front : nullptr;
    const TColorF Ambient = Front(Entry.Front.Ambient, M ? &M->Ambient : nullptr);
    const TColorF Diffuse = Front(Entry.Front.Diffuse, M ? &M->Diffuse : nullptr);
    const TColorF Specular = Front(Entry.Front.Specular, M ? &M->Specular : nullptr);
    const TColorF Emission = Front(Entry.Front.Emission, M ? &M->Emission : nullptr);
    if (Lit) {
        RC.Material(TFace::Front, TMaterialParam::Emission, Emission);
        RC.Material(TFace::Front, TMaterialParam::Ambient, Ambient);
        RC.Material(TFace::Front, TMaterialParam::Diffuse, Diffuse);
        RC.Material(TFace::Front, TMaterialParam::Specular, Specular);
        RC.Shininess(TFace::Front, Entry.Front.Shininess());
        RC.Material(TFace::Back, TMaterialParam::Emission, Entry.Back.Emission.Color());
        RC.Material(TFace::Back, TMaterialParam::Ambient, Entry.Back.Ambient.Color());
        RC.Material(TFace::Back, TMaterialParam::Diffuse, Entry.Back.Diffuse.Color());
        RC.Material(TFace::Back, TMaterialParam::Specular, Entry.Back.Specular.Color());
        RC.Shininess(TFace::Back, Entry.Back.Shininess());
        return;
    }
    // Unlit: the colour is the emission alone, which lights cannot shade.
    RC.Material(TFace::Front, TMaterialParam::Emission, Emission);
    // The zeroed colours keep the alphas, including any taken from a material, so transparency
    // survives unlit drawing.
    RC.Material(TFace::Front, TMaterialParam::Ambient, {0, 0, 0, Ambient.A});
    RC.Material(TFace::Front, TMaterialParam::Diffuse, {0, 0, 0, Diffuse.A});
    RC.Material(TFace::Front, TMaterialParam::Specular, {0, 0, 0, Specular.A});
    RC.Shininess(TFace::Front, Entry.Front.Shininess());
    RC.Material(TFace::Back, TMaterialParam::Emission, Entry.Back.Emission.Color());
    RC.Material(TFace::Back, TMaterialParam::Ambient, {0, 0, 0, 1});
    RC.Material(TFace::Back, TMaterialParam::Diffuse, {0, 0, 0, 1});
    RC.Material(TFace::Back, TMaterialParam::Specular, {0, 0, 0, 1});
    RC.Shininess(TFace::Back, Entry.Back.Shininess());
}

void TCAD_Entity::ApplyColor(TRenderContext& RC) const {
    // The view keeps the palette, so without one nothing is applied.
    if (RC.IgnoreMaterials()) return;
    TCAD_Drawing* Doc = Document();
    if (!Doc || !Doc->View()) return;
    bool Lit = !(FStateFlags & sfUnlit);
    const int32_t c = ResolveColor(Lit);
    const TCAD_Material* Mat = Material();
    TPumoCADColors& Colors = Doc->View()->Colors();
    // Only the entity's own colour with a bound material lets the material apply itself
    // completely.
    if (c == -2 && Mat) {
        Mat->Apply(RC);
        return;
    }
    // ByBlock outside a block has no colour of its own: it draws like black, as highlighting does.
    const int32_t Index = c != -2 ? c : (FColor == clByBlock ? clBlack : FColor);
    // Acquire and Release bracket the use of the shared palette entry.
    TPumoCADColor* Entry = Colors.Acquire(Index);
    // A resolved palette colour still takes the material's blending and, in ApplyEntry, its
    // alphas, but not its colours.
    if (c != -2 && Mat && !RC.IgnoreBlendingRequests()) TCAD_Material::ApplyBlending(RC, Mat->Blending);
    ApplyEntry(RC, *Entry, c != -2 ? Mat : nullptr, Lit);
    Colors.Release(Entry);
}

bool TCAD_Entity::UnapplyColor(TRenderContext& RC) const {
    if (RC.IgnoreMaterials()) return false;
    bool Lit = !(FStateFlags & sfUnlit);
    // Lit is rebuilt as in ApplyColor so both make the same decision; only the material path can
    // ask for another pass.
    if (ResolveColor(Lit) != -2) return false;
    const TCAD_Material* Mat = Material();
    return Mat ? Mat->UnApply(RC) : false;
}

void TCAD_Entity::ApplyLineWidth(TRenderContext& RC, bool Selected) const {
    // Without an owner the raw weight is used, with no selection or highlight widening.
    RC.LineWidth(FOwnerList ? FOwnerList->EffectiveLineWidth(*this, Selected) : FLineWeight);
}

void TCAD_Entity::Render(TRenderContext& RC, bool RenderSelf, bool Selected) {
    RC.PolygonMode(TFace::FrontAndBack, GetPolygonMode());
    ApplyColor(RC);
    // The line width goes inside the pushed attributes, so PopAttrib restores it. The colour is
    // set before the push and is not restored.
    RC.PushAttrib(abLine);
    ApplyLineWidth(RC, Selected);
    do {
        if (RenderSelf) BuildList(RC, Selected);
    } while (UnapplyColor(RC));
    RC.PopAttrib();
    // Blending and alpha testing, which a material may have enabled, are switched off after every
    // render.
    RC.Disable(TCapability::Blend);
    RC.Disable(TCapability::AlphaTest);
}

const TCAD_LType* TCAD_Entity::DashedLineType() const {
    const TCAD_LType* LType = FOwnerList ? FOwnerList->EffectiveLineType(*this) : nullptr;
    // Null without an owner and for solid line types.
    return LType && LType->IsDashed() ? LType : nullptr;
}

namespace {

// Texture coordinates generated from object planes until EndTexturePlanes.
void BeginTexturePlanes(TRenderContext& RC, const TCAD_Entity::TCapTexture& Planes) {
    // Each caller pairs this with EndTexturePlanes.
    RC.TexGenObjectPlane(TTexCoord::S, Planes.S);
    RC.TexGenObjectPlane(TTexCoord::T, Planes.T);
    RC.Enable(TCapability::TextureGenS);
    RC.Enable(TCapability::TextureGenT);
}

void EndTexturePlanes(TRenderContext& RC) {
    RC.Disable(TCapability::TextureGenS);
    RC.Disable(TCapability::TextureGenT);
}

}  // namespace

void TCAD_Entity::DrawThickness(TRenderContext& RC, const TPoint3D& A0, const TPoint3D& B0, bool BothSides) const {
    TPoint3D A = A0, B = B0;
    TPoint3D At{A.X, A.Y, A.Z + FThickness}, Bt{B.X, B.Y, B.Z + FThickness};
    // Example: A=(0,0,0), B=(1,0,0), thickness 2: At=(0,0,2), the cross product is (0,-2,0), so
    // N=(0,-1,0).
    TPoint3D N = VectorNormalize(VectorCross(VectorSub(B, A), VectorSub(At, A)));
    // With thickness -2 the cross product points along +Y. Swapping bottom and top and negating
    // gives (0,-1,0) again, so the wall faces the same way whatever the sign.
    if (FThickness < 0.0) {
        std::swap(A, At);
        std::swap(B, Bt);
        N = VectorNegate(N);
    }
    bool TexGen = false;
    // Texture coordinates are generated only for a named material in fill mode. The planes are the
    // X and Y axes mapped through the wall normal's system, with zero offset.
    if (!FMaterialName.empty() && GetPolygonMode() == TPolygonMode::Fill) {
        const TPoint3D S = ObjectToWorld(N, kXAxis), T = ObjectToWorld(N, kYAxis);
        BeginTexturePlanes(RC, {{S.X, S.Y, S.Z, 0.0}, {T.X, T.Y, T.Z, 0.0}});
        TexGen = true;
    }
    auto Outside = [&] {
        RC.Begin(TPrimitive::TriangleStrip);
        RC.Normal(N);
        // The strip order A, B, At, Bt makes two triangles covering the wall.
        for (const TPoint3D* P : {&A, &B, &At, &Bt}) RC.Vertex(*P);
        RC.End();
    };
    if (BothSides) {
        // The reverse side is a second strip with the order and normal reversed. Drawing with back
        // faces culled shows each side its own face.
        DrawCullingBackFaces(RC, [&] {
            Outside();
            RC.Begin(TPrimitive::TriangleStrip);
            RC.Normal(VectorNegate(N));
            for (const TPoint3D* P : {&B, &A, &Bt, &At}) RC.Vertex(*P);
            RC.End();
        });
    } else {
        Outside();
    }
    if (TexGen) EndTexturePlanes(RC);
}

void TCAD_Entity::DrawCapRing(TRenderContext& RC, TPointList Ring, bool Filled, bool CloseRing,
                              const TPoint3D& Outward, const TCapTexture* Texture) {
    // An empty ring draws nothing, not even an empty primitive.
    if (Ring.empty()) return;
    if (!Filled) {
        RC.Begin(TPrimitive::LineStrip);
        for (const TPoint3D& P : Ring) RC.Vertex(P);
        // The outline repeats its start itself, so a line strip draws a closed ring.
        RC.Vertex(Ring.front());
        RC.End();
        return;
    }
    // Ring is taken by value, so closing it leaves the caller's list untouched.
    if (CloseRing) Ring.push_back(Ring.front());
    TPointList Reversed(Ring.rbegin(), Ring.rend());
    if (Texture) BeginTexturePlanes(RC, *Texture);
    DrawCullingBackFaces(RC, [&] {
        RC.TessPolygon({Ring}, TWindingRule::Odd, Outward);
        RC.TessPolygon({Reversed}, TWindingRule::Odd, VectorNegate(Outward));
    });
    if (Texture) EndTexturePlanes(RC);
}

void TCAD_Entity::DrawFlatFaces(TRenderContext& RC, const TPointList& Ring, bool Down, bool Up) {
    auto Faces = [&] {
        if (Down) RC.TessPolygon({Ring}, TWindingRule::Odd, VectorNegate(kZAxis));
        if (Up) RC.TessPolygon({TPointList(Ring.rbegin(), Ring.rend())}, TWindingRule::Odd, kZAxis);
    };
    // Culling is needed only when both faces are drawn; a single face is drawn unculled and stays
    // visible from both sides.
    if (Down && Up)
        DrawCullingBackFaces(RC, Faces);
    else
        Faces();
}

// ---- change notification and setters --------------------------------------------------------------------

void TCAD_Entity::Changed(const void* Sender) {
    // A geometric change drops the line-type expansion, notifies the owner, and marks the
    // coordinate system and the extents stale.
    FLineTypeCache.reset();
    if (OnOwnerChange) OnOwnerChange(Sender);
    FStateFlags |= sfExtentsInvalid | sfCoordsInvalid;
    StructureChanged();
}

void TCAD_Entity::DropLineTypeCache() { FLineTypeCache.reset(); }

void TCAD_Entity::DoChange() {
    if (OnChange) OnChange(*this);
}

// Always runs Changed, even when the value is unchanged, but never fires OnChange.
void TCAD_Entity::SetLighted(bool Value) {
    if (Value)
        FStateFlags &= static_cast<uint8_t>(~sfUnlit);
    else
        FStateFlags |= sfUnlit;
    Changed(this);
}

void TCAD_Entity::SetColor(int16_t Value) {
    // A colour change touches no geometry, so the caches and coordinate system stay valid.
    if (Value == FColor) return;
    FColor = Value;
    StructureChanged();
    DoChange();
}

void TCAD_Entity::SetLineWeight(uint8_t Value) {
    if (Value == FLineWeight) return;
    FLineWeight = Value;
    // The expansion is rebuilt, but the extents and coordinate system stay valid.
    FLineTypeCache.reset();
    StructureChanged();
    DoChange();
}

void TCAD_Entity::SetFlags(int32_t Value) { ChangeField(FFlags, Value); }

void TCAD_Entity::SetSelected(bool Value) {
    // Toggling selection also invalidates the geometry caches.
    FFlags = Value ? (FFlags | efSelected) : (FFlags & ~efSelected);
    Changed(this);
    DoChange();
}

void TCAD_Entity::SetThickness(double Value) { ChangeField(FThickness, Value); }

void TCAD_Entity::SetVisible(bool Value) { ChangeField(FVisible, Value); }

void TCAD_Entity::SetHandle(const std::string& Value) { ChangeField(FHandle, Value); }

void TCAD_Entity::SetExtrusion(const TPoint3D& Value) {
    // Compared before normalising: with the current direction (0,0,1), the value (0,0,2) is not
    // equal, so it is stored as (0,0,1) and still notifies.
    if (PointsEqual(Value, FExtrusion, kPointEpsilon)) return;
    FExtrusion = VectorNormalize(Value);
    // The system is built at once, but Changed then marks it stale, so the next GetObjectCoords
    // builds it again.
    SetObjectCoords(FExtrusion);
    Changed(this);
    DoChange();
}

void TCAD_Entity::SetMaterialName(const std::string& Value) {
    // The name is stored and OnChange fires whatever the lookup finds. The hook runs only when the
    // view's library lacks the name, and a null image binds no material.
    FMaterialName = Value;
    TCAD_Drawing* Doc = Document();
    if (!Value.empty() && Doc && Doc->View() && !Doc->View()->MaterialLibrary().FindByName(Value) &&
        Doc->OnLoadTexture) {
        if (auto Image = Doc->OnLoadTexture(Value)) Doc->View()->MaterialLibrary().AddTextureMaterial(Value, Image);
    }
    DoChange();
}

}  // namespace zeth::cad
