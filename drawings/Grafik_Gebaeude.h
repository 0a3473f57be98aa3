// The building of the wind-load assistant (metres): the box, its front divided into the zones
// A, B and C, the element at its installation height and the dimensions of width, depth and height.
#pragma once

#include "drawings/CustomGrafik.h"

namespace zeth {

class TGrafikGebaeude : public TCustomGrafik_3D {
  public:
    TGrafikGebaeude();
    void DoPick() override;
    void BuildDrawing() override;
    void SetupCamera() override;

  protected:
    void Create(QWidget* Owner) override;
};

}  // namespace zeth
