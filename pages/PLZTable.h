// The postal-code table of the wind-load assistant: every postal code with its city, ordered by
// city, filtered while the user types, and the wind zone a postal code stands for.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace zeth {

class TPLZList;

// The wind zone 1 to 4 of a zone text ("1"; "2", "2a"; "3", "3a"; "4", "4a", "4b"); 0 for any
// other text.
int32_t WindzoneOfText(const std::string& Text);

struct TPLZRow {
    QString PLZ;
    QString Ort;
    std::string Windzone;  // as stored
};

// The rows of a postal-code list in file order.
std::vector<TPLZRow> ReadPLZRows(const TPLZList& List);

// A row stays visible for an empty text, a postal code beginning with the text (case-sensitive)
// or a city containing it (ignoring case).
bool PLZRowMatches(const TPLZRow& Row, const QString& Text);

// Two columns, postal code and city; rows ordered by city (ordinal comparison, equal cities in
// file order) and limited to those matching the filter text.
class TPLZTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit TPLZTableModel(QObject* Parent = nullptr);

    void SetRows(std::vector<TPLZRow> Rows);
    void SetFilter(const QString& Text);
    const QString& Filter() const { return FFilter; }

    int32_t AllCount() const { return static_cast<int32_t>(FRows.size()); }
    // The row shown at Index (0 .. rowCount - 1).
    const TPLZRow& VisibleRow(int32_t Index) const;
    // The wind zone of the first row in file order whose postal code equals PLZ exactly; 0 when
    // there is none or its zone text is unknown.
    int32_t FindWindzone(const QString& PLZ) const;

    void SetHeaders(const QString& PLZHeader, const QString& OrtHeader);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

  private:
    void ApplyFilter();

    std::vector<TPLZRow> FRows;     // file order
    std::vector<int32_t> FByCity;   // indexes of FRows ordered by city
    std::vector<int32_t> FVisible;  // indexes of FRows shown, in city order
    QString FFilter;
    QString FHeaders[2];
};

}  // namespace zeth
