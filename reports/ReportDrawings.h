// Pictures of the program's drawings for the verification report: a drawing made without a window,
// built from the current project (or the part its getter answers) and exported into an image.
// While a drawing is not available (its factory answers nothing) the picture stays a null image.
#pragma once

#include <QImage>
#include <QSize>

#include "reports/ReportContext.h"

namespace zeth {

class TCustomGrafik;

// Builds Drawing afresh and renders it into an image of Size pixels.
QImage ExportDrawing(TCustomGrafik& Drawing, QSize Size);

// The dimensioned drawing of one facade part (rail, support profile or wall bracket).
QImage RenderPartDrawing(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size);

// The facade geometry and the single anchor as the pages show them with their starting views.
QImage RenderFacadeDrawing(QSize Size);
QImage RenderSingleAnchorDrawing(QSize Size);

// A fixed selection with the drawings made without windows: the report writer's context.
class TDrawingReportContext : public TFixedReportContext {
  public:
    using TFixedReportContext::TFixedReportContext;

    QImage SnapshotFacade(QSize Size) override { return RenderFacadeDrawing(Size); }
    QImage SnapshotSingleAnchor(QSize Size) override { return RenderSingleAnchorDrawing(Size); }
    QImage RenderPart(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size) override {
        return TReportContext::RenderPart(Kind, GetPart, Size);
    }
};

}  // namespace zeth
