// The drawing's table of block definitions, the routines block references and leaders share, and
// the screen-space window tests of the quadric shapes arrows are built from (cylinder, partial
// disk, torus section), tessellated as GLU tessellates them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cad/Entity.h"

namespace zeth::cad {

class TCAD_EntityList;

// A block definition: named entities with a base placement.
class TCAD_BlockDefinition {
  public:
    TCAD_BlockDefinition(std::string Handle, std::string Name, TCAD_Drawing* Document);
    ~TCAD_BlockDefinition();
    std::string DefinitionHandle;
    std::string DefinitionName;
    TCAD_EntityList& Entities() { return *FEntities; }
    TMatrix4D BaseMatrix;

  private:
    std::unique_ptr<TCAD_EntityList> FEntities;
};

class TCAD_BlockList {
  public:
    explicit TCAD_BlockList(TCAD_Drawing* Document);
    ~TCAD_BlockList();
    static constexpr int32_t ID = idBlockList;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TCAD_BlockDefinition* GetBlock(int32_t Index) const;
    // Exact name.
    TCAD_BlockDefinition* FindByName(const std::string& Name) const;
    // Handles compared upper-cased.
    TCAD_BlockDefinition* FindByHandle(const std::string& Handle) const;
    // Appends a definition (no drawing of this program makes one; offered for completeness).
    TCAD_BlockDefinition* Add(const std::string& Handle, const std::string& Name);
    void Clear();
    bool Changed() const { return FChanged; }
    void SetChanged(bool Value) { FChanged = Value; }

  private:
    TCAD_Drawing* FDocument;
    std::vector<std::unique_ptr<TCAD_BlockDefinition>> FItems;
    bool FChanged = true;
};

TCAD_EntityList& GetBlockEntities(TCAD_BlockDefinition& Block);
void GetBlockMatrix(const TCAD_BlockDefinition& Block, TMatrix4D& Matrix);
// Every entity of the definition but attribute definitions, wrapped as the list renderer draws
// them (no layer or visibility test).
void RenderBlockEntities(TCAD_BlockDefinition& Block, TRenderContext& RC, bool Selected);

using TProjectMethod = decltype(TEntityProjection::Project);

// Window tests of GLU's quadric meshes: every mesh vertex passes through Matrix and Project; the
// inside tests need every tested edge inside, the crossing tests one edge crossing. Zero slices,
// stacks or loops give a shape without edges, which hits nothing.
bool CylinderInsideWindow(int32_t Slices, int32_t Stacks, const TPoint& Corner1, double BaseRadius, double TopRadius,
                          double Height, const TPoint& Corner2, const TProjectMethod& Project, const TMatrix4D& Matrix);
bool CylinderCrossing(int32_t Slices, int32_t Stacks, const TPoint& Corner1, double BaseRadius, double TopRadius,
                      double Height, const TPoint& Corner2, const TProjectMethod& Project, const TMatrix4D& Matrix);
bool DiskInsideWindow(int32_t Slices, int32_t Loops, const TPoint& Corner1, double InnerRadius, double OuterRadius,
                      TDegrees StartAngle, TDegrees SweepAngle, const TPoint& Corner2, const TProjectMethod& Project,
                      const TMatrix4D& Matrix);
bool DiskCrossing(int32_t Slices, int32_t Loops, const TPoint& Corner1, double InnerRadius, double OuterRadius,
                  TDegrees StartAngle, TDegrees SweepAngle, const TPoint& Corner2, const TProjectMethod& Project,
                  const TMatrix4D& Matrix);
bool TorusCrossing(int32_t Sides, int32_t Rings, const TPoint& Corner1, double MajorRadius, double MinorRadius,
                   TDegrees StartAngle, TDegrees StopAngle, const TPoint& Corner2, const TProjectMethod& Project,
                   const TMatrix4D& Matrix);

}  // namespace zeth::cad
