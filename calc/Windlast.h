// Wind load on the facade to DIN 1055-4 (2005): peak velocity pressure from wind zone, terrain
// category, installation height and altitude; external pressure coefficients of vertical walls;
// widths of the facade zones A, B and C. Free functions without state.
#pragma once

#include <cstdint>

namespace zeth {

// Terrain category codes as the project document stores them (`TGelaendekategorie`).
inline constexpr int32_t GelaendekategorieI = 0;
inline constexpr int32_t GelaendekategorieII = 1;
inline constexpr int32_t GelaendekategorieIII = 2;
inline constexpr int32_t GelaendekategorieIV = 3;
inline constexpr int32_t GelaendekategorieBinnenland = 4;  // standard profile inland
inline constexpr int32_t GelaendekategorieKueste = 5;      // standard profile coastal areas

// Zone codes of `GetCpe`: the facade zones A, B, C (`TFassadenbereich`) and the windward wall D.
inline constexpr uint8_t BereichA = 0;
inline constexpr uint8_t BereichB = 1;
inline constexpr uint8_t BereichC = 2;
inline constexpr uint8_t BereichD = 3;

struct TWindlast {
    double Suction = 0;   // kN/m², positive for suction
    double Pressure = 0;  // kN/m²
};

// Reference velocity pressure q_ref [kN/m²] of a wind zone 1..4; any other zone counts as zone 1.
double GetReferenzGeschwindigkeitsdruck(int32_t WindZone);

// Peak velocity pressure q_p [kN/m²] at installation height Height [m] for a terrain category,
// including the altitude factor for sites above 800 m (Altitude [m] above sea level).
// An unknown terrain category gives 0.
double GetBoeengeschwindigkeitsdruck(int32_t Terrain, int32_t WindZone, int32_t Altitude, double Height);

// External pressure coefficient c_pe of a vertical wall for zone 0 A, 1 B, 2 C, 3 D, building
// width and height [m] and loaded area [m²]; 0 when a dimension or the area is not above 0.
// Reduced: the flat ±0.5 of rear-ventilated cladding.
double GetCpe(uint8_t Zone, bool Reduced, double BuildingWidth, double BuildingHeight, double Area);

// Wind suction and pressure [kN/m²] on a facade zone (0 A, 1 B, 2 C). Area is the loaded area
// [m²]; BuildingHeight and BuildingWidth [m] give the building proportion.
TWindlast BerechneWindlast(int32_t Terrain, int32_t WindZone, int32_t Altitude, double Height,
                           int32_t FacadeZone, double Area, double BuildingHeight, double BuildingWidth,
                           bool Reduced);

// Widths [m] of the facade zones A, B and C over one half of the facade.
struct TBereichsbreiten {
    double A = 0;
    double B = 0;
    double C = 0;
};

// Zone widths for building width, height and depth [m] with e = min(depth, 2 × height). Each width
// lies between 0 and what is left of the half facade, so A + B + C never exceeds width / 2.
TBereichsbreiten GetBereichsbreiten(double Width, double Height, double Depth);

double GetBreiteBereichA(double Width, double Height, double Depth);
double GetBreiteBereichB(double Width, double Height, double Depth);
double GetBreiteBereichC(double Width, double Height, double Depth);

}  // namespace zeth
