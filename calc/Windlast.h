// Wind on the facade after DIN 1055-4 (2005), as stateless functions: the gust pressure at the
// installation height for the site, the wall's pressure coefficients by zone and loaded area,
// and how wide the edge zones of the facade are.
#pragma once

#include <cstdint>

#include "project/ProjectSections.h"

namespace zeth {

class TRuntimeparameter;

// Zone codes of `GetCpe`: the facade zones A, B, C (as `TFassadenbereich`) and the windward wall D.
inline constexpr uint8_t CpeBereichA = 0;
inline constexpr uint8_t CpeBereichB = 1;
inline constexpr uint8_t CpeBereichC = 2;
inline constexpr uint8_t CpeBereichD = 3;

// Reference velocity pressure q_ref [kN/m²] of a wind zone 1..4; any other zone counts as zone 1.
double GetReferenzGeschwindigkeitsdruck(int32_t WindZone);

// Peak velocity pressure q_p [kN/m²] at installation height Height [m] for a terrain category,
// including the altitude factor for sites above 800 m (Altitude [m] above sea level).
// An unknown terrain category gives 0.
double GetBoeengeschwindigkeitsdruck(TGelaendekategorie Terrain, int32_t WindZone, int32_t Altitude,
                                     double Height);

// External pressure coefficient c_pe of a vertical wall for zone 0 A, 1 B, 2 C, 3 D, building
// width and height [m] and loaded area [m²]; 0 when a dimension or the area is not above 0.
// Reduced: the flat ±0.5 of rear-ventilated cladding.
double GetCpe(uint8_t Zone, bool Reduced, double BuildingWidth, double BuildingHeight, double Area);

// Wind suction and pressure [kN/m²] on a facade zone (`TWindlast` of the project sections). Area is the loaded area [m²];
// BuildingHeight and BuildingWidth [m] give the building proportion.
TWindlast BerechneWindlast(TGelaendekategorie Terrain, int32_t WindZone, int32_t Altitude, double Height,
                           TFassadenbereich FacadeZone, double Area, double BuildingHeight,
                           double BuildingWidth, bool Reduced);

// The same with every input read from a project document: terrain category, wind zone, altitude,
// installation height, facade zone and reduced coefficient (Belastung), building height and width,
// and the loaded area of one cladding panel (width × height × 10⁻⁶ m²) (Geometrie).
TWindlast BerechneWindlast(const TRuntimeparameter& Doc);

// Widths [m] of the facade zones A, B and C over one half of the facade.
struct TBereichsbreiten {
    double A = 0;
    double B = 0;
    double C = 0;
};

// Zone widths for building width, height and depth [m] with e = min(depth, 2 × height). Each width
// lies between 0 and what is left of the half facade, so A + B + C never exceeds width / 2.
TBereichsbreiten GetBereichsbreiten(double Width, double Height, double Depth);

// Zone widths [m] of the building in Geometrie (building width, height and depth).
double GetBreiteBereichA(const TGeometrieParameter& Geometrie);
double GetBreiteBereichB(const TGeometrieParameter& Geometrie);
double GetBreiteBereichC(const TGeometrieParameter& Geometrie);

}  // namespace zeth
