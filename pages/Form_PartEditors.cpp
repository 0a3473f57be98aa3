/*
 * Implements three catalog editors (support profiles, rails and wall brackets) as one class,
 * TfrmPartEditor, which is driven by a static TPartEditorKind record. The record supplies the
 * catalog, the drawing, the tree's cell delegate, the text ids, the defaults of a new part, the
 * edit limits and which dimension rows a part's type shows. The constructor builds the tree on the
 * left, one grid row per dimension in the middle and the drawing on the right, then fills the tree
 * and shows no part. Choosing a tree item makes its part current, shows its stored values and
 * posts WM_REFRESHPAGE, whose handler rebuilds and zooms the drawing. Leaving an edit writes a
 * typed value back into the current part, which then gets a new GUID, is shown again and marks the
 * catalog modified.
 */
#include "pages/Form_PartEditors.h"

#include "drawings/CustomGrafik.h"
#include "formula/FormelEditor.h"
#include "pages/FormelLabel.h"
#include "pages/GrafikViewButtons.h"
#include "pages/PageTexts.h"
#include "pages/RotationControl.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"
#include "platform/ui/NumberEdit.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace zeth {

namespace {

// Rows are bit positions in TShownRows::Rows; since rowA to rowH index the eight-entry getter
// table in order, Bit(rowC) is 4.
constexpr uint32_t Bit(TDimensionRow Row) { return 1u << Row; }
// Thickness and weight rows, part of every non-empty row set below.
constexpr uint32_t TW = Bit(rowT) | Bit(rowWeight);

// Limits of one dimension edit.
struct TRowLimits {
    // Passed to the dimension edit's SetMinValue and SetMaxValue in BuildLayout.
    double Min;
    double Max;
};

}  // namespace

// What differs between the three part editors.
struct TPartEditorKind {
    // Called once in the constructor to hand TCatalogEditor its own catalog.
    std::function<std::unique_ptr<TCatalogAccess>()> MakeCatalog;
    // Used only while GrafikFactory() is empty.
    std::function<std::unique_ptr<TCustomGrafik_Fassade>(QWidget*, const TDataModuleGeneral*)> MakeGrafik;
    // Becomes the tree's item delegate.
    std::function<TBaseEditLink*(TEditLinkHost&, QObject*)> MakeLink;
    // With more than one column the tree also shows the part's type name and sorts by a clicked
    // header.
    int Columns;
    // Text id of the window title.
    int32_t Caption;
    // These three tip ids go to TranslateToolbar.
    TScreenTipIds NewTip;
    TScreenTipIds DeleteTip;
    TScreenTipIds SaveTip;
    TCatalogQuestions Questions;
    // Reached through SetDefaults.
    std::function<void(TFassadenteil&)> Defaults;
    // Decides the visible rows, whether the drawing column shows and whether OK is enabled.
    std::function<TShownRows(const TFassadenteil&)> Rows;
    std::array<TRowLimits, 8> Limits;  // A to H
    // When set, D is read and written through GetDFloat/SetDFloat with one decimal instead of
    // whole millimetres.
    bool DDecimal;
    // Only then do the shear-centre and torsion rows and their screen tips appear.
    bool RailExtras;
    const char* WeightUnit;
    // A drawing click with tag 25 focuses H only when this is 25 or more.
    int32_t LastTag;
};

namespace {

// A function-local static, so the reference each editor keeps in FKind stays valid for the whole
// run.
const TPartEditorKind& UKKind() {
    static const TPartEditorKind Kind{
        [] { return std::make_unique<TCatalogOf<TUnterkonstruktionList>>(); },
        CreateGrafikUnterkonstruktion,
        [](TEditLinkHost& Host, QObject* Parent) { return new TUnterkonstruktionEditlink(Host, Parent); },
        2,
        21008,
        {21009, 21010},
        {21011, 21012},
        {21018, 21019},
        {21013, 21017, 21007},
        [](TFassadenteil& Part) {
            Part.SetT(3.0);
            Part.SetA(100);
            Part.SetB(100);
            Part.SetC(50);
            Part.SetE(20);
        },
        [](const TFassadenteil& Part) {
            // A part of another class gets a default TShownRows.
            const auto* Profile = dynamic_cast<const TUnterkonstruktion*>(&Part);
            if (Profile == nullptr) return TShownRows{};
            switch (Profile->GetProfileType()) {
                case TUKProfileType::TMiddle:
                case TUKProfileType::TEnd:
                case TUKProfileType::HollowMiddle:
                case TUKProfileType::HollowEnd:
                    // These profile types have no C dimension.
                    return TShownRows{Bit(rowA) | Bit(rowB) | Bit(rowE) | TW, true, true};
                case TUKProfileType::None:
                    // No dimension rows, but both flags are set.
                    return TShownRows{0, true, true};
                default:
                    return TShownRows{Bit(rowA) | Bit(rowB) | Bit(rowC) | Bit(rowE) | TW, true, true};
            }
        },
        {{{5, 500}, {5, 500}, {5, 400}, {5, 500}, {5, 400}, {5, 500}, {5, 500}, {5, 500}}},
        false,
        false,
        "kg/m",
        24};
    return Kind;
}

const TPartEditorKind& SchienenKind() {
    static const TPartEditorKind Kind{
        [] { return std::make_unique<TCatalogOf<TSchienenList>>(); },
        CreateGrafikSchiene,
        [](TEditLinkHost& Host, QObject* Parent) { return new TSchienenEditlink(Host, Parent); },
        1,
        19019,
        {19013, 19014},
        {19015, 19016},
        {19021, 19022},
        {19011, 19012, 19018},
        [](TFassadenteil& Part) {
            // The cast is unchecked, so the part handed in has to be a TSchiene.
            auto& Rail = static_cast<TSchiene&>(Part);
            Rail.SetT(5.0);
            Rail.SetA(10);
            Rail.SetB(25);
            Rail.SetC(10);
            Rail.SetD(20);
            Rail.SetE(80);
            Rail.SetF(60);
            Rail.SetG(20);
            Rail.SetH(10);
            Rail.SetTorsionInertia(1.0);
            Rail.SetShearCentreDistance(1.0);
            // Rail type 1 is the only type the row function below shows rows for, so a new rail
            // shows every row.
            Rail.SetRailType(1);
        },
        [](const TFassadenteil& Part) {
            const auto* Rail = dynamic_cast<const TSchiene*>(&Part);
            // All RowCount low bits are set; any other rail type hides the drawing column and
            // disables OK.
            if (Rail != nullptr && Rail->GetRailType() == 1)
                return TShownRows{(1u << RowCount) - 1, true, true};
            return TShownRows{0, false, false};
        },
        {{{5, 400}, {5, 500}, {5, 500}, {5, 500}, {5, 500}, {5, 500}, {5, 400}, {5, 400}}},
        false,
        true,
        "kg/m",
        25};
    return Kind;
}

const TPartEditorKind& WandhalterKind() {
    static const TPartEditorKind Kind{
        [] { return std::make_unique<TCatalogOf<TWandhalterlist>>(); },
        CreateGrafikWandhalter,
        [](TEditLinkHost& Host, QObject* Parent) { return new TWandhalterEditlink(Host, Parent); },
        2,
        23019,
        {23020, 23021},
        {23022, 23023},
        {23034, 23035},
        {23024, 23032, 23033},
        [](TFassadenteil& Part) {
            // The cast is unchecked, so the part handed in has to be a TWandhalter.
            auto& Bracket = static_cast<TWandhalter&>(Part);
            Bracket.SetT(3.0);
            Bracket.SetA(50);
            Bracket.SetB(150);
            Bracket.SetC(150);
            // D goes through the float setter because this kind has DDecimal set.
            Bracket.SetDFloat(10.0);
            Bracket.SetE(100);
            Bracket.SetF(20);
            Bracket.SetBracketType(TWandhalterType::LFixed);
        },
        [](const TFassadenteil& Part) {
            // Despite its name the mask also holds T and weight.
            constexpr uint32_t ABCD = Bit(rowA) | Bit(rowB) | Bit(rowC) | Bit(rowD) | TW;
            const auto* Bracket = dynamic_cast<const TWandhalter*>(&Part);
            if (Bracket == nullptr) return TShownRows{};
            // Sliding L and U brackets add F, fixed ones add E and F; Z brackets have no F, and a
            // fixed Z bracket adds E.
            switch (Bracket->GetBracketType()) {
                case TWandhalterType::LSliding:
                case TWandhalterType::USliding:
                    return TShownRows{ABCD | Bit(rowF), true, true};
                case TWandhalterType::LFixed:
                case TWandhalterType::UFixed:
                    return TShownRows{ABCD | Bit(rowE) | Bit(rowF), true, true};
                case TWandhalterType::ZSliding:
                    return TShownRows{ABCD, true, true};
                case TWandhalterType::ZFixed:
                    return TShownRows{ABCD | Bit(rowE), true, true};
                default:
                    return TShownRows{0, false, false};
            }
        },
        {{{5, 500}, {5, 500}, {5, 500}, {5, 90}, {5, 400}, {5, 400}, {5, 500}, {5, 500}}},
        true,
        false,
        "kg",
        24};
    return Kind;
}

// Whole-millimetre dimensions A to H.
int32_t (TFassadenteil::*const IntGetters[8])() const = {&TFassadenteil::GetA, &TFassadenteil::GetB,
                                                        &TFassadenteil::GetC, &TFassadenteil::GetD,
                                                        &TFassadenteil::GetE, &TFassadenteil::GetF,
                                                        &TFassadenteil::GetG, &TFassadenteil::GetH};
void (TFassadenteil::*const IntSetters[8])(int32_t) = {&TFassadenteil::SetA, &TFassadenteil::SetB,
                                                      &TFassadenteil::SetC, &TFassadenteil::SetD,
                                                      &TFassadenteil::SetE, &TFassadenteil::SetF,
                                                      &TFassadenteil::SetG, &TFassadenteil::SetH};

}  // namespace

TShownRows TfrmPartEditor::RowsOfType(const TPartEditorKind& Kind, const TFassadenteil& Part) {
    return Kind.Rows(Part);
}

// One hook for the whole process; once set it builds the drawing of every editor constructed
// afterwards in place of the kind's MakeGrafik.
std::function<std::unique_ptr<TCustomGrafik_Fassade>(QWidget* Owner)>& TfrmPartEditor::GrafikFactory() {
    static std::function<std::unique_ptr<TCustomGrafik_Fassade>(QWidget*)> Factory;
    return Factory;
}

// The order matters: BuildLayout creates pnlGraphicBG and the edits before the drawing is placed
// in that frame, and ShowPart needs all edits to exist.
TfrmPartEditor::TfrmPartEditor(const TPartEditorKind& Kind, TTextLookup Texts, QWidget* Parent,
                               const TDataModuleGeneral* Materials)
    : TCatalogEditor(Kind.MakeCatalog(), Kind.Questions, std::move(Texts), Parent), FKind(Kind) {
    Tree->setColumnCount(Kind.Columns);
    Tree->setItemDelegate(Kind.MakeLink(*this, Tree));
    if (Kind.Columns > 1) {
        Tree->header()->setSectionsClickable(true);
        Tree->header()->setSortIndicatorShown(true);
        // Clicking the column already sorted ascending sorts it descending; any other click sorts
        // ascending.
        connect(Tree->header(), &QHeaderView::sectionClicked, this, [this](int Column) {
            const Qt::SortOrder Order =
                Tree->header()->sortIndicatorSection() == Column && Tree->header()->sortIndicatorOrder() == Qt::AscendingOrder
                    ? Qt::DescendingOrder
                    : Qt::AscendingOrder;
            Tree->sortItems(Column, Order);
        });
    }
    BuildLayout();
    // Five rotation steps, 0 to 4, starting at the middle one.
    FRotation = std::make_unique<TRotationControl>();
    FRotation->MinPosition = 0;
    FRotation->MaxPosition = 4;
    FRotation->Position = 2;
    FRotation->OnRotate = [this](double Angle) {
        if (FGrafik) FGrafik->RotateView(1, Angle);
    };
    PanelCAD3DControls = new TGrafikViewButtons(this->Texts(), *FRotation, 2, false, this);
    // Added to the right column after the drawing frame, so the view buttons sit below it.
    pnlGraphicBG->parentWidget()->layout()->addWidget(PanelCAD3DControls);
    // FGrafik may stay null; the view buttons then get nullptr and the drawing callbacks are
    // skipped.
    FGrafik = GrafikFactory() ? GrafikFactory()(pnlGraphicBG) : Kind.MakeGrafik(pnlGraphicBG, Materials);
    if (FGrafik) {
        // The drawing pulls its part from the editor each time it builds.
        FGrafik->OnGetPart = [this] { return Current(); };
        FGrafik->OnObjectClick = [this](int32_t Tag) { DoObjectClick(Tag); };
    }
    PanelCAD3DControls->SetGrafik(FGrafik.get());
    ApplyFormTheme(this, this, true);
    TranslateUI();
    FillTree();
    // No part is current yet, so every row is hidden; the catalog starts unmodified after filling
    // the tree.
    ShowPart(nullptr);
    SetModified(false);
}

TfrmPartEditor::~TfrmPartEditor() {
    // A focused edit loses its focus while the widgets are torn down, after this editor is gone:
    // its exit must not reach the editor then.
    for (TNumberEdit* Edit : FEdits)
        if (Edit != nullptr) disconnect(Edit, nullptr, this, nullptr);
    // The drawing asks for the current part; it goes before the catalog.
    FGrafik.reset();
}

// Tree column, edit grid and drawing column share the width in the ratio 2 : 1 : 3.
void TfrmPartEditor::BuildLayout() {
    auto* Left = new QVBoxLayout();
    Left->addWidget(Toolbar);
    Left->addWidget(Tree, 1);

    auto* Grid = new QGridLayout();
    static const char* const Names[RowCount] = {"A", "B", "C", "D", "E", "F", "G", "H", "T", "Gewicht",
                                                "Schubmittelpkt", "Moment"};
    for (int Row = 0; Row < RowCount; ++Row) {
        auto* Edit = new TNumberEdit(this);
        Edit->setObjectName(QStringLiteral("JvValidateEdit") + QLatin1String(Names[Row]));
        QWidget* Label = nullptr;
        QString Unit = QStringLiteral("mm");
        // A to H use the kind's limits; only D of a DDecimal kind gets one decimal.
        if (Row <= rowH) {
            const TRowLimits Limits = FKind.Limits[static_cast<size_t>(Row)];
            const bool Decimal = Row == rowD && FKind.DDecimal;
            Edit->SetDecimals(Decimal ? 1 : 0);
            Edit->SetMinValue(Limits.Min);
            Edit->SetMaxValue(Limits.Max);
            Label = new QLabel(QLatin1String(Names[Row]), this);
        } else if (Row == rowT) {
            Edit->SetDecimals(1);
            Edit->SetMinValue(0.1);
            Edit->SetMaxValue(10);
            Label = new QLabel(QStringLiteral("T"), this);
        } else if (Row == rowWeight) {
            Edit->SetDecimals(1);
            Edit->SetMinValue(0);
            Edit->SetMaxValue(10);
            Label = new QLabel(this);
            Label->setObjectName(QStringLiteral("lblGewicht"));
            Unit = QLatin1String(FKind.WeightUnit);
        } else {
            Edit->SetDecimals(2);
            Edit->SetMinValue(0);
            Edit->SetMaxValue(99999);
            if (Row == rowShear) {
                Label = new QLabel(QStringLiteral("e"), this);
                Unit = QStringLiteral("cm");
            } else {
                Label = CreateFormelLabel(this, QStringLiteral("{I}_{T}"));
            }
        }
        // The edit's own unit writes the exponent as a superscript character, while the unit
        // column beside it uses a formula label.
        Edit->SetUnit(Row == rowTorsion ? QStringLiteral("cm\u2074") : Unit);
        FEdits[static_cast<size_t>(Row)] = Edit;
        FLabels[static_cast<size_t>(Row)] = Label;
        // The torsion constant's unit has an exponent; it hides and shows with its row.
        QWidget* UnitLabel = nullptr;
        if (Row == rowTorsion)
            UnitLabel = CreateFormelLabel(this, QStringLiteral("{cm}^{4}"));
        else
            UnitLabel = new QLabel(Unit, this);
        FUnits[static_cast<size_t>(Row)] = UnitLabel;
        Grid->addWidget(Label, Row, 0);
        Grid->addWidget(Edit, Row, 1);
        Grid->addWidget(UnitLabel, Row, 2);
        // The row is captured by value so each edit reports its own row on exit.
        connect(Edit, &TNumberEdit::Exited, this, [this, Row] { EditExit(static_cast<TDimensionRow>(Row)); });
    }
    // The stretch row below the last row keeps the rows packed at the top.
    Grid->setRowStretch(RowCount, 1);

    auto* Right = new QWidget(this);
    auto* RightLayout = new QVBoxLayout(Right);
    RightLayout->setContentsMargins(0, 0, 0, 0);
    pnlGraphicBG = new QFrame(Right);
    pnlGraphicBG->setObjectName(QStringLiteral("pnlGraphicBG"));
    pnlGraphicBG->setMinimumSize(240, 240);
    pnlGraphicBG->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new QVBoxLayout(pnlGraphicBG))->setContentsMargins(0, 0, 0, 0);
    RightLayout->addWidget(pnlGraphicBG, 1);

    auto* Top = new QHBoxLayout();
    Top->addLayout(Left, 2);
    Top->addLayout(Grid, 1);
    Top->addWidget(Right, 3);
    auto* Buttons = new QHBoxLayout();
    Buttons->addStretch(1);
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);
    auto* Main = new QVBoxLayout(this);
    Main->addLayout(Top, 1);
    Main->addLayout(Buttons);
    resize(900, 480);
}

void TfrmPartEditor::TranslateUI() {
    setWindowTitle(PageText(Texts(), FKind.Caption));
    TranslateToolbar(FKind.NewTip, FKind.DeleteTip, FKind.SaveTip);
    btnOK->setText(PageText(Texts(), 15001));
    btnCancel->setText(PageText(Texts(), 1013));
    // The weight row's label is always a plain QLabel made in BuildLayout, so the cast holds.
    static_cast<QLabel*>(FLabels[rowWeight])->setText(PageText(Texts(), 7022));
    QStringList Headers{PageText(Texts(), 2001)};
    if (FKind.Columns > 1) Headers << PageText(Texts(), 20001);
    Tree->setHeaderLabels(Headers);
    PanelCAD3DControls->TranslateUI();
    if (FKind.RailExtras) {
        // The header of text 19030 gets text 31 in place of its %s.
        const QString Header = PageText(Texts(), 19030).replace(QLatin1String("%s"), PageText(Texts(), 31));
        UpdateScreenTip(FEdits[rowShear], Header, false, PageText(Texts(), 19028));
        UpdateScreenTip(FEdits[rowTorsion], Header, false, PageText(Texts(), 19029));
    }
}

void TfrmPartEditor::RefreshItem(QTreeWidgetItem* Item) const {
    const TFassadenteil* Part = PartOfItem(Item);
    if (Part == nullptr) return;
    // Column 0 is the part's name, column 1 its type name when there are two columns.
    Item->setText(0, QString::fromStdString(Part->GetName()));
    if (FKind.Columns > 1) Item->setText(1, QString::fromStdString(Part->GetTypeName(Texts())));
}

void TfrmPartEditor::SetDefaults(TFassadenteil& Part) const { FKind.Defaults(Part); }

// Used to ask whether a dimension is currently on screen.
bool TfrmPartEditor::RowShown(TDimensionRow Row) const {
    // Any part of a row left showing counts: its label, edit or unit.
    return !FEdits[Row]->isHidden() || !FLabels[Row]->isHidden() || !FUnits[Row]->isHidden();
}

void TfrmPartEditor::ShowPart(TFassadenteil* Part) {
    // With no part the default TShownRows is used unchanged.
    TShownRows Shown;
    if (Part != nullptr) {
        // Every value as it is stored (or raised by its getter), also outside the edit's limits.
        for (int Row = 0; Row < RowCount; ++Row) {
            const std::optional<double> Stored = RowValue(static_cast<TDimensionRow>(Row), *Part);
            FEdits[static_cast<size_t>(Row)]->ShowStored(Stored.value_or(0));
        }
        Shown = FKind.Rows(*Part);
    }
    // Editors without rail extras never show shear centre or torsion, whatever the row function
    // returns.
    if (!FKind.RailExtras) Shown.Rows &= ~(Bit(rowShear) | Bit(rowTorsion));
    // Hides the whole right column, drawing and view buttons alike.
    pnlGraphicBG->parentWidget()->setVisible(Shown.Drawing);
    btnOK->setEnabled(Shown.OkEnabled);
    for (int Row = 0; Row < RowCount; ++Row) {
        // Example: a T profile in the support-profile editor shows A, B, E, T and weight.
        const bool Visible = (Shown.Rows & (1u << Row)) != 0;
        FEdits[static_cast<size_t>(Row)]->setVisible(Visible);
        FLabels[static_cast<size_t>(Row)]->setVisible(Visible);
        FUnits[static_cast<size_t>(Row)]->setVisible(Visible);
    }
}

// A null or partless item only hides the rows and leaves the current part as it was.
void TfrmPartEditor::FocusChanged(QTreeWidgetItem* Item) {
    TFassadenteil* Part = PartOfItem(Item);
    if (Part == nullptr) {
        ShowPart(nullptr);
        return;
    }
    SetCurrent(Part);
    // The refresh is posted, so the drawing is rebuilt after ShowPart has updated the edits.
    PostRefreshPage(this);
    ShowPart(Part);
}

// Shows and draws a part without making it current or selecting it in the tree.
void TfrmPartEditor::ShowForeign(TFassadenteil& Part) {
    ShowPart(&Part);
    PostRefreshPage(this);
}

std::optional<double> TfrmPartEditor::RowValue(TDimensionRow Row, const TFassadenteil& Part) const {
    // Checked before the integer branch so a DDecimal kind's D keeps its decimal.
    if (Row == rowD && FKind.DDecimal) return Part.GetDFloat();
    if (Row <= rowH) return (Part.*IntGetters[Row])();
    if (Row == rowT) return Part.GetT();
    if (Row == rowWeight) return Part.GetWeight();
    // e and I_T belong to rails alone; the part's own kind decides, not the editor's.
    const auto* Rail = dynamic_cast<const TSchiene*>(&Part);
    if (Rail == nullptr) return std::nullopt;
    return Row == rowShear ? Rail->GetShearCentreDistance() : Rail->GetTorsionInertia();
}

// Stores one edit's value into the current part and reports the change.
void TfrmPartEditor::EditExit(TDimensionRow Row) {
    TFassadenteil* Part = Current();
    const TNumberEdit& Edit = *FEdits[Row];
    // Only a value the user typed is stored: what the edit shows for an untouched field (rounded,
    // or outside the limits) never replaces the stored value.
    if (Part == nullptr || Edit.isHidden() || !Edit.Typed()) return;
    const std::optional<double> Stored = RowValue(Row, *Part);
    if (!Stored) return;
    // Example: stored 100 and typed 100 returns here, so the part gets no new GUID and the catalog
    // stays unmodified.
    if (Row <= rowH && !(Row == rowD && FKind.DDecimal)) {
        if (Edit.AsInteger() == *Stored) return;
        (Part->*IntSetters[Row])(Edit.AsInteger());
    } else {
        const double Value = Edit.Value();
        if (Value == *Stored) return;
        // The final branch writes the torsion constant for the one remaining row of a rail.
        if (Row == rowD)
            Part->SetDFloat(Value);
        else if (Row == rowT)
            Part->SetT(Value);
        else if (Row == rowWeight)
            Part->SetWeight(Value);
        else if (auto* Rail = dynamic_cast<TSchiene*>(Part); Rail != nullptr && Row == rowShear)
            Rail->SetShearCentreDistance(Value);
        else if (Rail != nullptr)
            Rail->SetTorsionInertia(Value);
    }
    PartChanged();
}

// Every stored change gives the part a new GUID, redraws it and refreshes its tree text, which may
// show a new name or type.
void TfrmPartEditor::PartChanged() {
    TFassadenteil* Part = Current();
    if (Part == nullptr) return;
    PostRefreshPage(this);
    Part->NewGUID();
    ShowPart(Part);
    SetModified(true);
    if (QTreeWidgetItem* Item = ItemOfPart(Part)) RefreshItem(Item);
}

void TfrmPartEditor::Changed(QTreeWidgetItem* Item) {
    // Cell edits work on the focused row's part.
    if (PartOfItem(Item) != Current()) SetCurrent(PartOfItem(Item));
    PartChanged();
}

// Tag 15 is T and tags 18 to 24 are A to G (18 → A, 24 → G); 25 maps to H only for kinds whose
// LastTag reaches 25.
void TfrmPartEditor::DoObjectClick(int32_t Tag) {
    TNumberEdit* Target = nullptr;
    if (Tag == 15)
        Target = FEdits[rowT];
    else if (Tag >= 18 && Tag <= 24)
        Target = FEdits[static_cast<size_t>(Tag - 18)];
    else if (Tag == 25 && FKind.LastTag >= 25)
        Target = FEdits[rowH];
    // A hidden row's edit is never focused.
    if (Target != nullptr && Target->isVisible()) Target->setFocus(Qt::OtherFocusReason);
}

bool TfrmPartEditor::event(QEvent* Event) {
    // The refresh is consumed even when there is no drawing to rebuild.
    if (Event->type() == WM_REFRESHPAGE) {
        if (FGrafik) {
            FGrafik->BuildDrawing();
            FGrafik->ZoomExtents();
        }
        return true;
    }
    return TCatalogEditor::event(Event);
}

// Each subclass only picks its kind record.
TfrmUK::TfrmUK(TTextLookup Texts, QWidget* Parent, const TDataModuleGeneral* Materials)
    : TfrmPartEditor(UKKind(), std::move(Texts), Parent, Materials) {}
TfrmSchienen::TfrmSchienen(TTextLookup Texts, QWidget* Parent, const TDataModuleGeneral* Materials)
    : TfrmPartEditor(SchienenKind(), std::move(Texts), Parent, Materials) {}
TfrmWandhalter::TfrmWandhalter(TTextLookup Texts, QWidget* Parent, const TDataModuleGeneral* Materials)
    : TfrmPartEditor(WandhalterKind(), std::move(Texts), Parent, Materials) {}

}  // namespace zeth
