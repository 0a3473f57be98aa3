// The single-anchor design: one plug case per selected plug, loaded by the design forces.
#pragma once

#include "calc/CustomCalc.h"

namespace zeth {

class TEinzelduebelCalc : public TCustomCalc {
  public:
    using TCustomCalc::TCustomCalc;
    int32_t Prepare() override;
};

}  // namespace zeth
