// The dimensioned drawing of one wall bracket as the part editors and the report show it.
#pragma once

#include "drawings/PartGrafik.h"

namespace zeth {

class TGrafikWandhalter : public drawings::TPartGrafik {
  public:
    TGrafikWandhalter();

  protected:
    std::vector<drawings::TDimensionRow> DrawPart(TFassadenteil& Part) override;
};

}  // namespace zeth
