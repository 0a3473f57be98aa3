/*
 * Checks the wind-load calculation from reference pressure to the final load.
 * GetReferenzGeschwindigkeitsdruck maps the zone to q_ref. GetBoeengeschwindigkeitsdruck scales
 * q_ref by a terrain height profile and by an altitude factor above 800 m. GetCpe interpolates the
 * pressure coefficient over area and the ratio h / b. BerechneWindlast combines these into suction
 * and pressure. Zone widths and the document-reading overloads are checked against the explicit
 * functions.
 */
#include "calc/Windlast.h"

#include "project/Runtimeparameter.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace zeth;

namespace {

constexpr TGelaendekategorie K2 = TGelaendekategorie::KategorieII;
constexpr TFassadenbereich ZoneA = TFassadenbereich::BereichA;

// One terrain category and height with its expected q_p / q_ref.
struct QpCase {
    int32_t Terrain;
    double Z;       // m
    double Factor;  // q_p / q_ref expected
};

// q_ref × factor × (z / 10)^exponent, written out per case so that a wrong branch shows.
double Profile(double factor, double z, double exponent) {
    // 2.6 × (30 / 10)^0.19 is the expected factor for category 0 at 30 m.
    return factor * std::pow(z / 10.0, exponent);
}

}  // namespace

TEST(Windlast, ReferencePressureByZone) {
    EXPECT_DOUBLE_EQ(GetReferenzGeschwindigkeitsdruck(1), 0.32);
    EXPECT_DOUBLE_EQ(GetReferenzGeschwindigkeitsdruck(2), 0.39);
    EXPECT_DOUBLE_EQ(GetReferenzGeschwindigkeitsdruck(3), 0.47);
    EXPECT_DOUBLE_EQ(GetReferenzGeschwindigkeitsdruck(4), 0.56);
    // Zones outside 1..4 answer the zone-1 value.
    EXPECT_DOUBLE_EQ(GetReferenzGeschwindigkeitsdruck(0), 0.32);
    EXPECT_DOUBLE_EQ(GetReferenzGeschwindigkeitsdruck(5), 0.32);
}

TEST(Windlast, PeakPressureAcrossEveryHeightBreak) {
    const QpCase cases[] = {
        {0, 1.99, 1.9},
        {0, 2, Profile(2.6, 2, 0.19)},
        {0, 30, Profile(2.6, 30, 0.19)},
        {1, 3.99, 1.7},
        {1, 4, Profile(2.1, 4, 0.24)},
        {1, 10, 2.1},
        {2, 7.99, 1.5},
        {2, 8, Profile(1.6, 8, 0.31)},
        {2, 40, Profile(1.6, 40, 0.31)},
        {3, 15.99, 1.3},
        {3, 16, Profile(1.1, 16, 0.40)},
        {3, 100, Profile(1.1, 100, 0.40)},
        {4, 7, 1.5},
        {4, 7.01, Profile(1.7, 7.01, 0.37)},
        {4, 50, Profile(1.7, 50, 0.37)},
        {4, 50.01, Profile(2.1, 50.01, 0.24)},
        {5, 4, 1.8},
        {5, 4.01, Profile(2.3, 4.01, 0.27)},
        {5, 50, Profile(2.3, 50, 0.27)},
        {5, 50.01, Profile(2.6, 50.01, 0.19)},
        {6, 10, 0},
        {-1, 10, 0},
    };
    for (const QpCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "category " << c.Terrain << " z " << c.Z);
        // Arguments are category, zone, altitude and height. Zone 3 gives q_ref 0.47. Categories 6
        // and −1 give 0.
        EXPECT_NEAR(GetBoeengeschwindigkeitsdruck(static_cast<TGelaendekategorie>(c.Terrain), 3, 0, c.Z),
                    0.47 * c.Factor, 1e-12);
    }
}

TEST(Windlast, AltitudeFactorAbove800m) {
    const double base = GetBoeengeschwindigkeitsdruck(K2, 1, 0, 10);
    // The expected values are unchanged up to 800 m and then grow by 0.001 per metre: 801 m gives
    // 1.001 and 1000 m gives 1.2.
    EXPECT_DOUBLE_EQ(GetBoeengeschwindigkeitsdruck(K2, 1, 800, 10), base);
    EXPECT_DOUBLE_EQ(GetBoeengeschwindigkeitsdruck(K2, 1, 801, 10), base * 1.001);
    EXPECT_DOUBLE_EQ(GetBoeengeschwindigkeitsdruck(K2, 1, 1000, 10), base * 1.2);
}

TEST(Windlast, CoefficientsAtOneTenAndBetween) {
    struct Case {
        uint8_t Zone;
        double Ratio;  // h / b
        double C1, C10;
    };
    const Case cases[] = {
        {CpeBereichA, 6, -1.7, -1.4},
        {CpeBereichA, 5, -1.7, -1.4},
        {CpeBereichA, 3, -1.55, -1.3},
        {CpeBereichA, 1, -1.4, -1.2},
        {CpeBereichA, 0.5, -1.4, -1.2},
        {CpeBereichB, 3, -1.1, -0.8},
        {CpeBereichC, 5, -0.7, -0.5},
        {CpeBereichC, 3, -0.6, -0.5},
        {CpeBereichC, 1, -0.5, -0.5},
        {CpeBereichD, 1, 1.0, 0.8},
        {CpeBereichD, 0.5, 1.0, 0.13333 * 0.5 + 0.66667},
        {CpeBereichD, 0.25, 1.0, 0.7},
        {7, 0.5, -1.7, -1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zone " << int(c.Zone) << " r " << c.Ratio);
        // h / b equals the ratio of the case.
        const double b = 10, h = 10 * c.Ratio;
        EXPECT_NEAR(GetCpe(c.Zone, false, b, h, 0.5), c.C1, 1e-12);
        // Areas up to 1 m² take c1, and areas from 10 m² take c10; between them the value is
        // linear in log10 of the area.
        EXPECT_NEAR(GetCpe(c.Zone, false, b, h, 1), c.C1, 1e-12);
        EXPECT_NEAR(GetCpe(c.Zone, false, b, h, 10), c.C10, 1e-12);
        EXPECT_NEAR(GetCpe(c.Zone, false, b, h, 25), c.C10, 1e-12);
        // log10(sqrt(10)) = 0.5: halfway between c1 and c10
        EXPECT_NEAR(GetCpe(c.Zone, false, b, h, std::sqrt(10.0)), (c.C1 + c.C10) / 2, 1e-12);
    }
}

TEST(Windlast, CoefficientIsZeroWithoutDimensionsEvenWhenReduced) {
    for (bool reduced : {false, true}) {
        EXPECT_EQ(GetCpe(CpeBereichA, reduced, 0, 10, 1), 0);
        EXPECT_EQ(GetCpe(CpeBereichA, reduced, 10, 0, 1), 0);
        // A zero area or a non-positive width or height gives 0, reduced or not.
        EXPECT_EQ(GetCpe(CpeBereichD, reduced, 10, 10, 0), 0);
        EXPECT_EQ(GetCpe(CpeBereichD, reduced, -10, 10, 1), 0);
    }
}

TEST(Windlast, WidthWithinAMillionthCountsAsASlenderBuilding) {
    // r := 5 when b is zero within 10⁻⁶, the bound included; a low building would give r ≤ 1.
    const double h = 1e-7;
    EXPECT_EQ(GetCpe(CpeBereichA, false, 1e-6, h, 1), -1.7);
    EXPECT_EQ(GetCpe(CpeBereichA, false, 0.5e-6, h, 1), -1.7);
    // 1.5e-6 is outside the bound, so h / b ≤ 1 and zone A's c1 is −1.4.
    EXPECT_EQ(GetCpe(CpeBereichA, false, 1.5e-6, h, 1), -1.4);
}

TEST(Windlast, ExampleZoneACategoryII) {
    // Traced: q_p = 0.32 × 2.1 = 0.672 at 10 m. H / W = 1 and 12 m² ≥ 10 give zone A c10 = −1.2
    // and zone D c10 = 0.8. So suction is 0.672 × 1.2 = 0.8064 and pressure is 0.672 × 0.8 =
    // 0.5376.
    const TWindlast w = BerechneWindlast(K2, 1, 800, 10, ZoneA, 12, 20, 20, false);
    EXPECT_NEAR(w.Suction, 0.8064, 1e-12);
    EXPECT_NEAR(w.Pressure, 0.5376, 1e-12);
    const TWindlast high = BerechneWindlast(K2, 1, 1000, 10, ZoneA, 12, 20, 20, false);
    EXPECT_NEAR(high.Suction, 0.8064 * 1.2, 1e-12);
    EXPECT_NEAR(high.Pressure, 0.5376 * 1.2, 1e-12);
}

TEST(Windlast, ReducedCoefficientGivesHalfThePeakPressure) {
    const double qp = GetBoeengeschwindigkeitsdruck(TGelaendekategorie::KategorieIII, 4, 0, 25);
    for (TFassadenbereich zone : {ZoneA, TFassadenbereich::BereichB, TFassadenbereich::BereichC}) {
        const TWindlast w =
            BerechneWindlast(TGelaendekategorie::KategorieIII, 4, 0, 25, zone, 2, 30, 12, true);
        // With the reduced flag, zones A, B and C all give 0.5 × q_p for suction and for pressure.
        EXPECT_DOUBLE_EQ(w.Suction, 0.5 * qp);
        EXPECT_DOUBLE_EQ(w.Pressure, 0.5 * qp);
    }
}

TEST(Windlast, MissingBuildingOrUnknownTerrainGivesNoLoad) {
    const TWindlast flat = BerechneWindlast(K2, 1, 0, 10, TFassadenbereich::BereichB, 2, 0, 20, false);
    // Building height 0 gives no load.
    EXPECT_EQ(flat.Suction, 0);
    EXPECT_EQ(flat.Pressure, 0);
    const TWindlast unknown = BerechneWindlast(static_cast<TGelaendekategorie>(9), 1, 0, 10,
                                               TFassadenbereich::BereichB, 2, 20, 20, false);
    // Terrain category 9 gives no load.
    EXPECT_EQ(unknown.Suction, 0);
    EXPECT_EQ(unknown.Pressure, 0);
}

TEST(Windlast, ZoneWidths) {
    struct Case {
        double W, H, D;
        double A, B, C;
    };
    // The expected values put A at e / 5 and B at no more than 0.8 e, with C the rest of the half
    // width. The 30 m wide building has half width 15: A 2, B 8, C 15 − 10 = 5.
    const Case cases[] = {
        {10, 10, 10, 2, 3, 0},      // W = e: A and B fill the half facade
        {30, 10, 10, 2, 8, 5},      // wide building: B at most 0.8 e, C the rest
        {30, 2, 10, 0.8, 3.2, 11},  // e = 2 H
        {1, 10, 10, 0.5, 0, 0},     // narrower than e / 5: zone A alone
        {4, 20, 20, 2, 0, 0},       // narrow and deep: A clamped to the half facade, B not negative
        {6, 20, 20, 3, 0, 0},      {0, 10, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "W " << c.W << " H " << c.H << " D " << c.D);
        const TBereichsbreiten z = GetBereichsbreiten(c.W, c.H, c.D);
        EXPECT_NEAR(z.A, c.A, 1e-12);
        EXPECT_NEAR(z.B, c.B, 1e-12);
        EXPECT_NEAR(z.C, c.C, 1e-12);
        // Whatever the inputs, the three widths fit into half the facade width.
        EXPECT_LE(z.A + z.B + z.C, c.W / 2 + 1e-12);
    }
}

TEST(Windlast, ReadsItsInputsFromTheProjectDocument) {
    TRuntimeparameter doc;
    doc.SetDefaults();
    TBelastungsParameter& b = doc.Belastung();
    TGeometrieParameter& g = doc.Geometrie();
    b.SetGelaendekategorie(TGelaendekategorie::ProfilBinnenland);
    b.SetWindlastzone(3);
    b.SetHoeheNN(950);
    b.SetEinbauhoehe(18);
    b.SetFassadenbereich(TFassadenbereich::BereichB);
    g.SetGebaeudehoehe(24);
    g.SetGebaeudebreite(30);
    g.SetBreiteBekleidung(1500);
    g.SetHoeheBekleidung(1000);  // 1.5 m²
    // The cladding is 1500 × 1000 mm, which gives an area of 1.5 m².
    const TWindlast expected = BerechneWindlast(TGelaendekategorie::ProfilBinnenland, 3, 950, 18,
                                                TFassadenbereich::BereichB, 1.5, 24, 30, false);
    const TWindlast w = BerechneWindlast(doc);
    EXPECT_DOUBLE_EQ(w.Suction, expected.Suction);
    EXPECT_DOUBLE_EQ(w.Pressure, expected.Pressure);
    EXPECT_GT(w.Suction, 0);
    // The GeringesCp flag selects the reduced coefficient.
    b.SetGeringesCp(true);
    EXPECT_DOUBLE_EQ(BerechneWindlast(doc).Suction,
                     0.5 * GetBoeengeschwindigkeitsdruck(TGelaendekategorie::ProfilBinnenland, 3, 950, 18));
}

TEST(Windlast, ZoneWidthsOfTheProject) {
    TRuntimeparameter doc;
    doc.SetDefaults();
    doc.Geometrie().SetGebaeudebreite(30);
    doc.Geometrie().SetGebaeudehoehe(10);
    doc.Geometrie().SetGebaeudetiefe(10);
    // These are the same inputs as the wide row of ZoneWidths, so they give A 2, B 8 and C 5.
    EXPECT_DOUBLE_EQ(GetBreiteBereichA(doc.Geometrie()), 2);
    EXPECT_DOUBLE_EQ(GetBreiteBereichB(doc.Geometrie()), 8);
    EXPECT_DOUBLE_EQ(GetBreiteBereichC(doc.Geometrie()), 5);
}
