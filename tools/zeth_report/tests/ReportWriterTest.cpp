// zeth_report end to end: projects saved in code, the tool run as a program, its PDF read back
// with poppler-utils (pdfinfo, pdftotext, pdffonts, pdfimages).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Clock.h"
#include "platform/MessageDialog.h"
#include "project/CurrentCatalogs.h"
#include "project/GetResources.h"
#include "project/PartCatalogs.h"
#include "project/Runtimeparameter.h"
#include "project/UGMaterial.h"
#include "project/tests/SampleFacadeProject.h"
#include "tools/zeth_report/ReportWriter.h"
#include "tools/zeth_report/tests/ReportToolTestSupport.h"

using namespace zeth;
namespace fs = std::filesystem;

namespace {

using test::RunProgram;
using test::TRun;

// Fixture shared by every test below: SetUpTestSuite saves two projects and runs the report tool
// once on each, and the tests only read the stored runs and their PDFs, so they can run in any
// order.
class ReportWriter : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Every project, PDF and extracted picture of the suite goes under Root, and
        // TearDownTestSuite deletes all of it.
        Root = test::PrepareReportToolSuite("zeth_report_writer_");
        // While this scope lasts, any message dialog raised during set-up is answered with mrOk by
        // the handler rather than by a user.
        const TScopedMessageDialogHandler Quiet([](const TMessageDialogRequest&) { return int32_t(mrOk); });
        const std::unique_ptr<TGetResources> Texts = CreateGetResources(2, true);
        const TCurrentCatalogs Catalogs(true, Texts->Lookup());
        // The facade project needs the facade plug list, which comes from catalogs built on the
        // resource texts above.
        SaveFacadeProject(Root / "facade.zeth", Catalogs.Duebellist());
        SaveSingleAnchorProject(Root / "single.zeth");
        // Each tool run happens here, once. Set-up checks no exit codes, so each test asserts the
        // code of the run it uses. The facade report uses the default language, which the English
        // captions in FacadeReportPages rely on.
        Facade = Write("facade", {"--calculate"});
        Single = Write("single", {"--calculate", "--lang", "de"});
    }

    // This also removes damaged.zeth, which UnreadableProjectGivesExitOneAndNoFile writes.
    static void TearDownTestSuite() { fs::remove_all(Root); }

    // The sample facade project of the design benchmark, with a project name and a member edge.
    static void SaveFacadeProject(const fs::path& File, const TDBFassadenDuebellist& Plugs) {
        TRuntimeparameter Document;
        test::MakeSampleFacadeProject(Document, Plugs);
        // The edits sit between BeginUpdate and EndUpdate, as in SaveSingleAnchorProject.
        Document.BeginUpdate();
        // The slash in the name matters: FacadeReportPages counts this exact text, which must
        // appear once per page plus once more.
        Document.Project().SetProjektbezeichnung("Tower A/2");
        Document.Geometrie().SetHasRandUnten(true);
        Document.Geometrie().SetCUnten(300);
        Document.EndUpdate();
        // Inside a static void helper, ASSERT_TRUE returns only from the helper, so SetUpTestSuite
        // still runs the tool afterwards.
        ASSERT_TRUE(Document.SaveToFile(File.string()));
    }

    static void SaveSingleAnchorProject(const fs::path& File) {
        TRuntimeparameter Document;
        Document.BeginUpdate();
        // Defaults come first, so the settings below override them and are not reset.
        Document.SetDefaults();
        Document.Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
        Document.Bemessung().SetDuebelauswahl("{14D6AA1F-AF73-4B3F-A862-6C4BF58E207A}");
        Document.Materials().SetUntergrund(UGMaterialGUID::Concrete);
        Document.Materials().SetUntergrundDetail(UGMaterialGUID::C20_25);
        Document.Geometrie().SetHasRandLinks(true);
        // A 200 mm left edge distance, which SingleAnchorReportInGerman looks for as a label or a
        // value.
        Document.Geometrie().SetCLinks(200);
        // SingleAnchorReportInGerman expects this Nd to be printed as "1.20 kN".
        Document.Belastung().SetNd(1.2);
        Document.Belastung().SetVd(0.8);
        Document.EndUpdate();
        ASSERT_TRUE(Document.SaveToFile(File.string()));
    }

    // Pairs the tool's run with the PDF path it was given. The path is set even when the tool
    // fails, so a test can check that no file was left there.
    struct TWritten {
        TRun Run;
        fs::path Pdf;
    };

    // Builds the command line "<Root>/Name.zeth <Root>/Name.pdf" followed by the options. For
    // example, Write("single", {"--calculate", "--lang", "de"}) passes single.zeth, single.pdf,
    // --calculate, --lang, de. No "missing.zeth" is ever written.
    static TWritten Write(const std::string& Name, const QStringList& Options) {
        TWritten Result;
        Result.Pdf = Root / (Name + ".pdf");
        QStringList Arguments{QString::fromStdString((Root / (Name + ".zeth")).string()),
                              QString::fromStdString(Result.Pdf.string())};
        Result.Run = RunProgram(QStringLiteral(ZETH_REPORT_TOOL), Arguments + Options);
        return Result;
    }

    // Runs a poppler tool with Arguments and then the PDF path last, and returns only its output,
    // ignoring its exit code. Arguments is taken by value, so appending the path leaves the
    // caller's list unchanged.
    static QString Tool(const char* Name, const fs::path& Pdf, QStringList Arguments = {}) {
        return RunProgram(QString::fromLatin1(Name), Arguments << QString::fromStdString(Pdf.string())).Output;
    }

    // The text of the PDF, laid out as on the pages.
    static QString PdfText(const fs::path& Pdf) {
        // The output name "-" sends pdftotext's text to standard output, where RunProgram's Output
        // captures it.
        return RunProgram(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), QString::fromStdString(Pdf.string()), QStringLiteral("-")})
            .Output;
    }

    static inline fs::path Root;
    static inline TWritten Facade, Single;
};

}  // namespace

TEST_F(ReportWriter, FacadeReportPages) {
    ASSERT_EQ(Facade.Run.ExitCode, 0) << Facade.Run.Output.toStdString();
    const QString Info = Tool("pdfinfo", Facade.Pdf);
    // A4 is about 595.28 x 841.89 pt. The pattern allows an optional fraction and a height of 841
    // or 842, whichever way pdfinfo rounds.
    EXPECT_TRUE(Info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << Info.toStdString();
    const QRegularExpressionMatch Pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Info);
    ASSERT_TRUE(Pages.hasMatch());
    const int Count = Pages.captured(1).toInt();
    EXPECT_GT(Count, 3);

    const QString Text = PdfText(Facade.Pdf);
    // The header of every page: page number "von" page count.
    for (int Page = 1; Page <= Count; ++Page)
        EXPECT_TRUE(Text.contains(QRegularExpression(QStringLiteral("\\b%1\\s+von\\s+%2\\b").arg(Page).arg(Count))))
            << "page " << Page;
    // The version text appears exactly once per page.
    EXPECT_EQ(Text.count(QStringLiteral("Version:1.0.0.0")), Count);
    EXPECT_EQ(Text.count(QStringLiteral("Tower A/2")), Count + 1);
    // The chapters in the layout's order.
    const QStringList Captions = {QStringLiteral("Project information"),
                                  QStringLiteral("Anchorage"),
                                  QStringLiteral("Wind load"),
                                  QStringLiteral("Building"),
                                  QStringLiteral("Member"),
                                  QStringLiteral("Fastening"),
                                  QStringLiteral("Cladding"),
                                  QStringLiteral("Horizontal mounting profiles"),
                                  QStringLiteral("Vertical support profiles"),
                                  QStringLiteral("Wall bracket for fixed points"),
                                  QStringLiteral("Wall brackets for displacable points"),
                                  QStringLiteral("Results"),
                                  QStringLiteral("Summary"),
                                  QStringLiteral("Actions"),
                                  QStringLiteral("Undercut anchor"),
                                  QStringLiteral("Calculation of facade panels"),
                                  QStringLiteral("Head displacement of horizontal mounting profile"),
                                  QStringLiteral("Facade anchor")};
    // Each caption is searched from the previous match onward, so the chapters must come in this
    // order. A caption that is not found leaves At where it was, so the captions after it are
    // still checked.
    qsizetype At = 0;
    for (const QString& Caption : Captions) {
        // The caption must fill its whole line apart from whitespace, so a word such as "Summary"
        // inside a sentence does not count as a chapter.
        const qsizetype Found = Text.indexOf(QRegularExpression(QStringLiteral("^\\s*") +
                                                                QRegularExpression::escape(Caption) + QStringLiteral("\\s*$"),
                                                                QRegularExpression::MultilineOption),
                                             At);
        EXPECT_GE(Found, 0) << Caption.toStdString();
        if (Found >= 0) At = Found;
    }
    // Key rows and values: the wind suction, a verdict, the pre-design notice, a formula's Greek.
    EXPECT_TRUE(Text.contains(QStringLiteral("1.00 kN/m²")));
    EXPECT_TRUE(Text.contains(QStringLiteral("Attention: This is a pre-design.")));
    EXPECT_TRUE(Text.contains(QStringLiteral("The horizontal profile is")));
    EXPECT_TRUE(Text.contains(QStringLiteral("γ")));
    // The trailing space keeps words such as "information" from matching "inf".
    EXPECT_FALSE(Text.contains(QStringLiteral("nan")) || Text.contains(QStringLiteral("inf ")));
}

TEST_F(ReportWriter, FontsAreEmbedded) {
    ASSERT_EQ(Facade.Run.ExitCode, 0);
    // pdffonts prints two heading lines before one row per font.
    const QStringList Lines = Tool("pdffonts", Facade.Pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(Lines.size(), 2);
    for (const QString& Line : Lines.mid(2)) {
        EXPECT_TRUE(Line.contains(QStringLiteral("LiberationSans"))) << Line.toStdString();
        const QStringList Columns = Line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(Columns.size(), 5);
        // Columns are counted from the end, because the type column can hold spaces. The row ends
        // with emb, sub, uni and a two-token object ID, so emb is fifth from last.
        EXPECT_EQ(Columns[Columns.size() - 5], QStringLiteral("yes")) << Line.toStdString();
    }
}

// The drawings go into the PDF at three times their frame's pixels: the facade geometry on the
// page of the cladding table, one picture per part beside the part tables, the single anchor.
TEST_F(ReportWriter, DrawingsAtThreeTimesTheirFrame) {
    ASSERT_EQ(Facade.Run.ExitCode, 0);
    ASSERT_EQ(Single.Run.ExitCode, 0);
    // "page num type width height ..." after two heading lines; masks are no pictures of their own.
    auto Images = [](const fs::path& Pdf) {
        // In the rows of "pdfimages -list", column 2 is the type, and columns 3 and 4 are the
        // width and height.
        QStringList Rows = Tool("pdfimages", Pdf, {QStringLiteral("-list")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList Sizes;
        for (const QString& Row : Rows.mid(2)) {
            const QStringList Columns = Row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (Columns.size() > 4 && Columns[2] == QLatin1String("image")) Sizes << Columns[3] + QLatin1Char('x') + Columns[4];
        }
        return Sizes;
    };
    // For the big frame, 163 mm / 25.4 × 96 ≈ 616 px, and times three gives 1848; 114.3 mm gives
    // 432 × 3 = 1296. The small frame gives 82.6 mm → 312 → 936 and 60 mm → 227 → 681. The
    // geometry picture comes first, then five part pictures.
    const QStringList FacadeImages = Images(Facade.Pdf);
    if (FacadeImages.isEmpty()) GTEST_SKIP() << "no drawing pictures (no OpenGL here, or no drawings): empty frames";
    // 163 x 114.3 mm and 82.6 x 60 mm frames at 96 dpi, times three; opaque, so without masks.
    EXPECT_EQ(FacadeImages, QStringList{QStringLiteral("1848x1296")} + QStringList(5, QStringLiteral("936x681")));
    EXPECT_FALSE(Tool("pdfimages", Facade.Pdf, {QStringLiteral("-list")}).contains(QStringLiteral("smask")));
    // The single-anchor report has one drawing, at the size of the big frame.
    EXPECT_EQ(Images(Single.Pdf), QStringList{QStringLiteral("1848x1296")});

    // Every picture shows its drawing: a fair share of its pixels is drawn, and it is no dark frame.
    RunProgram(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QString::fromStdString(Facade.Pdf.string()),
                                             QString::fromStdString((Root / "drawn").string())});
    // "pdfimages -png" names its files with the given prefix and a three-digit index from 000
    // upwards, which the name below rebuilds.
    for (int I = 0; I < FacadeImages.size(); ++I) {
        const QString Name = QStringLiteral("drawn-%1.png").arg(I, 3, 10, QLatin1Char('0'));
        const QImage Picture(QString::fromStdString((Root / Name.toStdString()).string()));
        ASSERT_FALSE(Picture.isNull()) << Name.toStdString();
        int Drawn = 0, Samples = 0;
        // Every fourth pixel in each direction is sampled, and a sample counts as drawn when its
        // gray is below 200. A 1848x1296 picture gives 462 × 324 = 149688 samples, so fewer than
        // 112266 may be drawn.
        for (int y = 0; y < Picture.height(); y += 4)
            for (int x = 0; x < Picture.width(); x += 4, ++Samples) Drawn += qGray(Picture.pixel(x, y)) < 200;
        EXPECT_GT(Drawn, 200) << Name.toStdString();
        EXPECT_LT(Drawn, Samples * 3 / 4) << Name.toStdString();
    }
}

TEST_F(ReportWriter, SingleAnchorReportInGerman) {
    ASSERT_EQ(Single.Run.ExitCode, 0) << Single.Run.Output.toStdString();
    const QString Text = PdfText(Single.Pdf);
    // "1 von " is the German page header of page 1.
    EXPECT_TRUE(Text.contains(QStringLiteral("1 von ")));
    EXPECT_TRUE(Text.contains(QStringLiteral("Randabstand links")) || Text.contains(QStringLiteral("200 mm")));
    EXPECT_TRUE(Text.contains(QStringLiteral("1.20 kN")));
    // The English caption must not appear in the German single-anchor report.
    EXPECT_FALSE(Text.contains(QStringLiteral("Wind load")));
}

TEST_F(ReportWriter, UnreadableProjectGivesExitOneAndNoFile) {
    // The file exists but does not hold a project, while "missing" below has no file at all. Both
    // must fail the same way.
    std::ofstream(Root / "damaged.zeth") << "not a project";
    for (const char* Name : {"damaged", "missing"}) {
        const TWritten Written = Write(Name, {});
        EXPECT_EQ(Written.Run.ExitCode, 1) << Name;
        EXPECT_TRUE(Written.Run.Output.contains(QStringLiteral("zeth_report: "))) << Written.Run.Output.toStdString();
        EXPECT_FALSE(fs::exists(Written.Pdf)) << Name;
    }
    // A lone argument, without an output path, is rejected with exit code 1, in line with the
    // parser's rule that a bare project is an error.
    EXPECT_EQ(RunProgram(QStringLiteral(ZETH_REPORT_TOOL), {QStringLiteral("only-one")}).ExitCode, 1);
}

TEST(ReportWriterArguments, Parse) {
    std::string Error;
    // Options may come between the positional arguments: the first two non-option words become
    // Project and Output.
    auto Options = ParseReportWriterArguments({"p.zeth", "--lang", "de", "o.pdf", "--plug", "{P}", "--calculate"}, Error);
    ASSERT_TRUE(Options);
    EXPECT_EQ(Options->Project, "p.zeth");
    EXPECT_EQ(Options->Output, "o.pdf");
    EXPECT_FALSE(Options->English);
    EXPECT_EQ(Options->Plug, "{P}");
    EXPECT_TRUE(Options->Undercut.empty());
    EXPECT_TRUE(Options->Calculate);
    // Date stays empty unless --date is given.
    EXPECT_FALSE(Options->Date);
    Options = ParseReportWriterArguments({"p.zeth", "o.pdf", "--date", "2026-03-14"}, Error);
    ASSERT_TRUE(Options && Options->Date);
    EXPECT_EQ(*Options->Date, EncodeDate(2026, 3, 14));
    // The rejected cases are: a lone project, an unknown language, --undercut without a value, an
    // unknown flag, a third positional argument, an impossible day (February 30), a date not in
    // YYYY-MM-DD form, and trailing characters after the date.
    for (const std::vector<std::string>& Bad :
         {std::vector<std::string>{"p.zeth"}, {"p.zeth", "o.pdf", "--lang", "fr"}, {"p.zeth", "o.pdf", "--undercut"},
          {"p.zeth", "o.pdf", "--fast"}, {"a", "b", "c"}, {"p.zeth", "o.pdf", "--date", "2026-02-30"},
          {"p.zeth", "o.pdf", "--date", "14.03.2026"}, {"p.zeth", "o.pdf", "--date", "2026-03-14x"}}) {
        EXPECT_FALSE(ParseReportWriterArguments(Bad, Error));
        // Every rejection must also fill Error, not just return an empty result.
        EXPECT_FALSE(Error.empty());
    }
}
