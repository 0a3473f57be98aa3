// The information box and the licence viewer: layout arithmetic, texts, links and keys.
#include "shell/AboutBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/ShellOpener.h"
#include "project/GetResources.h"
#include "shell/tests/ShellFixture.h"

namespace zeth {
namespace {

// The expected heights fit 20 plus the line count times the absolute font size: 4 lines at -11
// give 64, 1 line at 13 gives 33, and the 5 and 1 lines of the layout give 75 and 31. Blocks start
// at 16, each link sits 5 below its memo (16 + 64 + 5 = 85), and the next picture starts 18, the
// link height passed in, plus 20 below that link: 85 + 18 + 20 = 123.
TEST(AboutBox, BlocksStackByTheirLineCounts) {
    EXPECT_EQ(AboutMemoHeight(4, -11), 64);
    EXPECT_EQ(AboutMemoHeight(1, 13), 33);
    const TAboutLayout Layout = ArrangeAboutBlocks(16, {4, 5, 1}, -11, 18);
    EXPECT_EQ(Layout.Blocks[0].PictureTop, 16);
    EXPECT_EQ(Layout.Blocks[0].MemoTop, 16);
    EXPECT_EQ(Layout.Blocks[0].LinkTop, 16 + 64 + 5);
    EXPECT_EQ(Layout.Blocks[1].PictureTop, 85 + 18 + 20);
    EXPECT_EQ(Layout.Blocks[1].MemoHeight, 75);
    EXPECT_EQ(Layout.Blocks[2].LinkTop, Layout.Blocks[2].MemoTop + 31 + 5);
    // After the last block the library picture and its link share one top, 18 + 20 below the last
    // link; the version label follows 18 + 40 lower, and the form ends 110 below the label.
    EXPECT_EQ(Layout.LibraryPictureTop, Layout.Blocks[2].LinkTop + 18 + 20);
    EXPECT_EQ(Layout.LibraryLinkTop, Layout.LibraryPictureTop);
    EXPECT_EQ(Layout.VersionTop, Layout.LibraryLinkTop + 18 + 40);
    EXPECT_EQ(Layout.FormHeight, Layout.VersionTop + 110);
}

// Scope routes the box's link openings to Opener for the fixture's lifetime, so the tests read the
// opened URLs from Opener.Opened.
struct AboutBoxTest : testing::Test {
    test::FreshUser User;
    TRecordingShellOpener Opener;
    TScopedShellOpener Scope{Opener};
};

TEST_F(AboutBoxTest, ShowsTextsOpensLinksAndClosesOnEscape) {
    auto Texts = CreateGetResources(2, true);
    TZusatzInfoForm2006 Box(*Texts);
    Box.show();
    EXPECT_EQ(Box.windowTitle(), QStringLiteral("Additional information"));
    // No control library is registered for this user: the version is empty.
    EXPECT_EQ(Box.Label_version->text(), QStringLiteral("Version: "));
    // The first memo holds four lines and gets the 64 that AboutMemoHeight(4, -11) yields.
    EXPECT_EQ(Box.Memos[0]->document()->blockCount(), 4);
    EXPECT_EQ(Box.Memos[0]->height(), 64);
    EXPECT_EQ(Box.Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(Box.BtnLizenz->text(), QStringLiteral("Licence agreement"));
    EXPECT_EQ(Box.height(), Box.Label_version->y() + 110);

    // The text the link hands over is not what gets opened: the first recorded URL is a fixed one,
    // and the click on the picture adds a second, http URL.
    emit Box.Links[0]->linkActivated(QStringLiteral("link"));
    QTest::mouseClick(Box.imgGLScene, Qt::LeftButton);
    ASSERT_EQ(Opener.Opened.size(), 2u);
    EXPECT_EQ(Opener.Opened[0], QUrl(QStringLiteral("http://www.example.com")));
    EXPECT_EQ(Opener.Opened[1].scheme(), QStringLiteral("http"));

    QTest::keyClick(&Box, Qt::Key_Escape);
    EXPECT_FALSE(Box.isVisible());
}

TEST_F(AboutBoxTest, TheLicenceViewerShowsTheModulesTextOrSaysThereIsNone) {
    struct Case {
        int32_t Language;
        bool HasLicence;
    };
    // Language 2 finds no licence text and shows the fallback line; language 1 finds one, longer
    // than 100 characters, under a German title.
    for (const Case c : {Case{2, false}, Case{1, true}}) {
        auto Texts = CreateGetResources(c.Language, true);
        TLizenzFileForm Viewer(*Texts);
        EXPECT_TRUE(Viewer.RichEdit1->isReadOnly());
        const QString Shown = Viewer.RichEdit1->toPlainText();
        if (c.HasLicence) {
            EXPECT_GT(Shown.size(), 100) << c.Language;
            EXPECT_EQ(Viewer.windowTitle(), QStringLiteral("Lizenzvertrag"));
        } else {
            EXPECT_EQ(Shown, QStringLiteral("No licence file available"));
        }
        Viewer.show();
        QTest::keyClick(&Viewer, Qt::Key_Escape);
        EXPECT_FALSE(Viewer.isVisible());
    }
}

}  // namespace
}  // namespace zeth
