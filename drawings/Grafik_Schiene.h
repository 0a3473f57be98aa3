// The dimensioned drawing of one rail as the part editors and the report show it.
#pragma once

#include "drawings/PartGrafik.h"

namespace zeth {

class TGrafikSchiene : public drawings::TPartGrafik {
  public:
    TGrafikSchiene();

  protected:
    std::vector<drawings::TDimensionRow> DrawPart(TFassadenteil& Part) override;
};

}  // namespace zeth
