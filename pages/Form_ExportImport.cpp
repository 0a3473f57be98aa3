/*
 * Shows the user's part catalogs as a tree with one group per part kind; each part is a checkable
 * row that carries a pointer to its catalog entry. Each time the page is shown, LoadCatalogs
 * builds new catalogs and rebuilds the tree. FGroups maps kinds 1 to 4 onto the group items. Check
 * changes are reported per kind through OnSelectionChecked; FFilling silences those reports while
 * the page sets checks itself. ExportParts writes the checked rows to an exchange file, and
 * ImportParts reads one, reloads the tree and reports what was added and refused.
 */
#include "pages/Form_ExportImport.h"

#include "pages/CatalogEditor.h"
#include "pages/PageTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Format.h"
#include "platform/MessageDialog.h"
#include "platform/ui/FormTheme.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zeth {

namespace {

// The role under which each row keeps the raw pointer to its part; the pointers belong to
// FCatalogs, which LoadCatalogs replaces together with the tree.
constexpr int ExchangePartRole = Qt::UserRole + 1;
// Appended to names from the save dialog that lack a suffix, and used in the file filter pattern.
constexpr char Extension[] = ".qdb";

}  // namespace

TfrmExportImport::TfrmExportImport(TTextLookup Texts, QWidget* Parent)
    : QWidget(Parent), FTexts(std::move(Texts)) {
    VSTTeile = new QTreeWidget(this);
    VSTTeile->setObjectName(QStringLiteral("VSTTeile"));
    VSTTeile->setColumnCount(2);
    VSTTeile->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTTeile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSTTeile->header()->resizeSection(0, 250);
    VSTTeile->header()->resizeSection(1, 461);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(VSTTeile);
    // itemChanged fires for any change of an item's data; only column 0 carries the check state.
    connect(VSTTeile, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int Column) {
        if (Column == 0) VSTTeileChecked(Item);
    });
    // Only user-checkable rows toggle, so double-clicking a group row does nothing; the toggle
    // reaches VSTTeileChecked through itemChanged, just like a click on the box.
    connect(VSTTeile, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* Item) {
        if (Item->flags() & Qt::ItemIsUserCheckable)
            Item->setCheckState(0, Item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    ApplyFormTheme(this, this, true);
    InitialDir = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absolutePath() +
                 QLatin1Char('/');
    TranslateUI();
}

TfrmExportImport::~TfrmExportImport() {
    VSTTeile->clear();
}

QString TfrmExportImport::Filter() const {
    return PageText(FTexts, 5046) + QStringLiteral(" (*") + QLatin1String(Extension) + QStringLiteral(")");
}

void TfrmExportImport::TranslateUI() {
    VSTTeile->setHeaderLabels({PageText(FTexts, 5064), PageText(FTexts, 5065)});
    // Titles follow kinds 1 to 4. Groups that do not exist yet are skipped, as when the
    // constructor calls this before any FillTree.
    const int32_t Titles[4] = {23014, 21006, 19010, 2017};
    for (size_t i = 0; i < FGroups.size(); ++i)
        if (FGroups[i] != nullptr) FGroups[i]->setText(0, PageText(FTexts, Titles[i]));
}

void TfrmExportImport::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    LoadCatalogs();
}

void TfrmExportImport::LoadCatalogs() {
    VSTTeile->clear();
    // All four groups go back to null, so Group returns null until FillTree has run.
    FGroups = {};
    FCatalogs = std::make_unique<TUserPartCatalogs>();
    FillTree();
}

QTreeWidgetItem* TfrmExportImport::Group(int Kind) const {
    // Kinds outside 1 to 4 give null, which turns CheckPartKind into a no-op and makes
    // IsKindFullyChecked return false.
    return Kind >= 1 && Kind <= 4 ? FGroups[static_cast<size_t>(Kind - 1)] : nullptr;
}

void TfrmExportImport::FillTree() {
    // While rows are created and checked, VSTTeileChecked returns at once; instead of one report
    // per row, a single report per kind follows at the end.
    FFilling = true;
    VSTTeile->setUpdatesEnabled(false);
    VSTTeile->clear();
    for (TPartKind Kind : PartKinds) {
        auto* Group = new QTreeWidgetItem(VSTTeile);
        // Indexes the four-slot array by Kind - 1, so each entry of PartKinds must lie in 1 to 4.
        FGroups[static_cast<size_t>(Kind - 1)] = Group;
        // Without catalogs the group is created but stays empty.
        if (!FCatalogs) continue;
        for (int32_t i = 0; i < FCatalogs->Count(Kind); ++i) {
            TFassadenteil* Part = FCatalogs->Item(Kind, i);
            auto* Row = new QTreeWidgetItem(Group);
            // Names come from other installations: shown as they are, never interpreted.
            Row->setText(0, QString::fromStdString(Part->GetName()));
            Row->setText(1, QString::fromStdString(Part->GetTypeName(FTexts)));
            Row->setData(0, ExchangePartRole, QVariant::fromValue<void*>(Part));
            Row->setFlags((Row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
            // Every part starts checked, so a freshly loaded page exports everything.
            Row->setCheckState(0, Qt::Checked);
        }
    }
    TranslateUI();
    VSTTeile->expandAll();
    VSTTeile->setUpdatesEnabled(true);
    FFilling = false;
    // After filling, every group is fully checked, so each kind is reported as true.
    if (OnSelectionChecked)
        for (TPartKind Kind : PartKinds) OnSelectionChecked(Kind, true);
}

bool TfrmExportImport::IsKindFullyChecked(int Kind) const {
    const QTreeWidgetItem* G = Group(Kind);
    if (G == nullptr) return false;
    // An empty group never enters the loop and counts as fully checked.
    for (int i = 0; i < G->childCount(); ++i)
        if (G->child(i)->checkState(0) != Qt::Checked) return false;
    return true;
}

void TfrmExportImport::VSTTeileChecked(QTreeWidgetItem* Item) {
    if (FFilling) return;
    for (TPartKind Kind : PartKinds) {
        // A group item has no parent, so without the non-null test it would match a group slot
        // that is still null.
        if (Item->parent() == Group(Kind) && Item->parent() != nullptr) {
            if (OnSelectionChecked) OnSelectionChecked(Kind, IsKindFullyChecked(Kind));
            return;
        }
    }
}

void TfrmExportImport::CheckPartKind(int Kind, bool Checked) {
    QTreeWidgetItem* G = Group(Kind);
    if (G == nullptr) return;
    // Setting the checks from code would fire VSTTeileChecked once per row; FFilling keeps
    // OnSelectionChecked silent while they change.
    FFilling = true;
    for (int i = 0; i < G->childCount(); ++i) G->child(i)->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
}

bool TfrmExportImport::ExportParts(QString FileName) {
    if (FileName.isEmpty()) {
        // The overwrite question below is the page's own; the dialog does not ask it first.
        FileName = QFileDialog::getSaveFileName(this, QString(), InitialDir + QStringLiteral("Default.qdb"), Filter(),
                                                nullptr, QFileDialog::DontConfirmOverwrite);
        // Only names from the dialog get the suffix: "parts" becomes "parts.qdb", while
        // "parts.txt" stays as it is; a name passed in is used as given.
        if (!FileName.isEmpty() && QFileInfo(FileName).suffix().isEmpty()) FileName += QLatin1String(Extension);
    }
    // What is no regular file is refused by the save with its reason, without a question first.
    if (!FileName.isEmpty() && ReplacesExistingFile(FileName.toStdString())) {
        // Cancelling clears the name, so the check below returns false without writing.
        if (PageMessageDlg(FTexts, PageText(FTexts, 13004), TMsgDlgType::mtConfirmation,
                           TMsgDlgButtons::OKCancel) != mrOk)
            FileName.clear();
    }
    if (FileName.isEmpty()) return false;
    std::vector<std::pair<TPartKind, const TFassadenteil*>> Parts;
    for (TPartKind Kind : PartKinds) {
        const QTreeWidgetItem* G = Group(Kind);
        for (int i = 0; G != nullptr && i < G->childCount(); ++i) {
            if (G->child(i)->checkState(0) != Qt::Checked) continue;
            Parts.emplace_back(Kind, static_cast<const TFassadenteil*>(
                                         G->child(i)->data(0, ExchangePartRole).value<void*>()));
        }
    }
    // With no row checked, nothing is written and no message is shown.
    if (Parts.empty()) return false;
    // The absolute path is both written to and named in the success message.
    const QString FullName = QFileInfo(FileName).absoluteFilePath();
    if (!WritePartExchangeFile(FullName.toStdString(), Parts)) return false;
    PageMessageDlg(FTexts, PageTextWith(FTexts, 6017, FullName), TMsgDlgType::mtInformation, TMsgDlgButtons::OK);
    return true;
}

bool TfrmExportImport::ImportParts(QString FileName) {
    if (FileName.isEmpty()) {
        FileName = QFileDialog::getOpenFileName(this, QString(), InitialDir, Filter());
        if (FileName.isEmpty()) return false;
    }
    // The import goes into its own catalogs object; LoadCatalogs then builds new catalogs and a
    // new tree for the page.
    TUserPartCatalogs Target;
    const TPartImportResult Result = ImportPartExchangeFile(FileName.toStdString(), Target);
    // If the file cannot be read, the tree is not reloaded and no message is shown here.
    if (!Result.Loaded) return false;
    LoadCatalogs();
    ShowImportResult(Result);
    // The report is shown even when saving failed; only the return value tells that apart.
    return Result.Saved;
}

void TfrmExportImport::ShowImportResult(const TPartImportResult& Result) {
    // A file without parts gets its own message and no counts.
    if (Result.Parts == 0) {
        PageMessageDlg(FTexts, PageText(FTexts, 5080), TMsgDlgType::mtInformation, TMsgDlgButtons::OK);
        return;
    }
    const auto Refused = static_cast<int32_t>(Result.Refused.size());
    // One part imported reads in the singular; none and several in the plural.
    std::string Text = Format(FTexts(Result.Added == 1 ? 15012 : 5081), {Result.Added, Refused});
    // The first refusals by name; a file full of them cannot swamp the message.
    constexpr int32_t Listed = 10;
    // Trace: with 14 refusals, the first 10 are listed by name and the ellipsis below stands for
    // the other 4.
    for (int32_t i = 0; i < std::min(Refused, Listed); ++i) {
        const TPartRefusal& Part = Result.Refused[static_cast<size_t>(i)];
        Text +=
            "\n" + Format(FTexts(5082), {Part.Name, PartPropertyName(FTexts, Part.PropertyId), Part.Value});
    }
    if (Refused > Listed) Text += "\n…";
    // Any refusal turns the message into a warning.
    PageMessageDlg(FTexts, QString::fromStdString(Text),
                   Refused == 0 ? TMsgDlgType::mtInformation : TMsgDlgType::mtWarning, TMsgDlgButtons::OK);
}

}  // namespace zeth
