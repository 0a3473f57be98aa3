/*
 * Builds the facade input page: a fixed-width left column of collapsible category panels holding
 * the input fields, beside the graphic side, which carries a warning button for failed
 * plausibility checks. TFieldBinder creates the number fields, binds them to the document and
 * passes follow-up actions as a bit set to RunActions. Check boxes write the document directly,
 * while part buttons go through OnChoosePart. FormShow loads the controls from the document;
 * changes post a page refresh, and WMRefreshPage then rebuilds the drawing and reruns the checks.
 * Clicks in the drawing are mapped by tag to part buttons or to the panel and field they belong
 * to.
 */
#include "pages/Form_Fassade.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "calc/ErrorInfo.h"
#include "calc/Windlast.h"
#include "formula/FormelEditor.h"
#include "pages/CategoryPanel.h"
#include "pages/Darv_Windlast.h"
#include "pages/FieldBinder.h"
#include "pages/Form_Plausibility.h"
#include "pages/FormelLabel.h"
#include "pages/GrafikViewButtons.h"
#include "pages/PageGrafik.h"
#include "pages/PageTexts.h"
#include "pages/PlausibilityRows.h"
#include "platform/Format.h"
#include "platform/ui/CustomEvents.h"
#include "platform/ui/FormTheme.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/ScreenTipPopup.h"
#include "project/DocumentRules.h"
#include "project/GetResources.h"
#include "project/PartCatalogs.h"

namespace zeth {

namespace {

// Passed as the wind computation to UpdateWindAfterPanelSize, StoreComputedWind and
// AcceptAssistantWind.
TWindlast ComputeWind(const TRuntimeparameter& Document) {
    return BerechneWindlast(Document);
}

QLabel* PlainLabel(QWidget* Parent, const QString& Text = QString()) {
    auto* Label = new QLabel(Text, Parent);
    // Plain text, so names read from files are never interpreted as markup.
    Label->setTextFormat(Qt::PlainText);
    return Label;
}

// The name of part Index of a project part list, or empty when the list does not hold Count parts.
template <class TList>
QString PartName(const TList& List, int32_t Index, int32_t Count) {
    // Trace: for the wall brackets with Count 4, a list holding 3 parts leaves every label empty,
    // while a list holding 4 gives the third name for Index 2.
    if (List.GetCount() != Count || Index >= Count) return QString();
    return QString::fromStdString(List.GetItem(Index)->GetName());
}

// Lays out a panel's fields in rows of caption, formula label, field and unit.
class TPanelGrid {
  public:
    // Column 0, the captions, takes all spare width; the layout is installed on Body.
    explicit TPanelGrid(QWidget* Body) : FBody(Body), FGrid(new QGridLayout(Body)) {
        FGrid->setContentsMargins(8, 4, 8, 8);
        FGrid->setHorizontalSpacing(6);
        FGrid->setColumnStretch(0, 1);
    }
    QLabel* Caption(const char* Name) {
        QLabel* Label = PlainLabel(FBody);
        Label->setObjectName(QString::fromLatin1(Name));
        Label->setWordWrap(true);
        return Label;
    }
    // A row: caption, formula (markup or plain text), field, unit.
    void Row(QWidget* CaptionWidget, QWidget* Formula, QWidget* Field, const QString& Unit = QString()) {
        // A null widget leaves its cell empty, but the row still advances.
        if (CaptionWidget != nullptr) FGrid->addWidget(CaptionWidget, FRow, 0);
        if (Formula != nullptr) FGrid->addWidget(Formula, FRow, 1);
        if (Field != nullptr) FGrid->addWidget(Field, FRow, 2);
        // The unit goes to a number edit as well as into the unit label of column 3.
        if (auto* Number = qobject_cast<TNumberEdit*>(Field)) Number->SetUnit(Unit);
        if (!Unit.isEmpty()) FGrid->addWidget(PlainLabel(FBody, Unit), FRow, 3);
        ++FRow;
    }
    // A widget over the whole row.
    void Wide(QWidget* Widget) { FGrid->addWidget(Widget, FRow++, 0, 1, 4); }
    QWidget* Formel(const char* Markup) { return CreateFormelLabel(FBody, QString::fromUtf8(Markup)); }
    QWidget* Plain(const char* Text) {
        QLabel* Label = PlainLabel(FBody, QString::fromUtf8(Text));
        Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return Label;
    }
    QWidget* Body() const { return FBody; }

  private:
    QWidget* FBody;
    QGridLayout* FGrid;
    // The next free grid row; Row and Wide each move it on by one.
    int FRow = 0;
};

QPushButton* Button(QWidget* Parent, const char* Name) {
    auto* Result = new QPushButton(Parent);
    Result->setObjectName(QString::fromLatin1(Name));
    return Result;
}

QCheckBox* CheckBox(QWidget* Parent, const char* Name) {
    auto* Result = new QCheckBox(Parent);
    Result->setObjectName(QString::fromLatin1(Name));
    return Result;
}

// A part button with the label that names the chosen part (plain text: part names come from files).
QWidget* PartRow(QWidget* Parent, const QString& ButtonName, QPushButton*& PartButton, const QString& LabelName,
                 QLabel*& NameLabel) {
    PartButton = Button(Parent, ButtonName.toLatin1().constData());
    NameLabel = PlainLabel(Parent);
    NameLabel->setObjectName(LabelName);
    auto* Row = new QWidget(Parent);
    auto* Layout = new QHBoxLayout(Row);
    Layout->setContentsMargins(0, 0, 0, 0);
    // The name label takes the stretch, so the button stays at the right edge.
    Layout->addWidget(NameLabel, 1);
    Layout->addWidget(PartButton);
    return Row;
}

// The edge fields in the order left, right, top, bottom, which is the order of the edge boxes in
// CreatePanels and FormShow; RandUntenClick uses index 3.
constexpr const char* kEdgeEdits[] = {"jvvalidateeditCLinks", "JvValidateEditCRechts", "JvValidateEditcOben",
                                      "JvValidateEditCUnten"};
// The reveal and angle fields, all enabled or disabled together by EnableRevealFields.
constexpr const char* kRevealEdits[] = {"JvValidateEditWinkelA",      "JvValidateEditWinkelB1",
                                        "JvValidateEditWinkelB2",     "JvValidateEditWinkelCq",
                                        "JvValidateEditSpaltLeibung", "JvValidateEditLeibungTiefe",
                                        "JvValidateEditLeibungDicke"};

}  // namespace

// Categories 1 to 7 map to panel indices; anything else gives -1, which Panel turns into null.
int32_t PanelOfCategory(int32_t Category) {
    switch (Category) {
        case 1:
            return PanelBelastung;
        case 2:
            return PanelBekleidung;
        case 3:
            return PanelSchienen;
        case 4:
            return PanelUK;
        case 5:
            return PanelWandhalter;
        case 6:
            return PanelGeometrie;
        case 7:
            return PanelLeibung;
        default:
            return -1;
    }
}

TfrmFassade::TfrmFassade(TRuntimeparameter& Document, const TGetResources& Texts, const TDrawingSources& Sources,
                         QWidget* Parent)
    : TGrafikPage(Texts.Lookup(), 0, 1, 4, Parent),
      FDocument(Document),
      FResources(Texts),
      FMaterials(Sources.Materials),
      FFields(new TFieldBinder(
          Document, FassadeFieldTable(), [this](uint32_t Actions) { RunActions(Actions); }, this)) {
    setObjectName(QStringLiteral("frmFassade"));
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);

    auto* Left = new QFrame(this);
    Left->setObjectName(QStringLiteral("pnlLeft"));
    // The left column keeps a fixed 440 pixels; the graphic side takes the rest of the width.
    Left->setFixedWidth(440);
    auto* LeftLayout = new QVBoxLayout(Left);
    LeftLayout->setContentsMargins(0, 0, 0, 0);
    LeftLayout->setSpacing(0);
    lblLeftHeader = PlainLabel(Left);
    lblLeftHeader->setObjectName(QStringLiteral("lblLeftHeader"));
    lblLeftHeader->setContentsMargins(8, 6, 8, 6);
    QFont HeaderFont = lblLeftHeader->font();
    HeaderFont.setBold(true);
    HeaderFont.setPointSizeF(HeaderFont.pointSizeF() * 1.3);
    lblLeftHeader->setFont(HeaderFont);
    LeftLayout->addWidget(lblLeftHeader);
    ctgrypnlgrpFassade = new TCategoryPanelGroup(QStringLiteral("ctgrypnlgrpFassade"), Left);
    LeftLayout->addWidget(ctgrypnlgrpFassade, 1);
    Layout->addWidget(Left);

    // The spacer and the warning button start hidden; ShowInputErrors shows both together once a
    // check fails.
    Spacer3D0 = new QWidget(PanelCAD3DControls);
    Spacer3D0->setObjectName(QStringLiteral("Spacer3D0"));
    Spacer3D0->setFixedWidth(35);
    Spacer3D0->setVisible(false);
    ScreenTipError = new QToolButton(PanelCAD3DControls);
    ScreenTipError->setObjectName(QStringLiteral("ScreenTipError"));
    ScreenTipError->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    ScreenTipError->setAutoRaise(true);
    ScreenTipError->setFocusPolicy(Qt::NoFocus);
    ScreenTipError->setVisible(false);
    // A click opens the list of failed checks, which stays open until dismissed.
    new TScreenTipPopup(ScreenTipError);
    PanelCAD3DControls->AddToRow(Spacer3D0);
    PanelCAD3DControls->AddToRow(ScreenTipError);
    Layout->addWidget(GraphicSide(), 1);

    // The panels exist before the theme and TranslateUI, which finds many of the labels among the
    // children by object name.
    CreatePanels();
    for (TCategoryPanel* CategoryPanel : ctgrypnlgrpFassade->Panels())
        connect(CategoryPanel, &TCategoryPanel::Expanded, this, &TfrmFassade::ctgrypnlBelastungExpand);

    ApplyFormTheme(this, this, true);
    TranslateUI();

    FGrafik = PageGrafikFactories().Fassade(pnlGraphicBG, FDocument, Sources);
    // Object clicks in the drawing arrive at DoObjectClick with their tag.
    AttachGrafik(FGrafik.get(), [this](int32_t Tag) { DoObjectClick(Tag); });
    // The binder fetches the graphic through this lambda each time it needs it, so it always sees
    // the current FGrafik.
    FFields->Grafik = [this]() -> TCustomGrafik* { return FGrafik.get(); };
    // ctgrypnlBelastungExpand does nothing while FPanelToOpen is null, so it is set first to let
    // the loads panel open here.
    FPanelToOpen = ctgrypnlBelastung;
    ctgrypnlBelastungExpand(ctgrypnlBelastung);
}

// The fields' handlers go first: a focused field loses its focus while the widgets are torn down.
TfrmFassade::~TfrmFassade() {
    delete FFields;
}

void TfrmFassade::CreatePanels() {
    TCategoryPanelGroup& Group = *ctgrypnlgrpFassade;
    // This AddPanel order fixes the panel indices that Panel and DoObjectClick use.
    ctgrypnlBelastung = Group.AddPanel(QStringLiteral("ctgrypnlBelastung"));
    ctgrypnlGeometrie = Group.AddPanel(QStringLiteral("ctgrypnlGeometrie"));
    ctgrypnlBekleidung = Group.AddPanel(QStringLiteral("ctgrypnlBekleidung"));
    ctgrypnlLeibung = Group.AddPanel(QStringLiteral("ctgrypnlLeibung"));
    ctgrypnlWandhalter = Group.AddPanel(QStringLiteral("ctgrypnlWandhalter"));
    ctgrypnlUK = Group.AddPanel(QStringLiteral("ctgrypnlUK"));
    ctgrypnlSchienen = Group.AddPanel(QStringLiteral("ctgrypnlSchienen"));
    const QString Mm = QStringLiteral("mm");
    const QString KNm2 = QStringLiteral("kN/m²");

    {  // loads
        TPanelGrid Grid(ctgrypnlBelastung->Body());
        QWidget* Body = Grid.Body();
        Grid.Row(Grid.Caption("lblWindsog"), Grid.Plain("w,s ="),
                 FFields->CreateEdit("JvValidateEditWindsog", Body), KNm2);
        Grid.Row(Grid.Caption("lblWinddruck"), Grid.Plain("w,d ="),
                 FFields->CreateEdit("JvValidateEditWinddruck", Body), KNm2);
        lblWindsogManuell = Grid.Caption("lblWindsogManuell");
        btnWindsogassistent = Button(Body, "btnWindsogassistent");
        // This row has no formula: the caption, then the assistant button in the field column.
        Grid.Row(lblWindsogManuell, nullptr, btnWindsogassistent);
        connect(btnWindsogassistent, &QPushButton::clicked, this, &TfrmFassade::btnWindsogassistentClick);
    }
    {  // fastening: the member edges
        TPanelGrid Grid(ctgrypnlGeometrie->Body());
        QWidget* Body = Grid.Body();
        chkHasRandLinks = CheckBox(Body, "chkHasRandLinks");
        chkHasRandRechts = CheckBox(Body, "chkHasRandRechts");
        chkHasRandOben = CheckBox(Body, "chkHasRandOben");
        chkHasRandUnten = CheckBox(Body, "chkHasRandUnten");
        QCheckBox* Boxes[] = {chkHasRandLinks, chkHasRandRechts, chkHasRandOben, chkHasRandUnten};
        // Each edge box shares a row with its distance field kEdgeEdits[i].
        for (size_t i = 0; i < 4; ++i)
            Grid.Row(Boxes[i], Grid.Plain("c ="), FFields->CreateEdit(kEdgeEdits[i], Body), Mm);
        connect(chkHasRandLinks, &QCheckBox::toggled, this,
                [this] { EdgeClick(chkHasRandLinks, &TGeometrieParameter::SetHasRandLinks, kEdgeEdits[0]); });
        connect(chkHasRandRechts, &QCheckBox::toggled, this, [this] {
            EdgeClick(chkHasRandRechts, &TGeometrieParameter::SetHasRandRechts, kEdgeEdits[1]);
        });
        connect(chkHasRandOben, &QCheckBox::toggled, this,
                [this] { EdgeClick(chkHasRandOben, &TGeometrieParameter::SetHasRandOben, kEdgeEdits[2]); });
        // The bottom edge has its own handler because it also governs the lintel box.
        connect(chkHasRandUnten, &QCheckBox::toggled, this, &TfrmFassade::RandUntenClick);
    }
    {  // cladding
        TPanelGrid Grid(ctgrypnlBekleidung->Body());
        QWidget* Body = Grid.Body();
        Grid.Wide(PartRow(Body, "btnBekleidung", btnBekleidung, "lblBekleidungTyp", lblBekleidungTyp));
        Grid.Row(Grid.Caption("lblBekleidungBreite"), Grid.Formel("L ="),
                 FFields->CreateEdit("JvValidateEditBreiteBekleidung", Body), Mm);
        Grid.Row(Grid.Caption("lblBekleidungHoehe"), Grid.Formel("H ="),
                 FFields->CreateEdit("JvValidateEditHoeheBekleidung", Body), Mm);
        Grid.Row(Grid.Caption("lblBekleidungDicke"), Grid.Formel("d ="),
                 FFields->CreateEdit("JvValidateEditDickeBekleidung", Body), Mm);
        Grid.Row(Grid.Caption("lblarL"), Grid.Formel("{{a}_{rL}}add{ =}"),
                 FFields->CreateEdit("jvvalidateeditarL", Body), Mm);
        Grid.Row(Grid.Caption("lblarH"), Grid.Formel("{{a}_{rH}}add{ =}"),
                 FFields->CreateEdit("jvvalidateeditarH", Body), Mm);
        // aL and aH are derived values shown in labels, not edits; FormShow and RunActions set
        // them.
        lblaLValue = PlainLabel(Body, QStringLiteral("hs ="));
        lblaLValue->setObjectName(QStringLiteral("lblaLValue"));
        lblaLValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblaHValue = PlainLabel(Body, QStringLiteral("hs ="));
        lblaHValue->setObjectName(QStringLiteral("lblaHValue"));
        lblaHValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid.Row(Grid.Caption("lblaL"), Grid.Formel("{{a}_{L}}add{ =}"), lblaLValue, Mm);
        Grid.Row(Grid.Caption("lblaH"), Grid.Formel("{{a}_{H}}add{ =}"), lblaHValue, Mm);
        Grid.Row(Grid.Caption("lblSpalt"), Grid.Formel("s ="),
                 FFields->CreateEdit("JvValidateEditSpalt", Body), Mm);
        chkGlmLagerung = CheckBox(Body, "chkGlmLagerung");
        Grid.Wide(chkGlmLagerung);
        connect(chkGlmLagerung, &QCheckBox::toggled, this, [this](bool Checked) {
            // The support type is written straight to the document; unlike the edge boxes, no page
            // refresh is posted here.
            FDocument.Geometrie().SetLagerung(Checked ? TLagerungsart::Gleichmaessig : TLagerungsart::Ungleichmaessig);
        });
    }
    {  // reveal panels
        TPanelGrid Grid(ctgrypnlLeibung->Body());
        QWidget* Body = Grid.Body();
        chkHasSturzPlatte = CheckBox(Body, "chkHasSturzPlatte");
        chkHasLeibungLinks = CheckBox(Body, "chkHasLeibungLinks");
        chkHasLeibungRechts = CheckBox(Body, "chkHasLeibungRechts");
        Grid.Wide(chkHasSturzPlatte);
        Grid.Wide(chkHasLeibungLinks);
        Grid.Wide(chkHasLeibungRechts);
        Grid.Row(Grid.Caption("lblLeibungTiefe"), Grid.Formel("{{B}_{L}}add{ =}}"),
                 FFields->CreateEdit("JvValidateEditLeibungTiefe", Body), Mm);
        Grid.Row(Grid.Caption("lblLeibungDicke"), Grid.Formel("{{d}_{L}}add{ =}}"),
                 FFields->CreateEdit("JvValidateEditLeibungDicke", Body), Mm);
        Grid.Row(Grid.Caption("lblSpaltLeibung"), Grid.Formel("s ="),
                 FFields->CreateEdit("JvValidateEditSpaltLeibung", Body), Mm);
        Grid.Wide(Grid.Caption("lblWinkel"));
        Grid.Row(Grid.Caption("lblWinkelA"), Grid.Formel("{a}add{ =}"),
                 FFields->CreateEdit("JvValidateEditWinkelA", Body), Mm);
        Grid.Row(Grid.Caption("lblWinkelB1"), Grid.Formel("{{b}_{1}}add{ =}"),
                 FFields->CreateEdit("JvValidateEditWinkelB1", Body), Mm);
        Grid.Row(Grid.Caption("lblWinkelB2"), Grid.Formel("{{b}_{2}}add{ =}"),
                 FFields->CreateEdit("JvValidateEditWinkelB2", Body), Mm);
        Grid.Row(Grid.Caption("lblWinkelCq"), Grid.Formel("{{c}_{q}}add{ =}"),
                 FFields->CreateEdit("JvValidateEditWinkelCq", Body), QStringLiteral("MN/m"));
        connect(chkHasSturzPlatte, &QCheckBox::toggled, this,
                [this] { RevealClick(chkHasSturzPlatte, &TGeometrieParameter::SetHasSturzPlatte); });
        connect(chkHasLeibungLinks, &QCheckBox::toggled, this,
                [this] { RevealClick(chkHasLeibungLinks, &TGeometrieParameter::SetHasLeibungLinks); });
        connect(chkHasLeibungRechts, &QCheckBox::toggled, this,
                [this] { RevealClick(chkHasLeibungRechts, &TGeometrieParameter::SetHasLeibungRechts); });
    }
    {  // wall brackets
        TPanelGrid Grid(ctgrypnlWandhalter->Body());
        QWidget* Body = Grid.Body();
        const char* Positions[] = {"lblWandhalterObenLinks", "lblWandhalterObenRechts",
                                   "lblWandhalterUntenLinks", "lblWandhalterUntenRechts"};
        const TPartSlot Slots[] = {TPartSlot::Wandhalter1, TPartSlot::Wandhalter2, TPartSlot::Wandhalter3,
                                   TPartSlot::Wandhalter4};
        for (int i = 0; i < 4; ++i) {
            Grid.Wide(Grid.Caption(Positions[i]));
            Grid.Wide(PartRow(Body, QStringLiteral("btnWandhalter%1").arg(i + 1), btnWandhalter[i],
                              QStringLiteral("lblWandhalter%1").arg(i + 1), lblWandhalter[i]));
            // Each button captures its own slot by value, so the four buttons choose four
            // different wall brackets.
            connect(btnWandhalter[i], &QPushButton::clicked, this,
                    [this, Slot = Slots[i]] { ChoosePart(Slot); });
        }
        Grid.Row(Grid.Caption("lblHalterAbstandX"), nullptr,
                 FFields->CreateEdit("JvValidateEditAbstandX", Body), Mm);
        Grid.Row(Grid.Caption("lblHalterAbstandY"), nullptr,
                 FFields->CreateEdit("JvValidateEditAbstandY", Body), Mm);
    }
    {  // support profiles
        TPanelGrid Grid(ctgrypnlUK->Body());
        QWidget* Body = Grid.Body();
        Grid.Wide(Grid.Caption("lblUKLinks"));
        Grid.Wide(PartRow(Body, "btnUKLinks", btnUKLinks, "lblTypUKLinks", lblTypUKLinks));
        Grid.Wide(Grid.Caption("lblUKRechts"));
        Grid.Wide(PartRow(Body, "btnUKRechts", btnUKRechts, "lblTypUKRechts", lblTypUKRechts));
        Grid.Row(Grid.Caption("lblLaengeUK"), nullptr, FFields->CreateEdit("JvValidateEditLaengeUK", Body),
                 Mm);
        connect(btnUKLinks, &QPushButton::clicked, this, [this] { ChoosePart(TPartSlot::UKLinks); });
        connect(btnUKRechts, &QPushButton::clicked, this, [this] { ChoosePart(TPartSlot::UKRechts); });
    }
    {  // rails
        TPanelGrid Grid(ctgrypnlSchienen->Body());
        QWidget* Body = Grid.Body();
        Grid.Wide(PartRow(Body, "btnSchienen", btnSchienen, "lblTypSchienen", lblTypSchienen));
        connect(btnSchienen, &QPushButton::clicked, this, [this] { ChoosePart(TPartSlot::Schienen); });
    }
    // Connected after all panels are built, since btnBekleidung is created inside the cladding
    // block.
    connect(btnBekleidung, &QPushButton::clicked, this, [this] { ChoosePart(TPartSlot::Bekleidung); });
    // The part buttons are enabled only if OnChoosePart is set when this runs.
    EnablePartButtons();
}

TCategoryPanel* TfrmFassade::Panel(int32_t Index) const {
    const auto& Panels = ctgrypnlgrpFassade->Panels();
    // An index out of range, including -1 from PanelOfCategory, gives null.
    return Index >= 0 && static_cast<size_t>(Index) < Panels.size() ? Panels[static_cast<size_t>(Index)]
                                                                    : nullptr;
}

TNumberEdit* TfrmFassade::Field(const char* Name) const {
    return FFields->Edit(Name);
}

void TfrmFassade::TranslateUI() {
    lblLeftHeader->setText(PageText(Texts(), 6006));
    // The warning tip keeps the failure text from the last ShowInputErrors and only its header is
    // translated again.
    UpdateScreenTip(ScreenTipError, PageText(Texts(), 11001), false, FInputErrorText);
    const std::pair<TCategoryPanel*, int32_t> Panels[] = {
        {ctgrypnlBelastung, 2007}, {ctgrypnlGeometrie, 7011},   {ctgrypnlBekleidung, 2017},
        {ctgrypnlLeibung, 12022},  {ctgrypnlWandhalter, 23014}, {ctgrypnlUK, 21020},
        {ctgrypnlSchienen, 19010}};
    for (const auto& [CategoryPanel, Id] : Panels) CategoryPanel->SetCaption(PageText(Texts(), Id));

    const std::pair<const char*, int32_t> Captions[] = {{"lblWindsog", 23005},
                                                        {"lblWinddruck", 23051},
                                                        {"lblWindsogManuell", 23002},
                                                        {"lblBekleidungBreite", 2025},
                                                        {"lblBekleidungHoehe", 2026},
                                                        {"lblBekleidungDicke", 2012},
                                                        {"lblaL", 2027},
                                                        {"lblaH", 2029},
                                                        {"lblarL", 2031},
                                                        {"lblarH", 2033},
                                                        {"lblSpalt", 19027},
                                                        {"lblLeibungTiefe", 12020},
                                                        {"lblLeibungDicke", 12021},
                                                        {"lblSpaltLeibung", 19033},
                                                        {"lblWinkel", 12018},
                                                        {"lblWinkelA", 23061},
                                                        {"lblWinkelB1", 23062},
                                                        {"lblWinkelB2", 23062},
                                                        {"lblWinkelCq", 17011},
                                                        {"lblWandhalterObenLinks", 23015},
                                                        {"lblWandhalterObenRechts", 23016},
                                                        {"lblWandhalterUntenLinks", 23017},
                                                        {"lblWandhalterUntenRechts", 23018},
                                                        {"lblHalterAbstandX", 23036},
                                                        {"lblHalterAbstandY", 23037},
                                                        {"lblUKLinks", 21015},
                                                        {"lblUKRechts", 21016},
                                                        {"lblLaengeUK", 21021}};
    // Labels are found by object name, so captions created without a stored pointer still get
    // their text; a name that is not found is skipped.
    for (const auto& [Name, Id] : Captions)
        if (auto* Label = findChild<QLabel*>(QString::fromLatin1(Name)))
            Label->setText(PageText(Texts(), Id));

    // Screen tips: header and description.
    const std::tuple<const char*, int32_t, int32_t> Tips[] = {
        {"lblaL", 2027, 2028},         {"lblaH", 2029, 2030},         {"lblarL", 2031, 2032},
        {"lblarH", 2033, 2034},        {"lblSpalt", 19027, 19032},    {"lblWinkelB1", 12018, 12019},
        {"lblWinkelB2", 12018, 12019}, {"lblWinkelCq", 12018, 17012}, {"lblLaengeUK", 21021, 21031}};
    for (const auto& [Name, Header, Description] : Tips)
        if (auto* Label = findChild<QLabel*>(QString::fromLatin1(Name)))
            UpdateScreenTip(Label, PageText(Texts(), Header), false, PageText(Texts(), Description));

    const std::tuple<QCheckBox*, int32_t, int32_t> Edges[] = {{chkHasRandLinks, 3010, 3017},
                                                              {chkHasRandRechts, 3009, 3014},
                                                              {chkHasRandOben, 3011, 3022},
                                                              {chkHasRandUnten, 3012, 3015}};
    // Each edge box uses its caption text both as its label and as the header of its screen tip.
    for (const auto& [Box, Caption, Description] : Edges) {
        Box->setText(PageText(Texts(), Caption));
        UpdateScreenTip(Box, PageText(Texts(), Caption), false, PageText(Texts(), Description));
    }
    btnWindsogassistent->setText(PageText(Texts(), 23003));
    lblBekleidungTyp->setText(PageText(Texts(), 4022));
    btnBekleidung->setText(PageText(Texts(), 2016));
    chkGlmLagerung->setText(PageText(Texts(), 12025));
    UpdateScreenTip(
        chkGlmLagerung, PageText(Texts(), 12025), false,
        QString::fromStdString(Format(FResources.Text(2064), {FResources.Text(31)})) + QStringLiteral("11"));
    chkHasSturzPlatte->setText(PageText(Texts(), 8004));
    chkHasLeibungLinks->setText(PageText(Texts(), 8005));
    chkHasLeibungRechts->setText(PageText(Texts(), 8006));
    for (QPushButton* PartButton : btnWandhalter) PartButton->setText(PageText(Texts(), 23031));
    btnUKLinks->setText(PageText(Texts(), 21014));
    btnUKRechts->setText(PageText(Texts(), 21014));
    btnSchienen->setText(PageText(Texts(), 19020));
    PanelCAD3DControls->TranslateUI();
}

void TfrmFassade::EnablePartButtons() {
    // All eight part buttons follow the presence of one callback.
    const bool Enabled = static_cast<bool>(OnChoosePart);
    for (QPushButton* PartButton : {btnBekleidung, btnWandhalter[0], btnWandhalter[1], btnWandhalter[2],
                                    btnWandhalter[3], btnUKLinks, btnUKRechts, btnSchienen})
        PartButton->setEnabled(Enabled);
}

// FPanelToOpen also works as a guard. It is null while the other panels collapse and Sender
// expands, so Expanded signals raised by those calls return at once. Afterwards it holds Sender,
// so FormShow can reopen it. Sender's header is then scrolled to the top: a TabOrder of 3 scrolls
// by three header heights.
void TfrmFassade::ctgrypnlBelastungExpand(TCategoryPanel* Sender) {
    if (FPanelToOpen == nullptr) return;
    FPanelToOpen = nullptr;
    for (TCategoryPanel* Other : ctgrypnlgrpFassade->Panels())
        if (Other != Sender) Other->Collapse();
    if (Sender->Collapsed()) Sender->Expand();
    FPanelToOpen = Sender;
    ctgrypnlgrpFassade->SetVerticalScrollPosition(Sender->TabOrder() * TCategoryPanel::HeaderHeight);
}

void TfrmFassade::FormShow() {
    TRuntimeparameter& Document = FDocument;
    const TGeometrieParameter& Geo = Document.Geometrie();
    // The binder fills the fields first. A box that changes state below runs its toggled handler,
    // which writes the same value back into the document.
    FFields->Fill();
    chkHasRandLinks->setChecked(Geo.HasRandLinks());
    // Enabled here as well, because toggled fires only when the state actually changes.
    Field(kEdgeEdits[0])->setEnabled(chkHasRandLinks->isChecked());
    chkHasRandRechts->setChecked(Geo.HasRandRechts());
    Field(kEdgeEdits[1])->setEnabled(chkHasRandRechts->isChecked());
    chkHasRandOben->setChecked(Geo.HasRandOben());
    Field(kEdgeEdits[2])->setEnabled(chkHasRandOben->isChecked());
    chkHasRandUnten->setChecked(Geo.HasRandUnten());
    Field(kEdgeEdits[3])->setEnabled(chkHasRandUnten->isChecked());
    lblaLValue->setText(QString::number(Geo.GetAL()));
    lblaHValue->setText(QString::number(Geo.GetAH()));
    chkGlmLagerung->setChecked(!Geo.IsLagerungUngleichmaessig());
    chkHasSturzPlatte->setChecked(FDocument.Geometrie().HasSturzPlatte());
    // The lintel box is usable only with a bottom edge, just as RandUntenClick keeps it.
    chkHasSturzPlatte->setEnabled(FDocument.Geometrie().HasRandUnten());
    chkHasLeibungLinks->setChecked(FDocument.Geometrie().HasLeibungLinks());
    chkHasLeibungRechts->setChecked(FDocument.Geometrie().HasLeibungRechts());
    // The reveal fields stay enabled while any reveal or lintel panel is present.
    EnableRevealFields(FDocument.Geometrie().HasLeibungOderSturz());
    ShowPartNames();
    ShowWindManuell();
    if (FPanelToOpen != nullptr) FPanelToOpen->Expand();
    // The drawing and the error list catch up when the posted refresh reaches WMRefreshPage.
    PostRefreshPage(this);
}

void TfrmFassade::ShowPartNames() {
    const TBemessungsParameter& Bemessung = FDocument.Bemessung();
    const auto& Claddings = Bemessung.GetBekleidunglist();
    // Cladding and rails show the first part's name; an empty list leaves the label empty.
    lblBekleidungTyp->setText(
        Claddings.GetCount() > 0 ? QString::fromStdString(Claddings.GetItem(0)->GetName()) : QString());
    // Wall brackets show names only when the list holds exactly 4 parts, and supports only when it
    // holds exactly 2.
    for (int32_t i = 0; i < 4; ++i) lblWandhalter[i]->setText(PartName(Bemessung.GetWandhalterlist(), i, 4));
    lblTypUKLinks->setText(PartName(Bemessung.GetUKlist(), 0, 2));
    lblTypUKRechts->setText(PartName(Bemessung.GetUKlist(), 1, 2));
    const auto& Rails = Bemessung.GetSchienenlist();
    lblTypSchienen->setText(Rails.GetCount() > 0 ? QString::fromStdString(Rails.GetItem(0)->GetName())
                                                 : QString());
}

void TfrmFassade::ShowWindManuell() {
    lblWindsogManuell->setVisible(FDocument.Belastung().IsWindManuell());
}

// Set chooses which edge flag of the geometry is written, and Edit names the distance field that
// is enabled with it.
void TfrmFassade::EdgeClick(QCheckBox* Box, void (TGeometrieParameter::*Set)(bool), const char* Edit) {
    (FDocument.Geometrie().*Set)(Box->isChecked());
    Field(Edit)->setEnabled(Box->isChecked());
    PostRefreshPage(this);
}

void TfrmFassade::RandUntenClick() {
    FDocument.Geometrie().SetHasRandUnten(chkHasRandUnten->isChecked());
    Field(kEdgeEdits[3])->setEnabled(chkHasRandUnten->isChecked());
    // The lintel box follows the bottom edge.
    chkHasSturzPlatte->setEnabled(chkHasRandUnten->isChecked());
    // Losing the bottom edge removes the lintel panel (through the lintel box's own handler).
    chkHasSturzPlatte->setChecked(chkHasSturzPlatte->isChecked() && chkHasSturzPlatte->isEnabled());
    PostRefreshPage(this);
}

void TfrmFassade::RevealClick(QCheckBox* Box, void (TGeometrieParameter::*Set)(bool)) {
    (FDocument.Geometrie().*Set)(Box->isChecked());
    // This rereads the document, because any one of the three boxes keeps the fields enabled.
    EnableRevealFields(FDocument.Geometrie().HasLeibungOderSturz());
    PostRefreshPage(this);
}

void TfrmFassade::EnableRevealFields(bool Value) {
    for (const char* Name : kRevealEdits) Field(Name)->setEnabled(Value);
}

// The action bits are handled one by one, in this fixed order. For example, faRecomputeAL |
// faPostRefresh updates the aL label and then posts a refresh. The wind is handled last.
void TfrmFassade::RunActions(uint32_t Actions) {
    TRuntimeparameter& Document = FDocument;
    if (Actions & faSetWindManuell) {
        SetWindTypedByHand(Document);
        // Marks the wind as typed by hand and shows the note that says so.
        ShowWindManuell();
    }
    if (Actions & faRecomputeAL) lblaLValue->setText(QString::number(UpdateAL(Document)));
    if (Actions & faRecomputeAH) lblaHValue->setText(QString::number(UpdateAH(Document)));
    if (Actions & faShowLeibungDicke) FFields->Show("JvValidateEditLeibungDicke");
    if (Actions & faShowInputErrors) ShowInputErrors();
    if (Actions & faPostRefresh) PostRefreshPage(this);
    // UpdateWindAfterPanelSize runs only when its bit is set, and the wind fields are shown again
    // only when it returns true.
    if ((Actions & faRecomputeWind) && UpdateWindAfterPanelSize(Document, ComputeWind)) ShowStoredWind();
}

void TfrmFassade::RecomputeWind() {
    TRuntimeparameter& Document = FDocument;
    // Unlike the panel-size path, the computed wind is stored unconditionally.
    StoreComputedWind(Document, ComputeWind);
    ShowStoredWind();
}

void TfrmFassade::ShowStoredWind() {
    // Both wind fields show the stored values again; the checks then rerun.
    FFields->Show("JvValidateEditWindsog");
    FFields->Show("JvValidateEditWinddruck");
    ShowInputErrors();
}

void TfrmFassade::ShowInputErrors() {
    std::vector<TPlausibilityFailure> Failures;
    {
        // FErrorInfo is used when set. Otherwise this local one serves, and the block ends its
        // life before the failure text is built.
        TErrorInfo Local(Texts());
        Failures =
            RunPlausibilityChecks(FErrorInfo != nullptr ? *FErrorInfo : Local, FDocument, TCheckOrder::FacadePage);
    }
    FInputErrorText = QString::fromStdString(JoinFailureTexts(Failures));
    // The spacer and the warning button appear and disappear together.
    Spacer3D0->setVisible(!Failures.empty());
    ScreenTipError->setVisible(!Failures.empty());
    UpdateScreenTip(ScreenTipError, PageText(Texts(), 11001), false, FInputErrorText);
}

void TfrmFassade::WMRefreshPage() {
    // Without a graphic, only the checks rerun.
    if (FGrafik) {
        FGrafik->BuildDrawing();
        FGrafik->ZoomExtents();
    }
    ShowInputErrors();
}

void TfrmFassade::OpenPanelAndFocus(int32_t PanelIndex, QWidget* FocusField) {
    TCategoryPanel* Target = Panel(PanelIndex);
    // Only a collapsed panel is opened; an unknown index is skipped, but the focus is still set.
    if (Target != nullptr && Target->Collapsed()) ctgrypnlBelastungExpand(Target);
    if (FocusField != nullptr) FocusField->setFocus(Qt::OtherFocusReason);
}

void TfrmFassade::DoObjectClick(int32_t Tag) {
    // Tags 4 and 5 are passed to OnSelectCAD. Tags 26 to 32 click the matching part button, which
    // does nothing while the button is disabled: tag 28 clicks btnWandhalter[2].
    switch (Tag) {
        case 4:
        case 5:
            if (OnSelectCAD) OnSelectCAD(Tag);
            return;
        case 26:
        case 27:
        case 28:
        case 29:
            btnWandhalter[Tag - 26]->click();
            return;
        case 30:
            btnSchienen->click();
            return;
        case 31:
            btnUKLinks->click();
            return;
        case 32:
            btnUKRechts->click();
            return;
        default:
            break;
    }
    // Other tags are looked up in the binder's field table, which gives the panel and the field;
    // tags it does not know are ignored.
    if (const TFieldRow* Row = FFields->RowOfTag(Tag)) OpenPanelAndFocus(Row->Panel, Field(Row->Name));
}

void TfrmFassade::ChoosePart(TPartSlot Slot) {
    // Without a callback, or when it returns false, the names and the drawing stay as they are.
    if (!OnChoosePart || !OnChoosePart(Slot)) return;
    ShowPartNames();
    PostRefreshPage(this);
}

void TfrmFassade::btnWindsogassistentClick() {
    // The assistant runs modally on the stack and is gone when this handler returns.
    TfrmWindlast Assistant(FDocument, FResources, FMaterials, this);
    const int Result = Assistant.exec();
    if (Result == QDialog::Accepted) {
        // The assistant's suction and pressure are stored, with ComputeWind passed along.
        AcceptAssistantWind(FDocument, {Assistant.Windsog, Assistant.Winddruck}, ComputeWind);
        ShowStoredWind();
    } else {
        // When the assistant is cancelled, the wind is marked as typed by hand.
        SetWindTypedByHand(FDocument);
    }
    // The manual-wind note follows the document in both cases.
    ShowWindManuell();
}

}  // namespace zeth
