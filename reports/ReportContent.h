// The verification report as content: what the chapter builders produce from a project document
// and a report context, before any layout sees it. Rows go into one array per data pipeline
// (named as the layout's pipelines), captions into labels, lines into memos; the builders decide
// which sub-reports and regions show and which drawings the report needs (picture requests, which
// the report module answers through its context for the device it lays out for).
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

#include "reports/DataModuleReportComponents.h"
#include "reports/DataModuleReportRows.h"

namespace zeth {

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

    // The 27 pipelines of report rows (all but the undercut-anchor table), in the order above.
    std::vector<TJITPipe*> Lines();
    // Record count 0 for every pipeline; the rows stay.
    void ResetRecordCounts();
};

// The drawings of the pages that the input chapters show.
enum class TReportDrawing { Facade, SingleAnchor };

// A drawing the report needs in a frame of Frame screen pixels.
struct TReportDrawingRequest {
    TReportDrawing Drawing = TReportDrawing::Facade;
    QSize Frame;

    bool operator==(const TReportDrawingRequest&) const = default;
};

// The drawings asked for by the last build, by the image that shows them; none where the build
// did not ask.
struct TReportDrawingRequests {
    std::optional<TReportDrawingRequest> ppImageEinzelduebel, ppImageFassadeGeometrie;
};

// Frames of the report's pictures in 96-dpi screen pixels.
QSize ReportFrameSize(double WidthMM, double HeightMM);
inline constexpr double PartDrawingWidthMM = 82.6, PartDrawingHeightMM = 60.0;
inline constexpr double PageDrawingWidthMM = 163.0, PageDrawingHeightMM = 114.3;

struct TReportContent {
    TReportPipes Pipes;
    TReportLabels Labels;
    TReportMemos Memos;
    TReportVisibility Visible;
    TReportImages Images;
    TReportDrawingRequests Drawings;
    TReportTableColours Colours;
};

}  // namespace zeth
