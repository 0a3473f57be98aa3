/*
 * Keeps a fixed set of eight anchor actions and one "All" action in step with the facade plug
 * catalog and with the document's selection. Fill binds each action to the catalog entry of the
 * same index and stores that entry's GUID as a property on the action. CheckedIds and
 * ShowSelection turn the checks into comma text of GUIDs and back, and UpdateAllCheck and ApplyAll
 * keep the "All" action and the single actions consistent in both directions.
 */
#include "shell/AnchorActions.h"

#include "platform/CommaText.h"
#include "platform/Format.h"
#include "platform/ui/FormTheme.h"
#include "project/DuebelCatalogs.h"

#include <QAction>

#include <vector>

namespace zeth {

namespace {

constexpr const char* GuidProperty = "HelpKeyword";

}  // namespace

// Yields an empty string for an action Fill never bound or bound to no entry.
QString TAnchorActions::Guid(const QAction& Action) { return Action.property(GuidProperty).toString(); }

void TAnchorActions::Fill(int Index, const TDBFassadenDuebellist* Catalog, const QString& Header,
                          const std::string& Description, const TTextLookup& Texts) {
    // Index is not range checked; it must lie in 0 to 7.
    QAction& Action = *FAnchors[static_cast<size_t>(Index)];
    const TDBFassadenDuebelItem* Item = Catalog != nullptr ? Catalog->GetItem(Index) : nullptr;
    if (Item != nullptr) {
        // Name and type designation are joined without a space; the screen tip gets this caption
        // before its ampersands are doubled.
        const std::string Caption = Item->GetName() + Item->GetTypeDesignation() + " " + Item->GetSteelText(Texts);
        // A single & would be taken as a mnemonic marker in an action's text; doubling it shows it
        // literally.
        Action.setText(QString::fromStdString(Caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        Action.setEnabled(true);
        Action.setProperty(GuidProperty, QString::fromStdString(Item->GetGUID()));
        UpdateScreenTip(&Action, Header, false, QString::fromStdString(Format(Description, {Caption})));
    } else {
        Action.setEnabled(false);
        Action.setProperty(GuidProperty, QString());
    }
    // A disabled action always loses its check, while an enabled one keeps whatever check it had.
    Action.setChecked(Action.isEnabled() && Action.isChecked());
}

std::string TAnchorActions::CheckedIds() const {
    std::vector<std::string> Ids;
    for (const QAction* Action : FAnchors)
        if (Action->isChecked()) Ids.push_back(Guid(*Action).toStdString());
    // GUIDs follow the action order, not the order in which actions were checked.
    return JoinCommaText(Ids);
}

void TAnchorActions::UpdateAllCheck() {
    bool All = true;
    // Disabled actions do not count against "All", so with every action disabled "All" ends up
    // checked.
    for (const QAction* Action : FAnchors) All = All && (!Action->isEnabled() || Action->isChecked());
    FAll.setChecked(All);
}

void TAnchorActions::ShowSelection(const std::string& Selection) {
    for (QAction* Action : FAnchors) {
        const std::string Id = Guid(*Action).toStdString();
        // A substring test on the whole selection text; an action with an empty GUID is never
        // checked.
        Action->setChecked(!Id.empty() && Selection.find(Id) != std::string::npos);
    }
}

void TAnchorActions::ApplyAll() {
    for (QAction* Action : FAnchors) Action->setChecked(FAll.isChecked() && Action->isEnabled());
}

void TAnchorActions::SetDefaultChecks() {
    FAll.setChecked(false);
    // Zero-based indices 2, 3, 6 and 7, set without regard to whether the actions are enabled.
    for (size_t i = 0; i < FAnchors.size(); ++i) FAnchors[i]->setChecked(i == 2 || i == 3 || i == 6 || i == 7);
}

}  // namespace zeth
