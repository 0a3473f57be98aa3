/*
 * Builds the plausibility page as a flat, single-column tree with one row per check result, each
 * row carrying its category under a user data role. RunChecks replaces the failure list and
 * rebuilds all rows; a double click or Enter on a row passes that row's category to OnJumpToError.
 * The error record is built from the page's text lookup, which works because FTexts is declared,
 * and so initialised, before FErrorInfo.
 */
#include "pages/Form_Plausibility.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "pages/PageTexts.h"
#include "pages/PlausibilityRows.h"
#include "pages/ThemedRowHeight.h"
#include "platform/ui/FormTheme.h"
#include "project/Runtimeparameter.h"

namespace zeth {

namespace {
// RunChecks writes each row's category under this role in column 0, and JumpTo reads it back from
// there.
constexpr int CategoryRole = Qt::UserRole;
}

TfrmPlausibility::TfrmPlausibility(TRuntimeparameter& Document, TTextLookup Texts, QWidget* Parent)
    : QWidget(Parent),
      vstPlausibility(new QTreeWidget(this)),
      FDocument(Document),
      FTexts(std::move(Texts)),
      FErrorInfo(std::make_unique<TErrorInfo>(FTexts)) {
    setObjectName(QStringLiteral("frmPlausibility"));
    vstPlausibility->setObjectName(QStringLiteral("vstPlausibility"));
    vstPlausibility->setColumnCount(1);
    vstPlausibility->setRootIsDecorated(false);
    vstPlausibility->setUniformRowHeights(true);
    vstPlausibility->setWordWrap(true);
    vstPlausibility->setColumnWidth(0, 625);
    vstPlausibility->header()->setStretchLastSection(true);
    // The filter lets eventFilter see Enter on the tree before the tree handles the key itself.
    vstPlausibility->installEventFilter(this);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(vstPlausibility);
    connect(vstPlausibility, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* Item) { JumpTo(Item); });
    ApplyFormTheme(this, this, true);
    UseThemedRowHeight(*vstPlausibility);
    TranslateUI();
}

TfrmPlausibility::~TfrmPlausibility() = default;

void TfrmPlausibility::TranslateUI() {
    vstPlausibility->setHeaderLabels({PageText(FTexts, 11001)});
}

void TfrmPlausibility::RunChecks() {
    FFailures.clear();
    FFailures = RunPlausibilityChecks(*FErrorInfo, FDocument, TCheckOrder::PlausibilityList);
    // Updates stay off while the rows are cleared and refilled, so the tree repaints once at the
    // end.
    vstPlausibility->setUpdatesEnabled(false);
    vstPlausibility->clear();
    // The input-complete text is handed to PlausibilityRows for the row it makes when nothing
    // failed.
    for (const TPlausibilityRow& Row : PlausibilityRows(FFailures, FTexts(TextInputComplete))) {
        auto* Item = new QTreeWidgetItem(vstPlausibility, {QString::fromStdString(Row.Text)});
        Item->setData(0, CategoryRole, Row.Category);
    }
    // A rebuild leaves no row current, so Enter does nothing until the user picks one, because
    // JumpTo ignores nullptr.
    vstPlausibility->setCurrentItem(nullptr);
    vstPlausibility->setUpdatesEnabled(true);
}

void TfrmPlausibility::JumpTo(const QTreeWidgetItem* Item) {
    // Without an item or without a handler attached, nothing happens.
    if (Item != nullptr && OnJumpToError) OnJumpToError(Item->data(0, CategoryRole).toInt());
}

bool TfrmPlausibility::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == vstPlausibility && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            JumpTo(vstPlausibility->currentItem());
            // Returning true consumes the key, so the tree does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

}  // namespace zeth
