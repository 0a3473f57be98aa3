/*
 * Draws, measures, snaps and hit-tests a block reference by working through the entities of the
 * block definition it names. ResolveBlock finds and keeps that definition, and BuildObjectCoords
 * folds scale, rotation, insertion point, the block's base placement and the extrusion into one
 * matrix. Render pushes that matrix; the picking and snapping methods pass it on either through
 * Placed, which puts it in front of a projection, or through WithPlacedBlock, which lends it to
 * the definition's entity list. Array cells are the same placement shifted by column and row
 * spacing in block units. Attributes live in world coordinates and are drawn and tested outside
 * the placement.
 */
#include "cad/InsertEntity.h"

#include <cmath>

#include "cad/BlockList.h"
#include "cad/Drawing.h"
#include "cad/Geometry.h"
#include "cad/Tables.h"
#include "cad/TextEntity.h"

namespace zeth::cad {

namespace {

// The projection with Matrix applied before the caller's matrix.
TEntityProjection Placed(const TEntityProjection& Projection, const TMatrix4D& Matrix, TMatrix4D& Storage) {
    // Result.Matrix points at Storage, so Storage must outlive every use of the returned
    // projection, as in the callers, which declare it just before the call.
    Storage = *CombineMatrices(&Matrix, Projection.Matrix);
    TEntityProjection Result = Projection;
    Result.Matrix = &Storage;
    return Result;
}

TMatrix4D CellMatrix(double X, double Y, const TMatrix4D& Placement) {
    // Row vectors: the cell's offset is applied before Placement, so spacings are in block units
    // and are scaled and turned with the block; column 2 at spacing 10 shifts the cell by X = 20
    // before the reference's scale.
    return MatrixMultiply(TranslationMatrix({X, Y, 0.0}), Placement);
}

// Attributes marked invisible are drawn but never picked through their reference.
bool Pickable(const TCAD_Entity& Attribute) {
    const auto* A = dynamic_cast<const TAttrib_*>(&Attribute);
    // Anything that is not an attribute is always pickable.
    return !A || !A->Invisible();
}

}  // namespace

TInsert_::TInsert_(const TEntitySettings& Settings, const TPoint3D& Position, TDegrees Rotation,
                   const std::string& BlockName, const TPoint3D& Scale, double ColumnSpacing, double RowSpacing,
                   uint8_t ColumnCount, uint8_t RowCount)
    : TPoint_(Settings, Rotation, Position),
      FBlockName(BlockName),
      FScale(Scale),
      FColumnSpacing(ColumnSpacing),
      FRowSpacing(RowSpacing),
      FColumnCount(ColumnCount),
      FRowCount(RowCount) {}

TInsert_::~TInsert_() = default;

void TInsert_::SetBlockName(const std::string& Value) {
    if (Value == FBlockName) return;
    FBlockName = Value;
    // FBlock must be cleared before Changed: Changed calls ResolveBlock, which otherwise would
    // return the block found under the old name.
    FBlock = nullptr;
    Changed(this);
    DoChange();
}

void TInsert_::SetScale(const TPoint3D& Value) {
    // Scales within kPointEpsilon of the current one count as equal and fire no change.
    if (PointsEqual(Value, FScale, kPointEpsilon)) return;
    FScale = Value;
    Changed(this);
    DoChange();
}

void TInsert_::SetColumnSpacing(double Value) {
    if (Value == FColumnSpacing) return;
    FColumnSpacing = Value;
    Changed(this);
    DoChange();
}

void TInsert_::SetRowSpacing(double Value) {
    if (Value == FRowSpacing) return;
    FRowSpacing = Value;
    Changed(this);
    DoChange();
}

void TInsert_::SetColumnCount(uint8_t Value) {
    if (Value == FColumnCount) return;
    FColumnCount = Value;
    Changed(this);
    DoChange();
}

void TInsert_::SetRowCount(uint8_t Value) {
    if (Value == FRowCount) return;
    FRowCount = Value;
    Changed(this);
    DoChange();
}

void TInsert_::SetRotation(TDegrees Value) {
    FRotation = Value;
    Changed(nullptr);
}

TCAD_EntityList& TInsert_::Attributes() {
    // The list is of the block-insert kind from the start, the same kind AssignEntity gives a
    // copied list.
    if (!FAttributes) FAttributes = std::make_unique<TCAD_EntityList>(Document(), lkBlockInsert);
    return *FAttributes;
}

TCAD_BlockDefinition* TInsert_::ResolveBlock() {
    // Only a found block is kept: a failed lookup leaves FBlock null, so each later call searches
    // the block table again.
    if (FBlock != nullptr) return FBlock;
    TCAD_Drawing* Doc = Document();
    if (Doc == nullptr) return nullptr;
    FBlock = Doc->Blocks().FindByName(FBlockName);
    // Every lookup, found or not, marks extents and object coordinates stale so they are rebuilt
    // against the current definition.
    FStateFlags |= sfExtentsInvalid | sfCoordsInvalid;
    return FBlock;
}

int32_t TInsert_::BlockColor() const {
    // Only clByLayer is resolved, through the layer looked up by its number; without a document or
    // a matching layer the reference's own value, clByLayer itself, is returned.
    if (Color() != clByLayer) return Color();
    TCAD_Drawing* Doc = Document();
    if (Doc == nullptr) return Color();
    const TCAD_Layer* L = Doc->Layers().GetLayer(Doc->Layers().IndexOfNumber(Layer));
    return L ? L->Color() : Color();
}

void TInsert_::Changed(const void* Sender) {
    TPoint_::Changed(Sender);
    // The base handling runs first; ResolveBlock then picks up a definition that has appeared
    // since the last lookup, for example after SetBlockName.
    ResolveBlock();
}

void TInsert_::BuildObjectCoords() {
    // Scale, turn about Z, move to the insertion point, the block's base placement, then the
    // object coordinate system of the extrusion (row vectors: applied left to right).
    const double r = ToRadians(Rotation()).Value;
    // The turn about Z is built from the cosine and sine of the negated angle.
    TMatrix4D M = MatrixMultiply(ScaleMatrix(FScale), RotationZMatrix(std::cos(-r), std::sin(-r)));
    M = MatrixMultiply(M, TranslationMatrix(FPosition));
    // Without a definition only the base placement step is left out; the rest of the matrix still
    // holds.
    if (TCAD_BlockDefinition* Block = ResolveBlock()) {
        TMatrix4D Base;
        GetBlockMatrix(*Block, Base);
        M = MatrixMultiply(M, Base);
    }
    // Replaces any earlier matrix; the extrusion's coordinate system comes last, so it turns
    // everything before it.
    FObjectCoords = std::make_unique<TMatrix4D>(MatrixMultiply(M, ObjectCoordinateSystem(FExtrusion)));
}

void TInsert_::Render(TRenderContext& RC, bool RenderSelf, bool Selected) {
    TCAD_Entity::Render(RC, RenderSelf, Selected);
    // Without an owner list the block's entities draw in the normal highlight state.
    const uint8_t State = OwnerList() ? OwnerList()->HighlightState() : hsNormal;
    RC.PushMatrix();
    RC.MultMatrix(GetObjectCoords());
    if (TCAD_BlockDefinition* Block = ResolveBlock()) {
        TCAD_EntityList& Entities = GetBlockEntities(*Block);
        // Every reference to the same definition draws through its one entity list, so colour and
        // highlight state are set on it anew before each draw.
        Entities.SetBlockColor(BlockColor());
        Entities.SetHighlightState(State);
        // Cells draw selected when the caller asks or the reference itself is selected; the
        // attributes below take only the caller's flag.
        const bool Sel = Selected || IsSelected();
        // An empty block name draws no cells, and so does a ColumnCount or RowCount of 0, which
        // the registered factory sets.
        if (!FBlockName.empty())
            for (int32_t c = 0; c < FColumnCount; ++c)
                for (int32_t r = 0; r < FRowCount; ++r) {
                    RC.PushMatrix();
                    // The shift happens inside the object coordinates pushed above: cell (2, 1)
                    // with spacings 10 and 5 moves by (20, 5) before scaling and rotation.
                    RC.Translate(c * FColumnSpacing, r * FRowSpacing, 0.0);
                    RenderBlockEntities(*Block, RC, Sel);
                    RC.PopMatrix();
                }
    }
    // Attributes are in world coordinates, so they draw after the reference's matrix is popped.
    RC.PopMatrix();
    if (!FAttributes) return;
    FAttributes->SetBlockColor(BlockColor());
    FAttributes->SetHighlightState(State);
    for (const auto& A : *FAttributes) {
        if (!A->IsOnVisibleLayer()) continue;
        if (auto* Attribute = dynamic_cast<TAttrib_*>(A.get())) Attribute->SetInsertRotation(Rotation());
        RenderWrapped(*A, RC, Selected);
    }
}

void TInsert_::CalcExtents() {
    if (FAttributes) {
        // Sentinel extents: GetExtents narrows them and returns false when the list contributes
        // none.
        TPoint3D Max{-double(kMaxInt), -double(kMaxInt), -double(kMaxInt)};
        TPoint3D Min{double(kMaxInt), double(kMaxInt), double(kMaxInt)};
        if (FAttributes->GetExtents(Max, Min)) {
            ExtendExtents(Max);
            ExtendExtents(Min);
            FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
        }
    }
    TCAD_BlockDefinition* Block = ResolveBlock();
    // The definition decides the final state: with no definition or an empty one the extents stay
    // marked invalid even when the attributes extended them above.
    if (Block == nullptr || GetBlockEntities(*Block).Count() == 0) {
        FStateFlags |= sfExtentsInvalid;
        return;
    }
    TPoint3D Max{-double(kMaxInt), -double(kMaxInt), -double(kMaxInt)};
    TPoint3D Min{double(kMaxInt), double(kMaxInt), double(kMaxInt)};
    if (!GetBlockEntities(*Block).GetExtents(Max, Min)) {
        FStateFlags |= sfExtentsInvalid;
        return;
    }
    const TMatrix4D& M = GetObjectCoords();
    TPointList Corners;
    // All eight corners of the definition's box are transformed, so a turned or scaled box is
    // carried over whole.
    BoxCorners(Max, Min, Corners);
    for (const TPoint3D& P : Corners) ExtendExtents(TransformPoint(P, M));
    if (FColumnCount > 1 || FRowCount > 1) {
        // The far cell of the array, placed like every cell.
        const TMatrix4D Far = CellMatrix((FColumnCount - 1) * FColumnSpacing, (FRowCount - 1) * FRowSpacing, M);
        for (const TPoint3D& P : Corners) ExtendExtents(TransformPoint(P, Far));
    }
    FStateFlags &= static_cast<uint8_t>(~sfExtentsInvalid);
}

void TInsert_::AssignEntity(const TCAD_Entity& Source) {
    TPoint_::AssignEntity(Source);
    const auto* I = dynamic_cast<const TInsert_*>(&Source);
    if (I == nullptr) return;
    // Each setter fires its own change and DoChange only when the value differs; ExtraByte is
    // copied plainly between them.
    SetBlockName(I->FBlockName);
    SetScale(I->FScale);
    SetColumnSpacing(I->FColumnSpacing);
    SetRowSpacing(I->FRowSpacing);
    ExtraByte = I->ExtraByte;
    SetColumnCount(I->FColumnCount);
    SetRowCount(I->FRowCount);
    // Attributes are copied entity by entity into a fresh list; a source without attributes leaves
    // this reference's list as it was.
    if (I->FAttributes) {
        FAttributes = std::make_unique<TCAD_EntityList>(Document(), lkBlockInsert);
        FAttributes->AddCopies(*I->FAttributes);
    }
    // The source's resolved block is taken over, restoring what SetBlockName cleared when the
    // names differed.
    FBlock = I->FBlock;
    Changed(this);
}

void TInsert_::SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) {
    SnapPoints(CursorPixel, Projection, Result, {{kOrigin, osInsertion}});
    TMatrix4D Storage;
    // Storage backs Inner's matrix and lives to the end of the method.
    const TEntityProjection Inner = Placed(Projection, GetObjectCoords(), Storage);
    // The definition's entities offer their points placed, but do not stay candidates of their
    // own: unplaced, their intersections would land where the definition lies, not where this
    // reference shows it. The reference's own intersection snap meets them placed.
    const size_t Candidates = Result.Candidates.size();
    WithPlacedBlock([&](TCAD_EntityList& Entities) {
        for (const auto& E : Entities) E->SnapAt(CursorPixel, Inner, Result);
    });
    if (Result.Candidates.size() > Candidates) Result.Candidates.resize(Candidates);
}

int32_t TInsert_::IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                                   const TEntityProjection& Projection) {
    // Each later candidate meets the definition's entities, placed by this reference; the points
    // found are world points, offered through the caller's projection.
    const std::vector<TCAD_Entity*> Candidates = Result.Candidates;
    WithPlacedBlock([&](TCAD_EntityList& Entities) {
        // Candidates before StartIndex are skipped; a negative StartIndex counts as 0.
        for (size_t i = size_t(std::max(StartIndex, 0)); i < Candidates.size(); ++i) {
            if (Candidates[i] == this) continue;
            // Work starts from the best snap so far and its outcome is copied back, so the best
            // carries across candidates; only its candidate list is swapped for the block's
            // entities.
            TSnapResult Work = Result;
            Work.Candidates.clear();
            for (const auto& E : Entities) Work.Candidates.push_back(E.get());
            Candidates[i]->IntersectionSnap(CursorPixel, 0, Work, Projection);
            Result.Point = Work.Point;
            Result.Kind = Work.Kind;
            Result.Distance = Work.Distance;
            Result.Entity = Work.Entity;
        }
    }, true);
    // Always 0, whatever was found.
    return 0;
}

bool TInsert_::PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) {
    bool Hit = false;
    // Only the cell at the insertion point is tested here, whereas Crossing tests every array
    // cell.
    if (!FBlockName.empty()) {
        TMatrix4D Storage;
        const TEntityProjection Inner = Placed(Projection, GetObjectCoords(), Storage);
        WithPlacedBlock([&](TCAD_EntityList& Entities) {
            for (const auto& E : Entities)
                if (!Hit) Hit = E->PointInside(CursorPixel, Inner);
        });
    }
    // Attributes are in world coordinates and meet the caller's projection; invisible ones are
    // skipped through Pickable.
    if (Hit || !FAttributes) return Hit;
    for (const auto& A : *FAttributes)
        if (Pickable(*A) && A->PointInside(CursorPixel, Projection)) return true;
    return false;
}

bool TInsert_::Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    bool Hit = false;
    const TMatrix4D& M = GetObjectCoords();
    WithPlacedBlock([&](TCAD_EntityList& Entities) {
        // The !Hit tests stop both loops at the first crossing entity.
        for (int32_t c = 0; !Hit && c < FColumnCount; ++c)
            for (int32_t r = 0; !Hit && r < FRowCount; ++r) {
                // Fresh storage per cell, since each Placed projection points at its own.
                TMatrix4D Storage;
                const TEntityProjection Cell = Placed(Projection, CellMatrix(c * FColumnSpacing, r * FRowSpacing, M), Storage);
                for (const auto& E : Entities)
                    if (!Hit) Hit = E->Crossing(Cell, Corner1, Corner2);
            }
    });
    if (Hit || !FAttributes) return Hit;
    for (const auto& A : *FAttributes)
        if (Pickable(*A) && A->Crossing(Projection, Corner1, Corner2)) return true;
    return false;
}

bool TInsert_::InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) {
    // Starts true, so a reference with no definition or an empty one counts as inside; attribute
    // definitions in the block and the reference's attributes take no part.
    bool Inside = true;
    TMatrix4D Storage;
    const TEntityProjection Inner = Placed(Projection, GetObjectCoords(), Storage);
    WithPlacedBlock([&](TCAD_EntityList& Entities) {
        for (const auto& E : Entities)
            if (Inside && E->TypeCode() != etAttdef) Inside = E->InsideWindow(Inner, Corner1, Corner2);
    });
    return Inside;
}

void TInsert_::Move(const TPoint3D& Offset) {
    // With the extrusion along Z the offset adds to the position directly; otherwise the position
    // goes to world coordinates, takes the offset and goes back.
    if (PointsEqual(FExtrusion, kZAxis, kPointEpsilon))
        FPosition = VectorAdd(FPosition, Offset);
    else
        FPosition = WorldToObject(FExtrusion, VectorAdd(ObjectToWorld(FExtrusion, FPosition), Offset));
    // The matrix is rebuilt at once, so placed queries see the new point before Changed runs.
    BuildObjectCoords();
    // Attributes are in world coordinates and take the offset unchanged.
    if (FAttributes) FAttributes->MoveAll(Offset);
    Changed(nullptr);
}

}  // namespace zeth::cad
