// Printing the laid-out report: which pages a request selects, the page-list syntax "1,3,5-12",
// the printers the system offers (replaceable for tests), the printer a name opens, the file types
// a report may be printed to, and printing on a worker thread.
#pragma once

#include <QObject>
#include <QString>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "reports/ReportPages.h"

class QPrinter;
class QThread;

namespace zeth {

enum TPageSetting {
    psAll = 0,
    psPageList = 1,
    psSinglePage = 2,
    psFirstPage = 3,
    psLastPage = 4,
    psPageRange = 5
};
enum TPageRangeType { prAll = 0, prOddPages = 1, prEvenPages = 2 };

// Which pages to print: the setting, odd or even pages, the page list (psPageList: the pages;
// psPageRange: first and last page) and the page shown when the request was made.
struct TPageRequest {
    TPageSetting PageSetting = psAll;
    TPageRangeType PageRange = prAll;
    std::vector<int> PageList;
    int CurrentPage = 1;
};

// The pages of "1,3,5-12": numbers and ranges separated by commas. A range written high-low is
// taken low-high; parts that are not numbers or ranges, and numbers below 1, are skipped; numbers
// above 99999 count as 99999.
std::vector<int> ParsePageList(const QString& Text);
// The page list joined by Separator ("," for a list, "-" for a range).
QString JoinPageList(const std::vector<int>& Pages, QChar Separator);
// The page numbers a request selects of a report of PageCount pages, in print order; pages beyond
// the end are dropped, then odd or even pages are kept as asked.
std::vector<int> SelectPages(const TPageRequest& Request, int PageCount);

// A printer as the print dialog lists it.
struct TPrinterEntry {
    QString Name;
    bool IsDefault = false;
    bool IsRemote = false;  // reached over the network
    QString Type;           // make and model
    QString Location;
};

using TPrinterListSource = std::function<std::vector<TPrinterEntry>()>;
// Replaces where the printer list comes from (tests); an empty source restores the system's
// printers. Returns the previous source.
TPrinterListSource SetPrinterListSource(TPrinterListSource Source);
std::vector<TPrinterEntry> AvailablePrinters();

using TPrinterFactory = std::function<std::unique_ptr<QPrinter>(const QString& PrinterName)>;
// Replaces how a printer is opened by name (tests print into a PDF file instead); an empty factory
// restores the system's printers. Returns the previous factory.
TPrinterFactory SetPrinterFactory(TPrinterFactory Factory);
std::unique_ptr<QPrinter> MakePrinter(const QString& PrinterName);

// A file type a report can be printed to: "PDF file" with the extension "pdf".
struct TFileDeviceType {
    QString DeviceName;
    int DescriptionTextId = 0;
    QString DefaultExtension;
    QString Filter;
    bool IsArchive = false;
};
const std::vector<TFileDeviceType>& RegisteredFileDeviceTypes();

// Prints pages on a worker thread: the pages and the printer belong to the job, which reports the
// outcome on the thread that started it and deletes itself after that.
class TPrintJob : public QObject {
    Q_OBJECT

  public:
    static TPrintJob* Start(TReportPages Pages, std::unique_ptr<QPrinter> Printer, std::vector<int> Order);
    ~TPrintJob() override;
    // Waits until the pages are printed (or Milliseconds have passed); true when done.
    bool Wait(unsigned long Milliseconds = ULONG_MAX);
    // Jobs started and not yet reported.
    static int Running();

  signals:
    void Finished(bool Ok, const QString& Error);

  private:
    TPrintJob(TReportPages Pages, std::unique_ptr<QPrinter> Printer, std::vector<int> Order);
    void Report();

    TReportPages FPages;
    std::unique_ptr<QPrinter> FPrinter;
    std::vector<int> FOrder;
    QThread* FThread = nullptr;
    bool FOk = false;
    QString FError;
};

}  // namespace zeth
