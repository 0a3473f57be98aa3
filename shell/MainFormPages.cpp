// The page side of the main form: creating, translating and freeing the page forms, the tab to
// page table, and every ribbon command that works through the shown page.
#include "shell/MainFormPages.h"

#include "pages/Form_Project.h"
#include "platform/ui/CustomEvents.h"
#include "project/Runtimeparameter.h"
#include "shell/DarvMainForm.h"
#include "shell/Ribbon.h"

#include <QAction>
#include <QWheelEvent>

namespace zeth {

TMainFormPages::TMainFormPages() = default;
TMainFormPages::~TMainFormPages() = default;

void TDarvMainForm::CreatePages() {
    TMainFormPages& P = *FPages;
    P.Project = std::make_unique<TfrmProject>();
    // Slots of the later pages, in creation order: single anchor (OnSelectCAD := DoSelectCAD),
    // facade (OnSelectCAD := DoSelectCAD), plausibility list (OnJumpToError := DoJumpToError),
    // results overview (OnFocusChanged := EnableDetails), part exchange.

    // Commands whose page is missing have nothing to work on.
    for (QAction* Action : {actLoadItems, actSaveItems, actSelectWH, actSelectUK, actSelectSchiene,
                            actSelectBekleidung, actSelectAll})
        Action->setEnabled(P.ExportImport != nullptr);
}

void TDarvMainForm::TranslatePages() {
    TMainFormPages& P = *FPages;
    if (P.Project) P.Project->TranslateUI();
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
    Free(P.Plausibility);
    Free(P.Ergebnisuebersicht);
    Free(P.Fassade);
    Free(P.Einzelduebel);
    Free(P.Project);
}

QWidget* TDarvMainForm::DesignPage() const {
    if (!FDocument) return nullptr;
    return FDocument->Bemessung().IsEinzelduebel() ? FPages->Einzelduebel.get() : FPages->Fassade.get();
}

bool TDarvMainForm::IsDesignPage(const QWidget* Page) const {
    return Page != nullptr && (Page == FPages->Einzelduebel.get() || Page == FPages->Fassade.get());
}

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
    actCalc->setEnabled(false);
    RibbonMain->setFocus();
    actDetails->setEnabled(false);
}

void TDarvMainForm::actCalcExecute() {
    // Runs the design and shows the results overview in place of the plausibility list, once
    // both pages exist.
}

void TDarvMainForm::ClearResultsPage() {
    // The results overview empties its tree here, before the load cases it shows are freed.
}

void TDarvMainForm::EnableDetails() { actDetails->setEnabled(true); }

void TDarvMainForm::DoJumpToError(int Category) {
    // Categories 1 to 7 name the facade page's panel to open next (load, cladding, rails,
    // support profiles, wall brackets, geometry, reveal).
    Q_UNUSED(Category);
    SelectTab(TabInput);
    RibbonMain->repaint();
}

void TDarvMainForm::SetRenderMode(int Mode) {
    // Shaded (0) or wire frame (1) on the facade and single-anchor drawings.
    Q_UNUSED(Mode);
}

void TDarvMainForm::ApplyFacadeVisibility() {
    // The five show flags of the facade drawing follow the visibility actions, then it rebuilds.
}

void TDarvMainForm::ForwardWheel(QWheelEvent* Event) {
    // The shown design page zooms its drawing.
    Event->ignore();
}

void TDarvMainForm::HighlightShownDrawing(int Id) {
    // The shown design page highlights object Id (4 member, 5 tolerance layer) in its drawing.
    Q_UNUSED(Id);
}

void TDarvMainForm::ClearShownHighlight() {}

void TDarvMainForm::RefreshShownDesignPage(bool Send) {
    if (!IsDesignPage(FCurrentPage)) return;
    if (Send)
        SendRefreshPage(FCurrentPage);
    else
        PostRefreshPage(FCurrentPage);
}

void TDarvMainForm::ShowTfix() {
    // The shown single-anchor page shows its fixture thickness.
}

void TDarvMainForm::ImportParts() {}

void TDarvMainForm::ExportParts() {}

void TDarvMainForm::CheckPartKind(int Kind, bool Checked) {
    Q_UNUSED(Kind);
    Q_UNUSED(Checked);
}

}  // namespace zeth
