// Pictures of the program's drawings for the verification report: a drawing made without a window,
// built from the current project (or the part its getter answers) and exported into an image.
// While a drawing is not available (its factory answers nothing) the picture stays a null image.
#pragma once

#include <QImage>
#include <QSize>

#include <string>
#include <utility>

#include "reports/ReportContext.h"

namespace zeth {

class TCustomGrafik;
class TDataModuleGeneral;
class TRuntimeparameter;

// Builds Drawing afresh and renders it into an image of Size pixels.
QImage ExportDrawing(TCustomGrafik& Drawing, QSize Size);

// The dimensioned drawing of one facade part (rail, support profile or wall bracket), in the named
// materials of Materials (nullptr: plain colours).
QImage RenderPartDrawing(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size,
                         const TDataModuleGeneral* Materials);

// The facade geometry and the single anchor as the pages show them with their starting views.
QImage RenderFacadeDrawing(const TRuntimeparameter& Document, QSize Size, const TDataModuleGeneral* Materials);
QImage RenderSingleAnchorDrawing(const TRuntimeparameter& Document, QSize Size, const TDataModuleGeneral* Materials);

// A fixed selection with the drawings of Document made without windows: the report writer's
// context. Document must outlive the context.
class TDrawingReportContext : public TFixedReportContext {
  public:
    // The drawings show the named materials of Materials (nullptr: plain colours).
    TDrawingReportContext(const TRuntimeparameter& Document, std::string AnchorId, std::string UndercutAnchorId,
                          const TCurrentCatalogs* Catalogs, const TDataModuleGeneral* Materials)
        : TFixedReportContext(std::move(AnchorId), std::move(UndercutAnchorId), Catalogs),
          FDocument(Document),
          FMaterials(Materials) {}

    QImage SnapshotFacade(QSize Size) override { return RenderFacadeDrawing(FDocument, Size, FMaterials); }
    QImage SnapshotSingleAnchor(QSize Size) override {
        return RenderSingleAnchorDrawing(FDocument, Size, FMaterials);
    }
    QImage RenderPart(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size) override {
        return TReportContext::RenderPart(Kind, GetPart, Size);
    }
    const TDataModuleGeneral* Materials() const override { return FMaterials; }

  private:
    const TRuntimeparameter& FDocument;
    const TDataModuleGeneral* FMaterials;
};

}  // namespace zeth
