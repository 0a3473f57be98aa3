// The input page of a single-anchor design: the thickness of the mounted part with the clamping
// thickness t_fix it gives, the four member edges with their edge distances, and the design
// loads, beside the 3D single-anchor scene. A field stores its value when it is left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "drawings/DrawingSources.h"
#include "pages/FieldTable.h"
#include "pages/GrafikPage.h"

class QCheckBox;
class QLabel;

namespace zeth {

class TCustomGrafik_3D;
class TFieldBinder;
class TNumberEdit;
class TRuntimeparameter;

enum TEinzelduebelAction : uint32_t {
    eaPostRefresh = 1,
    eaShowTfix = 2,
};

const TFieldTable& EinzelduebelFieldTable();

class TfrmEinzelduebel : public TGrafikPage {
    Q_OBJECT

  public:
    // Document outlives the page; its texts come from Texts.
    // Sources: what the page's drawing reads besides the document.
    TfrmEinzelduebel(TRuntimeparameter& Document, TTextLookup Texts, const TDrawingSources& Sources = {},
                     QWidget* Parent = nullptr);
    ~TfrmEinzelduebel() override;

    void TranslateUI();
    void FormShow() override;
    // t_fix = tolerance thickness + mounted-part thickness, whole mm without unit.
    void ShowTfix();
    void DoObjectClick(int32_t Tag);
    void WMRefreshPage() override;

    TCustomGrafik_3D* Grafik() const { return FGrafik.get(); }
    TNumberEdit* Field(const char* Name) const;

    // Member (4) and tolerance layer (5) clicked in the scene.
    std::function<void(int32_t Tag)> OnSelectCAD;

    QLabel* lblLeftHeader;
    QLabel* lblGeometrie;
    QLabel* lblDickeAnbauteil;
    QLabel* lbltfixValue;
    QCheckBox* chkCMinLinks;
    QCheckBox* chkCMinRechts;
    QCheckBox* chkCMinOben;
    QCheckBox* chkCMinUnten;
    QLabel* lblLasten;
    QLabel* lblNormalkraft;
    QLabel* lblQuerkraft;
    QLabel* lblBiegemoment;

  private:
    void RunActions(uint32_t Actions);
    void EdgeClick(QCheckBox* Box, void (TGeometrieParameter::*Set)(bool), const char* Edit);

    TRuntimeparameter& FDocument;
    std::unique_ptr<TCustomGrafik_3D> FGrafik;
    TFieldBinder* FFields;
};

}  // namespace zeth
