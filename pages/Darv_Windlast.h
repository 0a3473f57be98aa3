// The wind-load assistant: a modal dialog that collects the building and site data of the wind
// computation (building size, installation height, facade area, wind zone typed or found by
// postal code, terrain category, altitude, reduced suction coefficient), stores each input as it
// is left or changed, and shows the resulting wind suction and pressure. Its right half explains
// the field being edited: the wind-zone map, the building drawing, the postal-code table or the
// terrain categories. The caller reads Windsog and Winddruck after OK.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

#include "pages/FieldTable.h"
#include "project/TextLookup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;

namespace zeth {

class TCustomGrafik_3D;
class TDataModuleGeneral;
class TFieldBinder;
class TGetResources;
class TGrafikViewButtons;
class TNumberEdit;
class TRuntimeparameter;
class TPLZTableModel;
class TRotationControl;

// What entering or storing a field of the assistant sets off.
enum TWindlastAction : uint32_t {
    waPostRefresh = 1,
    waUpdateWindlast = 2,
    waFillFassadenbereich = 4,
    waShowGeometryPage = 8,  // show the building drawing
    waZoomExtents = 16,
    waLowerEinbauhoehe = 32,  // an installation height above the building comes down to it
};

// The text shown when a postal code's wind zone is not known.
inline constexpr int32_t TextUnknownWindzone = 23063;

const TFieldTable& WindlastFieldTable();

class TfrmWindlast : public QDialog {
    Q_OBJECT

  public:
    // Document and Texts (the texts, the message captions and the installation's folders) outlive
    // the dialog.
    // Materials: the named materials the page's drawing shows (nullptr: plain colours).
    TfrmWindlast(TRuntimeparameter& Document, const TGetResources& Texts,
                 const TDataModuleGeneral* Materials = nullptr, QWidget* Parent = nullptr);
    ~TfrmWindlast() override;

    void TranslateUI();
    void FormShow();
    // Computes wind suction and pressure from the document and shows them.
    void UpdateWindlast();
    void FillFassadenbereich();
    void FillWindlastzonen();
    void WMRefreshPage();
    void DoObjectClick(int32_t Tag);
    TNumberEdit* Field(const char* Name) const;
    TCustomGrafik_3D* Grafik() const { return FGrafik.get(); }
    TPLZTableModel* PLZModel() const { return FPLZModel; }

    // The results of the last computation, kN/m².
    double Windsog = 0;
    double Winddruck = 0;

    QLabel* lblWindlastermittlung;
    QRadioButton* rbPLZ;
    QLineEdit* JvValidateEditPLZ;
    QRadioButton* rbWindlastzone;
    QComboBox* cmbWindlastzone;
    QLabel* lblGelaendekategorie;
    QComboBox* cmbGelaendekategorie;
    QLabel* lblHoeheNN;
    QLabel* lblGebaeude;
    QLabel* lblBauteil;
    QComboBox* cmbFassadenbereich;
    QCheckBox* chkGeringesCp;
    QLabel* lblResultierendeWindlastHeader;
    QLabel* lblResultierendeWindlastValue;
    QLabel* lblResultierenderWinddruckValue;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QStackedWidget* pgcRight;
    QWidget* tsWindzonen;
    QWidget* tsGebaudegeometrie;
    QWidget* tsPLZ;
    QWidget* tsGelaendekategorie;
    QTreeView* vstPLZList;
    QWidget* pnlGraphicBG;
    TGrafikViewButtons* PanelCAD3DControls;
    QLabel* lblG[4];
    QPlainTextEdit* mmoG[4];

  public slots:
    void done(int Result) override;

  protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

  private:
    QWidget* CreateInputs();
    QWidget* CreatePages();
    void RunActions(uint32_t Actions);
    void rbPLZClick();
    void rbWindlastzoneClick();
    void cmbWindlastzoneChange(int Index);
    void cmbGelaendekategorieChange(int Index);
    void cmbFassadenbereichChange(int Index);
    void JvValidateEditPLZExit(Qt::FocusReason Reason);
    void vstPLZListFocusChanged(const QModelIndex& Current);
    void SelectFirstPLZRow();
    void UnknownWindzone(const QString& PLZ);
    // The controls whose focus and keys the dialog watches.
    std::array<QWidget*, 4> WatchedWidgets() const;

    TRuntimeparameter& FDocument;
    const TGetResources& FResources;
    TTextLookup FTexts;
    const TDataModuleGeneral* FMaterials;
    std::unique_ptr<TRotationControl> FRotation;
    std::unique_ptr<TCustomGrafik_3D> FGrafik;
    TFieldBinder* FFields;
    TPLZTableModel* FPLZModel;
    bool FClosing = false;
    bool FWritingPLZ = false;
    // The postal code in the edit was typed or picked from the table since the stored one was shown.
    bool FPLZChosen = false;
};

}  // namespace zeth
