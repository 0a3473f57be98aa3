/*
 * Serves a tree of TErgebnisRow, owned through FRoot, to Qt views as an item model with
 * ColumnCount columns. Every index carries its row as the internal pointer, and the hidden root
 * never gets an index, so its children are the top-level rows. SetTree swaps the whole tree in a
 * model reset. SortRows reorders the rows in place and moves persistent indexes with them. Radio
 * rows are checked through CheckRow, which calls CheckRadioRow and then reports the change for the
 * whole sibling group.
 */
#include "pages/ErgebnisModel.h"

#include <QBrush>
#include <QColor>

namespace zeth {

TErgebnisModel::TErgebnisModel(QObject* Parent)
    : QAbstractItemModel(Parent), FRoot(std::make_unique<TErgebnisRow>()) {
    // Four empty headers until SetHeaders is called.
    FHeaders = {QString(), QString(), QString(), QString()};
}

TErgebnisModel::~TErgebnisModel() = default;

void TErgebnisModel::SetTree(TErgebnisTree Tree) {
    beginResetModel();
    // A null tree becomes an empty root, so FRoot is never null; index and rowCount rely on this.
    FRoot = Tree ? std::move(Tree) : std::make_unique<TErgebnisRow>();
    endResetModel();
}

void TErgebnisModel::Clear() {
    SetTree(nullptr);
}

TErgebnisRow* TErgebnisModel::RowOf(const QModelIndex& Index) const {
    return Index.isValid() ? static_cast<TErgebnisRow*>(Index.internalPointer()) : nullptr;
}

QModelIndex TErgebnisModel::IndexOf(const TErgebnisRow* Row, int Column) const {
    // The root and rows without a parent map to the invalid index, which gives top-level rows
    // their invalid parent in parent().
    if (Row == nullptr || Row == FRoot.get() || Row->Parent == nullptr) return {};
    return createIndex(Row->IndexInParent(), Column, const_cast<TErgebnisRow*>(Row));
}

void TErgebnisModel::SetHeaders(const QStringList& Headers) {
    FHeaders = Headers;
    while (FHeaders.size() < ColumnCount) FHeaders.append(QString());
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void TErgebnisModel::SortRows(int Column, bool Ascending) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index is saved as its row pointer and column; after the sort, IndexOf finds
    // those rows at their new positions, so selections follow the rows.
    const QModelIndexList Before = persistentIndexList();
    std::vector<std::pair<TErgebnisRow*, int>> Rows;
    Rows.reserve(static_cast<size_t>(Before.size()));
    for (const QModelIndex& Index : Before) Rows.emplace_back(RowOf(Index), Index.column());
    SortErgebnisTree(*FRoot, Column, Ascending);
    QModelIndexList After;
    After.reserve(Before.size());
    for (const auto& [Row, RowColumn] : Rows) After.append(IndexOf(Row, RowColumn));
    changePersistentIndexList(Before, After);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TErgebnisModel::CheckRow(TErgebnisRow& Row) {
    CheckRadioRow(Row);
    // The changed range runs from the first sibling in column 0 to the last sibling in the last
    // column, so any sibling whose check state changed is repainted.
    if (Row.Parent == nullptr || Row.Parent->Children.empty()) return;
    const TErgebnisRow* Parent = Row.Parent;
    const QModelIndex First = IndexOf(Parent->Children.front().get());
    const QModelIndex Last = IndexOf(Parent->Children.back().get(), ColumnCount - 1);
    emit dataChanged(First, Last, {Qt::CheckStateRole});
}

void TErgebnisModel::CheckNearestRadio(const QModelIndex& Index) {
    // Nothing happens when no row is found for Index.
    if (TErgebnisRow* Row = NearestRadioRow(RowOf(Index))) CheckRow(*Row);
}

QModelIndex TErgebnisModel::index(int Row, int Column, const QModelIndex& Parent) const {
    // An invalid parent stands for the root.
    const TErgebnisRow* ParentRow = Parent.isValid() ? RowOf(Parent) : FRoot.get();
    if (Row < 0 || Column < 0 || Column >= ColumnCount ||
        static_cast<size_t>(Row) >= ParentRow->Children.size())
        return {};
    return createIndex(Row, Column, ParentRow->Children[static_cast<size_t>(Row)].get());
}

QModelIndex TErgebnisModel::parent(const QModelIndex& Child) const {
    const TErgebnisRow* Row = RowOf(Child);
    return Row != nullptr ? IndexOf(Row->Parent) : QModelIndex();
}

int TErgebnisModel::rowCount(const QModelIndex& Parent) const {
    // Only column 0 has children.
    if (Parent.isValid() && Parent.column() != 0) return 0;
    const TErgebnisRow* Row = Parent.isValid() ? RowOf(Parent) : FRoot.get();
    return static_cast<int>(Row->Children.size());
}

int TErgebnisModel::columnCount(const QModelIndex&) const {
    return ColumnCount;
}

QVariant TErgebnisModel::data(const QModelIndex& Index, int Role) const {
    const TErgebnisRow* Row = RowOf(Index);
    if (Row == nullptr) return {};
    switch (Role) {
        case Qt::DisplayRole:
            return QString::fromStdString(Row->CellText(Index.column()));
        case Qt::BackgroundRole:
            // Direct children of the root are headings; deeper rows are coloured by Admissible.
            if (Row->Parent == FRoot.get()) return QBrush(QColor(HeadingColor));
            return QBrush(QColor(Row->Admissible ? AdmissibleColor : FailedColor));
        case Qt::ForegroundRole:
            return QBrush(Qt::black);
        case Qt::ToolTipRole:
            // The whole message, also where the column cuts it off; shown as plain text.
            if (Row->Message.empty()) return {};
            // The <qt> tag makes the tooltip rich text, and the escaping keeps any <, > and & in
            // the message literal.
            return QStringLiteral("<qt>") + QString::fromStdString(Row->Message).toHtmlEscaped() +
                   QStringLiteral("</qt>");
        case Qt::CheckStateRole:
            if (Index.column() == 0 && Row->HasRadio) return Row->Checked ? Qt::Checked : Qt::Unchecked;
            return {};
        default:
            return {};
    }
}

bool TErgebnisModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    TErgebnisRow* Row = RowOf(Index);
    // A radio button is only ever switched on; switching another one on switches it off.
    if (Row == nullptr || Role != Qt::CheckStateRole || !Row->HasRadio) return false;
    // Unchecking, or checking a row that is already checked, is refused and changes nothing.
    if (Value.toInt() != Qt::Checked || Row->Checked) return false;
    CheckRow(*Row);
    return true;
}

Qt::ItemFlags TErgebnisModel::flags(const QModelIndex& Index) const {
    const TErgebnisRow* Row = RowOf(Index);
    if (Row == nullptr) return Qt::NoItemFlags;
    Qt::ItemFlags Flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Matches data: only column 0 of a radio row shows a check box.
    if (Row->HasRadio && Index.column() == 0) Flags |= Qt::ItemIsUserCheckable;
    return Flags;
}

QVariant TErgebnisModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    // Sections beyond the stored headers give no text.
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 || Section >= FHeaders.size())
        return {};
    return FHeaders[Section];
}

}  // namespace zeth
