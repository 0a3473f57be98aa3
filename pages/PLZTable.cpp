/*
 * Turns a postal-code list into rows and presents them through a two-column Qt table model,
 * ordered by city and filtered by search text. SetRows keeps the rows in file order and builds an
 * index vector sorted by city. ApplyFilter walks that index and keeps the matching indexes in
 * FVisible, which is all that rowCount, data and VisibleRow read. SetRows and SetFilter both wrap
 * their change in a model reset, so attached views reload. FindWindzone ignores the filter and
 * searches every row.
 */
#include "pages/PLZTable.h"

#include <algorithm>
#include <numeric>

#include "calc/PLZList.h"

namespace zeth {

int32_t WindzoneOfText(const std::string& Text) {
    struct TZoneText {
        const char* Text;
        int32_t Zone;
    };
    static constexpr TZoneText Zones[] = {{"1", 1},  {"2", 2}, {"2a", 2}, {"3", 3},
                                          {"3a", 3}, {"4", 4}, {"4a", 4}, {"4b", 4}};
    // The comparison is exact and case-sensitive, so "2A" or " 2" give 0.
    for (const TZoneText& Zone : Zones)
        if (Text == Zone.Text) return Zone.Zone;
    return 0;
}

std::vector<TPLZRow> ReadPLZRows(const TPLZList& List) {
    std::vector<TPLZRow> Rows;
    Rows.reserve(static_cast<size_t>(List.Count()));
    for (int32_t i = 0; i < List.Count(); ++i) {
        const TUniversalObject* Item = List.GetItem(i);
        // The zone text is kept as stored; it is only translated to a number by FindWindzone.
        Rows.push_back({QString::fromStdString(GetPLZ(Item)), QString::fromStdString(GetPLZOrt(Item)),
                        GetPLZWindzone(Item)});
    }
    return Rows;
}

bool PLZRowMatches(const TPLZRow& Row, const QString& Text) {
    // The postal code must begin with the text, while the city may contain it anywhere. For
    // example, "10" matches postal code "10115" but not "31010", and "berlin" matches "Berlin".
    return Text.isEmpty() || Row.PLZ.startsWith(Text, Qt::CaseSensitive) ||
           Row.Ort.contains(Text, Qt::CaseInsensitive);
}

TPLZTableModel::TPLZTableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

void TPLZTableModel::SetRows(std::vector<TPLZRow> Rows) {
    beginResetModel();
    FRows = std::move(Rows);
    FByCity.resize(FRows.size());
    // iota fills 0, 1, 2, … and stable_sort keeps file order among equal cities. For example,
    // cities "Bonn", "Aachen", "Bonn" give FByCity 1, 0, 2.
    std::iota(FByCity.begin(), FByCity.end(), 0);
    std::stable_sort(FByCity.begin(), FByCity.end(), [this](int32_t A, int32_t B) {
        // The comparison is ordinal and case-sensitive, so every uppercase initial sorts before
        // any lowercase one: "Zell" comes before "aachen".
        return QString::compare(FRows[static_cast<size_t>(A)].Ort, FRows[static_cast<size_t>(B)].Ort,
                                Qt::CaseSensitive) < 0;
    });
    // The filter is applied in place; the previous filter text stays in force for the new rows.
    ApplyFilter();
    endResetModel();
}

void TPLZTableModel::SetFilter(const QString& Text) {
    // An unchanged text returns early and avoids a needless model reset.
    if (Text == FFilter) return;
    beginResetModel();
    FFilter = Text;
    ApplyFilter();
    endResetModel();
}

void TPLZTableModel::ApplyFilter() {
    FVisible.clear();
    FVisible.reserve(FByCity.size());
    for (int32_t Index : FByCity)
        if (PLZRowMatches(FRows[static_cast<size_t>(Index)], FFilter)) FVisible.push_back(Index);
}

const TPLZRow& TPLZTableModel::VisibleRow(int32_t Index) const {
    // at() throws std::out_of_range for an index outside the visible rows.
    return FRows[static_cast<size_t>(FVisible.at(static_cast<size_t>(Index)))];
}

int32_t TPLZTableModel::FindWindzone(const QString& PLZ) const {
    // Rows are searched in file order, so with duplicate postal codes the first one's zone wins.
    for (const TPLZRow& Row : FRows)
        if (Row.PLZ == PLZ) return WindzoneOfText(Row.Windzone);
    return 0;
}

void TPLZTableModel::SetHeaders(const QString& PLZHeader, const QString& OrtHeader) {
    FHeaders[0] = PLZHeader;
    FHeaders[1] = OrtHeader;
    // Only the two horizontal sections are reported as changed.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int TPLZTableModel::rowCount(const QModelIndex& Parent) const {
    // The table is flat: any valid parent has no rows or columns.
    return Parent.isValid() ? 0 : static_cast<int>(FVisible.size());
}

int TPLZTableModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : 2;
}

QVariant TPLZTableModel::data(const QModelIndex& Index, int Role) const {
    // Only the display role is served; every other role gets an invalid QVariant.
    if (!Index.isValid() || Role != Qt::DisplayRole) return {};
    const TPLZRow& Row = VisibleRow(Index.row());
    return Index.column() == 0 ? Row.PLZ : Row.Ort;
}

QVariant TPLZTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    // Only horizontal sections 0 and 1 have a header.
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 || Section > 1) return {};
    return FHeaders[Section];
}

}  // namespace zeth
