/*
 * Turns the laid-out pages into output: a screen image, a PDF byte array or file, or printer
 * pages. PaperPageSize and PaintPagesOn serve the PDF writer and the printer alike, and both
 * devices are given the report's paper size with no margins before the pages are painted. Every
 * route ends in PaintPage, which fills the target with white and then draws the page's vector
 * picture scaled into it. PrintOrder expands copies and collation into a flat list of page
 * numbers, and PrintPages then prints that list with a copy count of one.
 */
#include "reports/ReportPages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "platform/AtomicFile.h"

namespace zeth {

namespace {

// At 1200 dots per inch PaintPagesOn scales by about 47.24 device units per millimetre, so an A4
// width of 210 mm becomes about 9921 units.
constexpr int PdfResolution = 1200;

QPageSize PaperPageSize(QSizeF PaperMM) {
    // FuzzyMatch lets a size close to a standard paper size count as that named size instead of a
    // custom one.
    return QPageSize(PaperMM, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

// Paints the pages in Order onto a device that is already set to the paper size.
template <class TDevice>
bool PaintPagesOn(const TReportPages& Pages, TDevice& Device, const std::vector<int>& Order, QString* Error) {
    QPainter Painter;
    if (!Painter.begin(&Device)) {
        if (Error != nullptr) *Error = QStringLiteral("The output device could not be opened.");
        return false;
    }
    const double DotsPerMM = Device.resolution() / 25.4;
    const QRectF Target(0.0, 0.0, Pages.PaperSize.width() * DotsPerMM, Pages.PaperSize.height() * DotsPerMM);
    bool First = true;
    for (const int Number : Order) {
        // A number outside 1..Count is skipped without an error, and because First stays true no
        // blank sheet is started for it.
        if (Number < 1 || Number > Pages.Count()) continue;
        // The device opens with one page already begun, so a new page is requested only before the
        // second and later pages.
        if (!First && !Device.newPage()) {
            if (Error != nullptr) *Error = QStringLiteral("A new page could not be started.");
            return false;
        }
        First = false;
        PaintPage(*Pages.Pages[size_t(Number - 1)], Painter, Target);
    }
    if (!Painter.end()) {
        if (Error != nullptr) *Error = QStringLiteral("The output device failed.");
        return false;
    }
    return true;
}

std::vector<int> AllPages(int Count) {
    std::vector<int> Numbers(size_t(std::max(Count, 0)));
    for (int I = 0; I < Count; ++I) Numbers[size_t(I)] = I + 1;
    return Numbers;
}

}  // namespace

void PaintPage(const TVectorPicture& Page, QPainter& Painter, const QRectF& Target) {
    Painter.save();
    Painter.fillRect(Target, Qt::white);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setRenderHint(QPainter::TextAntialiasing, true);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Page.Paint(Painter, Target);
    Painter.restore();
}

QImage RenderPage(const TVectorPicture& Page, double Zoom) {
    // Zoom is in percent and is clamped to at least 1. At 100 this is 3.78 pixels per millimetre,
    // so a 210 mm width becomes 794 pixels.
    const double PixelsPerMM = 96.0 / 25.4 * std::max(Zoom, 1.0) / 100.0;
    const QSize Size(std::max(1, int(std::lround(Page.Size().width() * PixelsPerMM))),
                     std::max(1, int(std::lround(Page.Size().height() * PixelsPerMM))));
    QImage Image(Size, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 per inch, which matches the scale used for the pixel size.
    Image.setDotsPerMeterX(3780);
    Image.setDotsPerMeterY(3780);
    QPainter Painter(&Image);
    PaintPage(Page, Painter, QRectF(QPointF(0.0, 0.0), QSizeF(Size)));
    return Image;
}

QByteArray PdfBytes(const TReportPages& Pages, const QString& Title) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in an inner scope, so it is destroyed after the painter has ended the
        // document and before Bytes is returned.
        QPdfWriter Writer(&Buffer);
        Writer.setTitle(Title);
        Writer.setCreator(QStringLiteral("Zeth"));
        Writer.setResolution(PdfResolution);
        Writer.setPageLayout(QPageLayout(PaperPageSize(Pages.PaperSize), QPageLayout::Portrait, QMarginsF()));
        // A painting failure returns an empty array, and WritePdfFile treats that as the document
        // not being made.
        if (!PaintPagesOn(Pages, Writer, AllPages(Pages.Count()), nullptr)) return {};
    }
    return Bytes;
}

bool WritePdfFile(const TReportPages& Pages, const QString& FileName, QString* Error) {
    const QByteArray Bytes = PdfBytes(Pages, QString());
    if (Bytes.isEmpty()) {
        if (Error != nullptr) *Error = QStringLiteral("The PDF document could not be made.");
        return false;
    }
    std::string Message;
    if (!WriteFileAtomically(FileName.toStdString(),
                             std::string_view(Bytes.constData(), size_t(Bytes.size())), Message)) {
        if (Error != nullptr) *Error = QString::fromStdString(Message);
        return false;
    }
    return true;
}

std::vector<int> PrintOrder(const std::vector<int>& PageNumbers, int Copies, bool Collate) {
    std::vector<int> Order;
    // Copies below 1 count as one. For pages {1, 2} and 2 copies, Collate gives 1, 2, 1, 2;
    // without it the order is 1, 1, 2, 2.
    const int N = std::max(Copies, 1);
    if (Collate) {
        for (int Copy = 0; Copy < N; ++Copy)
            Order.insert(Order.end(), PageNumbers.begin(), PageNumbers.end());
    } else {
        for (const int Page : PageNumbers) Order.insert(Order.end(), size_t(N), Page);
    }
    return Order;
}

bool PrintPages(const TReportPages& Pages, QPrinter& Printer, const std::vector<int>& Order, QString* Error) {
    // Full-page mode with zero margins makes the target rectangle in PaintPagesOn cover the whole
    // sheet.
    Printer.setFullPage(true);
    // The copies are already repeated in Order, so the printer must not multiply them again.
    Printer.setCopyCount(1);
    Printer.setPageLayout(QPageLayout(PaperPageSize(Pages.PaperSize), QPageLayout::Portrait, QMarginsF()));
    if (!PaintPagesOn(Pages, Printer, Order, Error)) {
        // When the printer itself is in an error state, its message replaces the more general one
        // from PaintPagesOn.
        if (Error != nullptr && Printer.printerState() == QPrinter::Error)
            *Error = QStringLiteral("The printer reported an error.");
        return false;
    }
    return true;
}

}  // namespace zeth
