// The banded report: page setup in millimetres, a header and a footer on every page, a title
// before and a summary after the body, and a detail band printed once per record of the body's
// pipeline (once when it has none). Sub-reports sit in bands with bands of their own and their own
// pipelines, linked to a master for master-detail lists; a hidden sub-report takes no space.
//
// Generate lays the whole report out into pages of drawing elements before anything is painted,
// so every page knows the page count; the same pages are then painted to the screen, a printer or
// a PDF file (reports/ReportPages.h). Each generation is told its device and starts afresh.
#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

#include "project/TextLookup.h"
#include "reports/ReportComponents.h"
#include "reports/ReportPages.h"
#include "reports/ReportPipeline.h"

namespace zeth {

enum class TBandKind { Header, Title, Detail, Summary, Footer };

class TReportBand {
  public:
    explicit TReportBand(TBandKind Kind) : FKind(Kind) {}
    TReportBand(const TReportBand&) = delete;
    TReportBand& operator=(const TReportBand&) = delete;

    TBandKind Kind() const { return FKind; }
    // Designed height in millimetres. A dynamic band grows and shrinks with its content (stretched
    // memos, hidden components); header and footer always keep their height.
    double Height = 0.0;
    bool DynamicHeight = true;
    bool Visible = true;
    // A heading: what the band prints (before its last sub-report, if it has any) never stays alone
    // at the foot of a page but moves to the next page together with the start of what follows.
    bool KeepWithNext = false;
    // Called before each printing of the band (for a detail band, once per record).
    std::function<void()> BeforePrint;

    template <class T>
    T* Add(QString Name) {
        return FComponents.Add<T>(std::move(Name));
    }
    const TComponentList& Components() const { return FComponents; }
    TReportComponent* Find(const QString& Name) const { return FComponents.Find(Name); }

  private:
    TBandKind FKind;
    TComponentList FComponents;
};

// What a report and a sub-report have in common: title, detail and summary bands and the pipeline
// the detail band runs over.
class TReportBody {
  public:
    TReportBody() = default;
    TReportBody(const TReportBody&) = delete;
    TReportBody& operator=(const TReportBody&) = delete;

    TReportBand Title{TBandKind::Title};
    TReportBand Detail{TBandKind::Detail};
    TReportBand Summary{TBandKind::Summary};
    TDataPipeline* DataPipeline = nullptr;

    TReportComponent* Find(const QString& Name) const;
};

class TSubReport : public TReportComponent {
  public:
    explicit TSubReport(QString Name) : TReportComponent(std::move(Name)) {}

    TReportBody Body;
    TReportBand& Title() { return Body.Title; }
    TReportBand& Detail() { return Body.Detail; }
    TReportBand& Summary() { return Body.Summary; }
    void SetDataPipeline(TDataPipeline* Pipeline) { Body.DataPipeline = Pipeline; }

    bool IsSubReport() const override { return true; }
    TReportComponent* FindChild(const QString& Name) const override { return Body.Find(Name); }
    // A sub-report's bands print into the page flow, not into its band's block.
    void Emit(TLayoutBlock&, QPointF, double) const override {}
};

class TReport {
  public:
    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // Page setup in millimetres (A4 portrait by default).
    double PaperWidth = 210.0;
    double PaperHeight = 297.0;
    double MarginLeft = 22.0;
    double MarginRight = 20.0;
    double MarginTop = 15.0;
    double MarginBottom = 10.0;
    double BodyWidth() const { return PaperWidth - MarginLeft - MarginRight; }

    TReportBand Header{TBandKind::Header};
    TReportBand Footer{TBandKind::Footer};
    TReportBody Body;
    TReportBand& Title() { return Body.Title; }
    TReportBand& Detail() { return Body.Detail; }
    TReportBand& Summary() { return Body.Summary; }
    void SetDataPipeline(TDataPipeline* Pipeline) { Body.DataPipeline = Pipeline; }

    // Called before every generation (fill the rows here) and after it.
    std::function<void()> BeforePrint;
    std::function<void()> AfterPrint;
    // Whether the print dialog offers printing to a PDF file.
    bool AllowPrintToFile = false;
    // The texts of the page lines ("Page 3 of 12"); the English wording without.
    TTextLookup Texts;

    // The device of the generation running (or the last one).
    TDeviceKind DeviceType() const { return FDevice; }
    // Lays the whole report out for Device. Throws EReportError (missing font) and passes on what
    // the handlers throw.
    TReportPages Generate(TDeviceKind Device);

    // A component of this name in any band or sub-report; none when there is none.
    TReportComponent* FindComponent(const QString& Name) const;

  private:
    TDeviceKind FDevice = TDeviceKind::Screen;
};

}  // namespace zeth
