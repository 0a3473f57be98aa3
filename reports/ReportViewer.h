// The report viewer: generates a report for the screen and shows one page at a time on a grey
// background, at the zoom of a whole page, the page width, 100 % or any percentage, with scroll
// bars. It prints the report through the print dialog (on a worker thread when asked to) and
// reports its page changes and busy state.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

#include <vector>

#include "reports/Report.h"
#include "reports/ReportPages.h"

namespace zeth {

class TGetResources;
class TPrintJob;

enum TZoomSetting { zsWholePage = 0, zsPageWidth = 1, zs100Percent = 2, zsPercentage = 3 };

class TReportViewer : public QAbstractScrollArea {
    Q_OBJECT

  public:
    // Texts: the captions and messages of the viewer and its print dialog; it outlives the viewer.
    explicit TReportViewer(const TGetResources& Texts, QWidget* Parent = nullptr);
    ~TReportViewer() override;

    TReport* Report() const { return FReport; }
    void SetReport(TReport* Report);

    // Generates the report on the screen device and shows its first page; the busy state is on
    // meanwhile. Passes on what the generation throws (the pages shown before stay).
    void PrintToDevices();
    const TReportPages& Pages() const { return FPages; }
    int PageCount() const { return FPages.Count(); }
    // The page shown, from 1 (0 without pages).
    int AbsolutePageNo() const { return FPage; }

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Shows page Number, or the nearest page that exists.
    void GotoPage(int Number);

    TZoomSetting ZoomSetting() const { return FZoomSetting; }
    void SetZoomSetting(TZoomSetting Setting);
    // The zoom in use in percent (for the fitting settings, what the fit gives).
    int ZoomPercentage() const;
    // A zoom of its own; 0 or less counts as 100, above 1000 as 1000.
    void SetZoomPercentage(int Percent);

    bool Busy() const { return FBusy; }
    // Shows the print dialog and prints what the user chose: to a printer (in the background when
    // asked) or into a PDF file when the report allows it. Problems are shown in message boxes.
    void Print();
    // Waits for every background print this viewer started.
    void WaitForPrintJobs();

    // The settings the print dialog starts with next time.
    QString PrinterName = QStringLiteral("Default");
    int Copies = 1;
    bool Collation = true;
    bool BackgroundPrinting = false;

  signals:
    void PageChanged();
    void PrintStateChanged(bool Busy);

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private:
    double Zoom() const;
    QSize PageSizePixels(double ZoomPercent) const;
    void UpdateScrollBars();
    void SetBusy(bool Busy);
    void ShowPage(int Number);

    const TGetResources& FTexts;
    TReport* FReport = nullptr;
    TReportPages FPages;
    int FPage = 0;
    TZoomSetting FZoomSetting = zsWholePage;
    int FZoomPercentage = 100;
    bool FBusy = false;
    std::vector<QPointer<TPrintJob>> FJobs;
};

}  // namespace zeth
