// The report data module: everything the verification report prints, rebuilt from the project
// document, its parts, the catalogs and the stored results on every generation.
//
// The chapter builders write rows into one array per data pipeline and set the captions, memo
// lines, visibility and pictures of the layout (DataModuleReportComponents.h); the pipelines hand
// the rows to the layout as field values and pictures. Nothing of the content is kept between
// generations: every generation starts with empty arrays. The module reads the project through
// CurrentRuntimeparameter and everything outside it through its report context.
#pragma once

#include <QObject>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>

#include "reports/DataModuleReportComponents.h"
#include "reports/DataModuleReportRows.h"
#include "reports/Report.h"
#include "reports/ReportContext.h"

namespace zeth {

class TDataModuleLayout;
class TFassadenteil;
namespace cad {
class TGLOffscreenRun;
}
class TLastfallParameter;

// The rows of one data pipeline and the record count the layout traverses.
struct TJITPipe {
    TPipearray Rows;
    int32_t RecordCount = 0;

    void Clear() { Rows.clear(); }
    // The builders end by publishing their arrays.
    void Publish() { RecordCount = static_cast<int32_t>(Rows.size()); }
};

struct THSPipe {
    THSArray Rows;
    int32_t RecordCount = 0;
};

// The 28 data pipelines, named as in the layout.
struct TReportPipes {
    TJITPipe ppJITPipeUntergrund, ppJITPipeEinzelduebelGeometrie, ppJITPipeEinzelduebelBelastung, ppJITPipeWindlast,
        ppJITPipeGebaeude, ppJITPipeBauteil, ppJITPipeFassadeGeometrie, ppJITPipeBekleidung, ppJITPipeSchienen,
        ppJITPipeProfile, ppJITPipeWandhalter, ppJITPipeWandhalterGleitpkt, ppJITPipeETAG020, ppJITPipeETAG020Detail,
        ppJITPipeETAG020Nachweise, ppJITPipeHSLegende;
    THSPipe ppJITPipeHSTabelle;
    TJITPipe ppJITPipeHSMasterKeys, ppJITPipeHSDetail, ppJITPipeHSNachweise, ppJITPipeErgFassadeMasterKeys,
        ppJITPipeErgFassadeDetail, ppJITPipeErgFassadeNachweise, ppJITPipeAgraffeMasterKeys, ppJITPipeAgraffeDetail,
        ppJITPipeAgraffeNachweise, ppJITPipeKraftHSMasterKeys, ppJITPipeKraftHSNachweise;
};

// The formulas of the tension N and the shears V_y and V_z at an anchor of a panel load case,
// with the layouts of their proof lines.
struct TAnchorForceFormulas {
    std::string NFormula, NSubstituted;
    int32_t NLayout = plSeparate;
    std::string VyFormula, VySubstituted;
    int32_t VyLayout = plInline;
    std::string VzFormula, VzSubstituted;
    int32_t VzLayout = plSeparate;
};

class TDataModule_Report : public QObject {
    Q_OBJECT

  public:
    // Owner frees the module unless the caller does first; the context must outlive the module.
    TDataModule_Report(QObject* Owner, TReportContext& Context);
    ~TDataModule_Report() override;

    TReportContext& Context() const { return FContext; }

    // The report the preview shows, prints and exports. Each of its generations rebuilds every
    // row first (BeforePrint), for the device it lays out for.
    TReport& ppReportMain();
    // Lays the whole report out for Device.
    TReportPages Generate(TDeviceKind Device);
    // The data pipeline of that name; nullptr for an unknown name.
    TJITPipeline* Pipeline(const QString& Name) const;

    // Generation. The report calls BeforePrint before it lays out the pages of a generation, and
    // AfterPrint when the generation is done; the rows are built for the device of the generation.
    void SetDeviceType(TDeviceKind Device) { FDevice = Device; }
    TDeviceKind DeviceType() const { return FDevice; }
    void ppReportMainBeforePrint();
    void ppReportMainAfterPrint();
    // The date of generation in the short date format.
    std::string ppSystemVariable_DatumGetText() const;
    // Record count 0 for every pipeline.
    void ResetPipelines();

    // Front matter, substrate and input chapters.
    void BuildFrontMatter();
    void BuildSubstrateChapter();
    void BuildSingleAnchorChapter();
    void BuildFacadeInputChapters();
    void BuildWindLoadTable();
    void BuildBuildingTable();
    void BuildMemberTable();
    void BuildFacadeGeometryTable();
    void BuildCladdingTable();
    void BuildRailTable();
    void BuildProfileTable();
    void BuildWallBracketTables();
    // The anchor-information block of the facade-plug results and the clamping thickness it
    // chooses the article by.
    void BuildAnchorInfo();
    double GetNeededClampingThickness() const;

    // Result chapters.
    void BuildResultChapters();
    void BuildPanelChapter();
    void BuildUndercutChapter();
    void BuildUndercutLists(bool& AnyCaseFailed, double& MaxUtilisation);
    void BuildAgraffeChapter();
    void BuildRevealChapter();
    void BuildPlugChapter();
    static TAnchorForceFormulas BuildAnchorForceFormulas(const TLastfallParameter& Case);

    // The parts of the part drawings: the project part at the Key of the pipeline's row
    // RecordIndex; nullptr outside the rows or the project list.
    TFassadenteil* GetReportRail(int32_t RecordIndex) const;
    TFassadenteil* GetReportProfile(int32_t RecordIndex) const;
    TFassadenteil* GetReportWallBracket(int32_t RecordIndex) const;
    TFassadenteil* GetReportWallBracketSliding(int32_t RecordIndex) const;

    // The drawing beside a part row whose frame measures Frame screen pixels: rendered at three
    // times the frame, scaled down to the frame for the screen.
    QImage PartPicture(TReportPartKind Kind, int32_t RecordIndex, QSize Frame);
    // A drawing rendered at three times the frame, as the current device shows it.
    QImage ForDevice(const QImage& Rendered, QSize Frame) const;

    // Colours of the undercut-anchor table's utilisation columns, red above 100 %.
    static void SetLimitColour(TReportTextColour& Text, bool Exceeded);
    void MarkUtilisationRow(const THSrecord& Row);

    TReportPipes Pipes;
    TReportLabels Labels;
    TReportMemos Memos;
    TReportVisibility Visible;
    TReportImages Images;
    TReportTableColours Colours;

  private:
    QImage Snapshot(bool SingleAnchor, QSize Frame);

    TReportContext& FContext;
    TDeviceKind FDevice = TDeviceKind::Screen;
    std::unique_ptr<TDataModuleLayout> FLayout;
    // Open while a generation runs: its drawings share their offscreen targets.
    std::unique_ptr<cad::TGLOffscreenRun> FPictureRun;
};

// Frames of the report's pictures in 96-dpi screen pixels.
QSize ReportFrameSize(double WidthMM, double HeightMM);
inline constexpr double PartDrawingWidthMM = 82.6, PartDrawingHeightMM = 60.0;
inline constexpr double PageDrawingWidthMM = 163.0, PageDrawingHeightMM = 114.3;

}  // namespace zeth
