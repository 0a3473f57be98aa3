// The report data module: the verification report's layout and the content it prints, rebuilt
// from the project document, its parts, the catalogs and the stored results on every generation.
//
// Each generation builds the content with the chapter builders (ReportChapters.h) from the
// document and the report context, answers the drawings the chapters asked for, and hands the
// content to the layout; the pipelines give the rows to the layout as field values and pictures.
// Nothing of the content is kept between generations: every builder empties its arrays first. The
// module reads the project as the session holds it at generation (the module may be made before the
// session's start-up made the document) and everything outside it through its report context.
#pragma once

#include <QObject>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>

#include "reports/Report.h"
#include "reports/ReportChapters.h"
#include "reports/ReportContent.h"
#include "reports/ReportContext.h"

namespace zeth {

class TDataModuleLayout;
class TFassadenteil;
class TProjectSession;
namespace cad {
class TGLOffscreenRun;
}

class TDataModule_Report : public QObject, public TReportContent {
    Q_OBJECT

  public:
    // Owner frees the module unless the caller does first; the session and the context must
    // outlive the module.
    TDataModule_Report(QObject* Owner, const TProjectSession& Session, TReportContext& Context);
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

    // Answers the drawing requests of the last build: each asked image rendered by the context at
    // three times its frame, as the current device shows it; the requests are then done.
    void AnswerDrawingRequests();

  private:
    const TProjectSession& FSession;
    TReportContext& FContext;
    TDeviceKind FDevice = TDeviceKind::Screen;
    std::unique_ptr<TDataModuleLayout> FLayout;
    // Open while a generation runs: its drawings share their offscreen targets.
    std::unique_ptr<cad::TGLOffscreenRun> FPictureRun;
};

}  // namespace zeth
