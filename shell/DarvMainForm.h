// The application's main window: the ribbon over the page area in which one page form is shown
// at a time. It owns, from its start-up to its destruction, the settings and the page forms; its
// start-up fills the session it is given with the text source, the catalogs and the document.
//
// The code is split by topic: DarvMainForm.cpp (creation, start-up, closing, page switching),
// MainFormRibbon.cpp (the ribbon's layout and the handlers of its controls),
// MainFormTranslate.cpp (texts of every element after a change of language),
// MainFormPages.cpp (the page forms and everything the ribbon asks of them).
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

namespace zeth {

class IFileDialogs;
class TAnchorActions;
class TMainFormPages;
class TMyApplicationSettings;
class TNumberEdit;
class TProjectSession;
class TProjectDocuments;
class TRibbon;
class TRibbonGroup;
class TRuntimeparameter;
class TUserSettings;

class TDarvMainForm : public QMainWindow {
    Q_OBJECT

  public:
    // Ribbon tabs.
    enum TTab : int { TabProject = 0, TabInput = 1, TabResults = 2, TabView = 3, TabDocuments = 4, TabExchange = 5 };

    // Creates the form (its creation handler): ribbon, actions, dialogs, theme. Session outlives
    // the form.
    explicit TDarvMainForm(TProjectSession& Session, QWidget* Parent = nullptr);
    // Frees the pages and the settings; the session keeps the document, catalogs and texts.
    ~TDarvMainForm() override;

    TProjectSession& Session() const { return FSession; }

    void SetIsLocal(bool Value) { FIsLocal = Value; }
    bool IsLocal() const { return FIsLocal; }
    // Start-up after creation; on a missing text module it reports and sets StartupFailed.
    void Startup(int32_t LanguageCode);
    bool StartupFailed() const { return FStartupFailed; }

    // Documents.
    bool AskSaveChanges();
    void OpenProject(const std::string& FileName);
    void ShowParameters();
    void SetFormCaption(const QString& Value);
    void LoadRecentItems();
    void TrimRecentItems();
    void ForgetRecentItem(const std::string& FileName);
    void SwitchLanguage(bool English);
    void ChooseLanguage(bool English);
    void TranslateUI();
    // The document's change handler: the results are dropped.
    void ClearResults();
    // Replaces the file dialogs (tests script them).
    void SetFileDialogs(std::unique_ptr<IFileDialogs> Dialogs);

    // Ribbon values.
    void ShowAnchorSelection();
    std::string CheckedAnchorIds() const;
    void UpdateAnchorAllCheck();
    void FillAnchorAction(int Index, QAction* Action);
    void ShowBaseMaterial();
    void ShowBaseMaterialDetail();
    void ShowMemberThickness();
    // The whole millimetres in Text: its decimal digits in their order, at most 500 (0 without
    // digits), where a comma or a point is the decimal separator and only zeros may follow it;
    // nothing for a text with a fraction or a second separator.
    static std::optional<int32_t> ParseMemberThickness(const QString& Text);
    void UpdateSelectAll();
    void SetSelectWHChecked(bool Value);
    void SetSelectUKChecked(bool Value);
    void SetSelectSchieneChecked(bool Value);
    void SetSelectBekleidungChecked(bool Value);

    // Callbacks of the pages.
    void DoSelectCAD(int Tag);
    void DoJumpToError(int Category);
    void EnableDetails();

    // Page switching: the page shown for a tab (nullptr when its slot is empty).
    QWidget* PageOfTab(int Tab) const;
    QWidget* CurrentPage() const { return FCurrentPage; }
    void RibbonMainTabChange(int NewIndex, int OldIndex);

    TRibbon* Ribbon() const { return RibbonMain; }
    TMainFormPages& Pages() const { return *FPages; }
    TProjectDocuments* Documents() const { return FDocuments.get(); }
    TMyApplicationSettings* Settings() const { return FSettings.get(); }

    // Ribbon and components, named as the handlers and translation refer to them.
    TRibbon* RibbonMain = nullptr;
    QFrame* pnlMain = nullptr;
    TRibbonGroup* RibbonGroupProjectInfo = nullptr;
    TRibbonGroup* RibbonGroupBemessung = nullptr;
    TRibbonGroup* RibbonGroupLanguages = nullptr;
    TRibbonGroup* RibbonGroupDarvInfo = nullptr;
    TRibbonGroup* RibbonGroupUntergrund = nullptr;
    TRibbonGroup* RibbonGroupToleranzausgleich = nullptr;
    TRibbonGroup* RibbonGroupDuebelmaterial = nullptr;
    TRibbonGroup* RibbonGroupBerechnung = nullptr;
    TRibbonGroup* RibbonGroupPrintPreview = nullptr;
    TRibbonGroup* RibbonGroupAnzeigemodus = nullptr;
    TRibbonGroup* RibbonGroupSichtbarkeiten = nullptr;
    TRibbonGroup* RibbonGroupHinterschnittduebel = nullptr;
    TRibbonGroup* RibbonGroupFassadenduebel = nullptr;
    TRibbonGroup* RibbonGroupExportImport = nullptr;
    TRibbonGroup* RibbonGroupExportSelection = nullptr;

    QAction* actExit = nullptr;
    QAction* actNew = nullptr;
    QAction* actOpen = nullptr;
    QAction* actSave = nullptr;
    QAction* actFassadenbemessung = nullptr;
    QAction* actEinzelduebel = nullptr;
    QAction* actLang = nullptr;
    QAction* actLangCategory = nullptr;
    QAction* actLangDEU = nullptr;
    QAction* actLangGBR = nullptr;
    QAction* actUpdate = nullptr;
    QAction* actHome = nullptr;
    QAction* actInfo = nullptr;
    QAction* actFugenSichtbar = nullptr;
    std::array<QAction*, 8> actDuebel{};
    QAction* actDuebelAll = nullptr;
    QAction* actMaterialVerzinkt = nullptr;
    QAction* actMaterialEdelstahl = nullptr;
    QAction* actCalc = nullptr;
    QAction* actDetails = nullptr;
    QAction* actPrintPreview = nullptr;
    QAction* actAnsichtWireFrame = nullptr;
    QAction* actAnsichtShaded = nullptr;
    QAction* actAnsichtUK = nullptr;
    QAction* actAnsichtWandhalter = nullptr;
    QAction* actAnsichtHS = nullptr;
    QAction* actAnsichtSchienen = nullptr;
    QAction* actAnsichtBekleidung = nullptr;
    // The approval documents: undercut anchor English and German, facade anchor English and German.
    std::array<QAction*, 4> actDocuments{};
    QAction* actLoadItems = nullptr;
    QAction* actSaveItems = nullptr;
    QAction* actSelectWH = nullptr;
    QAction* actSelectUK = nullptr;
    QAction* actSelectSchiene = nullptr;
    QAction* actSelectBekleidung = nullptr;
    QAction* actSelectAll = nullptr;

    QComboBox* rcmbUntergrund = nullptr;
    QComboBox* rcmbUntergrundDetail = nullptr;
    QComboBox* rcmbDickeUntergrund = nullptr;
    QComboBox* rcmbTemperaturbereich = nullptr;
    TNumberEdit* JvValidateEditDickeToleranz = nullptr;
    QToolButton* btnHome = nullptr;
    QToolButton* btnLoadItems = nullptr;
    QToolButton* btnSaveItems = nullptr;

    // The PDF file names of the approval documents, in the order of actDocuments.
    static const std::array<const char*, 4> ApprovalDocuments;

  signals:
    // The form has closed (settings and recent list written).
    void Closed();

  protected:
    bool event(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    // MainFormRibbon.cpp
    void CreateActions();
    void CreateRibbon();
    void ConnectActions();
    void SetDefaultAnchorChecks();
    void actNewExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actLangDEUExecute();
    void actLangGBRExecute();
    void actFassadenbemessungExecute();
    void actEinzelduebelExecute();
    void actInfoExecute();
    void actHomeExecute();
    void actDocumentExecute(size_t Index);
    void actDuebelExecute();
    void actDuebelAllExecute();
    void actFugenSichtbarExecute();
    void actPrintPreviewExecute();
    void actSelectExecute(QAction* Action, int Kind);
    void actSelectAllExecute();
    void rcmbUntergrundChange();
    void rcmbUntergrundDetailChange();
    void rcmbDickeUntergrundChange();
    void rcmbDickeUntergrundEnter();
    void rcmbDickeUntergrundExit();
    void rcmbTemperaturbereichChange();
    void ToleranzEnter();
    void ToleranzExit();
    void SetSelectChecked(QAction* Action, bool Value);
    // Selects Index on the ribbon; when it is selected already the tab is entered again.
    void SelectTab(int Index);

    // MainFormPages.cpp: everything that reaches the page forms.
    void CreatePages();
    void TranslatePages();
    void DestroyPages();
    QWidget* DesignPage() const;
    bool IsDesignPage(const QWidget* Page) const;
    void EnterResultsTab();
    void ClearResultsPage();
    void actCalcExecute();
    void SetRenderMode(int Mode);
    void ApplyFacadeVisibility();
    void ForwardWheel(QWheelEvent* Event);
    void HighlightShownDrawing(int Id);
    void ClearShownHighlight();
    void RefreshShownDesignPage(bool Send);
    void ShowTfix();
    void ImportParts();
    void ExportParts();
    void CheckPartKind(int Kind, bool Checked);

    // DarvMainForm.cpp
    void AddPage(QWidget* Page);
    // Painting of the window waits while a page switch runs and until the shown page's pending
    // refresh has run (PaintShownPageWhenRefreshed).
    bool PaintingHeldBack() const;
    void PaintShownPageWhenRefreshed();
    void ReleasePaintingWhenDone();
    void ShowPage(QWidget* Page);
    void HidePage();
    QString Text(int32_t Id) const;

    std::unique_ptr<TMainFormPages> FPages;
    QWidget* FCurrentPage = nullptr;
    std::unique_ptr<TMyApplicationSettings> FSettings;
    bool FIsLocal = true;
    bool FStartupFailed = false;
    bool FCreating = true;
    // The member thickness stored when the combo was entered or last showed the document's value;
    // whether the user changed the combo's text since it showed that value.
    int32_t FThicknessBeforeEdit = 0;
    bool FThicknessEdited = false;
    bool FClosed = false;
    // A page switch is under way; the page whose refresh the painting waits for; a held-back
    // paint is due.
    bool FSwitching = false;
    QPointer<QWidget> FAwaitedRefresh;
    bool FPaintingHeld = false;
    std::unique_ptr<TUserSettings> FRegistry;
    TProjectSession& FSession;
    // The session's document once the start-up made it.
    TRuntimeparameter* FDocument = nullptr;
    std::unique_ptr<IFileDialogs> FFileDialogs;
    std::unique_ptr<TProjectDocuments> FDocuments;
    std::unique_ptr<TAnchorActions> FAnchorActions;
    QActionGroup* FDesignModes = nullptr;
    QActionGroup* FRenderModes = nullptr;
    QActionGroup* FLanguages = nullptr;
};

}  // namespace zeth
