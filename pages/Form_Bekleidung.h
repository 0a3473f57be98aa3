// The catalog editor of cladding materials: a table of the declared test values edited in place,
// column titles typeset as formulas, and below it the characteristic resistances, the exposure
// factor and the partial safety coefficient of the selected cladding with their formulas. It also
// picks the project's cladding.
#pragma once

#include "pages/CatalogEditor.h"

#include <QHeaderView>

#include <array>

class QLabel;

namespace zeth {

class TFormelEditor;

// Compares two claddings in a table column: below 0 when A sorts before B. Names ignore letter
// case; values are equal within 1e-12 of the smaller magnitude; the tested edges are all equal.
int CompareCladdings(const TBekleidung& A, const TBekleidung& B, int Column);

// The text of a table cell.
QString CladdingCellText(const TTextLookup& Texts, const TBekleidung& Cladding, int Column);

// The number labels of the lower panel, in the order of CladdingPanelLabelNames; all empty for
// no cladding. Numbers use the locale's decimal separator.
inline constexpr int CladdingPanelLabelCount = 14;
std::array<QString, CladdingPanelLabelCount> CladdingPanelTexts(const TTextLookup& Texts,
                                                                const TBekleidung* Cladding);
extern const char* const CladdingPanelLabelNames[CladdingPanelLabelCount];

// The header formula of a column.
QString CladdingHeaderFormula(const TTextLookup& Texts, int Column);

// A header that paints its titles as formulas.
class TFormulaHeader : public QHeaderView {
    Q_OBJECT

  public:
    TFormulaHeader(TTextLookup Texts, QWidget* Parent);
    ~TFormulaHeader() override;

  protected:
    void paintSection(QPainter* Painter, const QRect& Rect, int Section) const override;

  private:
    TTextLookup FTexts;
    TFormelEditor* FFormel;
};

class TfrmBekleidung : public TCatalogEditor {
    Q_OBJECT

  public:
    explicit TfrmBekleidung(TTextLookup Texts, QWidget* Parent = nullptr);
    ~TfrmBekleidung() override;

    void TranslateUI();
    void ShowValues();
    void CladdingChanged();
    void Changed(QTreeWidgetItem* Item) override;
    void SelectCladding(TBekleidung& Given) { SelectItem(Given); }
    TBekleidung* GetSelectedCladding() const { return static_cast<TBekleidung*>(Current()); }
    // Sorts by Column, toggling the direction when it already is the sort column.
    void HeaderClick(int Column);
    QLabel* PanelLabel(int Index) const { return FPanelLabels[static_cast<size_t>(Index)]; }

  protected:
    void RefreshItem(QTreeWidgetItem* Item) const override;
    QTreeWidgetItem* NewItem() const override;
    void SetDefaults(TFassadenteil&) const override {}
    void FocusChanged(QTreeWidgetItem* Item) override;
    void ShowForeign(TFassadenteil& Part) override;
    bool SavesOnDelete() const override { return false; }

  private:
    void BuildLayout();
    void SetFormulas();

    std::array<QLabel*, CladdingPanelLabelCount> FPanelLabels{};
    std::array<TFormelEditor*, 14> FFormulas{};
    std::array<QLabel*, 4> FSections{};
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::DescendingOrder;
};

}  // namespace zeth
