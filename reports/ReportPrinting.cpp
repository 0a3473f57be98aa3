/*
 * Turns a print request into page numbers, lists printers and opens one by name, and prints on a
 * worker thread. AvailablePrinters and MakePrinter consult function-local hooks that tests may
 * replace and fall back to the system's printers when a hook is empty. A started job owns its
 * pages and printer, prints on its own QThread and reports back through a queued connection before
 * deleting itself.
 */
#include "reports/ReportPrinting.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>

#include "reports/ReportPipeline.h"

namespace zeth {

namespace {

// Upper bound for a parsed page number; larger numbers are clamped to it rather than rejected.
constexpr int HighestPage = 99999;

TPrinterListSource& PrinterListSource() {
    static TPrinterListSource Source;
    return Source;
}

TPrinterFactory& PrinterFactory() {
    static TPrinterFactory Factory;
    return Factory;
}

// Counts jobs started and not yet reported; atomic so Running may read it from any thread.
std::atomic<int> RunningJobs{0};

// A page number of the list: digits only.
bool ParsePage(const QString& Text, int& Page) {
    const QString Trimmed = Text.trimmed();
    // At most 9 digits keeps toInt within int range before the clamp, so "123456789" becomes
    // 99999.
    if (Trimmed.isEmpty() || Trimmed.size() > 9) return false;
    for (const QChar C : Trimmed)
        if (!C.isDigit()) return false;
    Page = std::min(Trimmed.toInt(), HighestPage);
    // "0" or "000" gives 0 and is rejected.
    return Page >= 1;
}

}  // namespace

std::vector<int> ParsePageList(const QString& Text) {
    std::vector<int> Pages;
    for (const QString& Part : Text.split(QLatin1Char(','))) {
        const QStringList Ends = Part.split(QLatin1Char('-'));
        int First = 0, Last = 0;
        // No dash means one page and one dash means a range; parts such as "7-" or "1-2-3" add
        // nothing, and duplicates and order are kept, so "3,1,3" yields 3,1,3.
        if (Ends.size() == 1 && ParsePage(Ends[0], First)) {
            Pages.push_back(First);
        } else if (Ends.size() == 2 && ParsePage(Ends[0], First) && ParsePage(Ends[1], Last)) {
            // A reversed range is listed ascending: "9-7" gives 7,8,9.
            if (First > Last) std::swap(First, Last);
            for (int Page = First; Page <= Last; ++Page) Pages.push_back(Page);
        }
    }
    return Pages;
}

QString JoinPageList(const std::vector<int>& Pages, QChar Separator) {
    QStringList Parts;
    for (const int Page : Pages) Parts << QString::number(Page);
    return Parts.join(Separator);
}

std::vector<int> SelectPages(const TPageRequest& Request, int PageCount) {
    std::vector<int> Candidates;
    switch (Request.PageSetting) {
        case psAll:
            for (int Page = 1; Page <= PageCount; ++Page) Candidates.push_back(Page);
            break;
        case psPageList:
            Candidates = Request.PageList;
            break;
        case psSinglePage:
            Candidates = {Request.CurrentPage};
            break;
        case psFirstPage:
            Candidates = {1};
            break;
        case psLastPage:
            Candidates = {PageCount};
            break;
        case psPageRange:
            // Only the lowest and highest listed pages count, so {8,3} with PageCount 5 gives
            // 3,4,5; an empty list selects nothing.
            if (!Request.PageList.empty()) {
                const auto [Low, High] =
                    std::minmax_element(Request.PageList.begin(), Request.PageList.end());
                for (int Page = *Low; Page <= std::min(*High, PageCount); ++Page) Candidates.push_back(Page);
            }
            break;
    }
    std::vector<int> Result;
    for (const int Page : Candidates) {
        // Drops pages outside the report, such as psLastPage's 0 for an empty report; psAll with
        // prEvenPages on 5 pages leaves 2 and 4.
        if (Page < 1 || Page > PageCount) continue;
        if (Request.PageRange == prOddPages && Page % 2 == 0) continue;
        if (Request.PageRange == prEvenPages && Page % 2 != 0) continue;
        Result.push_back(Page);
    }
    return Result;
}

TPrinterListSource SetPrinterListSource(TPrinterListSource Source) {
    return std::exchange(PrinterListSource(), std::move(Source));
}

std::vector<TPrinterEntry> AvailablePrinters() {
    // A non-empty source replaces the system query entirely.
    if (PrinterListSource()) return PrinterListSource()();
    std::vector<TPrinterEntry> Result;
    for (const QPrinterInfo& Info : QPrinterInfo::availablePrinters()) {
        TPrinterEntry Entry;
        Entry.Name = Info.printerName();
        Entry.IsDefault = Info.isDefault();
        Entry.IsRemote = Info.isRemote();
        Entry.Type = Info.makeAndModel();
        Entry.Location = Info.location();
        Result.push_back(std::move(Entry));
    }
    return Result;
}

TPrinterFactory SetPrinterFactory(TPrinterFactory Factory) {
    return std::exchange(PrinterFactory(), std::move(Factory));
}

std::unique_ptr<QPrinter> MakePrinter(const QString& PrinterName) {
    // A set factory decides everything, including resolution.
    if (PrinterFactory()) return PrinterFactory()(PrinterName);
    auto Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    Printer->setPrinterName(PrinterName);
    return Printer;
}

const std::vector<TFileDeviceType>& RegisteredFileDeviceTypes() {
    static const std::vector<TFileDeviceType> Types = {
        {QStringLiteral("PDF"), 11043047, QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"), false},
    };
    return Types;
}

TPrintJob::TPrintJob(TReportPages Pages, std::unique_ptr<QPrinter> Printer, std::vector<int> Order)
    : FPages(std::move(Pages)), FPrinter(std::move(Printer)), FOrder(std::move(Order)) {}

TPrintJob::~TPrintJob() {
    // Destroying a job blocks until its worker thread has returned.
    if (FThread != nullptr) {
        FThread->wait();
        delete FThread;
    }
}

TPrintJob* TPrintJob::Start(TReportPages Pages, std::unique_ptr<QPrinter> Printer, std::vector<int> Order) {
    auto* Job = new TPrintJob(std::move(Pages), std::move(Printer), std::move(Order));
    // Counted before the thread exists, so Running includes the job while it is being set up.
    ++RunningJobs;
    Job->FThread = QThread::create([Job] {
        try {
            Job->FOk = PrintPages(Job->FPages, *Job->FPrinter, Job->FOrder, &Job->FError);
        } catch (...) {
            Job->FOk = false;
            Job->FError = CurrentExceptionText();
        }
    });
    // Queued, so Report runs through the event loop of the thread the job lives in, not on the
    // worker.
    connect(Job->FThread, &QThread::finished, Job, &TPrintJob::Report, Qt::QueuedConnection);
    Job->FThread->start();
    return Job;
}

bool TPrintJob::Wait(unsigned long Milliseconds) {
    return FThread == nullptr || FThread->wait(Milliseconds);
}

int TPrintJob::Running() {
    return RunningJobs.load();
}

// Runs once per job after the worker finishes; deleteLater defers deletion until control returns
// to the event loop, so receivers of Finished still see a live sender.
void TPrintJob::Report() {
    --RunningJobs;
    emit Finished(FOk, FError);
    deleteLater();
}

}  // namespace zeth
