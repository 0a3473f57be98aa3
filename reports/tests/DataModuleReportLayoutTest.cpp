// The verification report laid out on the report layer: what its pipelines answer, what the
// layout takes over from the chapter builders, and the pages of a generation.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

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
        const QStringList Page = Pages.Pages[size_t(i)]->Texts();
        EXPECT_TRUE(Page.contains(QString::number(i + 1)) && Page.contains(QStringLiteral("von")) &&
                    Page.contains(Count))
            << "page " << i + 1;
        EXPECT_TRUE(Page.contains(QStringLiteral("Tower B")));
        EXPECT_TRUE(Page.contains(QStringLiteral("Version:1.0.0.0")));
    }
}

TEST_F(DataModuleReportLayout, LongProjectNameEndsBeforeTheLogoAndPrintsWholeInTheProjectData) {
    const QString Realistic =
        QStringLiteral("Wohn- und Geschäftshaus Musterstraße 12-14, Bauabschnitt 2, Fassade Nord und Ost");
    QString Long;
    for (int I = 0; I < 40; ++I) Long += QStringLiteral("Bauabschnitt %1 ").arg(I);
    Long = Long.trimmed();
    for (const QString& Name : {Realistic, Long, QStringLiteral("Kurz\nzweite Zeile")}) {
        Doc().Project().SetProjektbezeichnung(Name.toStdString());
        const TReportPages Pages = Module().Generate(TDeviceKind::PDF);
        for (int P = 0; P < Pages.Count(); ++P) {
            // The header's items: the logo picture, the name and the page number right of it.
            const TPictureItem* Logo = nullptr;
            std::vector<const TTextItem*> HeaderTexts;
            for (const TPictureElement& Element : Pages.Pages[size_t(P)]->Elements()) {
                if (ElementBounds(Element).top() > 15.0 + 17.0) continue;
                if (const auto* Picture = std::get_if<TPictureItem>(&Element)) Logo = Picture;
                if (const auto* Text = std::get_if<TTextItem>(&Element)) HeaderTexts.push_back(Text);
            }
            ASSERT_NE(Logo, nullptr) << "page " << P + 1;
            const auto NameItem = std::find_if(HeaderTexts.begin(), HeaderTexts.end(), [&](const TTextItem* Text) {
                return Text->Text.startsWith(Name.left(4));
            });
            ASSERT_NE(NameItem, HeaderTexts.end()) << "page " << P + 1;
            const TTextItem& Header = **NameItem;
            EXPECT_LT(Header.Origin.x() + Header.Advance, Logo->Target.left()) << "page " << P + 1;
            EXPECT_EQ(std::count_if(HeaderTexts.begin(), HeaderTexts.end(),
                                    [&](const TTextItem* Text) { return Text->Origin.y() == Header.Origin.y(); }),
                      4)
                << "the name, page number, \"von\" and page count stand on one line";
            // Cut with an ellipsis after as much of the name as fits.
            ASSERT_TRUE(Header.Text.endsWith(QChar(0x2026))) << Header.Text.toStdString();
            const QString Kept = Header.Text.chopped(1);
            EXPECT_TRUE(Name.startsWith(Kept));
            if (!Name.contains(QLatin1Char('\n'))) {
                EXPECT_GT(Kept.size(), 20);
            }
        }
        // The project information holds the whole name (wrapped where it is long).
        if (!Name.contains(QLatin1Char('\n'))) {
            EXPECT_TRUE(Pages.Pages.front()->Texts().join(QLatin1Char(' ')).contains(Name));
        }
    }
}

TEST_F(DataModuleReportLayout, TablesWithoutRowsPrintNothing) {
    TInternalWandhalterlist& Brackets = Doc().Bemessung().GetWandhalterlist();
    for (int32_t i = 0; i < Brackets.GetCount(); ++i) Brackets.GetItem(i)->SetBracketType(TWandhalterType::UFixed);
    const QStringList All = Texts(Module().Generate(TDeviceKind::Screen));
    EXPECT_TRUE(All.contains(QStringLiteral("Wall bracket for fixed points")));
    EXPECT_FALSE(All.contains(QStringLiteral("Wall brackets for displacable points")));
}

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
    Module().ppReportMainBeforePrint();
    Module().Pipes.ppJITPipeETAG020.Rows = {{"Group", "", "", "", 7, 0}};
    Module().Pipes.ppJITPipeETAG020Detail.Rows = {{"Block", "", "", "", 1000, 7}};
    TJITPipeline& Groups = Pipe("ppJITPipeETAG020");
    Groups.SetRecNo(0);
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("fieldETAG020MasterKey")), TFieldValue(int64_t(7)));
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("fieldETAG020Bezeichnung")), TFieldValue(QStringLiteral("Group")));
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("unknown")), TFieldValue(QString()));
    // A key beyond the rows answers 0.
    Groups.SetRecNo(1);
    EXPECT_EQ(Groups.GetFieldValue(QStringLiteral("fieldETAG020MasterKey")), TFieldValue(int64_t(0)));
    TJITPipeline& Blocks = Pipe("ppJITPipeETAG020Detail");
    Blocks.SetRecNo(0);
    EXPECT_EQ(Blocks.GetFieldValue(QStringLiteral("fieldETAG020DetailKey")), TFieldValue(int64_t(7)));
    EXPECT_EQ(Blocks.GetFieldValue(QStringLiteral("fieldNachweiseMasterkey")), TFieldValue(int64_t(1000)));
    EXPECT_EQ(Blocks.Master(), &Groups);

    // Line pipelines by position; the cladding's formula field is a picture, not a value.
    TJITPipeline& Geometry = Pipe("ppJITPipeFassadeGeometrie");
    Geometry.SetRecNo(0);
    EXPECT_EQ(Geometry.GetFieldValue(QStringLiteral("ppfieldFGeometrie3")), TFieldValue(QStringLiteral("1000 mm")));
    TJITPipeline& Cladding = Pipe("ppJITPipeBekleidung");
    Cladding.SetRecNo(1);
    EXPECT_EQ(Cladding.GetFieldValue(QStringLiteral("ppfieldFB2")), TFieldValue(QString()));
    TPictureRequest Request;
    Request.FramePixels = QSize(63, 16);
    const TReportPicture Symbol = Cladding.GetFieldAsPicture(QStringLiteral("ppfieldFB2"), Request);
    ASSERT_TRUE(Symbol.Vector);
    EXPECT_TRUE(Symbol.Vector->Texts().contains(QStringLiteral("d = ")) ||
                Symbol.Vector->Texts().join(QString()).contains(QStringLiteral("d")));
    // Right-aligned: the symbol ends at the frame's right edge.
    EXPECT_NEAR(Symbol.Vector->ContentBounds().right(), Symbol.Vector->Size().width(), 1.0);
}

TEST_F(DataModuleReportLayout, UtilisationColumnsTurnRedAboveHundred) {
    Module().Pipes.ppJITPipeHSTabelle.Rows = {{"N", 1, 2, 3, 100.0, 5, 6, 7, 100.01, 50}};
    TJITPipeline& Table = Pipe("ppJITPipeHSTabelle");
    Table.SetRecNo(0);
    EXPECT_EQ(Table.GetFieldValue(QStringLiteral("JITPipeHSppField9")), TFieldValue(100.01));
    Table.GetFieldAsPicture(QStringLiteral("JITPipeHSppField1"), TPictureRequest{});
    auto Colour = [this](const char* Name) {
        return dynamic_cast<TReportDBText*>(Module().ppReportMain().FindComponent(QString::fromLatin1(Name)))->Font.Color;
    };
    EXPECT_EQ(Colour("ppDBTextNQuotient"), QColor(Qt::black));
    EXPECT_EQ(Colour("ppDBTextVQuotient"), QColor(Qt::red));
    EXPECT_EQ(Colour("ppDBTextInteraktion"), QColor(Qt::black));
}
