// The part exchange on the main window's last tab, with the window's real drawings: the user's
// parts listed, a part and a kind left out by clicks, the rest exported through the save dialog,
// and the file read back into emptied catalogs through the open dialog.
#include "shell/DarvMainForm.h"

#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include "objectstore/UniversalList.h"
#include "pages/Form_ExportImport.h"
#include "pages/tests/EditorTestHelpers.h"
#include "shell/MainFormPages.h"
#include "shell/screen/tests/MainWindowFixture.h"

namespace zeth {
namespace {

struct ExchangeTabTest : test::MainWindowTest {
    void SetUp() override {
        test::WriteCatalog<TWandhalterlist>({"W1", "W2"},
                                            [](TWandhalter& P) { P.SetBracketType(TWandhalterType::LFixed); });
        test::WriteCatalog<TUnterkonstruktionList>({"U1"}, [](TUnterkonstruktion&) {});
        test::WriteCatalog<TSchienenList>({"S1"}, [](TSchiene& P) { P.SetRailType(1); });
        test::WriteCatalog<TBekleidunglist>({"B1"}, [](TBekleidung&) {});
        Start();
    }
    // Clicks the check box of a part row.
    static void ClickCheck(QTreeWidget& Tree, QTreeWidgetItem* Item) {
        QStyleOptionViewItem Option;
        Option.initFrom(&Tree);
        Option.rect = Tree.visualItemRect(Item);
        Option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        Option.text = Item->text(0);
        const QRect Check = Tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Option, &Tree);
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, Qt::NoModifier, Check.center());
        QCoreApplication::processEvents();
    }
    TfrmExportImport& Page() const { return *Form->Pages().ExportImport; }
    int Parts(TPartKind Kind) const { return Page().Group(Kind)->childCount(); }
};

TEST_F(ExchangeTabTest, TheLastTabListsExportsAndImportsTheUsersParts) {
    ClickTab(TDarvMainForm::TabExchange);
    ASSERT_TRUE(Page().isVisible());
    EXPECT_EQ(Parts(pkWandhalter), 2);
    EXPECT_EQ(Parts(pkUK), 1);
    EXPECT_EQ(Parts(pkSchiene), 1);
    EXPECT_EQ(Parts(pkBekleidung), 1);
    EXPECT_TRUE(Form->actSelectAll->isChecked());

    // Leaving out one bracket unticks the brackets' selection item and "all".
    QTreeWidgetItem* W2 = Page().Group(pkWandhalter)->child(1);
    ASSERT_EQ(W2->text(0), QStringLiteral("W2"));
    ClickCheck(*Page().VSTTeile, W2);
    EXPECT_EQ(W2->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(Form->actSelectWH->isChecked());
    EXPECT_FALSE(Form->actSelectAll->isChecked());
    // The support profiles' selection item leaves out the whole group.
    Click(Form->actSelectUK);
    EXPECT_EQ(Page().Group(pkUK)->child(0)->checkState(0), Qt::Unchecked);

    const std::string File = User.Home.dir() + "parts.qdb";
    test::AnswerFileDialog(File);
    Click(Form->actSaveItems);
    ASSERT_TRUE(std::filesystem::exists(File));
    ASSERT_FALSE(Boxes.Texts().empty());
    EXPECT_NE(Boxes.Texts().back().find("parts.qdb"), std::string::npos) << Boxes.Texts().back();
    TUniversalList Written;
    ASSERT_TRUE(Written.LoadFromFile(File));
    EXPECT_EQ(Written.Count(), 3) << "W1, S1 and B1";

    // Emptied catalogs are listed empty when the tab is shown again; the import fills them.
    for (const char* Name : {TWandhalterlist::FileName, TUnterkonstruktionList::FileName, TSchienenList::FileName,
                             TBekleidunglist::FileName})
        std::filesystem::remove(UserCatalogPath(Name));
    ClickTab(TDarvMainForm::TabProject);
    ClickTab(TDarvMainForm::TabExchange);
    EXPECT_EQ(Parts(pkWandhalter), 0);
    test::AnswerFileDialog(File);
    Click(Form->actLoadItems);
    EXPECT_EQ(Boxes.Texts().back(), "3 parts imported, 0 refused.");
    ASSERT_EQ(Parts(pkWandhalter), 1);
    EXPECT_EQ(Page().Group(pkWandhalter)->child(0)->text(0), QStringLiteral("W1"));
    EXPECT_EQ(Parts(pkUK), 0);
    EXPECT_EQ(Parts(pkSchiene), 1);
    EXPECT_EQ(Parts(pkBekleidung), 1);
    EXPECT_EQ(test::CatalogCountOnDisk<TBekleidunglist>(), 1);
}

}  // namespace
}  // namespace zeth
