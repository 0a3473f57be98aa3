#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Gebaeude.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/Grafik_Unterkonstruktion.h"
#include "drawings/Grafik_Wandhalter.h"

namespace zeth {

std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikFassade(QWidget* Owner, const TRuntimeparameter& Project) {
    return TCustomGrafik::Make<TGrafikFassade>(Owner, Project);
}
std::unique_ptr<TCustomGrafik_3D> CreateGrafikGebaeude(QWidget* Owner, const TRuntimeparameter& Project) {
    return TCustomGrafik::Make<TGrafikGebaeude>(Owner, Project);
}
std::unique_ptr<TCustomGrafik_3D> CreateGrafikEinzelduebel(QWidget* Owner, const TRuntimeparameter& Project) {
    return TCustomGrafik::Make<TGrafikEinzelduebel>(Owner, Project);
}
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikUnterkonstruktion(QWidget* Owner) {
    return TCustomGrafik::Make<TGrafikUnterkonstruktion>(Owner);
}
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikSchiene(QWidget* Owner) {
    return TCustomGrafik::Make<TGrafikSchiene>(Owner);
}
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikWandhalter(QWidget* Owner) {
    return TCustomGrafik::Make<TGrafikWandhalter>(Owner);
}

}  // namespace zeth
