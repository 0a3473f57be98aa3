// The five input sections of the project document: project data, design mode
// with the project's own parts, base material, loads and geometry. Every value
// is a short property of the section's root node; the ids below are the project
// file format and are shared with both calculation modules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "project/CustomParameter.h"

namespace zeth {

class TDBFassadenDuebellist;
class TInternalWandhalterlist;
class TInternalUKlist;
class TInternalSchienenlist;
class TInternalBekleidunglist;

// Design mode; stored in Bemessung 1 as 1 (facade) and 2 (single anchor).
enum class TBemessungsart : int32_t { Fassade = 0, Einzelduebel = 1 };
// Facade area to DIN 1055-4; stored in Belastung 15 as 1, 2, 3.
enum class TFassadenbereich : int32_t { BereichA = 0, BereichB = 1, BereichC = 2 };
// Terrain category; stored in Belastung 17 with the same numbers.
enum class TGelaendekategorie : int32_t {
    KategorieI = 0,
    KategorieII = 1,
    KategorieIII = 2,
    KategorieIV = 3,
    ProfilBinnenland = 4,
    ProfilKueste = 5
};
// Panel bearing; stored in Geometrie 38 as 1 (uniform) and 2 (non-uniform).
enum class TLagerungsart : int32_t { Gleichmaessig = 0, Ungleichmaessig = 1 };

// Root node -1 "Project": texts describing the project.
class TProjectParameter : public TSection<TProjectParameter> {
  public:
    static constexpr TTextProperty Ersteller{1};
    static constexpr TTextProperty Projektbezeichnung{2};
    static constexpr TTextProperty AdresseProjekt{3};
    static constexpr TTextProperty AdressePlaner{4};
    static constexpr TTextProperty Hinweise{5};

    using TTypedView::TTypedView;
    // The author becomes the logged-on user; the other texts are emptied.
    void SetDefaults() override;

    std::string GetErsteller() const { return Get(Ersteller); }
    void SetErsteller(const std::string& Value) { Change(Ersteller, Value); }
    std::string GetProjektbezeichnung() const { return Get(Projektbezeichnung); }
    void SetProjektbezeichnung(const std::string& Value) { Change(Projektbezeichnung, Value); }
    std::string GetAdresseProjekt() const { return Get(AdresseProjekt); }
    void SetAdresseProjekt(const std::string& Value) { Change(AdresseProjekt, Value); }
    std::string GetAdressePlaner() const { return Get(AdressePlaner); }
    void SetAdressePlaner(const std::string& Value) { Change(AdressePlaner, Value); }
    std::string GetHinweise() const { return Get(Hinweise); }
    void SetHinweise(const std::string& Value) { Change(Hinweise, Value); }
};

// Root node -2 "Bemessung": design mode, plug selection and, in four sub-nodes,
// the project's own facade parts.
class TBemessungsParameter : public TSection<TBemessungsParameter> {
  public:
    static constexpr TIntProperty Bemessungsart{1, 0, 1};
    static constexpr TTextProperty Duebelauswahl{2};

    // Node types and names of the sub-nodes that hold the project part lists.
    static constexpr int32_t WandhalterNodeType = 1;
    static constexpr int32_t UKNodeType = 2;
    static constexpr int32_t SchienenNodeType = 3;
    static constexpr int32_t BekleidungNodeType = 4;

    // Creates the four part lists and attaches them to the sub-nodes, which
    // fills empty lists with their default parts.
    explicit TBemessungsParameter(TUniversalObject* Node);
    ~TBemessungsParameter() override;

    // Design mode facade, part lists reset to their default parts, plug
    // selection from the facade-plug catalog (empty without one).
    void SetDefaults() override;
    // The facade-plug catalog the defaults choose plugs from; it must outlive its use here.
    void SetPlugCatalog(const TDBFassadenDuebellist* Plugs) { FPlugCatalog = Plugs; }
    // Binds the part lists to the sub-nodes of Node (creating missing ones);
    // nullptr drops the part wrappers without touching nodes.
    void Bind(TUniversalObject* Node) override;
    // Binds the part lists to the sub-nodes of the current node, creating
    // missing sub-nodes.
    void AttachPartLists();

    // True exactly when the stored design mode is 2.
    bool IsEinzelduebel() const;
    void SetBemessungsart(TBemessungsart Value);
    std::string GetDuebelauswahl() const { return Get(Duebelauswahl); }
    void SetDuebelauswahl(const std::string& Value) { Change(Duebelauswahl, Value); }

    // The parts the project uses, by slot: four brackets (top and bottom row,
    // left before right), two profiles (left, right), two rails (upper, lower)
    // and one cladding.
    TInternalWandhalterlist& GetWandhalterlist() const { return *FWandhalterlist; }
    TInternalUKlist& GetUKlist() const { return *FUKlist; }
    TInternalSchienenlist& GetSchienenlist() const { return *FSchienenlist; }
    TInternalBekleidunglist& GetBekleidunglist() const { return *FBekleidunglist; }

    // The default plug selection: comma text of the GUIDs at the 0-based catalog
    // positions 2, 3, 6 and 7 that exist.
    static std::string DefaultDuebelauswahl(const std::vector<std::string>& CatalogGUIDs);

  private:
    const TDBFassadenDuebellist* FPlugCatalog = nullptr;
    std::unique_ptr<TInternalWandhalterlist> FWandhalterlist;
    std::unique_ptr<TInternalUKlist> FUKlist;
    std::unique_ptr<TInternalSchienenlist> FSchienenlist;
    std::unique_ptr<TInternalBekleidunglist> FBekleidunglist;
};

// Root node -3 "Materials": base material and thicknesses.
class TMaterialsParameter : public TSection<TMaterialsParameter> {
  public:
    static constexpr TTextProperty Untergrund{1};
    static constexpr TTextProperty UntergrundDetail{2};
    static constexpr TIntProperty DickeUntergrund{3, 0, 240};
    static constexpr TIntProperty DickeToleranz{4, 0, 0};
    static constexpr TIntProperty DickeAnbauteil{5, 0, 10};
    static constexpr TBoolProperty FugenSichtbar{8, false, true};

    using TTypedView::TTypedView;
    void SetDefaults() override;

    std::string GetUntergrund() const { return Get(Untergrund); }
    void SetUntergrund(const std::string& Value) { Change(Untergrund, Value); }
    std::string GetUntergrundDetail() const { return Get(UntergrundDetail); }
    void SetUntergrundDetail(const std::string& Value) { Change(UntergrundDetail, Value); }
    int32_t GetDickeUntergrund() const { return Get(DickeUntergrund); }
    void SetDickeUntergrund(int32_t Value) { Change(DickeUntergrund, Value); }
    int32_t GetDickeToleranz() const { return Get(DickeToleranz); }
    void SetDickeToleranz(int32_t Value) { Change(DickeToleranz, Value); }
    int32_t GetDickeAnbauteil() const { return Get(DickeAnbauteil); }
    void SetDickeAnbauteil(int32_t Value) { Change(DickeAnbauteil, Value); }
    bool GetFugenSichtbar() const { return Get(FugenSichtbar); }
    void SetFugenSichtbar(bool Value) { Change(FugenSichtbar, Value); }

    // Characteristic cube strength in N/mm² of the stored concrete class; 15 for
    // C12/15, any masonry grade, an unknown detail or none.
    int32_t GetBetonWuerfelfestigkeit() const;
};

// Wind suction and pressure [kN/m²], as the load section stores them (Windsog, Winddruck) and
// the wind computation answers them.
struct TWindlast {
    double Suction = 0;   // positive for suction
    double Pressure = 0;
};

// Root node -4 "Belastung": single-anchor loads, temperature range and wind.
class TBelastungsParameter : public TSection<TBelastungsParameter> {
  public:
    static constexpr TDoubleProperty Nd{1, 0.0, 0.0};
    static constexpr TDoubleProperty Lastkomponente2{2, 0.0, 0.0};
    static constexpr TDoubleProperty Vd{3, 0.0, 0.0};
    static constexpr TDoubleProperty Lastkomponente4{4, 0.0, 0.0};
    static constexpr TDoubleProperty Md{5, 0.0, 0.0};
    static constexpr TDoubleProperty Lastkomponente6{6, 0.0, 0.0};
    static constexpr TIntProperty KurzzeitTemperatur{7, 0, 40};
    static constexpr TIntProperty LangzeitTemperatur{8, 0, 24};
    static constexpr TDoubleProperty Windsog{11, 0.0, 0.0};
    static constexpr TBoolProperty WindManuell{12, true, true};
    static constexpr TTextProperty PLZ{13};
    static constexpr TIntProperty Windlastzone{14, 1, 1};
    static constexpr TIntProperty Fassadenbereich{15, 1, 1};
    static constexpr TDoubleProperty Einbauhoehe{16, 0.0, 0.0};
    static constexpr TIntProperty Gelaendekategorie{17, 0, 0};
    static constexpr TIntProperty HoeheNN{18, 0, 0};
    static constexpr TBoolProperty GeringesCp{20, false, false};
    static constexpr TDoubleProperty Winddruck{21, 0.0, 0.0};

    using TTypedView::TTypedView;
    void SetDefaults() override;

    double GetNd() const { return Get(Nd); }
    void SetNd(double Value) { Change(Nd, Value); }
    double GetLastkomponente2() const { return Get(Lastkomponente2); }
    void SetLastkomponente2(double Value) { Change(Lastkomponente2, Value); }
    // Stored shear component; the single-anchor page shows its negation as V_d.
    double GetVd() const { return Get(Vd); }
    void SetVd(double Value) { Change(Vd, Value); }
    double GetLastkomponente4() const { return Get(Lastkomponente4); }
    void SetLastkomponente4(double Value) { Change(Lastkomponente4, Value); }
    double GetMd() const { return Get(Md); }
    void SetMd(double Value) { Change(Md, Value); }
    void SetLastkomponente6(double Value) { Change(Lastkomponente6, Value); }
    int32_t GetKurzzeitTemperatur() const { return Get(KurzzeitTemperatur); }
    void SetKurzzeitTemperatur(int32_t Value) { Change(KurzzeitTemperatur, Value); }
    void SetLangzeitTemperatur(int32_t Value) { Change(LangzeitTemperatur, Value); }
    double GetWindsog() const { return Get(Windsog); }
    void SetWindsog(double Value) { Change(Windsog, Value); }
    bool IsWindManuell() const { return Get(WindManuell); }
    void SetWindManuell(bool Value) { Change(WindManuell, Value); }
    std::string GetPLZ() const { return Get(PLZ); }
    void SetPLZ(const std::string& Value) { Change(PLZ, Value); }
    // Wind zone 1 to 4; anything else is stored and read as zone 1.
    int32_t GetWindlastzone() const;
    void SetWindlastzone(int32_t Value);
    TFassadenbereich GetFassadenbereich() const;
    void SetFassadenbereich(TFassadenbereich Value);
    double GetEinbauhoehe() const { return Get(Einbauhoehe); }
    void SetEinbauhoehe(double Value) { Change(Einbauhoehe, Value); }
    TGelaendekategorie GetGelaendekategorie() const;
    // The one setter of the input sections that does not notify.
    void SetGelaendekategorie(TGelaendekategorie Value);
    int32_t GetHoeheNN() const { return Get(HoeheNN); }
    void SetHoeheNN(int32_t Value) { Change(HoeheNN, Value); }
    bool GetGeringesCp() const { return Get(GeringesCp); }
    void SetGeringesCp(bool Value) { Change(GeringesCp, Value); }
    double GetWinddruck() const { return Get(Winddruck); }
    void SetWinddruck(double Value) { Change(Winddruck, Value); }
};

// Root node -5 "Geometrie": edge distances, building, panels, reveals and the
// spacing of the substructure. Lengths in mm unless said.
class TGeometrieParameter : public TSection<TGeometrieParameter> {
  public:
    static constexpr TIntProperty CLinks{1, 0, 1000};
    static constexpr TIntProperty CRechts{2, 0, 1000};
    static constexpr TIntProperty CUnten{3, 0, 1000};
    static constexpr TIntProperty COben{4, 0, 1000};
    static constexpr TBoolProperty RandLinks{5, false, false};
    static constexpr TBoolProperty RandRechts{6, false, false};
    static constexpr TBoolProperty RandUnten{7, false, false};
    static constexpr TBoolProperty RandOben{8, false, false};
    static constexpr TBoolProperty Flag10{10, false, true};
    static constexpr TIntProperty Value11{11, 0, 0};
    static constexpr TDoubleProperty Gebaeudebreite{14, 0.0, 10.0};  // m
    static constexpr TDoubleProperty Gebaeudehoehe{15, 0.0, 10.0};   // m
    static constexpr TDoubleProperty Gebaeudetiefe{16, 0.0, 10.0};   // m
    static constexpr TIntProperty AbstandX{17, 0, 600};
    static constexpr TIntProperty AbstandY{18, 0, 600};
    static constexpr TIntProperty BreiteBekleidung{21, 0, 1000};
    static constexpr TIntProperty HoeheBekleidung{22, 0, 1000};
    static constexpr TIntProperty DickeBekleidung{23, 0, 30};
    static constexpr TIntProperty AL{26, 0, 500};
    static constexpr TIntProperty AH{27, 0, 500};
    static constexpr TIntProperty LaengeUK{28, 0, 3000};
    static constexpr TIntProperty ArL{30, 0, 250};
    static constexpr TIntProperty ArH{31, 0, 250};
    static constexpr TBoolProperty SturzPlatte{32, false, false};
    static constexpr TBoolProperty LeibungLinks{33, false, false};
    static constexpr TBoolProperty LeibungRechts{34, false, false};
    static constexpr TIntProperty LeibungTiefe{35, 0, 200};
    static constexpr TIntProperty Spalt{36, 0, 1};
    static constexpr TIntProperty WinkelB2{37, 40, 40};
    static constexpr TIntProperty Lagerung{38, 0, 1};
    // Missing: the thickness of the mother panel (id 23).
    static constexpr TIntProperty LeibungDicke{39, 0, 30};
    static constexpr TIntProperty SpaltLeibung{42, 0, 1};
    static constexpr TIntProperty WinkelA{43, 40, 40};
    static constexpr TIntProperty WinkelB1{44, 40, 40};
    static constexpr TDoubleProperty WinkelCq{45, 1.2, 1.2};  // MN/m

    using TTypedView::TTypedView;
    void SetDefaults() override;

    int32_t GetCLinks() const { return Get(CLinks); }
    void SetCLinks(int32_t Value) { Change(CLinks, Value); }
    int32_t GetCRechts() const { return Get(CRechts); }
    void SetCRechts(int32_t Value) { Change(CRechts, Value); }
    int32_t GetCUnten() const { return Get(CUnten); }
    void SetCUnten(int32_t Value) { Change(CUnten, Value); }
    int32_t GetCOben() const { return Get(COben); }
    void SetCOben(int32_t Value) { Change(COben, Value); }
    bool HasRandLinks() const { return Get(RandLinks); }
    void SetHasRandLinks(bool Value) { Change(RandLinks, Value); }
    bool HasRandRechts() const { return Get(RandRechts); }
    void SetHasRandRechts(bool Value) { Change(RandRechts, Value); }
    bool HasRandUnten() const { return Get(RandUnten); }
    void SetHasRandUnten(bool Value) { Change(RandUnten, Value); }
    bool HasRandOben() const { return Get(RandOben); }
    void SetHasRandOben(bool Value) { Change(RandOben, Value); }
    bool GetFlag10() const { return Get(Flag10); }
    void SetFlag10(bool Value) { Change(Flag10, Value); }
    int32_t GetValue11() const { return Get(Value11); }
    void SetValue11(int32_t Value) { Change(Value11, Value); }
    double GetGebaeudebreite() const { return Get(Gebaeudebreite); }
    void SetGebaeudebreite(double Value) { Change(Gebaeudebreite, Value); }
    double GetGebaeudehoehe() const { return Get(Gebaeudehoehe); }
    void SetGebaeudehoehe(double Value) { Change(Gebaeudehoehe, Value); }
    double GetGebaeudetiefe() const { return Get(Gebaeudetiefe); }
    void SetGebaeudetiefe(double Value) { Change(Gebaeudetiefe, Value); }
    int32_t GetAbstandX() const { return Get(AbstandX); }
    void SetAbstandX(int32_t Value) { Change(AbstandX, Value); }
    int32_t GetAbstandY() const { return Get(AbstandY); }
    void SetAbstandY(int32_t Value) { Change(AbstandY, Value); }
    int32_t GetBreiteBekleidung() const { return Get(BreiteBekleidung); }
    void SetBreiteBekleidung(int32_t Value) { Change(BreiteBekleidung, Value); }
    int32_t GetHoeheBekleidung() const { return Get(HoeheBekleidung); }
    void SetHoeheBekleidung(int32_t Value) { Change(HoeheBekleidung, Value); }
    int32_t GetDickeBekleidung() const { return Get(DickeBekleidung); }
    void SetDickeBekleidung(int32_t Value) { Change(DickeBekleidung, Value); }
    int32_t GetAL() const { return Get(AL); }
    void SetAL(int32_t Value) { Change(AL, Value); }
    int32_t GetAH() const { return Get(AH); }
    void SetAH(int32_t Value) { Change(AH, Value); }
    int32_t GetLaengeUK() const { return Get(LaengeUK); }
    void SetLaengeUK(int32_t Value) { Change(LaengeUK, Value); }
    int32_t GetArL() const { return Get(ArL); }
    void SetArL(int32_t Value) { Change(ArL, Value); }
    int32_t GetArH() const { return Get(ArH); }
    void SetArH(int32_t Value) { Change(ArH, Value); }
    bool HasSturzPlatte() const { return Get(SturzPlatte); }
    void SetHasSturzPlatte(bool Value) { Change(SturzPlatte, Value); }
    bool HasLeibungLinks() const { return Get(LeibungLinks); }
    void SetHasLeibungLinks(bool Value) { Change(LeibungLinks, Value); }
    bool HasLeibungRechts() const { return Get(LeibungRechts); }
    void SetHasLeibungRechts(bool Value) { Change(LeibungRechts, Value); }
    int32_t GetLeibungTiefe() const { return Get(LeibungTiefe); }
    void SetLeibungTiefe(int32_t Value) { Change(LeibungTiefe, Value); }
    int32_t GetSpalt() const { return Get(Spalt); }
    void SetSpalt(int32_t Value) { Change(Spalt, Value); }
    int32_t GetWinkelB2() const { return Get(WinkelB2); }
    void SetWinkelB2(int32_t Value) { Change(WinkelB2, Value); }
    // True exactly when the stored bearing code is 2.
    bool IsLagerungUngleichmaessig() const;
    void SetLagerung(TLagerungsart Value);
    int32_t GetLeibungDicke() const;
    void SetLeibungDicke(int32_t Value) { Change(LeibungDicke, Value); }
    int32_t GetSpaltLeibung() const { return Get(SpaltLeibung); }
    void SetSpaltLeibung(int32_t Value) { Change(SpaltLeibung, Value); }
    int32_t GetWinkelA() const { return Get(WinkelA); }
    void SetWinkelA(int32_t Value) { Change(WinkelA, Value); }
    int32_t GetWinkelB1() const { return Get(WinkelB1); }
    void SetWinkelB1(int32_t Value) { Change(WinkelB1, Value); }
    double GetWinkelCq() const { return Get(WinkelCq); }
    void SetWinkelCq(double Value) { Change(WinkelCq, Value); }

    // Derived values; nothing of their own is stored.
    // Panels along one support profile: (length - 1) div panel height + 1; 0 without a panel height.
    int32_t GetPlattenJeUK() const;
    // Bracket spacings along one support profile: (length - 1) div vertical distance; 0 without a distance.
    int32_t GetHalterabstaendeJeUK() const;
    int32_t GetLeibungHoehe() const { return GetHoeheBekleidung(); }
    int32_t GetSturzBreite() const { return GetBreiteBekleidung(); }
    // Edge distances b_rH and b_rL of the cladding checks, 0.2 of the panel height and width, mm.
    double GetBrH() const { return 0.2 * GetHoeheBekleidung(); }
    double GetBrL() const { return 0.2 * GetBreiteBekleidung(); }
    bool IsNurLeibungRechts() const { return HasLeibungRechts() && !HasLeibungLinks(); }
    bool HasLeibungOderSturz() const { return HasLeibungLinks() || HasLeibungRechts() || HasSturzPlatte(); }
    // Lever ratios of the reveal angle.
    double GetLeverRatioW1() const;
    double GetLeverRatioW2() const;
    double GetLeverRatioG2() const;
};

}  // namespace zeth
