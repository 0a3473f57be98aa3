// The 3D scene of the facade page: wall and tolerance layer cut out around the bracket field,
// brackets, support profiles, rails, undercut anchors with agraffes, the panel with its lintel and
// reveal panels, the neighbouring panels, and the dimensions of the page's inputs.
#pragma once

#include "drawings/CustomGrafik.h"
#include "drawings/SceneBoxes.h"

namespace zeth {

class TRuntimeparameter;
class TSchiene;

// The positions the scene derives from the project (mm; X right, Y up, Z out of the wall; the
// origin midway between the four brackets).
struct TFacadeLayout {
    double L = 0, H = 0, tp = 0, tL = 0, bL = 0, sL = 0, s = 0;
    int32_t ax = 0, ay = 0, aL = 0, aH = 0, arL = 0, arH = 0;
    int32_t cL = 0, cR = 0, cB = 0, cT = 0;
    double lUK = 0;
    drawings::TMemberEdges Edges;
    bool Lintel = false, LeftReveal = false, RightReveal = false;
    double tol = 1, sub = 10;
    double x0 = 0, xR = 0, y0 = 0, yT = 0, z0 = 0, zr = 0;
    double mL = 0, mR = 0, mT = 0, mB = 0;
};

TFacadeLayout FacadeLayout(const TRuntimeparameter& Doc);

class TGrafikFassade : public TCustomGrafik_Fassade {
  public:
    TGrafikFassade();
    void DoPick() override;
    void GetObjectHint(cad::TUniversalCADObject& Obj, std::string& Text) override;
    void BuildDrawing() override;
    void SetupCamera() override;

  protected:
    void Create(QWidget* Owner) override;

  private:
    void AddAgraffe(const TSchiene* Rail, const cad::TPoint3D& P);
    void AddUndercutAnchor(const cad::TPoint3D& P);
    void AddDimensions(const TRuntimeparameter& Doc, const TFacadeLayout& F);
    void AddCladding(const TFacadeLayout& F);
};

}  // namespace zeth
