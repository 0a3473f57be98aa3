#include "reports/ReportDrawings.h"

#include <memory>

#include "drawings/CustomGrafik.h"
#include "project/CurrentCatalogs.h"
#include "project/Runtimeparameter.h"

namespace zeth {

// The one place where the report asks a drawing for its picture: rebuilt and rendered off screen
// at the asked size (a null image where no OpenGL is at hand).
QImage ExportDrawing(TCustomGrafik& Drawing, QSize Size) {
    return Drawing.ExportMetafile(Size.width(), Size.height());
}

namespace {

// The drawing (nullptr while unavailable) is freed when this returns, also when it raises.
template <typename TDrawing>
QImage Export(std::unique_ptr<TDrawing> Drawing, QSize Size) {
    return Drawing != nullptr ? ExportDrawing(*Drawing, Size) : QImage();
}

}  // namespace

QImage RenderPartDrawing(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size,
                         const TDataModuleGeneral* Materials) {
    std::unique_ptr<TCustomGrafik_Fassade> Drawing;
    switch (Kind) {
        case TReportPartKind::Rail:
            Drawing = CreateGrafikSchiene(nullptr, Materials);
            break;
        case TReportPartKind::Profile:
            Drawing = CreateGrafikUnterkonstruktion(nullptr, Materials);
            break;
        case TReportPartKind::WallBracket:
        case TReportPartKind::WallBracketSliding:
            Drawing = CreateGrafikWandhalter(nullptr, Materials);
            break;
    }
    if (Drawing != nullptr) Drawing->OnGetPart = GetPart;
    return Export(std::move(Drawing), Size);
}

QImage TReportContext::RenderPart(TReportPartKind Kind, const TReportPartGetter& GetPart, QSize Size) {
    return RenderPartDrawing(Kind, GetPart, Size, Materials());
}

QImage RenderFacadeDrawing(const TRuntimeparameter& Document, QSize Size, const TDrawingSources& Sources) {
    return Export(CreateGrafikFassade(nullptr, Document, Sources), Size);
}

QImage RenderSingleAnchorDrawing(const TRuntimeparameter& Document, QSize Size, const TDrawingSources& Sources) {
    return Export(CreateGrafikEinzelduebel(nullptr, Document, Sources), Size);
}

// A picture has no hover hints, so the drawings need no texts.
TDrawingSources TDrawingReportContext::Sources() const {
    return {.Materials = FMaterials, .BaseMaterials = Catalogs() != nullptr ? &Catalogs()->UGMateriallist() : nullptr};
}

QImage TDrawingReportContext::SnapshotFacade(QSize Size) { return RenderFacadeDrawing(FDocument, Size, Sources()); }

QImage TDrawingReportContext::SnapshotSingleAnchor(QSize Size) {
    return RenderSingleAnchorDrawing(FDocument, Size, Sources());
}

}  // namespace zeth
