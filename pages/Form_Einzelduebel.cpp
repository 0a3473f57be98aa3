/*
 * Edits the anchor-plate thickness, the four edge distances and the design loads of the document.
 * Values are bound through a TFieldBinder over one shared field table. The binder reads and writes
 * the document through the table's getter and setter pairs. When a field is left, it reports
 * action flags to RunActions, which updates the t_fix label and posts a page refresh. The edge
 * checkboxes set the edge flags directly and enable or disable their distance fields. FormShow
 * fills everything from the document. WMRefreshPage rebuilds and zooms the 3D scene, whose clicks
 * either focus the matching field or go to OnSelectCAD.
 */
#include "pages/Form_Einzelduebel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "pages/FieldBinder.h"
#include "pages/GrafikViewButtons.h"
#include "pages/PageGrafik.h"
#include "pages/PageTexts.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"
#include "platform/ui/NumberEdit.h"

namespace zeth {

namespace {

// The order is left, right, top, bottom. Index i pairs with the checkbox i in the constructor, in
// FormShow and in EdgeClick, and with table rows 1 to 4.
constexpr const char* kAnchorEdgeEdits[] = {"JvValidateEditcmin_links", "JvValidateEditcmin_rechts",
                                            "JvValidateEditcmin_oben", "JvValidateEditcmin_unten"};

// Row order matters: rows 5 to 7 are the loads, and index 6 is V_d, which the code below rewires
// by position. Every row posts a refresh, and the thickness row also asks for ShowTfix, since
// t_fix depends on it.
TFieldTable MakeAnchorTable() {
    // These member-function pointers pick the document section that each field's getter and setter
    // act on.
    constexpr auto Geo = &TRuntimeparameter::Geometrie;
    constexpr auto Bel = &TRuntimeparameter::Belastung;
    constexpr auto Mat = &TRuntimeparameter::Materials;
    using G = TGeometrieParameter;
    using B = TBelastungsParameter;
    constexpr uint32_t Post = eaPostRefresh;
    TFieldTable Table = {
        WithActions(
            MakeField("JvValidateEditDickeAnbauteil", 0, 0, 200, Mat, &TMaterialsParameter::GetDickeAnbauteil,
                      &TMaterialsParameter::SetDickeAnbauteil),
            6, 0, eaShowTfix | Post, 6),
        WithActions(MakeField(kAnchorEdgeEdits[0], 0, 10, 2000, Geo, &G::GetCLinks, &G::SetCLinks), 7, 0,
                    Post, 7),
        WithActions(MakeField(kAnchorEdgeEdits[1], 0, 10, 2000, Geo, &G::GetCRechts, &G::SetCRechts), 9, 0,
                    Post, 9),
        WithActions(MakeField(kAnchorEdgeEdits[2], 0, 10, 2000, Geo, &G::GetCOben, &G::SetCOben), 10, 0, Post,
                    10),
        WithActions(MakeField(kAnchorEdgeEdits[3], 0, 10, 2000, Geo, &G::GetCUnten, &G::SetCUnten), 8, 0,
                    Post, 8),
        WithActions(MakeField("JvValidateEditNd", 2, 0, 100, Bel, &B::GetNd, &B::SetNd), 1, 0, Post, 1),
        WithActions(MakeField("JvValidateEditVd", 2, 0, 100, Bel, &B::GetVd, &B::SetVd), 2, 0, Post, 2),
        WithActions(MakeField("JvValidateEditMd", 2, 0, 100, Bel, &B::GetMd, &B::SetMd), 3, 0, Post, 3),
    };
    // The loads compare within the precision of a double; V_d is shown and typed as the negation of
    // the stored shear component.
    for (size_t i = 5; i < Table.size(); ++i) Table[i].Compare = TFieldCompare::Tolerant;
    // A stored shear of -5 shows as 5, and typing 3 stores -3.
    Table[6].Read = [](const TRuntimeparameter& Document) { return -Document.Belastung().GetVd(); };
    Table[6].Write = [](TRuntimeparameter& Document, double Value) { Document.Belastung().SetVd(-Value); };
    return Table;
}

QLabel* NamedAnchorLabel(QWidget* Parent, const char* Name, const QString& Text = QString()) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setTextFormat(Qt::PlainText);
    return Label;
}

// Makes a right-aligned symbol label such as "t =" that sits next to its value. It has no object
// name, so it is not looked up elsewhere.
QLabel* Formula(QWidget* Parent, const char* Text) {
    QLabel* Label = NamedAnchorLabel(Parent, "", QString::fromUtf8(Text));
    Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return Label;
}

}  // namespace

// The table is built once, on first use, and shared by every page.
const TFieldTable& EinzelduebelFieldTable() {
    static const TFieldTable Table = MakeAnchorTable();
    return Table;
}

TfrmEinzelduebel::TfrmEinzelduebel(TRuntimeparameter& Document, TTextLookup Texts, const TDrawingSources& Sources,
                                   QWidget* Parent)
    : TGrafikPage(std::move(Texts), -2, -1, 2, Parent),
      FDocument(Document),
      FFields(new TFieldBinder(
          Document, EinzelduebelFieldTable(), [this](uint32_t Actions) { RunActions(Actions); }, this)) {
    setObjectName(QStringLiteral("frmEinzelduebel"));
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);

    auto* Left = new QFrame(this);
    Left->setObjectName(QStringLiteral("pnlLeft"));
    Left->setFixedWidth(400);
    auto* Grid = new QGridLayout(Left);
    Grid->setContentsMargins(8, 6, 8, 6);
    Grid->setColumnStretch(0, 1);
    int Row = 0;
    // Adds a bold title spanning all four columns, with its font scaled by Scale, and moves to the
    // next row.
    const auto Header = [&](QLabel* Label, double Scale) {
        QFont Font = Label->font();
        Font.setBold(true);
        Font.setPointSizeF(Font.pointSizeF() * Scale);
        Label->setFont(Font);
        Grid->addWidget(Label, Row++, 0, 1, 4);
    };
    // Fills one row: an optional caption, the symbol, the value widget and a unit label. A number
    // edit also gets the unit itself. The t_fix value is a plain label, so it only gets the unit
    // column.
    const auto Line = [&](QWidget* Caption, const char* Symbol, QWidget* Value, const char* Unit) {
        if (Caption != nullptr) Grid->addWidget(Caption, Row, 0);
        Grid->addWidget(Formula(Left, Symbol), Row, 1);
        Grid->addWidget(Value, Row, 2);
        if (auto* Number = qobject_cast<TNumberEdit*>(Value)) Number->SetUnit(QString::fromUtf8(Unit));
        Grid->addWidget(NamedAnchorLabel(Left, "", QString::fromUtf8(Unit)), Row++, 3);
    };
    lblLeftHeader = NamedAnchorLabel(Left, "lblLeftHeader");
    Header(lblLeftHeader, 1.3);
    lblGeometrie = NamedAnchorLabel(Left, "lblGeometrie");
    Header(lblGeometrie, 1.0);
    lblDickeAnbauteil = NamedAnchorLabel(Left, "lblDickeAnbauteil");
    Line(lblDickeAnbauteil, "t =", FFields->CreateEdit("JvValidateEditDickeAnbauteil", Left), "mm");
    lbltfixValue = NamedAnchorLabel(Left, "lbltfixValue");
    lbltfixValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Line(nullptr, "t,fix =", lbltfixValue, "mm");
    chkCMinLinks = new QCheckBox(Left);
    chkCMinRechts = new QCheckBox(Left);
    chkCMinOben = new QCheckBox(Left);
    chkCMinUnten = new QCheckBox(Left);
    QCheckBox* Boxes[] = {chkCMinLinks, chkCMinRechts, chkCMinOben, chkCMinUnten};
    const char* BoxNames[] = {"chkCMinLinks", "chkCMinRechts", "chkCMinOben", "chkCMinUnten"};
    for (size_t i = 0; i < 4; ++i) {
        Boxes[i]->setObjectName(QString::fromLatin1(BoxNames[i]));
        Line(Boxes[i], "c =", FFields->CreateEdit(kAnchorEdgeEdits[i], Left), "mm");
    }
    lblLasten = NamedAnchorLabel(Left, "lblLasten");
    Header(lblLasten, 1.0);
    lblNormalkraft = NamedAnchorLabel(Left, "lblNormalkraft");
    Line(lblNormalkraft, "Nd =", FFields->CreateEdit("JvValidateEditNd", Left), "kN");
    lblQuerkraft = NamedAnchorLabel(Left, "lblQuerkraft");
    Line(lblQuerkraft, "Vd =", FFields->CreateEdit("JvValidateEditVd", Left), "kN");
    lblBiegemoment = NamedAnchorLabel(Left, "lblBiegemoment");
    // The row index is taken before Line advances Row, so the hiding loop below finds the moment's
    // widgets.
    const int MomentRow = Row;
    Line(lblBiegemoment, "Md =", FFields->CreateEdit("JvValidateEditMd", Left), "kNm");
    // The bending moment is not part of this design: its row stays hidden.
    for (int Column = 0; Column < 4; ++Column)
        if (QLayoutItem* Item = Grid->itemAtPosition(MomentRow, Column)) Item->widget()->setVisible(false);
    // Stretching the empty row after the last entry keeps the rows packed at the top.
    Grid->setRowStretch(Row, 1);
    Layout->addWidget(Left);

    Layout->addWidget(GraphicSide(), 1);

    // Each checkbox passes its own edge setter and the name of the distance field it enables.
    connect(chkCMinLinks, &QCheckBox::toggled, this,
            [this] { EdgeClick(chkCMinLinks, &TGeometrieParameter::SetHasRandLinks, kAnchorEdgeEdits[0]); });
    connect(chkCMinRechts, &QCheckBox::toggled, this, [this] {
        EdgeClick(chkCMinRechts, &TGeometrieParameter::SetHasRandRechts, kAnchorEdgeEdits[1]);
    });
    connect(chkCMinOben, &QCheckBox::toggled, this,
            [this] { EdgeClick(chkCMinOben, &TGeometrieParameter::SetHasRandOben, kAnchorEdgeEdits[2]); });
    connect(chkCMinUnten, &QCheckBox::toggled, this,
            [this] { EdgeClick(chkCMinUnten, &TGeometrieParameter::SetHasRandUnten, kAnchorEdgeEdits[3]); });

    ApplyFormTheme(this, this, true);
    TranslateUI();
    // The scene is created only after the layout and texts exist, in the panel that GraphicSide
    // provides.
    FGrafik = PageGrafikFactories().Einzelduebel(pnlGraphicBG, FDocument, Sources);
    AttachGrafik(FGrafik.get(), [this](int32_t Tag) { DoObjectClick(Tag); });
    // The binder reaches the scene through this getter rather than a stored pointer.
    FFields->Grafik = [this]() -> TCustomGrafik* { return FGrafik.get(); };
    // Every exit ends the highlight, whether a value was stored or not.
    FFields->AfterExit = [this] {
        if (FGrafik) FGrafik->ClearHighlight();
    };
}

// The fields' handlers go first: a focused field loses its focus while the widgets are torn down.
TfrmEinzelduebel::~TfrmEinzelduebel() {
    delete FFields;
}

// Callers here dereference the result directly, so every name passed must be one of the table's
// row names.
TNumberEdit* TfrmEinzelduebel::Field(const char* Name) const {
    return FFields->Edit(Name);
}

void TfrmEinzelduebel::TranslateUI() {
    lblLeftHeader->setText(PageText(Texts(), 5018));
    lblGeometrie->setText(PageText(Texts(), 7011));
    lblDickeAnbauteil->setText(PageText(Texts(), 4019));
    const std::pair<QCheckBox*, int32_t> Edges[] = {
        {chkCMinLinks, 3010}, {chkCMinRechts, 3009}, {chkCMinOben, 3011}, {chkCMinUnten, 3012}};
    for (const auto& [Box, Id] : Edges) {
        Box->setText(PageText(Texts(), Id));
        // Each edge box gets its own text as the tip title and the shared text 3023 as its body.
        UpdateScreenTip(Box, PageText(Texts(), Id), false, PageText(Texts(), 3023));
    }
    lblLasten->setText(PageText(Texts(), 12010));
    lblNormalkraft->setText(PageText(Texts(), 14003));
    lblQuerkraft->setText(PageText(Texts(), 17001));
    lblBiegemoment->setText(PageText(Texts(), 2009));
    PanelCAD3DControls->TranslateUI();
}

// Fields are filled before the edge states are applied, so each distance field ends up enabled
// exactly when its edge flag is set. setChecked only emits toggled when the state changes, and
// then EdgeClick writes the same flag back.
void TfrmEinzelduebel::FormShow() {
    TRuntimeparameter& Document = FDocument;
    FFields->Fill();
    ShowTfix();
    const TGeometrieParameter& Geo = Document.Geometrie();
    const std::pair<QCheckBox*, bool (TGeometrieParameter::*)() const> Edges[] = {
        {chkCMinLinks, &TGeometrieParameter::HasRandLinks},
        {chkCMinRechts, &TGeometrieParameter::HasRandRechts},
        {chkCMinOben, &TGeometrieParameter::HasRandOben},
        {chkCMinUnten, &TGeometrieParameter::HasRandUnten}};
    for (size_t i = 0; i < 4; ++i) {
        Edges[i].first->setChecked((Geo.*Edges[i].second)());
        Field(kAnchorEdgeEdits[i])->setEnabled((Geo.*Edges[i].second)());
    }
    PostRefreshPage(this);
}

// The two thicknesses are added and shown without a unit, so a tolerance of 10 and a plate of 5
// show "15".
void TfrmEinzelduebel::ShowTfix() {
    const TMaterialsParameter& Materials = FDocument.Materials();
    lbltfixValue->setText(QString::number(Materials.GetDickeToleranz() + Materials.GetDickeAnbauteil()));
}

// The flag is written through the member pointer, so one handler serves all four edges.
void TfrmEinzelduebel::EdgeClick(QCheckBox* Box, void (TGeometrieParameter::*Set)(bool), const char* Edit) {
    (FDocument.Geometrie().*Set)(Box->isChecked());
    Field(Edit)->setEnabled(Box->isChecked());
    PostRefreshPage(this);
}

// The flags are a bitmask and both may come at once. A value of 3 updates t_fix first and then
// posts the refresh.
void TfrmEinzelduebel::RunActions(uint32_t Actions) {
    if (Actions & eaShowTfix) ShowTfix();
    if (Actions & eaPostRefresh) PostRefreshPage(this);
}

void TfrmEinzelduebel::DoObjectClick(int32_t Tag) {
    // Tags 4 and 5 are not fields. They go to OnSelectCAD when it is set and are otherwise
    // ignored.
    if (Tag == 4 || Tag == 5) {
        if (OnSelectCAD) OnSelectCAD(Tag);
        return;
    }
    // Any other tag focuses the field whose row carries it. A tag with no row does nothing.
    if (const TFieldRow* Row = FFields->RowOfTag(Tag)) Field(Row->Name)->setFocus(Qt::OtherFocusReason);
}

void TfrmEinzelduebel::WMRefreshPage() {
    // Before the scene exists a refresh does nothing. Otherwise the drawing is rebuilt from the
    // document and then zoomed to fit.
    if (!FGrafik) return;
    FGrafik->BuildDrawing();
    FGrafik->ZoomExtents();
}

}  // namespace zeth
