// The sample project's report and results kept as reference data, so that a change of the code
// that should change nothing is seen to change nothing: the report's text in English and German
// (pdftotext, with the printed date pinned), its page count, coarse statistics of each of its
// pictures (size and the mean colour of each cell of a small grid, compared within a tolerance)
// and the rows of the results overview after the design run.
//
// The project is the committed fixture project/tests/fixtures/sample_facade.zeth. When the report
// changes on purpose, run the test once with ZETH_UPDATE_REFERENCE=1 to rewrite the reference
// files in tests/reference/ and review their difference before committing it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/CustomCalc.h"
#include "pages/ErgebnisRows.h"
#include "platform/MessageDialog.h"
#include "project/CurrentCatalogs.h"
#include "project/GetResources.h"
#include "project/ProjectSession.h"
#include "project/Runtimeparameter.h"
#include "tools/zeth_report/tests/ReportToolTestSupport.h"

using namespace zeth;
namespace fs = std::filesystem;

namespace {

const fs::path Project = fs::path(ZETH_SOURCE_DIR) / "project/tests/fixtures/sample_facade.zeth";
const fs::path ReferenceDir = fs::path(ZETH_TEST_SOURCE_DIR) / "reference";
constexpr const char* PrintedDate = "2026-03-14";

// Cells of the grid over each picture, and the largest difference of a cell's mean channel.
constexpr int GridColumns = 8, GridRows = 6;
constexpr int ColourTolerance = 6;

bool UpdateReference() { return std::getenv("ZETH_UPDATE_REFERENCE") != nullptr; }

std::string ReadFile(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// The reference of Name: rewritten from Actual when asked to, else read.
std::string Reference(const std::string& Name, const std::string& Actual) {
    if (UpdateReference()) std::ofstream(ReferenceDir / Name, std::ios::binary) << Actual;
    return ReadFile(ReferenceDir / Name);
}

QString PathOf(const fs::path& File) { return QString::fromStdString(File.string()); }

// One line per picture of the PDF in page order: its size, then the mean colour of every cell.
std::vector<std::vector<int>> PictureStatistics(const fs::path& Pdf, const fs::path& Folder) {
    fs::create_directories(Folder);
    test::RunProgram(QStringLiteral("pdfimages"), {QStringLiteral("-png"), PathOf(Pdf), PathOf(Folder / "picture")});
    std::vector<fs::path> Files;
    for (const auto& Entry : fs::directory_iterator(Folder)) Files.push_back(Entry.path());
    std::sort(Files.begin(), Files.end());
    std::vector<std::vector<int>> Result;
    for (const fs::path& File : Files) {
        const QImage Picture = QImage(PathOf(File)).convertToFormat(QImage::Format_RGB32);
        std::vector<int> Row{Picture.width(), Picture.height()};
        for (int Cy = 0; Cy < GridRows; ++Cy)
            for (int Cx = 0; Cx < GridColumns; ++Cx) {
                const int X0 = Picture.width() * Cx / GridColumns, X1 = Picture.width() * (Cx + 1) / GridColumns;
                const int Y0 = Picture.height() * Cy / GridRows, Y1 = Picture.height() * (Cy + 1) / GridRows;
                long long R = 0, G = 0, B = 0, Count = 0;
                for (int y = Y0; y < Y1; ++y) {
                    const QRgb* Line = reinterpret_cast<const QRgb*>(Picture.constScanLine(y));
                    for (int x = X0; x < X1; ++x, ++Count) {
                        R += qRed(Line[x]);
                        G += qGreen(Line[x]);
                        B += qBlue(Line[x]);
                    }
                }
                for (long long Sum : {R, G, B}) Row.push_back(Count > 0 ? static_cast<int>(Sum / Count) : 0);
            }
        Result.push_back(std::move(Row));
    }
    return Result;
}

std::string Join(const std::vector<std::vector<int>>& Rows) {
    std::ostringstream Out;
    for (const auto& Row : Rows) {
        for (size_t i = 0; i < Row.size(); ++i) Out << (i > 0 ? " " : "") << Row[i];
        Out << "\n";
    }
    return Out.str();
}

std::vector<std::vector<int>> Split(const std::string& Text) {
    std::vector<std::vector<int>> Rows;
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);) {
        std::istringstream Numbers(Line);
        Rows.emplace_back();
        for (int Value; Numbers >> Value;) Rows.back().push_back(Value);
    }
    return Rows;
}

// The rows of the results overview, indented by depth: the four columns and the radio button.
void WriteRows(const TErgebnisRow& Parent, int Depth, std::ostringstream& Out) {
    for (const auto& Row : Parent.Children) {
        Out << std::string(static_cast<size_t>(Depth) * 2, ' ');
        for (int32_t Column = 0; Column < 4; ++Column) Out << (Column > 0 ? " | " : "") << Row->CellText(Column);
        if (Row->HasRadio) Out << (Row->Checked ? " (x)" : " ( )");
        Out << "\n";
        WriteRows(*Row, Depth + 1, Out);
    }
}

struct TLanguage {
    const char* Code;
    int32_t ResourceLanguage;  // 2 English, 1 German
};

class SampleReportUnchanged : public ::testing::TestWithParam<TLanguage> {
  protected:
    static void SetUpTestSuite() {
        Root = test::PrepareReportToolSuite("zeth_report_unchanged_");
    }
    static void TearDownTestSuite() { fs::remove_all(Root); }

    // The report of the sample project in the language of the test, written once per language.
    static fs::path Pdf(const char* Code) {
        const fs::path File = Root / (std::string("sample_") + Code + ".pdf");
        if (fs::exists(File)) return File;
        const test::TRun Run = test::RunProgram(
            QStringLiteral(ZETH_REPORT_TOOL), {PathOf(Project), PathOf(File), QStringLiteral("--calculate"), QStringLiteral("--lang"),
                                               QString::fromLatin1(Code), QStringLiteral("--date"), QString::fromLatin1(PrintedDate)});
        EXPECT_EQ(Run.ExitCode, 0) << Run.Output.toStdString();
        return File;
    }

    static inline fs::path Root;
};

}  // namespace

TEST_P(SampleReportUnchanged, TextAndPageCount) {
    const std::string Code = GetParam().Code;
    const fs::path File = Pdf(Code.c_str());
    ASSERT_TRUE(fs::exists(File));
    const std::string Text = test::RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), PathOf(File), QStringLiteral("-")}).Output
                                 .toStdString();
    const QRegularExpressionMatch Pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(test::RunProgram(QStringLiteral("pdfinfo"), {PathOf(File)}).Output);
    ASSERT_TRUE(Pages.hasMatch());
    EXPECT_EQ(Pages.captured(1).toStdString() + "\n", Reference("sample_report_" + Code + ".pages", Pages.captured(1).toStdString() + "\n"));
    EXPECT_EQ(Text, Reference("sample_report_" + Code + ".txt", Text));
}

TEST_P(SampleReportUnchanged, PicturesWithinTolerance) {
    const std::string Code = GetParam().Code;
    const fs::path File = Pdf(Code.c_str());
    ASSERT_TRUE(fs::exists(File));
    const auto Actual = PictureStatistics(File, Root / ("pictures_" + Code));
    if (Actual.empty() && !UpdateReference()) GTEST_SKIP() << "no pictures: no OpenGL here";
    const auto Expected = Split(Reference("sample_pictures_" + Code + ".txt", Join(Actual)));
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t p = 0; p < Actual.size(); ++p) {
        ASSERT_EQ(Actual[p].size(), Expected[p].size()) << "picture " << p;
        EXPECT_EQ(Actual[p][0], Expected[p][0]) << "width of picture " << p;
        EXPECT_EQ(Actual[p][1], Expected[p][1]) << "height of picture " << p;
        for (size_t i = 2; i < Actual[p].size(); ++i)
            EXPECT_NEAR(Actual[p][i], Expected[p][i], ColourTolerance)
                << "picture " << p << ", cell " << (i - 2) / 3 << ", channel " << (i - 2) % 3;
    }
}

TEST_P(SampleReportUnchanged, ResultsOverviewRows) {
    const TScopedMessageDialogHandler Quiet([](const TMessageDialogRequest&) { return int32_t(mrOk); });
    TProjectSession Session;
    Session.LoadResources(GetParam().ResourceLanguage, true);
    Session.LoadCatalogs(true);
    TRuntimeparameter& Document = Session.CreateDocument();
    ASSERT_TRUE(Document.LoadFromFile(Project.string()));
    const TCalcResult Result = TCustomCalc::Calculate(CalcEnvironment(Session));
    ASSERT_TRUE(Result) << Result.ErrorText;
    std::ostringstream Rows;
    WriteRows(*BuildErgebnisTree(Document, &Session.CurrentDuebellist(), Session.Resources().Lookup()), 0, Rows);
    EXPECT_EQ(Rows.str(), Reference(std::string("sample_results_") + GetParam().Code + ".txt", Rows.str()));
}

INSTANTIATE_TEST_SUITE_P(Report, SampleReportUnchanged,
                         ::testing::Values(TLanguage{"en", 2}, TLanguage{"de", 1}),
                         [](const ::testing::TestParamInfo<TLanguage>& Info) {
                             return std::string(Info.param.Code);
                         });
