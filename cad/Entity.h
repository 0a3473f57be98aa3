// The abstract base of every drawing entity. It holds what all kinds share (owner list, colour,
// layer, line type, line weight, visibility, handle, extrusion with its object coordinate system,
// thickness, material, cached extents), declares the protocol every kind implements (extents,
// snapping, window and pick tests, moving, drawing) and implements the shared half of drawing:
// polygon mode, colour and material resolution, line width, dashed line types and thickness walls.
//
// A new kind derives from TCAD_Entity (or TPoint_ when it has one base point), overrides
// CalcExtents, BuildList, SnapAt, InsideWindow and Crossing (and what else it needs), registers a
// creator for its type code with TEntityFactory (see EntityList.h) and, when it draws lines, offers
// its outline to the line-type expansion through LineTypeOutline (see LineTypeExpansion.h).
//
// An entity knows the list that owns it as a TCAD_EntityOwner and the selections holding it as
// TCAD_EntitySet, both declared here: the entity list and the selection include this header, never
// the other way round.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/Matrices.h"
#include "cad/SceneObject.h"

namespace zeth::cad {

class TCAD_Drawing;
class TCAD_Entity;
class TCAD_EntityList;
class TCAD_LType;
class TCAD_Material;
class TPumoCADColor;

// How entities reach the screen during picking, selection and snapping: Project passes a point
// through a matrix (null: the view's own) to a view pixel and answers false when there is none.
struct TEntityProjection {
    TProjectFunc Project;
    // The model-view an entity combines with its object coordinate system; null for none.
    const TMatrix4D* Matrix = nullptr;
    // The reference point of perpendicular snaps; null for none.
    const TPoint3D* RefPoint = nullptr;
    // The snap kind of the marker on screen (read by the snap engine only).
    int32_t MarkerKind = 0;
};

// The best snap found so far and the entities whose pick square the cursor crossed.
struct TSnapResult {
    TPoint3D Point;
    int32_t Kind = 0;
    double Distance = 1e10;  // squared pixel distance from the cursor
    std::vector<class TCAD_Entity*> Candidates;
    class TCAD_Entity* Entity = nullptr;
};

class TCAD_EntityOwner;

// The values every entity is constructed with.
struct TEntitySettings {
    uint8_t LineWeight = 1;
    double LineTypeScale = 1.0;  // 0 is stored as 1
    bool Visible = true;
    TPoint3D Extrusion = kZAxis;
    int16_t Color = clByBlock;
    int32_t Layer = 0;
    int32_t LineType = 0;
    double Thickness = 0.0;
    TCAD_EntityOwner* OwnerList = nullptr;
    uint8_t TypeCode = 0;
    std::string Handle;
};

// The settings the kinds' Add* makers share: weight, visibility, line-type scale, extrusion and
// thickness for a new entity of one type.
inline TEntitySettings MakeEntitySettings(uint8_t TypeCode, uint8_t LineWeight, bool Hidden, double LineTypeScale,
                                          const TPoint3D& Extrusion = kZAxis, double Thickness = 0.0) {
    TEntitySettings S;
    S.LineWeight = LineWeight;
    S.Visible = !Hidden;
    S.LineTypeScale = LineTypeScale;
    S.Extrusion = Extrusion;
    S.Thickness = Thickness;
    S.TypeCode = TypeCode;
    return S;
}

// The same settings without thickness: for kinds that are always drawn flat.
inline TEntitySettings FlatSettings(TEntitySettings Settings) {
    Settings.Thickness = 0.0;
    return Settings;
}

// What the line-type expansion walks along: the outline in world coordinates, optionally the same
// outline at the top of a thickness, and where the lines joining both run.
struct TLineTypeOutline {
    TPointList Bottom;
    TPointList Top;            // empty: no thickness walls
    TPoint3D JoinOffset;       // a recorded bottom point joins the point plus this (world)
    bool SeveralSegments = false;  // a dash left over at a segment's end goes on along the next
    bool TextInEveryGap = false;   // complex texts in every gap, not only where the rest is long enough
};

// Draw flags of an entity.
enum TEntityFlags : int32_t {
    efFilled = 1,
    efThicknessWalls = 2,
    efShadedWalls = 4,
    efSelected = 0x200,
};

// State flags of an entity.
enum TEntityStateFlags : uint8_t {
    sfExtentsInvalid = 1,
    sfCoordsInvalid = 2,
    sfUnlit = 4,
};

// The list that owns an entity, as its entities see it: the drawing, the list's kind and highlight
// state, the colour and placement of a block insert, and the width and line type an entity of the
// list draws with. The entity list is the only kind of owner.
class TCAD_EntityOwner {
  public:
    TCAD_EntityOwner(const TCAD_EntityOwner&) = delete;
    TCAD_EntityOwner& operator=(const TCAD_EntityOwner&) = delete;

    TCAD_Drawing* Document() const { return FDocument; }
    uint8_t ListKind() const { return FListKind; }
    void SetListKind(uint8_t Value) { FListKind = Value; }
    uint8_t HighlightState() const { return FHighlightState; }
    void SetHighlightState(uint8_t State) { FHighlightState = State; }
    int32_t BlockColor() const { return FBlockColor; }
    void SetBlockColor(int32_t Color) { FBlockColor = Color; }
    // The placement of a block-insert list; identity otherwise.
    TMatrix4D Matrix;

    // The width to draw with, in pixels (saturating at 255).
    uint8_t EffectiveLineWidth(const TCAD_Entity& Entity, bool Selected) const;
    // The line type resolved through ByLayer and ByBlock; null without a drawing or line types.
    const TCAD_LType* EffectiveLineType(const TCAD_Entity& Entity) const;

  protected:
    TCAD_EntityOwner(TCAD_Drawing* Document, uint8_t ListKind) : FDocument(Document), FListKind(ListKind) {}
    ~TCAD_EntityOwner() = default;

    TCAD_Drawing* FDocument;
    uint8_t FListKind;
    uint8_t FHighlightState = hsInitial;
    int32_t FBlockColor = 0;
};

// A set that holds entities without owning them (the selection). An entity leaving the drawing
// tells every set holding it, so no set keeps a freed entity.
class TCAD_EntitySet {
  protected:
    TCAD_EntitySet() = default;
    ~TCAD_EntitySet() = default;

  private:
    friend class TCAD_Entity;
    // The entity goes away: its entries are dropped without touching it.
    virtual void Forget(TCAD_Entity* Entity) = 0;
};

// Frees an entity list; an entity owns its line-type cache through it (defined with the list).
struct TEntityListDeleter {
    void operator()(TCAD_EntityList* List) const;
};
using TEntityListPtr = std::unique_ptr<TCAD_EntityList, TEntityListDeleter>;

class TCAD_Entity : public TGLPumoSceneObject {
  public:
    explicit TCAD_Entity(const TEntitySettings& Settings);
    ~TCAD_Entity() override;

    // ---- fields ----
    uint8_t TypeCode() const { return FTypeCode; }
    TCAD_EntityOwner* OwnerList() const { return FOwnerList; }
    int16_t Color() const { return FColor; }
    int32_t Layer = 0;
    int32_t LineType = 0;
    double LineTypeScale() const { return FLineTypeScale; }
    bool Visible() const { return FVisible; }
    uint8_t LineWeight() const { return FLineWeight; }
    const std::string& EntityHandle() const { return FHandle; }
    const TPoint3D& Extrusion() const { return FExtrusion; }
    int32_t Flags() const { return FFlags; }
    uint8_t StateFlags() const { return FStateFlags; }
    double Thickness() const { return FThickness; }
    const std::string& MaterialName() const { return FMaterialName; }
    const TPoint3D& ExtentsMax() const { return FExtentsMax; }
    const TPoint3D& ExtentsMin() const { return FExtentsMin; }
    TCAD_EntityList* LineTypeCache() const { return FLineTypeCache.get(); }
    // The drawing of the owner list; null without one.
    TCAD_Drawing* Document() const;

    // Called by the owner list's change handler; set by the list that takes the entity.
    std::function<void(const void* Sender)> OnOwnerChange;
    // Fired after every change.
    std::function<void(TCAD_Entity& Sender)> OnChange;

    // ---- the protocol every kind implements ----
    // Widens the reset extents by the kind's points in world coordinates, thickness included, then
    // clears sfExtentsInvalid.
    virtual void CalcExtents() = 0;
    // Offers the kind's snap points (Algorithms of the snapping protocol).
    virtual void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) = 0;
    // The whole entity projects into the rectangle of the two corners.
    virtual bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) = 0;
    // Some part of the entity projects into the rectangle.
    virtual bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) = 0;
    // The cursor lies inside the entity's area; false for open shapes.
    virtual bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection);
    // Adds Offset to the kind's points and calls Changed.
    virtual void Move(const TPoint3D& Offset);
    // Intersection points with the candidates from StartIndex on, offered as snaps; 1 when one was
    // taken. Kinds that intersect override it.
    virtual int32_t IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                     const TEntityProjection& Projection);
    // The outline the line-type expansion dashes; false for kinds without one (empty cache).
    virtual bool LineTypeOutline(TLineTypeOutline& Outline);
    // GL_FILL when FILLMODE is non-zero, else GL_LINE.
    virtual TPolygonMode GetPolygonMode() const;
    // Copies the common properties of another entity; kinds copy their own after calling this.
    virtual void AssignEntity(const TCAD_Entity& Source);
    // Builds ObjectCoords: the world system for points, splines and leaders, else that of Extrusion.
    virtual void BuildObjectCoords();

    // ---- drawing ----
    void Render(TRenderContext& RC, bool RenderSelf, bool Selected) override;
    void Changed(const void* Sender) override;
    // The palette index to draw with, or -2 for the entity's own colour or material (Lit may be
    // switched off by highlighting).
    int32_t ResolveColor(bool& Lit) const;
    void ApplyColor(TRenderContext& RC) const;
    // True asks Render for one more pass.
    bool UnapplyColor(TRenderContext& RC) const;
    void ApplyLineWidth(TRenderContext& RC, bool Selected) const;
    // The wall that segment A-B (object coordinates) sweeps along the object Z axis by Thickness.
    void DrawThickness(TRenderContext& RC, const TPoint3D& A, const TPoint3D& B, bool BothSides) const;
    // The object planes (four coefficients each) along which a cap's texture is laid.
    struct TCapTexture {
        double S[4];
        double T[4];
    };
    // A cap at the top or bottom of a thickness. Filled: Ring as a polygon seen from both sides, the
    // side facing Outward first, then the ring reversed; CloseRing first repeats its start at its end;
    // with Texture the material's texture is laid on along its planes. Not filled: the ring's
    // outline, back to its start.
    static void DrawCapRing(TRenderContext& RC, TPointList Ring, bool Filled, bool CloseRing, const TPoint3D& Outward,
                            const TCapTexture* Texture);
    // A flat closed outline without thickness: Down is the ring facing -Z (the filled face), Up the
    // reversed ring facing +Z; both together are one face seen from either side, a single one stays
    // visible from both.
    static void DrawFlatFaces(TRenderContext& RC, const TPointList& Ring, bool Down, bool Up);
    // The line type to draw with, when it has a dash pattern; null for solid drawing.
    const TCAD_LType* DashedLineType() const;

    // ---- coordinate system and extents ----
    const TMatrix4D& GetObjectCoords();
    void SetObjectCoords(const TPoint3D& Normal);
    // Widens Max and Min by the entity's extents; false (both untouched) for a hidden entity.
    bool GetExtents(TPoint3D& Max, TPoint3D& Min);
    void ResetExtents();
    // The screen matrix of hit tests: the object system combined with the projection's matrix.
    TMatrix4D ScreenMatrix(const TEntityProjection& Projection);
    // Projects a point in object coordinates; false when the view has no pixel for it.
    bool ProjectPoint(const TEntityProjection& Projection, const TMatrix4D& Screen, const TPoint3D& P, TPoint& Pixel) const;

    // ---- snapping ----
    // Takes the point when it lies closer to the cursor than the best so far.
    bool OfferSnapPoint(const TPoint& CandidatePixel, const TPoint& CursorPixel, const TPoint3D& WorldPoint,
                        int32_t Kind, TSnapResult& Result);
    // The common protocol of SnapAt: the pick square, candidates, then each offered point.
    struct TSnapPoint {
        TPoint3D Point;  // object coordinates
        int32_t Kind;
    };
    // False (nothing offered) when the pick square misses the entity.
    bool SnapPoints(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result,
                    const std::vector<TSnapPoint>& Points);
    // The drawing's OSMODE; 0 without a drawing.
    int32_t SnapMode() const;

    // ---- layers, selection, lighting ----
    bool IsOnVisibleLayer() const;
    bool IsSelected() const { return (FFlags & efSelected) != 0; }
    void SetLighted(bool Value);
    void DoChange();

    // ---- setters (each stores and notifies only a changed value unless said otherwise) ----
    void SetColor(int16_t Value);
    void SetLineWeight(uint8_t Value);
    void SetFlags(int32_t Value);
    // Always notifies.
    void SetSelected(bool Value);
    void SetThickness(double Value);
    void SetVisible(bool Value);
    void SetHandle(const std::string& Value);
    // Stored normalised; ignored within 1e-10 of the current direction.
    void SetExtrusion(const TPoint3D& Value);
    // Binds the view's material of that name (or a texture loaded by the document's hook).
    void SetMaterialName(const std::string& Value);
    // The bound material, looked up in the view's library; null when none.
    const TCAD_Material* Material() const;
    void DropLineTypeCache();

  protected:
    // The setter protocol: a changed value is stored, then Changed and OnChange run; false when the
    // value was equal.
    template <class T>
    bool ChangeField(T& Field, const T& Value) {
        if (Field == Value) return false;
        Field = Value;
        Changed(this);
        DoChange();
        return true;
    }
    // Widen the extents box by one world point.
    void ExtendExtents(const TPoint3D& World);
    TPoint3D FExtentsMax, FExtentsMin;
    uint8_t FStateFlags = sfExtentsInvalid | sfCoordsInvalid;
    std::unique_ptr<TMatrix4D> FObjectCoords;
    TPoint3D FExtrusion;

  private:
    friend class TCAD_EntityList;
    friend class TCAD_ChooseList;
    friend void RenderLineTyped(TCAD_Entity& Entity, const TCAD_LType& LType, TRenderContext& RC, bool Selected);
    void LeaveSelections();
    void ApplyEntry(TRenderContext& RC, const TPumoCADColor& Entry, const TCAD_Material* AlphaFrom, bool Lit) const;

    uint8_t FTypeCode;
    TCAD_EntityOwner* FOwnerList;
    int16_t FColor = clByBlock;
    double FLineTypeScale;
    bool FVisible;
    uint8_t FLineWeight;
    std::string FHandle;
    int32_t FFlags = 0;
    TEntityListPtr FLineTypeCache;
    double FThickness;
    std::string FMaterialName;
    // The selections holding this entity, so it can leave them when it goes.
    std::vector<TCAD_EntitySet*> FSelections;
};

}  // namespace zeth::cad
