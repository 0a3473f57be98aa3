/*
 * A modal dialog that edits the wind-load inputs of a TRuntimeparameter document: a fixed-width
 * input column on the left and a stack of four pages on the right (zone map, building graphic,
 * postal-code table, terrain categories), switched by focus and by clicks. The numeric fields are
 * bound through TFieldBinder to the getters and setters of WindlastFieldTable, and each change
 * hands action bits to RunActions. The wind zone comes either from a postal code, looked up in the
 * table when the field is left, or from the zone combo. FWritingPLZ, FPLZChosen and FClosing keep
 * the field, the table's filter and closing from triggering each other. Every input change
 * recalculates suction and pressure with BerechneWindlast.
 */
#include "pages/Darv_Windlast.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "calc/PLZList.h"
#include "calc/Windlast.h"
#include "pages/FieldBinder.h"
#include "pages/GrafikViewButtons.h"
#include "pages/PLZTable.h"
#include "pages/PageGrafik.h"
#include "pages/PageTexts.h"
#include "pages/RotationControl.h"
#include "pages/SvgPicture.h"
#include "platform/Format.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"
#include "platform/ui/NumberEdit.h"
#include "project/DocumentRules.h"
#include "project/GetResources.h"

// The pictures live in the pages library's resources, which a static library must register.
static void InitPagesResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits at global
    // scope.
    Q_INIT_RESOURCE(Pages);
}

namespace zeth {

namespace {

TFieldTable MakeWindTable() {
    constexpr auto Geo = &TRuntimeparameter::Geometrie;
    constexpr auto Bel = &TRuntimeparameter::Belastung;
    using G = TGeometrieParameter;
    using B = TBelastungsParameter;
    constexpr uint32_t ShowBuilding = waShowGeometryPage | waZoomExtents;
    constexpr uint32_t Building = waFillFassadenbereich | waUpdateWindlast | waPostRefresh;
    // The three building dimensions also refill the facade areas, and the building height also
    // lowers the installation height. The installation height only updates the wind and refreshes
    // the page, and the height above sea level only updates the wind.
    TFieldTable Table = {
        WithActions(MakeField("JvValidateEditGebaeudebreite", 2, 1, 100, Geo, &G::GetGebaeudebreite,
                              &G::SetGebaeudebreite),
                    11, ShowBuilding, Building, 11),
        WithActions(MakeField("JvValidateEditGebaeudehoehe", 2, 1, 300, Geo, &G::GetGebaeudehoehe,
                              &G::SetGebaeudehoehe),
                    12, ShowBuilding, waLowerEinbauhoehe | Building, 12),
        WithActions(MakeField("JvValidateEditGebaeudetiefe", 2, 1, 100, Geo, &G::GetGebaeudetiefe,
                              &G::SetGebaeudetiefe),
                    13, ShowBuilding, Building, 13),
        WithActions(
            MakeField("JvValidateEditEinbauhoehe", 2, 0, 300, Bel, &B::GetEinbauhoehe, &B::SetEinbauhoehe),
            14, ShowBuilding, waUpdateWindlast | waPostRefresh, 0),
        WithActions(MakeField("jvvalidateeditHoeheNN", 0, 0, 2000, Bel, &B::GetHoeheNN, &B::SetHoeheNN), 0, 0,
                    waUpdateWindlast, 0),
    };
    // Index 3 is the JvValidateEditEinbauhoehe row, so reordering the rows above moves this limit
    // onto another field.
    Table[3].Limit = LimitEinbauhoehe;
    return Table;
}

QLabel* NamedLabel(QWidget* Parent, const char* Name) {
    // Plain text keeps translated texts from being read as rich text.
    auto* Label = new QLabel(Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setTextFormat(Qt::PlainText);
    return Label;
}

template <class TWidget>
TWidget* Named(QWidget* Parent, const char* Name) {
    // The object name is what findChild lookups such as TranslateUI's label loop rely on.
    auto* Widget = new TWidget(Parent);
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

}  // namespace

const TFieldTable& WindlastFieldTable() {
    // Built once on first use; the binder keeps the reference, and the static lives as long as the
    // program.
    static const TFieldTable Table = MakeWindTable();
    return Table;
}

TfrmWindlast::TfrmWindlast(TRuntimeparameter& Document, const TGetResources& Texts,
                           const TDataModuleGeneral* Materials, QWidget* Parent)
    : QDialog(Parent),
      FDocument(Document),
      FResources(Texts),
      FTexts(Texts.Lookup()),
      FMaterials(Materials),
      FRotation(std::make_unique<TRotationControl>()),
      FFields(new TFieldBinder(
          Document, WindlastFieldTable(), [this](uint32_t Actions) { RunActions(Actions); }, this)),
      FPLZModel(new TPLZTableModel(this)) {
    // The widgets are built before TranslateUI sets their texts, and before the graphic is created
    // inside pnlGraphicBG, which CreatePages makes.
    InitPagesResources();
    setObjectName(QStringLiteral("frmWindlast"));
    setModal(true);
    auto* Layout = new QHBoxLayout(this);
    Layout->addWidget(CreateInputs());
    Layout->addWidget(CreatePages(), 1);
    resize(980, 620);

    ApplyFormTheme(this, this, true);
    TranslateUI();

    // The rotation control runs from -2 to 2 and starts at 1.
    FRotation->MinPosition = -2;
    FRotation->Position = 1;
    FRotation->MaxPosition = 2;
    // The graphic is created after this, and it may be absent, so every callback checks FGrafik.
    FRotation->OnRotate = [this](double Angle) {
        if (FGrafik) FGrafik->RotateView(1, Angle);
    };
    FGrafik = PageGrafikFactories().Gebaeude(pnlGraphicBG, FDocument, {.Materials = FMaterials});
    if (FGrafik) FGrafik->OnObjectClick = [this](int32_t Tag) { DoObjectClick(Tag); };
    PanelCAD3DControls->SetGrafik(FGrafik.get());
    // The binder was created before the graphic, so it asks for it through this lookup instead of
    // holding a pointer.
    FFields->Grafik = [this]() -> TCustomGrafik* { return FGrafik.get(); };

    TPLZList List;
    List.Load(FResources.FolderFlag());
    // The postal-code rows load last; TranslateUI has already set the table's column headers.
    FPLZModel->SetRows(ReadPLZRows(List));
}

// The fields' handlers go first: a focused field loses its focus while the widgets are torn down.
TfrmWindlast::~TfrmWindlast() {
    delete FFields;
    // Without this, a focus-out during teardown could still reach eventFilter and run the
    // postal-code check on widgets that are being destroyed.
    for (QWidget* Watched : WatchedWidgets()) Watched->removeEventFilter(this);
}

QWidget* TfrmWindlast::CreateInputs() {
    auto* Inputs = new QWidget(this);
    Inputs->setFixedWidth(400);
    auto* Grid = new QGridLayout(Inputs);
    Grid->setContentsMargins(0, 0, 0, 0);
    int Row = 0;
    // Each field takes one grid row: caption label, binder-made edit, unit label. Row is advanced
    // after the row is filled.
    const auto Edit = [&](const char* Caption, const char* Name, const QString& Unit) {
        Grid->addWidget(NamedLabel(Inputs, Caption), Row, 0);
        TNumberEdit* Field = FFields->CreateEdit(Name, Inputs);
        Field->SetUnit(Unit);
        Grid->addWidget(Field, Row, 1);
        Grid->addWidget(new QLabel(Unit, Inputs), Row++, 2);
    };
    const auto Header = [&](QLabel* Label) {
        QFont Font = Label->font();
        Font.setBold(true);
        Label->setFont(Font);
        Grid->addWidget(Label, Row++, 0, 1, 3);
    };

    lblWindlastermittlung = NamedLabel(Inputs, "lblWindlastermittlung");
    Header(lblWindlastermittlung);
    rbPLZ = Named<QRadioButton>(Inputs, "rbPLZ");
    JvValidateEditPLZ = Named<QLineEdit>(Inputs, "JvValidateEditPLZ");
    Grid->addWidget(rbPLZ, Row, 0);
    Grid->addWidget(JvValidateEditPLZ, Row++, 1, 1, 2);
    rbWindlastzone = Named<QRadioButton>(Inputs, "rbWindlastzone");
    cmbWindlastzone = Named<QComboBox>(Inputs, "cmbWindlastzone");
    Grid->addWidget(rbWindlastzone, Row, 0);
    Grid->addWidget(cmbWindlastzone, Row++, 1, 1, 2);
    lblGelaendekategorie = NamedLabel(Inputs, "lblGelaendekategorie");
    cmbGelaendekategorie = Named<QComboBox>(Inputs, "cmbGelaendekategorie");
    Grid->addWidget(lblGelaendekategorie, Row, 0);
    Grid->addWidget(cmbGelaendekategorie, Row++, 1, 1, 2);
    Edit("lblHoeheNN", "jvvalidateeditHoeheNN", QStringLiteral("m"));
    // The Edit lambda does not return its label, so it is found again by the name it was given.
    lblHoeheNN = Inputs->findChild<QLabel*>(QStringLiteral("lblHoeheNN"));
    lblGebaeude = NamedLabel(Inputs, "lblGebaeude");
    Header(lblGebaeude);
    Edit("lblGebaeudebreite", "JvValidateEditGebaeudebreite", QStringLiteral("m"));
    Edit("lblgebaeudehoehe", "JvValidateEditGebaeudehoehe", QStringLiteral("m"));
    Edit("lblgebaeudetiefe", "JvValidateEditGebaeudetiefe", QStringLiteral("m"));
    lblBauteil = NamedLabel(Inputs, "lblBauteil");
    Header(lblBauteil);
    cmbFassadenbereich = Named<QComboBox>(Inputs, "cmbFassadenbereich");
    Grid->addWidget(NamedLabel(Inputs, "lblfassadenbereich"), Row, 0);
    Grid->addWidget(cmbFassadenbereich, Row++, 1, 1, 2);
    Edit("lblEinbauhoehe", "JvValidateEditEinbauhoehe", QStringLiteral("m"));
    chkGeringesCp = Named<QCheckBox>(Inputs, "chkGeringesCp");
    Grid->addWidget(chkGeringesCp, Row++, 0, 1, 3);
    lblResultierendeWindlastHeader = NamedLabel(Inputs, "lblResultierendeWindlastHeader");
    Header(lblResultierendeWindlastHeader);
    lblResultierendeWindlastValue = NamedLabel(Inputs, "lblResultierendeWindlastValue");
    lblResultierenderWinddruckValue = NamedLabel(Inputs, "lblResultierenderWinddruckValue");
    Grid->addWidget(NamedLabel(Inputs, "lblWindsog"), Row, 0);
    Grid->addWidget(lblResultierendeWindlastValue, Row, 1);
    Grid->addWidget(new QLabel(QStringLiteral("kN/m²"), Inputs), Row++, 2);
    Grid->addWidget(NamedLabel(Inputs, "lblWinddruck"), Row, 0);
    Grid->addWidget(lblResultierenderWinddruckValue, Row, 1);
    Grid->addWidget(new QLabel(QStringLiteral("kN/m²"), Inputs), Row++, 2);
    // This stretch row pushes the buttons to the bottom of the column.
    Grid->setRowStretch(Row++, 1);

    btnOK = Named<QPushButton>(Inputs, "btnOK");
    btnCancel = Named<QPushButton>(Inputs, "btnCancel");
    // Enter in a field moves on; it never presses a button.
    for (QPushButton* Button : {btnOK, btnCancel}) {
        Button->setAutoDefault(false);
        Button->setDefault(false);
    }
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);
    Grid->addLayout(Buttons, Row, 0, 1, 3);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Only the radio that becomes checked runs its handler; the one being unchecked does nothing.
    connect(rbPLZ, &QRadioButton::toggled, this, [this](bool Checked) {
        if (Checked) rbPLZClick();
    });
    connect(rbWindlastzone, &QRadioButton::toggled, this, [this](bool Checked) {
        if (Checked) rbWindlastzoneClick();
    });
    // activated fires only for the user's choice, so refilling a combo or setting its index in
    // code never writes the document.
    connect(cmbWindlastzone, &QComboBox::activated, this, &TfrmWindlast::cmbWindlastzoneChange);
    connect(cmbGelaendekategorie, &QComboBox::activated, this, &TfrmWindlast::cmbGelaendekategorieChange);
    connect(cmbFassadenbereich, &QComboBox::activated, this, &TfrmWindlast::cmbFassadenbereichChange);
    connect(chkGeringesCp, &QCheckBox::toggled, this, [this](bool Checked) {
        FDocument.Belastung().SetGeringesCp(Checked);
        UpdateWindlast();
    });
    // textEdited fires only for typing, so just the user's input marks the code as chosen.
    // textChanged also follows setText, so every text refilters the table.
    connect(JvValidateEditPLZ, &QLineEdit::textEdited, this, [this] { FPLZChosen = true; });
    connect(JvValidateEditPLZ, &QLineEdit::textChanged, this, [this](const QString& Text) {
        FPLZModel->SetFilter(Text);
        vstPLZList->viewport()->update();
    });
    // The same four widgets are unhooked in the destructor.
    for (QWidget* Watched : WatchedWidgets()) Watched->installEventFilter(this);
    return Inputs;
}

QWidget* TfrmWindlast::CreatePages() {
    // Pages are chosen by widget rather than by index, so their order here only decides which page
    // shows first.
    pgcRight = Named<QStackedWidget>(this, "pgcRight");

    tsWindzonen = Named<QWidget>(pgcRight, "tsWindzonen");
    auto* ZoneLayout = new QVBoxLayout(tsWindzonen);
    ZoneLayout->addWidget(new TSvgPicture(QStringLiteral(":/pages/images/Windzonen.svg"), tsWindzonen));
    pgcRight->addWidget(tsWindzonen);

    tsGebaudegeometrie = Named<QWidget>(pgcRight, "tsGebaudegeometrie");
    auto* BuildingLayout = new QVBoxLayout(tsGebaudegeometrie);
    BuildingLayout->setContentsMargins(0, 0, 0, 0);
    pnlGraphicBG = Named<QFrame>(tsGebaudegeometrie, "pnlGraphicBG");
    pnlGraphicBG->setProperty("Tag", TagWhite);
    pnlGraphicBG->setAutoFillBackground(true);
    (new QVBoxLayout(pnlGraphicBG))->setContentsMargins(0, 0, 0, 0);
    BuildingLayout->addWidget(pnlGraphicBG, 1);
    PanelCAD3DControls = new TGrafikViewButtons(FTexts, *FRotation, 1, true, tsGebaudegeometrie);
    BuildingLayout->addWidget(PanelCAD3DControls);
    pgcRight->addWidget(tsGebaudegeometrie);

    tsPLZ = Named<QWidget>(pgcRight, "tsPLZ");
    auto* PLZLayout = new QVBoxLayout(tsPLZ);
    vstPLZList = Named<QTreeView>(tsPLZ, "vstPLZList");
    vstPLZList->setModel(FPLZModel);
    vstPLZList->setRootIsDecorated(false);
    vstPLZList->setUniformRowHeights(true);
    vstPLZList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstPLZList->setSelectionMode(QAbstractItemView::SingleSelection);
    vstPLZList->setColumnWidth(0, 120);
    PLZLayout->addWidget(vstPLZList);
    pgcRight->addWidget(tsPLZ);
    // Keyboard moves and clicks in the table both copy the row's code into the field.
    connect(vstPLZList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Current) { vstPLZListFocusChanged(Current); });

    tsGelaendekategorie = Named<QWidget>(pgcRight, "tsGelaendekategorie");
    auto* TerrainLayout = new QGridLayout(tsGelaendekategorie);
    // Picture i spans grid rows 2i and 2i+1 beside its label and memo: for i = 2, the picture
    // covers rows 4 and 5, lblG3 sits in row 4 and mmoG3 in row 5.
    for (int i = 0; i < 4; ++i) {
        const QByteArray Number = QByteArray::number(i + 1);
        auto* Picture = new TSvgPicture(QStringLiteral(":/pages/images/Gelaendekategorie%1.svg").arg(i + 1),
                                        tsGelaendekategorie);
        Picture->setFixedSize(160, 80);
        lblG[i] = NamedLabel(tsGelaendekategorie, ("lblG" + Number).constData());
        mmoG[i] = Named<QPlainTextEdit>(tsGelaendekategorie, ("mmoG" + Number).constData());
        mmoG[i]->setReadOnly(true);
        mmoG[i]->setMaximumHeight(80);
        TerrainLayout->addWidget(Picture, 2 * i, 0, 2, 1);
        TerrainLayout->addWidget(lblG[i], 2 * i, 1);
        TerrainLayout->addWidget(mmoG[i], 2 * i + 1, 1);
    }
    pgcRight->addWidget(tsGelaendekategorie);
    return pgcRight;
}

// One list serves both installing and removing the event filter.
std::array<QWidget*, 4> TfrmWindlast::WatchedWidgets() const {
    return {JvValidateEditPLZ, cmbWindlastzone, cmbGelaendekategorie, cmbFassadenbereich};
}

TNumberEdit* TfrmWindlast::Field(const char* Name) const {
    return FFields->Edit(Name);
}

void TfrmWindlast::TranslateUI() {
    setWindowTitle(PageText(FTexts, 23003));
    lblWindlastermittlung->setText(PageText(FTexts, 23006));
    rbPLZ->setText(PageText(FTexts, 16023) + QStringLiteral("/") + PageText(FTexts, 15005));
    rbWindlastzone->setText(PageText(FTexts, 23007));
    lblGelaendekategorie->setText(PageText(FTexts, 7023));
    lblHoeheNN->setText(PageText(FTexts, 23012));
    lblGebaeude->setText(PageText(FTexts, 7012));
    const std::pair<const char*, int32_t> Labels[] = {
        {"lblGebaeudebreite", 7013},  {"lblgebaeudehoehe", 7014}, {"lblgebaeudetiefe", 7015},
        {"lblfassadenbereich", 6012}, {"lblEinbauhoehe", 5024},   {"lblWindsog", 23005},
        {"lblWinddruck", 23051}};
    for (const auto& [Name, Id] : Labels)
        if (auto* Label = findChild<QLabel*>(QString::fromLatin1(Name))) Label->setText(PageText(FTexts, Id));
    lblBauteil->setText(PageText(FTexts, 2043));
    chkGeringesCp->setText(PageText(FTexts, 23040));
    UpdateScreenTip(
        chkGeringesCp, PageText(FTexts, 23040), false,
        PageText(FTexts, 23041).isEmpty()
            ? QString()
            : QString::fromStdString(Format(FTexts(23041), {0.5, 0.75, 100})).replace("\r\n", "\n"));
    for (int i = 0; i < 4; ++i) {
        lblG[i]->setText(PageText(FTexts, 7024 + i));
        mmoG[i]->setPlainText(PageText(FTexts, 7030 + i));
    }
    {
        // The terrain combo is refilled with six entries, keeping its choice; on the first fill
        // the index is -1, so std::max selects entry 0.
        const int Selected = cmbGelaendekategorie->currentIndex();
        const QSignalBlocker Blocker(cmbGelaendekategorie);
        cmbGelaendekategorie->clear();
        for (int32_t Id = 7024; Id <= 7029; ++Id) cmbGelaendekategorie->addItem(PageText(FTexts, Id));
        cmbGelaendekategorie->setCurrentIndex(std::max(Selected, 0));
        cmbGelaendekategorie->setToolTip(cmbGelaendekategorie->currentText());
    }
    lblResultierendeWindlastHeader->setText(PageText(FTexts, 18006));
    btnOK->setText(PageText(FTexts, 15001));
    btnCancel->setText(PageText(FTexts, 1013));
    FPLZModel->SetHeaders(PageText(FTexts, 16023), PageText(FTexts, 19026));
    PanelCAD3DControls->TranslateUI();
    // FillWindlastzonen also retranslates the zone entries and selects the stored zone.
    FillWindlastzonen();
}

void TfrmWindlast::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Shows the system makes on its own, such as restoring a minimized window, do not reload the
    // document into the widgets.
    if (!Event->spontaneous()) FormShow();
}

void TfrmWindlast::FormShow() {
    TRuntimeparameter& Document = FDocument;
    const TBelastungsParameter& Belastung = Document.Belastung();
    for (const char* Name :
         {"JvValidateEditGebaeudebreite", "JvValidateEditGebaeudehoehe", "JvValidateEditGebaeudetiefe"})
        FFields->Show(Name);
    // toggled fires only on a change, so a radio that is already checked runs no handler.
    const QString PLZ = QString::fromStdString(Belastung.GetPLZ());
    // Checking a radio button runs its handler, so an empty postal code is stored once more.
    if (!PLZ.isEmpty())
        rbPLZ->setChecked(true);
    else
        rbWindlastzone->setChecked(true);
    // The stored code is shown under FWritingPLZ, so the table's refilter does not copy a row
    // back. FPLZChosen is then cleared, so leaving the field unchanged stores nothing.
    FWritingPLZ = true;
    JvValidateEditPLZ->setText(PLZ);
    FWritingPLZ = false;
    FPLZChosen = false;
    JvValidateEditPLZ->setEnabled(rbPLZ->isChecked());
    cmbWindlastzone->setEnabled(!rbPLZ->isChecked());
    const int32_t Terrain = static_cast<int32_t>(Belastung.GetGelaendekategorie());
    // Terrain values outside 0 to 5 show as the first category.
    cmbGelaendekategorie->setCurrentIndex(Terrain >= 0 && Terrain <= 5 ? Terrain : 0);
    cmbGelaendekategorie->setToolTip(cmbGelaendekategorie->currentText());
    FFields->Show("jvvalidateeditHoeheNN");
    // The facade areas depend on the building geometry, so they are filled after the building
    // fields.
    FillFassadenbereich();
    FFields->Show("JvValidateEditEinbauhoehe");
    {
        // Blocking keeps the check box's handler from writing the value back and recalculating.
        const QSignalBlocker Blocker(chkGeringesCp);
        chkGeringesCp->setChecked(Belastung.GetGeringesCp());
    }
    UpdateWindlast();
    // The requested refresh arrives in event as WM_REFRESHPAGE and rebuilds the drawing.
    PostRefreshPage(this);
}

void TfrmWindlast::UpdateWindlast() {
    // Recalculates from the whole document rather than from the changed field. Both values show
    // with two decimals, so 0.456 appears as 0.46.
    const TWindlast Wind = BerechneWindlast(FDocument);
    Windsog = Wind.Suction;
    Winddruck = Wind.Pressure;
    lblResultierendeWindlastValue->setText(QString::fromStdString(Format("%.2f", {Windsog})));
    lblResultierenderWinddruckValue->setText(QString::fromStdString(Format("%.2f", {Winddruck})));
}

void TfrmWindlast::FillFassadenbereich() {
    // Area A is always offered; B and C only when their width is above zero.
    const bool HasB = GetBreiteBereichB(FDocument.Geometrie()) > 0;
    const bool HasC = GetBreiteBereichC(FDocument.Geometrie()) > 0;
    const QSignalBlocker Blocker(cmbFassadenbereich);
    cmbFassadenbereich->clear();
    cmbFassadenbereich->addItem(QStringLiteral("A"));
    if (HasB) cmbFassadenbereich->addItem(QStringLiteral("B"));
    if (HasC) cmbFassadenbereich->addItem(QStringLiteral("C"));
    const TFassadenbereich Area = OfferedFassadenbereich(FDocument, HasB, HasC);
    const int Index = Area == TFassadenbereich::BereichB ? 1 : Area == TFassadenbereich::BereichC ? 2 : 0;
    // With A, B and C offered, BereichC selects index 2. The clamp keeps the index inside the
    // list, so with only A offered any area selects 0.
    cmbFassadenbereich->setCurrentIndex(std::min(Index, cmbFassadenbereich->count() - 1));
}

void TfrmWindlast::FillWindlastzonen() {
    const QSignalBlocker Blocker(cmbWindlastzone);
    cmbWindlastzone->clear();
    for (int32_t Id = 23008; Id <= 23011; ++Id) cmbWindlastzone->addItem(PageText(FTexts, Id));
    const int32_t Zone = FDocument.Belastung().GetWindlastzone();
    // Zones 1 to 4 map to entries 0 to 3 (zone 3 selects entry 2); any other stored zone shows as
    // the first entry.
    cmbWindlastzone->setCurrentIndex(Zone >= 1 && Zone <= 4 ? Zone - 1 : 0);
}

void TfrmWindlast::RunActions(uint32_t Actions) {
    // The order is fixed: switch page and zoom, lower the installation height and show it again
    // only when it changed, refill the areas, recalculate, and refresh the drawing last so it sees
    // the final values.
    TRuntimeparameter& Document = FDocument;
    if (Actions & waShowGeometryPage) pgcRight->setCurrentWidget(tsGebaudegeometrie);
    if ((Actions & waZoomExtents) && FGrafik) FGrafik->ZoomExtents();
    if ((Actions & waLowerEinbauhoehe) && LowerEinbauhoehe(Document)) FFields->Show("JvValidateEditEinbauhoehe");
    if (Actions & waFillFassadenbereich) FillFassadenbereich();
    if (Actions & waUpdateWindlast) UpdateWindlast();
    if (Actions & waPostRefresh) PostRefreshPage(this);
}

void TfrmWindlast::rbPLZClick() {
    // The document is not touched here; the stored code changes only when the field is left.
    pgcRight->setCurrentWidget(tsPLZ);
    JvValidateEditPLZ->setEnabled(true);
    cmbWindlastzone->setEnabled(false);
}

void TfrmWindlast::rbWindlastzoneClick() {
    pgcRight->setCurrentWidget(tsWindzonen);
    JvValidateEditPLZ->setEnabled(false);
    cmbWindlastzone->setEnabled(true);
    // The stored code is cleared so that the zone from the combo governs.
    FDocument.Belastung().SetPLZ(std::string());
}

void TfrmWindlast::cmbWindlastzoneChange(int Index) {
    // Checking the radio runs rbWindlastzoneClick unless it is already checked. The field is
    // cleared under FWritingPLZ so the table's refilter cannot copy a row back. Entries 0 to 3
    // store zones 1 to 4.
    rbWindlastzone->setChecked(true);
    FWritingPLZ = true;
    JvValidateEditPLZ->clear();
    FWritingPLZ = false;
    FDocument.Belastung().SetPLZ(std::string());
    FDocument.Belastung().SetWindlastzone(Index >= 0 && Index <= 3 ? Index + 1 : 1);
    UpdateWindlast();
}

void TfrmWindlast::cmbGelaendekategorieChange(int Index) {
    // Entries 0 to 5 are stored as the category directly, and the tooltip follows the shown text.
    FDocument.Belastung().SetGelaendekategorie(
        static_cast<TGelaendekategorie>(Index >= 0 && Index <= 5 ? Index : 0));
    UpdateWindlast();
    cmbGelaendekategorie->setToolTip(cmbGelaendekategorie->currentText());
}

void TfrmWindlast::cmbFassadenbereichChange(int Index) {
    // Entries outside 0 to 2 store the first area.
    FDocument.Belastung().SetFassadenbereich(
        static_cast<TFassadenbereich>(Index >= 0 && Index <= 2 ? Index : 0));
    PostRefreshPage(this);
    UpdateWindlast();
}

void TfrmWindlast::vstPLZListFocusChanged(const QModelIndex& Current) {
    // FWritingPLZ stays set until the row is restored, so the current-row changes caused by
    // refiltering come back here and return at once.
    if (FWritingPLZ || !Current.isValid()) return;
    const QString PLZ = FPLZModel->VisibleRow(Current.row()).PLZ;
    FPLZChosen = true;
    FWritingPLZ = true;
    JvValidateEditPLZ->setText(PLZ);  // filters the table again
    // Keep the row in focus across the new filter.
    for (int i = 0; i < FPLZModel->rowCount(); ++i) {
        if (FPLZModel->VisibleRow(i).PLZ == PLZ) {
            vstPLZList->setCurrentIndex(FPLZModel->index(i, 0));
            break;
        }
    }
    FWritingPLZ = false;
}

void TfrmWindlast::SelectFirstPLZRow() {
    // Down in the postal-code field moves into the table at its first row; with an empty table the
    // key is left to the field.
    if (FPLZModel->rowCount() == 0) return;
    vstPLZList->setFocus(Qt::TabFocusReason);
    vstPLZList->setCurrentIndex(FPLZModel->index(0, 0));
}

void TfrmWindlast::JvValidateEditPLZExit(Qt::FocusReason Reason) {
    // Another window taking the focus does not leave the field; closing the dialog (Cancel,
    // Escape) never waits for a valid postal code.
    if (FClosing || !isVisible() || Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason)
        return;
    if (QApplication::focusWidget() == btnCancel) return;
    TRuntimeparameter& Document = FDocument;
    // An empty field switches to the zone radio, whose handler clears the stored code.
    if (JvValidateEditPLZ->text().isEmpty()) {
        rbWindlastzone->setChecked(true);
        return;
    }
    // The stored code, left as it was shown, stores nothing: neither the first row it begins
    // (a code kept shorter than the table's) nor that row's zone over the stored one.
    if (!FPLZChosen) return;
    // With no matching row the field takes its focus back. The zero-delay timer lets the focus
    // change now under way finish first; otherwise it would override the setFocus.
    if (FPLZModel->rowCount() == 0) {
        QTimer::singleShot(0, JvValidateEditPLZ, [this] {
            if (!FClosing) JvValidateEditPLZ->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    // The code of the first row that the filter leaves replaces the text in the field, and that
    // row's code is what gets stored.
    const QString PLZ = FPLZModel->VisibleRow(0).PLZ;
    FWritingPLZ = true;
    JvValidateEditPLZ->setText(PLZ);
    FWritingPLZ = false;
    FPLZChosen = false;
    Document.Belastung().SetPLZ(PLZ.toStdString());
    // FindWindzone returns 0 for a code whose zone is unknown.
    const int32_t Zone = FPLZModel->FindWindzone(PLZ);
    if (Zone == 0) {
        UnknownWindzone(PLZ);
        return;
    }
    Document.Belastung().SetWindlastzone(Zone);
    FillWindlastzonen();
    UpdateWindlast();
}

void TfrmWindlast::UnknownWindzone(const QString& PLZ) {
    // Storing zone 1 for an unknown zone text could understate the wind: the user chooses the
    // zone directly instead.
    rbWindlastzone->setChecked(true);
    FillWindlastzonen();
    UpdateWindlast();
    const std::string Text = Format(FTexts(TextUnknownWindzone), {PLZ.toStdString()});
    // The message waits until the focus handling has finished, and is skipped if the dialog closed
    // in the meantime; Text is captured by value for the deferred call.
    QTimer::singleShot(0, this, [this, Text] {
        if (FClosing) return;
        AppMessageDlg(&FResources, Text, TMsgDlgType::mtInformation, TMsgDlgButtons::OK);
        cmbWindlastzone->setFocus(Qt::OtherFocusReason);
    });
}

bool TfrmWindlast::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == JvValidateEditPLZ) {
        if (Event->type() == QEvent::KeyPress) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            // Enter is consumed and moves the focus on, so it never reaches a button.
            if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            if (Key->key() == Qt::Key_Down && FPLZModel->rowCount() > 0) {
                SelectFirstPLZRow();
                return true;
            }
        } else if (Event->type() == QEvent::FocusIn) {
            // Focus entering the postal-code field checks its radio, so typing a code always means
            // the code route.
            pgcRight->setCurrentWidget(tsPLZ);
            rbPLZ->setChecked(true);
        } else if (Event->type() == QEvent::FocusOut) {
            JvValidateEditPLZExit(static_cast<QFocusEvent*>(Event)->reason());
        }
    } else if (Event->type() == QEvent::FocusIn) {
        if (Watched == cmbWindlastzone) {
            pgcRight->setCurrentWidget(tsWindzonen);
            if (FGrafik) FGrafik->HighlightObject(14);
        } else if (Watched == cmbGelaendekategorie) {
            pgcRight->setCurrentWidget(tsGelaendekategorie);
        } else if (Watched == cmbFassadenbereich) {
            pgcRight->setCurrentWidget(tsGebaudegeometrie);
            if (FGrafik) FGrafik->ZoomExtents();
        }
    }
    // Focus events are never consumed here, so the widgets still get them after the pages switch.
    return QDialog::eventFilter(Watched, Event);
}

void TfrmWindlast::DoObjectClick(int32_t Tag) {
    // Tag 14 moves the focus to the facade-area combo. Other tags move it to the field whose table
    // row carries the tag, and tags without a row are ignored.
    if (Tag == 14) {
        cmbFassadenbereich->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const TFieldRow* Row = FFields->RowOfTag(Tag)) Field(Row->Name)->setFocus(Qt::OtherFocusReason);
}

bool TfrmWindlast::event(QEvent* Event) {
    if (Event->type() == WM_REFRESHPAGE) {
        WMRefreshPage();
        return true;
    }
    return QDialog::event(Event);
}

void TfrmWindlast::WMRefreshPage() {
    // Without a graphic, the refresh does nothing.
    if (!FGrafik) return;
    FGrafik->BuildDrawing();
    FGrafik->ZoomExtents();
}

void TfrmWindlast::done(int Result) {
    // accept and reject both end here, and FClosing is set before closing. A focus-out from the
    // postal-code field during the close, and any pending single-shot timers, then do nothing.
    FClosing = true;
    QDialog::done(Result);
}

}  // namespace zeth
