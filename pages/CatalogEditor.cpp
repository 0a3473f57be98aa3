/*
 * Edits one user catalog, reached through TCatalogAccess, as a tree whose rows each carry a raw
 * pointer to their catalog part under PartRole; subclasses supply the row texts, new-part
 * defaults, focus handling and the display of a part from outside the catalog. New, Delete, Save
 * and the Insert and Delete keys change the catalog and FModified. OK, Cancel, Escape and the
 * close button all go through CloseWith, which asks the save question, and every closing path is
 * refused while a cell is being edited. FInFocusChange keeps the tree's currentItemChanged from
 * reaching FocusChanged while rows are deleted, moved between, or torn down.
 */
#include "pages/CatalogEditor.h"

#include "pages/EditorIcons.h"
#include "pages/PageTexts.h"
#include "platform/MessageDialog.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>

namespace zeth {

namespace {

// Column 0 of each row stores its part pointer under this role; PartOfItem reads it back and
// ItemOfPart searches by it.
constexpr int PartRole = Qt::UserRole + 1;

}  // namespace

// QString::replace swaps every "%s", so a text "Delete %s?" with Value "Pfosten" gives "Delete
// Pfosten?".
QString PageTextWith(const TTextLookup& Texts, int32_t Id, const QString& Value) {
    return PageText(Texts, Id).replace(QLatin1String("%s"), Value);
}

TCatalogEditor::TCatalogEditor(std::unique_ptr<TCatalogAccess> Catalog, TCatalogQuestions Questions,
                               TTextLookup Texts, QWidget* Parent)
    : QDialog(Parent), FCatalog(std::move(Catalog)), FQuestions(Questions), FTexts(std::move(Texts)) {
    Tree = new TCatalogTree(this);
    Tree->setObjectName(QStringLiteral("VSTCatalog"));
    Tree->setRootIsDecorated(false);
    Tree->setUniformRowHeights(false);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // F2, a double click or a click on the already selected row starts a cell edit.
    Tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::SelectedClicked);
    Toolbar = new QToolBar(this);
    Toolbar->setIconSize(QSize(24, 24));
    actNew = Toolbar->addAction(EditorIcon(TEditorIcon::New), QString());
    actNew->setObjectName(QStringLiteral("tbNew"));
    actDelete = Toolbar->addAction(EditorIcon(TEditorIcon::Delete), QString());
    actDelete->setObjectName(QStringLiteral("tbDelete"));
    actSave = Toolbar->addAction(EditorIcon(TEditorIcon::Save), QString());
    actSave->setObjectName(QStringLiteral("tbSave"));
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnAbbrechen"));
    // Enter belongs to the fields and cells, never to a default button.
    for (QPushButton* Button : {btnOK, btnCancel}) {
        Button->setAutoDefault(false);
        Button->setDefault(false);
    }
    btnOK->setText(PageText(FTexts, 15001));
    btnCancel->setText(PageText(FTexts, 1013));
    btnOK->setEnabled(false);

    connect(actNew, &QAction::triggered, this, &TCatalogEditor::actNewExecute);
    connect(actDelete, &QAction::triggered, this, &TCatalogEditor::actDeleteExecute);
    connect(actSave, &QAction::triggered, this, &TCatalogEditor::actSaveExecute);
    connect(btnOK, &QPushButton::clicked, this, [this] { CloseWith(QDialog::Accepted); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseWith(QDialog::Rejected); });
    // Only the new item matters here; the guard drops changes that the editor causes itself and
    // reports to FocusChanged explicitly.
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (!FInFocusChange) FocusChanged(Item);
    });
    // A widget shortcut fires only while the tree has focus, so Insert and Delete typed in other
    // fields never add or remove rows.
    auto* Insert = new QShortcut(QKeySequence(Qt::Key_Insert), Tree, nullptr, nullptr, Qt::WidgetShortcut);
    connect(Insert, &QShortcut::activated, this, &TCatalogEditor::actNewExecute);
    auto* Remove = new QShortcut(QKeySequence(Qt::Key_Delete), Tree, nullptr, nullptr, Qt::WidgetShortcut);
    connect(Remove, &QShortcut::activated, this, &TCatalogEditor::actDeleteExecute);
}

TCatalogEditor::~TCatalogEditor() {
    // The rows refer to catalog parts: empty the tree before the catalog goes, without the focus
    // handling of a form that is already half gone.
    FInFocusChange = true;
    Tree->blockSignals(true);
    Tree->clear();
}

void TCatalogEditor::TranslateToolbar(const TScreenTipIds& New, const TScreenTipIds& Delete, const TScreenTipIds& Save) {
    // Each button gets its header as its text and as the screen tip header, with the description
    // below it.
    const std::pair<QAction*, const TScreenTipIds*> Tips[] = {{actNew, &New}, {actDelete, &Delete}, {actSave, &Save}};
    for (const auto& [Action, Tip] : Tips) {
        // The header names the button for screen readers and as its text where no picture shows.
        Action->setText(PageText(FTexts, Tip->Header));
        UpdateScreenTip(Action, PageText(FTexts, Tip->Header), false, PageText(FTexts, Tip->Description));
    }
}

TFassadenteil* TCatalogEditor::PartOfItem(const QTreeWidgetItem* Item) const {
    // An item without the role yields an empty QVariant, whose void* value is nullptr, so such
    // rows count as having no part.
    return Item == nullptr ? nullptr : static_cast<TFassadenteil*>(Item->data(0, PartRole).value<void*>());
}

QTreeWidgetItem* TCatalogEditor::ItemOfPart(const TFassadenteil* Part) const {
    // A linear walk over every row returning the first match; nullptr when the part has no row.
    for (QTreeWidgetItemIterator It(Tree); *It != nullptr; ++It)
        if (PartOfItem(*It) == Part) return *It;
    return nullptr;
}

QTreeWidgetItem* TCatalogEditor::NewItem() const { return new QTreeWidgetItem(); }

// RefreshItem is given only the item, so the part pointer must be stored on it before the texts
// are filled.
QTreeWidgetItem* TCatalogEditor::AppendRow(TFassadenteil* Part) {
    QTreeWidgetItem* Item = NewItem();
    Item->setData(0, PartRole, QVariant::fromValue<void*>(Part));
    Item->setFlags(Item->flags() | Qt::ItemIsEditable);
    RefreshItem(Item);
    Tree->addTopLevelItem(Item);
    return Item;
}

void TCatalogEditor::FillTree() {
    // Rebuilds all rows in catalog index order and adds them in one batch, with painting off until
    // the end.
    Tree->setUpdatesEnabled(false);
    Tree->clear();
    QList<QTreeWidgetItem*> Items;
    for (int32_t i = 0; i < FCatalog->Count(); ++i) {
        QTreeWidgetItem* Item = NewItem();
        Item->setData(0, PartRole, QVariant::fromValue<void*>(FCatalog->Item(i)));
        Item->setFlags(Item->flags() | Qt::ItemIsEditable);
        RefreshItem(Item);
        Items.append(Item);
    }
    Tree->addTopLevelItems(Items);
    Tree->setUpdatesEnabled(true);
}

void TCatalogEditor::SaveCatalog() {
    // FModified clears only when Save reports success, so a failed save still asks again on
    // closing.
    if (FCatalog->List().Save()) FModified = false;
}

void TCatalogEditor::actNewExecute() {
    // The new part is appended but neither saved nor selected; only the modified flag records it.
    TFassadenteil* Part = FCatalog->Add();
    Part->SetName("default");
    SetDefaults(*Part);
    AppendRow(Part);
    FModified = true;
}

void TCatalogEditor::actDeleteExecute() {
    const QList<QTreeWidgetItem*> Selected = Tree->selectedItems();
    // The selected row is used first and the current row otherwise; with no row, PartOfItem gives
    // nullptr and nothing happens.
    QTreeWidgetItem* Item = Selected.isEmpty() ? Tree->currentItem() : Selected.front();
    TFassadenteil* Part = PartOfItem(Item);
    if (Part == nullptr) return;
    const QString Question = PageTextWith(FTexts, FQuestions.Delete, QString::fromStdString(Part->GetName()));
    if (PageMessageDlg(FTexts, Question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesNo) != mrYes) return;
    // The row goes before its part, so no row is left pointing at a freed part, and the guard
    // keeps the change of current row away from FocusChanged.
    FInFocusChange = true;
    delete Item;
    FInFocusChange = false;
    if (FCurrent == Part) FCurrent = nullptr;
    FCatalog->Delete(Part);
    // For editors that save on delete, FModified is left as it was.
    if (SavesOnDelete()) {
        FCatalog->List().Save();
    } else {
        FModified = true;
    }
    // The first remaining row becomes current and is reported, or nullptr is reported when the
    // tree is now empty.
    if (QTreeWidgetItem* First = Tree->topLevelItem(0)) {
        Tree->setCurrentItem(First);
        First->setSelected(true);
        FocusChanged(First);
    } else {
        FocusChanged(nullptr);
    }
}

void TCatalogEditor::actSaveExecute() {
    if (FCatalog->List().Save()) FModified = false;
}

void TCatalogEditor::CloseWith(int Result) {
    // Yes saves; No, or a failed save, still closes with Result. QDialog::done is called directly,
    // since the edit check has just been made.
    if (Tree->IsEditing()) return;
    if (FModified) {
        if (PageMessageDlg(FTexts, PageText(FTexts, FQuestions.Save), TMsgDlgType::mtConfirmation,
                           TMsgDlgButtons::YesNo) == mrYes)
            SaveCatalog();
    }
    QDialog::done(Result);
}

void TCatalogEditor::done(int Result) {
    // A cell being edited keeps the editor open until the edit ends.
    if (Tree->IsEditing()) return;
    QDialog::done(Result);
}

void TCatalogEditor::reject() {
    // Escape outside a cell edit is Cancel, with its save question.
    CloseWith(QDialog::Rejected);
}

void TCatalogEditor::closeEvent(QCloseEvent* Event) {
    // QDialog::closeEvent calls reject, so outside an edit the window's close button gets the same
    // save question as Cancel.
    if (Tree->IsEditing()) {
        Event->ignore();
        return;
    }
    QDialog::closeEvent(Event);
}

void TCatalogEditor::SelectItem(TFassadenteil& Given) {
    // Rows are matched by GUID, and because the loop does not stop, the last matching row wins.
    // Yes copies the caller's part into the catalog and saves at once. No leaves FCurrent pointing
    // at the caller's part, which the editor does not own.
    Tree->clearSelection();
    const std::string GUID = Given.GetGUID();
    QTreeWidgetItem* Match = nullptr;
    for (QTreeWidgetItemIterator It(Tree); *It != nullptr; ++It)
        if (PartOfItem(*It) != nullptr && PartOfItem(*It)->GetGUID() == GUID) Match = *It;
    if (Match != nullptr) {
        Tree->setCurrentItem(Match);
        Match->setSelected(true);
        FocusChanged(Match);
        return;
    }
    const QString Question = PageTextWith(FTexts, FQuestions.Import, QString::fromStdString(Given.GetName()));
    if (PageMessageDlg(FTexts, Question, TMsgDlgType::mtConfirmation, TMsgDlgButtons::YesNo) == mrYes) {
        TFassadenteil* Part = FCatalog->Add();
        Part->Assign(Given);
        FCatalog->List().Save();
        QTreeWidgetItem* Item = AppendRow(Part);
        Tree->setCurrentItem(Item);
        Item->setSelected(true);
        FocusChanged(Item);
    } else {
        FCurrent = &Given;
        ShowForeign(Given);
    }
}

void TCatalogEditor::EditNextCell(QTreeWidgetItem* Item, int Column) {
    if (Item == nullptr) return;
    // The selection moves under the guard so the signal stays quiet; FocusChanged then runs once,
    // after the tree has focus and before the edit opens.
    FInFocusChange = true;
    Tree->clearSelection();
    Tree->setCurrentItem(Item, Column);
    Item->setSelected(true);
    FInFocusChange = false;
    Tree->setFocus();
    FocusChanged(Item);
    Tree->editItem(Item, Column);
}

bool TCatalogEditor::event(QEvent* Event) {
    // The event is consumed even when its node is no longer valid, and then nothing is edited.
    if (Event->type() == WM_EDITNEXTCELL) {
        auto* Next = static_cast<TEditNextCellEvent*>(Event);
        if (Next->Node.isValid()) EditNextCell(Tree->ItemOf(Next->Node), Next->Column);
        return true;
    }
    return QDialog::event(Event);
}

}  // namespace zeth
