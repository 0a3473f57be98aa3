// The drawing factories. No drawing is built yet: each answers nothing, and the pages and editors
// work without a drawing (an empty panel, disabled view buttons).
#include "drawings/CustomGrafik.h"

namespace zeth {

std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikFassade(QWidget*) { return nullptr; }
std::unique_ptr<TCustomGrafik_3D> CreateGrafikGebaeude(QWidget*) { return nullptr; }
std::unique_ptr<TCustomGrafik_3D> CreateGrafikEinzelduebel(QWidget*) { return nullptr; }
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikUnterkonstruktion(QWidget*) { return nullptr; }
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikSchiene(QWidget*) { return nullptr; }
std::unique_ptr<TCustomGrafik_Fassade> CreateGrafikWandhalter(QWidget*) { return nullptr; }

}  // namespace zeth
