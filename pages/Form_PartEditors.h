// The catalog editors of wall brackets, support profiles and rails: one form, set up by the table
// of what differs between the three kinds (catalog, drawing, columns, texts, limits, defaults,
// the rows each type shows). Each also picks the project's part of its kind.
#pragma once

#include "pages/CatalogEditor.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;

namespace zeth {

class TCustomGrafik_Fassade;
class TDataModuleGeneral;
class TFormelEditor;
class TGrafikViewButtons;
class TNumberEdit;
class TRotationControl;

// The dimension rows of the editors, in screen order.
enum TDimensionRow { rowA, rowB, rowC, rowD, rowE, rowF, rowG, rowH, rowT, rowWeight, rowShear, rowTorsion, RowCount };

// What a part's type shows: the rows (bits of TDimensionRow), the drawing and OK.
struct TShownRows {
    uint32_t Rows = 0;
    bool Drawing = false;
    bool OkEnabled = false;
};

struct TPartEditorKind;

class TfrmPartEditor : public TCatalogEditor {
    Q_OBJECT

  public:
    ~TfrmPartEditor() override;

    void TranslateUI();
    // Shows Part's dimensions with the rows of its type; nullptr hides them and disables OK.
    void ShowPart(TFassadenteil* Part);
    void ShowCurrent() override { ShowPart(Current()); }
    // The current part changed: redraw, new identity, shown again, modified.
    void PartChanged();
    void Changed(QTreeWidgetItem* Item) override;
    void SelectPart(TFassadenteil& Given) { SelectItem(Given); }
    TFassadenteil* GetSelectedPart() const { return Current(); }
    void DoObjectClick(int32_t Tag);
    TNumberEdit* Edit(TDimensionRow Row) const { return FEdits[Row]; }
    bool RowShown(TDimensionRow Row) const;
    TCustomGrafik_Fassade* Grafik() const { return FGrafik.get(); }
    static TShownRows RowsOfType(const TPartEditorKind& Kind, const TFassadenteil& Part);
    // When set, makes the part drawings of every editor in place of the drawings' own factories
    // (tests without OpenGL answer nullptr).
    static std::function<std::unique_ptr<TCustomGrafik_Fassade>(QWidget* Owner)>& GrafikFactory();

    QFrame* pnlGraphicBG;
    TGrafikViewButtons* PanelCAD3DControls;

  protected:
    TfrmPartEditor(const TPartEditorKind& Kind, TTextLookup Texts, QWidget* Parent,
                   const TDataModuleGeneral* Materials);

    void RefreshItem(QTreeWidgetItem* Item) const override;
    void SetDefaults(TFassadenteil& Part) const override;
    void FocusChanged(QTreeWidgetItem* Item) override;
    void ShowForeign(TFassadenteil& Part) override;
    bool event(QEvent* Event) override;

  private:
    void BuildLayout();
    // The value behind Row for Part as its getter reads it; nothing for a row its kind lacks.
    std::optional<double> RowValue(TDimensionRow Row, const TFassadenteil& Part) const;
    void EditExit(TDimensionRow Row);

    const TPartEditorKind& FKind;
    std::array<TNumberEdit*, RowCount> FEdits{};
    std::array<QWidget*, RowCount> FLabels{};
    std::array<QWidget*, RowCount> FUnits{};
    std::unique_ptr<TRotationControl> FRotation;
    std::unique_ptr<TCustomGrafik_Fassade> FGrafik;
};

// Vertical support profiles.
class TfrmUK : public TfrmPartEditor {
    Q_OBJECT

  public:
    // Materials: the named materials the part drawing shows (nullptr: plain colours).
    explicit TfrmUK(TTextLookup Texts, QWidget* Parent = nullptr,
                    const TDataModuleGeneral* Materials = nullptr);
};

// Horizontal rails.
class TfrmSchienen : public TfrmPartEditor {
    Q_OBJECT

  public:
    // Materials: the named materials the part drawing shows (nullptr: plain colours).
    explicit TfrmSchienen(TTextLookup Texts, QWidget* Parent = nullptr,
                          const TDataModuleGeneral* Materials = nullptr);
};

// Wall brackets.
class TfrmWandhalter : public TfrmPartEditor {
    Q_OBJECT

  public:
    // Materials: the named materials the part drawing shows (nullptr: plain colours).
    explicit TfrmWandhalter(TTextLookup Texts, QWidget* Parent = nullptr,
                            const TDataModuleGeneral* Materials = nullptr);
};

}  // namespace zeth
