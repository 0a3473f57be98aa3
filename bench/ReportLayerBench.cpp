// Formula pictures, report generation with PDF writing, and painting a preview page. Runs on Qt's
// offscreen platform when no display is set.
#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "formula/FormelExpression.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPages.h"
#include "reports/tests/SyntheticReport.h"

namespace {

using zeth::bench::EnsureApplication;

// Ten masters with six details of ten proof rows each (600 formula rows) and a long memo: about
// thirty pages.
void FillThirtyPages(zeth::test::SyntheticReport& Report) {
    Report.Fill(10, 6, 10);
    for (int I = 0; I < 560; ++I)
        Report.SummaryMemo->Lines << QStringLiteral("Remark %1 on the design").arg(I);
}

void FormulaToPicture(benchmark::State& State) {
    EnsureApplication();
    const QString Formula = QStringLiteral(
        R"(= \#g\\{|M}*N\\{|Sd}*(1+\#a\\{|Exp})/(\#g\\{|G}*Q\\{|MP,K}) = 1,35*12,50*(1+0,25)/(1,50*3,20) = 4.39 kN)");
    zeth::TReportFont Font;
    for (auto _ : State)
        benchmark::DoNotOptimize(zeth::FormulaToPicture(Formula, QSize(257, 16), Font, true));
}
BENCHMARK(FormulaToPicture)->Unit(benchmark::kMicrosecond);

void ReportGenerateAndWritePdf(benchmark::State& State) {
    EnsureApplication();
    zeth::test::SyntheticReport Report;
    FillThirtyPages(Report);
    int Pages = 0;
    for (auto _ : State) {
        const zeth::TReportPages Generated = Report.Report.Generate(zeth::TDeviceKind::PDF);
        benchmark::DoNotOptimize(zeth::PdfBytes(Generated));
        Pages = Generated.Count();
    }
    State.counters["pages"] = Pages;
}
BENCHMARK(ReportGenerateAndWritePdf)->Unit(benchmark::kMillisecond);

void PreviewPageAt100Percent(benchmark::State& State) {
    EnsureApplication();
    zeth::test::SyntheticReport Report;
    FillThirtyPages(Report);
    const zeth::TReportPages Pages = Report.Report.Generate(zeth::TDeviceKind::Screen);
    for (auto _ : State) benchmark::DoNotOptimize(zeth::RenderPage(*Pages.Pages[0], 100.0));
}
BENCHMARK(PreviewPageAt100Percent)->Unit(benchmark::kMillisecond);

// One unbroken word of State.range(0) characters laid out in the 103.7 mm value column of the
// report's input tables (10 pt): what a long paste into a project's address becomes.
void LayoutLongWord(benchmark::State& State) {
    EnsureApplication();
    const QString Letters = QStringLiteral("Musterstraße12-14");
    QString Word;
    for (int64_t I = 0; I < State.range(0); ++I) Word += Letters[I % Letters.size()];
    const zeth::TReportFont Font;
    size_t Lines = 0;
    for (auto _ : State) Lines = zeth::LayoutText({Word}, Font, 103.7, true).size();
    State.counters["lines"] = double(Lines);
}
BENCHMARK(LayoutLongWord)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
