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
struct TDrawingSources;

// Builds Drawing afresh and renders it into an image of Size pixels.
QImage ExportDrawing(TCustomGrafik& Drawing, QSize Size);

// The dimensioned drawing of one facade part (rail, support profile or wall bracket), in the named
// materials of Materials (nullptr: plain colours).
QImage RenderPartDrawing(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size,
                         const TDataModuleGeneral* Materials);

// The facade geometry and the single anchor as the pages show them with their starting views.
QImage RenderFacadeDrawing(const TRuntimeparameter& Document, QSize Size, const TDrawingSources& Sources);
QImage RenderSingleAnchorDrawing(const TRuntimeparameter& Document, QSize Size, const TDrawingSources& Sources);

// A fixed selection with the drawings of Document made without windows: the report writer's
// context. Document must outlive the context.
class TDrawingReportContext : public TFixedReportContext {
  public:
    // The drawings show the named materials of Materials (nullptr: plain colours) and the wall as
    // the base-material table of Catalogs has it (masonry without catalogs).
    TDrawingReportContext(const TRuntimeparameter& Document, std::string AnchorId, std::string UndercutAnchorId,
                          const TCurrentCatalogs* Catalogs, const TGetResources* Texts,
                          const TDataModuleGeneral* Materials)
        : TFixedReportContext(std::move(AnchorId), std::move(UndercutAnchorId), Catalogs, Texts),
          FDocument(Document),
          FMaterials(Materials) {}

    QImage SnapshotFacade(QSize Size) override;
    QImage SnapshotSingleAnchor(QSize Size) override;
    QImage RenderPart(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size) override {
        return TReportContext::RenderPart(Kind, GetPart, Size);
    }
    const TDataModuleGeneral* Materials() const override { return FMaterials; }

  private:
    TDrawingSources Sources() const;
    const TRuntimeparameter& FDocument;
    const TDataModuleGeneral* FMaterials;
};

}  // namespace zeth
