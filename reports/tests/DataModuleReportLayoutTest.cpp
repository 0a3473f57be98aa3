// The verification report laid out on the report layer: what its pipelines answer, what the
// layout takes over from the chapter builders, and the pages of a generation.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <variant>

#include "platform/tests/TestEnvironment.h"
#include "reports/ReportPages.h"

#include "reports/DataModuleReportLayout.h"
#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;

namespace {

class DataModuleReportLayout : public ReportTest {
  protected:
    TJITPipeline& Pipe(const char* Name) { return *Module().Pipeline(QString::fromLatin1(Name)); }

    // Every text of the pages, in page order.
    QStringList Texts(const TReportPages& Pages) {
        QStringList Result;
        for (const auto& Page : Pages.Pages) Result << Page->Texts();
        return Result;
    }
};

}  // namespace

TEST_F(DataModuleReportLayout, PagesOfAnUncalculatedFacadeProject) {
    Doc().Project().SetProjektbezeichnung("Tower B");
    const TReportPages Pages = Module().Generate(TDeviceKind::Screen);
    ASSERT_GE(Pages.Count(), 2);
    EXPECT_EQ(Pages.PaperSize, QSizeF(210, 297));
    const QStringList All = Texts(Pages);
    // The default brackets give both bracket tables; their pictures stay empty without drawings.
    for (const char* Caption : {"Project information", "Anchorage", "Input", "Cladding", "Wall bracket for fixed points",
                                "Wall brackets for displacable points", "Results", "Summary"})
        EXPECT_TRUE(All.contains(QString::fromLatin1(Caption))) << Caption;
    // Chapters without any case: hidden actions; the notices in the summary and chapter memos.
    EXPECT_FALSE(All.contains(QStringLiteral("Actions")));
    EXPECT_EQ(All.count(QString::fromStdString(Text(5067))), 2);
    // Every page carries the header with page number, "von", page count and the footer version.
    const QString Count = QString::number(Pages.Count());
    for (int i = 0; i < Pages.Count(); ++i) {
        // Each page is checked on its own, because the merged texts of the whole report would hide
        // a page that lacks its header.
        const QStringList Page = Pages.Pages[size_t(i)]->Texts();
        // Page i + 1 must hold its own number. In a report of fewer than ten pages, the last
        // page's number and the page count are the same string, and one occurrence then satisfies
        // both checks.
        EXPECT_TRUE(Page.contains(QString::number(i + 1)) && Page.contains(QStringLiteral("von")) &&
                    Page.contains(Count))
            << "page " << i + 1;
        // The project name set above must appear on every page, not only on the first.
        EXPECT_TRUE(Page.contains(QStringLiteral("Tower B")));
        EXPECT_TRUE(Page.contains(QStringLiteral("Version:1.0.0.0")));
    }
}

TEST_F(DataModuleReportLayout, LongProjectNameEndsBeforeTheLogoAndPrintsWholeInTheProjectData) {
    const QString Realistic =
        QStringLiteral("Wohn- und Geschäftshaus Musterstraße 12-14, Bauabschnitt 2, Fassade Nord und Ost");
    QString Long;
    // Builds "Bauabschnitt 0 Bauabschnitt 1 … Bauabschnitt 39", far wider than a header line.
    // trimmed removes the trailing space left by the last piece.
    for (int I = 0; I < 40; ++I) Long += QStringLiteral("Bauabschnitt %1 ").arg(I);
    Long = Long.trimmed();
    // The three names are a realistic long one, the generated very long one, and a short one with
    // a line break. The break means the header may keep only the text before it, so the length and
    // whole-name checks below skip that name.
    for (const QString& Name : {Realistic, Long, QStringLiteral("Kurz\nzweite Zeile")}) {
        Doc().Project().SetProjektbezeichnung(Name.toStdString());
        const TReportPages Pages = Module().Generate(TDeviceKind::PDF);
        for (int P = 0; P < Pages.Count(); ++P) {
            // The header's items: the logo picture, the name and the page number right of it.
            const TPictureItem* Logo = nullptr;
            std::vector<const TTextItem*> HeaderTexts;
            for (const TPictureElement& Element : Pages.Pages[size_t(P)]->Elements()) {
                // Elements whose bounds start more than 15 + 17 = 32 mm below the page top are
                // skipped as outside the header. The last picture above that limit is taken as the
                // logo.
                if (ElementBounds(Element).top() > 15.0 + 17.0) continue;
                if (const auto* Picture = std::get_if<TPictureItem>(&Element)) Logo = Picture;
                if (const auto* Text = std::get_if<TTextItem>(&Element)) HeaderTexts.push_back(Text);
            }
            ASSERT_NE(Logo, nullptr) << "page " << P + 1;
            // The name item is found by its first four letters only, because the header shows a
            // cut form of the name. For the realistic name these letters are "Wohn".
            const auto NameItem = std::find_if(HeaderTexts.begin(), HeaderTexts.end(), [&](const TTextItem* Text) {
                return Text->Text.startsWith(Name.left(4));
            });
            ASSERT_NE(NameItem, HeaderTexts.end()) << "page " << P + 1;
            const TTextItem& Header = **NameItem;
            // Origin.x plus Advance is where the printed name ends, and that point must lie left
            // of the logo's frame.
            EXPECT_LT(Header.Origin.x() + Header.Advance, Logo->Target.left()) << "page " << P + 1;
            // The y coordinates are compared with exact equality, so the four header texts must
            // share one baseline exactly. A shift of any one of them fails the count.
            EXPECT_EQ(std::count_if(HeaderTexts.begin(), HeaderTexts.end(),
                                    [&](const TTextItem* Text) { return Text->Origin.y() == Header.Origin.y(); }),
                      4)
                << "the name, page number, \"von\" and page count stand on one line";
            // Cut with an ellipsis after as much of the name as fits.
            ASSERT_TRUE(Header.Text.endsWith(QChar(0x2026))) << Header.Text.toStdString();
            // chopped(1) removes the ellipsis character. What remains must be a prefix of the full
            // name.
            const QString Kept = Header.Text.chopped(1);
            EXPECT_TRUE(Name.startsWith(Kept));
            // For the two-line name the kept part may be only "Kurz", so the minimum of more than
            // 20 kept letters applies only to names without a line break.
            if (!Name.contains(QLatin1Char('\n'))) {
                EXPECT_GT(Kept.size(), 20);
            }
        }
        // The project information holds the whole name (wrapped where it is long).
        if (!Name.contains(QLatin1Char('\n'))) {
            // The first page's texts are joined with single spaces. This way a name that the
            // project data wraps over several lines still matches as one string, as long as each
            // wrap falls at one of its spaces.
            EXPECT_TRUE(Pages.Pages.front()->Texts().join(QLatin1Char(' ')).contains(Name));
        }
    }
}

// Making every bracket a fixed one leaves the table of displacable brackets without rows, so its
// caption must vanish while the fixed table stays.
TEST_F(DataModuleReportLayout, TablesWithoutRowsPrintNothing) {
    TInternalWandhalterlist& Brackets = Doc().Bemessung().GetWandhalterlist();
    for (int32_t i = 0; i < Brackets.GetCount(); ++i) Brackets.GetItem(i)->SetBracketType(TWandhalterType::UFixed);
    const QStringList All = Texts(Module().Generate(TDeviceKind::Screen));
    EXPECT_TRUE(All.contains(QStringLiteral("Wall bracket for fixed points")));
    EXPECT_FALSE(All.contains(QStringLiteral("Wall brackets for displacable points")));
}

// A single-anchor design still prints the normal force but drops the wind load and panel chapters.
// The module also keeps the device kind of its last generation.
TEST_F(DataModuleReportLayout, SingleAnchorProjectHidesTheFacadeChapters) {
    Doc().Bemessung().SetBemessungsart(TBemessungsart::Einzelduebel);
    const QStringList All = Texts(Module().Generate(TDeviceKind::PDF));
    EXPECT_TRUE(All.contains(QStringLiteral("Normal force")));
    EXPECT_FALSE(All.contains(QStringLiteral("Wind load")));
    EXPECT_FALSE(All.contains(QStringLiteral("Calculation of facade panels")));
    EXPECT_EQ(Module().DeviceType(), TDeviceKind::PDF);
}

TEST_F(DataModuleReportLayout, PipelinesAnswerTheRowsFields) {
    Doc().Geometrie().SetHasRandLinks(true);
    // ppReportMainBeforePrint fills all pipes first. The two assignments after it replace its rows
    // for these two pipes only, so the field checks below read the test's own values.
    Module().ppReportMainBeforePrint();
    Module().Pipes.ppJITPipeETAG020.Rows = {{"Group", "", "", "", 7, 0}};
    // In the detail row, 1000 is read back as fieldNachweiseMasterkey and 7 as
    // fieldETAG020DetailKey. The value 7 equals the group's master key, which links the block to
    // the group.
    Module().Pipes.ppJITPipeETAG020Detail.Rows = {{"Block", "", "", "", 1000, 7}};
    TJITPipeline& Groups = Pipe("ppJITPipeETAG020");
    Groups.SetRecNo(0);
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("fieldETAG020MasterKey")), TFieldValue(int64_t(7)));
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("fieldETAG020Bezeichnung")), TFieldValue(QStringLiteral("Group")));
    // A field name the pipeline does not know gives an empty string rather than an error.
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("unknown")), TFieldValue(QString()));
    // A key beyond the rows answers 0.
    Groups.SetRecNo(1);
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("fieldETAG020MasterKey")), TFieldValue(int64_t(0)));
    TJITPipeline& Blocks = Pipe("ppJITPipeETAG020Detail");
    Blocks.SetRecNo(0);
    EXPECT_EQ(Blocks.GetFieldValue(QStringLiteral("fieldETAG020DetailKey")), TFieldValue(int64_t(7)));
    EXPECT_EQ(Blocks.GetFieldValue(QStringLiteral("fieldNachweiseMasterkey")), TFieldValue(int64_t(1000)));
    // The master is compared by address, so it must be the very group pipeline object looked up
    // above.
    EXPECT_EQ(Blocks.Master(), &Groups);

    // Line pipelines by position; the cladding's formula field is a picture, not a value.
    TJITPipeline& Geometry = Pipe("ppJITPipeFassadeGeometrie");
    Geometry.SetRecNo(0);
    EXPECT_EQ(Geometry.GetFieldValue(QStringLiteral("ppfieldFGeometrie3")), TFieldValue(QStringLiteral("1000 mm")));
    TJITPipeline& Cladding = Pipe("ppJITPipeBekleidung");
    Cladding.SetRecNo(1);
    // Read as a value, the cladding's formula field is empty. Its content is reached only through
    // GetFieldAsPicture.
    EXPECT_EQ(Cladding.GetFieldValue(QStringLiteral("ppfieldFB2")), TFieldValue(QString()));
    TPictureRequest Request;
    // The symbol is requested for a frame of 63 × 16 pixels. The right-alignment check below
    // measures it against the picture's own width.
    Request.FramePixels = QSize(63, 16);
    const TReportPicture Symbol = Cladding.GetFieldAsPicture(QStringLiteral("ppfieldFB2"), Request);
    ASSERT_TRUE(Symbol.Vector);
    // The check passes either on a text exactly "d = " or on joined texts that contain "d", so it
    // holds however the symbol splits its texts.
    EXPECT_TRUE(Symbol.Vector->Texts().contains(QStringLiteral("d = ")) ||
                Symbol.Vector->Texts().join(QString()).contains(QStringLiteral("d")));
    // Right-aligned: the symbol ends at the frame's right edge.
    EXPECT_NEAR(Symbol.Vector->ContentBounds().right(), Symbol.Vector->Size().width(), 1.0);
}

TEST_F(DataModuleReportLayout, UtilisationColumnsTurnRedAboveHundred) {
    // The name is field 0, so 100.01 is field 9, as the value check confirms. The values 100.0 and
    // 100.01 lie on either side of the limit, and 50 stays well below it.
    Module().Pipes.ppJITPipeHSTabelle.Rows = {{"N", 1, 2, 3, 100.0, 5, 6, 7, 100.01, 50}};
    TJITPipeline& Table = Pipe("ppJITPipeHSTabelle");
    Table.SetRecNo(0);
    EXPECT_EQ(Table.GetFieldValue(QStringLiteral("JITPipeHSppField9")), TFieldValue(100.01));
    // The colour checks below rely on this call having set the colours of the current row. The
    // returned picture itself is discarded.
    Table.GetFieldAsPicture(QStringLiteral("JITPipeHSppField1"), TPictureRequest{});
    auto Colour = [this](const char* Name) {
        // Each component is looked up by name in the main report and its font colour is read. The
        // cast assumes every name given belongs to a TReportDBText.
        return dynamic_cast<TReportDBText*>(Module().ppReportMain().FindComponent(QString::fromLatin1(Name)))->Font.Color;
    };
    EXPECT_EQ(Colour("ppDBTextNQuotient"), QColor(Qt::black));
    EXPECT_EQ(Colour("ppDBTextVQuotient"), QColor(Qt::red));
    EXPECT_EQ(Colour("ppDBTextInteraktion"), QColor(Qt::black));
}

namespace {

// A word of a PDF page as poppler finds it: its text and box in points.
struct TPdfWord {
    // The page number starts at 1 and is counted from the page elements that precede the word in
    // pdftotext's output.
    int Page = 0;
    QString Text;
    // The box runs from xMin/yMin to xMax/yMax, so Box.top() is the word's yMin.
    QRectF Box;
};

// The words of a PDF file page by page, each page's from top to bottom and left to right.
std::vector<TPdfWord> PdfWords(const QString& File, QSizeF* PageSize) {
    QProcess Tool;
    // -bbox makes pdftotext write HTML with a box for every word, and "-" sends that HTML to
    // standard output instead of a file.
    Tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), File, QStringLiteral("-")});
    // The tool gets up to two minutes. A timeout or a non-zero exit records a failure and returns
    // no words, and the page-count assertion in the caller then fails as well.
    if (!Tool.waitForFinished(120000) || Tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << Tool.readAllStandardError().toStdString();
        return {};
    }
    const QString Html = QString::fromUtf8(Tool.readAllStandardOutput());
    // One pattern with two alternatives: a page element fills groups 1 and 2, and a word element
    // fills groups 3 to 7. A non-empty group 1 tells the two apart.
    static const QRegularExpression Item(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" )re"
                       R"re(yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<TPdfWord> Words;
    int Page = 0;
    for (auto It = Item.globalMatch(Html); It.hasNext();) {
        const QRegularExpressionMatch M = It.next();
        if (!M.captured(1).isEmpty()) {
            // Each word is tagged with the page opened last. PageSize ends up holding the last
            // page's size.
            ++Page;
            *PageSize = QSizeF(M.captured(1).toDouble(), M.captured(2).toDouble());
            continue;
        }
        const QPointF TopLeft(M.captured(3).toDouble(), M.captured(4).toDouble());
        const QPointF BottomRight(M.captured(5).toDouble(), M.captured(6).toDouble());
        // The word text is taken as it stands in the HTML, without decoding entities.
        Words.push_back({Page, M.captured(7), QRectF(TopLeft, BottomRight)});
    }
    // Words are sorted by page and then by line. Tops within 1 point of each other count as the
    // same line and are ordered by left edge, so tops 100.2 and 100.9 compare by left. The stable
    // sort keeps the tool's order where neither word comes first.
    std::stable_sort(Words.begin(), Words.end(), [](const TPdfWord& A, const TPdfWord& B) {
        if (A.Page != B.Page) return A.Page < B.Page;
        if (std::abs(A.Box.top() - B.Box.top()) > 1.0) return A.Box.top() < B.Box.top();
        return A.Box.left() < B.Box.left();
    });
    return Words;
}

}  // namespace

// Notes of 150 lines, two addresses of 12 lines and an originator longer than its line: in the
// PDF every line is there, in order, on pages that carry header and footer, none reaching into
// the footer band or past the page's right edge.
TEST_F(DataModuleReportLayout, LongTypedTextsContinueOnTheNextPagesWhole) {
    // Makes Count lines of the form "Mark-NNN Rest", with the number padded to three digits. For
    // example, Mark "Site" with I = 7 gives "Site-007 Musterstrasse 12".
    const auto Numbered = [](const char* Mark, int Count, const char* Rest) {
        QStringList Lines;
        for (int I = 1; I <= Count; ++I)
            Lines << QStringLiteral("%1-%2 %3")
                         .arg(QLatin1String(Mark))
                         .arg(I, 3, 10, QLatin1Char('0'))
                         .arg(QLatin1String(Rest));
        return Lines;
    };
    const QStringList Notes = Numbered("Hint", 150, "check the anchor spacing at the corner");
    const QStringList Address = Numbered("Site", 12, "Musterstrasse 12");
    const QStringList Designer = Numbered("Office", 12, "Planweg 7");
    // The 40 originator pieces are joined by spaces below rather than line breaks, so they form
    // one line that the layout has to wrap.
    const QStringList Originator = Numbered("Person", 40, "and");
    TProjectParameter& Project = Doc().Project();
    Project.SetProjektbezeichnung("Tower B");
    Project.SetHinweise(Notes.join(QLatin1Char('\n')).toStdString());
    Project.SetAdresseProjekt(Address.join(QLatin1Char('\n')).toStdString());
    Project.SetAdressePlaner(Designer.join(QLatin1Char('\n')).toStdString());
    Project.SetErsteller(Originator.join(QLatin1Char(' ')).toStdString());
    const TReportPages Pages = Module().Generate(TDeviceKind::PDF);
    test::TempDir Folder;
    const QString File = QString::fromStdString((Folder.path() / "long.pdf").string());
    QString Error;
    ASSERT_TRUE(WritePdfFile(Pages, File, &Error)) << Error.toStdString();

    QSizeF PageSize;
    const std::vector<TPdfWord> Words = PdfWords(File, &PageSize);
    // The last word's page must equal the page count, so the PDF has as many pages with text as
    // the generation produced. With no words the left side is 0, and the assertion fails.
    ASSERT_EQ(Words.empty() ? 0 : Words.back().Page, Pages.Count());
    // The footer top in points is the 297 mm page height less 10 and 20.4 mm, times 72 / 25.4.
    // That gives 266.6 × 72 / 25.4 ≈ 755.7 pt.
    const double FooterTop = (297.0 - 10.0 - 20.4) * 72.0 / 25.4;
    const std::pair<const char*, qsizetype> Texts[] = {
        {"Hint", Notes.size()},
        {"Site", Address.size()},
        {"Office", Designer.size()},
        {"Person", Originator.size()}};
    for (const auto& [Mark, Count] : Texts) {
        SCOPED_TRACE(Mark);
        // The pattern matches a whole word such as "Hint-042". Each numbered mark is followed by a
        // space, so pdftotext gives it as a word of its own.
        const QRegularExpression Number(QStringLiteral("^%1-(\\d+)$").arg(QLatin1String(Mark)));
        std::vector<int> Found, Expected;
        std::set<int> OnPages;
        for (const TPdfWord& Word : Words) {
            const auto M = Number.match(Word.Text);
            if (!M.hasMatch()) continue;
            Found.push_back(M.captured(1).toInt());
            OnPages.insert(Word.Page);
            // No numbered word may reach below the footer top or past the right edge of the page.
            EXPECT_LE(Word.Box.bottom(), FooterTop) << Word.Text.toStdString() << " on page " << Word.Page;
            EXPECT_LE(Word.Box.right(), PageSize.width()) << Word.Text.toStdString();
        }
        for (int I = 1; I <= Count; ++I) Expected.push_back(I);
        // Found lists the numbers in reading order. Equality with 1 … Count therefore proves that
        // none is missing, repeated or out of order, including across page breaks.
        EXPECT_EQ(Found, Expected);
        // The notes go on over further pages.
        if (Count > 100) {
            // Of the four texts, only the 150 notes exceed the threshold of 100.
            EXPECT_GE(OnPages.size(), 2u);
        }
    }
    // Every page carries its header and footer.
    for (int P = 1; P <= Pages.Count(); ++P) {
        QStringList Page;
        for (const TPdfWord& Word : Words)
            if (Word.Page == P) Page << Word.Text;
        EXPECT_TRUE(Page.contains(QStringLiteral("von")) && Page.contains(QStringLiteral("Version:1.0.0.0")))
            << "page " << P;
    }
}

// Every text the user types, as one word of 20,000 letters without a break place: each prints
// whole and in order, broken at its column's width and continued over the next pages, never below
// the body or right of it. Each text has letters of its own, so its pieces are known by them.
TEST_F(DataModuleReportLayout, LongWordInEveryTypedTextPrintsWhole) {
    TProjectParameter& Project = Doc().Project();
    TBemessungsParameter& Design = Doc().Bemessung();
    // Each entry names one typed text and a setter that stores it in the document. The last four
    // setters change the name of the first item of their list.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> Fields = {
        {"project name", [&](const std::string& T) { Project.SetProjektbezeichnung(T); }},
        {"originator", [&](const std::string& T) { Project.SetErsteller(T); }},
        {"project address", [&](const std::string& T) { Project.SetAdresseProjekt(T); }},
        {"designer address", [&](const std::string& T) { Project.SetAdressePlaner(T); }},
        {"notes", [&](const std::string& T) { Project.SetHinweise(T); }},
        {"cladding", [&](const std::string& T) { Design.GetBekleidunglist().GetItem(0)->SetName(T); }},
        {"rail", [&](const std::string& T) { Design.GetSchienenlist().GetItem(0)->SetName(T); }},
        {"support profile", [&](const std::string& T) { Design.GetUKlist().GetItem(0)->SetName(T); }},
        {"wall bracket", [&](const std::string& T) { Design.GetWandhalterlist().GetItem(0)->SetName(T); }},
    };
    // Three Cyrillic letters per text.
    const auto FieldOf = [](QChar C) {
        // Maps a letter back to its text. The letters 0x430 to 0x430 + 26 belong to texts 0 to 8
        // in groups of three, so 0x436 gives 2, the project address. Any other letter gives -1.
        return C.unicode() >= 0x430 && C.unicode() < 0x430 + 27 ? (C.unicode() - 0x430) / 3 : -1;
    };
    std::vector<QString> Words;
    for (size_t F = 0; F < Fields.size(); ++F) {
        QString Word;
        // Text F cycles through its own three letters, 0x430 + 3F to 0x430 + 3F + 2, so its 20,000
        // letters hold no space to break at.
        for (int I = 0; I < 20000; ++I) Word += QChar(char16_t(0x430 + 3 * F + I % 3));
        Fields[F].second(Word.toStdString());
        Words.push_back(Word);
    }
    const TReportPages Pages = Module().Generate(TDeviceKind::Screen);
    // The body bounds in mm: top 15 + 21.4 = 36.4, bottom 297 − 10 − 20.4 = 266.6, right 210 − 20
    // = 190.
    const double BodyTop = 15.0 + 21.4, BodyBottom = 297.0 - 10.0 - 20.4, BodyRight = 210.0 - 20.0;
    std::vector<QString> Printed(Fields.size());
    std::vector<std::set<int>> OnPages(Fields.size());
    for (int P = 0; P < Pages.Count(); ++P)
        for (const TPictureElement& Element : Pages.Pages[size_t(P)]->Elements()) {
            const auto* Item = std::get_if<TTextItem>(&Element);
            // Items whose top (baseline minus ascent) lies above the body are skipped, such as the
            // header's copy of the project name. The 1e-6 allows for rounding.
            if (Item == nullptr || Item->Text.isEmpty() || Item->Origin.y() - Item->Ascent < BodyTop - 1e-6)
                continue;
            // An item is assigned to a text by its first letter alone.
            const int F = FieldOf(Item->Text.front());
            if (F < 0) continue;
            // Pieces are appended in page and element order. The joined string equals the word
            // only if no letter was lost, doubled or reordered.
            Printed[size_t(F)] += Item->Text;
            OnPages[size_t(F)].insert(P);
            const char* Name = Fields[size_t(F)].first;
            EXPECT_LE(Item->Origin.y() + Item->Descent, BodyBottom + 1e-6) << Name << ", page " << P + 1;
            EXPECT_LE(Item->Origin.x() + Item->Advance, BodyRight + 1e-6) << Name << ", page " << P + 1;
        }
    for (size_t F = 0; F < Fields.size(); ++F) {
        EXPECT_TRUE(Printed[F] == Words[F])
            << Fields[F].first << ": " << Printed[F].size() << " of " << Words[F].size() << " letters";
        // Each 20,000-letter word must be spread over at least three distinct pages.
        EXPECT_GE(OnPages[F].size(), 3u) << Fields[F].first;
    }
}
