/*
 * Builds the verification report's bands and components in code and wires them to the content that
 * the report module rebuilds on each generation. Each pipeline is made from a wiring table. Its
 * field callbacks read the current record of the module's row arrays and deliver text, keys or
 * pictures according to what each field is set to deliver. The result chapters' pipelines are
 * chained master to detail by key fields. After the layout is built, every content field is bound
 * once to its component by name, and Apply copies the module's content and record counts into
 * those components at the start of each generation.
 */
#include "reports/DataModuleReportLayout.h"

#include <QHash>
#include <QImage>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formula/FormelExpression.h"
#include "reports/DataModuleReport.h"

namespace zeth {

namespace {

// Width of the printable body in the layout's millimetre units. Full-width boxes, regions and
// sub-reports use it, and inner labels are inset 2.1 on each side, hence BodyWidth - 4.2.
constexpr double BodyWidth = 168.0;
const QColor LightGrey(216, 216, 216);

// What a field of a pipeline delivers from the current row.
enum class TField { Caption, Formula, Value, Note, Key, ParentKey, CaptionPicture, FormulaPicture, PartPicture };

// A field of a pipeline: its name in the layout and what it delivers.
struct TPipeField {
    // Must match the DataField of the component that reads it, because components and callbacks
    // look fields up by name.
    std::string Name;
    // The field's position in the pipeline equals its position in Fields; the callbacks use this
    // to find what a field delivers.
    TField Delivers;
};

// How one pipeline is wired: its name, the rows it reads, its fields and the part whose picture its
// picture field shows.
struct TPipeWiring {
    const char* Name;
    // Member pointer into the module's Pipes. It is read on every request, so the pipeline always
    // sees the rows of the latest build.
    TJITPipe TReportPipes::*Rows;
    std::vector<TPipeField> Fields;
    // Only PartPicture fields read this; the other wirings keep the Rail default.
    TReportPartKind Part = TReportPartKind::Rail;
};

// LineRow reads these by position: 0 is the caption, 1 the formula and 2 the value.
std::vector<TPipeField> LineFields(const char* A, const char* B, const char* C) {
    return {{A, TField::Caption}, {B, TField::Formula}, {C, TField::Value}};
}

// PartTable reads position 0 as the memo text and position 1 as the drawing.
std::vector<TPipeField> PartFields(const char* Text, const char* Picture) {
    return {{Text, TField::Caption}, {Picture, TField::PartPicture}};
}

// The three levels of a result chapter: groups, blocks (each linked to its group) and proof rows
// (each linked to its block).
struct TChapterFields {
    std::vector<TPipeField> Masters, Details, Proofs;
};

// For prefix HS, the groups get fieldHSMasterKey and fieldHSBezeichnung. The blocks get
// fieldHSDetailKey, the given key name and fieldHSNachweisDescription. The proofs get
// fieldHSNachweiseDetailKey, two pictures and fieldHSNachweiseComment. The block key name is
// passed in because it does not follow the prefix.
TChapterFields ChapterFields(const char* P, const char* DetailMasterKey) {
    const std::string f = std::string("field") + P;
    return {{{f + "MasterKey", TField::Key}, {f + "Bezeichnung", TField::Caption}},
            {{f + "DetailKey", TField::ParentKey}, {DetailMasterKey, TField::Key}, {f + "NachweisDescription", TField::Caption}},
            {{f + "NachweiseDetailKey", TField::ParentKey},
             {f + "NachweisePic1", TField::CaptionPicture},
             {f + "NachweisePic", TField::FormulaPicture},
             {f + "NachweiseComment", TField::Value}}};
}

const std::vector<TPipeWiring>& PipeWirings() {
    // Built on the first call and kept for the program's life. The pipeline callbacks hold
    // pointers to its entries, so it is never rebuilt or resized.
    static const std::vector<TPipeWiring> Wirings = [] {
        const TChapterFields Etag = ChapterFields("ETAG020", "fieldNachweiseMasterkey");
        const TChapterFields HS = ChapterFields("HS", "fieldHSNachweiseMasterkey");
        const TChapterFields Fass = ChapterFields("Fass", "fieldFassNachweiseMasterkey");
        const TChapterFields Agraffe = ChapterFields("Agraffe", "fieldAgraffeNachweiseMasterkey");
        using P = TReportPipes;
        // Both wall bracket pipes use the same field names. Their components stay distinct because
        // AddDBText and AddDBImage prefix each component name with the pipe name.
        return std::vector<TPipeWiring>{
            {"ppJITPipeUntergrund", &P::ppJITPipeUntergrund, LineFields("field1", "field2", "field3")},
            {"ppJITPipeEinzelduebelGeometrie", &P::ppJITPipeEinzelduebelGeometrie,
             {{"ppfieldEG1", TField::Caption},
              {"ppfieldEG2", TField::Formula},
              {"ppfieldEG3", TField::Value},
              {"ppfieldEG4", TField::Note}}},
            {"ppJITPipeEinzelduebelBelastung", &P::ppJITPipeEinzelduebelBelastung,
             {{"ppfieldEB1", TField::Caption},
              {"ppfieldEB2", TField::Formula},
              {"ppfieldEB3", TField::Value},
              {"ppfieldEB4", TField::Note}}},
            {"ppJITPipeWindlast", &P::ppJITPipeWindlast, LineFields("ppfieldWind1", "ppfieldWind2", "ppfieldWind3")},
            {"ppJITPipeGebaeude", &P::ppJITPipeGebaeude,
             LineFields("ppfieldGebaeude1", "ppfieldGebaeude2", "ppfieldGebaeude3")},
            {"ppJITPipeBauteil", &P::ppJITPipeBauteil, LineFields("ppfieldBauteil1", "ppfieldBauteil2", "ppfieldBauteil3")},
            {"ppJITPipeFassadeGeometrie", &P::ppJITPipeFassadeGeometrie,
             LineFields("ppfieldFGeometrie1", "ppfieldFGeometrie2", "ppfieldFGeometrie3")},
            {"ppJITPipeBekleidung", &P::ppJITPipeBekleidung,
             {{"ppfieldFB1", TField::Caption}, {"ppfieldFB2", TField::FormulaPicture}, {"ppfieldFB3", TField::Value}}},
            {"ppJITPipeSchienen", &P::ppJITPipeSchienen, PartFields("ppfieldSchienen1", "ppfieldSchienen2"),
             TReportPartKind::Rail},
            {"ppJITPipeProfile", &P::ppJITPipeProfile, PartFields("ppfieldProfile1", "ppfieldProfile2"),
             TReportPartKind::Profile},
            {"ppJITPipeWandhalter", &P::ppJITPipeWandhalter, PartFields("ppfieldWH1", "ppfieldWH2"),
             TReportPartKind::WallBracket},
            {"ppJITPipeWandhalterGleitpkt", &P::ppJITPipeWandhalterGleitpkt, PartFields("ppfieldWH1", "ppfieldWH2"),
             TReportPartKind::WallBracketSliding},
            {"ppJITPipeETAG020", &P::ppJITPipeETAG020, Etag.Masters},
            {"ppJITPipeETAG020Detail", &P::ppJITPipeETAG020Detail, Etag.Details},
            {"ppJITPipeETAG020Nachweise", &P::ppJITPipeETAG020Nachweise, Etag.Proofs},
            {"ppJITPipeHSLegende", &P::ppJITPipeHSLegende,
             {{"ppfieldHSLegende1", TField::CaptionPicture}, {"ppfieldHSLegende2", TField::Formula}}},
            {"ppJITPipeHSMasterKeys", &P::ppJITPipeHSMasterKeys, HS.Masters},
            {"ppJITPipeHSDetail", &P::ppJITPipeHSDetail, HS.Details},
            {"ppJITPipeHSNachweise", &P::ppJITPipeHSNachweise, HS.Proofs},
            {"ppJITPipeErgFassadeMasterKeys", &P::ppJITPipeErgFassadeMasterKeys, Fass.Masters},
            {"ppJITPipeErgFassadeDetail", &P::ppJITPipeErgFassadeDetail, Fass.Details},
            {"ppJITPipeErgFassadeNachweise", &P::ppJITPipeErgFassadeNachweise, Fass.Proofs},
            {"ppJITPipeAgraffeMasterKeys", &P::ppJITPipeAgraffeMasterKeys, Agraffe.Masters},
            {"ppJITPipeAgraffeDetail", &P::ppJITPipeAgraffeDetail, Agraffe.Details},
            {"ppJITPipeAgraffeNachweise", &P::ppJITPipeAgraffeNachweise, Agraffe.Proofs},
            {"ppJITPipeKraftHSMasterKeys", &P::ppJITPipeKraftHSMasterKeys,
             {{"fieldKraftHSMasterKey", TField::Key}, {"fieldKraftHSBezeichnung", TField::Caption}}},
            {"ppJITPipeKraftHSNachweise", &P::ppJITPipeKraftHSNachweise,
             {{"fieldKraftHSDetailKey", TField::ParentKey},
              {"fieldKraftHSNachweisePic1", TField::CaptionPicture},
              {"fieldKraftHSNachweisePic", TField::FormulaPicture},
              {"fieldKraftHSNachweiseComment", TField::Value}}},
        };
    }();
    return Wirings;
}

// The undercut table is wired apart from the table above because its rows are numeric THSrecord
// rows, not caption and formula rows.
const QString HSTableName = QStringLiteral("ppJITPipeHSTabelle");
// Field 0 is the position picture; fields 1 to 9 map in order to the nine numbers of the value
// callback and the nine column texts.
const QStringList HSTableFields = {QStringLiteral("JITPipeHSppField1"),  QStringLiteral("JITPipeHSppField2"),
                                   QStringLiteral("JITPipeHSppField3"),  QStringLiteral("JITPipeHSppField4"),
                                   QStringLiteral("JITPipeHSppField5"),  QStringLiteral("JITPipeHSppField6"),
                                   QStringLiteral("JITPipeHSppField7"),  QStringLiteral("JITPipeHSppField8"),
                                   QStringLiteral("JITPipeHSppField9"),  QStringLiteral("JITPipeHSppField10")};

// Every std::string of the content is read as UTF-8, as QString::fromStdString does.
QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

// A formula picture whose content ends at the right edge of its frame.
std::shared_ptr<const TVectorPicture> RightAligned(std::shared_ptr<const TVectorPicture> Picture) {
    const QRectF Content = Picture->ContentBounds();
    // An empty picture, or one whose content already reaches the right edge, is returned
    // unchanged.
    if (Content.isEmpty() || Content.right() >= Picture->Size().width()) return Picture;
    // A copy of the same size gets the content moved right by the gap; for example, width 60 with
    // content ending at 45 moves it by 15. The millimetre offset height is carried over so the
    // vertical placement stays.
    auto Shifted = std::make_shared<TVectorPicture>(Picture->Size());
    Shifted->SetMMOffsetHeight(Picture->MMOffsetHeight());
    Shifted->Append(*Picture, QPointF(Picture->Size().width() - Content.right(), 0.0));
    return Shifted;
}

// The neutral logo of the page header: the program's name in a frame, as a vector picture.
std::shared_ptr<const TVectorPicture> LogoPicture() {
    // A 104×51 picture. Its grey frame is inset by 1 and is 2 wide, and the name is rendered into
    // an 84×31 box at (10, 10), leaving 10 on every side.
    auto Logo = std::make_shared<TVectorPicture>(QSizeF(104, 51));
    TBoxItem Frame;
    Frame.Rect = QRectF(1, 1, 102, 49);
    Frame.Outline = QColor(64, 64, 64);
    Frame.OutlineWidth = 2.0;
    Logo->Add(Frame);
    TReportFont Font;
    Font.Size = 20;
    Font.Bold = true;
    Font.Color = QColor(64, 64, 64);
    Logo->Add(TPictureItem{FormulaToPicture(QStringLiteral("ZETH"), QSize(84, 31), Font, false), QRectF(10, 10, 84, 31)});
    return Logo;
}

template <class TParent>
TReportLabel* AddLabel(TParent& Parent, const char* Name, double Left, double Top, double Width, int Size = 10,
                       bool Bold = false) {
    // The template keyword is needed because Add is a member template of a dependent type.
    auto* Label = Parent.template Add<TReportLabel>(QString::fromLatin1(Name));
    Label->Left = Left;
    Label->Top = Top;
    Label->Width = Width;
    // Height is one line of the font plus a quarter; labels that stretch grow beyond it.
    Label->Height = PointsToMM(Size) * 1.25;
    Label->Font.Size = Size;
    Label->Font.Bold = Bold;
    return Label;
}

template <class TParent>
TReportMemoBox* AddMemo(TParent& Parent, const char* Name, double Left, double Top, double Width, int Size = 10) {
    auto* Memo = Parent.template Add<TReportMemoBox>(QString::fromLatin1(Name));
    Memo->Left = Left;
    Memo->Top = Top;
    Memo->Width = Width;
    Memo->Height = PointsToMM(Size) * 1.25;
    Memo->Font.Size = Size;
    return Memo;
}

TReportDBText* AddDBText(TReportBand& Band, TDataPipeline& Pipe, const QString& Field, double Left, double Width) {
    // The component is named pipe.field, so tables that share field names still get distinct
    // component names.
    auto* Text = Band.Add<TReportDBText>(Pipe.Name() + QStringLiteral(".") + Field);
    Text->DataPipeline = &Pipe;
    Text->DataField = Field;
    Text->Left = Left;
    Text->Width = Width;
    // A fixed single-line height; texts set to Stretch grow from it.
    Text->Height = 4.2;
    return Text;
}

TReportDBImage* AddDBImage(TReportBand& Band, TDataPipeline& Pipe, const QString& Field, double Left, double Top,
                           double Width, double Height) {
    auto* Image = Band.Add<TReportDBImage>(Pipe.Name() + QStringLiteral(".") + Field);
    Image->DataPipeline = &Pipe;
    Image->DataField = Field;
    Image->Left = Left;
    Image->Top = Top;
    Image->Width = Width;
    Image->Height = Height;
    return Image;
}

// The title band of a chapter: a light grey box across the body with the caption in 13 pt bold,
// set off from the chapter before by a little space.
void ChapterTitle(TReportBand& Band, const char* Caption) {
    // Band height 14 holds the 2 offset, the 10-high box and 2 below it. KeepWithNext keeps a
    // title from ending a page without its first row.
    Band.Height = 14.0;
    Band.KeepWithNext = true;
    auto* Box = Band.Add<TReportRegion>(QString::fromLatin1(Caption) + QStringLiteral("Box"));
    Box->Top = 2.0;
    Box->Width = BodyWidth;
    Box->Height = 10.0;
    Box->Brush = LightGrey;
    Box->Stretch = false;
    AddLabel(*Box, Caption, 2.1, 2.0, BodyWidth - 4.2, 13, true);
}

// A sub-report of Band, printed below the sub-report added before it. Its designed height is 0,
// so one that is hidden leaves the next one where this one would have started.
TSubReport* AddSubReport(TReportBand& Band, const char* Name, TDataPipeline* Pipe = nullptr) {
    auto* Sub = Band.Add<TSubReport>(QString::fromLatin1(Name));
    Sub->Width = BodyWidth;
    Sub->Height = 0.0;
    Sub->SetDataPipeline(Pipe);
    return Sub;
}

}  // namespace

// The layout's shared state: pipelines by name, the wiring behind each table-made pipeline, and
// the bindings that Apply walks.
struct TDataModuleLayout::TParts {
    // Owns every pipeline; components, Wirings, PartTables and the callbacks hold raw pointers
    // into it.
    QHash<QString, std::shared_ptr<TJITPipeline>> Pipes;
    // Table-made pipelines in wiring order, each with its wiring; Apply and NextRowContinues walk
    // it. The undercut table is not among them.
    std::vector<std::pair<TJITPipeline*, const TPipeWiring*>> Wirings;
    // Also stored in Pipes; held here so Apply and the builder can reach it directly.
    std::shared_ptr<TJITPipeline> HSTable;
    // The components that show the content, each bound once to its field when the layout is
    // built: label captions, memo lines, shown sub-reports and regions, pictures, the part tables
    // with their pipelines and the coloured columns of the undercut-anchor table.
    std::vector<std::pair<TReportLabel*, std::string TReportLabels::*>> Labels;
    std::vector<std::pair<TReportMemoBox*, TMemoLines TReportMemos::*>> Memos;
    std::vector<std::pair<TReportComponent*, bool TReportVisibility::*>> Shown;
    std::vector<std::pair<TReportImage*, QImage TReportImages::*>> Images;
    std::vector<std::pair<TReportComponent*, const TJITPipeline*>> PartTables;
    std::vector<std::pair<TReportDBText*, TReportTextColour TReportTableColours::*>> Coloured;
};

namespace {

// Every place a builder's value lands: label captions, memo lines, shown sub-reports and regions,
// and pictures, by component name.
struct TLabelLink {
    // Name is both the content member's name and the component's name; the ZETH_LINK macro below
    // derives the first from the second.
    const char* Name;
    std::string TReportLabels::*Caption;
};
struct TMemoLink {
    const char* Name;
    TMemoLines TReportMemos::*Lines;
};
struct TVisibleLink {
    const char* Name;
    bool TReportVisibility::*Shown;
};
struct TImageLink {
    const char* Name;
    QImage TReportImages::*Image;
};

// Stringizes the member name, so a link's component name and member cannot drift apart. A member
// whose component is named otherwise cannot use it.
#define ZETH_LINK(Kind, Name) \
    { #Name, &Kind::Name }

// Each entry is looked up by Bound when the layout is made; a name here without a matching label
// throws at construction.
const TLabelLink LabelLinks[] = {
    ZETH_LINK(TReportLabels, pplabelHeaderProjektbezeichnungValue),
    ZETH_LINK(TReportLabels, pplabelVersion),
    ZETH_LINK(TReportLabels, ppLabelProjektinfo),
    ZETH_LINK(TReportLabels, pplabelErsteller),
    ZETH_LINK(TReportLabels, pplabelName),
    ZETH_LINK(TReportLabels, pplabelErstellerValue),
    ZETH_LINK(TReportLabels, pplabelDatum),
    ZETH_LINK(TReportLabels, pplabelProjektdaten),
    ZETH_LINK(TReportLabels, pplabelBezeichnung),
    ZETH_LINK(TReportLabels, pplabelBezeichnungValue),
    ZETH_LINK(TReportLabels, pplabelProjektdatenAdresse),
    ZETH_LINK(TReportLabels, pplabelPlaner),
    ZETH_LINK(TReportLabels, pplabelPlanerAdresse),
    ZETH_LINK(TReportLabels, pplabelHinweise),
    ZETH_LINK(TReportLabels, pplabelUntergrund),
    ZETH_LINK(TReportLabels, pplabelEinzelduebelHeader),
    ZETH_LINK(TReportLabels, pplabelGeometrie),
    ZETH_LINK(TReportLabels, pplabelBelastung),
    ZETH_LINK(TReportLabels, pplabelFassadeHeader),
    ZETH_LINK(TReportLabels, pplabelWindlastHeader),
    ZETH_LINK(TReportLabels, pplabelFassadeGebaeude),
    ZETH_LINK(TReportLabels, pplabelBauteilHeader),
    ZETH_LINK(TReportLabels, pplabelFassadeGeometrieHeader),
    ZETH_LINK(TReportLabels, pplabelBekleidungHeader),
    ZETH_LINK(TReportLabels, pplabelSchienenHeader),
    ZETH_LINK(TReportLabels, pplabelProfileHeader),
    ZETH_LINK(TReportLabels, pplabelWandhalterHeader),
    ZETH_LINK(TReportLabels, pplabelWandhalterGleitpktHeader),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoName),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoNameValue),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoTyp),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoTypValue),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoMaterial),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoMaterialvalue),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoDM),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoDMValue),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoArtikelNr),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoArtikelNrValue),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoLaenge),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoLaengevalue),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoTfix),
    ZETH_LINK(TReportLabels, pplabelDuebelinfotfixvalue),
    ZETH_LINK(TReportLabels, pplabelDuebelinfoVE),
    ZETH_LINK(TReportLabels, pplabelDuebelInfoVEValue),
    ZETH_LINK(TReportLabels, pplabelErgebnisse),
    ZETH_LINK(TReportLabels, pplabelErgZusammenfassung),
    ZETH_LINK(TReportLabels, ppLabelKraftHS),
    ZETH_LINK(TReportLabels, pplabelBerechnungHS),
    ZETH_LINK(TReportLabels, ppLabelBerechnungFassade),
    ZETH_LINK(TReportLabels, ppLabelBerechnungAgraffe),
    ZETH_LINK(TReportLabels, pplabelETAG020),
};

const TMemoLink MemoLinks[] = {
    ZETH_LINK(TReportMemos, ppMemoKontakt1),           ZETH_LINK(TReportMemos, ppMemoKontakt2),
    ZETH_LINK(TReportMemos, ppMemoProjetAdresseValue), ZETH_LINK(TReportMemos, ppMemoPlanerAdresseValue),
    ZETH_LINK(TReportMemos, ppMemoProjectHinweise),    ZETH_LINK(TReportMemos, ppMemoWindlast),
    ZETH_LINK(TReportMemos, ppMemoErgZusammenfassung), ZETH_LINK(TReportMemos, ppMemoHSSummary),
    ZETH_LINK(TReportMemos, ppMemoErgFassadeSummary),  ZETH_LINK(TReportMemos, ppMemoErgAgraffeSummary),
    ZETH_LINK(TReportMemos, ppMemoETAG020Summary),     ZETH_LINK(TReportMemos, ppMemoHinweise),
};

// The visibility of each listed component is overwritten on every Apply. Unlisted components keep
// the visibility the builder gave them.
const TVisibleLink VisibleLinks[] = {
    ZETH_LINK(TReportVisibility, ppRegionProjektdaten2), ZETH_LINK(TReportVisibility, ppRegionProjektdaten3),
    ZETH_LINK(TReportVisibility, ppRegionHinweise),      ZETH_LINK(TReportVisibility, SubEinzelduebel),
    ZETH_LINK(TReportVisibility, SubFassade),            ZETH_LINK(TReportVisibility, SubErgZusammenfassung),
    ZETH_LINK(TReportVisibility, SubErgKraftHS_Main),    ZETH_LINK(TReportVisibility, SubErgebnisHS_Main),
    ZETH_LINK(TReportVisibility, SubErgFassade_Main),    ZETH_LINK(TReportVisibility, SubErgAgraffe_Main),
    ZETH_LINK(TReportVisibility, SubErgebnisHS),         ZETH_LINK(TReportVisibility, SubErgebnisHSlang),
    ZETH_LINK(TReportVisibility, SubErgFassadeLang),     ZETH_LINK(TReportVisibility, SubErgAgraffeLang),
    ZETH_LINK(TReportVisibility, SubDuebelInfo),         ZETH_LINK(TReportVisibility, subETAG020_lang),
    ZETH_LINK(TReportVisibility, ppRegionETAG020),
};

const TImageLink ImageLinks[] = {
    ZETH_LINK(TReportImages, ppImageEinzelduebel),
    ZETH_LINK(TReportImages, ppImageFassadeGeometrie),
    ZETH_LINK(TReportImages, ppImageDuebelInfo),
};

#undef ZETH_LINK

// Part tables print nothing without rows (a facade without sliding-point brackets, say).
const char* const PartTables[][2] = {{"SubSchienen", "ppJITPipeSchienen"},
                                     {"SubProfile", "ppJITPipeProfile"},
                                     {"SubWandhalter", "ppJITPipeWandhalter"},
                                     {"SubWandhalterGleitpkt", "ppJITPipeWandhalterGleitpkt"}};

// The utilisation columns of the undercut-anchor table, red above 100 %.
const std::pair<const char*, TReportTextColour TReportTableColours::*> ColouredColumns[] = {
    {"ppDBTextNQuotient", &TReportTableColours::ppDBTextNQuotient},
    {"ppDBTextVQuotient", &TReportTableColours::ppDBTextVQuotient},
    {"ppDBTextInteraktion", &TReportTableColours::ppDBTextInteraktion}};

// The component of that name and kind; a layout without it is a fault of the program.
template <class TComponent>
TComponent& Bound(const TReport& Report, const char* Name) {
    // dynamic_cast also checks the kind, so a component with the right name but another type
    // throws just as an absent name does.
    auto* Component = dynamic_cast<TComponent*>(Report.FindComponent(QString::fromLatin1(Name)));
    if (Component == nullptr) throw std::logic_error(std::string("The report layout has no component ") + Name);
    return *Component;
}

// Builds the bands and components; the pipelines are those of the parts.
class TLayoutBuilder {
  public:
    TLayoutBuilder(TReport& Report, TDataModule_Report& Module, TDataModuleLayout& Layout)
        : R(Report), M(Module), L(Layout) {}

    // The call order is the print order. Each chapter sub-report is added to the detail band after
    // the one before and, with height 0, starts below it.
    void Build() {
        BuildHeader();
        BuildFooter();
        R.Detail().Height = 1.0;
        BuildProjectData();
        BuildSubstrate();
        BuildSingleAnchor();
        BuildFacade();
        BuildResults();
        R.Summary().Height = 5.0;
        AddMemo(R.Summary(), "ppMemoHinweise", 2.1, 0.0, BodyWidth - 4.2);
    }

  private:
    // Dereferences without a check. The name must be one of the wirings or the undercut table, all
    // of which the constructor creates before building.
    TJITPipeline& Pipe(const char* Name) { return *L.Pipeline(QString::fromLatin1(Name)); }

    void BuildHeader() {
        R.Header.Height = 21.4;
        auto* Box = R.Header.Add<TReportRegion>(QStringLiteral("ppRegionHeader"));
        Box->Width = BodyWidth;
        Box->Height = 17.0;
        Box->Brush = LightGrey;
        Box->Stretch = false;
        // A long project name stays on its line and ends before the logo; the project data
        // print it whole.
        AddLabel(*Box, "pplabelHeaderProjektbezeichnungValue", 2.0, 6.5, 60.0, 8)->Ellipsis = true;
        auto* Logo = Box->Add<TReportImage>(QStringLiteral("ppImageLogo1"));
        // Centred on the body: (168 - 27.5) / 2 = 70.25.
        Logo->Left = (BodyWidth - 27.5) / 2;
        Logo->Top = 1.75;
        Logo->Width = 27.5;
        Logo->Height = 13.5;
        Logo->Center = true;
        Logo->Picture.Vector = LogoPicture();
        // A second logo image is kept but never shows.
        auto* Hidden = Box->Add<TReportImage>(QStringLiteral("ppImageLogo2"));
        Hidden->Visible = false;
        auto* Page = Box->Add<TReportSystemVariable>(QStringLiteral("ppSystemVariableSeite"));
        Page->VarType = TSystemVariableKind::PageNumber;
        Page->Alignment = TTextAlignment::Right;
        Page->Font.Size = 8;
        // The page number is right-aligned, ending at 148; the "von" label takes 149 to 155, and
        // the page count starts at 156, so they read as one phrase.
        Page->Left = 138.0;
        Page->Top = 6.5;
        Page->Width = 10.0;
        Page->Height = 3.5;
        auto* Of = AddLabel(*Box, "ppLabel_Header1", 149.0, 6.5, 6.0, 8);
        Of->Caption = QStringLiteral("von");
        Of->Alignment = TTextAlignment::Center;
        auto* Count = Box->Add<TReportSystemVariable>(QStringLiteral("ppSystemVariableSeiten"));
        Count->VarType = TSystemVariableKind::PageCount;
        Count->Font.Size = 8;
        Count->Left = 156.0;
        Count->Top = 6.5;
        Count->Width = 10.0;
        Count->Height = 3.5;
    }

    void BuildFooter() {
        R.Footer.Height = 20.4;
        auto* Box = R.Footer.Add<TReportRegion>(QStringLiteral("ppRegionFooter"));
        Box->Top = 2.0;
        Box->Width = BodyWidth;
        Box->Height = 18.4;
        Box->Brush = LightGrey;
        Box->Stretch = false;
        auto* Rule = Box->Add<TReportLine>(QStringLiteral("ppLineFooter"));
        Rule->Width = BodyWidth;
        Rule->Height = 0.5;
        // Version at the left, first contact memo centred in the middle, second contact memo
        // ending at 167.4 inside the 168 body.
        AddLabel(*Box, "pplabelVersion", 2.0, 2.0, 55.0, 6);
        auto* Contact = AddMemo(*Box, "ppMemoKontakt1", 63.5, 2.0, 45.0, 6);
        Contact->Alignment = TTextAlignment::Center;
        AddMemo(*Box, "ppMemoKontakt2", 133.4, 2.0, 34.0, 6);
    }

    // A row of an input table: caption, the formula text right-aligned before the value, the
    // value wrapping; the caption takes the formula's room when a row has no formula.
    void LineRow(TSubReport& Sub, TJITPipeline& Data, const QStringList& Fields) {
        TReportBand& Band = Sub.Detail();
        Band.Height = 4.6;
        auto* Caption = AddDBText(Band, Data, Fields[0], 2.1, 56.0);
        Caption->WordWrap = true;
        Caption->Stretch = true;
        // The formula spans 40 to 59 and is right-aligned, so it ends just before the value at
        // 61.4.
        auto* Formula = AddDBText(Band, Data, Fields[1], 40.0, 19.0);
        Formula->Alignment = TTextAlignment::Right;
        auto* Value = AddDBText(Band, Data, Fields[2], 61.4, 103.7);
        Value->WordWrap = true;
        Value->Stretch = true;
        // Runs before each row because rows differ. With a formula, the caption narrows to 37 and
        // ends at 39.1, before the formula at 40. Without one, the formula is hidden and the
        // caption runs to 58.1, short of the value. The pipeline is captured by reference; Pipes
        // owns it for the layout's life.
        Band.BeforePrint = [Caption, Formula, &Data, Field = Fields[1]] {
            const bool HasFormula = !FieldValueText(Data.GetFieldValue(Field)).isEmpty();
            Formula->Visible = HasFormula;
            Caption->Width = HasFormula ? 37.0 : 56.0;
        };
    }

    // An input table: its caption in 10 pt bold and a line row per record.
    TSubReport* LineTable(TReportBand& Band, const char* Name, const char* Caption, const char* PipeName,
                          const QStringList& Fields) {
        TSubReport* Sub = AddSubReport(Band, Name, &Pipe(PipeName));
        // The 7-high title is kept with the first row, so a table caption never ends a page alone.
        Sub->Title().Height = 7.0;
        Sub->Title().KeepWithNext = true;
        AddLabel(Sub->Title(), Caption, 2.1, 1.5, 160.0, 10, true);
        LineRow(*Sub, Pipe(PipeName), Fields);
        return Sub;
    }

    // A part table: per part its text (one tab stop) and its dimensioned drawing.
    void PartTable(TReportBand& Band, const char* Name, const char* Caption, const char* PipeName) {
        TJITPipeline& Data = Pipe(PipeName);
        TSubReport* Sub = AddSubReport(Band, Name, &Data);
        Sub->Title().Height = 7.0;
        Sub->Title().KeepWithNext = true;
        AddLabel(Sub->Title(), Caption, 2.1, 1.5, 160.0, 10, true);
        TReportBand& Row = Sub->Detail();
        // A fixed 65-high row, with DynamicHeight off, holds the 60-high drawing and its spacing.
        Row.Height = 65.0;
        Row.DynamicHeight = false;
        // The memo is named after the sub-report, for example SubSchienenText. It has no data
        // binding, so its lines are set by hand before each row.
        auto* Text = AddMemo(Row, (std::string(Name) + "Text").c_str(), 2.1, 0.0, 76.2);
        Text->TabStops = {40.0};
        // Field 1 is the PartPicture field, so the drawing comes from the module's PartPicture for
        // the current record.
        AddDBImage(Row, Data, Data.Fields().at(1), 80.4, 0.0, 82.6, 60.0);
        Row.BeforePrint = [Text, &Data] {
            // The caption field is split at line feeds into memo lines; a tab inside a line moves
            // to the 40 stop.
            Text->Lines = FieldValueText(Data.GetFieldValue(Data.Fields().at(0))).split(QLatin1Char('\n'));
        };
    }

    // A drawing of a page in a chapter's summary band.
    void PageDrawing(TReportBand& Band, const char* Name) {
        // The band is 116 high for a page-sized drawing. The image has no binding of its own and
        // gets its picture at Apply from the module's images.
        Band.Height = 116.0;
        auto* Image = Band.Add<TReportImage>(QString::fromLatin1(Name));
        Image->Left = 2.1;
        Image->Top = 1.0;
        Image->Width = PageDrawingWidthMM;
        Image->Height = PageDrawingHeightMM;
    }

    void BuildProjectData() {
        TSubReport* Sub = AddSubReport(R.Detail(), "SubProjektdaten");
        ChapterTitle(Sub->Title(), "ppLabelProjektinfo");
        TReportBand& Band = Sub->Detail();
        Band.Height = 50.0;
        // Each region is shifted relative to the one above it, so a region that grows pushes those
        // below down instead of overlapping them; they start at 0, 17, 34 and 46.
        auto Region = [&Band](const char* Name, double Top, TReportComponent* Above) {
            auto* r = Band.Add<TReportRegion>(QString::fromLatin1(Name));
            r->Top = Top;
            r->Width = BodyWidth;
            r->Height = 10.0;
            r->ShiftRelativeTo = Above;
            return r;
        };
        // The texts the user typed wrap in their column and push what stands below them down,
        // captions beside them included; a text taller than a page continues on the next one.
        TReportRegion* Originator = Region("ppRegionProjektdaten1", 0.0, nullptr);
        AddLabel(*Originator, "pplabelErsteller", 2.1, 0.0, 160.0, 10, true);
        AddLabel(*Originator, "pplabelName", 2.1, 5.0, 55.0);
        auto* Person = AddLabel(*Originator, "pplabelErstellerValue", 61.4, 5.0, 103.7);
        Person->WordWrap = true;
        Person->Stretch = true;
        // The date caption and the date both shift with the name above them, so a name that wraps
        // pushes both down together.
        AddLabel(*Originator, "pplabelDatum", 2.1, 10.0, 55.0)->ShiftRelativeTo = Person;
        auto* Date = Originator->Add<TReportSystemVariable>(QStringLiteral("ppSystemVariable_Datum"));
        Date->VarType = TSystemVariableKind::Date;
        Date->Left = 61.4;
        Date->Top = 10.0;
        Date->Width = 60.0;
        Date->Height = 4.4;
        Date->ShiftRelativeTo = Person;
        // The shown text comes from the module at print time and replaces the system variable's
        // own date text.
        Date->OnGetText = [&Module = M](QString& Text) { Text = Q(Module.ppSystemVariable_DatumGetText()); };
        Originator->Height = 15.0;

        TReportRegion* Project = Region("ppRegionProjektdaten2", 17.0, Originator);
        AddLabel(*Project, "pplabelProjektdaten", 2.1, 0.0, 160.0, 10, true);
        AddLabel(*Project, "pplabelBezeichnung", 2.1, 5.0, 55.0);
        auto* Name = AddLabel(*Project, "pplabelBezeichnungValue", 61.4, 5.0, 103.7);
        Name->WordWrap = true;
        Name->Stretch = true;
        AddLabel(*Project, "pplabelProjektdatenAdresse", 2.1, 10.0, 55.0)->ShiftRelativeTo = Name;
        AddMemo(*Project, "ppMemoProjetAdresseValue", 61.4, 10.0, 103.7)->ShiftRelativeTo = Name;
        Project->Height = 15.0;

        TReportRegion* Designer = Region("ppRegionProjektdaten3", 34.0, Project);
        AddLabel(*Designer, "pplabelPlaner", 2.1, 0.0, 160.0, 10, true);
        AddLabel(*Designer, "pplabelPlanerAdresse", 2.1, 5.0, 55.0);
        AddMemo(*Designer, "ppMemoPlanerAdresseValue", 61.4, 5.0, 103.7);

        TReportRegion* Hints = Region("ppRegionHinweise", 46.0, Designer);
        AddLabel(*Hints, "pplabelHinweise", 2.1, 0.0, 160.0, 10, true);
        AddMemo(*Hints, "ppMemoProjectHinweise", 2.1, 5.0, 160.0);
    }

    void BuildSubstrate() {
        // Unlike LineTable, the substrate rows sit right under the chapter title, with no table
        // caption.
        TSubReport* Sub = AddSubReport(R.Detail(), "SubUntergrund", &Pipe("ppJITPipeUntergrund"));
        ChapterTitle(Sub->Title(), "pplabelUntergrund");
        LineRow(*Sub, Pipe("ppJITPipeUntergrund"), {"field1", "field2", "field3"});
    }

    void BuildSingleAnchor() {
        // No pipeline; this sub-report only groups the two tables and the drawing. Its visibility
        // comes from the content at Apply, hidden by default.
        TSubReport* Sub = AddSubReport(R.Detail(), "SubEinzelduebel");
        ChapterTitle(Sub->Title(), "pplabelEinzelduebelHeader");
        TReportBand& Band = Sub->Detail();
        Band.Height = 2.0;
        LineTable(Band, "SubEinzelduebelGeometrie", "pplabelGeometrie", "ppJITPipeEinzelduebelGeometrie",
                  {"ppfieldEG1", "ppfieldEG2", "ppfieldEG3"});
        LineTable(Band, "SubEinzelduebelBelastung", "pplabelBelastung", "ppJITPipeEinzelduebelBelastung",
                  {"ppfieldEB1", "ppfieldEB2", "ppfieldEB3"});
        PageDrawing(Sub->Summary(), "ppImageEinzelduebel");
    }

    void BuildFacade() {
        TSubReport* Sub = AddSubReport(R.Detail(), "SubFassade");
        ChapterTitle(Sub->Title(), "pplabelFassadeHeader");
        TReportBand& Band = Sub->Detail();
        Band.Height = 2.0;
        TSubReport* Wind = LineTable(Band, "SubWindlast", "pplabelWindlastHeader", "ppJITPipeWindlast",
                                     {"ppfieldWind1", "ppfieldWind2", "ppfieldWind3"});
        // The wind-load memo prints after the wind rows in that table's summary band.
        Wind->Summary().Height = 5.0;
        AddMemo(Wind->Summary(), "ppMemoWindlast", 2.1, 1.0, 160.0);
        LineTable(Band, "SubGebaeude", "pplabelFassadeGebaeude", "ppJITPipeGebaeude",
                  {"ppfieldGebaeude1", "ppfieldGebaeude2", "ppfieldGebaeude3"});
        LineTable(Band, "SubBauteil", "pplabelBauteilHeader", "ppJITPipeBauteil",
                  {"ppfieldBauteil1", "ppfieldBauteil2", "ppfieldBauteil3"});
        TSubReport* Geometry = LineTable(Band, "SubFassadeGeometrie", "pplabelFassadeGeometrieHeader",
                                         "ppJITPipeFassadeGeometrie",
                                         {"ppfieldFGeometrie1", "ppfieldFGeometrie2", "ppfieldFGeometrie3"});
        // The facade drawing prints after the geometry rows in that table's summary band.
        PageDrawing(Geometry->Summary(), "ppImageFassadeGeometrie");
        BuildCladdingTable(Band);
        // The part tables follow the cladding table; Apply hides each one whose pipeline has no
        // records.
        PartTable(Band, "SubSchienen", "pplabelSchienenHeader", "ppJITPipeSchienen");
        PartTable(Band, "SubProfile", "pplabelProfileHeader", "ppJITPipeProfile");
        PartTable(Band, "SubWandhalter", "pplabelWandhalterHeader", "ppJITPipeWandhalter");
        PartTable(Band, "SubWandhalterGleitpkt", "pplabelWandhalterGleitpktHeader", "ppJITPipeWandhalterGleitpkt");
    }

    // Cladding rows: the caption wrapping in its column, the formula as a picture right-aligned
    // before the value.
    void BuildCladdingTable(TReportBand& Band) {
        TJITPipeline& Data = Pipe("ppJITPipeBekleidung");
        TSubReport* Sub = AddSubReport(Band, "SubBekleidung", &Data);
        Sub->Title().Height = 7.0;
        Sub->Title().KeepWithNext = true;
        AddLabel(Sub->Title(), "pplabelBekleidungHeader", 2.1, 1.5, 160.0, 10, true);
        TReportBand& Row = Sub->Detail();
        Row.Height = 4.6;
        // Caption from 2.1 to 40.2, formula picture from 43.4 to 60.1, value from 61.4. The
        // pipeline right-aligns the picture so the symbol ends next to the value.
        auto* Caption = AddDBText(Row, Data, QStringLiteral("ppfieldFB1"), 2.1, 38.1);
        Caption->WordWrap = true;
        Caption->Stretch = true;
        AddDBImage(Row, Data, QStringLiteral("ppfieldFB2"), 43.4, 0.0, 16.7, 4.2);
        auto* Value = AddDBText(Row, Data, QStringLiteral("ppfieldFB3"), 61.4, 103.7);
        Value->WordWrap = true;
        Value->Stretch = true;
    }

    // A proof row: the symbol picture, the formula picture and the comment. A proof written on
    // more than one line stays together on one page.
    void ProofRow(TSubReport& Sub, TJITPipeline& Data, double SymbolWidth) {
        TReportBand& Band = Sub.Detail();
        Band.Height = 8.2;
        // Before each proof row, the band is kept with the next one if the next row continues this
        // proof. For example, rows (A, parent 5) then ("", parent 5) stay together, while (A, 5)
        // then (B, 5) may split.
        Band.BeforePrint = [&Band, &Data, &Layout = L] { Band.KeepWithNext = Layout.NextRowContinues(Data); };
        // Uses field positions 1 to 3; position 0 is the parent key, which only links the row to
        // its block.
        const QStringList& f = Data.Fields();
        AddDBImage(Band, Data, f[1], 2.4, 0.0, SymbolWidth, 4.2);
        // Symbol from 2.4, formula picture from 13 to 82, comment from 82.6 to 165.2 wrapping
        // downwards.
        AddDBImage(Band, Data, f[2], 13.0, 0.0, 69.0, 4.2);
        auto* Comment = AddDBText(Band, Data, f[3], 82.6, 82.6);
        Comment->WordWrap = true;
        Comment->Stretch = true;
    }

    // The three levels of a result chapter under Band: groups with their designation, blocks with
    // their description (none for the agraffes), proof rows.
    void ResultLevels(TReportBand& Band, const char* LangName, const char* BlocksName, const char* ProofsName,
                      const char* Prefix, bool Descriptions, double SymbolWidth, const char* HeadingRegion = nullptr) {
        const QString P = QString::fromLatin1(Prefix);
        // Pipelines are found by prefix; only the ETAG020 group pipeline lacks the MasterKeys
        // suffix, matching the wiring names. The results are dereferenced unchecked.
        TJITPipeline& Masters = *L.Pipeline(P + (P == QLatin1String("ppJITPipeETAG020") ? "" : "MasterKeys"));
        TJITPipeline& Details = *L.Pipeline(P + "Detail");
        TJITPipeline& Proofs = *L.Pipeline(P + "Nachweise");
        TSubReport* Groups = AddSubReport(Band, LangName, &Masters);
        TReportBand& GroupBand = Groups->Detail();
        // The 8-high group band is kept with its first block, so a designation never ends a page
        // alone.
        GroupBand.Height = 8.0;
        GroupBand.KeepWithNext = true;
        // ETAG020 puts its designation inside a named region, which VisibleLinks switches at
        // Apply; the other chapters add the text directly to the band.
        if (HeadingRegion != nullptr) {
            auto* Region = GroupBand.Add<TReportRegion>(QString::fromLatin1(HeadingRegion));
            Region->Width = BodyWidth;
            Region->Height = 6.0;
            auto* Designation = Region->Add<TReportDBText>(QString::fromLatin1(HeadingRegion) + ".Designation");
            Designation->DataPipeline = &Masters;
            // Field 1 of the groups is the designation caption.
            Designation->DataField = Masters.Fields().at(1);
            Designation->Font.Bold = true;
            Designation->Left = 2.1;
            Designation->Top = 1.0;
            Designation->Width = 160.0;
            Designation->Height = 4.4;
        } else {
            auto* Designation = AddDBText(GroupBand, Masters, Masters.Fields().at(1), 2.1, 160.0);
            Designation->Font.Bold = true;
            Designation->Top = 1.0;
        }
        TSubReport* Blocks = AddSubReport(GroupBand, BlocksName, &Details);
        // Blocks start at 6.5, just below the designation line, which spans 1 to 5.4.
        Blocks->Top = 6.5;
        TReportBand& BlockBand = Blocks->Detail();
        // With descriptions, the band is 5.5 high and the proofs start below the 0.5-offset text.
        // Without them (agraffes), the band is 0.5 and the proofs start at its top.
        BlockBand.Height = Descriptions ? 5.5 : 0.5;
        BlockBand.KeepWithNext = true;
        if (Descriptions) {
            // Field 2 of the blocks is the description; field 1 is the key the proofs link to.
            auto* Description = AddDBText(BlockBand, Details, Details.Fields().at(2), 2.1, 160.0);
            Description->WordWrap = true;
            Description->Stretch = true;
            Description->Top = 0.5;
        }
        TSubReport* Rows = AddSubReport(BlockBand, ProofsName, &Proofs);
        Rows->Top = Descriptions ? 5.5 : 0.0;
        ProofRow(*Rows, Proofs, SymbolWidth);
    }

    // A result chapter: title, its levels, and its summary memo.
    TSubReport* ResultChapter(TReportBand& Band, const char* Name, const char* Caption, const char* Memo) {
        TSubReport* Sub = AddSubReport(Band, Name);
        ChapterTitle(Sub->Title(), Caption);
        Sub->Detail().Height = 1.0;
        // A null memo name leaves the summary band untouched; the overview and actions chapters
        // pass none.
        if (Memo != nullptr) {
            Sub->Summary().Height = 5.0;
            AddMemo(Sub->Summary(), Memo, 2.1, 1.0, 160.0);
        }
        return Sub;
    }

    void BuildResults() {
        TSubReport* Results = AddSubReport(R.Detail(), "SubErgebnisse");
        ChapterTitle(Results->Title(), "pplabelErgebnisse");
        TReportBand& Band = Results->Detail();
        Band.Height = 1.0;

        TSubReport* Summary = ResultChapter(Band, "SubErgZusammenfassung", "pplabelErgZusammenfassung", nullptr);
        // The overview's memo sits in the chapter's detail band, not its summary.
        AddMemo(Summary->Detail(), "ppMemoErgZusammenfassung", 2.1, 1.0, 160.0);

        TSubReport* Actions = ResultChapter(Band, "SubErgKraftHS_Main", "ppLabelKraftHS", nullptr);
        TJITPipeline& ActionGroups = Pipe("ppJITPipeKraftHSMasterKeys");
        // The actions chapter has only two levels, groups and proof rows, so it is built here
        // instead of with ResultLevels; the constructor links its two pipelines.
        TSubReport* Groups = AddSubReport(Actions->Detail(), "SubErgKraftHS_Lang", &ActionGroups);
        Groups->Detail().Height = 6.0;
        Groups->Detail().KeepWithNext = true;
        auto* Designation = AddDBText(Groups->Detail(), ActionGroups, QStringLiteral("fieldKraftHSBezeichnung"), 2.1, 160.0);
        Designation->Font.Bold = true;
        Designation->Top = 1.0;
        TSubReport* ActionRows = AddSubReport(Groups->Detail(), "SubErgKraftHSNachweise", &Pipe("ppJITPipeKraftHSNachweise"));
        ActionRows->Top = 6.0;
        ProofRow(*ActionRows, Pipe("ppJITPipeKraftHSNachweise"), 9.0);

        TSubReport* Undercut = ResultChapter(Band, "SubErgebnisHS_Main", "pplabelBerechnungHS", "ppMemoHSSummary");
        // The undercut chapter prints its utilisation table first, then the three result levels.
        BuildUndercutTable(Undercut->Detail());
        ResultLevels(Undercut->Detail(), "SubErgebnisHSlang", "ppSubHSMachweise", "ppSubHsNachweise", "ppJITPipeHS",
                     true, 9.0);

        TSubReport* Panels =
            ResultChapter(Band, "SubErgFassade_Main", "ppLabelBerechnungFassade", "ppMemoErgFassadeSummary");
        ResultLevels(Panels->Detail(), "SubErgFassadeLang", "ppSubErgFassadeMachweise", "ppSubErgFassadeNachweise",
                     "ppJITPipeErgFassade", true, 9.0);

        TSubReport* Agraffe =
            ResultChapter(Band, "SubErgAgraffe_Main", "ppLabelBerechnungAgraffe", "ppMemoErgAgraffeSummary");
        ResultLevels(Agraffe->Detail(), "SubErgAgraffeLang", "ppSubAgraffeMachweise", "ppSubErgAgraffeNachweise",
                     "ppJITPipeAgraffe", false, 9.0);

        TSubReport* Plugs = ResultChapter(Band, "SubErgebnisETAG020", "pplabelETAG020", "ppMemoETAG020Summary");
        // The ETAG020 chapter shows the anchor information before its levels and uses 10.6-wide
        // symbols instead of 9.
        BuildAnchorInfo(Plugs->Detail());
        ResultLevels(Plugs->Detail(), "subETAG020_lang", "SubETAG020Machweise", "SubETAG020Nachweise",
                     "ppJITPipeETAG020", true, 10.6, "ppRegionETAG020");
    }

    // The undercut-anchor utilisation table. No chapter fills it, so it prints nothing; it keeps
    // the position picture and the nine numbers of its rows.
    void BuildUndercutTable(TReportBand& Band) {
        TJITPipeline& Table = Pipe("ppJITPipeHSTabelle");
        TSubReport* Sub = AddSubReport(Band, "SubErgebnisHS", &Table);
        TReportBand& Row = Sub->Detail();
        Row.Height = 5.0;
        AddDBImage(Row, Table, HSTableFields[0], 4.8, 0.0, 14.0, 4.2);
        const char* Names[] = {"ppDBTextNSd",      "ppDBTextNRdAnchor", "ppDBTextNRdPanel",
                               "ppDBTextNQuotient", "ppDBTextVSd",       "ppDBTextVRdAnchor",
                               "ppDBTextVRdPanel",  "ppDBTextVQuotient", "ppDBTextInteraktion"};
        for (int i = 0; i < 9; ++i) {
            auto* Number = Row.Add<TReportDBText>(QString::fromLatin1(Names[i]));
            Number->DataPipeline = &Table;
            Number->DataField = HSTableFields[i + 1];
            // The two quotients and the interaction (positions 3, 7 and 8) show one decimal;
            // forces and resistances show two.
            Number->DisplayFormat = i == 3 || i == 7 || i == 8 ? QStringLiteral("#0.0;-#0.0") : QStringLiteral("#0.00;-#0.00");
            Number->Alignment = TTextAlignment::Right;
            // Columns are every 16 and 15 wide; the first starts at 20 and the ninth at 148,
            // ending at 163.
            Number->Left = 20.0 + 16.0 * i;
            Number->Width = 15.0;
            Number->Height = 4.2;
        }
        // The legend rows print in the table's summary band, once after all table rows.
        TSubReport* Legend = AddSubReport(Sub->Summary(), "SubHSLegende", &Pipe("ppJITPipeHSLegende"));
        Legend->Detail().Height = 5.0;
        AddDBImage(Legend->Detail(), Pipe("ppJITPipeHSLegende"), QStringLiteral("ppfieldHSLegende1"), 2.1, 0.0, 20.0,
                   4.2);
        AddDBText(Legend->Detail(), Pipe("ppJITPipeHSLegende"), QStringLiteral("ppfieldHSLegende2"), 25.0, 140.0);
    }

    // The anchor-information block: eight caption and value pairs and the article picture.
    void BuildAnchorInfo(TReportBand& Band) {
        TSubReport* Sub = AddSubReport(Band, "SubDuebelInfo");
        TReportBand& Block = Sub->Detail();
        Block.Height = 40.0;
        const char* Pairs[][2] = {{"pplabelDuebelInfoName", "pplabelDuebelInfoNameValue"},
                                  {"pplabelDuebelInfoTyp", "pplabelDuebelInfoTypValue"},
                                  {"pplabelDuebelInfoMaterial", "pplabelDuebelInfoMaterialvalue"},
                                  {"pplabelDuebelInfoDM", "pplabelDuebelInfoDMValue"},
                                  {"pplabelDuebelInfoArtikelNr", "pplabelDuebelInfoArtikelNrValue"},
                                  {"pplabelDuebelInfoLaenge", "pplabelDuebelInfoLaengevalue"},
                                  {"pplabelDuebelInfoTfix", "pplabelDuebelinfotfixvalue"},
                                  {"pplabelDuebelinfoVE", "pplabelDuebelInfoVEValue"}};
        // Eight pairs stack 4.6 apart from 1.0, so the last sits at 33.2. The 40-high block also
        // holds the 36-high picture at 125.
        double Top = 1.0;
        for (const auto& Pair : Pairs) {
            AddLabel(Block, Pair[0], 2.1, Top, 35.0);
            AddLabel(Block, Pair[1], 40.0, Top, 80.0);
            Top += 4.6;
        }
        auto* Picture = Block.Add<TReportImage>(QStringLiteral("ppImageDuebelInfo"));
        Picture->Left = 125.0;
        Picture->Top = 1.0;
        Picture->Width = 40.0;
        Picture->Height = 36.0;
    }

    TReport& R;
    TDataModule_Report& M;
    TDataModuleLayout& L;
};

}  // namespace

// Makes every pipeline first, because the builder binds components to pipelines by name. It then
// links masters to details, builds the bands and binds each content field to its component. A
// component that Bound cannot find throws out of the constructor.
TDataModuleLayout::TDataModuleLayout(TDataModule_Report& Module) : FModule(Module), FParts(std::make_unique<TParts>()) {
    for (const TPipeWiring& Wiring : PipeWirings()) {
        auto Pipe = std::make_shared<TJITPipeline>(QString::fromLatin1(Wiring.Name));
        QStringList Fields;
        // Field names in wiring order, so the index that IndexOfField returns also indexes
        // S->Fields.
        for (const TPipeField& Field : Wiring.Fields) Fields << QString::fromStdString(Field.Name);
        Pipe->SetFields(Fields);
        TJITPipeline* Raw = Pipe.get();
        // S points into the static wiring table, which outlives every pipeline.
        const TPipeWiring* S = &Wiring;
        // Reads the module's rows on each call, so a pipeline serves whatever the last build
        // wrote; a record number outside them gives nullptr.
        auto Row = [this, Raw, S]() -> const TPiperecord* {
            const TPipearray& Rows = (FModule.Pipes.*(S->Rows)).Rows;
            const int Index = Raw->RecNo();
            return Index >= 0 && Index < int(Rows.size()) ? &Rows[size_t(Index)] : nullptr;
        };
        // An unknown field gives an empty string. Without a current row, keys give 0 and texts
        // give empty strings, so master links compare against 0.
        Pipe->OnGetFieldValue = [Raw, S, Row](const QString& Name) -> TFieldValue {
            const int Index = Raw->IndexOfField(Name);
            if (Index < 0) return QString();
            const TPiperecord* r = Row();
            switch (S->Fields[size_t(Index)].Delivers) {
                case TField::Key:
                    return int64_t(r != nullptr ? r->Key : 0);
                case TField::ParentKey:
                    return int64_t(r != nullptr ? r->ParentKey : 0);
                case TField::Caption:
                    return r != nullptr ? Q(r->Caption) : QString();
                case TField::Formula:
                    return r != nullptr ? Q(r->Formula) : QString();
                case TField::Value:
                    return r != nullptr ? Q(r->Value) : QString();
                case TField::Note:
                    return r != nullptr ? Q(r->Note) : QString();
                // Picture fields have no value; OnGetFieldAsPicture answers them.
                default:
                    return QString();
            }
        };
        Pipe->OnGetFieldAsPicture = [this, Raw, S, Row](const QString& Name, const TPictureRequest& Request) {
            const int Index = Raw->IndexOfField(Name);
            const TPiperecord* r = Row();
            if (Index < 0 || r == nullptr) return TReportPicture{};
            switch (S->Fields[size_t(Index)].Delivers) {
                case TField::CaptionPicture:
                    // The row's caption is rendered as a formula into the requested frame, in the
                    // request's font.
                    return TReportPicture{FormulaToPicture(Q(r->Caption), Request.FramePixels, Request.Font, true), {}};
                case TField::FormulaPicture: {
                    auto Picture = FormulaToPicture(Q(r->Formula), Request.FramePixels, Request.Font, true);
                    // The cladding table's symbols stand right before their values.
                    if (Raw->Name() == QLatin1String("ppJITPipeBekleidung")) Picture = RightAligned(Picture);
                    return TReportPicture{Picture, {}};
                }
                case TField::PartPicture:
                    // Part pictures go back to the module with the current record number, which
                    // its part getters turn into a project part.
                    return TReportPicture{{}, FModule.PartPicture(S->Part, Raw->RecNo(), Request.FramePixels)};
                default:
                    return TReportPicture{};
            }
        };
        FParts->Wirings.emplace_back(Raw, S);
        // Pipes takes ownership here; Wirings keeps only the raw pointer with its wiring.
        FParts->Pipes.insert(Raw->Name(), std::move(Pipe));
    }
    FParts->HSTable = std::make_shared<TJITPipeline>(HSTableName);
    FParts->HSTable->SetFields(HSTableFields);
    // Inserted into Pipes, so Pipeline finds it by name like the table-made ones.
    FParts->Pipes.insert(HSTableName, FParts->HSTable);
    TJITPipeline* Table = FParts->HSTable.get();
    auto TableRow = [this, Table]() -> const THSrecord* {
        const THSArray& Rows = FModule.Pipes.ppJITPipeHSTabelle.Rows;
        return Table->RecNo() >= 0 && Table->RecNo() < int(Rows.size()) ? &Rows[size_t(Table->RecNo())] : nullptr;
    };
    Table->OnGetFieldValue = [Table, TableRow](const QString& Name) -> TFieldValue {
        const THSrecord* r = TableRow();
        const int Index = Table->IndexOfField(Name);
        // Index 0 (the position picture) and unknown fields (-1) give an empty string.
        if (r == nullptr || Index < 1) return QString();
        const double Values[] = {r->NSd,       r->NRdAnchor, r->NRdPanel, r->BetaN, r->VSd,
                                 r->VRdAnchor, r->VRdPanel,  r->BetaV,    r->Beta};
        // Index 1 gives NSd, 4 gives BetaN and 9 gives Beta, in the order of HSTableFields and the
        // column names.
        return Values[Index - 1];
    };
    Table->OnGetFieldAsPicture = [this, TableRow](const QString& Name, const TPictureRequest& Request) {
        const THSrecord* r = TableRow();
        if (r == nullptr || Name != HSTableFields[0]) return TReportPicture{};
        // The colours are set when a row's position picture is requested, from that row's
        // utilisations. The three column texts keep the colour set last.
        FModule.MarkUtilisationRow(*r);
        for (const auto& [Text, Colour] : FParts->Coloured)
            Text->Font.Color = FModule.Colours.*Colour == TReportTextColour::Red ? QColor(Qt::red) : QColor(Qt::black);
        return TReportPicture{FormulaToPicture(Q(r->Position), Request.FramePixels, Request.Font, true), {}};
    };

    // Master-detail links: a block belongs to the group whose key equals its parent key, a proof
    // row to the block whose key equals its parent key.
    const std::pair<const char*, const char*> Chapters[] = {{"ppJITPipeETAG020", "ETAG020"},
                                                            {"ppJITPipeHS", "HS"},
                                                            {"ppJITPipeErgFassade", "Fass"},
                                                            {"ppJITPipeAgraffe", "Agraffe"}};
    // For each chapter, blocks link to groups by the group key and the block's detail key. Proofs
    // link to blocks by the block's field 1, the key named in ChapterFields, and the proof's
    // detail key.
    for (const auto& [Prefix, Field] : Chapters) {
        const QString P = QString::fromLatin1(Prefix), F = QStringLiteral("field") + QString::fromLatin1(Field);
        TJITPipeline* Masters = Pipeline(P + (P == QLatin1String("ppJITPipeETAG020") ? "" : "MasterKeys"));
        TJITPipeline* Details = Pipeline(P + "Detail");
        TJITPipeline* Proofs = Pipeline(P + "Nachweise");
        Details->SetMasterLink(Masters, F + "MasterKey", F + "DetailKey");
        Proofs->SetMasterLink(Details, Details->Fields().at(1), F + "NachweiseDetailKey");
    }
    Pipeline(QStringLiteral("ppJITPipeKraftHSNachweise"))
        ->SetMasterLink(Pipeline(QStringLiteral("ppJITPipeKraftHSMasterKeys")), QStringLiteral("fieldKraftHSMasterKey"),
                        QStringLiteral("fieldKraftHSDetailKey"));

    // Runs after all pipelines and master links exist, because the builder looks pipelines up by
    // name.
    TLayoutBuilder(Report, FModule, *this).Build();

    // Every field of the content to its component, once.
    for (const TLabelLink& Link : LabelLinks)
        FParts->Labels.emplace_back(&Bound<TReportLabel>(Report, Link.Name), Link.Caption);
    for (const TMemoLink& Link : MemoLinks)
        FParts->Memos.emplace_back(&Bound<TReportMemoBox>(Report, Link.Name), Link.Lines);
    for (const TVisibleLink& Link : VisibleLinks)
        FParts->Shown.emplace_back(&Bound<TReportComponent>(Report, Link.Name), Link.Shown);
    for (const TImageLink& Link : ImageLinks)
        FParts->Images.emplace_back(&Bound<TReportImage>(Report, Link.Name), Link.Image);
    // Part tables are bound to their pipelines so that Apply can hide a table whose pipeline has
    // no records.
    for (const auto& [SubName, PipeName] : PartTables)
        FParts->PartTables.emplace_back(&Bound<TReportComponent>(Report, SubName), Pipeline(QString::fromLatin1(PipeName)));
    for (const auto& [Column, Colour] : ColouredColumns)
        FParts->Coloured.emplace_back(&Bound<TReportDBText>(Report, Column), Colour);
}

TDataModuleLayout::~TDataModuleLayout() = default;

TJITPipeline* TDataModuleLayout::Pipeline(const QString& Name) const {
    // An unknown name gives nullptr, since QHash::value returns a default-constructed shared
    // pointer.
    return FParts->Pipes.value(Name).get();
}

// Finds the wiring of Pipe by pointer; the undercut table and any other pipeline not in Wirings
// give false.
bool TDataModuleLayout::NextRowContinues(const TJITPipeline& Pipe) const {
    for (const auto& [Raw, Wiring] : FParts->Wirings) {
        if (Raw != &Pipe) continue;
        const TPipearray& Rows = (FModule.Pipes.*(Wiring->Rows)).Rows;
        const size_t Index = size_t(Pipe.RecNo());
        // The last row, or a record number before the first, never continues onto a next row.
        if (Pipe.RecNo() < 0 || Index + 1 >= Rows.size()) return false;
        const TPiperecord& Next = Rows[Index + 1];
        return Next.Caption.empty() && Next.ParentKey == Rows[Index].ParentKey;
    }
    return false;
}

void TDataModuleLayout::Apply() {
    // Record counts come first, because the part-table visibility at the end reads them.
    for (const auto& [Pipe, Wiring] : FParts->Wirings)
        Pipe->SetRecordCount((FModule.Pipes.*(Wiring->Rows)).RecordCount);
    FParts->HSTable->SetRecordCount(FModule.Pipes.ppJITPipeHSTabelle.RecordCount);
    // Every label caption is overwritten from the content, so a caption the build left empty
    // prints empty.
    for (const auto& [Label, Caption] : FParts->Labels) Label->Caption = Q(FModule.Labels.*Caption);
    for (const auto& [Memo, Lines] : FParts->Memos) {
        Memo->Lines.clear();
        // Each memo is cleared first, so lines from the last generation never remain.
        for (const std::string& Line : (FModule.Memos.*Lines).Lines) Memo->Lines << Q(Line);
    }
    for (const auto& [Component, Shown] : FParts->Shown) Component->Visible = FModule.Visible.*Shown;
    // Images are set as raster pictures with no vector part, replacing what the last generation
    // showed.
    for (const auto& [Image, Picture] : FParts->Images) Image->Picture = TReportPicture{{}, FModule.Images.*Picture};
    // This runs after the visibility loop, so a part table without rows is hidden whatever the
    // content set.
    for (const auto& [Sub, Rows] : FParts->PartTables) Sub->Visible = Rows->RecordCount() > 0;
}

}  // namespace zeth
