// The texts of the main form after a change of language: page captions, group captions, action
// captions and screen tips, each by its text id.
#include "shell/DarvMainForm.h"

#include "platform/ui/FormTheme.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtTranslations.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/UGMaterial.h"
#include "shell/Ribbon.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

namespace zeth {

namespace {

// An action's caption and screen tip by text id (0: none).
struct TActionTexts {
    // A pointer to a member, so the table names the form's action fields and TranslateUI reaches
    // them on its own instance through this->*Action.
    QAction* TDarvMainForm::*Action;
    int32_t Caption;
    // 0 skips the screen tip altogether; TipDescription is then never read. Several actions share
    // one header id with different descriptions.
    int32_t TipHeader;
    int32_t TipDescription;
};

const TActionTexts ActionTexts[] = {
    {&TDarvMainForm::actExit, 5015, 5015, 5016},
    {&TDarvMainForm::actNew, 14001, 14001, 14002},
    {&TDarvMainForm::actOpen, 15003, 15003, 15004},
    {&TDarvMainForm::actSave, 19008, 19008, 19009},
    {&TDarvMainForm::actFugenSichtbar, 6008, 6008, 6009},
    {&TDarvMainForm::actLangCategory, 12007, 0, 0},
    {&TDarvMainForm::actLangDEU, 12001, 0, 0},
    {&TDarvMainForm::actLangGBR, 12002, 0, 0},
    {&TDarvMainForm::actUpdate, 21032, 21032, 21033},
    {&TDarvMainForm::actHome, 8010, 8010, 8011},
    {&TDarvMainForm::actFassadenbemessung, 6006, 6006, 6007},
    {&TDarvMainForm::actEinzelduebel, 5018, 5018, 5019},
    {&TDarvMainForm::actMaterialVerzinkt, 22004, 22004, 22005},
    {&TDarvMainForm::actMaterialEdelstahl, 5013, 5013, 5014},
    {&TDarvMainForm::actCalc, 2010, 0, 0},
    {&TDarvMainForm::actPrintPreview, 16043, 0, 0},
    {&TDarvMainForm::actAnsichtShaded, 1019, 1019, 1020},
    {&TDarvMainForm::actAnsichtWireFrame, 1021, 1021, 1022},
    {&TDarvMainForm::actAnsichtBekleidung, 1023, 1023, 1024},
    {&TDarvMainForm::actAnsichtWandhalter, 1025, 1025, 1026},
    {&TDarvMainForm::actAnsichtUK, 1027, 1027, 1028},
    {&TDarvMainForm::actAnsichtSchienen, 1029, 1029, 1030},
    {&TDarvMainForm::actAnsichtHS, 1031, 1031, 1032},
    {&TDarvMainForm::actLoadItems, 5048, 5047, 5056},
    {&TDarvMainForm::actSaveItems, 5049, 5047, 5057},
    {&TDarvMainForm::actSelectAll, 5055, 5058, 5063},
    {&TDarvMainForm::actSelectWH, 5051, 5058, 5059},
    {&TDarvMainForm::actSelectUK, 5052, 5058, 5060},
    {&TDarvMainForm::actSelectSchiene, 5053, 5058, 5061},
    {&TDarvMainForm::actSelectBekleidung, 5054, 5058, 5062},
    {&TDarvMainForm::actDuebelAll, 1016, 0, 0},
};

// One ribbon group's caption id; two groups may share an id, as 6001 shows.
struct TGroupText {
    TRibbonGroup* TDarvMainForm::*Group;
    int32_t Caption;
};

const TGroupText GroupTexts[] = {
    {&TDarvMainForm::RibbonGroupProjectInfo, 16017},
    {&TDarvMainForm::RibbonGroupLanguages, 12007},
    {&TDarvMainForm::RibbonGroupDarvInfo, 9001},
    {&TDarvMainForm::RibbonGroupBemessung, 2008},
    {&TDarvMainForm::RibbonGroupUntergrund, 21002},
    {&TDarvMainForm::RibbonGroupDuebelmaterial, 6001},
    {&TDarvMainForm::RibbonGroupToleranzausgleich, 20005},
    {&TDarvMainForm::RibbonGroupBerechnung, 2010},
    {&TDarvMainForm::RibbonGroupPrintPreview, 16043},
    {&TDarvMainForm::RibbonGroupHinterschnittduebel, 8001},
    {&TDarvMainForm::RibbonGroupFassadenduebel, 6001},
    {&TDarvMainForm::RibbonGroupAnzeigemodus, 1042},
    {&TDarvMainForm::RibbonGroupSichtbarkeiten, 19025},
    {&TDarvMainForm::RibbonGroupExportImport, 5047},
    {&TDarvMainForm::RibbonGroupExportSelection, 5050},
};

// Captions of the ribbon tabs in tab order.
constexpr int32_t PageTexts[] = {16016, 5020, 5021, 1018, 26002, 5047};

// Combo boxes get only a screen tip here, no caption.
struct TComboTip {
    QComboBox* TDarvMainForm::*Combo;
    int32_t TipHeader;
    int32_t TipDescription;
};

const TComboTip ComboTips[] = {
    {&TDarvMainForm::rcmbUntergrund, 21002, 21003},
    {&TDarvMainForm::rcmbUntergrundDetail, 21002, 21004},
    {&TDarvMainForm::rcmbDickeUntergrund, 21002, 21005},
    {&TDarvMainForm::rcmbTemperaturbereich, 6001, 20008},
};

}  // namespace

// The texts are set in one pass: input refusal wording first, then Qt's language, then pages,
// ribbon captions, actions, combos and anchors, and last the base-material names and the home
// button layout.
void TDarvMainForm::TranslateUI() {
    // The number edits have no texts of their own: the notice of a refused value comes from here.
    TNumberEdit::SetRefusalWording(Text(15007));
    // Each refusal kind gets its own wording; the call without a kind uses the method's default.
    TNumberEdit::SetRefusalWording(Text(15008), TNumberEdit::TRefusal::WholeNumbers);
    TNumberEdit::SetRefusalWording(Text(15009), TNumberEdit::TRefusal::Steps);
    // Qt's own dialogs (open, save) speak the program's language too.
    UseQtTranslations(FSession.HasResources() && FSession.Resources().English());
    TranslatePages();

    setProperty("Caption", Text(3));
    RibbonMain->SetRecentHeader(Text(18001));
    UpdateScreenTip(RibbonMain->ApplicationButton(), Text(11), false, Text(1043));
    RibbonMain->ApplicationButton()->setText(Text(3));
    // Page i takes PageTexts[i], so the table has to follow the order in which the pages were
    // added to the ribbon.
    for (int Page = 0; Page < RibbonMain->PageCount(); ++Page) RibbonMain->SetPageCaption(Page, Text(PageTexts[Page]));
    for (const TGroupText& Entry : GroupTexts) (this->*Entry.Group)->SetCaption(Text(Entry.Caption));

    for (const TActionTexts& Entry : ActionTexts) {
        QAction* Action = this->*Entry.Action;
        // Ampersands are doubled so that a text such as "A&B" shows its ampersand rather than
        // underlining B as a mnemonic.
        Action->setText(Text(Entry.Caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        // The description is set only together with a header.
        if (Entry.TipHeader != 0) UpdateScreenTip(Action, Text(Entry.TipHeader), false, Text(Entry.TipDescription));
    }
    const bool English = FSession.HasResources() && FSession.Resources().English();
    // The language button shows the same text as the entry of the current language: 12002 when
    // English, else 12001.
    actLang->setText(Text(English ? 12002 : 12001));
    UpdateScreenTip(actLang, Text(12007), false, Text(12008));
    // Document captions come unchanged from ApprovalDocuments as Latin-1 text, paired by index
    // with actDocuments, so they do not follow the language.
    for (size_t i = 0; i < actDocuments.size(); ++i) actDocuments[i]->setText(QString::fromLatin1(ApprovalDocuments[i]));
    for (const TComboTip& Entry : ComboTips)
        UpdateScreenTip(this->*Entry.Combo, Text(Entry.TipHeader), false, Text(Entry.TipDescription));
    // Each anchor action is filled again with its own index.
    for (int i = 0; i < static_cast<int>(actDuebel.size()); ++i) FillAnchorAction(i, actDuebel[static_cast<size_t>(i)]);

    // The base-material names follow the language; the combos refill on their next showing.
    if (FSession.HasCatalogs()) FSession.CurrentUGMateriallist().BuildTable(FSession.Resources().Lookup());
    const int Tab = RibbonMain->TabIndex();
    // Only these three tabs show the base material, so only they are refreshed at once.
    if (Tab == TabInput || Tab == TabView || Tab == TabDocuments) ShowBaseMaterial();
    // This applies the large layout to the home button again: caption under a 32 px icon, at least
    // 52 px wide.
    RibbonGroupDarvInfo->SetLarge(btnHome, true);
}

}  // namespace zeth
