#include "project/DocumentRules.h"

#include <algorithm>

#include "project/Runtimeparameter.h"

namespace zeth {

int32_t UpdateAL(TRuntimeparameter& Doc) {
    TGeometrieParameter& Geo = Doc.Geometrie();
    Geo.SetAL(Geo.GetBreiteBekleidung() - 2 * Geo.GetArL());
    return Geo.GetAL();
}

int32_t UpdateAH(TRuntimeparameter& Doc) {
    TGeometrieParameter& Geo = Doc.Geometrie();
    Geo.SetAH(Geo.GetHoeheBekleidung() - 2 * Geo.GetArH());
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
    if (!(Limited < Stored)) return false;
    Doc.Belastung().SetEinbauhoehe(Limited);
    return true;
}

TFassadenbereich OfferedFassadenbereich(TRuntimeparameter& Doc, bool HasBereichB, bool HasBereichC) {
    TBelastungsParameter& Belastung = Doc.Belastung();
    const TFassadenbereich Stored = Belastung.GetFassadenbereich();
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
