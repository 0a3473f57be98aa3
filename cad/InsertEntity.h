// The block reference: places a block definition of the drawing's block table scaled, rotated
// about its object Z axis and moved to its insertion point, optionally as a rectangular array,
// together with attribute entities of its own. It draws nothing itself: the definition's entities
// are drawn under its matrix, once per array cell, then its attributes.
#pragma once

#include <memory>
#include <string>

#include "cad/BlockList.h"
#include "cad/PointEntity.h"

namespace zeth::cad {

class TInsert_ : public TPoint_ {
  public:
    TInsert_(const TEntitySettings& Settings, const TPoint3D& Position, TDegrees Rotation, const std::string& BlockName,
             const TPoint3D& Scale, double ColumnSpacing, double RowSpacing, uint8_t ColumnCount, uint8_t RowCount);
    ~TInsert_() override;

    const std::string& BlockName() const { return FBlockName; }
    const TPoint3D& Scale() const { return FScale; }
    double ColumnSpacing() const { return FColumnSpacing; }
    double RowSpacing() const { return FRowSpacing; }
    uint8_t ColumnCount() const { return FColumnCount; }
    uint8_t RowCount() const { return FRowCount; }
    // Kept and copied only.
    uint8_t ExtraByte = 0;

    // A new name drops the block found under the old one.
    void SetBlockName(const std::string& Value);
    void SetScale(const TPoint3D& Value);
    void SetColumnSpacing(double Value);
    void SetRowSpacing(double Value);
    void SetColumnCount(uint8_t Value);
    void SetRowCount(uint8_t Value);
    // Stores even an equal value and rebuilds, without the change event.
    void SetRotation(TDegrees Value) override;

    // The attribute entities of this reference (world coordinates); created on first use.
    TCAD_EntityList& Attributes();
    bool HasAttributes() const { return FAttributes != nullptr; }
    // The definition named BlockName, looked up once and kept; null when there is none.
    TCAD_BlockDefinition* ResolveBlock();

    void Render(TRenderContext& RC, bool RenderSelf, bool Selected) override;
    void BuildList(TRenderContext&, bool) override {}
    void Changed(const void* Sender) override;
    void BuildObjectCoords() override;
    void CalcExtents() override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    int32_t IntersectionSnap(const TPoint& CursorPixel, int32_t StartIndex, TSnapResult& Result,
                             const TEntityProjection& Projection) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

    // Runs Work with the definition's entities placed by this reference (their list carries the
    // reference's matrix meanwhile, also when Work throws); nothing without a definition.
    // AsInsertList also lets the list count as a block-insert list meanwhile, so that routines
    // reading the entities' points through their owner list see them where they are placed.
    template <class TWork>
    void WithPlacedBlock(TWork&& Work, bool AsInsertList = false);

  private:
    // The colour ByBlock entities of the definition take: the reference's, or its layer's.
    int32_t BlockColor() const;

    std::string FBlockName;
    TPoint3D FScale;
    TCAD_BlockDefinition* FBlock = nullptr;
    double FColumnSpacing;
    double FRowSpacing;
    uint8_t FColumnCount;
    uint8_t FRowCount;
    std::unique_ptr<TCAD_EntityList> FAttributes;
};

template <class TWork>
void TInsert_::WithPlacedBlock(TWork&& Work, bool AsInsertList) {
    TCAD_BlockDefinition* Block = ResolveBlock();
    if (Block == nullptr) return;
    TCAD_EntityList& Entities = GetBlockEntities(*Block);
    Entities.Matrix = GetObjectCoords();
    struct TReset {
        TCAD_EntityList& L;
        uint8_t Kind;
        ~TReset() {
            L.Matrix = kIdentityMatrix;
            L.SetListKind(Kind);
        }
    } Reset{Entities, Entities.ListKind()};
    if (AsInsertList) Entities.SetListKind(lkBlockInsert);
    Work(Entities);
}

inline const bool kInsertRegistered = TEntityFactory::Register(etInsert, [](const TEntitySettings& S) {
    return std::make_unique<TInsert_>(S, kOrigin, TDegrees(0), std::string(), TPoint3D{1, 1, 1}, 0.0, 0.0, 0, 0);
});

}  // namespace zeth::cad
