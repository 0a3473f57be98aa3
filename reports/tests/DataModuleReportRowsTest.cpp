// The report's row routines: the layouts of a proof line, the dash for numbers without a value,
// memo texts and the colours of the utilisation table.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reports/DataModuleReport.h"
#include "reports/DataModuleReportRows.h"
#include "reports/tests/ReportFixture.h"

using namespace zeth;
using zeth::testing::TRow;

namespace {

// Builds the lines of one proof in the given layout, with key 7 and parent key 1003. Each note
// must be empty, and the remaining fields are kept for comparison.
std::vector<TRow> ProofRows(int32_t Layout) {
    TPipearray Lines;
    // The value 1.234 printed with "%.2f N/mm²" gives "1.23 N/mm²" in every layout.
    AddProofLine(R"(\#s\\{|Sd})", "6m/d", "6 * 20 N / 30", "%.2f N/mm²", 1.234, "comment", Layout, Lines, 7, 1003);
    std::vector<TRow> Result;
    for (const TPiperecord& r : Lines) {
        EXPECT_EQ(r.Note, "");
        Result.push_back({r.Caption, r.Formula, r.Value, r.Key, r.ParentKey});
    }
    return Result;
}

}  // namespace

TEST(DataModuleReportRows, ProofLineLayouts) {
    const std::string S = R"(\#s\\{|Sd})";
    // Layout 1 writes formula, numbers and result on one line. Layout 2 moves the numbers to a
    // second line. Layout 3 gives the result first, then one line for the formula and one for the
    // numbers. Layout 10 leaves the numbers out.
    EXPECT_EQ(ProofRows(1), (std::vector<TRow>{{S, "= 6m/d = 6 * 20 N / 30 = 1.23 N/mm²", "comment", 7, 1003}}));
    EXPECT_EQ(ProofRows(2), (std::vector<TRow>{{S, "= 6m/d = 1.23 N/mm²", "comment", 7, 1003},
                                               {"", "= 6 * 20 N / 30", "", 7, 1003}}));
    EXPECT_EQ(ProofRows(3), (std::vector<TRow>{{S, "= 1.23 N/mm²", "comment", 7, 1003},
                                               {"", "= 6m/d", "", 7, 1003},
                                               {"", "= 6 * 20 N / 30", "", 7, 1003}}));
    EXPECT_EQ(ProofRows(10), (std::vector<TRow>{{S, "= 6m/d = 1.23 N/mm²", "comment", 7, 1003}}));
    // Any other layout number writes no line at all.
    for (int32_t Other : {0, 4, 9, 11, -1}) EXPECT_TRUE(ProofRows(Other).empty()) << Other;
}

TEST(DataModuleReportRows, SwitchesOfTheRowWritersMapToLayouts) {
    // The first switch decides: true gives plInline whatever the second switch is.
    EXPECT_EQ(ProofLayout(true, false), plInline);
    EXPECT_EQ(ProofLayout(true, true), plInline);
    EXPECT_EQ(ProofLayout(false, true), plSeparate);
    EXPECT_EQ(ProofLayout(false, false), plNoNumbers);
}

TEST(DataModuleReportRows, NumbersWithoutValuePrintAsDash) {
    const double Inf = std::numeric_limits<double>::infinity();
    // A quotient by zero has no value and prints as the dash, while the divisor 0.00 still prints
    // as a number.
    EXPECT_EQ(ReportFormat("%.2f / %.2f = %.2f %%", {3.0, 0.0, Quotient(3.0, 0.0)}), "3.00 / 0.00 = – %");
    EXPECT_EQ(ReportFormat("%.3f * %d mm", {Inf, 12}), "– * 12 mm");
    EXPECT_EQ(ReportFormat("%.0f N", {-Inf}), "– N");
    EXPECT_TRUE(std::isnan(Quotient(0.0, 0.0)));
    // 1e308 divided by 1e-308 overflows, and Quotient answers NaN for it, as it does for 0/0.
    EXPECT_TRUE(std::isnan(Quotient(1e308, 1e-308)));
    EXPECT_DOUBLE_EQ(Quotient(3.0, 4.0), 0.75);
    TPipearray Lines;
    AddProofLine("x", "a/b", "1 / 0", "%.2f kN", Quotient(1.0, 0.0), "", plInline, Lines, 0, 0);
    // The dash replaces only the number, and the unit after it stays.
    EXPECT_EQ(Lines.at(0).Formula, "= a/b = 1 / 0 = – kN");
}

TEST(DataModuleReportRows, MemoTextBreaksIntoLines) {
    TMemoLines Memo;
    // Both CRLF and LF end a line, and a final line break adds no empty line. An empty line
    // between two others is kept, as "a\n\nb" shows.
    Memo.SetText("Street 1\r\nCity\nCountry\n");
    EXPECT_EQ(Memo.Lines, (std::vector<std::string>{"Street 1", "City", "Country"}));
    Memo.SetText("");
    EXPECT_FALSE(Memo.HasLines());
    Memo.SetText("a\n\nb");
    EXPECT_EQ(Memo.Lines, (std::vector<std::string>{"a", "", "b"}));
}

TEST(DataModuleReportRows, UtilisationAboveHundredIsRed) {
    zeth::testing::TFakeReportContext Context;
    const TProjectSession Session;
    TDataModule_Report Module(nullptr, Session, Context);
    THSrecord Row;
    Row.BetaN = 100.0;
    Row.BetaV = 100.01;
    Row.Beta = 99.0;
    // Only values above 100 turn red: 100.0 stays black, while 100.01 turns red.
    Module.MarkUtilisationRow(Row);
    EXPECT_EQ(Module.Colours.ppDBTextNQuotient, TReportTextColour::Black);
    EXPECT_EQ(Module.Colours.ppDBTextVQuotient, TReportTextColour::Red);
    EXPECT_EQ(Module.Colours.ppDBTextInteraktion, TReportTextColour::Black);
    // Each call sets all three colours afresh from the row, so the V quotient returns to black.
    Row.BetaV = 20;
    Row.Beta = 250;
    Module.MarkUtilisationRow(Row);
    EXPECT_EQ(Module.Colours.ppDBTextVQuotient, TReportTextColour::Black);
    EXPECT_EQ(Module.Colours.ppDBTextInteraktion, TReportTextColour::Red);
}

TEST(DataModuleReportRows, FramesOfThePictures) {
    EXPECT_EQ(ReportFrameSize(PartDrawingWidthMM, PartDrawingHeightMM) * 3, QSize(936, 681));
    EXPECT_EQ(ReportFrameSize(PageDrawingWidthMM, PageDrawingHeightMM) * 3, QSize(1848, 1296));
}
