// Wind load to DIN 1055-4 (2005), velocity pressure profiles of its Annex B.
#include "calc/Windlast.h"

#include <algorithm>
#include <cmath>

#include "project/Runtimeparameter.h"

namespace zeth {

double GetReferenzGeschwindigkeitsdruck(int32_t WindZone) {
    switch (WindZone) {
        case 2:
            return 0.39;
        case 3:
            return 0.47;
        case 4:
            return 0.56;
        default:
            return 0.32;
    }
}

namespace {

// q_p = factor × q_ref × (z / 10 m)^exponent  [kN/m²]
double Profil(double Factor, double QRef, double Z, double Exponent) {
    return Factor * QRef * std::pow(Z / 10.0, Exponent);
}

// Peak velocity pressure [kN/m²] of a terrain category at height z [m], before the altitude factor.
double GetQp(TGelaendekategorie Terrain, double QRef, double Z) {
    switch (Terrain) {
        case TGelaendekategorie::KategorieI:
            return Z < 2 ? 1.9 * QRef : Profil(2.6, QRef, Z, 0.19);
        case TGelaendekategorie::KategorieII:
            return Z < 4 ? 1.7 * QRef : Profil(2.1, QRef, Z, 0.24);
        case TGelaendekategorie::KategorieIII:
            return Z < 8 ? 1.5 * QRef : Profil(1.6, QRef, Z, 0.31);
        case TGelaendekategorie::KategorieIV:
            return Z < 16 ? 1.3 * QRef : Profil(1.1, QRef, Z, 0.40);
        case TGelaendekategorie::ProfilBinnenland:
            if (Z <= 7) return 1.5 * QRef;
            if (Z <= 50) return Profil(1.7, QRef, Z, 0.37);
            return Profil(2.1, QRef, Z, 0.24);
        case TGelaendekategorie::ProfilKueste:
            if (Z <= 4) return 1.8 * QRef;
            if (Z <= 50) return Profil(2.3, QRef, Z, 0.27);
            return Profil(2.6, QRef, Z, 0.19);
        default:
            return 0;
    }
}

struct TCpeWerte {
    double C1;   // coefficient for a loaded area of 1 m²
    double C10;  // coefficient for 10 m² and more
};

// c_pe,1 and c_pe,10 of a zone for the building proportion r = h / b.
TCpeWerte GetCpeWerte(uint8_t Zone, double R) {
    switch (Zone) {
        case CpeBereichB:
            return {-1.1, -0.8};
        case CpeBereichC:
            if (R >= 5) return {-0.7, -0.5};
            if (R > 1) return {-0.05 * R - 0.45, -0.5};
            return {-0.5, -0.5};
        case CpeBereichD:
            if (R >= 1) return {1.0, 0.8};
            if (R > 0.25) return {1.0, 0.13333 * R + 0.66667};
            return {1.0, 0.7};
        case CpeBereichA:
            if (R >= 5) return {-1.7, -1.4};
            if (R > 1) return {-0.075 * R - 1.325, -0.05 * R - 1.15};
            return {-1.4, -1.2};
        default:
            return {-1.7, -1.4};
    }
}

}  // namespace

double GetBoeengeschwindigkeitsdruck(TGelaendekategorie Terrain, int32_t WindZone, int32_t Altitude,
                                     double Height) {
    double qp = GetQp(Terrain, GetReferenzGeschwindigkeitsdruck(WindZone), Height);
    // Sites above 800 m: q_p × (H_NN / 1000 m + 0.2)
    if (Altitude > 800) qp *= Altitude / 1000.0 + 0.2;
    return qp;
}

double GetCpe(uint8_t Zone, bool Reduced, double BuildingWidth, double BuildingHeight, double Area) {
    if (!(BuildingHeight > 0) || !(BuildingWidth > 0) || !(Area > 0)) return 0;
    if (Reduced) return Zone == CpeBereichD ? 0.5 : -0.5;
    const double r = std::fabs(BuildingWidth) <= 1e-6 ? 5.0 : BuildingHeight / BuildingWidth;
    const TCpeWerte c = GetCpeWerte(Zone, r);
    if (Area <= 1) return c.C1;
    if (Area >= 10) return c.C10;
    // logarithmic interpolation between 1 m² and 10 m²
    return c.C1 + std::log10(Area) * (c.C10 - c.C1);
}

TWindlast BerechneWindlast(TGelaendekategorie Terrain, int32_t WindZone, int32_t Altitude, double Height,
                           TFassadenbereich FacadeZone, double Area, double BuildingHeight,
                           double BuildingWidth, bool Reduced) {
    const double qp = GetBoeengeschwindigkeitsdruck(Terrain, WindZone, Altitude, Height);
    // The zone code is passed on as a byte, as the coefficient table takes it.
    const auto zone = static_cast<uint8_t>(FacadeZone);
    TWindlast w;
    w.Suction = -GetCpe(zone, Reduced, BuildingWidth, BuildingHeight, Area) * qp;
    w.Pressure = GetCpe(CpeBereichD, Reduced, BuildingWidth, BuildingHeight, Area) * qp;
    return w;
}

TBereichsbreiten GetBereichsbreiten(double Width, double Height, double Depth) {
    const double e = std::min(Depth, 2 * Height);
    const bool tooNarrow = 5 * Width < e;
    TBereichsbreiten z;
    z.A = tooNarrow ? Width / 2 : e / 5;
    if (tooNarrow)
        z.B = 0;
    else if (Width <= e)
        z.B = Width / 2 - z.A;
    else
        z.B = std::min(Width / 2 - z.A, 0.8 * e);
    z.C = (tooNarrow || Width <= e) ? 0 : std::max(Width / 2 - z.A - z.B, 0.0);

    // Keep every zone inside the half facade: a narrow, deep building would otherwise get a zone A
    // wider than half the facade and a negative zone B.
    const double half = std::max(Width / 2, 0.0);
    z.A = std::clamp(z.A, 0.0, half);
    z.B = std::clamp(z.B, 0.0, half - z.A);
    z.C = std::clamp(z.C, 0.0, half - z.A - z.B);
    return z;
}

TWindlast BerechneWindlast(const TRuntimeparameter& Doc) {
    const TBelastungsParameter& b = Doc.Belastung();
    const TGeometrieParameter& g = Doc.Geometrie();
    // loaded area of one panel: width × height [mm²] × 10⁻⁶ = [m²]
    const double area = static_cast<double>(g.GetBreiteBekleidung()) * g.GetHoeheBekleidung() * 1e-6;
    return BerechneWindlast(b.GetGelaendekategorie(), b.GetWindlastzone(), b.GetHoeheNN(), b.GetEinbauhoehe(),
                            b.GetFassadenbereich(), area, g.GetGebaeudehoehe(), g.GetGebaeudebreite(),
                            b.GetGeringesCp());
}

namespace {

TBereichsbreiten BereichsbreitenOf(const TGeometrieParameter& g) {
    return GetBereichsbreiten(g.GetGebaeudebreite(), g.GetGebaeudehoehe(), g.GetGebaeudetiefe());
}

}  // namespace

double GetBreiteBereichA(const TGeometrieParameter& Geometrie) {
    return BereichsbreitenOf(Geometrie).A;
}

double GetBreiteBereichB(const TGeometrieParameter& Geometrie) {
    return BereichsbreitenOf(Geometrie).B;
}

double GetBreiteBereichC(const TGeometrieParameter& Geometrie) {
    return BereichsbreitenOf(Geometrie).C;
}

}  // namespace zeth
