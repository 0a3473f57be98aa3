/*
 * Shows the results of the project document as a single-selection tree whose check indicators are
 * drawn as radio buttons. FillResults clears the model and the sort state, fills the model from
 * BuildErgebnisTree and expands the top level. The selected anchor ids are read back from the
 * model's root. A header click sorts the model's rows by that column. Moving the current row fires
 * OnFocusChanged and then has the model check the nearest radio.
 */
#include "pages/Form_Ergebnisuebersicht.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTreeView>
#include <QVBoxLayout>

#include "pages/ErgebnisModel.h"
#include "pages/PageTexts.h"
#include "pages/ThemedRowHeight.h"
#include "platform/ui/FormTheme.h"
#include "project/CurrentCatalogs.h"
#include "project/Runtimeparameter.h"

namespace zeth {

namespace {

// The tree's check indicators are radio buttons: one anchor per section is chosen.
class TRadioIndicatorStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    // Only the item-view check indicator is swapped for the radio-button primitive; every other
    // element passes through unchanged, so the model's check states are drawn as radios.
    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override {
        QProxyStyle::drawPrimitive(
            Element == PE_IndicatorItemViewItemCheck ? PE_IndicatorRadioButton : Element, Option, Painter,
            Widget);
    }
};

}  // namespace

TfrmErgebnisuebersicht::TfrmErgebnisuebersicht(TRuntimeparameter& Document, TTextLookup Texts,
                                               const TDBFassadenDuebellist& Plugs, QWidget* Parent)
    : QWidget(Parent),
      VSTErgebnisuebersicht(new QTreeView(this)),
      FDocument(Document),
      FTexts(std::move(Texts)),
      FPlugs(Plugs),
      FModel(new TErgebnisModel(this)) {
    setObjectName(QStringLiteral("frmErgebnisuebersicht"));
    VSTErgebnisuebersicht->setObjectName(QStringLiteral("VSTErgebnisuebersicht"));
    VSTErgebnisuebersicht->setModel(FModel);
    VSTErgebnisuebersicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTErgebnisuebersicht->setSelectionMode(QAbstractItemView::SingleSelection);
    VSTErgebnisuebersicht->setUniformRowHeights(true);
    VSTErgebnisuebersicht->setAllColumnsShowFocus(true);
    // setStyle does not take ownership of the style, so it is parented to the tree and is deleted
    // along with it.
    auto* Style = new TRadioIndicatorStyle;
    Style->setParent(VSTErgebnisuebersicht);
    VSTErgebnisuebersicht->setStyle(Style);
    QHeaderView* Header = VSTErgebnisuebersicht->header();
    Header->setSectionsClickable(true);
    Header->setSectionsMovable(true);
    Header->setSortIndicatorShown(false);
    Header->setStretchLastSection(false);
    // The loop reads Widths by column index up to TErgebnisModel::ColumnCount, so that count must
    // stay at four or below.
    const int Widths[] = {460, 100, 100, 150};
    for (int Column = 0; Column < TErgebnisModel::ColumnCount; ++Column)
        VSTErgebnisuebersicht->setColumnWidth(Column, Widths[Column]);
    // The name column takes what the page's width leaves, so the table and its header always fill
    // the page and long messages get the room there is.
    Header->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(VSTErgebnisuebersicht);

    connect(Header, &QHeaderView::sectionClicked, this, &TfrmErgebnisuebersicht::HeaderClick);
    connect(VSTErgebnisuebersicht->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Current) { FocusChanged(Current); });
    ApplyFormTheme(this, this, true);
    UseThemedRowHeight(*VSTErgebnisuebersicht);
    // The headers are set last, once the model is attached to the view.
    TranslateUI();
}

TfrmErgebnisuebersicht::~TfrmErgebnisuebersicht() = default;

void TfrmErgebnisuebersicht::TranslateUI() {
    FModel->SetHeaders(
        {PageText(FTexts, 2001), PageText(FTexts, 20001), PageText(FTexts, 13001), PageText(FTexts, 13007)});
}

void TfrmErgebnisuebersicht::ClearResults() {
    FModel->Clear();
    // -1 means no column is sorted, so the next click on any header starts ascending.
    FSortColumn = -1;
    VSTErgebnisuebersicht->header()->setSortIndicatorShown(false);
}

void TfrmErgebnisuebersicht::FillResults() {
    ClearResults();
    FModel->SetTree(BuildErgebnisTree(FDocument, &FPlugs, FTexts));
    // Depth 0 expands only the top-level sections; their rows stay folded.
    VSTErgebnisuebersicht->expandToDepth(0);
}

void TfrmErgebnisuebersicht::ClearSelection() {
    VSTErgebnisuebersicht->selectionModel()->clear();
}

void TfrmErgebnisuebersicht::GetSelectedAnchorId(std::string& Id) const {
    Id = SelectedAnchorId(FModel->Root());
}

void TfrmErgebnisuebersicht::GetSelectedUndercutAnchorId(std::string& Id) const {
    Id = SelectedUndercutAnchorId(FModel->Root());
}

void TfrmErgebnisuebersicht::HeaderClick(int Column) {
    // Trace: the first click on column 2 finds FSortColumn at -1 and sorts ascending. A second
    // click on column 2 finds the same column, still ascending, and sorts descending. A third
    // click on it sorts ascending again. A click on any other column always starts ascending.
    FSortAscending = !(Column == FSortColumn && FSortAscending);
    FSortColumn = Column;
    QHeaderView* Header = VSTErgebnisuebersicht->header();
    Header->setSortIndicator(Column, FSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    Header->setSortIndicatorShown(true);
    FModel->SortRows(Column, FSortAscending);
}

void TfrmErgebnisuebersicht::FocusChanged(const QModelIndex& Current) {
    if (OnFocusChanged) OnFocusChanged();
    // The model checks the nearest radio only after the callback has run; the viewport is then
    // repainted so radios that changed state are redrawn.
    FModel->CheckNearestRadio(Current);
    VSTErgebnisuebersicht->viewport()->update();
}

}  // namespace zeth
