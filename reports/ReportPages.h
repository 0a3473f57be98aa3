// The laid-out pages of a report and where they go: painted on the screen at any zoom, onto a
// printer, or written into a PDF file whose text stays searchable text with embedded fonts.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

#include "formula/VectorPicture.h"

class QPainter;
class QPrinter;

namespace zeth {

struct TReportPages {
    QSizeF PaperSize;  // millimetres
    std::vector<std::shared_ptr<const TVectorPicture>> Pages;

    int Count() const { return int(Pages.size()); }
};

// Draws a page on white paper so that it fills Target (painter coordinates).
void PaintPage(const TVectorPicture& Page, QPainter& Painter, const QRectF& Target);

// The page as an image at Zoom percent of its size on the 96-dpi screen.
QImage RenderPage(const TVectorPicture& Page, double Zoom);

// The pages as a PDF document with Title, each page the paper size of the report.
QByteArray PdfBytes(const TReportPages& Pages, const QString& Title = {});

// Writes the pages as a PDF file through a temporary file and a rename, so a failure leaves no
// partial file and keeps an existing file as it was. False, with Error, on failure.
bool WritePdfFile(const TReportPages& Pages, const QString& FileName, QString* Error = nullptr);

// The order pages are printed in: every page number of PageNumbers Copies times, all pages of one
// copy before the next when Collate, else each page's copies together.
std::vector<int> PrintOrder(const std::vector<int>& PageNumbers, int Copies, bool Collate);

// Paints the pages of Order (page numbers from 1; numbers outside the report are skipped) onto the
// printer, each on a sheet of the report's paper size. False, with Error, when the printer cannot
// be started or fails. May run on a worker thread when nothing else uses the printer.
bool PrintPages(const TReportPages& Pages, QPrinter& Printer, const std::vector<int>& Order,
                QString* Error = nullptr);

}  // namespace zeth
