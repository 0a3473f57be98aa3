// The ribbon of the main form: its actions and controls, their layout on the six tabs, and the
// handlers of the controls that work on the document.
#include "shell/DarvMainForm.h"

#include "platform/Folders.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/ShellOpener.h"
#include "project/ApplicationSettings.h"
#include "project/DuebelCatalogs.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"
#include "reports/DataModuleReport.h"
#include "reports/Form_PrintPreview.h"
#include "reports/ReportViewer.h"
#include "shell/AnchorActions.h"
#include "shell/AboutBox.h"
#include "shell/MainFormReportContext.h"
#include "shell/ProjectDocuments.h"
#include "shell/Ribbon.h"
#include "shell/ShellResources.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace zeth {

// Builds the main form's ribbon and keeps its controls in step with the open document.
// CreateActions makes the actions, CreateRibbon places them and the input widgets on six tabs, and
// ConnectActions wires both to their handlers; each step uses what the step before made, so they
// must run in that order. Handlers write user changes into the document's parameter groups
// (Bemessung, Materials, Belastung) and refresh the shown page. The Show methods do the reverse,
// filling the controls from the document with their signals blocked. The member thickness combo
// keeps the value from before an edit across focus-in, every keystroke and focus-out.
// ApprovalDocuments holds the four file names that actDocuments shows and opens by index.
const std::array<const char*, 4> TDarvMainForm::ApprovalDocuments = {
    "Approval_Undercut_Anchor_EN.pdf", "Approval_Undercut_Anchor_DE.pdf", "Approval_Facade_Anchor_EN.pdf",
    "Approval_Facade_Anchor_DE.pdf"};

namespace {

// Language codes stored in the settings by ChooseLanguage: LanguageGerman for German,
// RibbonLanguageEnglish for English.
constexpr int32_t LanguageGerman = 1;
constexpr int32_t RibbonLanguageEnglish = 2;
// Upper limit in mm: ParseMemberThickness caps every value at it, and the refusal notice names it
// as the top of the range. MaxTolerance is the tolerance edit's maximum.
constexpr int32_t MaxMemberThickness = 500;
constexpr int32_t MaxTolerance = 200;

// NoInsert stops an editable combo from adding the typed text as a new item on Enter, so the
// thickness list keeps only the items code adds.
QComboBox* MakeCombo(QWidget* Parent, const char* Name, int Width, bool Editable) {
    auto* Combo = new QComboBox(Parent);
    Combo->setObjectName(QString::fromLatin1(Name));
    Combo->setEditable(Editable);
    Combo->setMinimumWidth(Width);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    return Combo;
}

}  // namespace

// Make creates each action with the main form as parent, using its name as both object name and
// text. Each QActionGroup makes its checkable actions exclusive: the design modes, the languages
// and the render modes.
void TDarvMainForm::CreateActions() {
    auto Make = [this](QAction*& Field, const char* Name, TShellIcon Icon, bool Checkable = false) {
        Field = new QAction(ShellIcon(Icon), QString::fromLatin1(Name), this);
        Field->setObjectName(QString::fromLatin1(Name));
        Field->setCheckable(Checkable);
    };
    Make(actExit, "actExit", TShellIcon::Exit);
    Make(actNew, "actNew", TShellIcon::New);
    Make(actOpen, "actOpen", TShellIcon::Open);
    Make(actSave, "actSave", TShellIcon::Save);
    actExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    actNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    actOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Make(actFassadenbemessung, "actFassadenbemessung", TShellIcon::Facade, true);
    Make(actEinzelduebel, "actEinzelduebel", TShellIcon::SingleAnchor, true);
    FDesignModes = new QActionGroup(this);
    FDesignModes->addAction(actFassadenbemessung);
    FDesignModes->addAction(actEinzelduebel);
    actFassadenbemessung->setChecked(true);
    Make(actLang, "actLang", TShellIcon::LanguageGerman);
    Make(actLangCategory, "actLangCategory", TShellIcon::LanguageGerman);
    Make(actLangDEU, "actLangDEU", TShellIcon::LanguageGerman, true);
    Make(actLangGBR, "actLangGBR", TShellIcon::LanguageEnglish, true);
    FLanguages = new QActionGroup(this);
    FLanguages->addAction(actLangDEU);
    FLanguages->addAction(actLangGBR);
    Make(actUpdate, "actUpdate", TShellIcon::Update);
    Make(actHome, "actHome", TShellIcon::Home);
    Make(actInfo, "actInfo", TShellIcon::Info);
    Make(actFugenSichtbar, "actFugenSichtbar", TShellIcon::Joints, true);
    // Names count from 1, so actDuebel[0] becomes actDuebel1.
    for (size_t i = 0; i < actDuebel.size(); ++i) {
        const std::string Name = "actDuebel" + std::to_string(i + 1);
        Make(actDuebel[i], Name.c_str(), TShellIcon::Anchor, true);
    }
    Make(actDuebelAll, "actDuebelAll", TShellIcon::AnchorAll, true);
    Make(actMaterialVerzinkt, "actMaterialVerzinkt", TShellIcon::Anchor);
    Make(actMaterialEdelstahl, "actMaterialEdelstahl", TShellIcon::Anchor);
    Make(actCalc, "actCalc", TShellIcon::Calculate);
    Make(actDetails, "actDetails", TShellIcon::Info);
    Make(actPrintPreview, "actPrintPreview", TShellIcon::PrintPreview);
    Make(actAnsichtWireFrame, "actAnsichtWireFrame", TShellIcon::WireFrame, true);
    Make(actAnsichtShaded, "actAnsichtShaded", TShellIcon::Shaded, true);
    FRenderModes = new QActionGroup(this);
    FRenderModes->addAction(actAnsichtWireFrame);
    FRenderModes->addAction(actAnsichtShaded);
    actAnsichtShaded->setChecked(true);
    Make(actAnsichtUK, "actAnsichtUK", TShellIcon::SupportProfile, true);
    Make(actAnsichtWandhalter, "actAnsichtWandhalter", TShellIcon::WallBracket, true);
    Make(actAnsichtHS, "actAnsichtHS", TShellIcon::Agraffe, true);
    Make(actAnsichtSchienen, "actAnsichtSchienen", TShellIcon::Rail, true);
    Make(actAnsichtBekleidung, "actAnsichtBekleidung", TShellIcon::Cladding, true);
    // All five visibility toggles start checked.
    for (QAction* Action : {actAnsichtUK, actAnsichtWandhalter, actAnsichtHS, actAnsichtSchienen, actAnsichtBekleidung})
        Action->setChecked(true);
    // actDocuments may have no more entries than ApprovalDocuments, which is indexed with the same
    // i here and in actDocumentExecute.
    for (size_t i = 0; i < actDocuments.size(); ++i) {
        const std::string Name = "actDocument" + std::to_string(i + 1);
        Make(actDocuments[i], Name.c_str(), TShellIcon::Document);
        actDocuments[i]->setText(QString::fromLatin1(ApprovalDocuments[i]));
    }
    Make(actLoadItems, "actLoadItems", TShellIcon::Import);
    Make(actSaveItems, "actSaveItems", TShellIcon::Export);
    Make(actSelectWH, "actSelectWH", TShellIcon::WallBracket, true);
    Make(actSelectUK, "actSelectUK", TShellIcon::SupportProfile, true);
    Make(actSelectSchiene, "actSelectSchiene", TShellIcon::Rail, true);
    Make(actSelectBekleidung, "actSelectBekleidung", TShellIcon::Cladding, true);
    Make(actSelectAll, "actSelectAll", TShellIcon::Select, true);
    // Built only after every anchor action and actDuebelAll exist, because it is handed the array
    // and the All action.
    FAnchorActions = std::make_unique<TAnchorActions>(actDuebel, *actDuebelAll);

    // Until their pages are there, these commands have nothing to work on.
    actCalc->setEnabled(false);
    actDetails->setEnabled(false);
}

// Adds the tabs in the order Project, Input, Results, View, Documents, Exchange, each with its
// access key. The groups address their tab through the Tab constants.
void TDarvMainForm::CreateRibbon() {
    TRibbon& R = *RibbonMain;
    R.SetMenuActions(actNew, actOpen, actSave, actExit);

    R.AddPage(QStringLiteral("RibbonPageProject"), QLatin1Char('P'));
    RibbonGroupProjectInfo = R.AddGroup(TabProject, QStringLiteral("RibbonGroupProjectInfo"));
    for (QAction* Action : {actExit, actNew, actOpen, actSave}) RibbonGroupProjectInfo->AddLarge(Action);
    RibbonGroupBemessung = R.AddGroup(TabProject, QStringLiteral("RibbonGroupBemessung"));
    RibbonGroupBemessung->AddLarge(actFassadenbemessung);
    RibbonGroupBemessung->AddLarge(actEinzelduebel);
    RibbonGroupLanguages = R.AddGroup(TabProject, QStringLiteral("RibbonGroupLanguages"));
    RibbonGroupLanguages->AddSplitGallery(actLang, {actLangDEU, actLangGBR}, actLangCategory);
    RibbonGroupDarvInfo = R.AddGroup(TabProject, QStringLiteral("RibbonGroupDarvInfo"));
    RibbonGroupDarvInfo->AddLarge(actUpdate);
    btnHome = RibbonGroupDarvInfo->AddSmall(actHome);
    // The info button is added but hidden. The ribbon's help button reaches the same handler
    // through ConnectActions.
    RibbonGroupDarvInfo->AddLarge(actInfo)->setVisible(false);

    R.AddPage(QStringLiteral("RibbonPageEingabe"), QLatin1Char('I'));
    RibbonGroupUntergrund = R.AddGroup(TabInput, QStringLiteral("RibbonGroupUntergrund"));
    rcmbUntergrund = MakeCombo(RibbonGroupUntergrund, "rcmbUntergrund", 170, false);
    rcmbUntergrundDetail = MakeCombo(RibbonGroupUntergrund, "rcmbUntergrundDetail", 170, false);
    // The thickness combo is editable, so any value can be typed; the three items are only offered
    // values that ShowMemberThickness can select.
    rcmbDickeUntergrund = MakeCombo(RibbonGroupUntergrund, "rcmbDickeUntergrund", 170, true);
    rcmbDickeUntergrund->addItems({QStringLiteral("115 mm"), QStringLiteral("240 mm"), QStringLiteral("365 mm")});
    for (QComboBox* Combo : {rcmbUntergrund, rcmbUntergrundDetail, rcmbDickeUntergrund})
        RibbonGroupUntergrund->AddWidget(Combo);
    RibbonGroupUntergrund->AddSmall(actFugenSichtbar);
    RibbonGroupToleranzausgleich = R.AddGroup(TabInput, QStringLiteral("RibbonGroupToleranzausgleich"));
    // Range 0 to MaxTolerance (200 mm), shown with an " mm" suffix.
    JvValidateEditDickeToleranz = new TNumberEdit(RibbonGroupToleranzausgleich);
    JvValidateEditDickeToleranz->setObjectName(QStringLiteral("JvValidateEditDickeToleranz"));
    JvValidateEditDickeToleranz->SetDisplaySuffix(QStringLiteral(" mm"));
    JvValidateEditDickeToleranz->SetMinValue(0);
    JvValidateEditDickeToleranz->SetMaxValue(MaxTolerance);
    // 80 pixels, or as wide as its value needs (an older project's beyond the limits too).
    JvValidateEditDickeToleranz->SetSizedToValues(true, 80);
    JvValidateEditDickeToleranz->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    RibbonGroupToleranzausgleich->AddWidget(JvValidateEditDickeToleranz);
    RibbonGroupDuebelmaterial = R.AddGroup(TabInput, QStringLiteral("RibbonGroupDuebelmaterial"));
    for (QAction* Action : actDuebel) RibbonGroupDuebelmaterial->AddSmall(Action);
    RibbonGroupDuebelmaterial->AddSmall(actDuebelAll);
    RibbonGroupDuebelmaterial->AddSeparator();
    rcmbTemperaturbereich = MakeCombo(RibbonGroupDuebelmaterial, "rcmbTemperaturbereich", 90, false);
    // Item order is fixed. rcmbTemperaturbereichChange maps index 0 to 40/24 °C and index 1 to
    // 80/50 °C, and ShowParameters maps back.
    rcmbTemperaturbereich->addItems({QString::fromUtf8("24/40 °C"), QString::fromUtf8("50/80 °C")});
    RibbonGroupDuebelmaterial->AddWidget(rcmbTemperaturbereich);

    R.AddPage(QStringLiteral("RibbonPageErgebnisse"), QLatin1Char('R'));
    RibbonGroupBerechnung = R.AddGroup(TabResults, QStringLiteral("RibbonGroupBerechnung"));
    RibbonGroupBerechnung->AddLarge(actCalc);
    RibbonGroupPrintPreview = R.AddGroup(TabResults, QStringLiteral("RibbonGroupPrintPreview"));
    RibbonGroupPrintPreview->AddLarge(actPrintPreview);

    R.AddPage(QStringLiteral("RibbonPageAnsicht"), QLatin1Char('V'));
    RibbonGroupAnzeigemodus = R.AddGroup(TabView, QStringLiteral("RibbonGroupAnzeigemodus"));
    RibbonGroupAnzeigemodus->AddLarge(actAnsichtWireFrame);
    RibbonGroupAnzeigemodus->AddLarge(actAnsichtShaded);
    RibbonGroupSichtbarkeiten = R.AddGroup(TabView, QStringLiteral("RibbonGroupSichtbarkeiten"));
    for (QAction* Action : {actAnsichtUK, actAnsichtWandhalter, actAnsichtHS, actAnsichtSchienen, actAnsichtBekleidung})
        RibbonGroupSichtbarkeiten->AddLarge(Action);

    R.AddPage(QStringLiteral("RibbonPageDocuments"), QLatin1Char('A'));
    // Indexes 0 and 1 are the undercut anchor approvals and 2 and 3 the facade anchor approvals,
    // in the order of ApprovalDocuments.
    RibbonGroupHinterschnittduebel = R.AddGroup(TabDocuments, QStringLiteral("RibbonGroupHinterschnittduebel"));
    RibbonGroupHinterschnittduebel->AddLarge(actDocuments[0]);
    RibbonGroupHinterschnittduebel->AddLarge(actDocuments[1]);
    RibbonGroupFassadenduebel = R.AddGroup(TabDocuments, QStringLiteral("RibbonGroupFassadenduebel"));
    RibbonGroupFassadenduebel->AddLarge(actDocuments[2]);
    RibbonGroupFassadenduebel->AddLarge(actDocuments[3]);

    R.AddPage(QStringLiteral("RibbonPageExportImport"), QLatin1Char('D'));
    RibbonGroupExportImport = R.AddGroup(TabExchange, QStringLiteral("RibbonGroupExportImport"));
    // The buttons are kept in fields as well as the actions.
    btnLoadItems = RibbonGroupExportImport->AddLarge(actLoadItems);
    btnSaveItems = RibbonGroupExportImport->AddLarge(actSaveItems);
    RibbonGroupExportSelection = R.AddGroup(TabExchange, QStringLiteral("RibbonGroupExportSelection"));
    for (QAction* Action : {actSelectWH, actSelectUK, actSelectSchiene, actSelectBekleidung, actSelectAll})
        RibbonGroupExportSelection->AddSmall(Action);
    // Actions on the ribbon answer their shortcuts anywhere in the window.
    for (QAction* Action : {actNew, actOpen, actSave, actExit}) Action->setShortcutContext(Qt::WindowShortcut);
}

// The combos' currentIndexChanged also fires on clear and setCurrentIndex from code, which is why
// the Show methods hold QSignalBlockers. The thickness combo is wired to editTextChanged, so its
// handler runs on every keystroke; focus in and out reach it through the event filter.
void TDarvMainForm::ConnectActions() {
    connect(RibbonMain, &TRibbon::TabChanged, this, &TDarvMainForm::RibbonMainTabChange);
    connect(RibbonMain, &TRibbon::RecentItemClicked, this, [this](const QString& File) { OpenProject(File.toStdString()); });
    connect(RibbonMain, &TRibbon::HelpButtonClicked, this, &TDarvMainForm::actInfoExecute);
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    connect(actNew, &QAction::triggered, this, &TDarvMainForm::actNewExecute);
    connect(actOpen, &QAction::triggered, this, &TDarvMainForm::actOpenExecute);
    connect(actSave, &QAction::triggered, this, &TDarvMainForm::actSaveExecute);
    connect(actLangDEU, &QAction::triggered, this, &TDarvMainForm::actLangDEUExecute);
    connect(actLangGBR, &QAction::triggered, this, &TDarvMainForm::actLangGBRExecute);
    connect(actFassadenbemessung, &QAction::triggered, this, &TDarvMainForm::actFassadenbemessungExecute);
    connect(actEinzelduebel, &QAction::triggered, this, &TDarvMainForm::actEinzelduebelExecute);
    connect(actInfo, &QAction::triggered, this, &TDarvMainForm::actInfoExecute);
    connect(actHome, &QAction::triggered, this, &TDarvMainForm::actHomeExecute);
    for (size_t i = 0; i < actDocuments.size(); ++i)
        connect(actDocuments[i], &QAction::triggered, this, [this, i] { actDocumentExecute(i); });
    for (QAction* Action : actDuebel) connect(Action, &QAction::triggered, this, &TDarvMainForm::actDuebelExecute);
    connect(actDuebelAll, &QAction::triggered, this, &TDarvMainForm::actDuebelAllExecute);
    connect(actFugenSichtbar, &QAction::triggered, this, &TDarvMainForm::actFugenSichtbarExecute);
    connect(actCalc, &QAction::triggered, this, &TDarvMainForm::actCalcExecute);
    connect(actPrintPreview, &QAction::triggered, this, &TDarvMainForm::actPrintPreviewExecute);
    // SetRenderMode takes 0 for shaded and 1 for wire frame.
    connect(actAnsichtShaded, &QAction::triggered, this, [this] { SetRenderMode(0); });
    connect(actAnsichtWireFrame, &QAction::triggered, this, [this] { SetRenderMode(1); });
    for (QAction* Action : {actAnsichtUK, actAnsichtWandhalter, actAnsichtHS, actAnsichtSchienen, actAnsichtBekleidung})
        connect(Action, &QAction::triggered, this, &TDarvMainForm::ApplyFacadeVisibility);
    connect(actLoadItems, &QAction::triggered, this, &TDarvMainForm::ImportParts);
    connect(actSaveItems, &QAction::triggered, this, &TDarvMainForm::ExportParts);
    // Part kind codes for CheckPartKind: 1 wall bracket, 2 support profile, 3 rail, 4 cladding.
    // actSelectAllExecute uses the same numbers.
    connect(actSelectWH, &QAction::triggered, this, [this] { actSelectExecute(actSelectWH, 1); });
    connect(actSelectUK, &QAction::triggered, this, [this] { actSelectExecute(actSelectUK, 2); });
    connect(actSelectSchiene, &QAction::triggered, this, [this] { actSelectExecute(actSelectSchiene, 3); });
    connect(actSelectBekleidung, &QAction::triggered, this, [this] { actSelectExecute(actSelectBekleidung, 4); });
    connect(actSelectAll, &QAction::triggered, this, &TDarvMainForm::actSelectAllExecute);
    connect(rcmbUntergrund, &QComboBox::currentIndexChanged, this, &TDarvMainForm::rcmbUntergrundChange);
    connect(rcmbUntergrundDetail, &QComboBox::currentIndexChanged, this, &TDarvMainForm::rcmbUntergrundDetailChange);
    connect(rcmbDickeUntergrund, &QComboBox::editTextChanged, this, &TDarvMainForm::rcmbDickeUntergrundChange);
    rcmbDickeUntergrund->installEventFilter(this);
    connect(rcmbTemperaturbereich, &QComboBox::currentIndexChanged, this, &TDarvMainForm::rcmbTemperaturbereichChange);
    connect(JvValidateEditDickeToleranz, &TNumberEdit::Entered, this, &TDarvMainForm::ToleranzEnter);
    connect(JvValidateEditDickeToleranz, &TNumberEdit::Exited, this, &TDarvMainForm::ToleranzExit);
}

// Only the thickness combo is watched. The base class result is always returned, so no event is
// swallowed and the combo still gets its own focus handling.
bool TDarvMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == rcmbDickeUntergrund) {
        if (Event->type() == QEvent::FocusIn) rcmbDickeUntergrundEnter();
        if (Event->type() == QEvent::FocusOut) rcmbDickeUntergrundExit();
        // A refusal's notice goes with the combo's ribbon tab.
        if (Event->type() == QEvent::Hide) HideRefusalNotice(*rcmbDickeUntergrund);
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TDarvMainForm::SetDefaultAnchorChecks() { FAnchorActions->SetDefaultChecks(); }

// Calls RibbonMainTabChange directly with the same index as old and new when Index is already
// current, so the tab's handler also runs when no tab change happens.
void TDarvMainForm::SelectTab(int Index) {
    if (RibbonMain->TabIndex() == Index)
        RibbonMainTabChange(Index, Index);
    else
        RibbonMain->SetTabIndex(Index);
}

// Without the documents object, New does nothing.
void TDarvMainForm::actNewExecute() {
    if (FDocuments) FDocuments->New();
}

// An empty file name, unlike the file a recent item passes.
void TDarvMainForm::actOpenExecute() { OpenProject(std::string()); }

void TDarvMainForm::actSaveExecute() {
    if (FDocuments) FDocuments->Save();
}

// The language gallery's item: stores the choice, switches every window and shows the item on the
// gallery's button.
void TDarvMainForm::ChooseLanguage(bool English) {
    QAction* Item = English ? actLangGBR : actLangDEU;
    // Without settings the choice still switches the windows but is not stored.
    if (FSettings) FSettings->SetLanguage(English ? RibbonLanguageEnglish : LanguageGerman);
    Item->setChecked(true);
    SwitchLanguage(English);
    actLang->setIcon(Item->icon());
    actLang->setText(Text(English ? 12002 : 12001));
}

void TDarvMainForm::actLangDEUExecute() { ChooseLanguage(false); }

void TDarvMainForm::actLangGBRExecute() { ChooseLanguage(true); }

// Stores the design type, then shows the input tab. Nothing happens without a document.
void TDarvMainForm::actFassadenbemessungExecute() {
    if (!FDocument) return;
    FDocument->Bemessung().SetBemessungsart(TBemessungsart::Fassade);
    SelectTab(TabInput);
}

void TDarvMainForm::actEinzelduebelExecute() {
    if (!FDocument) return;
    FDocument->Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    SelectTab(TabInput);
}

void TDarvMainForm::actInfoExecute() {
    // Modal; the box lives only for this call.
    TZusatzInfoForm2006 Box(FSession.Resources(), this);
    Box.exec();
}

void TDarvMainForm::actHomeExecute() { OpenWebAddress(Text(8).toStdString()); }

void TDarvMainForm::actDocumentExecute(size_t Index) {
    // FIsLocal selects which products folder is searched for the file.
    OpenInstalledFile(GetProductsDir(FIsLocal), ApprovalDocuments[Index]);
}

// By the time triggered fires, the clicked anchor has already toggled. The whole checked set is
// then stored and the All check is recomputed from it.
void TDarvMainForm::actDuebelExecute() {
    if (!FDocument) return;
    FDocument->Bemessung().SetDuebelauswahl(CheckedAnchorIds());
    UpdateAnchorAllCheck();
}

// ApplyAll must come first so that CheckedIds already reflects the new checks when they are
// stored.
void TDarvMainForm::actDuebelAllExecute() {
    FAnchorActions->ApplyAll();
    if (FDocument) FDocument->Bemessung().SetDuebelauswahl(CheckedAnchorIds());
}

void TDarvMainForm::actFugenSichtbarExecute() {
    if (FDocument) FDocument->Materials().SetFugenSichtbar(actFugenSichtbar->isChecked());
}

// A fresh report data module for every preview, freed with the preview also when a step fails;
// a report that cannot be generated shows its message and no preview.
void TDarvMainForm::actPrintPreviewExecute() {
    if (!FDocument) return;
    // Lives on the stack for this call only; the report module reads the selected anchors and page
    // snapshots through it.
    TMainFormReportContext Context(FSession);
    auto Preview = std::make_unique<TfrmPrintPreview>(FSession.Resources());
    Preview->SetDocument(FDocument);
    // Owned by the main form while the preview shows, freed before the preview.
    const auto Module = std::make_unique<TDataModule_Report>(this, FSession, Context);
    try {
        // The viewer points into the module's report, so the module must live until the modal
        // preview closes. Module is declared after Preview and is therefore destroyed first. Only
        // exceptions from these steps show a message; a false PrepareReport just skips the
        // preview.
        Preview->ppViewer1->SetReport(&Module->ppReportMain());
        if (Preview->PrepareReport()) Preview->ShowModal();
    } catch (const std::exception& Error) {
        AppMessageDlg(&FSession.Resources(), Error.what(), TMsgDlgType::mtError, TMsgDlgButtons::OK);
    }
}

std::string TDarvMainForm::CheckedAnchorIds() const { return FAnchorActions->CheckedIds(); }

void TDarvMainForm::UpdateAnchorAllCheck() { FAnchorActions->UpdateAllCheck(); }

void TDarvMainForm::ShowAnchorSelection() {
    if (FDocument) FAnchorActions->ShowSelection(FDocument->Bemessung().GetDuebelauswahl());
}

void TDarvMainForm::FillAnchorAction(int Index, QAction* Action) {
    // The action is not used; Fill finds the anchor by Index.
    Q_UNUSED(Action);
    qApp->setProperty("ApplicationTitle", Text(11));
    // Without loaded catalogs, Fill gets no anchor list (nullptr).
    FAnchorActions->Fill(Index, FSession.HasCatalogs() ? &FSession.CurrentDuebellist() : nullptr, Text(6001),
                         Text(4021).toStdString(), FSession.Resources().Lookup());
}

// Every way out ends the update exactly once: the catch ends it before rethrowing, and the normal
// path ends it after the block.
void TDarvMainForm::ShowParameters() {
    if (!FDocument) return;
    FDocument->BeginUpdate();
    try {
        (FDocument->Bemessung().IsEinzelduebel() ? actEinzelduebel : actFassadenbemessung)->setChecked(true);
        ShowBaseMaterial();
        ShowAnchorSelection();
        // As stored, also outside the edit's range: leaving the edit untouched keeps it.
        JvValidateEditDickeToleranz->ShowStored(FDocument->Materials().GetDickeToleranz());
        // Every shown project starts in shaded mode.
        actAnsichtShaded->setChecked(true);
        {
            const QSignalBlocker Quiet(rcmbTemperaturbereich);
            // A short-term temperature of 80 selects index 1 and any other value index 0. The
            // blocker keeps the change handler from writing the pair back.
            rcmbTemperaturbereich->setCurrentIndex(FDocument->Belastung().GetKurzzeitTemperatur() == 80 ? 1 : 0);
        }
        UpdateAnchorAllCheck();
    } catch (...) {
        FDocument->EndUpdate();
        throw;
    }
    FDocument->EndUpdate();
}

// Rebuilds the base material list with each group's GUID as item data. A stored group the
// catalogue does not know falls back to group 0, and that GUID is written into the document.
// Example: a project whose base material GUID is missing from the list opens with the first group.
// Details and thickness follow because the detail list depends on the group.
void TDarvMainForm::ShowBaseMaterial() {
    if (!FDocument || !FSession.HasCatalogs()) return;
    TMaterialsParameter& Materials = FDocument->Materials();
    const TDBUGMaterialItem* Group = FSession.CurrentUGMateriallist().FindGroup(Materials.GetUntergrund());
    {
        const QSignalBlocker Quiet(rcmbUntergrund);
        rcmbUntergrund->clear();
        for (const auto& Entry : FSession.CurrentUGMateriallist().FillGroups())
            rcmbUntergrund->addItem(QString::fromStdString(Entry.Name), QString::fromStdString(Entry.Item->GUID));
        if (Group == nullptr && rcmbUntergrund->count() > 0) {
            Group = FSession.CurrentUGMateriallist().GetGroup(0);
            Materials.SetUntergrund(Group->GUID);
        }
        // findData gives -1 when the group is not listed, which leaves the combo without a current
        // item.
        rcmbUntergrund->setCurrentIndex(Group != nullptr ? rcmbUntergrund->findData(QString::fromStdString(Group->GUID)) : -1);
    }
    // The joints toggle is shown only for a known group that is not concrete.
    actFugenSichtbar->setVisible(Group != nullptr && !Group->IsConcrete);
    ShowBaseMaterialDetail();
    ShowMemberThickness();
}

// The details come from the current group. A stored detail not in that list falls back to the
// first item, which is also written into the document; an empty list leaves index -1.
void TDarvMainForm::ShowBaseMaterialDetail() {
    if (!FDocument || !FSession.HasCatalogs()) return;
    TMaterialsParameter& Materials = FDocument->Materials();
    const QSignalBlocker Quiet(rcmbUntergrundDetail);
    rcmbUntergrundDetail->clear();
    for (const auto& Entry : FSession.CurrentUGMateriallist().FillDetails(Materials.GetUntergrund()))
        rcmbUntergrundDetail->addItem(QString::fromStdString(Entry.Name), QString::fromStdString(Entry.Item->GUID));
    int Index = rcmbUntergrundDetail->findData(QString::fromStdString(Materials.GetUntergrundDetail()));
    if (Index < 0 && rcmbUntergrundDetail->count() > 0) {
        Index = 0;
        Materials.SetUntergrundDetail(rcmbUntergrundDetail->itemData(0).toString().toStdString());
    }
    rcmbUntergrundDetail->setCurrentIndex(Index);
}

// Resets the edit state to the stored value. Example: 240 matches the item "240 mm" and selects
// it, while 300 is only put into the edit text.
void TDarvMainForm::ShowMemberThickness() {
    if (!FDocument) return;
    const QSignalBlocker Quiet(rcmbDickeUntergrund);
    FThicknessBeforeEdit = FDocument->Materials().GetDickeUntergrund();
    FThicknessEdited = false;
    const QString Shown = QStringLiteral("%1 mm").arg(FThicknessBeforeEdit);
    // A thickness the list offers becomes its current item, so that the keys and the wheel step on
    // from the shown one; any other is only shown.
    const int Item = rcmbDickeUntergrund->findText(Shown);
    if (Item >= 0)
        rcmbDickeUntergrund->setCurrentIndex(Item);
    else
        rcmbDickeUntergrund->setEditText(Shown);
}

// Reads the digits and skips every other character, so "240 mm" gives 240 and "-5" gives 5. "12,0"
// gives 12, but "12,5" and "1.2.0" give nullopt. "9999" runs 9, 99, then min(500, 999) = 500 and
// stays 500. A text with no digits, such as an empty one, gives 0 rather than nullopt.
std::optional<int32_t> TDarvMainForm::ParseMemberThickness(const QString& Text) {
    int32_t Value = 0;
    bool SeenSeparator = false;
    for (QChar c : Text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            // Either is the decimal separator; a second one leaves no number.
            if (SeenSeparator) return std::nullopt;
            SeenSeparator = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        if (SeenSeparator) {
            // Whole millimetres only: a fraction is refused, never joined to the digits before it.
            if (c != QLatin1Char('0')) return std::nullopt;
            continue;
        }
        // Saturates while reading, so no digit string can overflow.
        Value = std::min(MaxMemberThickness, Value * 10 + (c.unicode() - '0'));
    }
    return Value;
}

// An index of -1 (an emptied list) stores nothing but still rebuilds the detail list.
void TDarvMainForm::rcmbUntergrundChange() {
    if (!FDocument || !FSession.HasCatalogs()) return;
    const int Index = rcmbUntergrund->currentIndex();
    if (Index >= 0) {
        const std::string Guid = rcmbUntergrund->itemData(Index).toString().toStdString();
        FDocument->Materials().SetUntergrund(Guid);
        const TDBUGMaterialItem* Group = FSession.CurrentUGMateriallist().FindGroup(Guid);
        actFugenSichtbar->setVisible(Group != nullptr && !Group->IsConcrete);
        // Posts a refresh for the shown page instead of redrawing here.
        PostRefreshPage(FCurrentPage);
    }
    ShowBaseMaterialDetail();
}

void TDarvMainForm::rcmbUntergrundDetailChange() {
    const int Index = rcmbUntergrundDetail->currentIndex();
    if (FDocument && Index >= 0)
        FDocument->Materials().SetUntergrundDetail(rcmbUntergrundDetail->itemData(Index).toString().toStdString());
}

void TDarvMainForm::rcmbDickeUntergrundChange() {
    // FCreating keeps the text set while the form is built from being stored.
    if (FCreating || !FDocument) return;
    FThicknessEdited = true;
    HideWindowsRefusalNotice(*rcmbDickeUntergrund);
    // While the text is no whole number the thickness from before the edit holds.
    const int32_t Value = ParseMemberThickness(rcmbDickeUntergrund->currentText()).value_or(FThicknessBeforeEdit);
    // An unchanged value neither stores nor redraws.
    if (Value == FDocument->Materials().GetDickeUntergrund()) return;
    FDocument->Materials().SetDickeUntergrund(Value);
    if (IsDesignPage(FCurrentPage)) {
        ClearShownHighlight();
        RefreshShownDesignPage(false);
    }
}

void TDarvMainForm::rcmbDickeUntergrundEnter() {
    // Only records the value when no edit is in progress, so focus that leaves and returns
    // mid-edit keeps the original thickness.
    if (FDocument && !FThicknessEdited) FThicknessBeforeEdit = FDocument->Materials().GetDickeUntergrund();
    // Highlight 4 pairs with DoSelectCAD's tag 4, which focuses this combo.
    HighlightShownDrawing(4);
}

void TDarvMainForm::rcmbDickeUntergrundExit() {
    if (!FDocument) return;
    // A text the user did not change stores nothing, also where the document holds a thickness
    // the combo would not take (beyond 500 mm). A refused text brings back the thickness from
    // before the edit and says why.
    const bool Edited = FThicknessEdited;
    const std::optional<int32_t> Typed = ParseMemberThickness(rcmbDickeUntergrund->currentText());
    const int32_t Value =
        Edited ? Typed.value_or(FThicknessBeforeEdit) : FDocument->Materials().GetDickeUntergrund();
    // ShowBaseMaterial ends in ShowMemberThickness, which resets FThicknessEdited and
    // FThicknessBeforeEdit and rewrites the combo text. That is why Edited and Typed are read
    // before it runs. Example: "12,5" gives no Typed value, so Value is the earlier 240. The
    // keystrokes already stored 240, so nothing is written, and the refusal notice is shown.
    ShowBaseMaterial();
    if (Value != FDocument->Materials().GetDickeUntergrund()) {
        FDocument->Materials().SetDickeUntergrund(Value);
        ShowMemberThickness();
        ProcessPendingEvents();
    }
    if (Edited && !Typed)
        ShowRefusalNotice(*rcmbDickeUntergrund,
                          TNumberEdit::FillWording(TNumberEdit::RefusalWording(TNumberEdit::TRefusal::WholeNumbers),
                                                   {QStringLiteral("0"), QStringLiteral("%1 mm").arg(MaxMemberThickness)}));
    if (IsDesignPage(FCurrentPage)) {
        ClearShownHighlight();
        RefreshShownDesignPage(true);
    }
}

// Writes a short-term/long-term temperature pair: index 0 gives 40/24, index 1 gives 80/50, and -1
// changes nothing.
void TDarvMainForm::rcmbTemperaturbereichChange() {
    if (!FDocument) return;
    TBelastungsParameter& Belastung = FDocument->Belastung();
    switch (rcmbTemperaturbereich->currentIndex()) {
        case 0:
            Belastung.SetKurzzeitTemperatur(40);
            Belastung.SetLangzeitTemperatur(24);
            break;
        case 1:
            Belastung.SetKurzzeitTemperatur(80);
            Belastung.SetLangzeitTemperatur(50);
            break;
        default:
            break;
    }
}

void TDarvMainForm::ToleranzEnter() {
    ShowTfix();
    // Highlight 5 pairs with DoSelectCAD's tag 5, which focuses the tolerance edit.
    HighlightShownDrawing(5);
}

void TDarvMainForm::ToleranzExit() {
    if (!FDocument) return;
    // Only a value the user typed is stored: the edit shows the document's value as it is.
    const int32_t Value = JvValidateEditDickeToleranz->AsInteger();
    // A typed value equal to the stored one takes the else branch and only clears the highlight.
    if (JvValidateEditDickeToleranz->Typed() && Value != FDocument->Materials().GetDickeToleranz()) {
        FDocument->Materials().SetDickeToleranz(Value);
        RefreshShownDesignPage(true);
        ShowTfix();
    } else {
        ClearShownHighlight();
    }
}

void TDarvMainForm::actSelectExecute(QAction* Action, int Kind) {
    // Kind is one of the part kind codes 1 to 4 given in ConnectActions.
    CheckPartKind(Kind, Action->isChecked());
    UpdateSelectAll();
}

void TDarvMainForm::actSelectAllExecute() {
    // Read before the loop, because each actSelectExecute recomputes actSelectAll's check.
    const bool Target = actSelectAll->isChecked();
    const std::pair<QAction*, int> Kinds[] = {
        {actSelectBekleidung, 4}, {actSelectSchiene, 3}, {actSelectUK, 2}, {actSelectWH, 1}};
    // Walks cladding, rail, support profile, wall bracket. Only actions whose state differs are
    // changed, so CheckPartKind is called once per real change.
    for (const auto& [Action, Kind] : Kinds) {
        if (Action->isChecked() == Target) continue;
        Action->setChecked(Target);
        actSelectExecute(Action, Kind);
    }
    UpdateSelectAll();
}

// Checked only when all four part kinds are checked.
void TDarvMainForm::UpdateSelectAll() {
    actSelectAll->setChecked(actSelectWH->isChecked() && actSelectUK->isChecked() && actSelectSchiene->isChecked() &&
                             actSelectBekleidung->isChecked());
}

// setChecked emits no triggered signal, so a check set from code updates the All check without
// calling CheckPartKind.
void TDarvMainForm::SetSelectChecked(QAction* Action, bool Value) {
    if (Action->isChecked() == Value) return;
    Action->setChecked(Value);
    UpdateSelectAll();
}

void TDarvMainForm::SetSelectWHChecked(bool Value) { SetSelectChecked(actSelectWH, Value); }
void TDarvMainForm::SetSelectUKChecked(bool Value) { SetSelectChecked(actSelectUK, Value); }
void TDarvMainForm::SetSelectSchieneChecked(bool Value) { SetSelectChecked(actSelectSchiene, Value); }
void TDarvMainForm::SetSelectBekleidungChecked(bool Value) { SetSelectChecked(actSelectBekleidung, Value); }

void TDarvMainForm::DoSelectCAD(int Tag) {
    // Tags other than 4 and 5 are ignored. The input tab is selected first so the targeted control
    // is on the shown tab when it takes focus.
    if (Tag != 4 && Tag != 5) return;
    SelectTab(TabInput);
    if (Tag == 4)
        rcmbDickeUntergrund->setFocus();
    else
        JvValidateEditDickeToleranz->setFocus();
}

}  // namespace zeth
