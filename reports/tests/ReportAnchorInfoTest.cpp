// The anchor-information block: the article chosen for the ticked plug, the catalogs read without
// ever being written, and the article picture taken only from a plain file in the Images folder.
#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>

#include "objectstore/UniversalList.h"
#include "objectstore/UniversalObject.h"
#include "platform/Folders.h"
#include "reports/tests/ReportFixture.h"

using namespace zeth;
using namespace zeth::testing;
namespace fs = std::filesystem;

namespace {

class ReportAnchorInfo : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        FContext.Anchor = kPlugZF10;
    }

    // A plug load case needing Clamping mm of fixture (no tolerance layer).
    void AddPlugCase(double Clamping) {
        TLastfallParameter& c = AddCase(Doc().Lastfaelle(), 0);
        c.SetDuebelGUID(kPlugZF10);
        c.SetAttachmentThickness(Clamping);
    }

    // Moves the shared folders to an installation of the test's own (the plug catalog stays loaded).
    fs::path OwnInstallation() {
        const fs::path Prefix = FRoot / "prefix";
        setenv("ZETH_PREFIX", Prefix.c_str(), 1);
        fs::create_directories(GetDataDir(true));
        fs::create_directories(GetImagesDir(true));
        return Prefix;
    }

    // Article and product-range catalogs of one article of the ZF 10 plug (node id 3) in range 1.
    void WriteCatalogs(const std::string& Picture) {
        TUniversalList Ranges(nullptr);
        Ranges.Add(1, 0, 0, "Range");
        ASSERT_TRUE(Ranges.SaveToFile(GetDataDir(true) + "QPRange.q_db"));
        TUniversalList Articles(nullptr);
        TUniversalObject& a = *Articles.Add(2001, 0, 0, "Article");
        a.SetShortLongInt(3, 10);
        a.SetShortLongInt(1, 11);
        a.SetShortText(Picture, 12);
        a.SetShortDouble(13, 100);
        a.SetShortDouble(15, 60);
        ASSERT_TRUE(Articles.SaveToFile(GetDataDir(true) + "QArticle.q_db"));
    }

    static void WritePicture(const fs::path& File, QColor Colour) {
        QImage Image(8, 6, QImage::Format_RGB32);
        Image.fill(Colour);
        ASSERT_TRUE(Image.save(QString::fromStdString(File.string()), "PNG"));
    }
};

}  // namespace

// The first article of the plug in the first product range whose tfix is strictly greater than
// the clamping thickness: 20 mm needed skips the article with tfix 20 and takes tfix 40.
TEST_F(ReportAnchorInfo, ArticleWithTheNextLargerFixtureThickness) {
    AddPlugCase(10);
    AddPlugCase(20);
    EXPECT_DOUBLE_EQ(GetNeededClampingThickness(Doc()), 20.0);
    Build(BuildAnchorInfo);
    ASSERT_TRUE(Module().Visible.SubDuebelInfo);
    const TReportLabels& l = Module().Labels;
    EXPECT_EQ(l.pplabelDuebelInfoNameValue,
              Session().Resources().ApplyResourceReplacements("Fassadendübel ZF 10x120 vz"));
    EXPECT_EQ(l.pplabelDuebelInfoTypValue, "ZF 10");
    EXPECT_EQ(l.pplabelDuebelInfoMaterialvalue, "Galvanized");
    EXPECT_EQ(l.pplabelDuebelInfoDMValue, "10.00 mm");
    EXPECT_EQ(l.pplabelDuebelInfoArtikelNrValue, "90-01012");
    EXPECT_EQ(l.pplabelDuebelInfoLaengevalue, "120.00 mm");
    EXPECT_EQ(l.pplabelDuebelinfotfixvalue, "40.00 mm");
    EXPECT_EQ(l.pplabelDuebelInfoVEValue, "50");
    EXPECT_EQ(l.pplabelDuebelInfoArtikelNr, "Item number");

    // A tolerance layer adds to the clamping thickness: 20 + 20 mm takes tfix 60.
    Doc().Materials().SetDickeToleranz(20);
    Build(BuildAnchorInfo);
    EXPECT_EQ(Module().Labels.pplabelDuebelinfotfixvalue, "60.00 mm");

    // No article thick enough, or no plug ticked: the block stays hidden.
    AddPlugCase(200);
    Build(BuildAnchorInfo);
    EXPECT_FALSE(Module().Visible.SubDuebelInfo);
    Doc().Lastfaelle().Clear();
    FContext.Anchor.clear();
    Build(BuildAnchorInfo);
    EXPECT_FALSE(Module().Visible.SubDuebelInfo);
}

// Missing or damaged catalogs hide the block; nothing is created or rewritten.
TEST_F(ReportAnchorInfo, CatalogsAreOnlyRead) {
    OwnInstallation();
    const fs::path Data = GetDataDir(true);
    Build(BuildAnchorInfo);
    EXPECT_FALSE(Module().Visible.SubDuebelInfo);
    EXPECT_TRUE(fs::is_empty(Data));

    const std::string Damaged = "not a list file";
    for (const char* Name : {"QArticle.q_db", "QPRange.q_db"}) std::ofstream(Data / Name) << Damaged;
    Build(BuildAnchorInfo);
    EXPECT_FALSE(Module().Visible.SubDuebelInfo);
    for (const char* Name : {"QArticle.q_db", "QPRange.q_db"}) {
        std::ifstream In(Data / Name);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), Damaged) << Name;
    }
    EXPECT_TRUE(FMessages.empty());
}

TEST_F(ReportAnchorInfo, ArticlePictureOnlyFromAPlainFileOfTheImagesFolder) {
    const fs::path Prefix = OwnInstallation();
    const fs::path Images = GetImagesDir(true);
    WritePicture(Images / "zf10.png", Qt::red);
    WritePicture(Prefix / "outside.png", Qt::blue);
    fs::create_symlink(Prefix / "outside.png", Images / "link.png");
    fs::create_directories(Images / "sub");
    WritePicture(Images / "sub" / "inner.png", Qt::blue);

    WriteCatalogs("zf10.png");
    Build(BuildAnchorInfo);
    ASSERT_TRUE(Module().Visible.SubDuebelInfo);
    EXPECT_EQ(Module().Images.ppImageDuebelInfo.pixelColor(0, 0), QColor(Qt::red));

    // Each of these keeps the picture the image had.
    for (const char* Name : {"../outside.png", "link.png", "sub/inner.png", "sub", "..", ".", "", "missing.png",
                             "/etc/passwd"}) {
        WriteCatalogs(Name);
        Build(BuildAnchorInfo);
        EXPECT_TRUE(Module().Visible.SubDuebelInfo) << Name;
        EXPECT_EQ(Module().Images.ppImageDuebelInfo.pixelColor(0, 0), QColor(Qt::red)) << Name;
    }
}
