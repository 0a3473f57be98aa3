/*
 * Lets the user pick a catalog part for one slot of the facade project. The slot decides the
 * editor class and which project part it starts with. That part is preselected, the editor runs
 * modally, and after OK the choice's values go into the project part, or into every rail for the
 * rails slot. The document is then marked changed. Any missing part, cancel or empty choice
 * returns false and leaves the document untouched.
 */
#include "pages/PartChoice.h"

#include "pages/Form_Bekleidung.h"
#include "pages/Form_PartEditors.h"
#include "project/ProjectSections.h"
#include "project/Runtimeparameter.h"

namespace zeth {

namespace {

template <class TList>
TFassadenteil* PartAt(const TList& List, int32_t Index) {
    // A list shorter than Index gives nullptr, which makes ChooseProjectPart return false before
    // any editor is shown.
    return Index < List.GetCount() ? List.GetItem(Index) : nullptr;
}

}  // namespace

bool ChooseProjectPart(QWidget* Parent, TRuntimeparameter& Doc, TPartSlot Slot, const TTextLookup& Texts,
                       const TDataModuleGeneral* Materials) {
    TBemessungsParameter& Bemessung = Doc.Bemessung();
    std::unique_ptr<TCatalogEditor> Editor;
    TFassadenteil* ProjectPart = nullptr;
    switch (Slot) {
        case TPartSlot::Bekleidung:
            Editor = std::make_unique<TfrmBekleidung>(Texts, Parent);
            ProjectPart = PartAt(Bemessung.GetBekleidunglist(), 0);
            break;
        case TPartSlot::Wandhalter1:
        case TPartSlot::Wandhalter2:
        case TPartSlot::Wandhalter3:
        case TPartSlot::Wandhalter4:
            Editor = std::make_unique<TfrmWandhalter>(Texts, Parent, Materials);
            ProjectPart = PartAt(Bemessung.GetWandhalterlist(),
                                 static_cast<int32_t>(Slot) - static_cast<int32_t>(TPartSlot::Wandhalter1));
            break;
        case TPartSlot::UKLinks:
        case TPartSlot::UKRechts:
            Editor = std::make_unique<TfrmUK>(Texts, Parent, Materials);
            // UKLinks takes the first entry of the list and UKRechts the second.
            ProjectPart = PartAt(Bemessung.GetUKlist(), Slot == TPartSlot::UKLinks ? 0 : 1);
            break;
        case TPartSlot::Schienen:
            Editor = std::make_unique<TfrmSchienen>(Texts, Parent, Materials);
            ProjectPart = PartAt(Bemessung.GetSchienenlist(), 0);
            break;
    }
    if (ProjectPart == nullptr) return false;
    // The editor opens with the project's current part selected.
    Editor->SelectItem(*ProjectPart);
    if (Editor->exec() != QDialog::Accepted) return false;
    const TFassadenteil* Chosen = Editor->Current();
    // OK without a current part counts as no choice.
    if (Chosen == nullptr) return false;
    // The chosen part belongs to the editor's catalog: copied before the editor goes.
    if (Chosen != ProjectPart) {
        if (Slot == TPartSlot::Schienen) {
            auto& Rails = Bemessung.GetSchienenlist();
            // Every rail in the project takes the chosen values, not only the first one shown in
            // the editor.
            for (int32_t i = 0; i < Rails.GetCount(); ++i) Rails.GetItem(i)->Assign(*Chosen);
        } else {
            ProjectPart->Assign(*Chosen);
        }
    }
    // Part values do not notify the document: mark it changed so the results are cleared and
    // the save question comes.
    Doc.DoChange(0);
    // True is also returned when the editor's choice is the project part itself and nothing was
    // copied; the document is marked changed in that case too.
    return true;
}

}  // namespace zeth
