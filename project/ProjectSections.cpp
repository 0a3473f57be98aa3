// Defaults, stored codes and derived values of the five input sections.
#include "project/ProjectSections.h"

#include <utility>

#include "platform/UserName.h"
#include "project/UGMaterial.h"

namespace zeth {

void TProjectParameter::SetDefaults() {
    SetErsteller(GetUserName());
    WriteDefaults({Projektbezeichnung, AdresseProjekt, AdressePlaner, Hinweise}, true);
}

void TMaterialsParameter::SetDefaults() {
    WriteDefaults(
        {Untergrund, UntergrundDetail, DickeUntergrund, DickeToleranz, DickeAnbauteil, FugenSichtbar}, true);
}

int32_t TMaterialsParameter::GetBetonWuerfelfestigkeit() const {
    // Concrete classes of the base-material table with their cube strength f_ck,cube in N/mm².
    namespace G = UGMaterialGUID;
    // The lookup compares the stored detail with each GUID as an exact string and returns the
    // first match.
    static constexpr std::pair<const char*, int32_t> Strengths[] = {
        {G::C16_20, 20}, {G::C20_25, 25}, {G::C25_30, 30}, {G::C30_37, 37},
        {G::C35_45, 45}, {G::C40_50, 50}, {G::C45_55, 55}, {G::C50_60, 60},
    };
    const std::string Detail = GetUntergrundDetail();
    for (const auto& [GUID, Strength] : Strengths)
        if (Detail == GUID) return Strength;
    // Reached for any detail not in the table, including an empty one.
    return 15;
}

void TBelastungsParameter::SetDefaults() {
    WriteDefaults({Nd, Lastkomponente2, Vd, Lastkomponente4, Md, Lastkomponente6, KurzzeitTemperatur,
                   LangzeitTemperatur, WindManuell, Windsog, Winddruck, PLZ, Windlastzone, Fassadenbereich,
                   Einbauhoehe},
                  true);
    SetGelaendekategorie(TGelaendekategorie::KategorieI);
    WriteDefaults({HoeheNN}, true);
}

int32_t TBelastungsParameter::GetWindlastzone() const {
    const int32_t Stored = Get(Windlastzone);
    // Stored 0, 5 or any other value outside 2..4 reads as zone 1.
    return Stored >= 2 && Stored <= 4 ? Stored : 1;
}

void TBelastungsParameter::SetWindlastzone(int32_t Value) {
    // The same mapping on write, so this setter only ever stores 1 to 4.
    Change(Windlastzone, Value >= 2 && Value <= 4 ? Value : 1);
}

TFassadenbereich TBelastungsParameter::GetFassadenbereich() const {
    // Stored codes 1..3 map to enum values 0..2, and any other code, including 0, reads as area A.
    switch (Get(Fassadenbereich)) {
        case 2:
            return TFassadenbereich::BereichB;
        case 3:
            return TFassadenbereich::BereichC;
        default:
            return TFassadenbereich::BereichA;
    }
}

void TBelastungsParameter::SetFassadenbereich(TFassadenbereich Value) {
    switch (Value) {
        case TFassadenbereich::BereichB:
            Change(Fassadenbereich, 2);
            break;
        case TFassadenbereich::BereichC:
            Change(Fassadenbereich, 3);
            break;
        default:
            // Area A and any unlisted enum value store code 1.
            Change(Fassadenbereich, 1);
    }
}

TGelaendekategorie TBelastungsParameter::GetGelaendekategorie() const {
    const int32_t Stored = Get(Gelaendekategorie);
    // Codes 1..5 map to the enum value of the same number, and anything else, negative values
    // included, reads as category I.
    return static_cast<TGelaendekategorie>(Stored >= 1 && Stored <= 5 ? Stored : 0);
}

void TBelastungsParameter::SetGelaendekategorie(TGelaendekategorie Value) {
    const auto Code = static_cast<int32_t>(Value);
    // Store is used instead of Change, so nothing is notified of this change.
    Store(Gelaendekategorie, Code >= 0 && Code <= 5 ? Code : 0);
}

void TGeometrieParameter::SetDefaults() {
    WriteDefaults(
        {CLinks, CRechts, CUnten, COben, RandLinks, RandRechts, RandUnten, RandOben, Flag10, Value11}, true);
    WriteDefaults({Gebaeudebreite, Gebaeudehoehe, Gebaeudetiefe, AbstandX, AbstandY}, true);
    WriteDefaults({BreiteBekleidung, HoeheBekleidung, DickeBekleidung, AL, AH, ArL, ArH, LaengeUK}, true);
    WriteDefaults({SturzPlatte, LeibungLinks, LeibungRechts, LeibungTiefe, LeibungDicke, WinkelA, WinkelB1},
                  true);
    WriteDefaults({WinkelB2, WinkelCq, Spalt, SpaltLeibung, Lagerung}, true);
}

bool TGeometrieParameter::IsLagerungUngleichmaessig() const {
    // Code 1 and the default code 0 both count as uniform here.
    return Get(Lagerung) == 2;
}

void TGeometrieParameter::SetLagerung(TLagerungsart Value) {
    switch (Value) {
        case TLagerungsart::Gleichmaessig:
            Change(Lagerung, 1);
            break;
        case TLagerungsart::Ungleichmaessig:
            Change(Lagerung, 2);
            break;
        default:
            // Any other enum value stores code 0, which reads as uniform.
            Change(Lagerung, 0);
    }
}

int32_t TGeometrieParameter::GetLeibungDicke() const {
    // Only a property that is absent falls back to the panel thickness; a stored 0 is kept as 0.
    return Find(LeibungDicke).value_or(GetDickeBekleidung());
}

// Formed in 64 bits, so that a damaged length of -2^31 cannot overflow.
int32_t TGeometrieParameter::GetPlattenJeUK() const {
    const int64_t Hoehe = GetHoeheBekleidung();
    // A rounded-up division. Example: length 3000 with height 1000 gives 2999 / 1000 + 1 = 3, and
    // length 3001 gives 4.
    return Hoehe <= 0 ? 0 : static_cast<int32_t>((int64_t{GetLaengeUK()} - 1) / Hoehe + 1);
}

int32_t TGeometrieParameter::GetHalterabstaendeJeUK() const {
    const int64_t Abstand = GetAbstandY();
    // Example: length 3000 with spacing 600 gives 2999 / 600 = 4 spacings, and length 3001 gives
    // 5.
    return Abstand <= 0 ? 0 : static_cast<int32_t>((int64_t{GetLaengeUK()} - 1) / Abstand);
}

double TGeometrieParameter::GetLeverRatioW1() const {
    // h_W1 = (B_L / 2) / (5 (b_2 + s_L) / 6); 5 (b_2 + s_L) in integers (64 bits against overflow).
    const int64_t Sum5 = 5 * (int64_t{GetWinkelB2()} + GetSpaltLeibung());
    // Example: B_L 200, b_2 40, s_L 1 gives Sum5 205 and 100 / 34.17 ≈ 2.93.
    return (GetLeibungTiefe() / 2.0) / (static_cast<double>(Sum5) / 6.0);
}

double TGeometrieParameter::GetLeverRatioW2() const {
    // h_W2 = (b_2 + s_L) / (5 a / 12); 5 a in integers (64 bits against overflow).
    const int64_t A5 = 5 * int64_t{GetWinkelA()};
    // Example: b_2 40, s_L 1, a 40 gives 41 / (200 / 12) ≈ 2.46.
    return static_cast<double>(int64_t{GetWinkelB2()} + GetSpaltLeibung()) / (static_cast<double>(A5) / 12.0);
}

double TGeometrieParameter::GetLeverRatioG2() const {
    // h_G2 = (B_L / 2 - b_2) / (0.6 H)
    return (GetLeibungTiefe() / 2.0 - GetWinkelB2()) / (0.6 * GetHoeheBekleidung());
}

}  // namespace zeth
