// What the three part drawings share: dimension style, lights, the part from OnGetPart, the
// lettered dimensions in "Massketten" and the click answered by the letter's tag.
#pragma once

#include <vector>

#include "drawings/CustomGrafik.h"
#include "drawings/DimensionRows.h"

namespace zeth::drawings {

class TPartGrafik : public TCustomGrafik_Fassade {
  public:
    void DoPick() override;
    void GetObjectHint(cad::TUniversalCADObject& Obj, std::string& Text) override;
    void BuildDrawing() override;

  protected:
    // The dimension style; the text gap is raised where the letters would touch the extension lines.
    TPartGrafik(double TextHeight, double TextGap, double TickSize, double LineDiameter, double DimensionOffset);
    // Draws the part in its group and answers its dimension rows (empty when it has none).
    virtual std::vector<TDimensionRow> DrawPart(TFassadenteil& Part) = 0;

  private:
    double FDimensionOffset;
};

}  // namespace zeth::drawings
