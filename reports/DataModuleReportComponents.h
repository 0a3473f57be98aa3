// What the chapter builders write into the report besides rows: the captions of labels, the lines
// of memos, which sub-reports and regions are shown, the pictures of the input chapters and the
// colours of the utilisation table. The layout takes these over after every rebuild, so the
// builders never touch a layout component and run without one.
#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

namespace zeth {

// A memo: lines added and cleared by code.
struct TMemoLines {
    std::vector<std::string> Lines;

    void Clear() { Lines.clear(); }
    void Add(std::string Line) { Lines.push_back(std::move(Line)); }
    bool HasLines() const { return !Lines.empty(); }
    // Replaces every line by the lines of Text, broken at line feeds (a carriage return before a
    // line feed belongs to the break); an empty text leaves no line, a final break adds none.
    void SetText(const std::string& Text);
};

// Label captions, named after their layout components.
struct TReportLabels {
    // Header, footer and project data.
    std::string pplabelHeaderProjektbezeichnungValue, pplabelVersion;
    std::string ppLabelProjektinfo, pplabelErsteller, pplabelName, pplabelErstellerValue, pplabelDatum,
        pplabelDatumValue;
    std::string pplabelProjektdaten, pplabelBezeichnung, pplabelBezeichnungValue, pplabelProjektdatenAdresse;
    std::string pplabelPlaner, pplabelPlanerAdresse, pplabelHinweise;
    // Input chapters.
    std::string pplabelUntergrund, pplabelEinzelduebelHeader, pplabelGeometrie, pplabelBelastung;
    std::string pplabelFassadeHeader, pplabelWindlastHeader, pplabelFassadeGebaeude, pplabelBauteilHeader,
        pplabelFassadeGeometrieHeader, pplabelBekleidungHeader, pplabelSchienenHeader, pplabelProfileHeader,
        pplabelWandhalterHeader, pplabelWandhalterGleitpktHeader;
    // Anchor information block.
    std::string pplabelDuebelInfoName, pplabelDuebelInfoNameValue, pplabelDuebelInfoTyp, pplabelDuebelInfoTypValue,
        pplabelDuebelInfoMaterial, pplabelDuebelInfoMaterialvalue, pplabelDuebelInfoDM, pplabelDuebelInfoDMValue,
        pplabelDuebelInfoArtikelNr, pplabelDuebelInfoArtikelNrValue, pplabelDuebelInfoLaenge,
        pplabelDuebelInfoLaengevalue, pplabelDuebelInfoTfix, pplabelDuebelinfotfixvalue, pplabelDuebelinfoVE,
        pplabelDuebelInfoVEValue;
    // Result chapters.
    std::string pplabelErgebnisse, pplabelErgZusammenfassung, ppLabelKraftHS, pplabelBerechnungHS,
        ppLabelBerechnungFassade, ppLabelBerechnungAgraffe, pplabelETAG020;
};

struct TReportMemos {
    TMemoLines ppMemoKontakt1, ppMemoKontakt2;
    TMemoLines ppMemoProjetAdresseValue, ppMemoPlanerAdresseValue, ppMemoProjectHinweise;
    TMemoLines ppMemoWindlast;
    TMemoLines ppMemoErgZusammenfassung, ppMemoHSSummary, ppMemoErgFassadeSummary, ppMemoErgAgraffeSummary,
        ppMemoETAG020Summary;
    // Nothing fills the report's closing memo.
    TMemoLines ppMemoHinweise;
};

// Sub-reports and regions whose visibility the builders set; the others are always shown.
struct TReportVisibility {
    bool ppRegionProjektdaten2 = true, ppRegionProjektdaten3 = true, ppRegionHinweise = true;
    bool SubEinzelduebel = false, SubFassade = true;
    bool SubErgZusammenfassung = true, SubErgKraftHS_Main = true, SubErgebnisHS_Main = true,
         SubErgFassade_Main = true, SubErgAgraffe_Main = true;
    bool SubErgebnisHS = true, SubErgebnisHSlang = true, SubErgFassadeLang = true, SubErgAgraffeLang = true;
    bool SubDuebelInfo = false, subETAG020_lang = true, ppRegionETAG020 = true;
};

// Pictures that the builders place: the drawings of the input chapters and the article picture.
struct TReportImages {
    QImage ppImageEinzelduebel, ppImageFassadeGeometrie, ppImageDuebelInfo;
};

enum class TReportTextColour { Black, Red };

// Font colours of the three utilisation columns of the undercut-anchor table.
struct TReportTableColours {
    TReportTextColour ppDBTextNQuotient = TReportTextColour::Black;
    TReportTextColour ppDBTextVQuotient = TReportTextColour::Black;
    TReportTextColour ppDBTextInteraktion = TReportTextColour::Black;
};

}  // namespace zeth
