// The item model of the results overview over a tree of result rows: four columns, the row
// colours, one radio button per anchor row, and sorting of each heading's rows by a column.
#pragma once

#include <QAbstractItemModel>
#include <QColor>

#include "pages/ErgebnisRows.h"

namespace zeth {

class TErgebnisModel : public QAbstractItemModel {
    Q_OBJECT

  public:
    static constexpr int ColumnCount = 4;
    // Row colours: headings white, admissible rows light green, the others light red.
    static constexpr QRgb HeadingColor = 0xFFFFFF;
    static constexpr QRgb AdmissibleColor = 0xBBFFBB;
    static constexpr QRgb FailedColor = 0xFFBBBB;

    explicit TErgebnisModel(QObject* Parent = nullptr);
    ~TErgebnisModel() override;

    void SetTree(TErgebnisTree Tree);
    void Clear();
    const TErgebnisRow& Root() const { return *FRoot; }
    TErgebnisRow* RowOf(const QModelIndex& Index) const;
    QModelIndex IndexOf(const TErgebnisRow* Row, int Column = 0) const;

    void SetHeaders(const QStringList& Headers);
    // Sorts the rows below every heading; the headings keep their order.
    void SortRows(int Column, bool Ascending);
    // Checks the radio row nearest to Index (it or a parent) and unchecks its siblings.
    void CheckNearestRadio(const QModelIndex& Index);

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

  private:
    void CheckRow(TErgebnisRow& Row);

    TErgebnisTree FRoot;
    QStringList FHeaders;
};

}  // namespace zeth
