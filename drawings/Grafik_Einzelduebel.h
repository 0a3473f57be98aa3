// The 3D scene of the single-anchor page: the anchor through its plate and the tolerance layer into
// the wall, the loads N_d and V_d as arrows, and the dimensions of the page's inputs.
#pragma once

#include "drawings/CustomGrafik.h"

namespace zeth {

class TGrafikEinzelduebel : public TCustomGrafik_3D {
  public:
    TGrafikEinzelduebel();
    void DoPick() override;
    void GetObjectHint(cad::TUniversalCADObject& Obj, std::string& Text) override;
    void BuildDrawing() override;
    void SetupCamera() override;
};

}  // namespace zeth
