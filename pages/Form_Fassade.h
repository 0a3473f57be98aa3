// The input page of a facade design: seven collapsible category panels with the fields of loads,
// fastening, cladding, reveal panels, wall brackets, support profiles and rails on the left; the
// facade drawing with its view buttons and a warning marker listing failed input checks on the
// right. A field stores its value in the project document when it is left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "drawings/DrawingSources.h"
#include "pages/FieldTable.h"
#include "pages/GrafikPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zeth {

class TCategoryPanel;
class TCategoryPanelGroup;
class TCustomGrafik_Fassade;
class TDataModuleGeneral;
class TErrorInfo;
class TGetResources;
class TFieldBinder;
class TNumberEdit;
class TRuntimeparameter;

// What entering a field or storing its value sets off on the facade page.
enum TFassadeAction : uint32_t {
    faPostRefresh = 1,        // post WM_REFRESHPAGE
    faSetWindManuell = 2,     // typed wind values are manual
    faShowInputErrors = 4,    // run the input checks of the warning marker
    faRecomputeAL = 8,        // a_L := width - 2 a_rL
    faRecomputeAH = 16,       // a_H := height - 2 a_rH
    faShowLeibungDicke = 32,  // show the reveal thickness again
    faRecomputeWind = 64,     // recompute the wind unless it is typed by hand
};

// The category panels in their order (their tab order).
enum TFassadePanel : int32_t {
    PanelBelastung = 0,
    PanelGeometrie = 1,
    PanelBekleidung = 2,
    PanelLeibung = 3,
    PanelWandhalter = 4,
    PanelUK = 5,
    PanelSchienen = 6,
};

// The project parts the page's part buttons choose.
enum class TPartSlot {
    Bekleidung,
    Wandhalter1,
    Wandhalter2,
    Wandhalter3,
    Wandhalter4,
    UKLinks,
    UKRechts,
    Schienen
};

// The number fields of the facade page.
const TFieldTable& FassadeFieldTable();

// The panel of an input-check category (1 load, 2 cladding, 3 rails, 4 support profiles, 5 wall
// brackets, 6 geometry, 7 reveal); -1 for any other category.
int32_t PanelOfCategory(int32_t Category);

class TfrmFassade : public TGrafikPage {
    Q_OBJECT

  public:
    // Document and Texts (also those of the wind-load assistant) outlive the page.
    // Sources: what the page's drawing reads besides the document; its named materials also go to
    // the wind-load assistant.
    TfrmFassade(TRuntimeparameter& Document, const TGetResources& Texts, const TDrawingSources& Sources = {},
                QWidget* Parent = nullptr);
    ~TfrmFassade() override;

    void TranslateUI();
    // Fills every field from the document, opens the remembered panel and asks for a redraw.
    void FormShow() override;
    void ShowInputErrors();
    void RecomputeWind();
    void EnableRevealFields(bool Value);
    void DoObjectClick(int32_t Tag);
    void WMRefreshPage() override;

    // The panel the page opens when it is shown next; doubles as the open panel.
    TCategoryPanel* PanelToOpen() const { return FPanelToOpen; }
    void SetPanelToOpen(TCategoryPanel* Panel) { FPanelToOpen = Panel; }
    TCategoryPanel* Panel(int32_t Index) const;
    // The handler of every panel's opening: keeps one panel open and scrolls it into view.
    void ctgrypnlBelastungExpand(TCategoryPanel* Sender);

    // The drawing, or nullptr when no drawing could be made.
    TCustomGrafik_Fassade* Grafik() const { return FGrafik.get(); }
    TNumberEdit* Field(const char* Name) const;
    // The text of the warning marker: the failed input checks, empty when none failed.
    const QString& InputErrorText() const { return FInputErrorText; }
    // The application's error record (the session's ErrorInfo) the input checks write into;
    // nullptr, as long as there is none, gives them a record of their own.
    void SetErrorInfo(TErrorInfo* Value) { FErrorInfo = Value; }

    // Member thickness (4) and tolerance layer (5) clicked in the drawing.
    std::function<void(int32_t Tag)> OnSelectCAD;
    // Chooses a project part through its catalog editor; answers true when the part changed.
    // While it is not set the part buttons stay disabled.
    std::function<bool(TPartSlot Slot)> OnChoosePart;
    // Enables the part buttons after OnChoosePart was set.
    void EnablePartButtons();

    // Components.
    TCategoryPanelGroup* ctgrypnlgrpFassade;
    TCategoryPanel* ctgrypnlBelastung;
    TCategoryPanel* ctgrypnlGeometrie;
    TCategoryPanel* ctgrypnlBekleidung;
    TCategoryPanel* ctgrypnlLeibung;
    TCategoryPanel* ctgrypnlWandhalter;
    TCategoryPanel* ctgrypnlUK;
    TCategoryPanel* ctgrypnlSchienen;
    QLabel* lblLeftHeader;
    QPushButton* btnWindsogassistent;
    QLabel* lblWindsogManuell;
    QCheckBox* chkHasRandLinks;
    QCheckBox* chkHasRandRechts;
    QCheckBox* chkHasRandOben;
    QCheckBox* chkHasRandUnten;
    QPushButton* btnBekleidung;
    QLabel* lblBekleidungTyp;
    QLabel* lblaLValue;
    QLabel* lblaHValue;
    QCheckBox* chkGlmLagerung;
    QCheckBox* chkHasSturzPlatte;
    QCheckBox* chkHasLeibungLinks;
    QCheckBox* chkHasLeibungRechts;
    QPushButton* btnWandhalter[4];
    QLabel* lblWandhalter[4];
    QPushButton* btnUKLinks;
    QPushButton* btnUKRechts;
    QLabel* lblTypUKLinks;
    QLabel* lblTypUKRechts;
    QPushButton* btnSchienen;
    QLabel* lblTypSchienen;
    QWidget* Spacer3D0;
    QToolButton* ScreenTipError;

  private:
    void CreatePanels();
    void RunActions(uint32_t Actions);
    void EdgeClick(QCheckBox* Box, void (TGeometrieParameter::*Set)(bool), const char* Edit);
    void RandUntenClick();
    void RevealClick(QCheckBox* Box, void (TGeometrieParameter::*Set)(bool));
    void ShowPartNames();
    void ShowWindManuell();
    // Shows both stored wind values and runs the input checks.
    void ShowStoredWind();
    void ChoosePart(TPartSlot Slot);
    void btnWindsogassistentClick();
    void OpenPanelAndFocus(int32_t PanelIndex, QWidget* Field);

    TRuntimeparameter& FDocument;
    const TGetResources& FResources;
    const TDataModuleGeneral* FMaterials;
    std::unique_ptr<TCustomGrafik_Fassade> FGrafik;
    TFieldBinder* FFields;
    TCategoryPanel* FPanelToOpen = nullptr;
    QString FInputErrorText;
    TErrorInfo* FErrorInfo = nullptr;
};

}  // namespace zeth
