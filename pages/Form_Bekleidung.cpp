/*
 * Runs the catalog editor for claddings, which has a sortable table of test values and a panel
 * below it that shows the formulas and numbers of the selected cladding. The table is a tree whose
 * items are TCladdingItem. Their ordering asks CompareCladdings, and their cell texts come from
 * CladdingCellText. A TFormulaHeader draws each column title through one hidden formula editor.
 * The constructor builds the layout, fills the texts and the tree, and clears the selection. Focus
 * changes and edits from the cell delegate end in ShowValues, which rewrites the panel labels from
 * CladdingPanelTexts.
 */
#include "pages/Form_Bekleidung.h"

#include "formula/FormelEditor.h"
#include "pages/PageTexts.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/ui/FormTheme.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zeth {

namespace {

constexpr int ColumnCount = 11;

// Returns 0 within a relative tolerance, so values that differ only by rounding sort as equal.
// Example: for 1e6 and 1e6+1e-7 the tolerance is max(1e-6, 1e-12) = 1e-6, so they compare equal.
// For 0 and 5e-13 the floor of 1e-12 applies, so they also compare equal.
int CompareValues(double A, double B) {
    const double Tolerance = std::max(1e-12 * std::min(std::fabs(A), std::fabs(B)), 1e-12);
    if (std::fabs(A - B) <= Tolerance) return 0;
    return A < B ? -1 : 1;
}

int CompareInts(int32_t A, int32_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

// Formats one double through the project's Format with a printf-style template and returns it as a
// QString.
QString Fmt(const char* Template, double Value) { return QString::fromStdString(Format(Template, {Value})); }

// A table row that sorts by the cladding's values.
class TCladdingItem : public QTreeWidgetItem {
  public:
    // The static_cast assumes that the tree's top-level window is the catalog editor. It finds the
    // cladding behind each row and sorts by the tree's current sort column.
    bool operator<(const QTreeWidgetItem& Other) const override {
        const auto* Editor = static_cast<const TCatalogEditor*>(treeWidget()->window());
        const auto* A = static_cast<const TBekleidung*>(Editor->PartOfItem(this));
        const auto* B = static_cast<const TBekleidung*>(Editor->PartOfItem(&Other));
        // A row without a cladding never sorts before another row.
        if (A == nullptr || B == nullptr) return false;
        return CompareCladdings(*A, *B, treeWidget()->sortColumn()) < 0;
    }
};

}  // namespace

// Columns 0 to 9 have a rule; any other column, including the edge-distance column 10, gives 0.
// Column 9 compares the stored depth, while its cell only shows 10 or 15 mm.
int CompareCladdings(const TBekleidung& A, const TBekleidung& B, int Column) {
    switch (Column) {
        case 0:
            return QString::fromStdString(A.GetName()).compare(QString::fromStdString(B.GetName()), Qt::CaseInsensitive);
        case 1:
            return CompareInts(A.GetDensity(), B.GetDensity());
        case 2:
            return CompareValues(A.GetNu5(), B.GetNu5());
        case 3:
            return CompareValues(A.GetVu5(), B.GetVu5());
        case 4:
            return CompareValues(A.GetSigmaU5(), B.GetSigmaU5());
        case 5:
            return CompareValues(A.GetSigmaRum(), B.GetSigmaRum());
        case 6:
            return CompareValues(A.GetSigmaRumExp(), B.GetSigmaRumExp());
        case 7:
            return CompareValues(A.GetTestDate(), B.GetTestDate());
        case 8:
            return CompareValues(A.GetVariationCoefficient(), B.GetVariationCoefficient());
        case 9:
            return CompareInts(A.GetAnchorageDepth(), B.GetAnchorageDepth());
        default:
            return 0;
    }
}

// Column numbers follow the same order as CompareCladdings and CladdingHeaderFormula. Any other
// column gives an empty string.
QString CladdingCellText(const TTextLookup& Texts, const TBekleidung& Cladding, int Column) {
    switch (Column) {
        case 0:
            return QString::fromStdString(Cladding.GetName());
        case 1:
            // The stored density is divided by 1000 for display, so 1800 shows as "1.80 kg/dm³".
            return Fmt("%.2f kg/dm³", Cladding.GetDensity() / 1000.0);
        case 2:
            return Fmt("%.2f kN", Cladding.GetNu5());
        case 3:
            return Fmt("%.2f kN", Cladding.GetVu5());
        case 4:
            return Fmt("%.2f N/mm²", Cladding.GetSigmaU5());
        case 5:
            return Fmt("%.2f N/mm²", Cladding.GetSigmaRum());
        case 6:
            return Fmt("%.2f N/mm²", Cladding.GetSigmaRumExp());
        case 7:
            // A date of 0 or below counts as untested and shows text 12017 instead of a date.
            return Cladding.GetTestDate() > 0
                       ? QString::fromStdString(FormatShortDate(Cladding.GetTestDate()))
                       : PageText(Texts, 12017);
        case 8:
            // The value is shown with one decimal and a percent sign, so 12.34 shows as "12.3 %".
            return Fmt("%.1f", Cladding.GetVariationCoefficient()) + QStringLiteral(" %");
        case 9:
            // Only two depths are shown: 15 mm when the flag is set, otherwise 10 mm.
            return Cladding.IsAnchorageDepth15() ? QStringLiteral("15 mm") : QStringLiteral("10 mm");
        case 10:
            // Both50 shows "50 mm" and Vertical100 shows "50/100 mm". Every other value shows "100
            // mm".
            switch (Cladding.GetTestEdgeDistance()) {
                case TTestEdgeDistance::Both50:
                    return QStringLiteral("50 mm");
                case TTestEdgeDistance::Vertical100:
                    return QStringLiteral("50/100 mm");
                default:
                    return QStringLiteral("100 mm");
            }
        default:
            return {};
    }
}

// The object names are paired per panel row as formula inputs and result. Index i here, in
// CladdingPanelTexts and in FPanelLabels refers to the same label.
const char* const CladdingPanelLabelNames[CladdingPanelLabelCount] = {
    "lblNrkFormel", "lblNrKErg",  "lblVrkFormel", "lblVrkErg",  "lblSrkFormel", "lblSrkErg", "lblAexpFormel",
    "lblAexpErg",   "lblGmFormel", "lblGmErg",    "lblG1Formel", "lblG1Erg",    "lblG2Formel", "lblG2Erg"};

// The even entries spell out the inputs of a row's formula, and the odd entries show the result
// read from the cladding's own getters. No result is computed here. Example: Nu5 = 3.2 and alpha
// 0.95 give T[0] = "3.20 kN * 0.95 =" and T[1] = the formatted GetNRk.
std::array<QString, CladdingPanelLabelCount> CladdingPanelTexts(const TTextLookup& Texts,
                                                                const TBekleidung* C) {
    std::array<QString, CladdingPanelLabelCount> T;
    if (C == nullptr) return T;
    const QString Alpha = Fmt("%.2f", C->GetAlphaExp());
    const QString Times = QStringLiteral(" * ");
    const QString Equals = QStringLiteral(" =");
    T[0] = Fmt("%.2f kN", C->GetNu5()) + Times + Alpha + Equals;
    T[1] = Fmt("%.2f kN", C->GetNRk());
    T[2] = Fmt("%.2f kN", C->GetVu5()) + Times + Alpha + Equals;
    T[3] = Fmt("%.2f kN", C->GetVRk());
    T[4] = Fmt("%.2f N/mm²", C->GetSigmaU5()) + Times + Alpha + Equals;
    T[5] = Fmt("%.2f N/mm²", C->GetSigmaRk());
    // The constant 1.25 is formatted like the data, so the label reads "min ( 1 ; 1.25 * x  / y )
    // =" with the locale's separator.
    T[6] = Fmt("min ( 1 ; %.2f", 1.25) + Times + Fmt("%.2f ", C->GetSigmaRumExp()) + QStringLiteral(" / ") +
           Fmt("%.2f", C->GetSigmaRum()) + QStringLiteral(" ) =");
    T[7] = Fmt("%.2f ", C->GetAlphaExp());
    // Gamma1 is read once because both the γ_1 result and the choice of the explanatory text
    // depend on it.
    const double Gamma1 = C->GetTestAgeFactor();
    T[8] = Fmt("%.2f", 1.8) + Times + Fmt("%.2f", Gamma1) + Times + Fmt("%.2f", C->GetVariationFactor()) + Equals;
    T[9] = Fmt("%.2f ", C->GetGammaM());
    // When γ_1 is below 1.1 the row shows text 12015. Otherwise a cladding with a test date shows
    // 12016, and one without shows 12017.
    T[10] = Gamma1 < 1.1 ? PageText(Texts, 12015)
                         : (C->GetTestDate() != 0 ? PageText(Texts, 12016) : PageText(Texts, 12017));
    T[11] = Fmt("%.2f ", Gamma1);
    // The result is computed elsewhere. This only spells out the formula, for example "max ( 1 ; 1
    // +  (18.0 - 15) * 0.03 ) =".
    T[12] = QStringLiteral("max ( 1 ; 1 +  (") + Fmt("%.1f", C->GetVariationCoefficient()) +
            QStringLiteral(" - 15) * ") + Fmt("%.2f", 0.03) + QStringLiteral(" ) =");
    T[13] = Fmt("%.2f ", C->GetVariationFactor());
    return T;
}

QString CladdingHeaderFormula(const TTextLookup& Texts, int Column) {
    switch (Column) {
        case 0:
            return PageText(Texts, 2001);
        case 1:
            return PageText(Texts, 2051);
        case 2:
            return QStringLiteral("{N}_{u5%}");
        case 3:
            return QStringLiteral("{V}_{u5%}");
        case 4:
            return QStringLiteral("{σ}_{u5%}");
        case 5:
            return QStringLiteral("{σ}_{Rum}");
        case 6:
            return QStringLiteral("{σ}_{Rum,exp}");
        case 7:
            return PageText(Texts, 12014);
        case 8:
            return PageText(Texts, 22008);
        case 9:
            return PageText(Texts, 19023);
        case 10:
            return PageText(Texts, 16054);
        default:
            return QStringLiteral(" ????");
    }
}

// ---- header ----

TFormulaHeader::TFormulaHeader(TTextLookup Texts, QWidget* Parent)
    : QHeaderView(Qt::Horizontal, Parent), FTexts(std::move(Texts)) {
    // One hidden editor serves as a stamp for every section: paintSection resizes it, loads the
    // section's formula and paints it into the header.
    FFormel = new TFormelEditor(this);
    FFormel->hide();
    FFormel->SetScaled(false);
    FFormel->SetVerticalAlignment(taVerticalCenter);
    // Clickable sections emit sectionClicked, which the form connects to HeaderClick for sorting.
    setSectionsClickable(true);
}

TFormulaHeader::~TFormulaHeader() = default;

void TFormulaHeader::paintSection(QPainter* Painter, const QRect& Rect, int Section) const {
    // The section's frame and background; the base leaves its own clip behind (an empty one for
    // a title of blanks), so it runs in a state of its own.
    Painter->save();
    QHeaderView::paintSection(Painter, Rect, Section);
    Painter->restore();
    // An invalid rect has nowhere to draw the formula, so only the base frame is painted.
    if (!Rect.isValid()) return;
    Painter->save();
    // Clipping to the section keeps a long formula from drawing over the next column.
    Painter->setClipRect(Rect, Qt::IntersectClip);
    // The 3-pixel offset together with the width reduced by 6 leaves a 3-pixel margin on each
    // side. A 4-pixel section still gets an editor 1 pixel wide.
    Painter->translate(Rect.topLeft() + QPoint(3, 0));
    FFormel->setFont(font());
    FFormel->resize(std::max(1, Rect.width() - 6), Rect.height());
    FFormel->SetFormel(CladdingHeaderFormula(FTexts, Section));
    FFormel->PaintTo(*Painter);
    Painter->restore();
}

// ---- form ----

TfrmBekleidung::TfrmBekleidung(TTextLookup Texts, QWidget* Parent)
    : TCatalogEditor(std::make_unique<TCatalogOf<TBekleidunglist>>(), TCatalogQuestions{2015, 2022, 2014},
                     std::move(Texts), Parent) {
    Tree->setObjectName(QStringLiteral("VSTBekleidung"));
    // The header is created with the tree as parent and then replaces the tree's default header.
    // Its 7-point font applies to the formula stamp as well, because paintSection copies the font.
    auto* Header = new TFormulaHeader(this->Texts(), Tree);
    QFont HeaderFont = Header->font();
    HeaderFont.setPointSize(7);
    Header->setFont(HeaderFont);
    Tree->setHeader(Header);
    Tree->setColumnCount(ColumnCount);
    // The delegate gets the form itself, and its edits come back through Changed.
    Tree->setItemDelegate(new TBekleidungEditlink(*this, Tree));
    // Long names wrap onto the second line of their row.
    Tree->setWordWrap(true);
    connect(Header, &QHeaderView::sectionClicked, this, &TfrmBekleidung::HeaderClick);
    // The layout must exist before TranslateUI, SetFormulas and ShowValues, because they write
    // into the editors and labels that BuildLayout creates.
    BuildLayout();
    ApplyFormTheme(this, this, true);
    TranslateUI();
    FillTree();
    // The editor starts with nothing current, so the panel is empty and OK stays disabled until a
    // row gets focus.
    SetCurrent(nullptr);
    ShowValues();
    btnOK->setEnabled(false);
    // The modified flag is cleared only after the tree has been filled.
    SetModified(false);
    SetFormulas();
}

TfrmBekleidung::~TfrmBekleidung() = default;

void TfrmBekleidung::BuildLayout() {
    auto* Grid = new QGridLayout();
    static const char* const FormulaNames[14] = {"forNrK",  "forNrkFormel", "forVrk",  "forVrkFormel", "forSrk",
                                                 "forSrkFormel", "forAexp", "forAexpFormel", "forGm", "forGmFormel",
                                                 "forG1",   "forG1Formel",  "forG2",   "forG2Formel"};
    static const char* const SectionNames[4] = {"lblKraft", "lblBiegefest", "lblExpositionsfaktor",
                                                "lblTeilsicherheitsbeiwert"};
    // Section titles sit above the rows N_Rk, σ_Rk, α_exp and γ_M.
    const int SectionBefore[4] = {0, 2, 3, 4};
    int Line = 0;
    for (int Row = 0; Row < 7; ++Row) {
        for (int s = 0; s < 4; ++s) {
            if (SectionBefore[s] != Row) continue;
            auto* Section = new QLabel(this);
            Section->setObjectName(QLatin1String(SectionNames[s]));
            QFont Bold = Section->font();
            Bold.setBold(true);
            Section->setFont(Bold);
            FSections[static_cast<size_t>(s)] = Section;
            Grid->addWidget(Section, Line++, 0, 1, 4);
        }
        for (int c = 0; c < 2; ++c) {
            auto* Formel = new TFormelEditor(this);
            // Index Row*2+c is shared with FFormulas, FPanelLabels and CladdingPanelLabelNames.
            // Even indices are the symbols and odd indices the formulas.
            Formel->setObjectName(QLatin1String(FormulaNames[Row * 2 + c]));
            Formel->SetScaled(false);
            Formel->setMinimumSize(c == 0 ? 60 : 200, 28);
            FFormulas[static_cast<size_t>(Row * 2 + c)] = Formel;
            Grid->addWidget(Formel, Line, c);
        }
        for (int c = 0; c < 2; ++c) {
            auto* Label = new QLabel(this);
            Label->setTextFormat(Qt::PlainText);
            Label->setObjectName(QLatin1String(CladdingPanelLabelNames[Row * 2 + c]));
            FPanelLabels[static_cast<size_t>(Row * 2 + c)] = Label;
            Grid->addWidget(Label, Line, 2 + c);
        }
        ++Line;
    }
    // Column 2 takes the spare width, so the inputs label can hold the longest text.
    Grid->setColumnStretch(2, 1);
    auto* Buttons = new QHBoxLayout();
    Buttons->addStretch(1);
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);
    auto* Main = new QVBoxLayout(this);
    Main->addWidget(Toolbar);
    Main->addWidget(Tree, 1);
    Main->addLayout(Grid);
    Main->addLayout(Buttons);
    resize(1000, 640);
}

void TfrmBekleidung::SetFormulas() {
    // The locale's decimal separator is spliced into the constants 1.25, 1.8, 0.03 and 1.0, so
    // they match the numbers in the panel labels.
    const QString Sep(QChar::fromLatin1(FormatSettings().DecimalSeparator));
    const QString Markup[14] = {
        QStringLiteral("{{N}_{Rk}}add{ =}"),
        QStringLiteral("{{{N}_{u5%}}*{{α}_{Exp}}}add{ =}"),
        QStringLiteral("{{V}_{Rk}}add{ =}"),
        QStringLiteral("{{{V}_{u5%}}*{{α}_{Exp}}}add{ =}"),
        QStringLiteral("{{σ}_{Rk}}add{ =}"),
        QStringLiteral("{{{σ}_{u5%}}*{{α}_{Exp}}}add{ =}"),
        QStringLiteral("{{α}_{exp}}add{ =}"),
        QStringLiteral("{{1") + Sep + QStringLiteral("25}*{{{σ}_{Rum,exp}}/{{σ}_{Rum}}}}<={1}}"),
        QStringLiteral("{{γ}_{M}}add{ =}"),
        QStringLiteral("{{1") + Sep + QStringLiteral("8}*{{{γ}_{1}}*{{γ}_{2}}}}add{ =}"),
        QStringLiteral("{{γ}_{1}}add{ =}"),
        QStringLiteral("{ ") + PageText(Texts(), 12014) + QStringLiteral(" }"),
        QStringLiteral("{{γ}_{2}}add{ =}"),
        QStringLiteral("{1+(v[%]-15)*0") + Sep + QStringLiteral("03}>={1") + Sep + QStringLiteral("0}"),
    };
    for (size_t i = 0; i < FFormulas.size(); ++i) FFormulas[i]->SetFormel(Markup[i]);
    // These are the titles of the four sections in the order of FSections.
    const int32_t Sections[4] = {1045, 2052, 5043, 20009};
    for (size_t s = 0; s < FSections.size(); ++s) FSections[s]->setText(PageText(Texts(), Sections[s]));
}

void TfrmBekleidung::TranslateUI() {
    setWindowTitle(PageText(Texts(), 2011));
    const int32_t Hints[ColumnCount] = {2035, 2050, 2053, 2054, 2055, 2056, 2057, 2061, 2062, 2042, 2074};
    QStringList Titles;
    // Each title is 32 blanks: the visible title is the formula painted by TFormulaHeader, and the
    // blanks only give the section a text for the base paint.
    for (int c = 0; c < ColumnCount; ++c) Titles << QString(32, QLatin1Char(' '));
    Tree->setHeaderLabels(Titles);
    for (int c = 0; c < ColumnCount; ++c) Tree->headerItem()->setToolTip(c, PageText(Texts(), Hints[c]));
    TranslateToolbar({2018, 2019}, {2020, 2021}, {2023, 2024});
    // Hints go only to the symbol editors at even indices, one per panel row.
    const int32_t FormulaHints[7] = {2038, 2039, 2040, 2058, 2041, 2059, 2060};
    for (size_t r = 0; r < 7; ++r) {
        FFormulas[r * 2]->SetHint(PageText(Texts(), FormulaHints[r]));
        FFormulas[r * 2]->SetShowhint(true);
    }
    btnOK->setText(PageText(Texts(), 15001));
    btnCancel->setText(PageText(Texts(), 1013));
}

QTreeWidgetItem* TfrmBekleidung::NewItem() const {
    // The row height comes from the cell editor (two lines).
    return new TCladdingItem();
}

// Rows without a cladding are left untouched. Otherwise all 11 cells are rewritten.
void TfrmBekleidung::RefreshItem(QTreeWidgetItem* Item) const {
    const auto* Cladding = static_cast<const TBekleidung*>(PartOfItem(Item));
    if (Cladding == nullptr) return;
    for (int c = 0; c < ColumnCount; ++c) Item->setText(c, CladdingCellText(Texts(), *Cladding, c));
}

void TfrmBekleidung::ShowValues() {
    const auto Values = CladdingPanelTexts(Texts(), GetSelectedCladding());
    for (size_t i = 0; i < Values.size(); ++i) FPanelLabels[i]->setText(Values[i]);
}

// An item with a part makes that part current and enables OK. When there is no item and the tree
// is empty, OK follows whether a part is still current. Any other case leaves OK as it is, but the
// panel is refreshed every time.
void TfrmBekleidung::FocusChanged(QTreeWidgetItem* Item) {
    if (TFassadenteil* Part = PartOfItem(Item)) {
        SetCurrent(Part);
        btnOK->setEnabled(true);
    } else if (Item == nullptr && Tree->topLevelItemCount() == 0) {
        btnOK->setEnabled(Current() != nullptr);
    }
    ShowValues();
}

void TfrmBekleidung::ShowForeign(TFassadenteil&) {
    // The caller's own cladding is shown with its values and can be kept with OK.
    ShowValues();
    btnOK->setEnabled(true);
}

void TfrmBekleidung::CladdingChanged() {
    SetModified(true);
    ShowValues();
}

// The row's cells are refreshed first, then the form is marked modified and the panel is redrawn.
void TfrmBekleidung::Changed(QTreeWidgetItem* Item) {
    RefreshItem(Item);
    CladdingChanged();
}

void TfrmBekleidung::HeaderClick(int Column) {
    // A new column always starts ascending, and repeated clicks on the same column alternate.
    // FSortColumn starts at -1, so the first click on any column sorts ascending.
    FSortOrder = Column == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    FSortColumn = Column;
    Tree->sortItems(Column, FSortOrder);
}

}  // namespace zeth
