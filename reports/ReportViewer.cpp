/*
 * A scrolling preview of a report, which also sends it to a printer or a PDF file. SetReport
 * attaches a report and drops any old pages, and PrintToDevices generates the screen pages and
 * shows page 1. paintEvent draws the current page straight from its elements at the current zoom.
 * The zoom and page size come from the paper size of the generated pages, else from the report,
 * else 210 by 297 mm. Print regenerates the report for the device the dialog chose, then writes a
 * PDF, prints at once, or starts a background job that the destructor waits for.
 */
#include "reports/ReportViewer.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/Format.h"
#include "project/GetResources.h"
#include "reports/Darv_Printersetup.h"
#include "reports/ReportPrinting.h"

namespace zeth {

namespace {

// Gap in pixels on each side of the page; the scroll ranges and the fit zooms reserve it twice per
// axis.
constexpr int PageMargin = 10;
// Turns paper millimetres into pixels at 96 per inch, so 210 mm at 100% is round(210 * 3.78) = 794
// px.
constexpr double PixelsPerMM = 96.0 / 25.4;

void ShowError(const TGetResources& Texts, const QString& Text) {
    AppMessageDlg(&Texts, Text.toStdString(), TMsgDlgType::mtError, TMsgDlgButtons::OK);
}

// Pages of Pages in the order given (numbers from 1), as a report of their own.
TReportPages PagesInOrder(const TReportPages& Pages, const std::vector<int>& Order) {
    TReportPages Result;
    Result.PaperSize = Pages.PaperSize;
    // Numbers outside 1..Count are skipped, and a number repeated in Order repeats its page, which
    // is how copies come out.
    for (const int Number : Order)
        if (Number >= 1 && Number <= Pages.Count()) Result.Pages.push_back(Pages.Pages[size_t(Number - 1)]);
    return Result;
}

}  // namespace

TReportViewer::TReportViewer(const TGetResources& Texts, QWidget* Parent)
    : QAbstractScrollArea(Parent), FTexts(Texts) {
    setObjectName(QStringLiteral("ppViewer1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // Scrolling only moves the viewport, so each change of value must repaint it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

TReportViewer::~TReportViewer() {
    // Blocks until each background print job that still exists has finished.
    WaitForPrintJobs();
}

void TReportViewer::SetReport(TReport* Report) {
    FReport = Report;
    // The new report shows nothing until PrintToDevices generates its pages.
    FPages = TReportPages{};
    FPage = 0;
    UpdateScrollBars();
    viewport()->update();
}

void TReportViewer::SetBusy(bool Busy) {
    // PrintStateChanged fires only when the state really changes.
    if (FBusy == Busy) return;
    FBusy = Busy;
    emit PrintStateChanged(Busy);
}

void TReportViewer::PrintToDevices() {
    if (FReport == nullptr) return;
    SetBusy(true);
    try {
        TReportPages Pages = FReport->Generate(TDeviceKind::Screen);
        FPages = std::move(Pages);
    } catch (...) {
        SetBusy(false);
        throw;
    }
    SetBusy(false);
    FPage = 0;
    ShowPage(1);
}

void TReportViewer::ShowPage(int Number) {
    // Clamps the page number: 0 gives 1, and 99 with 5 pages gives 5. With no pages it gives 0,
    // which paintEvent draws as an empty background.
    FPage = FPages.Count() == 0 ? 0 : std::clamp(Number, 1, FPages.Count());
    UpdateScrollBars();
    viewport()->update();
    emit PageChanged();
}

void TReportViewer::FirstPage() {
    ShowPage(1);
}

void TReportViewer::PriorPage() {
    if (FPage > 1) ShowPage(FPage - 1);
}

void TReportViewer::NextPage() {
    if (FPage < FPages.Count()) ShowPage(FPage + 1);
}

void TReportViewer::LastPage() {
    ShowPage(FPages.Count());
}

void TReportViewer::GotoPage(int Number) {
    ShowPage(Number);
}

void TReportViewer::SetZoomSetting(TZoomSetting Setting) {
    FZoomSetting = Setting;
    UpdateScrollBars();
    viewport()->update();
}

void TReportViewer::SetZoomPercentage(int Percent) {
    // Zero or a negative value falls back to 100, and the top is capped at 1000.
    FZoomPercentage = Percent <= 0 ? 100 : std::min(Percent, 1000);
    FZoomSetting = zsPercentage;
    UpdateScrollBars();
    viewport()->update();
}

double TReportViewer::Zoom() const {
    const QSize Page100 = PageSizePixels(100.0);
    // The fit zooms use the 100% page against the room left after the margins; a 614 px room and a
    // 794 px page give 77.3% for page width, and the result is never below 1%.
    const QSize Room = viewport()->size() - QSize(2 * PageMargin, 2 * PageMargin);
    switch (FZoomSetting) {
        case zsWholePage:
            return std::max(1.0, 100.0 * std::min(double(Room.width()) / Page100.width(),
                                                  double(Room.height()) / Page100.height()));
        case zsPageWidth:
            return std::max(1.0, 100.0 * double(Room.width()) / Page100.width());
        case zs100Percent:
            return 100.0;
        case zsPercentage:
            return FZoomPercentage;
    }
    return 100.0;
}

int TReportViewer::ZoomPercentage() const {
    return int(std::lround(Zoom()));
}

QSize TReportViewer::PageSizePixels(double ZoomPercent) const {
    const QSizeF Paper = FPages.Count() > 0   ? FPages.PaperSize
                         : FReport != nullptr ? QSizeF(FReport->PaperWidth, FReport->PaperHeight)
                                              : QSizeF(210.0, 297.0);
    const double Scale = PixelsPerMM * ZoomPercent / 100.0;
    return QSize(std::max(1, int(std::lround(Paper.width() * Scale))),
                 std::max(1, int(std::lround(Paper.height() * Scale))));
}

void TReportViewer::UpdateScrollBars() {
    const QSize Page = PageSizePixels(Zoom());
    const QSize Room = viewport()->size();
    // The range is the part that doesn't fit, margins included: a 1123 px page in a 600 px
    // viewport gives 1123 + 20 - 600 = 543.
    horizontalScrollBar()->setRange(0, std::max(0, Page.width() + 2 * PageMargin - Room.width()));
    horizontalScrollBar()->setPageStep(Room.width());
    verticalScrollBar()->setRange(0, std::max(0, Page.height() + 2 * PageMargin - Room.height()));
    verticalScrollBar()->setPageStep(Room.height());
}

void TReportViewer::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollBars();
}

void TReportViewer::paintEvent(QPaintEvent*) {
    QPainter Painter(viewport());
    Painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (FPage < 1 || FPage > FPages.Count()) return;
    // The page is painted from its elements at the zoom, clipped to what is visible, so a large
    // zoom costs no memory for a page image.
    const QSize Page = PageSizePixels(Zoom());
    const int Room = viewport()->width();
    // A page that fits is centred and ignores the horizontal bar; a wider one starts at the
    // margin, shifted left by the scroll value.
    const int X = Page.width() + 2 * PageMargin <= Room ? (Room - Page.width()) / 2
                                                        : PageMargin - horizontalScrollBar()->value();
    const int Y = PageMargin - verticalScrollBar()->value();
    // The shadow is offset by 3 px and drawn before the page.
    Painter.fillRect(QRect(X + 3, Y + 3, Page.width(), Page.height()), palette().color(QPalette::Shadow));
    Painter.setClipRect(viewport()->rect());
    PaintPage(*FPages.Pages[size_t(FPage - 1)], Painter, QRectF(QPointF(X, Y), QSizeF(Page)));
}

void TReportViewer::WaitForPrintJobs() {
    for (const QPointer<TPrintJob>& Job : FJobs)
        if (Job) Job->Wait();
    FJobs.clear();
}

void TReportViewer::Print() {
    if (FReport == nullptr || FBusy) return;
    TppPrintDialog2009 Dialog(FTexts, this);
    TPageRequest Request;
    // The dialog always gets a current page of at least 1, even before any page has been shown.
    Request.CurrentPage = std::max(FPage, 1);
    Dialog.SetPageRequest(Request);
    Dialog.SetPageCount(PageCount());
    Dialog.SetPrinterName(PrinterName);
    Dialog.SetCopies(Copies);
    Dialog.SetCollation(Collation);
    Dialog.SetAllowPrintToFile(FReport->AllowPrintToFile);
    Dialog.SetBackgroundPrintSettings({true, BackgroundPrinting});
    if (Dialog.exec() != QDialog::Accepted) return;

    PrinterName = Dialog.PrinterName();
    Copies = Dialog.Copies();
    Collation = Dialog.Collation();
    BackgroundPrinting = Dialog.GetBackgroundPrintSettings().Active;
    Request = Dialog.PageRequest();
    // The request returned by the dialog replaces the whole request, so the current page is set
    // again.
    Request.CurrentPage = std::max(FPage, 1);
    const bool ToFile = Dialog.PrintToFile();

    TReportPages Pages;
    SetBusy(true);
    try {
        // The report is generated again for the chosen device rather than reusing the screen
        // pages.
        Pages = FReport->Generate(ToFile ? TDeviceKind::PDF : TDeviceKind::Printer);
    } catch (...) {
        SetBusy(false);
        ShowError(FTexts, CurrentExceptionText());
        return;
    }
    // Copies and collation are built into the page order here, so the printing paths just follow
    // Order.
    const std::vector<int> Order = PrintOrder(SelectPages(Request, Pages.Count()), Copies, Collation);
    QString Error;
    if (ToFile) {
        if (!WritePdfFile(PagesInOrder(Pages, Order), Dialog.TextFileName(), &Error))
            ShowError(FTexts, QString::fromStdString(
                                  Format(FTexts.Text(6016), {Dialog.TextFileName().toStdString()})) +
                                  QStringLiteral("\n") + Error);
        SetBusy(false);
        return;
    }
    std::unique_ptr<QPrinter> Printer = Dialog.TakeConfiguredPrinter();
    // The dialog's configured printer is preferred; without one, a printer is made from the chosen
    // name.
    if (!Printer) Printer = MakePrinter(PrinterName);
    if (BackgroundPrinting) {
        // The preview stays usable while the pages go to the printer.
        TPrintJob* Job = TPrintJob::Start(std::move(Pages), std::move(Printer), Order);
        connect(Job, &TPrintJob::Finished, this, [this](bool Ok, const QString& Message) {
            if (!Ok) ShowError(FTexts, Message);
        });
        FJobs.emplace_back(Job);
        SetBusy(false);
        return;
    }
    const bool Ok = PrintPages(Pages, *Printer, Order, &Error);
    SetBusy(false);
    if (!Ok) ShowError(FTexts, Error);
}

}  // namespace zeth
