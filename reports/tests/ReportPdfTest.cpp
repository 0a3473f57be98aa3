// The report as a PDF file and on a printer, checked with poppler-utils: page count and A4 paper,
// the embedded Liberation Sans, searchable Greek letters and formula numbers, the page number and
// page count on every page, and a page list printed through a printer in PDF mode.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "platform/tests/TestEnvironment.h"
#include "reports/ReportPages.h"
#include "reports/ReportPrinting.h"
#include "reports/tests/SyntheticReport.h"

namespace zeth {
namespace {

using test::SyntheticReport;

// Runs a command-line tool and returns its standard output. If the tool doesn't finish within 30 s
// or exits with a non-zero code, a non-fatal failure is recorded with its error output and an
// empty string is returned, so the callers' checks fail instead of the run stopping.
QString RunTool(const QString& Program, const QStringList& Arguments) {
    QProcess Process;
    Process.start(Program, Arguments);
    if (!Process.waitForFinished(30000) || Process.exitCode() != 0) {
        ADD_FAILURE() << Program.toStdString() << " failed: " << Process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(Process.readAllStandardOutput());
}

// Reads the count from pdfinfo's "Pages:" line. It returns -1 when the line is missing, including
// when pdfinfo failed and gave an empty string.
int PdfPages(const QString& File) {
    const auto Match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool("pdfinfo", {File}));
    return Match.hasMatch() ? Match.captured(1).toInt() : -1;
}

class ReportPdf : public ::testing::Test {
  protected:
    // Joins a file name onto the temporary folder, so every test writes only inside its own
    // folder.
    QString Path(const QString& Name) const {
        return QDir(QString::fromStdString(FDir.dir())).filePath(Name);
    }
    // Each test gets a fresh temporary folder that lives as long as the fixture.
    test::TempDir FDir;
};

TEST_F(ReportPdf, TextFontsAndPageNumbersAreRealText) {
    SyntheticReport S;
    S.Fill(5, 3, 6);
    const TReportPages Pages = S.Report.Generate(TDeviceKind::PDF);
    // More than one page is needed so the per-page header check below compares different numbers.
    ASSERT_GT(Pages.Count(), 1);
    // The umlaut and the Greek letter in the file name check that non-ASCII paths can be written.
    const QString File = Path(QString::fromUtf8("Prüfbericht γ.pdf"));
    QString Error;
    ASSERT_TRUE(WritePdfFile(Pages, File, &Error)) << Error.toStdString();

    const QString Info = RunTool("pdfinfo", {File});
    EXPECT_EQ(PdfPages(File), Pages.Count());
    EXPECT_TRUE(Info.contains(QStringLiteral("(A4)"))) << Info.toStdString();

    const QString Fonts = RunTool("pdffonts", {File});
    bool Embedded = false;
    // A pdffonts line that names Liberation Sans and has a " yes " column is taken as the embedded
    // font.
    for (const QString& Line : Fonts.split(QLatin1Char('\n')))
        if (Line.contains(QStringLiteral("LiberationSans")) && Line.contains(QStringLiteral(" yes ")))
            Embedded = true;
    EXPECT_TRUE(Embedded) << Fonts.toStdString();

    const QString Text = RunTool("pdftotext", {"-layout", File, "-"});
    EXPECT_TRUE(Text.contains(QString::fromUtf8("σ"))) << "Greek sigma of the proof symbols";
    EXPECT_TRUE(Text.contains(QString::fromUtf8("γ")));
    EXPECT_TRUE(Text.contains(QStringLiteral("1,5*7 = 10.50 kN")));
    // pdftotext separates pages with form feeds. Skipping empty parts drops the one after the last
    // page.
    const QStringList PageTexts = Text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(PageTexts.size(), Pages.Count());
    for (int I = 0; I < Pages.Count(); ++I) {
        // Page I + 1 must show its number and the total in the form "n von N", matched as whole
        // words so that 1 cannot match inside 11.
        const QRegularExpression Header(
            QStringLiteral("\\b%1\\s+von\\s+%2\\b").arg(I + 1).arg(Pages.Count()));
        EXPECT_TRUE(Header.match(PageTexts[I]).hasMatch()) << "page " << I + 1;
    }
}

TEST_F(ReportPdf, FailedExportLeavesNoFileAndKeepsTheOldOne) {
    SyntheticReport S;
    S.Fill(1, 1, 1);
    const TReportPages Pages = S.Report.Generate(TDeviceKind::PDF);
    // A folder where the file should be: the write fails and the folder stays as it was.
    const QString Folder = Path(QStringLiteral("taken.pdf"));
    // The folder gets content so that the check afterwards shows the failed write neither replaced
    // nor emptied it.
    ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("/inside")));
    QString Error;
    EXPECT_FALSE(WritePdfFile(Pages, Folder, &Error));
    // The failure must come with a message for the caller.
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_TRUE(QDir(Folder + QStringLiteral("/inside")).exists());
    // A parent that is a file: nothing is written anywhere.
    QFile Plain(Path(QStringLiteral("plain")));
    ASSERT_TRUE(Plain.open(QIODevice::WriteOnly));
    Plain.write("x");
    Plain.close();
    EXPECT_FALSE(WritePdfFile(Pages, Path(QStringLiteral("plain/report.pdf")), &Error));
    // Only regular files are listed, so the taken.pdf folder doesn't count. The list proves that
    // no partial or temporary file was left next to plain.
    EXPECT_EQ(QDir(QString::fromStdString(FDir.dir())).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain")});
}

TEST_F(ReportPdf, PrinterGetsTheListedPagesAndCopies) {
    SyntheticReport S;
    S.Fill(6, 3, 6);
    const TReportPages Pages = S.Report.Generate(TDeviceKind::Printer);
    ASSERT_GE(Pages.Count(), 3);
    TPageRequest Request;
    Request.PageSetting = psPageList;
    Request.PageList = ParsePageList(QStringLiteral("2-3"));
    // For a page list "2-3" on a report of at least three pages, the selection is pages 2 and 3.
    const std::vector<int> Selected = SelectPages(Request, Pages.Count());
    EXPECT_EQ(Selected, (std::vector<int>{2, 3}));

    QPrinter Printer(QPrinter::HighResolution);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    const QString File = Path(QStringLiteral("printed.pdf"));
    Printer.setOutputFileName(File);
    QString Error;
    // One collated copy prints pages 2 and 3 once each, so the PDF printer writes two pages.
    ASSERT_TRUE(PrintPages(Pages, Printer, PrintOrder(Selected, 1, true), &Error)) << Error.toStdString();
    EXPECT_EQ(PdfPages(File), 2);
    const QStringList Printed =
        RunTool("pdftotext", {"-layout", File, "-"}).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(Printed.size(), 2);
    // The first printed sheet keeps its page number 2 from the report instead of being renumbered
    // to 1.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b2\\s+von\\b")).match(Printed[0]).hasMatch());

    // Two uncollated copies of pages 2 and 3: 2, 2, 3, 3.
    QPrinter Copies(QPrinter::HighResolution);
    Copies.setOutputFormat(QPrinter::PdfFormat);
    Copies.setOutputFileName(Path(QStringLiteral("copies.pdf")));
    // Uncollated copies repeat each page before moving on, giving 2, 2, 3, 3 and thus four pages.
    ASSERT_TRUE(PrintPages(Pages, Copies, PrintOrder(Selected, 2, false), &Error));
    EXPECT_EQ(PdfPages(Path(QStringLiteral("copies.pdf"))), 4);
}

// A heading near the foot of a page: a filler leaves Room millimetres, then a chapter heading
// (7 mm), a group designation (5 mm) before its rows, and the rows: one line of 6 mm that may not
// be cut, or a memo of five lines that may be cut between lines.
struct TKeepCase {
    // This is the name the parameterised test is reported under.
    const char* Name;
    bool Keep;
    bool MemoRows;
    // This is the height in millimetres left below the filler on page 1.
    double Room;
    // These are the expected page numbers for each text. For a single row, FirstRowPage and
    // LastRowPage are equal.
    int HeadingPage, DesignationPage, FirstRowPage, LastRowPage;
};

class HeadingAtPageFoot : public ReportPdf, public ::testing::WithParamInterface<TKeepCase> {};

TEST_P(HeadingAtPageFoot, MovesWithWhatFollows) {
    const TKeepCase& Case = GetParam();
    TReport Report;
    // This is the printable height of a page, from which the filler's height is derived.
    const double Body = Report.PaperHeight - Report.MarginTop - Report.MarginBottom;
    auto AddText = [](TReportBand& Band, const char* Text, double Top, double Height) {
        auto* Label = Band.Add<TReportLabel>(QString::fromLatin1(Text));
        Label->Caption = QString::fromLatin1(Text);
        Label->Top = Top;
        Label->Width = 100.0;
        Label->Height = Height;
    };
    // The title band takes the whole body except Room, so exactly Room millimetres remain for the
    // chapter on page 1.
    Report.Title().Height = Body - Case.Room;
    // A fixed height stops the band from shrinking to its 5 mm label, which would leave far more
    // room than Room.
    Report.Title().DynamicHeight = false;
    AddText(Report.Title(), "Filler", 0.0, 5.0);
    auto* Chapter = Report.Detail().Add<TSubReport>(QStringLiteral("Chapter"));
    Chapter->Title().Height = 7.0;
    // Only when both heading and designation keep with what follows does the pair move to the next
    // page together with the rows.
    Chapter->Title().KeepWithNext = Case.Keep;
    AddText(Chapter->Title(), "Heading", 1.0, 5.0);
    TReportBand& Group = Chapter->Detail();
    Group.Height = 5.0;
    Group.KeepWithNext = Case.Keep;
    AddText(Group, "Designation", 0.0, 5.0);
    auto* Rows = Group.Add<TSubReport>(QStringLiteral("Rows"));
    // The rows start below the 5 mm designation within the group band.
    Rows->Top = 5.0;
    if (Case.MemoRows) {
        auto* Memo = Rows->Detail().Add<TReportMemoBox>(QStringLiteral("Memo"));
        Memo->Lines = {QStringLiteral("Line 1"), QStringLiteral("Line 2"), QStringLiteral("Line 3"),
                       QStringLiteral("Line 4"), QStringLiteral("Line 5")};
        Memo->Width = 100.0;
        // Five lines in a 4 mm box can only fit if the box grows and can be split between lines,
        // which the memo cases rely on.
        Memo->Height = 4.0;
        Rows->Detail().Height = 4.0;
    } else {
        Rows->Detail().Height = 6.0;
        // A fixed 6 mm row cannot be cut. With Room 14 there are 14 − 12 = 2 mm left after heading
        // and designation, so it has to go to page 2.
        Rows->Detail().DynamicHeight = false;
        AddText(Rows->Detail(), "Line 1", 0.5, 5.0);
    }

    const QString File = Path(QStringLiteral("keep.pdf"));
    ASSERT_TRUE(WritePdfFile(Report.Generate(TDeviceKind::PDF), File));
    const int Count = PdfPages(File);
    // Searches page by page with pdftotext and returns the first page containing the text, or 0 if
    // none does.
    auto PageOf = [&](const QString& Text) {
        for (int Page = 1; Page <= Count; ++Page) {
            const QString Number = QString::number(Page);
            if (RunTool("pdftotext", {"-f", Number, "-l", Number, "-layout", File, "-"}).contains(Text))
                return Page;
        }
        return 0;
    };
    EXPECT_EQ(PageOf(QStringLiteral("Filler")), 1);
    EXPECT_EQ(PageOf(QStringLiteral("Heading")), Case.HeadingPage);
    EXPECT_EQ(PageOf(QStringLiteral("Designation")), Case.DesignationPage);
    EXPECT_EQ(PageOf(QStringLiteral("Line 1")), Case.FirstRowPage);
    if (Case.MemoRows) {
        EXPECT_EQ(PageOf(QStringLiteral("Line 5")), Case.LastRowPage);
    }
}

// Heading + designation take 12 mm; a memo line about 4 mm.
INSTANTIATE_TEST_SUITE_P(
    Report, HeadingAtPageFoot,
    ::testing::Values(TKeepCase{"AloneWithoutKeep", false, false, 14.0, 1, 1, 2, 2},
                      TKeepCase{"MovesWithTheRow", true, false, 14.0, 2, 2, 2, 2},
                      TKeepCase{"StaysWhenTheRowFits", true, false, 20.0, 1, 1, 1, 1},
                      TKeepCase{"StaysWithTheMemosFirstLines", true, true, 18.0, 1, 1, 1, 2},
                      TKeepCase{"MovesWhenNoMemoLineFits", true, true, 14.0, 2, 2, 2, 2}),
    [](const ::testing::TestParamInfo<TKeepCase>& Info) { return std::string(Info.param.Name); });

TEST(PageRequests, ListsRangesAndOddEvenPages) {
    EXPECT_EQ(ParsePageList(QStringLiteral("1,3,5-8")), (std::vector<int>{1, 3, 5, 6, 7, 8}));
    // A reversed range is read as 5 to 7, and "x", 0 and the empty entry are dropped. The entries
    // keep their written order, so 2 comes last.
    EXPECT_EQ(ParsePageList(QStringLiteral(" 7 - 5 ,x,0,,2")), (std::vector<int>{5, 6, 7, 2}));
    // Text, a lone dash and a range with two dashes yield nothing.
    EXPECT_TRUE(ParsePageList(QStringLiteral("abc, -, 1-2-3")).empty());
    EXPECT_EQ(JoinPageList({5, 12}, QLatin1Char('-')), QStringLiteral("5-12"));
    EXPECT_EQ(JoinPageList({1, 3, 5}, QLatin1Char(',')), QStringLiteral("1,3,5"));
    // Collated copies repeat the whole selection in order.
    EXPECT_EQ(PrintOrder({1, 2}, 2, true), (std::vector<int>{1, 2, 1, 2}));

    TPageRequest Request;
    // A default request selects every page.
    EXPECT_EQ(SelectPages(Request, 3), (std::vector<int>{1, 2, 3}));
    Request.PageRange = prEvenPages;
    EXPECT_EQ(SelectPages(Request, 5), (std::vector<int>{2, 4}));
    Request.PageRange = prOddPages;
    Request.PageSetting = psPageList;
    Request.PageList = {9, 1, 2, 3};
    // A page list is cut to the page count, dropping 9, and filtered by the odd-page setting,
    // dropping 2.
    EXPECT_EQ(SelectPages(Request, 5), (std::vector<int>{1, 3}));
    Request.PageRange = prAll;
    Request.PageSetting = psPageRange;
    Request.PageList = {4, 99};
    // A range running past the last page ends at page 5.
    EXPECT_EQ(SelectPages(Request, 5), (std::vector<int>{4, 5}));
    Request.PageSetting = psSinglePage;
    Request.CurrentPage = 2;
    // Single-page mode takes the current page.
    EXPECT_EQ(SelectPages(Request, 5), (std::vector<int>{2}));
}

}  // namespace
}  // namespace zeth
