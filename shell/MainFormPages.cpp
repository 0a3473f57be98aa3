// The page side of the main form: creating, translating and freeing the page forms, the tab to
// page table, and every ribbon command that works through the shown page.
#include "shell/MainFormPages.h"

#include "calc/CustomCalc.h"
#include "drawings/CustomGrafik.h"
#include "pages/CategoryPanel.h"
#include "pages/Form_Einzelduebel.h"
#include "pages/Form_Ergebnisuebersicht.h"
#include "pages/Form_ExportImport.h"
#include "pages/Form_Fassade.h"
#include "pages/Form_Plausibility.h"
#include "pages/Form_Project.h"
#include "pages/PartChoice.h"
#include "platform/ui/CustomEvents.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "shell/DarvMainForm.h"
#include "shell/Ribbon.h"

#include <QAction>
#include <QWheelEvent>

namespace zeth {

TMainFormPages::TMainFormPages() = default;
TMainFormPages::~TMainFormPages() = default;

// Page is compared by address with the single-anchor and facade pages only. Every other page gives
// nullptr, and callers read that as a shown page without a drawing.
TGrafikPage* TMainFormPages::AsDesignPage(QWidget* Page) const {
    if (Page != nullptr && Page == Einzelduebel.get()) return Einzelduebel.get();
    if (Page != nullptr && Page == Fassade.get()) return Fassade.get();
    return nullptr;
}

// The pages' callbacks capture this form, so DestroyPages must free the pages before the form goes
// down.
void TDarvMainForm::CreatePages() {
    TMainFormPages& P = *FPages;
    // The start-up made the texts, the catalogs and the document before the pages.
    TRuntimeparameter& Document = FSession.CurrentRuntimeparameter();
    const TGetResources& Texts = FSession.Resources();
    const TTextLookup Lookup = Texts.Lookup();
    // What the pages' drawings read besides the document, all of it the session's.
    const TDrawingSources Sources{.Materials = FSession.DataModuleGeneral,
                                  .BaseMaterials = &FSession.CurrentUGMateriallist(),
                                  .Texts = Lookup};
    P.Project = std::make_unique<TfrmProject>(Document, Lookup);
    P.Einzelduebel = std::make_unique<TfrmEinzelduebel>(Document, Lookup, Sources);
    P.Einzelduebel->OnSelectCAD = [this](int32_t Tag) { DoSelectCAD(Tag); };
    P.Fassade = std::make_unique<TfrmFassade>(Document, Texts, Sources);
    P.Fassade->OnSelectCAD = [this](int32_t Tag) { DoSelectCAD(Tag); };
    // Without a document the part choice reports false. Otherwise it reports what
    // ChooseProjectPart returns.
    P.Fassade->OnChoosePart = [this](TPartSlot Slot) {
        return FDocument != nullptr &&
               ChooseProjectPart(this, *FDocument, Slot, FSession.Resources().Lookup(),
                                 FSession.DataModuleGeneral);
    };
    P.Fassade->EnablePartButtons();
    P.Plausibility = std::make_unique<TfrmPlausibility>(Document, Lookup);
    P.Plausibility->OnJumpToError = [this](int32_t Category) { DoJumpToError(Category); };
    // The list's error record is the session's; the facade page's checks write into it too.
    FSession.ErrorInfo = &P.Plausibility->ErrorInfo();
    P.Fassade->SetErrorInfo(FSession.ErrorInfo);
    P.Ergebnisuebersicht =
        std::make_unique<TfrmErgebnisuebersicht>(Document, Lookup, FSession.CurrentDuebellist());
    P.Ergebnisuebersicht->OnFocusChanged = [this] { EnableDetails(); };
    P.ExportImport = std::make_unique<TfrmExportImport>(Lookup);
    // Kinds 1 to 4 set the check of the matching select action on the ribbon, and any other kind
    // is ignored. For example, Kind 3 with Checked true checks actSelectSchiene.
    P.ExportImport->OnSelectionChecked = [this](int Kind, bool Checked) {
        switch (Kind) {
            case 1:
                SetSelectWHChecked(Checked);
                break;
            case 2:
                SetSelectUKChecked(Checked);
                break;
            case 3:
                SetSelectSchieneChecked(Checked);
                break;
            case 4:
                SetSelectBekleidungChecked(Checked);
                break;
            default:
                break;
        }
    };

    // Every page enters the page area hidden, and AddPage skips a slot that holds no page.
    for (QWidget* Page : {static_cast<QWidget*>(P.Project.get()), static_cast<QWidget*>(P.Einzelduebel.get()),
                          static_cast<QWidget*>(P.Fassade.get()), static_cast<QWidget*>(P.Plausibility.get()),
                          static_cast<QWidget*>(P.Ergebnisuebersicht.get()), static_cast<QWidget*>(P.ExportImport.get())})
        AddPage(Page);

    // Commands whose page is missing have nothing to work on.
    for (QAction* Action : {actLoadItems, actSaveItems, actSelectWH, actSelectUK, actSelectSchiene,
                            actSelectBekleidung, actSelectAll})
        Action->setEnabled(P.ExportImport != nullptr);
}

void TDarvMainForm::TranslatePages() {
    TMainFormPages& P = *FPages;
    if (P.Project) P.Project->TranslateUI();
    if (P.Einzelduebel) P.Einzelduebel->TranslateUI();
    if (P.Fassade) P.Fassade->TranslateUI();
    if (P.Ergebnisuebersicht) P.Ergebnisuebersicht->TranslateUI();
    if (P.Plausibility) P.Plausibility->TranslateUI();
    if (P.ExportImport) P.ExportImport->TranslateUI();
}

void TDarvMainForm::DestroyPages() {
    TMainFormPages& P = *FPages;
    // Freed last to first; a page that fails to go down does not stop the others.
    auto Free = [](auto& Page) {
        try {
            Page.reset();
        } catch (...) {
        }
    };
    Free(P.ExportImport);
    // The error record belongs to the plausibility page, so both pointers to it are cleared before
    // that page is freed. Otherwise the facade page and the session would point into freed memory.
    if (P.Fassade) P.Fassade->SetErrorInfo(nullptr);
    FSession.ErrorInfo = nullptr;
    Free(P.Plausibility);
    Free(P.Ergebnisuebersicht);
    Free(P.Fassade);
    Free(P.Einzelduebel);
    Free(P.Project);
}

// The input, view and documents tabs all show this page, chosen by the document's design mode.
// Before the start-up has made the document there is no design page.
QWidget* TDarvMainForm::DesignPage() const {
    if (!FDocument) return nullptr;
    if (FDocument->Bemessung().IsEinzelduebel()) return FPages->Einzelduebel.get();
    return FPages->Fassade.get();
}

bool TDarvMainForm::IsDesignPage(const QWidget* Page) const {
    // The const_cast only lets the const page reach AsDesignPage, which compares addresses and
    // changes nothing.
    return FPages->AsDesignPage(const_cast<QWidget*>(Page)) != nullptr;
}

// Switching between TabInput, TabView and TabDocuments keeps the same page in a given design mode,
// so the tab change hides it and shows it again. Tabs outside the enum give nullptr and leave the
// page area empty.
QWidget* TDarvMainForm::PageOfTab(int Tab) const {
    switch (Tab) {
        case TabProject:
            return FPages->Project.get();
        case TabResults:
            return FPages->Plausibility.get();
        case TabExchange:
            return FPages->ExportImport.get();
        case TabInput:
        case TabView:
        case TabDocuments:
            return DesignPage();
        default:
            return nullptr;
    }
}

void TDarvMainForm::EnterResultsTab() {
    // Calculate is enabled exactly when the plausibility list finds the input complete.
    TfrmPlausibility* List = FPages->Plausibility.get();
    if (List != nullptr) List->RunChecks();
    // Details stays off until the results overview reports a focus change through EnableDetails.
    actCalc->setEnabled(List != nullptr && List->IsInputComplete());
    RibbonMain->setFocus();
    actDetails->setEnabled(false);
}

void TDarvMainForm::actCalcExecute() {
    TfrmErgebnisuebersicht* Results = FPages->Ergebnisuebersicht.get();
    if (!FDocument || Results == nullptr) return;
    const TCalcResult Result = TCustomCalc::Calculate(CalcEnvironment(FSession));
    // A failed run shows its message first, and the overview is still shown afterwards.
    if (!Result.Succeeded()) ShowCalcResult(FSession.Resources(), Result);
    // The overview shows what the run left in the document, also after a failure.
    HidePage();
    ShowPage(Results);
    Results->ClearSelection();
    Results->FillResults();
}

void TDarvMainForm::ClearResultsPage() {
    if (FPages->Ergebnisuebersicht) FPages->Ergebnisuebersicht->ClearResults();
}

void TDarvMainForm::EnableDetails() {
    actDetails->setEnabled(true);
}

void TDarvMainForm::DoJumpToError(int Category) {
    // Categories 1 to 7 name the facade page's panel to open next; every category leads to the
    // input tab.
    TfrmFassade* Fassade = FPages->Fassade.get();
    // A negative panel index means the category names no facade panel. The input tab is selected
    // even then.
    const int32_t Panel = PanelOfCategory(Category);
    if (Fassade != nullptr && Panel >= 0) Fassade->SetPanelToOpen(Fassade->Panel(Panel));
    SelectTab(TabInput);
    // repaint draws the ribbon at once instead of queueing an update.
    RibbonMain->repaint();
}

// The mode goes to both drawing pages, the hidden one included, so either page has it when it is
// shown next. A page without a 3D view is skipped.
void TDarvMainForm::SetRenderMode(int Mode) {
    for (TGrafikPage* Page : {static_cast<TGrafikPage*>(FPages->Einzelduebel.get()),
                              static_cast<TGrafikPage*>(FPages->Fassade.get())})
        if (Page != nullptr && Page->Grafik3D() != nullptr)
            Page->Grafik3D()->SetRenderMode(static_cast<uint8_t>(Mode));
}

void TDarvMainForm::ApplyFacadeVisibility() {
    // Nothing happens when the facade page or its drawing is missing. Otherwise all five checks
    // are copied before the drawing is rebuilt a single time.
    TCustomGrafik_Fassade* Grafik = FPages->Fassade ? FPages->Fassade->Grafik() : nullptr;
    if (Grafik == nullptr) return;
    Grafik->ShowWandhalter = actAnsichtWandhalter->isChecked();
    Grafik->ShowUK = actAnsichtUK->isChecked();
    Grafik->ShowBekleidung = actAnsichtBekleidung->isChecked();
    Grafik->ShowSchienen = actAnsichtSchienen->isChecked();
    Grafik->ShowHS = actAnsichtHS->isChecked();
    Grafik->BuildDrawing();
}

void TDarvMainForm::ForwardWheel(QWheelEvent* Event) {
    TGrafikPage* Page = FPages->AsDesignPage(FCurrentPage);
    // Only a drawing page takes the wheel. A purely horizontal turn has a y delta of 0, and it is
    // ignored like a wheel over any other page.
    if (Page == nullptr || Event->angleDelta().y() == 0) {
        Event->ignore();
        return;
    }
    // A y delta of -120, for example, calls FormMouseWheelDown, and +120 calls FormMouseWheelUp.
    if (Event->angleDelta().y() < 0)
        Page->FormMouseWheelDown();
    else
        Page->FormMouseWheelUp();
    Event->accept();
}

// Highlighting and clearing act only on the shown page, and only when it is a drawing page with a
// 3D view.
void TDarvMainForm::HighlightShownDrawing(int Id) {
    if (TGrafikPage* Page = FPages->AsDesignPage(FCurrentPage);
        Page != nullptr && Page->Grafik3D() != nullptr)
        Page->Grafik3D()->HighlightObject(Id);
}

void TDarvMainForm::ClearShownHighlight() {
    if (TGrafikPage* Page = FPages->AsDesignPage(FCurrentPage);
        Page != nullptr && Page->Grafik3D() != nullptr)
        Page->Grafik3D()->ClearHighlight();
}

// Send selects SendRefreshPage, otherwise PostRefreshPage is used. When no page or a page without
// a drawing is shown, nothing is refreshed.
void TDarvMainForm::RefreshShownDesignPage(bool Send) {
    if (!IsDesignPage(FCurrentPage)) return;
    if (Send)
        SendRefreshPage(FCurrentPage);
    else
        PostRefreshPage(FCurrentPage);
}

void TDarvMainForm::ShowTfix() {
    // The Tfix display exists only on the single-anchor page, and only while that page is shown.
    if (FCurrentPage != nullptr && FCurrentPage == FPages->Einzelduebel.get())
        FPages->Einzelduebel->ShowTfix();
}

// This and the next two forwards do nothing when the export page was not made, matching the
// actions that CreatePages disables in that case.
void TDarvMainForm::ImportParts() {
    if (FPages->ExportImport) FPages->ExportImport->ImportParts(QString());
}

void TDarvMainForm::ExportParts() {
    if (FPages->ExportImport) FPages->ExportImport->ExportParts(QString());
}

void TDarvMainForm::CheckPartKind(int Kind, bool Checked) {
    if (FPages->ExportImport) FPages->ExportImport->CheckPartKind(Kind, Checked);
}

}  // namespace zeth
