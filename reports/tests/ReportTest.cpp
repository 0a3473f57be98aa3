// The report layer: master-detail traversal, pagination (bands whole, memos cut between lines),
// page number and count on every page, hidden sub-reports and regions closing up, data texts with
// display formats, and a fresh generation for each device.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <set>

#include "reports/DisplayFormat.h"
#include "reports/Report.h"
#include "reports/ReportLayout.h"
#include "reports/tests/SyntheticReport.h"

namespace zeth {
namespace {

using test::SyntheticReport;

// Every text of the pages that starts with one of the prefixes, in page order.
QStringList TextsStartingWith(const TReportPages& Pages, const QStringList& Prefixes) {
    QStringList Result;
    for (const auto& Page : Pages.Pages)
        for (const QString& Text : Page->Texts())
            if (std::any_of(Prefixes.begin(), Prefixes.end(),
                            [&](const QString& P) { return Text.startsWith(P); }))
                Result << Text;
    return Result;
}

// The text items of a page whose text is Text.
std::vector<TTextItem> ItemsOf(const TVectorPicture& Page, const QString& Text) {
    std::vector<TTextItem> Items;
    for (const TPictureElement& Element : Page.Elements())
        if (const auto* Item = std::get_if<TTextItem>(&Element); Item != nullptr && Item->Text == Text)
            Items.push_back(*Item);
    return Items;
}

TEST(Report, DetailRowsPrintUnderTheirMasterOnly) {
    SyntheticReport S;
    S.Fill(2, 2, 1);
    S.Masters.push_back({QStringLiteral("Master 3"), {}, {}, 3, 0});  // no details
    S.Details.push_back({QStringLiteral("Detail orphan"), {}, {}, 5000, 99});
    S.Proofs.push_back({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Proof orphan"), 0, 4242});
    const TReportPages Pages = S.Report.Generate(TDeviceKind::Screen);
    const QStringList Expected = {
        QStringLiteral("Master 1"),          QStringLiteral("Detail 1000"),
        QStringLiteral("Proof 0 fulfilled"), QStringLiteral("Detail 1001"),
        QStringLiteral("Proof 1 fulfilled"), QStringLiteral("Master 2"),
        QStringLiteral("Detail 1002"),       QStringLiteral("Proof 2 fulfilled"),
        QStringLiteral("Detail 1003"),       QStringLiteral("Proof 3 fulfilled"),
        QStringLiteral("Master 3"),
    };
    EXPECT_EQ(TextsStartingWith(
                  Pages, {QStringLiteral("Master"), QStringLiteral("Detail"), QStringLiteral("Proof")}),
              Expected);
}

TEST(Report, PageNumberAndCountOnEveryPage) {
    SyntheticReport S;
    S.Fill(6, 3, 6);
    const TReportPages Pages = S.Report.Generate(TDeviceKind::Screen);
    ASSERT_GT(Pages.Count(), 2);
    EXPECT_EQ(Pages.PaperSize, QSizeF(210, 297));
    const QString Count = QString::number(Pages.Count());
    for (int I = 0; I < Pages.Count(); ++I) {
        const TVectorPicture& Page = *Pages.Pages[size_t(I)];
        const QStringList Texts = Page.Texts();
        EXPECT_TRUE(Texts.contains(QString::number(I + 1))) << "page " << I + 1;
        EXPECT_TRUE(Texts.contains(Count)) << "page " << I + 1;
        EXPECT_TRUE(Texts.contains(QStringLiteral("von")));
        EXPECT_TRUE(Texts.contains(QStringLiteral("Footer 1.0")));
        // The header sits at the top margin of every page, the right-aligned count after "von".
        const auto Name = ItemsOf(Page, QStringLiteral("Synthetic project"));
        ASSERT_EQ(Name.size(), 1u);
        EXPECT_NEAR(Name[0].Origin.x(), 22.0 + 2.0, 1e-9);
        const auto Total = ItemsOf(Page, Count);
        ASSERT_FALSE(Total.empty());
        EXPECT_NEAR(Total.back().Origin.x(), 22.0 + 153.0, 1e-9);
        const auto Number = ItemsOf(Page, QString::number(I + 1));
        EXPECT_NEAR(Number.front().Origin.x() + Number.front().Advance, 22.0 + 145.0, 1e-6);
    }
}

TEST(Report, BandsStayWholeOnAPage) {
    SyntheticReport S;
    S.Fill(4, 4, 5);
    const TReportPages Pages = S.Report.Generate(TDeviceKind::Screen);
    ASSERT_GT(Pages.Count(), 1);
    const double BodyBottom = 297.0 - 10.0 - 8.0;
    const QRegularExpression Comment(QStringLiteral("^Proof (\\d+) fulfilled$"));
    const QRegularExpression Subscript(QStringLiteral("^Rd,(\\d+)$"));
    int Rows = 0;
    for (const auto& Page : Pages.Pages) {
        std::set<int> Comments, Pictures;
        for (const QString& Text : Page->Texts()) {
            if (const auto M = Comment.match(Text); M.hasMatch()) Comments.insert(M.captured(1).toInt());
            if (const auto M = Subscript.match(Text); M.hasMatch()) Pictures.insert(M.captured(1).toInt());
        }
        // A proof row's pictures are on the page of its comment.
        EXPECT_EQ(Comments, Pictures);
        Rows += int(Comments.size());
        for (const TPictureElement& Element : Page->Elements())
            if (const auto* Picture = std::get_if<TPictureItem>(&Element)) {
                EXPECT_LE(Picture->Target.bottom(), BodyBottom + 1e-6);
            }
    }
    EXPECT_EQ(Rows, 80);
}

TEST(Report, TallMemoContinuesOnTheNextPageBetweenLines) {
    SyntheticReport S;
    S.Fill(1, 1, 3);
    for (int I = 0; I < 150; ++I) S.SummaryMemo->Lines << QStringLiteral("Note line %1").arg(I);
    const TReportPages Pages = S.Report.Generate(TDeviceKind::Screen);
    ASSERT_GE(Pages.Count(), 3);
    QStringList Lines = TextsStartingWith(Pages, {QStringLiteral("Note line")});
    ASSERT_EQ(Lines.size(), 150);
    for (int I = 0; I < 150; ++I) EXPECT_EQ(Lines[I], QStringLiteral("Note line %1").arg(I));
    // The memo starts right after the proof rows on page 1 and fills each page to its body's end.
    const double BodyBottom = 297.0 - 10.0 - 8.0;
    for (const auto& Page : Pages.Pages) {
        double Lowest = 0.0;
        for (const TPictureElement& Element : Page->Elements())
            if (const auto* Item = std::get_if<TTextItem>(&Element);
                Item && Item->Text.startsWith("Note line"))
                Lowest = std::max(Lowest, Item->Origin.y() + Item->Descent);
        EXPECT_LE(Lowest, BodyBottom + 1e-6);
    }
    EXPECT_FALSE(ItemsOf(*Pages.Pages[0], QStringLiteral("Note line 0")).empty());
}

// Text that cannot move to the next page whole continues there between two of its lines, whatever
// component holds it: a wrapping label or a memo inside a region (not to be cut otherwise), a
// data text beside a caption in a detail row, and one word without a break place. Each case
// sits under a heading that keeps with it and is followed by a closing label.
TEST(Report, TextTooTallForAPageContinuesBetweenItsLines) {
    const TReportFont Font;
    const double Line = LineHeightMM(Font);
    const double BodyTop = 15.0, BodyBottom = 297.0 - 10.0 - 10.0;
    const int PageLines = int((BodyBottom - BodyTop) / Line);
    QString Word;
    for (int I = 0; I < 6000; ++I) Word += QChar(u'a' + I % 26);
    enum class TKind { RegionLabel, RegionMemo, RowText };
    struct TCase {
        const char* Name;
        TKind Kind;
        int Lines;  // numbered lines; none: the long word
    };
    const TCase Cases[] = {
        {"label in a region, three pages", TKind::RegionLabel, 3 * PageLines},
        {"memo in a region, three pages", TKind::RegionMemo, 3 * PageLines},
        {"data text in a row, three pages", TKind::RowText, 3 * PageLines},
        // Less than a page, but more than the room under the heading: moving it would leave the
        // heading alone on the first page.
        {"label in a region, nearly a page", TKind::RegionLabel, PageLines - 2},
        {"one long word in a region", TKind::RegionLabel, 0},
        {"one long word in a row", TKind::RowText, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QStringList Expected;
        for (int I = 0; I < Case.Lines; ++I) Expected << QStringLiteral("Line %1").arg(I);
        const QString Text = Case.Lines > 0 ? Expected.join(QLatin1Char('\n')) : Word;

        TReport Report;
        Report.Footer.Height = 10.0;
        auto* Rule = Report.Footer.Add<TReportLine>(QStringLiteral("Rule"));
        Rule->Width = Report.BodyWidth();
        Report.Title().Height = 3 * Line;
        Report.Title().KeepWithNext = true;
        auto* Heading = Report.Title().Add<TReportLabel>(QStringLiteral("Heading"));
        Heading->Caption = QStringLiteral("Heading");
        Heading->Width = 50.0;
        Heading->Height = 6.0;
        TJITPipeline Pipe(QStringLiteral("Rows"));
        Pipe.SetFields({QStringLiteral("Value")});
        Pipe.OnGetFieldValue = [&Text](const QString&) -> TFieldValue { return Text; };
        Pipe.SetRecordCount(1);
        TReportBand& Band = Report.Detail();
        Band.Height = 5.0;
        if (Case.Kind == TKind::RowText) {
            Report.SetDataPipeline(&Pipe);
            auto* Caption = Band.Add<TReportLabel>(QStringLiteral("Caption"));
            Caption->Caption = QStringLiteral("Caption");
            Caption->Width = 30.0;
            Caption->Height = 5.0;
            auto* Value = Band.Add<TReportDBText>(QStringLiteral("Value"));
            Value->DataPipeline = &Pipe;
            Value->DataField = QStringLiteral("Value");
            Value->Left = 40.0;
            Value->Width = 100.0;
            Value->Height = 5.0;
            Value->WordWrap = true;
            Value->Stretch = true;
        } else {
            auto* Region = Band.Add<TReportRegion>(QStringLiteral("Region"));
            Region->Width = Report.BodyWidth();
            Region->Height = 5.0;
            if (Case.Kind == TKind::RegionMemo) {
                auto* Memo = Region->Add<TReportMemoBox>(QStringLiteral("Memo"));
                Memo->Lines = Text.split(QLatin1Char('\n'));
                Memo->Width = 100.0;
                Memo->Height = 5.0;
            } else {
                auto* Label = Region->Add<TReportLabel>(QStringLiteral("Label"));
                Label->Caption = Text;
                Label->Width = 100.0;
                Label->Height = 5.0;
                Label->WordWrap = true;
                Label->Stretch = true;
            }
        }
        Report.Summary().Height = 6.0;
        auto* Closing = Report.Summary().Add<TReportLabel>(QStringLiteral("Closing"));
        Closing->Caption = QStringLiteral("Closing");
        Closing->Width = 50.0;
        Closing->Height = 5.0;

        const TReportPages Pages = Report.Generate(TDeviceKind::Screen);
        // The heading, the caption, the pieces of the text and the closing label in print order;
        // nothing below the body or right of the right margin.
        QStringList Order;
        QString Joined;
        int FirstTextPage = -1;
        for (int P = 0; P < Pages.Count(); ++P) {
            double Lowest = 0.0;
            for (const TPictureElement& Element : Pages.Pages[size_t(P)]->Elements()) {
                const auto* Item = std::get_if<TTextItem>(&Element);
                if (Item == nullptr) continue;
                const double Bottom = Item->Origin.y() + Item->Descent;
                EXPECT_LE(Bottom, BodyBottom + 1e-6) << "page " << P + 1;
                EXPECT_LE(Item->Origin.x() + Item->Advance, 210.0 - 20.0 + 1e-6) << "page " << P + 1;
                if (QStringList{"Heading", "Caption", "Closing"}.contains(Item->Text)) {
                    Order << Item->Text;
                    continue;
                }
                Joined += Item->Text;
                Lowest = std::max(Lowest, Bottom);
                if (FirstTextPage < 0) FirstTextPage = P;
                if (Order.isEmpty() || Order.back() != QLatin1String("text")) Order << QStringLiteral("text");
            }
            // A page the text continues from is filled to its foot.
            if (P + 1 < Pages.Count()) {
                EXPECT_GT(Lowest, BodyBottom - 2 * Line) << "page " << P + 1;
            }
        }
        QStringList ExpectedOrder{QStringLiteral("Heading"), QStringLiteral("text"),
                                  QStringLiteral("Closing")};
        if (Case.Kind == TKind::RowText) ExpectedOrder.insert(1, QStringLiteral("Caption"));
        EXPECT_EQ(Order, ExpectedOrder);
        EXPECT_EQ(Joined, Case.Lines > 0 ? Expected.join(QString()) : Word);
        // The text starts under its heading on the first page.
        EXPECT_EQ(FirstTextPage, 0);
        EXPECT_GE(Pages.Count(), Case.Lines >= 3 * PageLines ? 4 : 2);
    }
}

TEST(Report, HiddenSubReportTakesNoSpaceAndRegionsCloseUp) {
    TReport Report;
    Report.Detail().Height = 40.0;
    std::vector<TSubReport*> Subs;
    for (const char* Name : {"A", "B", "C"}) {
        auto* Sub = Report.Detail().Add<TSubReport>(QString::fromLatin1(Name));
        Sub->Top = double(Subs.size()) * 10.0;
        Sub->Height = 10.0;
        Sub->Title().Height = 10.0;
        auto* Caption = Sub->Title().Add<TReportLabel>(QStringLiteral("Caption") + QLatin1String(Name));
        Caption->Caption = QStringLiteral("Chapter ") + QLatin1String(Name);
        Caption->Width = 50.0;
        Caption->Height = 5.0;
        Subs.push_back(Sub);
    }
    auto* Box = Report.Summary().Add<TReportRegion>(QStringLiteral("Box"));
    Box->Height = 10.0;
    Box->Width = 50.0;
    Box->Brush = QColor(Qt::gray);
    auto* After = Report.Summary().Add<TReportLabel>(QStringLiteral("After"));
    After->Caption = QStringLiteral("After the box");
    After->Top = 12.0;
    After->Width = 50.0;
    After->Height = 5.0;
    After->ShiftRelativeTo = Box;

    auto TopOf = [](const TReportPages& Pages, const QString& Text) {
        const auto Items = ItemsOf(*Pages.Pages[0], Text);
        return Items.empty() ? -1.0 : Items[0].Origin.y() - Items[0].Ascent;
    };
    const TReportPages Shown = Report.Generate(TDeviceKind::Screen);
    const double TopB = TopOf(Shown, QStringLiteral("Chapter B"));
    const double TopC = TopOf(Shown, QStringLiteral("Chapter C"));
    EXPECT_NEAR(TopC - TopB, 10.0, 1e-9);
    const double AfterShown = TopOf(Shown, QStringLiteral("After the box"));

    Subs[1]->Visible = false;
    Box->Visible = false;
    const TReportPages Hidden = Report.Generate(TDeviceKind::Screen);
    EXPECT_LT(TopOf(Hidden, QStringLiteral("Chapter B")), 0.0);
    EXPECT_NEAR(TopOf(Hidden, QStringLiteral("Chapter C")), TopB, 1e-9);
    // The label under the hidden box closes up by the box's height (10) plus the space the hidden
    // sub-report left (10).
    EXPECT_NEAR(TopOf(Hidden, QStringLiteral("After the box")), AfterShown - 20.0, 1e-9);
}

TEST(Report, DataTextsUseDisplayFormatAndFontColour) {
    TReport Report;
    TJITPipeline Pipe(QStringLiteral("Numbers"));
    const std::vector<double> Values = {3.14159, -2.5, 0.0, 1234.5};
    Pipe.SetRecordCount(int(Values.size()));
    Pipe.OnGetFieldValue = [&](const QString&) -> TFieldValue { return Values[size_t(Pipe.RecNo())]; };
    Report.SetDataPipeline(&Pipe);
    Report.Detail().Height = 5.0;
    auto* Text = Report.Detail().Add<TReportDBText>(QStringLiteral("Value"));
    Text->DataPipeline = &Pipe;
    Text->DataField = QStringLiteral("NSd");
    Text->DisplayFormat = QStringLiteral("#0.00;-#0.00");
    Text->Alignment = TTextAlignment::Right;
    Text->Width = 30.0;
    Text->Height = 5.0;
    Report.Detail().BeforePrint = [&] {
        Text->Font.Color = Values[size_t(Pipe.RecNo())] > 100.0 ? Qt::red : Qt::black;
    };

    const TReportPages Pages = Report.Generate(TDeviceKind::Screen);
    const QStringList Texts = Pages.Pages[0]->Texts();
    EXPECT_EQ(Texts, (QStringList{"3.14", "-2.50", "0.00", "1234.50"}));
    const auto Red = ItemsOf(*Pages.Pages[0], QStringLiteral("1234.50"));
    ASSERT_EQ(Red.size(), 1u);
    EXPECT_EQ(Red[0].Font.Color, QColor(Qt::red));
    EXPECT_EQ(ItemsOf(*Pages.Pages[0], QStringLiteral("3.14"))[0].Font.Color, QColor(Qt::black));
    EXPECT_NEAR(Red[0].Origin.x() + Red[0].Advance, 22.0 + 30.0, 1e-6);
}

TEST(Report, EachGenerationStartsAfreshForItsDevice) {
    SyntheticReport S;
    S.Fill(1, 1, 2);
    const TReportPages Screen = S.Report.Generate(TDeviceKind::Screen);
    EXPECT_EQ(S.Report.DeviceType(), TDeviceKind::Screen);
    const size_t ScreenRequests = S.PictureDevices.size();
    EXPECT_EQ(ScreenRequests, 4u);
    const TReportPages Pdf = S.Report.Generate(TDeviceKind::PDF);
    EXPECT_EQ(S.BeforePrintCalls, 2);
    EXPECT_EQ(S.Report.DeviceType(), TDeviceKind::PDF);
    ASSERT_EQ(S.PictureDevices.size(), 2 * ScreenRequests);
    EXPECT_EQ(S.PictureDevices.front(), TDeviceKind::Screen);
    EXPECT_EQ(S.PictureDevices.back(), TDeviceKind::PDF);
    ASSERT_EQ(Screen.Count(), Pdf.Count());
    EXPECT_EQ(Screen.Pages[0]->Texts(), Pdf.Pages[0]->Texts());
}

TEST(Report, FindsComponentsInEveryBandAndSubReport) {
    SyntheticReport S;
    EXPECT_NE(S.Report.FindComponent(QStringLiteral("PageCount")), nullptr);
    EXPECT_NE(S.Report.FindComponent(QStringLiteral("ProofComment")), nullptr);
    EXPECT_EQ(S.Report.FindComponent(QStringLiteral("ProofComment"))->Name(), QStringLiteral("ProofComment"));
    EXPECT_EQ(S.Report.FindComponent(QStringLiteral("Nothing")), nullptr);
}

TEST(ReportLayout, WrapsWordsAndHonoursTabStops) {
    TReportFont Font;
    const double Space = TextWidthMM(Font, QStringLiteral(" "));
    const double Word = TextWidthMM(Font, QStringLiteral("Wort"));
    // Room for two words and a space, not three.
    const double Width = 2 * Word + Space + 0.5 * Word;
    auto Lines = LayoutText({QStringLiteral("Wort Wort Wort")}, Font, Width, true);
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_EQ(Lines[0].Runs[0].second, QStringLiteral("Wort Wort"));
    EXPECT_EQ(Lines[1].Runs[0].second, QStringLiteral("Wort"));
    EXPECT_NEAR(Lines[0].Width, 2 * Word + Space, 1e-9);

    Lines = LayoutText({QStringLiteral("a\tb\tc"), QString()}, Font, 100.0, true, {40.0});
    ASSERT_EQ(Lines.size(), 2u);
    ASSERT_EQ(Lines[0].Runs.size(), 3u);
    EXPECT_NEAR(Lines[0].Runs[1].first, 40.0, 1e-9);
    EXPECT_NEAR(Lines[0].Runs[2].first, 40.0 + 12.7, 1e-9);
    EXPECT_TRUE(Lines[1].Runs.empty());

    // A word longer than the line breaks between characters; without word wrap nothing breaks.
    Lines = LayoutText({QStringLiteral("abcdefghijklmnop")}, Font, 3 * Word, true);
    EXPECT_GT(Lines.size(), 1u);
    QString Joined;
    for (const TTextLine& Line : Lines) Joined += Line.Runs[0].second;
    EXPECT_EQ(Joined, QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(LayoutText({QStringLiteral("Wort Wort Wort")}, Font, Word, false).size(), 1u);
}

// Tabs and blanks typed before a word may reach past the line's end: the word then starts at the
// left edge (of the same line when nothing stands before it, else of the next) and never runs
// past the right one.
TEST(ReportLayout, TabsAndBlanksNeverPushAWordPastTheRightEdge) {
    const TReportFont Font;
    const double Width = 100.0;
    const struct {
        QString Text;
        std::vector<double> TabStops;
        QStringList Words;
    } Cases[] = {
        {QString(20, QLatin1Char('\t')) + QStringLiteral("Hinweis"), {}, {QStringLiteral("Hinweis")}},
        {QString(400, QLatin1Char(' ')) + QStringLiteral("Hinweis"), {}, {QStringLiteral("Hinweis")}},
        {QStringLiteral("Name") + QString(10, QLatin1Char('\t')) + QStringLiteral("Hinweis"), {40.0},
         {QStringLiteral("Name"), QStringLiteral("Hinweis")}},
        {QString(9, QLatin1Char('\t')) + QStringLiteral("abcdefghijklmnopqrstuvwxyz"), {40.0},
         {QStringLiteral("abcdefghijklmnopqrstuvwxyz")}},
    };
    for (const auto& Case : Cases) {
        const auto Lines = LayoutText({Case.Text}, Font, Width, true, Case.TabStops);
        QStringList Words;
        for (const TTextLine& Line : Lines)
            for (const auto& [Offset, Run] : Line.Runs) {
                EXPECT_LE(Offset + TextWidthMM(Font, Run), Width + 1e-6) << Run.toStdString();
                if (!Run.trimmed().isEmpty()) Words << Run.trimmed();
            }
        EXPECT_EQ(Words, Case.Words);
    }
}

// Breaks one word the straightforward way: on each line as many characters as fit, measured as a
// whole, and always at least one; Lead is where the first line's text begins, unless not even one
// character fits there: then it begins at the left edge.
QStringList BreakWordReference(QString Rest, const TReportFont& Font, double Width, double Lead) {
    QStringList Lines;
    if (Lead + TextWidthMM(Font, Rest.left(1)) > Width + 1e-6) Lead = 0.0;
    while (Lead + TextWidthMM(Font, Rest) > Width + 1e-6 && Rest.size() > 1) {
        qsizetype Fit = 1;
        while (Fit < Rest.size() && Lead + TextWidthMM(Font, Rest.left(Fit + 1)) <= Width + 1e-6) ++Fit;
        Lines << Rest.left(Fit);
        Rest = Rest.mid(Fit);
        Lead = 0.0;
    }
    Lines << Rest;
    return Lines;
}

// A long word of letters of very different widths.
QString MixedWord(qsizetype Length) {
    const QString Letters = QStringLiteral("iWm.lÄßMw1|Ł—j");
    QString Word;
    Word.reserve(Length);
    for (qsizetype I = 0; I < Length; ++I) Word += Letters[(I * 7 + I / 3) % Letters.size()];
    return Word;
}

TEST(ReportLayout, LongWordBreaksWhereTheStraightforwardWayBreaksIt) {
    TReportFont Font;
    struct Case {
        QString Before;  // what stands on the line before the word
        double Lead;     // where the word's first line begins
        bool NewLine;    // the word starts on a line of its own
    };
    const Case Cases[] = {
        {QString(), 0.0, false},
        {QStringLiteral("\t"), 40.0, false},
        {QStringLiteral("Adresse "), 0.0, true},
    };
    // The reference measures the whole rest for every line: a few thousand characters only.
    for (const auto& [Width, Length] : {std::pair{103.7, 3000}, std::pair{38.1, 1000}, std::pair{2.0, 200}}) {
        const QString Word = MixedWord(Length);
        for (const Case& C : Cases) {
            const auto Lines = LayoutText({C.Before + Word}, Font, Width, true, {40.0});
            QStringList Got;
            for (const TTextLine& Line : Lines) Got << Line.Runs.back().second;
            QStringList Expected = BreakWordReference(Word, Font, Width, C.Lead);
            if (C.NewLine) Expected = BreakWordReference(C.Before.trimmed(), Font, Width, 0.0) + Expected;
            EXPECT_EQ(Got, Expected) << Width << " " << C.Lead;
        }
    }
}

TEST(ReportLayout, HundredThousandCharacterWordLosesNothingAndEveryLineFits) {
    TReportFont Font;
    const double Width = 103.7;
    const QString Word = MixedWord(100000);
    const auto Lines = LayoutText({Word}, Font, Width, true);
    ASSERT_GT(Lines.size(), 1000u);
    QString Joined;
    for (size_t I = 0; I < Lines.size(); ++I) {
        ASSERT_EQ(Lines[I].Runs.size(), 1u);
        const QString& Text = Lines[I].Runs[0].second;
        Joined += Text;
        EXPECT_LE(TextWidthMM(Font, Text), Width + 1e-6) << I;
        EXPECT_NEAR(Lines[I].Width, TextWidthMM(Font, Text), 1e-9) << I;
        // The longest part that fits: one more character would not.
        if (I + 1 < Lines.size()) {
            EXPECT_GT(TextWidthMM(Font, Text + Lines[I + 1].Runs[0].second.left(1)), Width + 1e-6) << I;
        }
    }
    EXPECT_EQ(Joined, Word);
}

TEST(ReportLayout, LongWordNeverBreaksInsideASurrogatePair) {
    TReportFont Font;
    QString Word;
    for (int I = 0; I < 300; ++I) Word += QString::fromUtf8("a\xF0\x9D\x90\x80");  // 'a' and U+1D400
    for (const double Width : {0.5, 7.0, 30.0}) {
        const auto Lines = LayoutText({Word}, Font, Width, true);
        QString Joined;
        for (const TTextLine& Line : Lines) {
            const QString& Text = Line.Runs[0].second;
            ASSERT_FALSE(Text.isEmpty());
            EXPECT_FALSE(Text.front().isLowSurrogate()) << Width;
            EXPECT_FALSE(Text.back().isHighSurrogate()) << Width;
            Joined += Text;
        }
        EXPECT_EQ(Joined, Word);
    }
}

TEST(ReportLayout, VeryLongTextIsMeasuredWithoutOverflow) {
    // Hundreds of thousands of wide letters measure as many times one of them.
    TReportFont Font;
    const double One = TextWidthMM(Font, QStringLiteral("W"));
    for (const qsizetype Count : {qsizetype(4096), qsizetype(4097), qsizetype(300000)})
        EXPECT_NEAR(TextWidthMM(Font, QString(Count, QLatin1Char('W'))), double(Count) * One, 1e-6 * double(Count))
            << Count;
}

TEST(ReportLayout, ElidesToOneLineWithAnEllipsis) {
    TReportFont Font;
    const QString Ellipsis(QChar(0x2026));
    const double Abc = TextWidthMM(Font, QStringLiteral("abc"));
    const double AbcEllipsis = TextWidthMM(Font, QStringLiteral("abc") + Ellipsis);
    struct Case {
        QString Text;
        double Width;
        QStringList Expected;  // the runs of the one line
    };
    const Case Cases[] = {
        {QStringLiteral("abc"), Abc, {QStringLiteral("abc")}},
        {QStringLiteral("abcdef"), AbcEllipsis, {QStringLiteral("abc") + Ellipsis}},
        {QStringLiteral("abc   def"), AbcEllipsis + 3.0 * TextWidthMM(Font, QStringLiteral(" ")) + 0.05,
         {QStringLiteral("abc") + Ellipsis}},
        {QStringLiteral("abc\nzweite"), 100.0, {QStringLiteral("abc") + Ellipsis}},
        {QStringLiteral("abcdef"), 0.1, {Ellipsis}},
        // After a tab: the run before keeps the ellipsis when nothing of the next one fits.
        {QStringLiteral("abc\tdef"), 40.0 + 0.1, {QStringLiteral("abc") + Ellipsis}},
        {QStringLiteral("abc\tabcdefghijklmnop"), 40.0 + AbcEllipsis,
         {QStringLiteral("abc"), QStringLiteral("abc") + Ellipsis}},
    };
    for (const Case& C : Cases) {
        const auto Lines = ElideToOneLine(LayoutText({C.Text}, Font, C.Width, false, {40.0}), Font, C.Width);
        ASSERT_EQ(Lines.size(), 1u) << C.Text.toStdString();
        QStringList Runs;
        for (const auto& Run : Lines[0].Runs) Runs << Run.second;
        EXPECT_EQ(Runs, C.Expected) << C.Text.toStdString();
        // Only the ellipsis alone may stand out of a box narrower than itself.
        if (C.Expected != QStringList{Ellipsis}) {
            EXPECT_LE(Lines[0].Width, C.Width + 1e-6) << C.Text.toStdString();
        }
    }
}

TEST(DisplayFormat, FormatsNumbers) {
    struct Case {
        const char* Format;
        double Value;
        const char* Expected;
    };
    const Case Cases[] = {
        {"#0.00;-#0.00", 3.14159, "3.14"},
        {"#0.00;-#0.00", -3.14159, "-3.14"},
        {"#0.00;-#0.00", 0.005, "0.01"},
        {"#0.0;-#0.0", 100.04, "100.0"},
        {"#0.0;-#0.0", -0.04, "-0.0"},
        {"0.00", -1.5, "-1.50"},
        {"0.00", -0.001, "0.00"},
        {"#,##0.0", 1234567.25, "1,234,567.3"},
        {"#.##", 0.5, ".5"},
        {"0.0# kN", 2.346, "2.35 kN"},
        {"0.0#", 2.3, "2.3"},
        {"'x='0", 7.0, "x=7"},
        {"0;(0);zero", 0.0, "zero"},
        {"0;(0);zero", -4.0, "(4)"},
        {"", 2.5, "2.5"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FormatDisplayValue(QString::fromLatin1(C.Format), C.Value), QString::fromLatin1(C.Expected))
            << C.Format << " " << C.Value;
}

}  // namespace
}  // namespace zeth
