// The eight anchor actions of the input tab and their "All" action: each stands for one of the
// first eight facade plugs of the catalog (its GUID kept as the action's help keyword), an action
// without a catalog entry is disabled and unchecked, and the document keeps the checked GUIDs as
// comma text in action order.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <string>

#include "project/TextLookup.h"

class QAction;

namespace zeth {

class TDBFassadenDuebellist;

inline constexpr int AnchorActionCount = 8;

class TAnchorActions {
  public:
    using TActions = std::array<QAction*, AnchorActionCount>;

    TAnchorActions(const TActions& Anchors, QAction& All) : FAnchors(Anchors), FAll(All) {}

    // The GUID an action stands for (empty when none).
    static QString Guid(const QAction& Action);

    // Binds action Index to catalog entry Index: caption "name type steel" (the steel's text from
    // Texts), enabled, GUID and screen tip (Header, and Description with the caption in place of
    // %s); disabled without an entry. The check stays only on an enabled action.
    void Fill(int Index, const TDBFassadenDuebellist* Catalog, const QString& Header, const std::string& Description,
              const TTextLookup& Texts);
    // The GUIDs of the checked actions, 1 to 8, as comma text.
    std::string CheckedIds() const;
    // "All" is checked exactly when every action is disabled or checked.
    void UpdateAllCheck();
    // Checks the actions whose GUID occurs in Selection and unchecks the others.
    void ShowSelection(const std::string& Selection);
    // After "All" was clicked: every enabled action takes its check.
    void ApplyAll();
    // The checks a new main form starts with: 3, 4, 7 and 8 checked.
    void SetDefaultChecks();

  private:
    TActions FAnchors;
    QAction& FAll;
};

}  // namespace zeth
