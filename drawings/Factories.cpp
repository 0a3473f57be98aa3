/*
 * Each factory builds one drawing through TCustomGrafik::Make and hands it back as its base type.
 * The facade, building and single-anchor drawings take the project and the drawing sources, while
 * the profile, rail and bracket drawings take only the material module.
 */
#include "drawings/Grafik_Einzelduebel.h"
#include "drawings/Grafik_Fassade.h"
#include "drawings/Grafik_Gebaeude.h"
#include "drawings/Grafik_Schiene.h"
#include "drawings/Grafik_Unterkonstruktion.h"
#include "drawings/Grafik_Wandhalter.h"

namespace zeth {

// The facade drawing is returned as TCustomGrafik_Fassade, the same base as the part drawings,
// whose class builds the bracket, profile and rail shapes.
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikFassade(QWidget* Owner, const TRuntimeparameter& Project,
                                                           const TDrawingSources& Sources) {
    return TCustomGrafik::Make<TGrafikFassade>(Owner, Project, Sources);
}
std::unique_ptr<TCustomGrafik_3D> CreateGrafikGebaeude(QWidget* Owner, const TRuntimeparameter& Project,
                                                       const TDrawingSources& Sources) {
    return TCustomGrafik::Make<TGrafikGebaeude>(Owner, Project, Sources);
}
std::unique_ptr<TCustomGrafik_3D> CreateGrafikEinzelduebel(QWidget* Owner, const TRuntimeparameter& Project,
                                                           const TDrawingSources& Sources) {
    return TCustomGrafik::Make<TGrafikEinzelduebel>(Owner, Project, Sources);
}
// Materials may be null, and the drawing then draws in plain colours.
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikUnterkonstruktion(QWidget* Owner,
                                                                     const TDataModuleGeneral* Materials) {
    return TCustomGrafik::Make<TGrafikUnterkonstruktion>(Owner, Materials);
}
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikSchiene(QWidget* Owner,
                                                           const TDataModuleGeneral* Materials) {
    return TCustomGrafik::Make<TGrafikSchiene>(Owner, Materials);
}
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikWandhalter(QWidget* Owner,
                                                              const TDataModuleGeneral* Materials) {
    return TCustomGrafik::Make<TGrafikWandhalter>(Owner, Materials);
}

}  // namespace zeth
