// The dimensioned drawing of one support profile as the part editors and the report show it.
#pragma once

#include "drawings/PartGrafik.h"

namespace zeth {

class TGrafikUnterkonstruktion : public drawings::TPartGrafik {
  public:
    TGrafikUnterkonstruktion();

  protected:
    std::vector<drawings::TDimensionRow> DrawPart(TFassadenteil& Part) override;
};

}  // namespace zeth
