/*
 * Connects the report's layout to each generation and answers the layout's requests for parts and
 * drawings. The constructor makes the layout and hangs the text lookup and the BeforePrint and
 * AfterPrint hooks on the report. BeforePrint opens a shared offscreen run, records the device,
 * rebuilds the content from the session's current runtime parameters, answers the drawing requests
 * and then copies everything into the layout with Apply. While pages are laid out, the part
 * pipelines call back into PartPicture. PartPicture finds the row's project part through the
 * getters and renders it through the context at three times the frame.
 */
#include "reports/DataModuleReport.h"

#include "reports/DataModuleReportLayout.h"

#include <stdexcept>

#include "cad/gl/GLOffscreen.h"
#include "project/PartCatalogs.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"

namespace zeth {

TDataModule_Report::TDataModule_Report(QObject* Owner, const TProjectSession& Session, TReportContext& Context)
    : QObject(Owner),
      FSession(Session),
      FContext(Context),
      FLayout(std::make_unique<TDataModuleLayout>(*this)) {
    // Each text Id is resolved by the context at the moment the report asks for it; nothing is
    // copied here.
    FLayout->Report.Texts = [&Context](int32_t Id) { return Context.Text(Id); };
    FLayout->Report.BeforePrint = [this] {
        // The pictures of one generation are drawn into shared offscreen targets, freed when it
        // ends (or, after a failure, when the next one starts or the module goes).
        FPictureRun.reset();
        // The old run is reset before the new one is made, so the targets of the last run are
        // freed before new ones exist and two runs never hold targets at once.
        FPictureRun = std::make_unique<cad::TGLOffscreenRun>();
        // The device is stored before the build, so the drawings answered during the build pass
        // through ForDevice for this generation's device.
        SetDeviceType(FLayout->Report.DeviceType());
        ppReportMainBeforePrint();
        // Apply comes last because it copies the content that the two calls above just built into
        // the layout's components.
        FLayout->Apply();
    };
    FLayout->Report.AfterPrint = [this] {
        ppReportMainAfterPrint();
        FPictureRun.reset();
    };
}

TDataModule_Report::~TDataModule_Report() = default;

TReport& TDataModule_Report::ppReportMain() {
    return FLayout->Report;
}

TReportPages TDataModule_Report::Generate(TDeviceKind Device) {
    return FLayout->Report.Generate(Device);
}

TJITPipeline* TDataModule_Report::Pipeline(const QString& Name) const {
    return FLayout->Pipeline(Name);
}

void TDataModule_Report::ppReportMainBeforePrint() {
    // The check comes before the build, so a failed generation changes neither the content nor the
    // layout, since Apply is never reached.
    if (!FSession.HasDocument()) throw std::logic_error("The report needs a project document.");
    BuildReportContent(FSession.CurrentRuntimeparameter(), FContext, *this);
    // The chapter builders only record requests in Drawings, so the drawings can be answered only
    // after the build has run.
    AnswerDrawingRequests();
}

void TDataModule_Report::ppReportMainAfterPrint() {}

std::string TDataModule_Report::ppSystemVariable_DatumGetText() const {
    return ReportDateText(FContext);
}

namespace {

// The project part at the Key of row RecordIndex of Pipe; nullptr outside the rows or the list.
template <class TList>
TFassadenteil* PartAtKey(const TJITPipe& Pipe, int32_t RecordIndex, const TList& List) {
    // Both bounds are checked, first the row index against the pipe's rows and then the row's Key
    // against the project list. For example, RecordIndex 2 in a pipe of two rows gives nullptr
    // without touching the list.
    if (RecordIndex < 0 || RecordIndex >= static_cast<int32_t>(Pipe.Rows.size())) return nullptr;
    const int32_t Key = Pipe.Rows[static_cast<size_t>(RecordIndex)].Key;
    if (Key < 0 || Key >= List.GetCount()) return nullptr;
    return List.GetItem(Key);
}

}  // namespace

TFassadenteil* TDataModule_Report::GetReportRail(int32_t RecordIndex) const {
    // Rail rows index the rail list; the three getters below differ only in pipe and list. Both
    // wall bracket kinds share the wall bracket list.
    return PartAtKey(Pipes.ppJITPipeSchienen, RecordIndex,
                     FSession.CurrentRuntimeparameter().Bemessung().GetSchienenlist());
}

TFassadenteil* TDataModule_Report::GetReportProfile(int32_t RecordIndex) const {
    return PartAtKey(Pipes.ppJITPipeProfile, RecordIndex,
                     FSession.CurrentRuntimeparameter().Bemessung().GetUKlist());
}

TFassadenteil* TDataModule_Report::GetReportWallBracket(int32_t RecordIndex) const {
    return PartAtKey(Pipes.ppJITPipeWandhalter, RecordIndex,
                     FSession.CurrentRuntimeparameter().Bemessung().GetWandhalterlist());
}

TFassadenteil* TDataModule_Report::GetReportWallBracketSliding(int32_t RecordIndex) const {
    return PartAtKey(Pipes.ppJITPipeWandhalterGleitpkt, RecordIndex,
                     FSession.CurrentRuntimeparameter().Bemessung().GetWandhalterlist());
}

QImage TDataModule_Report::PartPicture(TReportPartKind Kind, int32_t RecordIndex, QSize Frame) {
    TReportPartGetter Getter;
    // The getter defers the lookup to when the context calls it, so the part is read from the rows
    // as they stand at rendering.
    switch (Kind) {
        case TReportPartKind::Rail:
            Getter = [this, RecordIndex] { return GetReportRail(RecordIndex); };
            break;
        case TReportPartKind::Profile:
            Getter = [this, RecordIndex] { return GetReportProfile(RecordIndex); };
            break;
        case TReportPartKind::WallBracket:
            Getter = [this, RecordIndex] { return GetReportWallBracket(RecordIndex); };
            break;
        case TReportPartKind::WallBracketSliding:
            Getter = [this, RecordIndex] { return GetReportWallBracketSliding(RecordIndex); };
            break;
    }
    // Example: a 40×30 frame is rendered at 120×90. ForDevice scales it back to 40×30 for the
    // screen and passes 120×90 on to any other device.
    return ForDevice(FContext.RenderPart(Kind, Getter, Frame * 3), Frame);
}

QImage TDataModule_Report::ForDevice(const QImage& Rendered, QSize Frame) const {
    // A null render is passed through as it is. Only the screen gets the downscale; printers and
    // exports keep the threefold resolution.
    if (Rendered.isNull() || FDevice != TDeviceKind::Screen) return Rendered;
    return Rendered.scaled(Frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TDataModule_Report::AnswerDrawingRequests() {
    // Request and image slot are taken by reference. The picture lands where Apply later reads it,
    // and the reset request makes a second call do nothing.
    auto Answer = [this](std::optional<TReportDrawingRequest>& Request, QImage& Image) {
        if (!Request) return;
        const QSize Size = Request->Frame * 3;
        Image = ForDevice(Request->Drawing == TReportDrawing::SingleAnchor ? FContext.SnapshotSingleAnchor(Size)
                                                                           : FContext.SnapshotFacade(Size),
                          Request->Frame);
        Request.reset();
    };
    Answer(Drawings.ppImageEinzelduebel, Images.ppImageEinzelduebel);
    Answer(Drawings.ppImageFassadeGeometrie, Images.ppImageFassadeGeometrie);
}

void TDataModule_Report::SetLimitColour(TReportTextColour& Text, bool Exceeded) {
    Text = Exceeded ? TReportTextColour::Red : TReportTextColour::Black;
}

void TDataModule_Report::MarkUtilisationRow(const THSrecord& Row) {
    // Each utilisation strictly above 100 turns its column red; exactly 100.0 stays black.
    SetLimitColour(Colours.ppDBTextNQuotient, Row.BetaN > 100.0);
    SetLimitColour(Colours.ppDBTextVQuotient, Row.BetaV > 100.0);
    SetLimitColour(Colours.ppDBTextInteraktion, Row.Beta > 100.0);
}

}  // namespace zeth
