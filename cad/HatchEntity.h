// The hatch: an area bounded by closed loops (entity lists of edges), filled solidly through the
// tessellator or with the dashed pattern lines of its pattern definitions clipped to the loops.
// Every change flattens the loops into polygons and regenerates the pattern as line and point
// entities of a list of its own, which the hatch draws in its own colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/HatchPattern.h"
#include "cad/PointEntity.h"

namespace zeth::cad {

class THatch_ : public TPoint_ {
  public:
    // FillFlag 1 fills solidly.
    THatch_(const TEntitySettings& Settings, const std::string& PatternName, TDegrees Rotation,
            const TPoint3D& Position, uint8_t FillFlag);
    ~THatch_() override;

    std::string PatternName;
    // Kept and copied only.
    uint8_t FlagBytes[4] = {0, 0, 0, 0};
    TPointList SeedPoints;
    std::vector<std::string> Strings;

    // ---- loops and pattern ----
    int32_t LoopCount() const { return static_cast<int32_t>(FLoops.size()); }
    TCAD_EntityList* Loop(int32_t Index) const;
    // A new empty loop with the given boundary-path flags; fill it, then call Changed.
    TCAD_EntityList& AddLoop(int32_t PathFlags);
    const std::vector<TPointList>& LoopPoints() const { return FLoopPoints; }
    const std::vector<THatchpatterndata>& PatternLines() const { return FPatternLines; }
    void SetPatternLines(const std::vector<THatchpatterndata>& Lines);
    bool SolidFill() const { return FSolidFill; }
    void SetSolidFill(bool Value);
    uint8_t HatchStyle() const { return FHatchStyle; }
    void SetHatchStyle(uint8_t Value);
    // The generated dashes and dots.
    TCAD_EntityList& PatternEntities() { return *FPatternEntities; }

    // One polygon per loop from its edges.
    void RebuildLoopPoints();
    // Regenerates the pattern entities from the loop polygons and the pattern lines.
    void BuildPattern();

    void Changed(const void* Sender) override;
    void CalcExtents() override;
    void BuildList(TRenderContext& RC, bool Selected) override;
    void AssignEntity(const TCAD_Entity& Source) override;
    void SnapAt(const TPoint& CursorPixel, const TEntityProjection& Projection, TSnapResult& Result) override;
    bool InsideWindow(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    bool PointInside(const TPoint& CursorPixel, const TEntityProjection& Projection) override;
    bool Crossing(const TEntityProjection& Projection, const TPoint& Corner1, const TPoint& Corner2) override;
    void Move(const TPoint3D& Offset) override;

  private:
    std::vector<int32_t> LoopFlags() const;

    std::vector<std::unique_ptr<TCAD_EntityList>> FLoops;
    std::vector<TPointList> FLoopPoints;
    std::vector<THatchpatterndata> FPatternLines;
    bool FSolidFill;
    uint8_t FHatchStyle = kHatchStyleNormal;
    std::unique_ptr<TCAD_EntityList> FPatternEntities;
};

// The flag of a loop's arc or elliptical edge that runs counter-clockwise.
constexpr int32_t kEdgeCounterClockwise = 0x80;

// The polygon of each loop that holds edges, from its lines, arcs, ellipses, light-weight polylines
// and splines in list order; a loop without edges leaves its entry as it was (Points grows to the
// number of loops).
void HatchBoundaryPoints(const std::vector<TCAD_EntityList*>& Loops, std::vector<TPointList>& Points);

inline const bool kHatchRegistered = TEntityFactory::Register(etHatch, [](const TEntitySettings& S) {
    return std::make_unique<THatch_>(S, std::string(), TDegrees(0), kOrigin, 0);
});

}  // namespace zeth::cad
