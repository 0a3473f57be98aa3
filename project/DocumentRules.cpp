/*
 * Each rule reads and writes the sections through TRuntimeparameter and answers what the page
 * shows. The spacing rules derive a_L and a_H, the wind rules store the computed wind unless the
 * manual flag is set, the height and area rules pull stored values back into range, and
 * ClearResults empties the four load-case sections.
 */
#include "project/DocumentRules.h"

#include <algorithm>

#include "project/Runtimeparameter.h"

namespace zeth {
namespace {

// Size − 2·edge distance [mm] in 64 bits: values read from a damaged or foreign file can lie
// anywhere in the 32-bit range, so the difference is held to that range instead of overflowing.
int32_t NetSpan(int32_t Size, int32_t Edge) {
    // Example: Size 600 and Edge 50 give 500; Size INT32_MIN and Edge 1 give INT32_MIN − 2, which
    // is clamped to INT32_MIN.
    const int64_t Net = int64_t{Size} - 2 * int64_t{Edge};
    return static_cast<int32_t>(std::clamp<int64_t>(Net, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t UpdateAL(TRuntimeparameter& Doc) {
    TGeometrieParameter& Geo = Doc.Geometrie();
    Geo.SetAL(NetSpan(Geo.GetBreiteBekleidung(), Geo.GetArL()));
    // The value read back from the section is answered, so the page shows what is stored.
    return Geo.GetAL();
}

int32_t UpdateAH(TRuntimeparameter& Doc) {
    TGeometrieParameter& Geo = Doc.Geometrie();
    Geo.SetAH(NetSpan(Geo.GetHoeheBekleidung(), Geo.GetArH()));
    return Geo.GetAH();
}

void SetWindTypedByHand(TRuntimeparameter& Doc) {
    Doc.Belastung().SetWindManuell(true);
}

TWindlast StoreComputedWind(TRuntimeparameter& Doc, const TWindComputation& Compute) {
    const TWindlast Wind = Compute(Doc);
    Doc.Belastung().SetWindsog(Wind.Suction);
    Doc.Belastung().SetWinddruck(Wind.Pressure);
    return Wind;
}

bool UpdateWindAfterPanelSize(TRuntimeparameter& Doc, const TWindComputation& Compute) {
    if (Doc.Belastung().IsWindManuell()) return false;
    StoreComputedWind(Doc, Compute);
    return true;
}

void AcceptAssistantWind(TRuntimeparameter& Doc, const TWindlast& Assistant, const TWindComputation& Compute) {
    TBelastungsParameter& Belastung = Doc.Belastung();
    Belastung.SetWindManuell(false);
    Belastung.SetWindsog(Assistant.Suction);
    Belastung.SetWinddruck(Assistant.Pressure);
    StoreComputedWind(Doc, Compute);
}

double LimitEinbauhoehe(const TRuntimeparameter& Doc, double Value) {
    return std::min(Value, Doc.Geometrie().GetGebaeudehoehe());
}

bool LowerEinbauhoehe(TRuntimeparameter& Doc) {
    const double Stored = Doc.Belastung().GetEinbauhoehe();
    const double Limited = LimitEinbauhoehe(Doc, Stored);
    // The negated test treats NaN on either side as nothing to lower, since std::min(Value, NaN)
    // answers Value. Example: stored 30 and building height 20 give 20, which is stored.
    if (!(Limited < Stored)) return false;
    Doc.Belastung().SetEinbauhoehe(Limited);
    return true;
}

TFassadenbereich OfferedFassadenbereich(TRuntimeparameter& Doc, bool HasBereichB, bool HasBereichC) {
    TBelastungsParameter& Belastung = Doc.Belastung();
    const TFassadenbereich Stored = Belastung.GetFassadenbereich();
    // Example: a stored C with HasBereichC false falls back to A; a stored A, or any value other
    // than B or C, is kept whatever the flags say.
    const bool Offered = Stored == TFassadenbereich::BereichB   ? HasBereichB
                         : Stored == TFassadenbereich::BereichC ? HasBereichC
                                                                : true;
    if (Offered) return Stored;
    Belastung.SetFassadenbereich(TFassadenbereich::BereichA);
    return TFassadenbereich::BereichA;
}

void ClearResults(TRuntimeparameter& Doc) {
    Doc.Lastfaelle().Clear();
    Doc.LastfaelleHS().Clear();
    Doc.LastfaelleBekleidung().Clear();
    Doc.LastfaelleAgraffe().Clear();
}

}  // namespace zeth
